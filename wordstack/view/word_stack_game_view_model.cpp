// Word-stack controller: the level start (fresh or resumed), the entrance chain, boosts, judging and the win.
#include "wordstack/view/word_stack_game_view_model.h"

#include <algorithm>
#include <cctype>

#include "account/account_manager.h"
#include "core/word_search_utils.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/log.h"
#include "engine/scene/node.h"
#include "engine/scene/widgets.h"
#include "game/game_services.h"
#include "ui/effects/confetti.h"
#include "ui/game_context.h"
#include "ui/tutorial/tutorial_notices.h"
#include "wordstack/view/word_stack_look.h"
#include "wordstack/view/ws_connecting_word_view_model.h"
#include "wordstack/view/ws_letter_board_view_model.h"
#include "wordstack/view/ws_letter_tile_view_model.h"
#include "wordstack/view/ws_main_word_panel_view_model.h"

namespace wg {

std::unique_ptr<Node> WordStackGameViewModel::BuildTemplate(GameContext& context) {
  auto root = std::make_unique<Node>(kTemplate);
  root->Stretch();
  auto* controller = root->AddComponent<WordStackGameViewModel>();
  controller->_context = &context;
  Node* panel = root->AddChild(WSMainWordPanelViewModel::BuildTemplate(context));
  panel->SetLocalPosition({0, WordStackLook::kWordPanelTop});
  controller->_mainWordPanelViewModel = panel->GetComponent<WSMainWordPanelViewModel>();
  Node* board = root->AddChild(WSLetterBoardViewModel::BuildTemplate(context));
  board->SetLocalPosition({0, WordStackLook::kBoardFloorY});
  controller->_letterBoardViewModel = board->GetComponent<WSLetterBoardViewModel>();
  // The controller hears the board before the bubble does.
  controller->ListenToBoard();
  Node* bubble = root->AddChild(WSConnectingWordViewModel::BuildTemplate(context));
  controller->_connectingWordViewModel = bubble->GetComponent<WSConnectingWordViewModel>();
  controller->_connectingWordViewModel->Follow(*controller->_letterBoardViewModel);
  return root;
}

// Enabled once while its template is built, before it has its board: BuildTemplate subscribes then.
void WordStackGameViewModel::OnEnable() { ListenToBoard(); }

void WordStackGameViewModel::ListenToBoard() {
  _selectedLetters.Reset();
  if (_letterBoardViewModel == nullptr) return;
  _selectedLetters = _letterBoardViewModel->OnUpdateSelectedLetters.Subscribe(
      [this](const std::string& letters, ConnectActionStatus status, const std::string& word) {
        OnUpdateSelectedLetters(letters, status, word);
      });
}

void WordStackGameViewModel::OnDisable() { _selectedLetters.Reset(); }

void WordStackGameViewModel::OnDestroy() {
  _selectedLetters.Reset();
  _boostPanelIn.Reset();
  _session.reset();
  _editorManager.reset();
}

void WordStackGameViewModel::SetBoostPanel(IBoostPanelSlot* panel) {
  _boostViewModel = panel;
  _boostPanelIn.Reset();
  if (panel) {
    _boostPanelIn = panel->OnBoostViewTransitionInComplete.Subscribe([this] { OnBoostViewTransitionInComplete(); });
  }
}

WordStackGameManager* WordStackGameViewModel::Manager() const {
  // A session abandoned for a level of the editor keeps no manager.
  if (_session && _session->Manager()) return _session->Manager();
  return _editorManager.get();
}

bool WordStackGameViewModel::StartLevel(IGameScreenHost* gameScreen, GameEndHandler handler,
                                        FoundWordHandler foundWord) {
  LevelHandlers handlers;
  handlers.onGameEnd = std::move(handler);
  handlers.onFoundWord = std::move(foundWord);
  return StartLevel(gameScreen, GameMode::TOTAL, std::move(handlers)) == StartRefusal::NONE;
}

StartRefusal WordStackGameViewModel::StartLevel(IGameScreenHost* gameScreen, GameMode, LevelHandlers handlers) {
  gameScreenViewModel = gameScreen;
  onGameEnd = std::move(handlers.onGameEnd);
  onFoundWord = std::move(handlers.onFoundWord);
  _onBonusPayout = std::move(handlers.onBonusPayout);
  _editorManager.reset();
  if (!_session) _session = std::make_unique<WordStackSession>(gameScreen->Services());
  if (!_session->Start([this](std::vector<WSPuzzleActionModel>& actions) { OnLetterBoardChange(actions); })) {
    Log::Error("No word-stack level for the account's level " +
               std::to_string(gameScreen->Services().account->WordStackLevel()));
    return StartRefusal::NO_LEVEL;
  }
  StartViews(_session->Resumed());
  // Every view now points into the new level: the one left before can go.
  _session->DropPreviousLevel();
  return StartRefusal::NONE;
}

void WordStackGameViewModel::StartLevel(const WSLevelModel& levelModel,
                                        const std::optional<WSLevelProgressDataModel>& oldProgress,
                                        const IWordValidator* wordValidator, RandomSource& random) {
  if (_session) _session->Abandon();
  _editorManager = std::make_unique<WordStackGameManager>(
      levelModel, [this](std::vector<WSPuzzleActionModel>& actions) { OnLetterBoardChange(actions); }, oldProgress,
      wordValidator, random);
  StartViews(oldProgress.has_value());
}

void WordStackGameViewModel::Leave() {
  if (_session) _session->Leave();
}

void WordStackGameViewModel::StartViews(bool resumed) {
  WordStackGameManager* manager = Manager();
  _levelModel = manager->LevelModel();
  _levelEnded = false;
  _endResult.reset();
  _endHolds.clear();
  Log::Info("Word Stack - level " + _levelModel->Id);
  _mainWordPanelViewModel->Init(_levelModel->WordList, manager->FoundWords(),
                                manager->LetterBoardManager().GetHintedWordByBoost(CommodityType::BOOST_CLEAR));
  PlaceViews();
  _letterBoardViewModel->Init(
      this, manager, _mainWordPanelViewModel, [this] { OnLevelWin(); }, [this] { OnLetterBoardTransitionInComplete(); },
      resumed);
  if (_boostViewModel) _boostViewModel->Init(this);
}

void WordStackGameViewModel::LayOut(const LevelFrame& frame) {
  _frame = frame;
  if (!_levelModel) return;  // placed when its level starts
  PlaceViews();
  _letterBoardViewModel->FitRoom();
}

void WordStackGameViewModel::PlaceViews() {
  Node* panel = _mainWordPanelViewModel->GetNode();
  Node* bubble = _connectingWordViewModel->GetNode();
  const float bubbleHeight = WSConnectingWordViewModel::BACKGROUND_HEIGHT;
  if (_frame.landscape) {
    // The word panel and the bubble under it, centred in the side panel's room above the boosts; the board
    // takes all of its square.
    const Rect room = _frame.ColumnAboveBoosts();
    const float scale = _frame.SideScaleFor(WordStackLook::kWordPanelMaxWidth);
    panel->SetLocalScale(scale);
    _mainWordPanelViewModel->SetMaxHeight((room.height - WordStackLook::kBubbleGap - bubbleHeight) / scale);
    const float words = _mainWordPanelViewModel->BlockHeight() * scale;
    const float block = words + WordStackLook::kBubbleGap + bubbleHeight;
    const float top = room.y + room.height - std::max(0.0f, room.height - block) / 2;
    panel->SetLocalPosition({_frame.SideCentreX(), top});
    bubble->SetLocalPosition({_frame.SideCentreX(), top - words - WordStackLook::kBubbleGap - bubbleHeight / 2});
    _letterBoardViewModel->SetRoom({_frame.board.y, _frame.board.y + _frame.board.height, _frame.board.width,
                                    _frame.BoardCentre().x, WordStackLook::kLargestTileBeside});
    return;
  }
  panel->SetLocalScale(1.0f);
  _mainWordPanelViewModel->SetMaxHeight(WordStackLook::kWordPanelMaxHeight);
  // On a tall screen the panel rises and the floor sinks into the bands the smaller level leaves free.
  const float k = WordSearch::Utils::GetScaleBaseScreenHeight().y;
  const float scale = _letterBoardViewModel->CanvasScale();
  panel->SetLocalPosition({0, WordStackLook::kWordPanelTop + WordStackLook::TallScreenFreedAbove(k) / scale});
  const float floorY = WordStackLook::kBoardFloorY - WordStackLook::TallScreenFreedBelow(k) / scale;
  // The bubble hangs under the word panel and the board takes the room left between it and the floor.
  const float panelBottom = panel->LocalPosition().y - _mainWordPanelViewModel->BlockHeight();
  const float bubbleY = panelBottom - WordStackLook::kBubbleGap - bubbleHeight / 2;
  bubble->SetLocalPosition({0, bubbleY});
  const float roomTop = bubbleY - bubbleHeight / 2 - WordStackLook::kBubbleGap;
  // All of it: a tall board's tiles are as far apart as the room allows, a small one stands in its middle.
  WSLetterBoardViewModel::Room room;
  room.bottom = floorY;
  room.top = roomTop;
  _letterBoardViewModel->SetRoom(room);
}

void WordStackGameViewModel::Update(float) {
  if (gameScreenViewModel && gameScreenViewModel->IsAnyPopupOpen()) return;
  if (!_levelEnded && _letterBoardViewModel) _letterBoardViewModel->DoUpdate();
}

void WordStackGameViewModel::OnLetterBoardTransitionInComplete() {
  if (_boostViewModel) {
    _boostViewModel->TransitionIn(nullptr);
  } else {
    OnBoostViewTransitionInComplete();
  }
}

void WordStackGameViewModel::OnBoostViewTransitionInComplete() {
  if (gameScreenViewModel) gameScreenViewModel->OnGameTransitionInComplete();
}

void WordStackGameViewModel::OnLetterBoardChange(std::vector<WSPuzzleActionModel>& actions) {
  // The level is won in the rules the moment its last word is found ("wsgp" emptied, the level raised), so
  // leaving during the win's animation cannot bring back a finished board; the game screen hears of it
  // once the board has played the win.
  if (_session && !_endResult) {
    if (std::optional<LevelEndResult> result = _session->FinishIfWon(actions)) {
      _endResult = std::move(result);
      // Credited now, shown when the level end's icons land: the bars keep it back meanwhile.
      for (const RewardItemModel& item : _endResult->rewards) {
        Node* bar = gameScreenViewModel ? gameScreenViewModel->GetCurrencyTarget(item.type) : nullptr;
        _endHolds.push_back(HoldAt(bar, item.quantity));
      }
    }
  }
  _letterBoardViewModel->OnLetterBoardChange(actions);
}

void WordStackGameViewModel::OnLevelWin() {
  if (_levelEnded) return;
  _levelEnded = true;
  if (_session == nullptr) return;  // the editor: nothing to store, nobody to tell
  // Shot up from the ends of the board's floor, drawn over the board and under the level end built later.
  Effects::Confetti(GetNode(), _letterBoardViewModel->GetNode()->LayoutPosition(), WordStackLook::kWordPanelMaxWidth,
                    Effects::MotionFor(_context));
  // Handed over in one step: the game screen takes its own holds as it hears of the end.
  _endHolds.clear();
  if (_endResult && onGameEnd) onGameEnd(*_endResult);
}

ConnectActionStatus WordStackGameViewModel::JudgeSelection(const std::string& word,
                                                           const std::vector<Vector2Int>& cells) {
  WordStackGameManager* manager = Manager();
  if (manager == nullptr || _levelEnded) return ConnectActionStatus::WRONG_WORD;
  const ConnectActionStatus status = manager->ValidateWord(word, cells);
  if (_session) {
    const FoundWordOutcome outcome = _session->OnJudged(status, word);
    if (outcome.bonusPayout && _onBonusPayout) _onBonusPayout(*outcome.bonusPayout);
  }
  return status;
}

void WordStackGameViewModel::OnUpdateSelectedLetters(const std::string&, ConnectActionStatus connectActionStatus,
                                                     const std::string& word) {
  if (connectActionStatus == ConnectActionStatus::WRONG_WORD || connectActionStatus == ConnectActionStatus::NOTHING ||
      static_cast<int>(connectActionStatus) > 4) {
    return;
  }
  if (onFoundWord) onFoundWord(connectActionStatus, word);
  ITutorialNotices* tutorial = gameScreenViewModel ? gameScreenViewModel->Tutorial() : nullptr;
  if (connectActionStatus == ConnectActionStatus::CORRECT_WORD && tutorial &&
      tutorial->IsThisTutorialActive(kFirstTutorialId))
    tutorial->CompleteTutorialStep();
}

void WordStackGameViewModel::Save() {
  if (_session) _session->Save();
}

WSLayoutDataModel WordStackGameViewModel::SaveCurrentLayout() const {
  const WordStackGameManager* manager = Manager();
  return manager ? manager->SaveCurrentLayout() : WSLayoutDataModel{};
}

bool WordStackGameViewModel::Shuffle() {
  WordStackGameManager* manager = Manager();
  return manager && !_levelEnded && manager->Shuffle();
}

std::string WordStackGameViewModel::GetGameTitle() const { return _levelModel ? _levelModel->Title : ""; }

UseBoostErrorCode WordStackGameViewModel::UseHintBoost() {
  if (Manager() == nullptr || _levelEnded) return UseBoostErrorCode::LOCKED;
  return _session ? _session->UseBoost(CommodityType::BOOST_HINT) : Manager()->UseHintBoost();
}

UseBoostErrorCode WordStackGameViewModel::UseClearBoost() {
  if (Manager() == nullptr || _levelEnded) return UseBoostErrorCode::LOCKED;
  return _session ? _session->UseBoost(CommodityType::BOOST_CLEAR) : Manager()->UseClearBoost();
}

UseBoostErrorCode WordStackGameViewModel::UseShuffleBoost() {
  if (Manager() == nullptr || _levelEnded) return UseBoostErrorCode::LOCKED;
  if (_session) return _session->UseBoost(CommodityType::BOOST_SHUFFLE);
  return Manager()->Shuffle() ? UseBoostErrorCode::SUCCESS : UseBoostErrorCode::CANT_SHUFFLE;
}

Label* WordStackGameViewModel::GetConnectWordTextUI() const {
  return _connectingWordViewModel ? _connectingWordViewModel->WordText() : nullptr;
}

const std::vector<std::string>* WordStackGameViewModel::GetBonusWordList() const {
  const WordStackGameManager* manager = Manager();
  return manager ? &manager->BonusWords() : nullptr;
}

Node* WordStackGameViewModel::GetBoostViewModel(CommodityType boostType) const {
  return _boostViewModel ? _boostViewModel->GetBoostButton(boostType) : nullptr;
}

void WordStackGameViewModel::CheatSolveOneWord() {
  if (WordStackGameManager* manager = Manager(); manager && !_levelEnded) {
    if (const auto info = manager->LetterBoardManager().CheatSolveOneWord()) {
      const ConnectActionStatus status = JudgeSelection(info->Word, info->Positions);
      OnUpdateSelectedLetters("", status, info->Word);
    }
  }
}

// Word after word, so that the win comes as a player's does: the session ends the level and pays for it.
void WordStackGameViewModel::CheatWinLevel() {
  for (int guard = 0; guard < 200 && !_endResult && !_levelEnded; ++guard) {
    WordStackGameManager* manager = Manager();
    const auto info = manager ? manager->LetterBoardManager().CheatSolveOneWord() : std::nullopt;
    if (!info) break;
    const ConnectActionStatus status = JudgeSelection(info->Word, info->Positions);
    OnUpdateSelectedLetters("", status, info->Word);
  }
}

void WordStackGameViewModel::CheatLooseLevel() { Log::Error("Word Stack can't lose!"); }

const std::vector<TutorialOperationEntry<WordStackGameViewModel>>& WordStackGameViewModel::TutorialOperations() {
  static const std::vector<TutorialOperationEntry<WordStackGameViewModel>> table = {
      {"OnFirstTutorialStep1Start", &WordStackGameViewModel::OnFirstTutorialStep1Start},
  };
  return table;
}

void WordStackGameViewModel::OnFirstTutorialStep1Start() {
  // A word found just before the lesson began is still leaving the board: the model's cells are already
  // those after the drop, the tiles not yet, so the lesson would lift the wrong tiles (or none) and wait for ever.
  if (BoardSettled()) {
    ShowFirstTutorialWord();
  } else {
    GetNode()->StartRoutine(ShowFirstTutorialWordWhenSettled());
  }
}

bool WordStackGameViewModel::BoardSettled() const {
  using State = WSLetterBoardViewModel::PuzzleBoardState;
  const State state = _letterBoardViewModel ? _letterBoardViewModel->State() : State::NONE;
  return _letterBoardViewModel && _letterBoardViewModel->QueuedActionCount() == 0 && state != State::DESTROY_GEMS &&
         state != State::GEM_DROP_DOWN && state != State::SHUFFLE;
}

Routine WordStackGameViewModel::ShowFirstTutorialWordWhenSettled() {
  co_await WaitUntil([this] { return BoardSettled(); });
  ITutorialNotices* tutorial = gameScreenViewModel ? gameScreenViewModel->Tutorial() : nullptr;
  if (tutorial && tutorial->IsThisTutorialActive(kFirstTutorialId)) ShowFirstTutorialWord();
}

void WordStackGameViewModel::ShowFirstTutorialWord() {
  WordStackGameManager* manager = Manager();
  if (manager == nullptr) return;
  const auto info = manager->LetterBoardManager().CheatSolveOneWord();
  if (!info) {
    // No word to show: the step must not wait for one.
    if (ITutorialNotices* tutorial = gameScreenViewModel ? gameScreenViewModel->Tutorial() : nullptr)
      tutorial->CompleteTutorialStep();
    return;
  }
  _letterBoardViewModel->HighlightTutorialWord(*info);
  if (gameScreenViewModel == nullptr) return;
  std::string text = gameScreenViewModel->Services().localization->GetLocalizedValue("FirstWordStackTutorialMes1");
  std::string upper = info->Word;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, upper);
  _tutorialToastText = text;
  if (ITutorialNotices* tutorial = gameScreenViewModel->Tutorial()) {
    std::vector<Node*> tiles;
    for (WSLetterTileViewModel* tile : _letterBoardViewModel->TutorialHighlights()) tiles.push_back(tile->GetNode());
    tutorial->HighlightObjects(tiles, false);
    tutorial->OverrideToastMessage(text);
  }
}

RoutineHandle WordStackGameViewModel::TransitionOut() { return GetNode()->StartRoutine(TransitionOutRoutine()); }

Routine WordStackGameViewModel::TransitionOutRoutine() {
  _letterBoardViewModel->TransitionOut();
  _mainWordPanelViewModel->TransitionOut();
  if (_boostViewModel) _boostViewModel->TransitionOut();
  co_await Wait(1.0f);
}

}  // namespace wg
