// The game-end event, raised by the game screen and heard by the account and the daily quests.
#pragma once

#include "core/game_types.h"
#include "engine/platform/event.h"

namespace wg {

// The gameplay model of a word-search level (null for a word-stack level).
class BaseGamePlayModel;

// The game screen view exposes this as GameScreenViewModel::OnGameEnd; it lives
// here so rule code can listen without seeing a view.
struct GameScreenEvents {
  // (status, gameplay model or null, game type, mode). The mode is the word-search
  // level's GameMode (NORMAL for a word-stack level), so listeners that only need
  // it do not depend on the gameplay model's class.
  static inline Event<GameStatus, const BaseGamePlayModel*, GameType, GameMode> OnGameEnd;
};

}  // namespace wg
