// Shipped data checks. Start-up runs them so a broken file stops the game with a clear message.
#include "game/shipped_data_check.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <utility>

#include "account/prize_box_manager.h"
#include "core/dictionary_manager.h"
#include "core/game_config_manager.h"
#include "core/game_constants.h"
#include "core/localization_manager.h"
#include "engine/platform/text_digest.h"
#include "game/config_member_check.h"
#include "game/text_keys.h"
#include "wordsearch/model/level_data_model.h"
#include "wordstack/model/ws_chapter_manager.h"
#include "wordstack/model/ws_level_content_check.h"

namespace wg {
namespace {
// Checks shipped files and returns each fault as a DataProblem, a file path with a message, so an
// empty vector means nothing was found. A check whose file cannot be read or parsed returns that
// one problem, while the others gather all they find and join them in CheckShippedData. Word lists
// are compared through string views into the caller's lists, which must therefore outlive the
// comparison. Chapters are read through a WSChapterManager, and an optional proof file lets the
// costly playing of levels be skipped when the content digest is already known.
std::string FileOf(const Resources& resources, const std::string& resourcePath, const char* extension) {
  auto found = resources.Find(resourcePath);
  return found ? found->string() : (resources.DataFolder() / (resourcePath + extension)).string();
}
// Numbers N above `chapter` of the chapter files in the folder, ascending.
std::vector<int> ChapterFilesAfter(const Resources& resources, int chapter) {
  // A missing or unreadable folder sets `error` and gives an end iterator, so the result is simply
  // empty.
  std::vector<int> found;
  std::error_code error;
  const auto folder = resources.DataFolder() / WSChapterManager::kChapterFolder;
  std::string prefix = WSChapterManager::GetChapterName(0);  // "WS_Chapter_" and a digit
  prefix.pop_back();
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) != 0 || entry.path().extension() != ".json") continue;
    const std::string digits = entry.path().stem().string().substr(prefix.size());
    // Six digits at most keep std::stoi within int, and the digit test keeps it from throwing.
    // "WS_Chapter_12.json" gives "12" and so 12, while "WS_Chapter_old.json" is passed over.
    if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    const int number = std::stoi(digits);
    if (number > chapter) found.push_back(number);
  }
  std::sort(found.begin(), found.end());
  return found;
}

using WordList = std::optional<std::vector<std::string>>;
using WordLists = std::map<int, WordList>;
using WordViews = std::vector<std::string_view>;

// True when every entry is `length` letters of a-z and each is after the one before: such a list has no
// problem to report, and is its own sorted set of words.
bool IsCleanSortedList(const std::vector<std::string>& words, int length) {
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (static_cast<int>(word.size()) != length) return false;
    for (const char c : word) {
      if (c < 'a' || c > 'z') return false;
    }
    // Strictly rising order also rules out duplicates: "bat", "bat" fails here and goes to the
    // slower look. Failing is not itself a problem, since a list that is merely unsorted comes
    // through that look with nothing reported.
    if (i > 0 && !(words[i - 1] < word)) return false;
  }
  return true;
}

