// Word-search controller: level start, the entrance and exit chains, the frame update and the end, once.
#include "wordsearch/view/word_search_game_view_model.h"

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/transform_extension.h"
#include "engine/scene/widgets.h"
#include "game/game_services.h"
#include "ui/assets/my_template_manager.h"
#include "ui/effects/confetti.h"
#include "ui/game_context.h"
#include "ui/tutorial/tutorial_notices.h"
#include "wordsearch/model/game_play_model_factory.h"
#include "wordsearch/view/board_tile_view_model.h"
#include "wordsearch/view/board_view_model.h"
#include "wordsearch/view/butterfly_progress_bar_view_model.h"
#include "wordsearch/view/connect_line_sprite_view_model.h"
#include "wordsearch/view/connecting_word_view_model.h"
#include "wordsearch/view/main_words_view_model.h"
#include "wordsearch/view/timer_view_model.h"
#include "wordsearch/view/word_search_look.h"
#include "wordsearch/view/word_view_model.h"

namespace wg {

std::unique_ptr<Node> WordSearchGameViewModel::BuildTemplate(GameContext& context) {
  auto root = std::make_unique<Node>(kTemplate);
  root->Stretch();
  auto* controller = root->AddComponent<WordSearchGameViewModel>();
  controller->_context = &context;
  Node* words = root->AddChild(MainWordsViewModel::BuildTemplate(context));
  words->SetLocalPosition({0, (WordSearchLook::kWordPanelTop + WordSearchLook::kWordPanelBottom) / 2});
  controller->mainWordsViewModel = words->GetComponent<MainWordsViewModel>();
  Node* board = root->AddChild(BoardViewModel::BuildTemplate(context));
  board->SetLocalPosition({0, WordSearchLook::kBoardCentreY});
  controller->boardViewModel = board->GetComponent<BoardViewModel>();
  Node* label = root->AddChild(ConnectingWordViewModel::BuildTemplate(context));
  controller->connectingWordViewModel = label->GetComponent<ConnectingWordViewModel>();
  controller->connectingWordViewModel->Follow(*controller->boardViewModel);
  return root;
}

void WordSearchGameViewModel::OnDestroy() {
  _statusSubscriptions.Clear();
  _boostPanelIn.Reset();
  _session.reset();
}

void WordSearchGameViewModel::SetBoostPanel(IBoostPanelSlot* panel) {
  boostViewModel = panel;
  _boostPanelIn.Reset();
  if (panel)
    _boostPanelIn = panel->OnBoostViewTransitionInComplete.Subscribe([this] { OnBoostViewTransitionInComplete(); });
}

WordSearchSession& WordSearchGameViewModel::Session(IGameScreenHost* gameScreen) {
  if (!_session) _session = std::make_unique<WordSearchSession>(gameScreen->Services());
  return *_session;
}

StartRefusal WordSearchGameViewModel::StartLevel(IGameScreenHost* gameScreen, GameMode forceGameMode,
                                                 LevelHandlers handlers) {
  const StartRefusal refusal = Session(gameScreen).Start(forceGameMode);
  if (refusal != StartRefusal::NONE) {
    Log::Warning("The word-search level cannot start: " + std::to_string(static_cast<int>(refusal)));
    return refusal;
  }
  StartViews(gameScreen, std::move(handlers.onGameEnd));
  return StartRefusal::NONE;
}

void WordSearchGameViewModel::Leave() {
  if (_session) _session->Leave();
}

bool WordSearchGameViewModel::InitOldGameProgress(const std::string& savedText, IGameScreenHost* gameScreen,
                                                  GameEndHandler handler) {
  auto model = RestoreGamePlayModel(savedText, gameScreen->Services().generator->Rules());
  if (!model) return false;
  StartGame(std::move(model), gameScreen, std::move(handler));
  return true;
}

void WordSearchGameViewModel::StartGame(std::unique_ptr<BaseGamePlayModel> model, IGameScreenHost* gameScreen,
                                        GameEndHandler handler) {
  Session(gameScreen).Begin(std::move(model));
  StartViews(gameScreen, std::move(handler));
}

void WordSearchGameViewModel::StartViews(IGameScreenHost* gameScreen, GameEndHandler handler) {
  gameScreenViewModel = gameScreen;
  onGameEnd = std::move(handler);
  levelEnded = false;
  _statusSubscriptions.Clear();
  BaseGamePlayModel* gamePlayModel = LevelModel();
  gamePlayModel->PauseGame();

  if (boostViewModel) boostViewModel->Init(this);
  // The word list hears a release before the board's selection lets its tiles go.
  FingerReleasedEvent& released = gameScreen->Services().flow->OnFingerReleasedEvent;
  mainWordsViewModel->ListenToReleases(released);
  boardViewModel->Init(gamePlayModel, this, released);
  mainWordsViewModel->Init(gamePlayModel);
  // Every view now points into the new level: the old one can go.
  _session->DropPreviousLevel();
  _statusSubscriptions.Add(
      gamePlayModel->OnGameStatusChangeEvent.Subscribe([this](GameStatus status) { OnGameStatusChanged(status); }));

  if (gamePlayModel->IsTimeBased()) {
    if (timerViewModel == nullptr) {
      Node* node = TransformExtension::InstantiateElement(
          GetNode(), MyTemplateManager::LoadTemplate(TimerViewModel::kTemplate, *_context));
      timerViewModel = node ? node->GetComponent<TimerViewModel>() : nullptr;
    }
    if (timerViewModel) {
      timerViewModel->Show();
      timerViewModel->Init(gamePlayModel, ClockAnchor());
    }
  } else if (timerViewModel) {
    timerViewModel->Hide();
  }

  if (gamePlayModel->IsButterflyGame() && !gamePlayModel->ButterflyBoxOpened()) {
    if (butterflyProgressBarViewModel == nullptr) {
      Node* node = TransformExtension::InstantiateElement(
          GetNode(), MyTemplateManager::LoadTemplate(ButterflyProgressBarViewModel::kTemplate, *_context));
      butterflyProgressBarViewModel = node ? node->GetComponent<ButterflyProgressBarViewModel>() : nullptr;
    }
    if (butterflyProgressBarViewModel) {
      butterflyProgressBarViewModel->Show();
      butterflyProgressBarViewModel->Init(gamePlayModel, this, ClockAnchor());
    }
  } else if (butterflyProgressBarViewModel) {
    butterflyProgressBarViewModel->Hide();
    butterflyProgressBarViewModel = nullptr;
  }
  // The side column's height follows the words and whether a clock or a bar stands over them.
  PlaceViews();
}

void WordSearchGameViewModel::LayOut(const LevelFrame& frame) {
  _frame = frame;
  // A finger on the board as it moves would find letters it never touched.
  if (boardViewModel) boardViewModel->CancelSelection();
  PlaceViews();
}

Node* WordSearchGameViewModel::ClockAnchor() const {
  return _frame.landscape ? mainWordsViewModel->GetNode() : boardViewModel->BoardRect();
}

void WordSearchGameViewModel::PlaceViews() {
  if (boardViewModel == nullptr || mainWordsViewModel == nullptr) return;
  Node* board = boardViewModel->GetNode();
  if (_frame.landscape) {
    // As large as the square allows, the board as drawn (its face and the rim under it) filling it. The look's
    // largest tile is for a board in the portrait column; here the grid is the whole left of the window, and a
    // small board with capped tiles would leave a ring of backdrop round it (the largest board's tiles are still
    // over a finger's target).
    const float side = static_cast<float>(BoardViewModel::BoardSide()) + 2 * BoardViewModel::kFaceMargin;
    const float scale = std::min(_frame.board.width / side, _frame.board.height / (side + BoardViewModel::kRimDrop));
    board->SetLocalScale(scale);
    board->SetLocalPosition(_frame.BoardCentre() + Vector2{0, BoardViewModel::kRimDrop * scale / 2});
    PlaceSideColumn();
  } else {
    board->SetLocalScale(1.0f);
    board->SetLocalPosition({0, WordSearchLook::kBoardCentreY});
    mainWordsViewModel->GetNode()->SetLocalScale(1.0f);
    mainWordsViewModel->SetRoom(std::nullopt);
    mainWordsViewModel->GetNode()->SetLocalPosition(
        {0, (WordSearchLook::kWordPanelTop + WordSearchLook::kWordPanelBottom) / 2});
    if (connectingWordViewModel) connectingWordViewModel->SetPlace(std::nullopt);
  }
  // The clock and the bar are drawn at the word list's scale, on its corners or on the board's.
  const float scale = _frame.landscape ? mainWordsViewModel->GetNode()->LocalScale().x : 1.0f;
  if (timerViewModel && timerViewModel->GetNode()->ActiveSelf()) {
    timerViewModel->GetNode()->SetLocalScale(scale);
    timerViewModel->PlaceBy(ClockAnchor());
  }
  if (butterflyProgressBarViewModel) {
    butterflyProgressBarViewModel->GetNode()->SetLocalScale(scale);
    butterflyProgressBarViewModel->PlaceBy(ClockAnchor());
  }
}

void WordSearchGameViewModel::PlaceSideColumn() {
  // Top to bottom, centred in the side panel's room above the boosts: the clock's row (when the level has a
  // clock or a butterfly bar), the word list (drawn larger where the side panel is wide), then the letters
  // being dragged.
  const bool clockRow = (timerViewModel && timerViewModel->GetNode()->ActiveSelf()) || butterflyProgressBarViewModel;
  Node* words = mainWordsViewModel->GetNode();
  const float scale = _frame.SideScaleFor(words->Size().x);
  words->SetLocalScale(scale);
  const float rowHeight = clockRow ? WordSearchLook::kClockRowHeight * scale : 0;
  const float letters = WordSearchLook::kSideGap + ConnectingWordViewModel::BACKGROUND_HEIGHT;
  const Rect room = _frame.ColumnAboveBoosts();
  mainWordsViewModel->SetRoom((room.height - rowHeight - letters) / scale);
  const float panel = mainWordsViewModel->PanelHeight() * scale;
  const float top = room.y + room.height - std::max(0.0f, room.height - (rowHeight + panel + letters)) / 2;
  const float x = _frame.SideCentreX();
  words->SetLocalPosition({x, top - rowHeight - panel / 2});
  if (connectingWordViewModel) {
    const Vector2 under{x, top - rowHeight - panel - letters};
    Node* parent = connectingWordViewModel->GetNode()->Parent();
    connectingWordViewModel->SetPlace(parent ? parent->WorldMatrix().Apply(under) : under);
  }
}

void WordSearchGameViewModel::Update(float deltaTime) {
  if (gameScreenViewModel && gameScreenViewModel->IsAnyPopupOpen()) return;
  if (BaseGamePlayModel* model = GamePlayModel()) model->DoUpdate(deltaTime);
  if (boardViewModel) boardViewModel->DoUpdate();
}

void WordSearchGameViewModel::OnBoardViewTransitionInComplete() {
  if (boostViewModel) {
    // In landscape the game screen has put the panel in the side panel; in portrait it hangs under the board.
    boostViewModel->TransitionIn(_frame.landscape ? nullptr : boardViewModel->BoostPanelAnchor());
  } else {
    OnBoostViewTransitionInComplete();
  }
}

void WordSearchGameViewModel::OnBoostViewTransitionInComplete() {
  BaseGamePlayModel* model = GamePlayModel();
  if (model == nullptr) return;
  model->ResumeGame();
  if (gameScreenViewModel) gameScreenViewModel->OnGameTransitionInComplete();
}

void WordSearchGameViewModel::OnBoardViewTransitionOutComplete() {
  if (boostViewModel) boostViewModel->TransitionOut();
}

ConnectActionStatus WordSearchGameViewModel::JudgeSelection(const std::string& word, WordDirection direction,
                                                            BoardPositionModel root,
                                                            const std::vector<ISelectableTile*>& tiles) {
  if (GamePlayModel() == nullptr) return ConnectActionStatus::WRONG_WORD;
  const ConnectActionStatus status = _session->ReleaseSelection(word, direction, root, tiles);
  ITutorialNotices* tutorial = gameScreenViewModel ? gameScreenViewModel->Tutorial() : nullptr;
  if (status == ConnectActionStatus::CORRECT_WORD && tutorial && tutorial->IsThisTutorialActive(kFirstTutorialId))
    tutorial->CompleteTutorialStep();
  return status;
}

void WordSearchGameViewModel::OnGameStatusChanged(GameStatus gameStatus) {
  if (levelEnded) return;
  levelEnded = true;
  if (gameStatus != GameStatus::WIN && gameStatus != GameStatus::LOSE) return;
  if (gameStatus == GameStatus::WIN) Celebrate();
  // The session runs the end (analytics, the game-end event, the level advance); the game screen hears of it.
  const std::optional<LevelEndResult> result = _session->FinishIfEnded();
  if (onGameEnd && result) onGameEnd(*result);
  boardViewModel->OnGameEnd();
  CleanUpDataAfterLevelComplete();
}

void WordSearchGameViewModel::Celebrate() {
  // Shot up from the board's lower corners, over the board and the list; drawn under the level end, which is
  // built later above this controller, and taking no touches.
  const Node* rect = boardViewModel->BoardRect();
  Effects::Confetti(GetNode(), rect->LayoutPosition() - Vector2{0, rect->Size().y / 2}, rect->Size().x,
                    Effects::MotionFor(_context));
}

void WordSearchGameViewModel::CleanUpDataAfterLevelComplete() {
  // "ngp" has gone with the session's end of the level; the session keeps the model until the next level's
  // views replace it.
  _statusSubscriptions.Clear();
}

RoutineHandle WordSearchGameViewModel::TransitionOut() { return GetNode()->StartRoutine(TransitionOutRoutine()); }

Routine WordSearchGameViewModel::TransitionOutRoutine() {
  if (gameScreenViewModel) gameScreenViewModel->SetInputBlocked(true);
  // The finished board stays a moment, unless the player taps on.
  _hurryOut = false;
  const double until = Engine::Current()->Time() + 1.5;
  co_await WaitUntil([this, until] { return _hurryOut || Engine::Current()->Time() >= until; });
  mainWordsViewModel->TransitionOut();
  boardViewModel->TransitionOut();
  if (timerViewModel && timerViewModel->GetNode()->ActiveSelf()) timerViewModel->TransitionOut();
  if (butterflyProgressBarViewModel) butterflyProgressBarViewModel->TransitionOut();
  co_await Wait(1.0f);
}

void WordSearchGameViewModel::Save() {
  if (_session) _session->Save();
}

void WordSearchGameViewModel::CheatSolveOneWord() { boardViewModel->CheatSolveOneWord(); }
void WordSearchGameViewModel::CheatWinLevel() { boardViewModel->CheatSolveAllWords(); }
void WordSearchGameViewModel::CheatLooseLevel() {
  if (BaseGamePlayModel* model = GamePlayModel()) model->OnCheatLoseLevel();
}

std::string WordSearchGameViewModel::GetGameTitle() const {
  if (gameScreenViewModel == nullptr) return "";
  const GameServices& services = gameScreenViewModel->Services();
  if (GetGameMode() == GameMode::TIME_CHALLENGE) return services.localization->GetLocalizedValue("Title_Challenge");
  std::string title = services.localization->GetLocalizedValue("Title_Level");
  const std::string level = std::to_string(services.account->Level());
  if (const auto at = title.find("{0}"); at != std::string::npos) title.replace(at, 3, level);
  return title;
}

UseBoostErrorCode WordSearchGameViewModel::UseHintBoost() {
  if (GamePlayModel() == nullptr) return UseBoostErrorCode::LOCKED;
  return _session->UseBoost(CommodityType::BOOST_HINT);
}

UseBoostErrorCode WordSearchGameViewModel::UseClearBoost() {
  if (GamePlayModel() == nullptr) return UseBoostErrorCode::LOCKED;
  const UseBoostErrorCode result = _session->UseBoost(CommodityType::BOOST_CLEAR);
  if (result == UseBoostErrorCode::SUCCESS) {
    _context->PlaySound(AudioDataReference::AudioID::TILE_FADEOUT);
  }
  return result;
}

Label* WordSearchGameViewModel::GetConnectWordTextUI() const {
  return connectingWordViewModel ? connectingWordViewModel->WordText() : nullptr;
}

GameMode WordSearchGameViewModel::GetGameMode() const {
  const BaseGamePlayModel* model = LevelModel();
  return model ? model->Mode() : GameMode::NORMAL;
}

float WordSearchGameViewModel::GetButterflyProgressToNextChest() const {
  const BaseGamePlayModel* model = LevelModel();
  return model ? model->GetButterflyProgressToNextChest() : 0;
}

Node* WordSearchGameViewModel::GetBoostButtonViewModel(CommodityType type) const {
  if (type == CommodityType::COIN || type == CommodityType::ENERGY) {
    return gameScreenViewModel ? gameScreenViewModel->GetCurrencyTarget(type) : nullptr;
  }
  return boostViewModel ? boostViewModel->GetBoostButton(type) : nullptr;
}

void WordSearchGameViewModel::Hide() { GetNode()->Destroy(); }

const std::vector<TutorialOperationEntry<WordSearchGameViewModel>>& WordSearchGameViewModel::TutorialOperations() {
  static const std::vector<TutorialOperationEntry<WordSearchGameViewModel>> table = {
      {"OnFirstTutorialStep2Start", &WordSearchGameViewModel::OnFirstTutorialStep2Start},
      {"OnFirstTutorialStep2Complete", &WordSearchGameViewModel::OnFirstTutorialStep2Complete},
      {"OnTutorialGameModeHiddenStart", &WordSearchGameViewModel::OnTutorialGameModeHiddenStart},
      {"OnTutorialGameModeHiddenComplete", &WordSearchGameViewModel::OnTutorialGameModeHiddenComplete},
      {"OnTutorialGameModeTimeLevelStart", &WordSearchGameViewModel::OnTutorialGameModeTimeLevelStart},
      {"OnTutorialGameModeTimeLevelComplete", &WordSearchGameViewModel::OnTutorialGameModeTimeLevelComplete},
      {"OnTutorialGameModeButterflyStart", &WordSearchGameViewModel::OnTutorialGameModeButterflyStart},
  };
  return table;
}

void WordSearchGameViewModel::OnFirstTutorialStep2Start() {
  ITutorialNotices* tutorial = gameScreenViewModel ? gameScreenViewModel->Tutorial() : nullptr;
  // Words found before the lesson began may leave none to show: the step must not wait for one (over the
  // level's end, under a dim that takes no taps).
  const BaseGamePlayModel* model = GamePlayModel();
  const bool wordLeft = model && std::any_of(model->PuzzleWords().begin(), model->PuzzleWords().end(),
                                             [](const auto& word) { return !word->IsSolved(); });
  if (!wordLeft) {
    if (tutorial) tutorial->CompleteTutorialStep();
    return;
  }
  boardViewModel->PlayWordHintForTutorial();
  // The line keeps its own drawing layer, which would put it under a lifted board: lifted with the board,
  // just above it.
  if (ConnectLineSpriteViewModel* line = boardViewModel->TutorialLine(); line && tutorial)
    tutorial->HighlightObjects({boardViewModel->GetNode(), line->GetNode()}, false);
}
void WordSearchGameViewModel::OnFirstTutorialStep2Complete() { boardViewModel->StopWordHintForTutorial(); }
void WordSearchGameViewModel::OnTutorialGameModeHiddenStart() {
  boardViewModel->TutorialGameModeHiddenStart();
  ITutorialNotices* tutorial = gameScreenViewModel ? gameScreenViewModel->Tutorial() : nullptr;
  if (tutorial == nullptr) return;
  std::vector<Node*> hidden;
  for (BoardTileViewModel* tile : boardViewModel->GetBoardTileViewModelsByDisplayType(TileDisplayType::HIDDEN))
    hidden.push_back(tile->GetNode());
  tutorial->HighlightObjects(hidden, false);
}
void WordSearchGameViewModel::OnTutorialGameModeHiddenComplete() {
  boardViewModel->PlayTutorialGameModeHiddenComplete();
}

void WordSearchGameViewModel::OnTutorialGameModeTimeLevelStart() {
  if (timerViewModel) timerViewModel->StartTutorial();
  if (BaseGamePlayModel* model = GamePlayModel()) model->PauseGame();
}

void WordSearchGameViewModel::OnTutorialGameModeTimeLevelComplete() {
  if (timerViewModel) timerViewModel->StopTutorial();
  if (BaseGamePlayModel* model = GamePlayModel()) model->ResumeGame();
}

void WordSearchGameViewModel::OnTutorialGameModeButterflyStart() {
  WordViewModel* label = mainWordsViewModel->TutorialGameModeButterflyStart();
  ITutorialNotices* tutorial = gameScreenViewModel ? gameScreenViewModel->Tutorial() : nullptr;
  if (label && tutorial) tutorial->HighlightObjects({label->GetNode()}, false);
}

}  // namespace wg
