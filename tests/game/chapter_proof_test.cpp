// The word-stack chapters are played to a win once per content: the verdict kept beside the save file is
// trusted only for the very files it was made for, and a launch without a usable verdict proves them again.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/platform/memory_key_value_store.h"
#include "engine/platform/random.h"
#include "game/game_services.h"
#include "game/shipped_data_check.h"
#include "tests/support/test_paths.h"

namespace wg {
namespace {

// The last shipped chapter as one level whose fixed board cannot be won.
const char* const kUnwinnableChapter = R"({"Chapter":10,"LevelModels":[{"Id":"WS_181","Title":"T","WordList":["cat"],)"
                                       R"("PrefixLayout":{"Rows":[{"Letters":["c","t","a"]}]}}]})";
const char* const kLastChapter = "WordStackLevels/WS_Chapter_10.json";

class ChapterProof : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy(test::ShippedDataDir(), data.Path(), std::filesystem::copy_options::recursive);
  }
  // A launch over a fresh store with the verdict kept in `proof`; the start-up's error, empty when it started.
  std::string Launch(const std::filesystem::path& proofFile) const {
    std::string error;
    auto services = GameServices::Start(data.Path(), {Clock::Global(), Random::Engine()},
                                        std::make_unique<MemoryKeyValueStore>(), nullptr, "", &error, true, proofFile);
    return services ? std::string() : error.empty() ? "refused without a reason" : error;
  }
  [[nodiscard]] uint64_t DigestOfData() const {
    WSChapterManager chapters{Resources(data.Path())};
    return ChapterContentDigest(chapters);
  }
  [[nodiscard]] std::filesystem::path ProofFile() const { return user / ChapterProofFile::kFileName; }

  LogCapture quiet;
  test::TempDir data;
  test::TempDir user;
};

TEST_F(ChapterProof, AChapterMadeUnwinnableAfterAGoodLaunchIsRefused) {
  ASSERT_EQ(Launch(ProofFile()), "");
  ASSERT_TRUE(std::filesystem::exists(ProofFile())) << "a sound content's verdict is kept";
  EXPECT_TRUE(ChapterProofFile(ProofFile()).Proves(DigestOfData()));
  ASSERT_EQ(Launch(ProofFile()), "") << "the verdict's own content starts";

  data.Write(kLastChapter, kUnwinnableChapter);
  const std::string error = Launch(ProofFile());
  EXPECT_NE(error.find("WS_Chapter_10.json: WS_181: cannot be won"), std::string::npos) << error;
  EXPECT_FALSE(ChapterProofFile(ProofFile()).Proves(DigestOfData())) << "no verdict is kept for broken content";
}

TEST_F(ChapterProof, OnlyAVerdictForExactlyTheseFilesSparesThePlay) {
  data.Write(kLastChapter, kUnwinnableChapter);
  const uint64_t digest = DigestOfData();
  const struct {
    const char* name;
    std::optional<std::string> text;  // none: no file
    bool trusted;
  } cases[] = {
      {"no verdict", std::nullopt, false},
      {"not JSON", "{\"proved\":", false},
      {"no member", "{}", false},
      {"a number", "{\"proved\":7}", false},
      {"another content's", R"({"proved":"0123456789abcdef"})", false},
      {"empty file", "", false},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(ProofFile());
    if (c.text) user.Write(ChapterProofFile::kFileName, *c.text);
    EXPECT_NE(Launch(ProofFile()).find("cannot be won"), std::string::npos) << c.name;
  }
  // Only the verdict for exactly this content is trusted: had it been proved, it would start.
  ASSERT_TRUE(ChapterProofFile(ProofFile()).Keep(digest));
  EXPECT_EQ(Launch(ProofFile()), "");
  // One letter changed anywhere in the chapters is other content.
  data.Write("WordStackLevels/WS_Chapter_3.json",
             *ReadTextFile(test::ShippedDataDir() / "WordStackLevels/WS_Chapter_3.json") + " ");
  EXPECT_NE(Launch(ProofFile()).find("cannot be won"), std::string::npos);
}

TEST_F(ChapterProof, AFolderThatCannotBeWrittenStillStarts) {
  // A path under a file: nothing can be created there, whoever runs the test.
  user.Write("plain-file", "x");
  const std::filesystem::path unwritable = user / "plain-file" / ChapterProofFile::kFileName;
  EXPECT_EQ(Launch(unwritable), "");
  EXPECT_EQ(Launch(unwritable), "") << "and the next launch proves again";
  EXPECT_FALSE(ChapterProofFile(unwritable).Keep(DigestOfData()));
}

TEST(ChapterProofFileBeside, SitsInTheSaveFilesFolderAndNowhereForAStoreInMemory) {
  EXPECT_EQ(ChapterProofFile::Beside("/some/user/wordgame.db"),
            std::filesystem::path("/some/user") / ChapterProofFile::kFileName);
  EXPECT_EQ(ChapterProofFile::Beside(":memory:"), std::filesystem::path());
  EXPECT_FALSE(ChapterProofFile(ChapterProofFile::Beside(":memory:")).Proves(0));
}

}  // namespace
}  // namespace wg
