// Word lists.
#include "core/dictionary_manager.h"

#include <algorithm>
#include <iterator>
#include <numeric>
#include <unordered_set>
#include <utility>

#include "core/game_constants.h"
#include "core/word_search_utils.h"
#include "engine/platform/log.h"

namespace wg {

// Turns word lists, one per length and set, into a source of random puzzle words and a membership
// check. Both constructors end in Build, which fills two maps: the puzzle lists in file order for
// drawing, and a sorted union of puzzle and accepted words for IsAWord. A missing list is logged,
// recorded by path and replaced by an empty one, so construction goes on without it. Only a
// reference to the resources is kept, so they must outlive the manager.
DictionaryManager::DictionaryManager(const Resources& resources) : _resources(resources) {
  RegisterInstance();
  ReadAllDictionaries();
}

DictionaryManager::DictionaryManager(const Resources& resources, WordListFiles lists) : _resources(resources) {
  RegisterInstance();
  Build(std::move(lists));
}

DictionaryManager::~DictionaryManager() { UnregisterInstance(); }

// The path carries no file extension: folder "Dictionary/accepted" and length 7 give
// "Dictionary/accepted/EN_7".
std::string DictionaryManager::ListPath(std::string_view folder, int length) {
  return std::string(folder) + "/" + dictionaryFileNamePrefix + std::to_string(length);
}

WordListFiles DictionaryManager::ReadWordLists(const Resources& resources) {
  WordListFiles lists;
  const auto read = [&resources](const char* folder, int k) -> std::optional<std::vector<std::string>> {
    auto text = resources.LoadText(ListPath(folder, k));
    // An absent file stays distinct from an empty one; Build reports only the absent one as
    // missing.
    if (!text) return std::nullopt;
    return SplitLines(*text);
  };
  for (int k = GameConstants::MIN_WORD_LENGTH; k <= GameConstants::MAX_WORD_LENGTH; ++k) {
    lists.puzzle[k] = read(dictionaryFilePath, k);
    lists.accepted[k] = read(acceptedFilePath, k);
  }
  return lists;
}

void DictionaryManager::ReadAllDictionaries() { Build(ReadWordLists(_resources)); }

void DictionaryManager::Build(WordListFiles lists) {
  // Clearing first lets ReadAllDictionaries run again without mixing old and new lists. It also
  // forgets paths recorded by ReadDictionaryByFileName.
  _wordsByLength.clear();
  _allWords.clear();
  _missing.clear();
  const auto take = [this](const char* folder, int k, std::optional<std::vector<std::string>>& list) {
    // Moving is fine because Build owns its argument. A length absent from the map arrives here as
    // an empty optional, since operator[] creates one, and so counts as missing.
    if (list) return std::move(*list);
    Log::Error("Cannot find file! " + ListPath(folder, k));
    _missing.push_back(ListPath(folder, k));
    return std::vector<std::string>();
  };
  for (int k = GameConstants::MIN_WORD_LENGTH; k <= GameConstants::MAX_WORD_LENGTH; ++k) {
    // Kept exactly as read. The filtering and sorting below work on a copy, so what a seeded draw
    // returns depends on the file's own order.
    _wordsByLength[k] = take(dictionaryFilePath, k, lists.puzzle[k]);
    std::vector<std::string> accepted = take(acceptedFilePath, k, lists.accepted[k]);
    // Only entries of the list's own length can ever be answered yes.
    const auto wrongLength = [k](const std::string& word) { return static_cast<int>(word.size()) != k; };
    accepted.erase(std::remove_if(accepted.begin(), accepted.end(), wrongLength), accepted.end());
    std::vector<std::string> puzzle;
    std::copy_if(_wordsByLength[k].begin(), _wordsByLength[k].end(), std::back_inserter(puzzle),
                 [&wrongLength](const std::string& word) { return !wrongLength(word); });
    // The shipped lists are sorted already, which costs one pass to find out.
    for (auto* list : {&accepted, &puzzle}) {
      if (!std::is_sorted(list->begin(), list->end())) std::sort(list->begin(), list->end());
    }
    std::vector<std::string> all;
    all.reserve(accepted.size() + puzzle.size());
    // Merging needs both inputs sorted. Accepted {ace, cat} and puzzle {cat, dog} give ace, cat,
    // cat, dog; puzzle words were copied above, so _wordsByLength stays intact.
    std::merge(std::make_move_iterator(accepted.begin()), std::make_move_iterator(accepted.end()), puzzle.begin(),
               puzzle.end(), std::back_inserter(all));
    // std::unique drops only neighbouring repeats, which is enough because the merged list is
    // sorted: the second cat goes.
    all.erase(std::unique(all.begin(), all.end()), all.end());
    _allWords[k] = std::move(all);
  }
}

std::vector<std::string> DictionaryManager::ReadDictionaryByFileName(std::string_view fileName) {
  auto text = _resources.LoadText(fileName);
  if (!text) {
    Log::Error("Cannot find file! " + std::string(fileName));
    // Each failed call adds the path again, so repeated requests leave repeated entries.
    _missing.emplace_back(fileName);
    return {};
  }
  return SplitLines(*text);
}

std::vector<std::string> DictionaryManager::SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    // In "CAT\r\nDOG" the first stop is 3; the next search starts at 4, finds the line feed there
    // and yields an empty piece, which is dropped; the last starts at 5 and takes DOG. Spaces are
    // not trimmed.
    const std::size_t end = text.find_first_of("\r\n", start);
    const std::size_t stop = end == std::string_view::npos ? text.size() : end;
    if (stop > start) lines.emplace_back(text.substr(start, stop - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

std::vector<std::string> DictionaryManager::GetRandomWordsByLength(int wordLength, int quantity,
                                                                   RandomSource& random) const {
  if (quantity <= 0) return {};
  auto it = _wordsByLength.find(wordLength);
  if (it == _wordsByLength.end() || it->second.empty()) {
    Log::Warning("GetRandomWordsByLength: no words of length " + std::to_string(wordLength));
    return {};
  }
  const std::vector<std::string>& list = it->second;
  const int size = static_cast<int>(list.size());
  // A request for exactly the list's size is not short of words and takes the drawing loop below.
  if (quantity > size) {
    Log::Warning("GetRandomWordsByLength: asked for " + std::to_string(quantity) + " words of length " +
                 std::to_string(wordLength) + " but the list holds " + std::to_string(size));
    std::vector<int> order(list.size());
    std::iota(order.begin(), order.end(), 0);
    // A Fisher-Yates shuffle over positions: each step swaps the last open position with one drawn
    // from 0 to i inclusive, the upper bound of Range being exclusive.
    for (int i = size - 1; i > 0; --i) std::swap(order[i], order[random.Range(0, i + 1)]);
    std::vector<std::string> all;
    all.reserve(list.size());
    for (int index : order) all.push_back(list[static_cast<std::size_t>(index)]);
    return all;
  }
  std::vector<std::string> result;
  result.reserve(static_cast<std::size_t>(quantity));
  std::unordered_set<int> used;
  for (int slot = 0; slot < quantity; ++slot) {
    // Used positions are redrawn. This can end because quantity is at most size, so a free
    // position remains for every slot. Distinctness is by position, so a word listed twice can
    // come out twice, and the number of draws taken from the random source varies.
    int position = random.Range(0, size);
    while (used.contains(position)) position = random.Range(0, size);
    used.insert(position);
    result.push_back(list[static_cast<std::size_t>(position)]);
  }
  return result;
}

bool DictionaryManager::IsAWord(std::string_view word) const {
  if (word.size() < static_cast<std::size_t>(GameConstants::MIN_WORD_LENGTH) ||
      word.size() > static_cast<std::size_t>(GameConstants::MAX_WORD_LENGTH)) {
    return false;
  }
  const auto it = _allWords.find(static_cast<int>(word.size()));
  // Relies on the order Build established. The comparison is exact, so the word must have the same
  // letter case as the lists.
  return it != _allWords.end() && std::binary_search(it->second.begin(), it->second.end(), word);
}

}  // namespace wg
