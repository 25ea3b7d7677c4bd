// The controller of a word-stack level: begins it through the level session, wires the board, the word panel
// and the letters bubble, relays found words, boosts and the win (once) to the game screen.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game_types.h"
#include "core/word_validator.h"
#include "engine/platform/event.h"
#include "engine/scene/component.h"
#include "game/game_flow.h"
#include "game/word_stack_session.h"
#include "ui/boost_panel_slot.h"
#include "ui/game_view_model.h"
#include "ui/reward/reward_hold.h"
#include "ui/tutorial/tutorial_operations.h"
#include "wordstack/model/word_stack_game_manager.h"

namespace wg {

struct GameContext;

class WSConnectingWordViewModel;
class WSLetterBoardViewModel;
class WSMainWordPanelViewModel;

class WordStackGameViewModel : public Component, public IGameViewModel {
 public:
  static constexpr const char* kTemplate = "WordStackGameTemplate";
  // Told once, when the board has played the win (the level's end has already been run).
  using GameEndHandler = std::function<void(const LevelEndResult&)>;
  // Told of every judged selection that found something (listed, bonus or already found words).
  using FoundWordHandler = std::function<void(ConnectActionStatus, const std::string&)>;

  static std::unique_ptr<Node> BuildTemplate(GameContext& context);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update(float deltaTime) override;

  // The account's level, as the game screen starts it (below); false past the shipped levels.
  bool StartLevel(IGameScreenHost* gameScreen, GameEndHandler handler, FoundWordHandler onFoundWord = {});
  // A level outside the account's flow (the layout editor): no session, no saves, no payments. Its board is
  // stacked with draws from `random`.
  void StartLevel(const WSLevelModel& levelModel, const std::optional<WSLevelProgressDataModel>& oldProgress,
                  const IWordValidator* wordValidator, RandomSource& random);

  // --- IGameViewModel ---
  // Begins the account's word-stack level (resuming "wsgp" when it is this level's); no mode can be forced.
  // NO_LEVEL past the shipped levels.
  [[nodiscard]] StartRefusal StartLevel(IGameScreenHost* gameScreen, GameMode forcedMode,
                                        LevelHandlers handlers) override;
  [[nodiscard]] ILevelSession* LevelSession() const override { return _session.get(); }
  void Leave() override;
  void SetBoostPanel(IBoostPanelSlot* panel) override;
  void LayOut(const LevelFrame& frame) override;
  RoutineHandle TransitionOut() override;
  void Save() override;
  void CheatSolveOneWord() override;
  void CheatWinLevel() override;
  void CheatLooseLevel() override;
  [[nodiscard]] std::string GetGameTitle() const override;
  [[nodiscard]] UseBoostErrorCode UseHintBoost() override;
  [[nodiscard]] UseBoostErrorCode UseClearBoost() override;
  [[nodiscard]] UseBoostErrorCode UseShuffleBoost() override;
  [[nodiscard]] Label* GetConnectWordTextUI() const override;
  [[nodiscard]] const std::vector<std::string>* GetBonusWordList() const override;
  [[nodiscard]] GameMode GetGameMode() const override { return GameMode::TOTAL; }

  // --- the chains, the board's calls and the end ---
  void OnLetterBoardTransitionInComplete();
  void OnBoostViewTransitionInComplete();
  void OnLetterBoardChange(std::vector<WSPuzzleActionModel>& actions);
  void OnLevelWin();
  // A released selection, judged by the manager and its rewards run by the session.
  ConnectActionStatus JudgeSelection(const std::string& word, const std::vector<Vector2Int>& cells);
  void OnUpdateSelectedLetters(const std::string& letters, ConnectActionStatus connectActionStatus,
                               const std::string& word);
  [[nodiscard]] WSLayoutDataModel SaveCurrentLayout() const;
  // Shuffles the board; false when no arrangement was found.
  bool Shuffle();
  // The button of a boost (where hint marks and highlighted words start); null without a panel.
  [[nodiscard]] Node* GetBoostViewModel(CommodityType boostType) const;
  // The first word-stack level's tutorial: its step ends when the player finds a listed word.
  static constexpr const char* kFirstTutorialId = "TutorialFirstEnterWordStackGame";
  // What tutorial data may call on this controller, by name.
  static const std::vector<TutorialOperationEntry<WordStackGameViewModel>>& TutorialOperations();
  void OnFirstTutorialStep1Start();

  [[nodiscard]] WordStackGameManager* Manager() const;
  [[nodiscard]] const WSLevelModel* LevelModel() const { return _levelModel ? &*_levelModel : nullptr; }
  [[nodiscard]] bool LevelEnded() const { return _levelEnded; }
  [[nodiscard]] WSLetterBoardViewModel* Board() const { return _letterBoardViewModel; }
  [[nodiscard]] WSMainWordPanelViewModel* WordPanel() const { return _mainWordPanelViewModel; }
  [[nodiscard]] WSConnectingWordViewModel* ConnectingWordViewModel() const { return _connectingWordViewModel; }
  [[nodiscard]] const std::string& TutorialToastText() const { return _tutorialToastText; }
  [[nodiscard]] const LevelFrame& Frame() const { return _frame; }

 private:
  GameContext* _context = nullptr;
  void StartViews(bool resumed);
  // Puts the word panel, the letters' bubble and the board's room where the frame says (before the board's
  // Init, or under a running board).
  void PlaceViews();
  // Subscribes to its own board's selection event (none before the board is set).
  void ListenToBoard();
  Routine TransitionOutRoutine();
  // The lesson's word, read from the board once its tiles have settled.
  [[nodiscard]] bool BoardSettled() const;
  void ShowFirstTutorialWord();
  Routine ShowFirstTutorialWordWhenSettled();

  WSLetterBoardViewModel* _letterBoardViewModel = nullptr;
  WSMainWordPanelViewModel* _mainWordPanelViewModel = nullptr;
  WSConnectingWordViewModel* _connectingWordViewModel = nullptr;
  IBoostPanelSlot* _boostViewModel = nullptr;
  std::unique_ptr<WordStackSession> _session;
  std::unique_ptr<WordStackGameManager> _editorManager;  // a level outside the account's flow
  std::optional<WSLevelModel> _levelModel;
  std::optional<LevelEndResult> _endResult;
  std::vector<RewardHold> _endHolds;  // the chapter's items kept off the bars until the level end takes them
  bool _levelEnded = false;
  LevelFrame _frame;
  GameEndHandler onGameEnd;
  FoundWordHandler onFoundWord;
  // The bonus meter filled and paid (already credited and saved); the game screen celebrates it.
  std::function<void(const BonusWordConfigModel&)> _onBonusPayout;
  IGameScreenHost* gameScreenViewModel = nullptr;
  std::string _tutorialToastText;
  Subscription _boostPanelIn;
  Subscription _selectedLetters;
};

}  // namespace wg
