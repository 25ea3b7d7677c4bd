// Finding a word-stack level in its chapter collection.
#include "wordstack/model/ws_chapter_manager.h"

#include "engine/platform/log.h"
#include "engine/platform/text_digest.h"

namespace wg {

WSChapterManager::WSChapterManager(Resources resources) : _resources(std::move(resources)) {}

int WSChapterManager::GetChapterForWordStackLevel(int level) {
  // Floor division, so that level 0 and below fall in chapter 0, which never exists.
  const int index = level - 1;
  const int chapter = index >= 0 ? index / WS_MAX_LEVEL_PER_CHAPTER
                                 : -((-index + WS_MAX_LEVEL_PER_CHAPTER - 1) / WS_MAX_LEVEL_PER_CHAPTER);
  return chapter + 1;
}

std::string WSChapterManager::GetChapterName(int chapter) { return "WS_Chapter_" + std::to_string(chapter); }

std::optional<WSChapterDataModel> ParseChapter(std::string_view text, std::string* error) {
  std::string reason;
  const auto json = ParseJsonObject(text, &reason);
  if (!json) {
    if (error) *error = reason;
    return std::nullopt;
  }
  const auto levels = json->find("LevelModels");
  if (levels == json->end() || !levels->is_array()) {
    if (error) *error = "no LevelModels array";
    return std::nullopt;
  }
  return json->get<WSChapterDataModel>();
}

const std::optional<WSChapterDataModel>& WSChapterManager::LoadChapter(int chapter) {
  const WSChapterFile& file = ReadChapter(chapter);
  // Told once, when a level is looked for in it; the data check names the file its own way.
  if (file.found && !file.collection && _reported.insert(chapter).second) {
    Log::Error("WSChapterManager: " + std::string(kChapterFolder) + GetChapterName(chapter) +
               " is not a chapter collection: " + file.error);
  }
  return file.collection;
}

const WSChapterFile& WSChapterManager::ReadChapter(int chapter) {
  const auto cached = _chapters.find(chapter);
  if (cached != _chapters.end()) return cached->second;
  auto& entry = _chapters[chapter];
  if (chapter < 1) return entry;
  const std::string path = std::string(kChapterFolder) + GetChapterName(chapter);
  const auto text = _resources.LoadText(path);
  if (!text) return entry;  // past the shipped content
  entry.found = true;
  entry.digest = TextDigest(*text);
  entry.collection = ParseChapter(*text, &entry.error);
  return entry;
}

std::optional<WSLevelModel> WSChapterManager::GetLevel(int level) {
  if (level < 1) return std::nullopt;
  const auto& chapter = LoadChapter(GetChapterForWordStackLevel(level));
  if (!chapter) return std::nullopt;
  const auto index = static_cast<std::size_t>((level - 1) % WS_MAX_LEVEL_PER_CHAPTER);
  if (index >= chapter->LevelModels.size()) {
    Log::Warning("WSChapterManager: " + GetChapterName(GetChapterForWordStackLevel(level)) + " has no level " +
                 std::to_string(level));
    return std::nullopt;
  }
  WSLevelModel model = chapter->LevelModels[index];
  if (model.PrefixLayout) {
    const std::string problem = ValidateLayout(*model.PrefixLayout);
    if (!problem.empty()) {
      // The words are still good: play the level on a generated board.
      Log::Error("WSChapterManager: level " + model.Id + " fixed board ignored, " + problem);
      model.PrefixLayout.reset();
    }
  }
  return model;
}

}  // namespace wg