// The problems of one folder's lists as read; `wordsOut` gets each present list's distinct words, sorted (as
// far as the list was looked at: the look stops after five problems).
std::vector<DataProblem> CheckWordListFolder(const Resources& resources, const char* folder, const WordLists& lists,
                                             std::map<int, WordViews>* wordsOut = nullptr) {
  std::vector<DataProblem> problems;
  for (int k = GameConstants::MIN_WORD_LENGTH; k <= GameConstants::MAX_WORD_LENGTH; ++k) {
    const auto fileOf = [&resources, folder, k] {
      return FileOf(resources, DictionaryManager::ListPath(folder, k), DictionaryManager::dictionaryFileExtPrefix);
    };
    const auto list = lists.find(k);
    // A length absent from the map and one present without a list are treated alike. Neither gets
    // an entry in `wordsOut`, so later comparisons meet no words of that length.
    if (list == lists.end() || !list->second) {
      problems.push_back({fileOf(), "file is missing"});
      continue;
    }
    const std::vector<std::string>& words = *list->second;
    if (words.empty()) problems.push_back({fileOf(), "holds no words"});
    WordViews sorted;
    if (IsCleanSortedList(words, k)) {
      // The views point at the strings inside `lists` and copy no letters; they are valid only
      // while `lists` is alive and unchanged.
      sorted.assign(words.begin(), words.end());
    } else {
      std::set<std::string_view> seen;
      int reported = 0;
      for (std::size_t i = 0; i < words.size() && reported < 5; ++i) {
        const std::string& word = words[i];
        std::string problem;
        // The tests run from length to letters to repetition, and the first that fails names the
        // problem. A word joins `seen` only after passing the first two, so a malformed word is
        // reported once here and is not looked up among the accepted words as well.
        if (static_cast<int>(word.size()) != k) {
          problem = "\"" + word + "\" is not " + std::to_string(k) + " letters long";
        } else if (word.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos) {
          problem = "\"" + word + "\" has a character outside a-z";
        } else if (!seen.insert(word).second) {
          problem = "\"" + word + "\" appears twice";
        }
        if (!problem.empty()) {
          problems.push_back({fileOf(), problem});
          ++reported;
        }
      }
      // The set yields its words in ascending order, which the binary search in MissingPuzzleWords
      // relies on.
      sorted.assign(seen.begin(), seen.end());
    }
    if (wordsOut) (*wordsOut)[k] = std::move(sorted);
  }
  return problems;
}

// Every puzzle word (five a length at most) missing from the accepted words; both sorted, so one walk over each.
std::vector<DataProblem> MissingPuzzleWords(const Resources& resources, const std::map<int, WordViews>& puzzle,
                                            std::map<int, WordViews>& accepted) {
  std::vector<DataProblem> problems;
  for (const auto& [k, words] : puzzle) {
    // Indexing creates an empty list for a length the accepted words lack. Each puzzle word of
    // that length then counts as missing, up to the limit of five.
    const WordViews& known = accepted[k];
    auto next = known.begin();
    int reported = 0;
    for (const std::string_view word : words) {
      if (reported >= 5) break;
      // Each search starts where the last one stopped, which is right only because the puzzle
      // words ascend. With known words bat, cat, dog and puzzle words cat, cow: cat is found at
      // the second place, and the search for cow starts there, stops at dog and reports cow.
      next = std::lower_bound(next, known.end(), word);
      if (next != known.end() && *next == word) continue;
      const std::string file = FileOf(resources, DictionaryManager::ListPath(DictionaryManager::acceptedFilePath, k),
                                      DictionaryManager::dictionaryFileExtPrefix);
      problems.push_back({file, "puzzle word \"" + std::string(word) + "\" is not an accepted word"});
      ++reported;
    }
  }
  return problems;
}

// Each folder's own problems (the puzzle lists' when `puzzleProblems`), then the puzzle words not accepted.
std::vector<DataProblem> CheckBothFolders(const Resources& resources, const WordListFiles& lists, bool puzzleProblems) {
  std::map<int, WordViews> puzzle, accepted;
  auto problems = CheckWordListFolder(resources, DictionaryManager::dictionaryFilePath, lists.puzzle, &puzzle);
  // Only the messages are dropped. The puzzle folder still has to be walked, because it fills
  // `puzzle` for the comparison below.
  if (!puzzleProblems) problems.clear();
  auto own = CheckWordListFolder(resources, DictionaryManager::acceptedFilePath, lists.accepted, &accepted);
  auto missing = MissingPuzzleWords(resources, puzzle, accepted);
  problems.insert(problems.end(), own.begin(), own.end());
  problems.insert(problems.end(), missing.begin(), missing.end());
  return problems;
}
}  // namespace

std::vector<DataProblem> CheckDictionaryFiles(const Resources& resources) {
  return CheckWordListFolder(resources, DictionaryManager::dictionaryFilePath,
                             DictionaryManager::ReadWordLists(resources).puzzle);
}

