// Board view: building and recycling tiles, the entrance and exit waves, touch handling, release judging, lines.
#include "wordsearch/view/board_view_model.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "account/account_manager.h"
#include "engine/scene/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/tween.h"
#include "engine/scene/widgets.h"
#include "game/game_services.h"
#include "ui/effects/particle_burst.h"
#include "ui/game_context.h"
#include "ui/widgets/layout_helpers.h"
#include "wordsearch/view/board_tile_view_model.h"
#include "wordsearch/view/connect_line_sprite_view_model.h"
#include "wordsearch/view/word_search_game_view_model.h"
#include "wordsearch/view/word_search_look.h"

namespace wg {

namespace {
// Tiles are kept column by column.
size_t TileSlot(int x, int y, int height) {
  // On a board 6 tiles high, tile (2, 3) sits at 2 * 6 + 3 = 15. The height must be that of the
  // board the list was filled for, or columns run into each other.
  return static_cast<size_t>(x) * static_cast<size_t>(height) + static_cast<size_t>(y);
}
}  // namespace

// The order of the children matters: Lines come before Grid so found-word lines lie under the
// letters, and Overlay and Effects come after it so they lie above. The members of the component
// are wired here, so nothing is looked up by name later.
std::unique_ptr<Node> BoardViewModel::BuildTemplate(GameContext& context) {
  auto root = std::make_unique<Node>(kTemplate);
  const float side = static_cast<float>(BoardSide());
  root->SetSize({side, side});
  Node* background = root->AddChild("Background");
  // With a side of 980 the face is 980 + 2 * 18 = 1016 units wide, 18 past the tiles on each side.
  const float faced = side + 2 * kFaceMargin;
  background->SetSize({faced, faced});
  Node* rim = background->AddChild("Rim");
  rim->SetSize({faced, faced});
  // The rim has the same size as the face and is only shifted down, so just a strip of kRimDrop
  // units shows below the face.
  rim->SetLocalPosition({0, -kRimDrop});
  rim->AddComponent<Image>(WordSearchLook::BoardColors().boardRim)->SetShape(ImageShape::RoundedRectangle, 44);
  Node* face = background->AddChild("Face");
  face->SetSize({faced, faced});
  face->AddComponent<Image>(WordSearchLook::BoardColors().boardPanel)->SetShape(ImageShape::RoundedRectangle, 44);
  // The group covers the background alone and starts invisible. Tiles and lines are outside it and
  // do their own fading, which lets the waves treat panel and letters separately.
  auto* group = background->AddComponent<CanvasGroup>(0.0f);
  Node* rect = root->AddChild("BoardRect");
  rect->SetSize({side, side});
  // What the boost panel hangs under: the board as drawn (its face and the rim under it) and a little more,
  // so the panel's own offset leaves the look's gap between a finger's targets and the board.
  Node* boostAnchor = root->AddChild("BoostPanelAnchor");
  // The extra height is doubled because it is shared by top and bottom: 980 + 2 * (18 + 10 + 12) =
  // 1060, which is 40 units past the tiles at the lower edge.
  boostAnchor->SetSize({side, side + 2 * (kFaceMargin + kRimDrop + 12)});
  Node* lines = root->AddChild("Lines");
  lines->SetSize({side, side});
  Node* grid = root->AddChild("Grid");
  grid->SetSize({side, side});
  Node* overlay = root->AddChild("Overlay");
  overlay->SetSize({side, side});
  Node* effects = root->AddChild("Effects");
  effects->SetSize({side, side});
  auto* board = root->AddComponent<BoardViewModel>();
  board->_context = &context;
  board->wrapperCanvasGroup = group;
  board->_boardRect = rect;
  board->_boostPanelAnchor = boostAnchor;
  board->_lineLayer = lines;
  board->_grid = grid;
  board->_overlayLayer = overlay;
  board->_effectsLayer = effects;
  return root;
}

// The focus manager holds a plain pointer to this board, so it must be withdrawn here. The engine
// may already be gone at shutdown, hence the check.
void BoardViewModel::OnDestroy() {
  UnregisterInstance();
  if (Engine* engine = Engine::Current()) engine->Focus().RemoveTarget(this);
  currentSelectingWordModel.reset();
}

// Until Init has set a width the default stands in, which also keeps TileWidthFor from dividing by
// zero. The division drops the remainder: 980 / 6 gives 163, 980 / 8 gives 122.
int BoardViewModel::GetTileWidth() const { return _width > 0 ? TileWidthFor(_width) : DEFAULT_BOARD_TILE_SIZE; }

// Worked out on first use and kept until Init sets it back to -1. For 8 columns the size is 100 *
// 122 / 163 = 74, or 150 * 122 / 163 = 112 with large letters.
int BoardViewModel::GetFontSize() {
  if (_fontSize < 0) _fontSize = _width > 0 ? FontSizeFor(_width, _largeLetters) : DEFAULT_LETTER_SIZE;
  return _fontSize;
}

// Cached like the font size, with a negative value meaning not yet known. A board of 8 columns
// gives 122 / 163, about 0.75.
float BoardViewModel::GetTileScaleFactor() {
  if (_tileScaleFactor < 0) {
    _tileScaleFactor = static_cast<float>(GetTileWidth()) / static_cast<float>(DEFAULT_BOARD_TILE_SIZE);
  }
  return _tileScaleFactor;
}

// Takes the middle of the rectangle's upper edge, half its height above its centre, through the
// world matrix, so any move or scaling of the parents is included.
float BoardViewModel::TopEdgeLayoutY() const {
  return _boardRect->WorldMatrix().Apply({0, _boardRect->Size().y / 2}).y;
}

// Sets the board up for a level and may be called again on the same board. What the earlier level
// left behind goes first, then the size is read, tiles are handed out, and the entrance starts
// last, because it needs each cell filled. The model must not be null.
void BoardViewModel::Init(BaseGamePlayModel* model, WordSearchGameViewModel* controller,
                          FingerReleasedEvent& released) {
  RegisterInstance();
  if (Engine* engine = Engine::Current()) engine->Focus().AddTarget(this);
  gamePlayModel = model;
  // The mark is dropped without ClearTapStart: its tile need not be put out, since tiles kept for
  // the new level go through their own Init below.
  if (_tapMark) _tapMark->DestroyMe();
  _tapMark = nullptr;
  _tapStart = nullptr;
  wordSearchGameViewModel = controller;
  // Lines of an earlier level that did not go out with it.
  for (ConnectLineSpriteViewModel* line : solvedConnectLineViewModels) line->DestroyMe();
  solvedConnectLineViewModels.clear();
  if (connectingLineViewModel) connectingLineViewModel->DestroyMe();
  connectingLineViewModel = nullptr;
  if (tutorialConnectLineSpriteViewModel) tutorialConnectLineSpriteViewModel->DestroyMe();
  tutorialConnectLineSpriteViewModel = nullptr;
  // Routines of the earlier level may still be waiting. Left running, they would wake up on the
  // new tiles and report a finished transition to the controller at the wrong time.
  GetNode()->StopAllRoutines();

  const BoardTileGrid& tiles = model->BoardTileModels();
  _width = tiles.Width();
  _height = tiles.Height();
  // The keyboard cursor stays where the player left it when it still fits: column 7 becomes 5 on a
  // board 6 wide. The inner max keeps the upper bound from falling below 0 on an empty board,
  // which std::clamp does not allow.
  _cursor = {std::clamp(_cursor.x, 0, std::max(0, _width - 1)), std::clamp(_cursor.y, 0, std::max(0, _height - 1))};
  const AccountManager* account = _context ? _context->services.account.get() : nullptr;
  _largeLetters = account && account->LetterSize() == static_cast<int32_t>(LetterSize::LARGE);
  // Both caches depend on the width, and the font size on the letter setting too, so they are
  // reset after those are read and before the tile loop asks for the font size.
  _fontSize = -1;
  _tileScaleFactor = -1;

  // Tiles of a level that was replaced without ending are reused like those of an ended one.
  for (BoardTileViewModel* shown : boardTileViewModelDict) {
    // OnGameEnd puts tiles in the cache but leaves them in the grid list as well. Without the
    // search such a tile would be cached twice and then handed to two cells.
    if (shown && std::find(cacheBoardTileViewModels.begin(), cacheBoardTileViewModels.end(), shown) ==
                     cacheBoardTileViewModels.end()) {
      cacheBoardTileViewModels.push_back(shown);
    }
  }
  const float tile = static_cast<float>(GetTileWidth());
  boardTileViewModelDict.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height), nullptr);
  for (int x = 0; x < _width; ++x) {
    for (int y = 0; y < _height; ++y) {
      BoardTileViewModel* view = PopCacheGBoardTileViewModel(nullptr);
      view->GetNode()->SetActive(true);
      view->GetNode()->SetSize({tile, tile});
      // x is the column from the left, y the row from the top.
      view->GetNode()->SetLocalPosition({(static_cast<float>(x) - static_cast<float>(_width - 1) / 2.0f) * tile,
                                         (static_cast<float>(_height - 1) / 2.0f - static_cast<float>(y)) * tile});
      view->Init(tiles.At(x, y), GetFontSize(), this);
      boardTileViewModelDict[TileSlot(x, y, _height)] = view;
    }
  }
  // Each level gets its own selection, because it is bound to that level's release event.
  currentSelectingWordModel = std::make_unique<CurrentSelectingWordModel>(*this, released);
  // Going from 8 by 8 to 6 by 6 leaves 64 - 36 = 28 tiles over. They are destroyed here, so the
  // cache holds tiles only between the end of one level and the start of the next.
  for (BoardTileViewModel* left : cacheBoardTileViewModels) left->GetNode()->Destroy();
  cacheBoardTileViewModels.clear();

  GetNode()->StartRoutine(TransitionInRoutine());
  GetNode()->StartRoutine(InitSolvedWordLines());
}

