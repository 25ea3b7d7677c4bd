// What the game screen asks of a level's controller, whatever the game type, and what the controller asks of it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/game_types.h"
#include "engine/scene/routine.h"
#include "game/game_flow.h"
#include "game/level_session.h"
#include "ui/level_frame.h"

namespace wg {

class Label;
class Node;
class GameServices;
class IBoostPanelSlot;
class IGameScreenHost;
class ITutorialNotices;

// What a level tells the game screen while it runs; a game type calls only those it has.
struct LevelHandlers {
  // Once, when the level has ended and its end has been run (level advance, rewards).
  std::function<void(const LevelEndResult&)> onGameEnd;
  // Every judged selection that found something (listed, bonus or already found words).
  std::function<void(ConnectActionStatus, const std::string&)> onFoundWord;
  // The bonus meter filled and paid (already credited and saved).
  std::function<void(const BonusWordConfigModel&)> onBonusPayout;
};

class IGameViewModel {
 public:
  virtual ~IGameViewModel() = default;
  // Starts the account's level of this game type: the saved one when it is this level's, unless a mode is
  // forced (TOTAL forces none). NONE when it runs.
  [[nodiscard]] virtual StartRefusal StartLevel(IGameScreenHost* gameScreen, GameMode forcedMode,
                                                LevelHandlers handlers) = 0;
  // The level's session: boosts, payments, its end and leaving go through it. Null until a level of the
  // account has been started (a level of the layout editor has none).
  [[nodiscard]] virtual ILevelSession* LevelSession() const = 0;
  // Leaving the level for home through its session (a full save with the level in progress).
  virtual void Leave() = 0;
  // The boost panel of the screen, which comes in after the board; none is needed.
  virtual void SetBoostPanel(IBoostPanelSlot* panel) = 0;
  // Places the level's views in the frame, before the level starts and at once when the canvas changes shape
  // (the running level as it stands; a drag in progress is dropped, never judged).
  virtual void LayOut(const LevelFrame& frame) = 0;
  // The exit animation; the game screen waits for it before the level-end screen.
  virtual RoutineHandle TransitionOut() = 0;
  // The player tapped to skip the wait: the exit animation starts now rather than after its pause.
  virtual void HurryTransitionOut() {}
  // Writes the level in progress (nothing once it has ended).
  virtual void Save() = 0;
  virtual void CheatSolveOneWord() = 0;
  virtual void CheatWinLevel() = 0;
  virtual void CheatLooseLevel() = 0;
  [[nodiscard]] virtual std::string GetGameTitle() const = 0;
  [[nodiscard]] virtual UseBoostErrorCode UseHintBoost() = 0;
  [[nodiscard]] virtual UseBoostErrorCode UseClearBoost() = 0;
  [[nodiscard]] virtual UseBoostErrorCode UseShuffleBoost() = 0;
  [[nodiscard]] virtual Label* GetConnectWordTextUI() const = 0;
  // Null when the game type has no bonus words.
  [[nodiscard]] virtual const std::vector<std::string>* GetBonusWordList() const = 0;
  [[nodiscard]] virtual GameMode GetGameMode() const = 0;
};

// The screen that runs a level: what the controller reports to it and asks of it.
class IGameScreenHost {
 public:
  virtual ~IGameScreenHost() = default;
  // The game's services: the level sessions run on them (start, judging, ending, paying, saving).
  [[nodiscard]] virtual GameServices& Services() = 0;
  // While a popup is open the level's clock and the board's input stand still.
  [[nodiscard]] virtual bool IsAnyPopupOpen() const = 0;
  // The level came in and is running.
  virtual void OnGameTransitionInComplete() = 0;
  // Taps on the screen are refused while blocked (the exit animation).
  virtual void SetInputBlocked(bool blocked) = 0;
  // The coin or energy display of the top bar, where rewards fly; null when there is none.
  [[nodiscard]] virtual Node* GetCurrencyTarget(CommodityType type) = 0;
  // Where flying rewards are drawn, above the level, its end and the popups; null when there is none.
  [[nodiscard]] virtual Node* RewardLayer() { return nullptr; }
  // The tutorial, to tell it of found words and to lift what it should show; null when there is none.
  [[nodiscard]] virtual ITutorialNotices* Tutorial() { return nullptr; }
};

}  // namespace wg
