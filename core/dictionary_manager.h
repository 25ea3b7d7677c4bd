// The English word lists by length (3 to 10), loaded once: puzzle words for the boards, and the larger
// set of accepted words for word checks.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/registered_instance.h"
#include "core/word_validator.h"
#include "engine/platform/random.h"
#include "engine/platform/resources.h"

namespace wg {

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
  ~DictionaryManager() override;
  DictionaryManager(const DictionaryManager&) = delete;
  DictionaryManager& operator=(const DictionaryManager&) = delete;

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
  std::map<int, std::vector<std::string>> _wordsByLength;
  std::unordered_set<std::string> _allWords;  // puzzle and accepted words
  std::vector<std::string> _missing;
};

}  // namespace wg
