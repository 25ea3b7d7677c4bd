// The harness's replies that other front ends show as well: the account, and a running word-search level.
#pragma once

#include "engine/platform/json.h"
#include "game/game_services.h"
#include "wordsearch/model/base_game_play_model.h"

namespace wg::harness {

// The `account` reply (without "ok").
[[nodiscard]] Json AccountReply(GameServices& services);
// Every commodity's quantity by name.
[[nodiscard]] Json InventoryReply(GameServices& services);
// The daily quest as stored, or null.
[[nodiscard]] Json QuestReply(GameServices& services);
// The word-search state reply for `model` at the account's `level` (without "ok").
[[nodiscard]] Json WordSearchLevelReply(const BaseGamePlayModel& model, int level);

}  // namespace wg::harness
