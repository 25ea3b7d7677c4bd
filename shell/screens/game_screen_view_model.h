// The game screen: hosts the controller of its game type, starts (or resumes) a level, opens the level-end
// screen at its end, and keeps two boost buttons until the boost panel.
#pragma once

#include <memory>

#include "core/registered_instance.h"
#include "engine/platform/event.h"
#include "engine/scene/routine.h"
#include "game/game_flow.h"
#include "shell/screens/base_screen_view_model.h"
#include "ui/boost_panel_slot.h"
#include "ui/game_view_model.h"

namespace wg {

class CanvasGroup;
class Label;
class WordSearchGameViewModel;

// Two boost buttons under the board (hint and clear); a refused press shakes and shows its toast.
class GameBoostButtons : public Component, public IBoostPanelSlot {
 public:
  void Build(Node* root);
  void Init(IGameViewModel* gameViewModel) override { _game = gameViewModel; }
  void TransitionIn(Node* anchor) override;
  void TransitionOut() override;
  [[nodiscard]] Node* GetBoostButton(CommodityType type) override;
  // The button's action, also reached by the developer keys.
  void Press(CommodityType type);
  GameContext* context = nullptr;

 private:
  Node* AddBoostButton(Node* root, const std::string& name, CommodityType type, Vector2 at);
  IGameViewModel* _game = nullptr;
  Node* _hint = nullptr;
  Node* _clear = nullptr;
};

class GameScreenViewModel : public RegisteredInstance<GameScreenViewModel>,
                            public BaseScreenViewModel,
                            public IGameScreenHost {
 public:
  static std::unique_ptr<Node> BuildTemplate();
  [[nodiscard]] ScreenType Type() const override { return ScreenType::SCREEN_GAME; }
  void Awake() override { RegisterInstance(); }
  void OnDestroy() override;
  void Update(float deltaTime) override;
  void Show(const ScreenData& data) override;
  // The game screen is destroyed with its controller when the player leaves it.
  void Hide() override;

  // Starts a level of the screen's game type; with `checkOldData` a saved level resumes (never a challenge).
  void StartGame(bool checkOldData);
  void ToggleBlockInput(bool block);
  [[nodiscard]] GameType CurrentGameType() const { return gameType; }
  [[nodiscard]] GameMode ForcedMode() const;
  [[nodiscard]] WordSearchGameViewModel* WordSearch() const { return _wordSearch; }
  bool developerKeys = false;
  // The command line's developer keys, for every game screen of the run.
  static inline bool developerKeysForAll = false;

  // --- IGameScreenHost ---
  [[nodiscard]] GameServices& Services() override;
  [[nodiscard]] bool IsAnyPopupOpen() const override;
  void OnGameTransitionInComplete() override {}
  void SetInputBlocked(bool blocked) override { ToggleBlockInput(blocked); }
  [[nodiscard]] Node* GetCurrencyTarget(CommodityType type) override;

  Node* blockInputBackground = nullptr;
  GameType gameType = GameType::WORD_SEARCH;
  IGameViewModel* gameViewModel = nullptr;

 private:
  void OnWordSearchGameEndEvent(const LevelEndResult& result);
  Routine LevelEndRoutine(LevelEndResult result);
  Routine StartRoutine();

  Node* _content = nullptr;
  WordSearchGameViewModel* _wordSearch = nullptr;
  GameBoostButtons* _boosts = nullptr;
  bool _started = false;
};

}  // namespace wg