// Takes the tile cached longest, or builds a new one when the cache is empty. The parent counts
// only for a new tile, with null meaning the grid; a recycled tile stays where it hangs.
BoardTileViewModel* BoardViewModel::PopCacheGBoardTileViewModel(Node* parent) {
  if (!cacheBoardTileViewModels.empty()) {
    BoardTileViewModel* view = cacheBoardTileViewModels.front();
    cacheBoardTileViewModels.erase(cacheBoardTileViewModels.begin());
    return view;
  }
  Node* node = (parent ? parent : _grid)->AddChild(BoardTileViewModel::CreateTemplate(_context));
  return node->GetComponent<BoardTileViewModel>();
}

// Fades the panel in first, then starts the tiles in bands spreading from the top left corner, and
// tells the controller when the wave is over. It uses each tile unchecked, relying on Init having
// filled the whole grid.
Routine BoardViewModel::TransitionInRoutine() {
  wrapperCanvasGroup->SetAlpha(0);
  Animate::Fade(wrapperCanvasGroup, 1, backgroundInDuration);
  co_await Wait(backgroundInDuration);
  for (int x = 0; x < _width; ++x) {
    for (int y = 0; y < _height; ++y) {
      // The larger of column and row sets the delay, so tiles (3, 1) and (2, 3) both start after
      // 0.15 seconds.
      GetBoardTileViewModelByPos(x, y)->FadeIn(static_cast<float>(std::max(x, y)) * TILE_TRANSITION_DELAY);
    }
  }
  // On a 6 by 6 board the last band starts at 0.25 seconds and this wait lasts 0.3, one step
  // longer.
  co_await Wait(static_cast<float>(_width) * TILE_TRANSITION_DELAY);
  if (wordSearchGameViewModel) wordSearchGameViewModel->OnBoardViewTransitionInComplete();
}

