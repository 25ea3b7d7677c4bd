// The English word lists by length (3 to 10), loaded once: puzzle words for the boards, and the larger
// set of accepted words for word checks.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/registered_instance.h"
#include "core/word_validator.h"
#include "engine/platform/random.h"
#include "engine/platform/resources.h"

namespace wg {

// The word lists as read from the data folder, before they become a dictionary: by length, none for a list
// that is missing. Start-up checks these and then builds the dictionary from them, so each file is read once.
struct WordListFiles {
  std::map<int, std::optional<std::vector<std::string>>> puzzle;
  std::map<int, std::optional<std::vector<std::string>>> accepted;
};

class DictionaryManager : public RegisteredInstance<DictionaryManager>, public IWordValidator {
 public:
  static constexpr const char* dictionaryFilePath = "Dictionary";
  static constexpr const char* dictionaryFileNamePrefix = "EN_";
  static constexpr const char* dictionaryFileExtPrefix = ".txt";
  // Every standard spelling a player may find, beyond the common words the boards are made of.
  static constexpr const char* acceptedFilePath = "Dictionary/accepted";

  // The resource path of the list of `length` letters in `folder` ("Dictionary/EN_7").
  static std::string ListPath(std::string_view folder, int length);

  // Becomes Instance and reads every list.
  explicit DictionaryManager(const Resources& resources);
  // Becomes Instance over lists read already (ReadWordLists).
  DictionaryManager(const Resources& resources, WordListFiles lists);
  ~DictionaryManager() override;
  DictionaryManager(const DictionaryManager&) = delete;
  DictionaryManager& operator=(const DictionaryManager&) = delete;

  // Every list of both sets, as the files hold them.
  [[nodiscard]] static WordListFiles ReadWordLists(const Resources& resources);
  void ReadAllDictionaries();
  std::vector<std::string> ReadDictionaryByFileName(std::string_view fileName);
  // `quantity` distinct entries of that length, each drawn uniformly from `random`. Asked for
  // more than the list holds, returns the whole list once in random order (with a warning).
  [[nodiscard]] std::vector<std::string> GetRandomWordsByLength(int wordLength, int quantity,
                                                                RandomSource& random) const;
  // Yes for a word of either set.
  [[nodiscard]] bool IsAWord(std::string_view word) const override;

  [[nodiscard]] const std::map<int, std::vector<std::string>>& WordsByLength() const { return _wordsByLength; }
  // Lists that were missing when read, by resource path.
  [[nodiscard]] const std::vector<std::string>& MissingLists() const { return _missing; }

  // Splits on carriage returns and line feeds, dropping empty entries.
  static std::vector<std::string> SplitLines(std::string_view text);

 private:
  const Resources& _resources;
  void Build(WordListFiles lists);

  std::map<int, std::vector<std::string>> _wordsByLength;
  // Puzzle and accepted words of each length, sorted without repeats: a search answers IsAWord, and building
  // it costs no allocation per word.
  std::map<int, std::vector<std::string>> _allWords;
  std::vector<std::string> _missing;
};

}  // namespace wg
