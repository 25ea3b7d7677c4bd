// The finger-released event of a word-search level: the word read, its outcome and the tiles that were selected.
// The game flow raises it; the board's selection and the word list are handed it.
#pragma once

#include <string>
#include <vector>

#include "core/game_types.h"
#include "engine/platform/event.h"
#include "wordsearch/model/selectable_tile.h"

namespace wg {

using FingerReleasedEvent = Event<const std::string&, ConnectActionStatus, const std::vector<ISelectableTile*>&>;

}  // namespace wg