// Draws the lines of words already found when the level opens. It waits a frame first, and the
// level can end in that time, so the model is checked after the wait.
Routine BoardViewModel::InitSolvedWordLines() {
  co_await NextFrame();
  if (gamePlayModel == nullptr) co_return;
  int n = 0;
  for (const std::string& found : gamePlayModel->FoundWords()) {
    if (const WordModel* word = gamePlayModel->HasThisWord(found)) DrawSolvedLineForThisWord(*word, n);
    // The index counts found words, not drawn lines, so a word the model does not know leaves a
    // gap rather than shifting the colours of those after it.
    ++n;
  }
}

// Follows the start and direction recorded when the word was solved, not the word's own placement.
// The line is created only after all checks on the tiles have passed, so a word that cannot be
// placed leaves no stray line.
void BoardViewModel::DrawSolvedLineForThisWord(const WordModel& word, int index) {
  BoardTileViewModel* start = GetBoardTileViewModelByPos(word.SolvedStartPosX(), word.SolvedStartPosY());
  if (start == nullptr || word.SolvedStartPosX() < 0 || word.SolvedStartPosY() < 0) return;
  std::vector<ISelectableTile*> walked;
  CurrentSelectingWordModel::GetTilesByDirection(*this, start, static_cast<WordDirection>(word.SolvedDirection()),
                                                 word.Length(), walked);
  if (walked.empty()) return;
  ConnectLineSpriteViewModel* line = NewLine();
  if (line == nullptr) return;
  line->InitSolvedWord(start, static_cast<BoardTileViewModel*>(walked.back()), index);
  solvedConnectLineViewModels.push_back(line);
  MarkOnFoundLine(walked);
}

