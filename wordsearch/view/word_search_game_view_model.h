// The controller of a word-search level: obtains the level through the game flow, wires it to the board, the
// word list, the timer and the butterfly bar, drives its clock, and reports its end to the game screen once.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/game_types.h"
#include "engine/platform/event.h"
#include "engine/scene/component.h"
#include "game/game_flow.h"
#include "game/word_search_session.h"
#include "ui/boost_panel_slot.h"
#include "ui/game_view_model.h"
#include "ui/tutorial/tutorial_operations.h"
#include "wordsearch/model/base_game_play_model.h"

namespace wg {

struct GameContext;

class BoardViewModel;
class ButterflyProgressBarViewModel;
class ConnectingWordViewModel;
class MainWordsViewModel;
class TimerViewModel;

class WordSearchGameViewModel : public Component, public IGameViewModel {
 public:
  static constexpr const char* kTemplate = "WordSearchGameTemplate";
  // Told once when the level has ended and its end has been run (level advance, rewards).
  using GameEndHandler = std::function<void(const LevelEndResult&)>;

  static std::unique_ptr<Node> BuildTemplate(GameContext& context);

  void OnDestroy() override;
  void Update(float deltaTime) override;

  // Starts a level already obtained (a restored record, a test's or a benchmark's board).
  void StartGame(std::unique_ptr<BaseGamePlayModel> model, IGameScreenHost* gameScreen, GameEndHandler handler);
  // Rebuilds the model from a saved record and starts it; false when the record is not a playable level.
  bool InitOldGameProgress(const std::string& savedText, IGameScreenHost* gameScreen, GameEndHandler handler);

  // --- IGameViewModel ---
  // The level of the account (the saved one unless a mode is forced); only the end handler is called.
  [[nodiscard]] StartRefusal StartLevel(IGameScreenHost* gameScreen, GameMode forceGameMode,
                                        LevelHandlers handlers) override;
  [[nodiscard]] ILevelSession* LevelSession() const override { return _session.get(); }
  void Leave() override;
  void SetBoostPanel(IBoostPanelSlot* panel) override;
  void LayOut(const LevelFrame& frame) override;
  RoutineHandle TransitionOut() override;
  void HurryTransitionOut() override { _hurryOut = true; }
  void Save() override;
  void CheatSolveOneWord() override;
  void CheatWinLevel() override;
  void CheatLooseLevel() override;
  [[nodiscard]] std::string GetGameTitle() const override;
  [[nodiscard]] UseBoostErrorCode UseHintBoost() override;
  [[nodiscard]] UseBoostErrorCode UseClearBoost() override;
  [[nodiscard]] UseBoostErrorCode UseShuffleBoost() override { return UseBoostErrorCode::LOCKED; }
  [[nodiscard]] Label* GetConnectWordTextUI() const override;
  [[nodiscard]] const std::vector<std::string>* GetBonusWordList() const override { return nullptr; }
  [[nodiscard]] GameMode GetGameMode() const override;

  // --- the chains and the end ---
  void OnBoardViewTransitionInComplete();
  void OnBoostViewTransitionInComplete();
  void OnBoardViewTransitionOutComplete();
  void OnGameStatusChanged(GameStatus gameStatus);
  void CleanUpDataAfterLevelComplete();
  // Confetti over the board for a won level.
  void Celebrate();
  void Hide();
  // A released drag, judged and announced by the level session.
  ConnectActionStatus JudgeSelection(const std::string& word, WordDirection direction, BoardPositionModel root,
                                     const std::vector<ISelectableTile*>& tiles);

  [[nodiscard]] float GetButterflyProgressToNextChest() const;
  [[nodiscard]] Node* GetBoostButtonViewModel(CommodityType type) const;
  // Where the level's flying rewards are drawn (above the level and its end); null without a screen.
  [[nodiscard]] Node* RewardLayer() const { return gameScreenViewModel ? gameScreenViewModel->RewardLayer() : nullptr; }

  // --- tutorial hooks ---
  // The first level's tutorial: its drag step ends when the player finds a word.
  static constexpr const char* kFirstTutorialId = "TutorialFirstEnterNormalGame";
  // What tutorial data may call on this controller, by name.
  static const std::vector<TutorialOperationEntry<WordSearchGameViewModel>>& TutorialOperations();
  void OnFirstTutorialStep2Start();
  void OnFirstTutorialStep2Complete();
  void OnTutorialGameModeHiddenStart();
  void OnTutorialGameModeHiddenComplete();
  void OnTutorialGameModeTimeLevelStart();
  void OnTutorialGameModeTimeLevelComplete();
  void OnTutorialGameModeButterflyStart();

  // The running level; null once it has ended.
  [[nodiscard]] BaseGamePlayModel* GamePlayModel() const { return levelEnded ? nullptr : LevelModel(); }
  [[nodiscard]] bool LevelEnded() const { return levelEnded; }
  [[nodiscard]] TimerViewModel* Timer() const { return timerViewModel; }
  [[nodiscard]] ButterflyProgressBarViewModel* ButterflyBar() const { return butterflyProgressBarViewModel; }
  [[nodiscard]] const LevelFrame& Frame() const { return _frame; }

  BoardViewModel* boardViewModel = nullptr;
  MainWordsViewModel* mainWordsViewModel = nullptr;
  ConnectingWordViewModel* connectingWordViewModel = nullptr;

 private:
  GameContext* _context = nullptr;
  Routine TransitionOutRoutine();
  // Gives every view the level the session has just begun.
  void StartViews(IGameScreenHost* gameScreen, GameEndHandler handler);
  // Puts the board, the word list, the letters, the timer and the butterfly bar where the frame says.
  void PlaceViews();
  void PlaceSideColumn();
  // What the timer and the butterfly bar sit on: the board in portrait, the word list beside it in landscape.
  [[nodiscard]] Node* ClockAnchor() const;

  // The level begun last, running or ended: its views point into it until the next level is built.
  [[nodiscard]] BaseGamePlayModel* LevelModel() const { return _session ? _session->Model() : nullptr; }
  WordSearchSession& Session(IGameScreenHost* gameScreen);

  IBoostPanelSlot* boostViewModel = nullptr;
  LevelFrame _frame;
  bool levelEnded = false;
  bool _hurryOut = false;  // the player tapped past the finished board's pause
  std::unique_ptr<WordSearchSession> _session;
  TimerViewModel* timerViewModel = nullptr;
  ButterflyProgressBarViewModel* butterflyProgressBarViewModel = nullptr;
  IGameScreenHost* gameScreenViewModel = nullptr;
  GameEndHandler onGameEnd;
  SubscriptionSet _statusSubscriptions;
  Subscription _boostPanelIn;
};

}  // namespace wg
