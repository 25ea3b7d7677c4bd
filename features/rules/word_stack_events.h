// Word-stack moments that features outside the word-stack game hear; the game screen raises them.
#pragma once

#include "engine/platform/event.h"

namespace wg {

struct WordStackEvents {
  // A listed word was found in a word-stack level (bonus words are not listed words).
  static inline Event<> OnFoundWordStackWord;
};

}  // namespace wg