ConnectLineSpriteViewModel* BoardViewModel::NewLine() {
  return ConnectLineSpriteViewModel::Create(*_context, _lineLayer, this);
}

RoutineHandle BoardViewModel::TransitionOut() { return GetNode()->StartRoutine(TransitionOutRoutine()); }

// Sends the lines out, then the tiles in the same bands as on entrance, then the panel. It works
// after OnGameEnd because that leaves the tiles in the grid list.
Routine BoardViewModel::TransitionOutRoutine() {
  for (size_t i = 0; i < solvedConnectLineViewModels.size(); ++i) {
    solvedConnectLineViewModels[i]->TransitionOut(static_cast<int>(i));
  }
  // From here the board no longer tracks these lines, so the next Init will not destroy them in
  // the middle of their exit.
  solvedConnectLineViewModels.clear();
  for (int x = 0; x < _width; ++x) {
    for (int y = 0; y < _height; ++y) {
      if (BoardTileViewModel* tile = GetBoardTileViewModelByPos(x, y)) {
        tile->FadeOut(static_cast<float>(std::max(x, y)) * TILE_TRANSITION_DELAY);
      }
    }
  }
  co_await Wait(static_cast<float>(_width) * TILE_TRANSITION_DELAY);
  Animate::Fade(wrapperCanvasGroup, 0, backgroundInDuration);
  // This is called as the panel starts to fade, not after backgroundInDuration has passed.
  if (wordSearchGameViewModel) wordSearchGameViewModel->OnBoardViewTransitionOutComplete();
}

// Turns the frame's pointer state into a start, a drag or a lift. At most one of the three main
// branches runs in a frame, and a lift counts only while a line is being drawn.
void BoardViewModel::DoUpdate() {
  Engine* engine = Engine::Current();
  if (engine == nullptr || currentSelectingWordModel == nullptr) return;
  // Noted before any of the early returns below, so that keys stay accepted while touches are
  // being ignored. AcceptsKeys reads it.
  _updatedFrame = engine->FrameCount();
  const Input& input = engine->GetInput();
  // With a second finger down the selection stays as it is: it neither follows a finger nor ends
  // in this frame.
  if (input.TouchCount() >= 2) return;
  if (_heldPastCancel) {
    // After a cancelled drag the same finger is ignored until it lifts. A new press in this frame
    // ends the waiting at once and goes on to start a selection below.
    if (input.PointerHeld() && !input.PointerDownThisFrame()) return;
    _heldPastCancel = false;
  }
  if (input.PointerDownThisFrame()) {
    // A press that a button took, or one that lands off the tiles, starts nothing; the drag and
    // lift branches then stay idle too, as no word is being connected.
    if (BoardTileViewModel* tile = engine->ButtonTookPress() ? nullptr : GetTileUnderFinger()) OnFingerStart(tile);
    // A tap that went down and up within one frame ends here too.
    if (!input.PointerHeld() && IsConnectingWord()) OnFingerLifted();
  } else if (input.PointerUpThisFrame()) {
    if (IsConnectingWord()) OnFingerLifted();
  } else if (input.PointerHeld() && IsConnectingWord()) {
    OnFingerDrag(_context->touch.GetLastFingerPointerEventData().position);
  }
}

bool BoardViewModel::IsConnectingWord() const {
  return connectingLineViewModel != nullptr && connectingLineViewModel->IsConnectingWord();
}

int BoardViewModel::FoundWordCount() const {
  return gamePlayModel ? static_cast<int>(gamePlayModel->FoundWords().size()) : 0;
}

