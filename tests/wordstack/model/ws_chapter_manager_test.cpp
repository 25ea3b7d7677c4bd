// Finding a level in its chapter collection.
#include "wordstack/model/ws_chapter_manager.h"

#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "tests/support/test_paths.h"

namespace wg {
namespace {

// Builds a collection whose levels are numbered on from the chapters before it, at 20 per chapter:
// chapter 2 with i = 2 gives (2 - 1) * 20 + 2 + 1 = 23. Fewer than 20 levels make a short chapter.
std::string Chapter(int chapter, int levels) {
  Json json = {{"Chapter", chapter}, {"LevelModels", Json::array()}};
  for (int i = 0; i < levels; ++i) {
    const int level = (chapter - 1) * 20 + i + 1;
    json["LevelModels"].push_back(Json(WSLevelModel(level, "T", {"cat"}, "WS_", "")));
  }
  return json.dump();
}

// Levels count from 1, so a chapter ends on a multiple of 20: 20 is still in chapter 1 and 21
// opens chapter 2. Level 0 gives chapter 0.
TEST(WSChapterManager, ChapterOfALevel) {
  for (const auto& [level, chapter] :
       std::vector<std::pair<int, int>>{{1, 1}, {20, 1}, {21, 2}, {40, 2}, {41, 3}, {0, 0}}) {
    EXPECT_EQ(WSChapterManager::GetChapterForWordStackLevel(level), chapter) << level;
  }
  EXPECT_EQ(WSChapterManager::GetChapterName(3), "WS_Chapter_3");
}

TEST(WSChapterManager, LevelsComeFromTheirEntryAndEndWithTheShippedChapters) {
  test::TempDir dir;
  dir.Write("WordStackLevels/WS_Chapter_1.json", Chapter(1, 20));
  dir.Write("WordStackLevels/WS_Chapter_2.json", Chapter(2, 3));
  WSChapterManager manager{Resources(dir.Path())};
  EXPECT_EQ(manager.GetLevel(1)->Id, "WS_001");
  EXPECT_EQ(manager.GetLevel(20)->Id, "WS_020");
  EXPECT_EQ(manager.GetLevel(21)->Id, "WS_021");
  EXPECT_EQ(manager.GetLevel(23)->Id, "WS_023");
  // Capturing starts here to show that asking beyond the last level is a normal answer and logs no
  // error.
  LogCapture log;
  EXPECT_FALSE(manager.GetLevel(24));  // a short last chapter
  EXPECT_FALSE(manager.GetLevel(41));  // no third chapter
  EXPECT_FALSE(manager.GetLevel(0));
  EXPECT_FALSE(manager.GetLevel(-5));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// A collection that cannot be parsed and one without its level list cost one error apiece and give
// no level. A bad fixed board costs just the board: the level keeps its words.
TEST(WSChapterManager, BrokenCollectionsGiveNoLevelAndABadBoardIsDropped) {
  test::TempDir dir;
  dir.Write("WordStackLevels/WS_Chapter_1.json", R"({"Chapter":1,"LevelModels":)");
  dir.Write("WordStackLevels/WS_Chapter_2.json", "{\"Chapter\":2}");
  dir.Write("WordStackLevels/WS_Chapter_3.json",
            "{\"LevelModels\":[{\"Id\":\"WS_041\",\"WordList\":[\"hi\"],"
            "\"PrefixLayout\":{\"Rows\":[{\"Letters\":[\"h\",\"x\"]},{\"Letters\":[\"i\"]}]}}]}");
  WSChapterManager manager{Resources(dir.Path())};
  LogCapture log;
  EXPECT_FALSE(manager.GetLevel(1));
  EXPECT_FALSE(manager.GetLevel(21));
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  // This collection has no "Chapter" entry, yet level 41 is found as its first entry.
  const auto level = manager.GetLevel(41);
  ASSERT_TRUE(level);
  EXPECT_FALSE(level->PrefixLayout);
  EXPECT_EQ(level->WordList, (std::vector<std::string>{"hi"}));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "WS_041 fixed board ignored"));
}

}  // namespace
}  // namespace wg
