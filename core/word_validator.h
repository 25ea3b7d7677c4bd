// Answers whether a text is a word (bonus words of the word-stack game).
#pragma once

#include <string_view>

namespace wg {

class IWordValidator {
 public:
  virtual ~IWordValidator() = default;
  [[nodiscard]] virtual bool IsAWord(std::string_view word) const = 0;
};

}  // namespace wg
