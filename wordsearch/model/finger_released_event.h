// The board's finger-released event: the word read, its outcome and the tiles that were selected.
#pragma once

#include <string>
#include <vector>

#include "core/game_types.h"
#include "engine/platform/event.h"
#include "wordsearch/model/selectable_tile.h"

namespace wg {

using FingerReleasedEvent = Event<const std::string&, ConnectActionStatus, const std::vector<ISelectableTile*>&>;

// One event for the whole board; the board view exposes it as BoardViewModel.OnFingerReleasedEvent.
struct BoardSelectionEvents {
  static inline FingerReleasedEvent OnFingerReleasedEvent;
};

}  // namespace wg