std::vector<DataProblem> CheckAcceptedWordFiles(const Resources& resources) {
  // The temporary lists live until this call has returned, long enough for the views taken from
  // them. The problems returned own their text and do not depend on the lists.
  return CheckBothFolders(resources, DictionaryManager::ReadWordLists(resources), false);
}

// Each list is looked at once: start-up pays for every pass over some 65,000 words.
std::vector<DataProblem> CheckWordListFiles(const Resources& resources, const WordListFiles& lists) {
  return CheckBothFolders(resources, lists, true);
}

std::vector<DataProblem> CheckConfigurationFile(const Resources& resources) {
  std::vector<DataProblem> problems;
  const std::string file = FileOf(resources, GameConfigManager::kResourcePath, ".json");
  auto path = resources.Find(GameConfigManager::kResourcePath);
  auto text = path ? ReadTextFile(*path) : std::nullopt;
  // A path that is not found and a file that cannot be read give the same message, and nothing
  // further can be checked without the text.
  if (!text) return {{file, "file is missing"}};
  std::string error;
  auto json = ParseJsonObject(*text, &error);
  if (!json) return {{file, error}};
  // Wrong member types are noted without stopping, so one run can also show the problems of the
  // values below.
  for (const std::string& problem : CheckConfigMemberTypes(*json)) problems.push_back({file, problem});
  ConfigDataModel config;
  config.Apply(*json);
  if (!config.NEW_PLAYER_INVENTORY_LIST) {
    problems.push_back({file, "NEW_PLAYER_INVENTORY_LIST is absent"});
  } else {
    // A set, so a type listed twice still counts as one and cannot hide another that is absent.
    std::set<int> types;
    for (const auto& entry : *config.NEW_PLAYER_INVENTORY_LIST) {
      types.insert(entry.type);
      if (entry.isRechargeable && entry.rechargeTimeForOneItemMilli <= 0) {
        problems.push_back({file, "a rechargeable commodity needs a positive rechargeTimeForOneItemMilli"});
      }
    }
    // TOTAL serves as the count, so a commodity added before it needs an inventory entry in the
    // shipped configuration as well.
    for (int type = 0; type < static_cast<int>(CommodityType::TOTAL); ++type) {
      if (!types.contains(type)) {
        problems.push_back(
            {file, "NEW_PLAYER_INVENTORY_LIST has no entry for " + EnumName(static_cast<CommodityType>(type))});
      }
    }
  }
  if (!config.DAILY_QUEST_CONFIG) {
    problems.push_back({file, "DAILY_QUEST_CONFIG is absent"});
  } else if (config.DAILY_QUEST_CONFIG->DAILY_QUEST_LIST.empty()) {
    problems.push_back({file, "DAILY_QUEST_CONFIG has an empty DAILY_QUEST_LIST"});
  }
  if (!config.TIME_CHALLENGE_CONFIG) {
    problems.push_back({file, "TIME_CHALLENGE_CONFIG is absent"});
  } else {
    const auto& tc = *config.TIME_CHALLENGE_CONFIG;
    // The smallest board must be at least as large as the longest word: maxLetter 7 with
    // minBoardSize 6 is refused, with 7 it passes. Equal minimum and maximum are allowed for both
    // pairs.
    if (tc.minLetter < GameConstants::MIN_WORD_LENGTH || tc.maxLetter > GameConstants::MAX_WORD_LENGTH ||
        tc.minLetter > tc.maxLetter || tc.minBoardSize > tc.maxBoardSize || tc.minBoardSize < tc.maxLetter ||
        tc.timeSeconds <= 0) {
      problems.push_back({file, "TIME_CHALLENGE_CONFIG values are out of range"});
    }
  }
  if (config.CHAPTER_REWARD_LENGTH.empty()) problems.push_back({file, "CHAPTER_REWARD_LENGTH is empty"});
  // A chapter of no levels would pay its reward on every level.
  for (const int32_t length : config.CHAPTER_REWARD_LENGTH) {
    if (length <= 0) {
      problems.push_back({file, "CHAPTER_REWARD_LENGTH holds " + std::to_string(length) + "; a chapter needs a level"});
      // One message is enough for the list, so the first length of zero or less ends the look.
      break;
    }
  }
  if (config.FIRST_CHAPTER_LEVEL_LENGTH <= 0) {
    problems.push_back({file, "FIRST_CHAPTER_LEVEL_LENGTH is " + std::to_string(config.FIRST_CHAPTER_LEVEL_LENGTH) +
                                  "; a chapter needs a level"});
  }
  return problems;
}