// Starts a selection for a finger, a pair of taps or the debug helpers. The event comes last
// because it reads the word that StartConnectTile has just begun.
void BoardViewModel::OnFingerStart(BoardTileViewModel* tile) {
  if (gamePlayModel == nullptr || currentSelectingWordModel == nullptr) return;
  if (connectingLineViewModel == nullptr) connectingLineViewModel = NewLine();
  if (connectingLineViewModel == nullptr) return;
  // The count doubles as the index of the coming word. With three words found the line gets 3, in
  // step with InitSolvedWordLines, which numbers its lines from 0.
  connectingLineViewModel->Init(tile, FoundWordCount());
  currentSelectingWordModel->StartConnectTile(tile);
  OnUpdateSelectedLetters.Invoke(currentSelectingWordModel->CurrentWord(), FoundWordCount());
}

void BoardViewModel::OnFingerDrag(Vector2 layoutPosition) {
  if (connectingLineViewModel) connectingLineViewModel->DoUpdate(layoutPosition);
}

BoardTileViewModel* BoardViewModel::OnConnectingTiles(WordDirection direction, float distance,
                                                      BoardTileViewModel* startTile) {
  OnUpdateSelectedLetters.Invoke(currentSelectingWordModel->CurrentWord(), FoundWordCount());
  // The cast relies on the selection holding only tiles this board gave it, through
  // StartConnectTile or GetTileAt.
  return static_cast<BoardTileViewModel*>(currentSelectingWordModel->OnConnectingTiles(direction, distance, startTile));
}

// Has the finished selection judged, then either keeps the line as a solved one or answers the
// miss. Without a controller the selection counts as wrong.
void BoardViewModel::OnFingerReleased() {
  ConnectLineSpriteViewModel* line = connectingLineViewModel;
  // Forgotten first: the release may end the level, whose end must not release this drag again.
  connectingLineViewModel = nullptr;
  if (currentSelectingWordModel == nullptr || gamePlayModel == nullptr || line == nullptr) {
    if (line) line->DestroyMe();
    return;
  }
  CurrentSelectingWordModel& selection = *currentSelectingWordModel;
  // The word with hidden letters revealed is what gets judged; the other form is only for display.
  // Both are read now, along with tiles, direction and root, because the selection hears the
  // release event and may no longer hold them after judging.
  const std::string word = selection.CurrentWordRevealHiddenChar();
  const std::string shown = selection.CurrentWord();  // as the player saw it, '?' and all
  auto* last = static_cast<BoardTileViewModel*>(selection.GetLastTile());
  // This must be a copy, not a reference, since the tiles are needed again after judging. The
  // views themselves outlast a level end, as OnGameEnd only caches them.
  const std::vector<ISelectableTile*> tiles = selection.CurrentSelectedTiles();
  const WordDirection direction = selection.Direction();
  const BoardPositionModel root =
      selection.RootTile() ? selection.RootTile()->GetBoardTileModel().Position() : BoardPositionModel{};
  // Judged, announced to the word list and the daily quests, and the level's status checked, by the shared flow.
  const ConnectActionStatus status = wordSearchGameViewModel
                                         ? wordSearchGameViewModel->JudgeSelection(word, direction, root, tiles)
                                         : ConnectActionStatus::WRONG_WORD;
  // The line decides from the status whether it stays. If not, the board has already let go of its
  // pointer and does nothing more with it.
  if (line->OnFingerReleased(status, last)) {
    solvedConnectLineViewModels.push_back(line);
    MarkOnFoundLine(tiles);
    CelebrateFoundWord(*line, tiles);
  }
  // A miss gets its answer; a tap (one tile) is no attempt at a word and stays quiet.
  if (status != ConnectActionStatus::CORRECT_WORD && tiles.size() >= 2) {
    _context->PlaySound(AudioDataReference::AudioID::WRONG_WORD);
    OnWrongSelection.Invoke(shown);
  }
  OnUpdateSelectedLetters.Invoke("", 0);
}

