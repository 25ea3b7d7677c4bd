// Word lists.
#include "core/dictionary_manager.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "core/game_constants.h"
#include "core/word_search_utils.h"
#include "engine/platform/log.h"

namespace wg {

DictionaryManager::DictionaryManager(const Resources& resources) : _resources(resources) {
  RegisterInstance();
  ReadAllDictionaries();
}

DictionaryManager::~DictionaryManager() { UnregisterInstance(); }

std::string DictionaryManager::ListPath(std::string_view folder, int length) {
  return std::string(folder) + "/" + dictionaryFileNamePrefix + std::to_string(length);
}

void DictionaryManager::ReadAllDictionaries() {
  _wordsByLength.clear();
  _allWords.clear();
  _missing.clear();
  // Sized once for both sets (about 65,000 words shipped), so loading does not rehash.
  _allWords.reserve(1 << 17);
  for (int k = GameConstants::MIN_WORD_LENGTH; k <= GameConstants::MAX_WORD_LENGTH; ++k) {
    _wordsByLength[k] = ReadDictionaryByFileName(ListPath(dictionaryFilePath, k));
    for (const std::string& word : _wordsByLength[k]) {
      // Only entries of the list's own length can ever be answered yes.
      if (static_cast<int>(word.size()) == k) _allWords.insert(word);
    }
    for (std::string& word : ReadDictionaryByFileName(ListPath(acceptedFilePath, k))) {
      if (static_cast<int>(word.size()) == k) _allWords.insert(std::move(word));
    }
  }
}

std::vector<std::string> DictionaryManager::ReadDictionaryByFileName(std::string_view fileName) {
  auto text = _resources.LoadText(fileName);
  if (!text) {
    Log::Error("Cannot find file! " + std::string(fileName));
    _missing.emplace_back(fileName);
    return {};
  }
  return SplitLines(*text);
}

std::vector<std::string> DictionaryManager::SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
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
  if (quantity > size) {
    Log::Warning("GetRandomWordsByLength: asked for " + std::to_string(quantity) + " words of length " +
                 std::to_string(wordLength) + " but the list holds " + std::to_string(size));
    std::vector<int> order(list.size());
    std::iota(order.begin(), order.end(), 0);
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
  return _allWords.contains(std::string(word));
}

}  // namespace wg