std::vector<DataProblem> CheckLocalizationFile(const Resources& resources) {
  const std::string file = FileOf(resources, LocalizationManager::kEnglishTable, ".json");
  LocalizationManager::Table table;
  // ReadTable returns a value only on failure; past this point `table` is filled and can be
  // searched.
  if (auto error = LocalizationManager::ReadTable(resources, LocalizationManager::kEnglishTable, table)) {
    return {{file, *error}};
  }
  std::vector<DataProblem> problems;
  for (const std::string& key : RequiredLocalizationKeys()) {
    if (!table.contains(key)) problems.push_back({file, "key \"" + key + "\" is missing"});
  }
  return problems;
}

std::vector<DataProblem> CheckLevelTableFile(const Resources& resources) {
  const std::string file = FileOf(resources, kLevelDataFilePath, ".json");
  std::string error;
  auto table = LoadLevelTable(resources, &error);
  if (!table) return {{file, error}};
  std::vector<DataProblem> problems;
  for (const std::string& problem : ValidateLevelTable(*table)) problems.push_back({file, problem});
  return problems;
}

std::vector<DataProblem> CheckPrizeBoxFile(const Resources& resources) {
  const std::string file = FileOf(resources, PrizeBoxManager::kResourcePath, ".json");
  std::string error;
  auto boxes = PrizeBoxManager::LoadPrizeBoxes(resources, &error);
  if (!boxes) return {{file, error}};
  // The ids come from the configuration; a broken configuration is reported by its own check.
  ConfigDataModel config;
  auto configPath = resources.Find(GameConfigManager::kResourcePath);
  auto configText = configPath ? ReadTextFile(*configPath) : std::nullopt;
  // If the configuration cannot be read or parsed, `config` keeps its default values and the boxes
  // are judged against those.
  if (auto json = configText ? ParseJsonObject(*configText) : std::nullopt) config.Apply(*json);
  std::vector<DataProblem> problems;
  for (const std::string& problem : PrizeBoxManager::ValidatePrizeBoxes(*boxes, config)) {
    problems.push_back({file, problem});
  }
  return problems;
}

std::vector<DataProblem> CheckWordStackChapterFiles(const Resources& resources) {
  WSChapterManager chapters(resources);
  // With no proof file, every level that can be read is played and no verdict is kept.
  return CheckWordStackChapters(resources, chapters, nullptr);
}

uint64_t ChapterContentDigest(WSChapterManager& chapters) {
  // Starting from the proof version makes every digest change with it, so raising
  // kChapterProofVersion retires the verdicts kept before.
  uint64_t digest = TextDigest(std::to_string(kChapterProofVersion));
  for (int chapter = 1; chapters.ReadChapter(chapter).found; ++chapter) {
    // The chapter number is hashed with the chapter's digest and each result feeds the next, so
    // the order of the chapters counts as well as their content.
    digest = TextDigest(std::to_string(chapter) + ":" + std::to_string(chapters.ReadChapter(chapter).digest), digest);
  }
  return digest;
}

