// Making the gameplay model of a mode, restoring a saved level, and clearing the saved level at a level's end.
#pragma once

#include <memory>
#include <string_view>

#include "core/game_types.h"
#include "engine/platform/key_value_store.h"
#include "wordsearch/model/base_game_play_model.h"

namespace wg {

// The model class of a mode (NORMAL's base model for a number that names no mode), playing by `rules`.
[[nodiscard]] std::unique_ptr<BaseGamePlayModel> CreateGamePlayModel(GameMode mode, WordSearchRules rules);

// Rebuilds a saved level, paused. Null, with an error logged, when the text is not a playable level;
// the caller then generates a fresh one.
[[nodiscard]] std::unique_ptr<BaseGamePlayModel> RestoreGamePlayModel(std::string_view savedText,
                                                                      WordSearchRules rules);

// The level under "ngp", or null when none is saved (missing or empty text) or it cannot be restored.
// A text that cannot be restored is also kept under a side key ("ngp.corrupt") so it is not lost.
[[nodiscard]] std::unique_ptr<BaseGamePlayModel> LoadSavedGamePlay(KeyValueStore& store, WordSearchRules rules);

// Where a level of this mode keeps its level in progress: "tcgp" for the time challenge, else "ngp".
[[nodiscard]] const char* SavedLevelKey(GameMode mode);
// At a win or a loss: deletes the level's own key, so a finished challenge leaves the normal level under "ngp".
void DeleteSavedLevelAfterEnd(KeyValueStore& store, GameMode mode);

}  // namespace wg