// Tells a tap from a drag by the number of selected tiles. Callers must have checked
// IsConnectingWord, because the tap path uses the line without a check.
void BoardViewModel::OnFingerLifted() {
  if (currentSelectingWordModel == nullptr || currentSelectingWordModel->CurrentSelectedTiles().size() != 1) {
    // A real drag replaces a waiting first tap, so the mark goes before the drag is judged.
    ClearTapStart();
    OnFingerReleased();
    return;
  }
  // Down and up on one tile: a tap, not a one-letter word.
  auto* tile = static_cast<BoardTileViewModel*>(currentSelectingWordModel->RootTile());
  connectingLineViewModel->DestroyMe();
  connectingLineViewModel = nullptr;
  // The selection is let go, unjudged, before TapTile runs, because TapTile may light this same
  // tile as the mark or begin a new selection of its own.
  currentSelectingWordModel->OnFingerReleased("", ConnectActionStatus::NOTHING, {});
  OnUpdateSelectedLetters.Invoke("", 0);
  TapTile(tile);
}

void BoardViewModel::TapTile(BoardTileViewModel* tile) {
  if (tile == nullptr || gamePlayModel == nullptr || currentSelectingWordModel == nullptr) return;
  BoardTileViewModel* start = _tapStart;
  if (start == tile) {
    ClearTapStart();
    return;
  }
  const BoardPositionModel from = start ? start->GetBoardTileModel().Position() : BoardPositionModel{};
  const BoardPositionModel to = tile->GetBoardTileModel().Position();
  const int dx = to.x - from.x, dy = to.y - from.y;
  // From (1, 1) a tap on (4, 4) differs by 3 and 3 and lies on a diagonal, so the word is
  // selected. A tap on (3, 4) differs by 2 and 3, fits no line, and moves the mark. With no mark
  // the first test decides, and the placeholder position is not used.
  if (start == nullptr || !(dx == 0 || dy == 0 || std::abs(dx) == std::abs(dy))) {
    MarkTapStart(tile);
    return;
  }
  // The mark has its own line and lit letter, which must go before the drag draws over the same
  // tile. The local pointer is still needed because this clears _tapStart.
  ClearTapStart();
  DragBetween(start, tile);
}

void BoardViewModel::MarkTapStart(BoardTileViewModel* tile) {
  ClearTapStart();
  _tapMark = NewLine();
  if (_tapMark == nullptr) return;
  // Set only once the mark's line exists, so a marked tile and its dot come and go together.
  _tapStart = tile;
  _tapMark->Init(tile, FoundWordCount());
  // The letter lights and the letters label shows it, as under a finger.
  tile->OnSelected(0, false);
  OnUpdateSelectedLetters.Invoke(tile->LetterLabel()->Text(), FoundWordCount());
}

// Does nothing when no tile is marked, and in particular sends no empty letters, so callers need
// not check first and a running drag keeps its label.
void BoardViewModel::ClearTapStart() {
  if (_tapStart == nullptr) return;
  if (_tapMark) _tapMark->DestroyMe();
  _tapMark = nullptr;
  _tapStart->OnDeselected(ConnectActionStatus::NOTHING);
  _tapStart = nullptr;
  OnUpdateSelectedLetters.Invoke("", 0);
}

// Keys count only while the controller keeps calling DoUpdate, so an open popup shuts them off.
// One frame of slack is allowed: after an update in frame 100, keys work in 100 and 101 but not in
// 102.
bool BoardViewModel::AcceptsKeys() const {
  const Engine* engine = Engine::Current();
  return engine != nullptr && gamePlayModel != nullptr && gamePlayModel->Status() == GameStatus::PLAYING &&
         _updatedFrame + 1 >= engine->FrameCount() && _width > 0;
}

// Rows are counted from the top, so Up lowers y. The cursor stops at the edges and does not wrap
// round.
void BoardViewModel::OnNavKey(NavKey key) {
  switch (key) {
    case NavKey::Up:
      _cursor.y = std::max(0, _cursor.y - 1);
      break;
    case NavKey::Down:
      _cursor.y = std::min(_height - 1, _cursor.y + 1);
      break;
    case NavKey::Left:
      _cursor.x = std::max(0, _cursor.x - 1);
      break;
    case NavKey::Right:
      _cursor.x = std::min(_width - 1, _cursor.x + 1);
      break;
    case NavKey::Activate:
      // Ignored while a drag is running, because a tap that completes a word would take over the
      // drag's line and selection.
      if (!IsConnectingWord()) TapTile(GetBoardTileViewModelByPos(_cursor.x, _cursor.y));
      break;
    default:
      break;
  }
}

void BoardViewModel::CancelByKey() {
  ClearTapStart();
  CancelSelection();
}