std::vector<DataProblem> CheckWordStackChapters(const Resources& resources, WSChapterManager& chapters,
                                                const ChapterProofFile* proofs) {
  std::vector<DataProblem> problems;
  constexpr int kPerChapter = WSChapterManager::WS_MAX_LEVEL_PER_CHAPTER;
  const auto pathOf = [](int chapter) {
    return std::string(WSChapterManager::kChapterFolder) + WSChapterManager::GetChapterName(chapter);
  };
  // The content's digest first: a verdict kept for exactly these files spares playing every level again.
  const uint64_t digest = ChapterContentDigest(chapters);
  // Without `proofs` this is false and the levels are played.
  const bool proved = proofs && proofs->Proves(digest);
  // The chapters run from 1 to the first one missing; the game offers no level after that, so a chapter
  // file past a gap would hide silently.
  for (int chapter = 1;; ++chapter) {
    const std::string file = FileOf(resources, pathOf(chapter), ".json");
    const WSChapterFile& read = chapters.ReadChapter(chapter);
    // The only way out of the loop. Running out of chapters is the normal end; it is a problem
    // only at chapter 1 or when a later file exists. With files 1, 2 and 5 the loop stops at 3 and
    // names 5, the lowest number found.
    if (!read.found) {
      if (chapter == 1) problems.push_back({file, "file is missing"});
      const auto later = ChapterFilesAfter(resources, chapter);
      if (!later.empty()) {
        problems.push_back({file, "file is missing, so chapter " + std::to_string(later.front()) +
                                      " and those after it are never played"});
      }
      // A verdict is kept only when the whole walk found nothing, the gap check included. One
      // already on record is not written again.
      if (problems.empty() && proofs && !proved) proofs->Keep(digest);
      return problems;
    }
    if (!read.collection) {
      problems.push_back({file, read.error});
      // An unreadable chapter still counts as present, so the walk goes on and can report the
      // chapters after it.
      continue;
    }
    const auto& levels = read.collection->LevelModels;
    const std::string count = std::to_string(levels.size());
    if (levels.empty() || levels.size() > static_cast<std::size_t>(kPerChapter)) {
      // `levels` is used again after this call, so reading the next chapter must leave the data of
      // this one in place.
      problems.push_back({file, "holds " + count + " levels, not 1 to " + std::to_string(kPerChapter)});
    } else if (levels.size() < static_cast<std::size_t>(kPerChapter) && chapters.ReadChapter(chapter + 1).found) {
      problems.push_back({file, "holds " + count + " levels; only the last chapter may hold fewer than " +
                                    std::to_string(kPerChapter)});
    }
    for (std::size_t i = 0; i < levels.size(); ++i) {
      const auto& level = levels[i];
      // A saved level in progress is matched to its level by this id.
      const std::string id = FormatLevelId("WS_", (chapter - 1) * kPerChapter + static_cast<int>(i) + 1);
      if (level.Id != id) {
        problems.push_back({file, "entry " + std::to_string(i) + " is " + level.Id.substr(0, 40) + ", not " + id});
      }
      // A proof spares only the playing; counts and ids above are checked on every run.
      if (proved) continue;
      // Played to a win here, so that no player is ever stuck on a shipped level.
      for (const std::string& problem : CheckWSLevel(level)) problems.push_back({file, id + ": " + problem});
    }
  }
}

std::vector<DataProblem> CheckShippedData(const Resources& resources) {
  WSChapterManager chapters(resources);
  return CheckShippedData(resources, DictionaryManager::ReadWordLists(resources), chapters, nullptr);
}

std::vector<DataProblem> CheckShippedData(const Resources& resources, const WordListFiles& lists,
                                          WSChapterManager& chapters, const ChapterProofFile* proofs) {
  std::vector<DataProblem> all = CheckWordListFiles(resources, lists);
  // These four share one signature, which lets them stand in a single list; a check that needs
  // more than `resources` has to be called separately, as the chapters are.
  for (auto check : {CheckConfigurationFile, CheckLocalizationFile, CheckLevelTableFile, CheckPrizeBoxFile}) {
    auto problems = check(resources);
    all.insert(all.end(), problems.begin(), problems.end());
  }
  // The chapter check sees only its own problems, so a fault in another file does not stop a
  // chapter verdict from being kept.
  auto problems = CheckWordStackChapters(resources, chapters, proofs);
  all.insert(all.end(), problems.begin(), problems.end());
  return all;
}

}  // namespace wg
