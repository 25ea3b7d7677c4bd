// The game screen: hosts the controller of its game type and the boost panel, starts (or resumes) a level,
// and opens the level-end screen at its end.
#pragma once

#include <memory>
#include <string>

#include "core/registered_instance.h"
#include "engine/platform/event.h"
#include "engine/scene/routine.h"
#include "game/game_flow.h"
#include "shell/screens/base_screen_view_model.h"
#include "ui/boost_panel_slot.h"
#include "ui/game_view_model.h"

namespace wg {

class BoostViewModel;
class CanvasGroup;
class Label;
class TopBarViewModel;
class WordSearchGameViewModel;
class WordStackGameViewModel;

class GameScreenViewModel : public RegisteredInstance<GameScreenViewModel>,
                            public BaseScreenViewModel,
                            public IGameScreenHost {
 public:
  static std::unique_ptr<Node> BuildTemplate(GameContext& context);
  [[nodiscard]] ScreenType Type() const override { return ScreenType::SCREEN_GAME; }
  void Awake() override;
  void OnDestroy() override;
  void Update(float deltaTime) override;
  void Show(const ScreenData& data) override;
  // The game screen is destroyed with its controller when the player leaves it.
  void Hide() override;

  // Starts the account's level of the screen's game type, either game type and fresh or resumed alike: the
  // level session resumes a saved level that is this level's (never for a forced challenge).
  void StartGame();
  // Leaving for home (the home button, the back key): the level's session saves it with the account.
  void LeaveLevel();
  void ToggleBlockInput(bool block);
  [[nodiscard]] GameType CurrentGameType() const { return gameType; }
  [[nodiscard]] GameMode ForcedMode() const;
  [[nodiscard]] WordSearchGameViewModel* WordSearch() const { return _wordSearch; }
  [[nodiscard]] WordStackGameViewModel* WordStack() const { return _wordStack; }
  [[nodiscard]] BoostViewModel* BoostPanel() const { return _boosts; }
  // True while a tutorial holds the screen: nothing else may open over it.
  [[nodiscard]] bool IsTutorialRunning() const;
  bool developerKeys = false;
  // The command line's developer keys, for every game screen of the run.
  static inline bool developerKeysForAll = false;

  // Lays the level out for the canvas's shape as it is now: the level's scale, its views and the boost panel.
  void LayOutLevel();

  // --- IGameScreenHost ---
  [[nodiscard]] GameServices& Services() override;
  [[nodiscard]] bool IsAnyPopupOpen() const override;
  // The level's views are in: the day's quest popup opens by itself when it is due and no tutorial runs.
  void OnGameTransitionInComplete() override;
  [[nodiscard]] ITutorialNotices* Tutorial() override;
  void SetInputBlocked(bool blocked) override { ToggleBlockInput(blocked); }
  [[nodiscard]] Node* GetCurrencyTarget(CommodityType type) override;
  [[nodiscard]] Node* RewardLayer() override;

  Node* blockInputBackground = nullptr;
  GameType gameType = GameType::WORD_SEARCH;
  IGameViewModel* gameViewModel = nullptr;

 private:
  [[nodiscard]] TopBarViewModel* TopBar() const;
  // A word the word-stack level found: a new bonus word flies to the top bar's button, a repeated one shakes it.
  void OnFoundWord(ConnectActionStatus status, const std::string& word);
  Routine LevelEndRoutine(LevelEndResult result);
  Routine StartNextLevel();
  Routine StartRoutine();
  // The controller of the screen's game type and its boost panel, built once per screen; false without them.
  bool BuildGame();
  [[nodiscard]] bool LevelEnded() const;
  // The developer key Q: the day's quest done at once (made first when there is none).
  void CheatCompleteDailyQuest();
  void TellTutorialOfNewDailyQuest();

  Node* _scaled = nullptr;
  Node* _content = nullptr;
  Subscription _canvasResized;
  WordSearchGameViewModel* _wordSearch = nullptr;
  WordStackGameViewModel* _wordStack = nullptr;
  BoostViewModel* _boosts = nullptr;
  bool _started = false;
  RoutineHandle _exit;  // the ended level's exit animation
  // A tap skipped the ended level's wait. A member, so the skip's listener captures `this` alone: with a shared
  // flag as well, the listener built inside the coroutine had its storage freed by the coroutine while the
  // button still held it (a use after free at every level end).
  bool _levelEndSkipped = false;
};

}  // namespace wg