Rect BoardViewModel::FocusRect() const {
  const BoardTileViewModel* tile = GetBoardTileViewModelByPos(_cursor.x, _cursor.y);
  // Falls back to the whole board when the cursor has no tile, as before the first Init.
  return LayoutBoxOf(tile ? *tile->GetNode() : *GetNode());
}

std::string BoardViewModel::AccessibleName() const {
  const BoardTileViewModel* tile = GetBoardTileViewModelByPos(_cursor.x, _cursor.y);
  // The cursor counts from 0 but the name from 1, so the top left tile is read out as row 1,
  // column 1.
  std::string name = "Letter board, row " + std::to_string(_cursor.y + 1) + ", column " + std::to_string(_cursor.x + 1);
  if (tile) name += ", letter " + tile->LetterLabel()->Text();
  return name;
}

// Drops the tap mark in any case, and a drag if there is one. The selection is ended with the
// status NOTHING and without JudgeSelection, so it does not count as a wrong attempt.
void BoardViewModel::CancelSelection() {
  ClearTapStart();
  if (!IsConnectingWord()) return;
  connectingLineViewModel->DestroyMe();
  connectingLineViewModel = nullptr;
  if (currentSelectingWordModel) currentSelectingWordModel->OnFingerReleased("", ConnectActionStatus::NOTHING, {});
  OnUpdateSelectedLetters.Invoke("", 0);
  // Set only when a drag was really dropped. Without it the finger still resting on the glass
  // could be taken up again by DoUpdate.
  _heldPastCancel = true;
}

void BoardViewModel::MarkOnFoundLine(const std::vector<ISelectableTile*>& tiles) {
  for (ISelectableTile* tile : tiles) static_cast<BoardTileViewModel*>(tile)->SetOnFoundLine(true);
}

void BoardViewModel::CelebrateFoundWord(const ConnectLineSpriteViewModel& line,
                                        const std::vector<ISelectableTile*>& tiles) {
  if (tiles.empty()) return;
  // At the middle of the word, in its line's colour, over the letters.
  const auto* first = static_cast<BoardTileViewModel*>(tiles.front());
  const auto* last = static_cast<BoardTileViewModel*>(tiles.back());
  // The average of the two end tiles needs no middle letter: for a word of 4 it falls between the
  // second and the third.
  const Vector2 middle = (first->GetCenterPosition() + last->GetCenterPosition()) * 0.5f;
  Effects::Burst(_effectsLayer, middle, ConnectLineSpriteViewModel::GetConnectingLineColor(line.SolvingIndex()),
                 Effects::MotionFor(_context));
}

// Null for a position off the board, and for every position before Init, when width and height are
// 0. After OnGameEnd it still returns the ended level's tiles.
BoardTileViewModel* BoardViewModel::GetBoardTileViewModelByPos(int x, int y) const {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return nullptr;
  return boardTileViewModelDict[TileSlot(x, y, _height)];
}

ISelectableTile* BoardViewModel::GetTileAt(int x, int y) const { return GetBoardTileViewModelByPos(x, y); }

std::vector<BoardTileViewModel*> BoardViewModel::GetBoardTileViewModelsByDisplayType(TileDisplayType type) const {
  std::vector<BoardTileViewModel*> out;
  for (BoardTileViewModel* tile : boardTileViewModelDict) {
    if (tile && tile->GetBoardTileModelPtr() && tile->GetBoardTileModel().DisplayType() == type) out.push_back(tile);
  }
  return out;
}

BoardTileViewModel* BoardViewModel::GetTileUnderFinger() const {
  Node* under = _context->touch.ObjectUnderPointer();
  if (under == nullptr || under->Name() != BoardTileViewModel::kNodeName) return nullptr;
  auto* tile = under->GetComponent<BoardTileViewModel>();
  // A tile of this board that shows a tile of this level (recycled tiles are inactive).
  return tile && tile->GetBoardTileModelPtr() && under->IsDescendantOf(GetNode()) ? tile : nullptr;
}

// The drag is released while the model is still set, so a word under the finger is judged.
// Clearing the model then makes later taps, drags and hints do nothing. The tiles are cached for
// the next Init but stay in the grid list for the exit wave.
void BoardViewModel::OnGameEnd() {
  ClearTapStart();
  if (IsConnectingWord()) OnFingerReleased();
  gamePlayModel = nullptr;
  for (BoardTileViewModel* tile : boardTileViewModelDict) {
    if (tile) cacheBoardTileViewModels.push_back(tile);
  }
}

Node* BoardViewModel::GetBoostButtonViewModel(CommodityType type) const {
  return wordSearchGameViewModel ? wordSearchGameViewModel->GetBoostButtonViewModel(type) : nullptr;
}

// Picks an unsolved word at random and runs a hint line along its placement. A hint already
// showing is destroyed first, so there is one at most.
void BoardViewModel::PlayWordHintForTutorial() {
  if (gamePlayModel == nullptr) return;
  const WordModel* word = gamePlayModel->GetRandomUnsolvedWord();
  if (word == nullptr) return;
  BoardTileViewModel* start = GetBoardTileViewModelByPos(word->StartPos().x, word->StartPos().y);
  if (start == nullptr) return;
  std::vector<ISelectableTile*> walked;
  CurrentSelectingWordModel::GetTilesByDirection(*this, start, word->Direction(), word->Length(), walked);
  if (tutorialConnectLineSpriteViewModel) tutorialConnectLineSpriteViewModel->DestroyMe();
  tutorialConnectLineSpriteViewModel = NewLine();
  if (tutorialConnectLineSpriteViewModel == nullptr || walked.empty()) return;
  tutorialConnectLineSpriteViewModel->PlayWordHintForTutorialAnimation(start,
                                                                       static_cast<BoardTileViewModel*>(walked.back()));
}

void BoardViewModel::StopWordHintForTutorial() {
  // The line plays its own exit rather than being destroyed, and the board forgets it at once so
  // that a new hint can start.
  if (tutorialConnectLineSpriteViewModel) tutorialConnectLineSpriteViewModel->TransitionOut(0);
  tutorialConnectLineSpriteViewModel = nullptr;
}

void BoardViewModel::TutorialGameModeHiddenStart() {
  // The tutorial lifts these above its dim; until it exists they are only shown red.
  for (BoardTileViewModel* tile : GetBoardTileViewModelsByDisplayType(TileDisplayType::HIDDEN)) tile->PlayTutorial();
}

void BoardViewModel::PlayTutorialGameModeHiddenComplete() {
  for (BoardTileViewModel* tile : GetBoardTileViewModelsByDisplayType(TileDisplayType::HIDDEN)) tile->UpdateUI(false);
}

void BoardViewModel::SolveWordByDrag(const WordModel& word) {
  BoardTileViewModel* first = GetBoardTileViewModelByPos(word.StartPos().x, word.StartPos().y);
  // Letters count from 0, so a word of 5 ends at letter 4.
  const BoardPositionModel lastCell = word.CellOfLetter(word.Length() - 1);
  BoardTileViewModel* last = GetBoardTileViewModelByPos(lastCell.x, lastCell.y);
  if (first == nullptr || last == nullptr) return;
  DragBetween(first, last);
}

// Runs the same steps as a finger, so tapped and debug words are judged, drawn and celebrated
// alike. It releases directly and not through OnFingerLifted, which could take a selection of one
// tile for a tap and come back here.
void BoardViewModel::DragBetween(BoardTileViewModel* first, BoardTileViewModel* last) {
  OnFingerStart(first);
  OnFingerDrag(last->GetCenterPosition());
  // OnFingerStart may have declined, for example after the level ended, and then there is nothing
  // to release.
  if (IsConnectingWord()) OnFingerReleased();
}

void BoardViewModel::CheatSolveOneWord() {
  if (gamePlayModel == nullptr || gamePlayModel->Status() != GameStatus::PLAYING) return;
  if (const WordModel* word = gamePlayModel->GetRandomUnsolvedWord()) SolveWordByDrag(*word);
}

void BoardViewModel::CheatSolveAllWords() {
  if (gamePlayModel == nullptr) return;
  const int unsolved = gamePlayModel->GetUnsolvedWordCount();
  // The number of rounds is fixed beforehand, so a word that fails to solve cannot keep the loop
  // going. The model is checked each round because solving the last word may end the level, and
  // OnGameEnd sets it to null.
  for (int i = 0; i < unsolved && gamePlayModel && gamePlayModel->Status() == GameStatus::PLAYING; ++i) {
    CheatSolveOneWord();
  }
}

}  // namespace wg
