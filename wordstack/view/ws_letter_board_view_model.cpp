// Word-stack board: building and scaling the grid, the opening fall, touches, and the action queue.
#include "wordstack/view/ws_letter_board_view_model.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/word_search_utils.h"
#include "engine/platform/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/input.h"
#include "engine/scene/node.h"
#include "engine/scene/transform_extension.h"
#include "engine/scene/tween.h"
#include "engine/scene/widgets.h"
#include "ui/effects/particle_burst.h"
#include "ui/game_context.h"
#include "ui/look.h"
#include "ui/widgets/layout_helpers.h"
#include "wordstack/model/word_stack_game_manager.h"
#include "wordstack/view/word_stack_game_view_model.h"
#include "wordstack/view/word_stack_look.h"
#include "wordstack/view/ws_letter_tile_view_model.h"
#include "wordstack/view/ws_main_word_panel_view_model.h"

namespace wg {

// Plays a word-stack level on a grid of letter tiles, with state deciding who may touch it. Init
// turns the manager's letters into tiles and starts the opening fall; when the last tile lands the
// state becomes SWAPPABLE, and touches or keys may build a word. The game view model judges a
// finished word, and board changes arrive through OnLetterBoardChange and wait in
// puzzleActionModels. ProcessPuzzleActions takes one action at a time; when it has played, the
// state returns to SWAPPABLE and the next is taken. WIN and LOSE empty the queue and leave the
// board closed until another Init.
std::unique_ptr<Node> WSLetterBoardViewModel::BuildTemplate(GameContext& context) {
  auto root = std::make_unique<Node>(kTemplate);
  root->SetSize({0, 0});
  Node* grid = root->AddChild("BoardGrid");
  grid->SetPivot({0.5f, 0});
  Node* effects = root->AddChild("Effects");
  auto* board = root->AddComponent<WSLetterBoardViewModel>();
  board->_context = &context;
  board->_boardGrid = grid;
  board->_effectLayer = effects;
  board->_canvasGroup = root->AddComponent<CanvasGroup>(0.0f);
  board->tileTemplate = &WSLetterTileViewModel::BuildTemplate;
  return root;
}

void WSLetterBoardViewModel::OnDestroy() {
  if (Engine* engine = Engine::Current()) engine->Focus().RemoveTarget(this);
  // The selection model was built with a reference to this board, so it goes first.
  currentSelectingWordModel.reset();
  _runningRoutines.clear();
}

void WSLetterBoardViewModel::Init(WordStackGameViewModel* wordStackGameViewModel,
                                  WordStackGameManager* wordStackGameManager,
                                  WSMainWordPanelViewModel* mainWordPanelViewModel, std::function<void()> onLevelWin,
                                  std::function<void()> onBoardTransitionInComplete, bool isFromOldProgress) {
  // Routines of the previous level must not outlive it: a pending FadeOutAndCleanUp, for one,
  // would destroy the new level's tiles when its wait ends.
  GetNode()->StopAllRoutines();
  _runningRoutines.clear();
  puzzleActionModels.clear();
  state = PuzzleBoardState::NONE;
  if (Engine* engine = Engine::Current()) engine->Focus().AddTarget(this);
  _tapping = false;
  _pressWhileTapping = false;
  _pressTile = nullptr;
  // The x set here stays; CreateBoard reaches PlaceFloor, which replaces the y.
  GetNode()->SetLocalPosition({_room.centreX, _room.bottom});
  MeasureRoom();
  _wordStackGameViewModel = wordStackGameViewModel;
  _wordStackGameManager = wordStackGameManager;
  _mainWordPanelViewModel = mainWordPanelViewModel;
  _onLevelWinEvent = std::move(onLevelWin);
  _onDropGemAtStartFinishedCallback = std::move(onBoardTransitionInComplete);
  // The extent has to be known before CreateBoard, which sizes, scales and places the grid from
  // it.
  _boardWidth = wordStackGameManager->LetterBoardManager().Width();
  _boardHeight = wordStackGameManager->LetterBoardManager().Height();
  currentSelectingWordModel = std::make_unique<WSCurrentSelectingWordModel>(*this);
  _tutorialHighlights.clear();
  CreateBoard();
  GetNode()->StartRoutine(DropDownGemsOnStart(isFromOldProgress));
}

void WSLetterBoardViewModel::MeasureRoom() {
  // The game screen keeps the whole level clear of the screen's top inset: the room needs no cut of its own.
  GRID_MAX_HEIGHT = static_cast<int>(_room.top - _room.bottom);
  // In portrait the room is the canvas between the look's side margins (never wider than its 1080 units,
  // however wide the window), in the board's own units: the level is drawn scaled, and tiles are measured on
  // the canvas.
  const float canvasWidth = std::min(WordSearch::Utils::CalculateCanvasWidthBaseScreenHeight(), Engine::kCanvasWidth);
  // A given room width is taken as it is, already in board units. Otherwise the canvas width is
  // divided by the board's scale: 1000 canvas units at scale 0.8 are 1250 board units.
  GRID_MAX_WIDTH = static_cast<int>(_room.width ? *_room.width : (canvasWidth - 2 * Look::kSideMargin) / CanvasScale());
}

// Refits a standing board after its room changed, without touching tile positions. It also works
// before Init: with no selection model there is nothing to cancel, and a zero width skips the
// scaling.
void WSLetterBoardViewModel::FitRoom() {
  CancelSelection();
  MeasureRoom();
  GetNode()->SetLocalPosition({_room.centreX, GetNode()->LocalPosition().y});
  // Tiles stand (and move) in the grid's own units: scaling the grid and lifting the floor carries them all.
  if (_boardWidth > 0) {
    // The scale comes first because PlaceFloor reads it back to learn how high a row is drawn.
    UpdateBoardScale();
    PlaceFloor();
  }
}

// Measures how long one board unit is after the whole chain of parent transforms. Subtracting the
// mapped origin removes the translation. Callers divide by the result, so a collapsed scale is
// answered with 1.
float WSLetterBoardViewModel::CanvasScale() const {
  const Affine2D world = GetNode()->WorldMatrix();
  const float scale = (world.Apply({1, 0}) - world.Apply({0, 0})).Length();
  return scale > 1e-3f ? scale : 1.0f;
}

void WSLetterBoardViewModel::CleanUpBoard() {
  for (WSLetterTileViewModel* tile : _letterViewModelList.cells) {
    if (tile) tile->GetNode()->Destroy();
  }
  // Tiles still bursting are no longer in the grid but are children of the container.
  _boardGrid->DestroyChildren();
  _effectLayer->DestroyChildren();
  // Drops the pointers to the tiles just destroyed, so later lookups cannot return them.
  _letterViewModelList = WSTileGrid();
}

// Builds one tile for each letter of the manager's grid and leaves it above its column, ready for
// DropDownGemsOnStart. The scale and the floor must be settled first, since the starting heights
// are computed from both.
void WSLetterBoardViewModel::CreateBoard() {
  CleanUpBoard();
  _letterViewModelList = WSTileGrid(_boardWidth, _boardHeight);
  UpdateBoardScale();
  PlaceFloor();
  const WSLetterGrid& letters = _wordStackGameManager->LetterBoardManager().LetterList();
  for (int x = 0; x < _boardWidth; ++x) {
    for (int y = 0; y < _boardHeight; ++y) {
      const WSLetterModel* letter = letters.Get(x, y);
      if (letter == nullptr) continue;
      Node* node = TransformExtension::InstantiateElement(_boardGrid, tileTemplate(*_context));
      // Anchored at the bottom centre, the origin GetTileLocalPosition counts from.
      node->SetAnchor({0.5f, 0});
      auto* tile = node->GetComponent<WSLetterTileViewModel>();
      // The tile gets a clone, so it does not share the manager's own letter model.
      tile->Init(letter->CloneMe(), this);
      _letterViewModelList.Set(x, y, tile);
    }
  }
  const int shift = CentringShift(_letterViewModelList);
  const float scale = std::max(1e-3f, _boardGrid->LocalScale().x);
  for (WSLetterTileViewModel* tile : Tiles()) {
    // The height is worked out in board units and divided by the scale because tiles live in the
    // grid's units. With the board at y 0 and scale 0.5, row 0 starts at 1318 / 0.5 = 2636 and row
    // 1 at 2836, so a column keeps its order. The x already includes the centring shift, which
    // lets tiles fall straight down.
    const float startY = (1218 - GetNode()->LocalPosition().y + 100.0f * static_cast<float>(tile->Y() + 1)) / scale;
    tile->GetNode()->SetLocalPosition({GetTileLocalPosition(tile->X() + shift, tile->Y()).x, startY});
  }
}

// Columns spread evenly around x 0 and rows rise from the floor at y 0. With five columns, column
// 0 is centred two tile widths left of the middle and column 4 two to the right. The result
// depends on _boardWidth, so a new extent must be stored before tiles are sent to their cells.
Vector2 WSLetterBoardViewModel::GetTileLocalPosition(int x, int y) const {
  // The resting place of a cell, for the current extent; a shifted cell continues the same lattice.
  return {-static_cast<float>(_boardWidth) * 0.5f * TILE_WIDTH + TILE_WIDTH / 2.0f + TILE_WIDTH * static_cast<float>(x),
          TILE_HEIGHT / 2.0f + TILE_HEIGHT * static_cast<float>(y)};
}

void WSLetterBoardViewModel::UpdateBoardScale() {
  _boardGrid->SetSize(
      {static_cast<float>(_boardWidth * TILE_WIDTH + 20), static_cast<float>(_boardHeight * TILE_HEIGHT + 20)});
  // One row more than the board: a shuffled board may be a row higher and must fit without rescaling.
  const int rows = std::min(13, _boardHeight + 1);
  // Three limits are computed and the smallest wins, so the grid fits both ways and its tiles stay
  // within the largest size. Limits of 0.8 by width, 0.7 by height and 0.9 by tile size give 0.7.
  // A board of no width counts as 1 here to avoid dividing by zero.
  const float byWidth =
      _boardWidth > 0 ? static_cast<float>(GRID_MAX_WIDTH) / static_cast<float>(_boardWidth * TILE_WIDTH) : 1.0f;
  const float byHeight = static_cast<float>(GRID_MAX_HEIGHT) / static_cast<float>(rows * TILE_HEIGHT);
  // A small board's tiles stop at the room's largest word-stack tile.
  const float largest = _room.largestTile / (static_cast<float>(TILE_WIDTH) * CanvasScale());
  _boardGrid->SetLocalScale(std::min({byWidth, byHeight, largest}));
}

// Lifts the board off the bottom of its room. In a room of 1000 with rows of 100, five rows are
// centred by a lift of 250; nine rows would centre at 50, but the spare tenth row needs all the
// height, so the lift is 0. The row count must match the one in UpdateBoardScale, or the spare row
// no longer fits.
void WSLetterBoardViewModel::PlaceFloor() {
  const float room = static_cast<float>(GRID_MAX_HEIGHT);
  const float row = static_cast<float>(TILE_HEIGHT) * _boardGrid->LocalScale().y;
  const int rows = std::min(13, _boardHeight + 1);
  // Centred on the rows it has; never so high that the shuffle's extra row would leave the room.
  const float centred = (room - row * static_cast<float>(_boardHeight)) / 2;
  const float lift = std::max(0.0f, std::min(centred, room - row * static_cast<float>(rows)));
  GetNode()->SetLocalPosition({GetNode()->LocalPosition().x, _room.bottom + lift});
}

// Tells how many columns to move the tiles right so that they look centred. Only the floor row is
// read, so a column with an empty floor cell counts as empty. Six columns with none empty on the
// left and three on the right give (3 - 0) / 2 = 1; a difference below two, or more room on the
// left, gives 0. The shift affects where tiles are drawn, while the tile list keeps unshifted
// cells.
int WSLetterBoardViewModel::CentringShift(const WSTileGrid& grid) {
  int left = 0;
  while (left < grid.w && grid.At(left, 0) == nullptr) ++left;
  if (left == grid.w) return 0;
  int right = 0;
  while (right < grid.w && grid.At(grid.w - 1 - right, 0) == nullptr) ++right;
  return right - left >= 2 ? (right - left) / 2 : 0;
}

IWSLetterTile* WSLetterBoardViewModel::GetWSLetterTileViewModelByPos(int x, int y) const { return Tile(x, y); }

WSLetterTileViewModel* WSLetterBoardViewModel::Tile(int x, int y) const {
  // Cells past the current extent answer null here; negative ones are passed on to the grid's At.
  if (x >= _boardWidth || y >= _boardHeight) return nullptr;
  return _letterViewModelList.At(x, y);
}

// Collects the tiles from the floor row up, left to right, leaving out empty cells. The list is a
// copy, so callers may change the grid while walking it, and CursorTile's ties are settled by this
// order.
std::vector<WSLetterTileViewModel*> WSLetterBoardViewModel::Tiles() const {
  std::vector<WSLetterTileViewModel*> tiles;
  for (int y = 0; y < _letterViewModelList.h; ++y) {
    for (int x = 0; x < _letterViewModelList.w; ++x) {
      if (WSLetterTileViewModel* tile = _letterViewModelList.At(x, y)) tiles.push_back(tile);
    }
  }
  return tiles;
}

// Starts the opening fall, a second late for a level that is not resumed. Input stays closed until
// each tile has reported its landing.
Routine WSLetterBoardViewModel::DropDownGemsOnStart(bool isFromOldProgress) {
  if (!isFromOldProgress) co_await Wait(1.0f);
  TransitionIn();
  const std::vector<WSLetterTileViewModel*> tiles = Tiles();
  // The full count is set before any tile starts, so an early landing cannot open the board while
  // others still wait for their row.
  gemSpawnAnimationWaitCount = static_cast<int>(tiles.size());
  if (tiles.empty()) {
    // With no tile to report back, a count of one lets the single call below finish the opening at
    // once.
    gemSpawnAnimationWaitCount = 1;
    DropDownGemsOnStartFinished();
    co_return;
  }
  const int shift = CentringShift(_letterViewModelList);
  for (int y = 0; y < _boardHeight; ++y) {
    for (int x = 0; x < _boardWidth; ++x) {
      if (WSLetterTileViewModel* tile = _letterViewModelList.At(x, y)) {
        tile->GetNode()->StartRoutine(tile->DropDown(x, y, shift, [this] { DropDownGemsOnStartFinished(); }));
      }
    }
    // Lower rows first, one frame apart.
    co_await NextFrame();
  }
}

void WSLetterBoardViewModel::DropDownGemsOnStartFinished() {
  // Three tiles count 2, 1, 0, and only the last landing gets past this line.
  if (--gemSpawnAnimationWaitCount > 0) return;
  state = PuzzleBoardState::SWAPPABLE;
  if (_onDropGemAtStartFinishedCallback) _onDropGemAtStartFinishedCallback();
  // Actions that came in during the fall were only queued; they start now, after the callback has
  // run.
  ProcessPuzzleActions();
}

RoutineHandle WSLetterBoardViewModel::TransitionIn() {
  // Ends a fade still running on this node, which would otherwise pull the alpha against the
  // fade-in.
  _canvasGroup->GetNode()->KillTweens();
  Animate::Fade(_canvasGroup, 1, 0.2f);
  return {};
}

void WSLetterBoardViewModel::TransitionOut() {
  for (WSLetterTileViewModel* tile : Tiles()) tile->TransitionOut();
  GetNode()->StartRoutine(FadeOutAndCleanUp());
}

Routine WSLetterBoardViewModel::FadeOutAndCleanUp() {
  Animate::Fade(_canvasGroup, 0, 0.5f);
  // As long as the fade above, so the tiles are destroyed only once they are invisible. Change
  // both times together.
  co_await Wait(0.5f);
  CleanUpBoard();
}

// --- touches ---

void WSLetterBoardViewModel::DoUpdate() {
  Engine* engine = Engine::Current();
  if (engine == nullptr || currentSelectingWordModel == nullptr) return;
  // Noted before the returns below, so AcceptsKeys sees a live board even while touches are being
  // ignored.
  _updatedFrame = engine->FrameCount();
  const Input& input = engine->GetInput();
  // Letters that move (a boost, the board's own actions) are not a word the taps built.
  if (_tapping && state != PuzzleBoardState::SWAPPABLE) DropTapSelection();
  // A second finger or a playing action freezes the selection as it stands; nothing is released or
  // judged here.
  if (input.TouchCount() > 1 || state != PuzzleBoardState::SWAPPABLE) return;
  if (_heldPastCancel) {
    // After a cancel, the finger still resting on the board must not start a new word. The wait
    // ends when it lifts or a fresh press comes.
    if (input.PointerHeld() && !input.PointerDownThisFrame()) return;
    _heldPastCancel = false;
  }
  if (input.PointerDownThisFrame()) {
    // A press that a button took counts as no tile, so it starts no word and leaves a tapped one
    // standing when it lifts.
    WSLetterTileViewModel* tile = engine->ButtonTookPress() ? nullptr : TileUnderFinger();
    if (_tapping) {
      // With a tapped word standing, the press is not yet decided: lifting on the same tile makes
      // it a tap, sliding off makes it a drag.
      _pressWhileTapping = true;
      _pressTile = tile;
    } else if (tile) {
      OnFingerStart(tile);
    }
    // A tap that went down and up within one frame ends here too.
    if (!input.PointerHeld()) OnPointerLifted();
  } else if (input.PointerUpThisFrame()) {
    OnPointerLifted();
  } else if (input.PointerHeld()) {
    WSLetterTileViewModel* under = TileUnderFinger();
    if (_pressWhileTapping && under != _pressTile) {
      // The finger slid off: a drag from where it went down, and the tapped letters let go.
      WSLetterTileViewModel* from = _pressTile ? _pressTile : under;
      // The starting tile was read before this call, which clears _pressTile. It also clears
      // _pressWhileTapping, so the new drag follows the finger in this same frame.
      DropTapSelection();
      if (from) OnFingerStart(from);
    }
    if (_pressWhileTapping) {
      // Still on the tile it pressed: a tap, once it lifts.
    } else if (IsConnectingWord()) {
      // Converts to the world units that tile positions use, 100 pointer units to one: (540, 960)
      // becomes (5.4, 9.6).
      OnFingerDrag(_context->touch.GetLastFingerPointerEventData().position / 100.0f);
    } else if (WSLetterTileViewModel* tile = TileUnderFinger()) {
      // A finger that slides onto a tile starts there.
      OnFingerStart(tile);
    }
  }
}

// Finds the tile that a touch may use. The node must carry the tile's name, belong to this board's
// grid and not be bursting, since a bursting tile has left the tile list but is still a child of
// the grid.
WSLetterTileViewModel* WSLetterBoardViewModel::TileUnderFinger() const {
  Node* under = _context->touch.ObjectUnderPointer();
  if (under == nullptr || under->Name() != WSLetterTileViewModel::kNodeName || !under->IsDescendantOf(_boardGrid)) {
    return nullptr;
  }
  auto* tile = under->GetComponent<WSLetterTileViewModel>();
  return tile && !tile->Bursting() ? tile : nullptr;
}

bool WSLetterBoardViewModel::IsConnectingWord() const {
  return currentSelectingWordModel && currentSelectingWordModel->IsConnectingWord();
}

void WSLetterBoardViewModel::OnFingerStart(WSLetterTileViewModel* tile) {
  currentSelectingWordModel->StartConnectTile(tile);
  // NOTHING marks a word still in progress; a verdict is sent only when the word is finished.
  OnUpdateSelectedLetters.Invoke(currentSelectingWordModel->CurrentWord(), ConnectActionStatus::NOTHING, "");
}

void WSLetterBoardViewModel::OnFingerDrag(Vector2 worldPosition) {
  // An exact zero position is taken as no position and leaves the selection as it was.
  if (worldPosition == Vector2{0, 0}) return;
  currentSelectingWordModel->DoUpdate(worldPosition);
  OnUpdateSelectedLetters.Invoke(currentSelectingWordModel->CurrentWord(), ConnectActionStatus::NOTHING, "");
}

void WSLetterBoardViewModel::OnFingerReleased() {
  WSCurrentSelectingWordModel& selection = *currentSelectingWordModel;
  // Word and cells are copied before judging and letting go, because the final event still needs
  // the word after the selection has been released.
  const std::string word = selection.CurrentWord();
  const std::vector<Vector2Int> cells = selection.GetCurrentSelectedTilesPos();
  // A new listed word already produces its board actions here, and they start playing.
  const ConnectActionStatus outcome =
      _wordStackGameViewModel ? _wordStackGameViewModel->JudgeSelection(word, cells) : ConnectActionStatus::WRONG_WORD;
  // The letters shake as they let go; a drag over two or more that is no word is also heard. A tap is not.
  if (outcome == ConnectActionStatus::WRONG_WORD && cells.size() >= 2) {
    _context->PlaySound(AudioDataReference::AudioID::WRONG_WORD);
  }
  selection.OnFingerReleased(outcome, selection.Direction());
  // Empty letters make the bubble vanish, while the verdict and the judged word travel beside
  // them.
  OnUpdateSelectedLetters.Invoke("", outcome, word);
}

// Decides what a lifted finger meant: a tap on a standing tapped word, the first tap of a new one,
// or the end of a dragged word, which is judged.
void WSLetterBoardViewModel::OnPointerLifted() {
  if (_pressWhileTapping) {
    _pressWhileTapping = false;
    TapTile(_pressTile);
    _pressTile = nullptr;
    return;
  }
  if (!IsConnectingWord()) return;
  // Down and up on one letter: the first tap of a word, not a one-letter word.
  if (currentSelectingWordModel->CurrentSelectedTiles().size() == 1) {
    _tapping = true;
    return;
  }
  OnFingerReleased();
}

// Builds a word by taps, for fingers and the Activate key alike. The first tap starts it, a tap
// further along the line extends it, the last letter submits it and the first letter drops it. A
// tap elsewhere starts a new word there.
void WSLetterBoardViewModel::TapTile(WSLetterTileViewModel* tile) {
  if (tile == nullptr || currentSelectingWordModel == nullptr || state != PuzzleBoardState::SWAPPABLE) return;
  if (!_tapping || !IsConnectingWord()) {
    DropTapSelection();
    OnFingerStart(tile);
    _tapping = true;
    return;
  }
  const std::vector<IWSLetterTile*>& selected = currentSelectingWordModel->CurrentSelectedTiles();
  const IWSLetterTile* root = selected.front();
  // Tested before the last letter: with one letter selected, first and last are the same tile, and
  // a second tap must let go rather than submit.
  if (tile == root) {
    DropTapSelection();
    return;
  }
  if (tile == selected.back()) {
    _tapping = false;
    OnFingerReleased();
    return;
  }
  const Vector2Int from = root->LetterModel().Pos(), to = tile->Pos();
  // From (1, 2), a tap on (4, 2) shares the row and is tried as a drag; a tap on (3, 4) shares
  // neither row nor column and starts a new word.
  if (from.x == to.x || from.y == to.y) {
    // As a finger dragged from the first letter to this one.
    OnFingerDrag(tile->WorldPosition());
    if (currentSelectingWordModel->CurrentSelectedTiles().back() == tile) return;
  }
  // Off the line (or past a gap in it): the word starts here instead.
  DropTapSelection();
  OnFingerStart(tile);
  _tapping = true;
}

// Lets go of whatever is selected, dragged or tapped, without judging it. The flags are cleared
// even when no word stands, so a press in progress is forgotten too.
void WSLetterBoardViewModel::DropTapSelection() {
  _tapping = false;
  _pressWhileTapping = false;
  _pressTile = nullptr;
  if (!IsConnectingWord()) return;
  currentSelectingWordModel->OnFingerReleased(ConnectActionStatus::NOTHING, currentSelectingWordModel->Direction());
  OnUpdateSelectedLetters.Invoke("", ConnectActionStatus::NOTHING, "");
}

bool WSLetterBoardViewModel::AcceptsKeys() const {
  const Engine* engine = Engine::Current();
  // One frame of slack makes the answer independent of whether keys or the board come first in a
  // frame. A board last updated in frame 41 still takes keys in frame 42, but not in 43.
  return engine != nullptr && state == PuzzleBoardState::SWAPPABLE && _updatedFrame + 1 >= engine->FrameCount() &&
         !Tiles().empty();
}

// The remembered cell may have lost its tile, so the nearest standing one by column plus row
// distance takes its place. From (2, 3), tiles at (2, 1) and (4, 3) are both 2 away; the strict
// comparison keeps the first, which is the lower row. Null means no usable tile is left.
WSLetterTileViewModel* WSLetterBoardViewModel::CursorTile() const {
  if (WSLetterTileViewModel* at = Tile(_cursor.x, _cursor.y); at && !at->Bursting()) return at;
  WSLetterTileViewModel* nearest = nullptr;
  int best = 0;
  for (WSLetterTileViewModel* tile : Tiles()) {
    if (tile->Bursting()) continue;
    const int distance = std::abs(tile->X() - _cursor.x) + std::abs(tile->Y() - _cursor.y);
    if (nearest == nullptr || distance < best) {
      nearest = tile;
      best = distance;
    }
  }
  return nearest;
}

void WSLetterBoardViewModel::OnNavKey(NavKey key) {
  WSLetterTileViewModel* at = CursorTile();
  if (at == nullptr) return;
  // Moves the cursor onto the tile actually shown as focused before stepping from it.
  _cursor = at->Pos();
  Vector2Int step;
  switch (key) {
    case NavKey::Up:
      // Rows are counted from the floor, so up adds to y.
      step = {0, 1};
      break;
    case NavKey::Down:
      step = {0, -1};
      break;
    case NavKey::Left:
      step = {-1, 0};
      break;
    case NavKey::Right:
      step = {1, 0};
      break;
    case NavKey::Activate:
      // Keys may start or continue a tapped word, but do not interfere with a finger that is
      // dragging or has an undecided press.
      if (!_pressWhileTapping && (_tapping || !IsConnectingWord())) TapTile(at);
      return;
    default:
      return;
  }
  // Over empty cells to the next letter that way.
  for (Vector2Int cell{_cursor.x + step.x, _cursor.y + step.y}; _letterViewModelList.Contains(cell.x, cell.y);
       cell = {cell.x + step.x, cell.y + step.y}) {
    // If no letter is found before the edge, the cursor stays where it was.
    if (WSLetterTileViewModel* tile = Tile(cell.x, cell.y); tile && !tile->Bursting()) {
      _cursor = cell;
      return;
    }
  }
}

Rect WSLetterBoardViewModel::FocusRect() const {
  const WSLetterTileViewModel* tile = CursorTile();
  // Without a usable tile, the focus frame falls back to the board's own box.
  return LayoutBoxOf(tile ? *tile->GetNode() : *GetNode());
}

std::string WSLetterBoardViewModel::AccessibleName() const {
  const WSLetterTileViewModel* tile = CursorTile();
  if (tile == nullptr) return "Letter stack";
  // Cells count from 0 but are spoken from 1: cell (0, 0) is column 1, row 1.
  return "Letter stack, column " + std::to_string(tile->X() + 1) + ", row " + std::to_string(tile->Y() + 1) +
         " from the floor, letter " + std::string(1, static_cast<char>(std::toupper(tile->Letter())));
}

void WSLetterBoardViewModel::CancelSelection() {
  // Read before the drop, which ends the selection and would make this false.
  const bool connecting = IsConnectingWord();
  DropTapSelection();
  if (connecting) _heldPastCancel = true;
}

// --- actions ---

void WSLetterBoardViewModel::OnLetterBoardChange(std::vector<WSPuzzleActionModel>& actions) {
  // Actions are copied in, so moving their contents out of the queue later leaves the caller's
  // list intact.
  for (WSPuzzleActionModel& action : actions) puzzleActionModels.push_back(action);
  // A busy board only queues; the action being played asks for the next one when it ends.
  if (state == PuzzleBoardState::SWAPPABLE) ProcessPuzzleActions();
}

// Gives the start of a hint's flight: the boost's button, or the fallback when there is no game
// view model or button.
Vector2 WSLetterBoardViewModel::BoostButtonWorldPosition(CommodityType type, Vector2 fallback) const {
  Node* button = _wordStackGameViewModel ? _wordStackGameViewModel->GetBoostViewModel(type) : nullptr;
  return button ? button->WorldPosition() : fallback;
}

void WSLetterBoardViewModel::ProcessPuzzleActions() {
  if (puzzleActionModels.empty()) return;
  // Taken off the queue before it plays, because the hint cases call this method again from
  // inside.
  WSPuzzleActionModel action = std::move(puzzleActionModels.front());
  puzzleActionModels.pop_front();
  switch (action.Type) {
    case WSPuzzleActionType::DESTROY_LETTER:
      state = PuzzleBoardState::DESTROY_GEMS;
      GetNode()->StartRoutine(DoDestroyGemAnimation(std::move(action.Gems), std::move(action.Words)));
      break;
    case WSPuzzleActionType::LETTER_DROP_DOWN:
      state = PuzzleBoardState::GEM_DROP_DOWN;
      GetNode()->StartRoutine(DoGemDropDownAnimation(std::move(action.SwapGems)));
      break;
    case WSPuzzleActionType::WIN:
      state = PuzzleBoardState::WIN;
      Log::Info("WIN++++++");
      // Nothing queued behind the end of the level may play, and the state stays WIN, which keeps
      // touches and keys out.
      puzzleActionModels.clear();
      GetNode()->StartRoutine(WinRoutine());
      break;
    case WSPuzzleActionType::LOSE:
      state = PuzzleBoardState::LOSE;
      Log::Info("LOSE-----");
      puzzleActionModels.clear();
      break;
    case WSPuzzleActionType::SHUFFLE:
      state = PuzzleBoardState::SHUFFLE;
      // For a shuffle, HintedLetter carries the new width and height, not a cell. They are stored
      // before the routine starts because cell positions depend on the width; the scale is left
      // alone, as a spare row was allowed for.
      _boardWidth = action.HintedLetter.x;
      _boardHeight = action.HintedLetter.y;
      GetNode()->StartRoutine(DoGemShuffleAnimation(std::move(action.SwapGems)));
      break;
    case WSPuzzleActionType::HINT: {
      state = PuzzleBoardState::HINT;
      if (WSLetterTileViewModel* tile = Tile(action.HintedLetter.x, action.HintedLetter.y)) {
        tile->ShowHint(BoostButtonWorldPosition(CommodityType::BOOST_HINT, tile->WorldPosition()));
      }
      // The hint is not waited for: the board opens again at once and the queue moves on.
      state = PuzzleBoardState::SWAPPABLE;
      ProcessPuzzleActions();
      break;
    }
    case WSPuzzleActionType::HINT_FULL_WORD:
      state = PuzzleBoardState::HINT;
      if (!action.Words.empty() && _mainWordPanelViewModel) {
        _mainWordPanelViewModel->HighlightThisWord(
            action.Words.front(),
            BoostButtonWorldPosition(CommodityType::BOOST_CLEAR, _mainWordPanelViewModel->GetNode()->WorldPosition()));
      }
      state = PuzzleBoardState::SWAPPABLE;
      ProcessPuzzleActions();
      break;
  }
}

Routine WSLetterBoardViewModel::WinRoutine() {
  if (_onLevelWinEvent) _onLevelWinEvent();
  co_await NextFrame();
}

// Removes the letters of a found word. The panel and the burst get the tiles while they still
// stand, because both come before DestroyMe.
Routine WSLetterBoardViewModel::DoDestroyGemAnimation(std::vector<WSLetterModel> destroyGems,
                                                      std::vector<std::string> revealedWords) {
  std::vector<WSLetterTileViewModel*> destroyed;
  for (const WSLetterModel& gem : destroyGems) {
    // Tiles are gathered before any cell is emptied; a cell already empty is skipped.
    if (WSLetterTileViewModel* tile = Tile(gem.X(), gem.Y())) destroyed.push_back(tile);
  }
  if (_mainWordPanelViewModel) {
    for (const std::string& word : revealedWords) _mainWordPanelViewModel->RevealThisWord(word, destroyed);
  }
  CelebrateFoundWord(destroyed);
  for (WSLetterTileViewModel* tile : destroyed) {
    // Emptying the cell first hides the leaving tile from lookups and from the next fall while it
    // bursts.
    _letterViewModelList.Set(tile->X(), tile->Y(), nullptr);
    tile->DestroyMe();
  }
  // The next action starts after this fixed half second, not on a signal from the tiles.
  co_await Wait(0.5f);
  state = PuzzleBoardState::SWAPPABLE;
  ProcessPuzzleActions();
}

void WSLetterBoardViewModel::CelebrateFoundWord(const std::vector<WSLetterTileViewModel*>& leaving) {
  // Also keeps the average below from dividing by zero.
  if (leaving.empty()) return;
  // From the middle of the letters as they leave, over the board, with the found-word sound.
  Vector2 middle{0, 0};
  for (const WSLetterTileViewModel* tile : leaving) middle = middle + tile->GetNode()->LayoutPosition();
  // Tiles at x 100, 200 and 300 give a burst at 200.
  middle = middle * (1.0f / static_cast<float>(leaving.size()));
  Effects::Burst(GetNode(), middle, WordStackLook::kBurst, Effects::MotionFor(_context));
  _context->PlaySound(AudioDataReference::AudioID::SOLVED_WORD);
}

// Plays a fall: the given pairs move to their new cells, and the other tiles slide sideways if the
// remaining columns need centring. All move at once, and the queue goes on when the last has
// arrived.
Routine WSLetterBoardViewModel::DoGemDropDownAnimation(std::vector<WSCellPair> swapGemPos) {
  gemSpawnAnimationWaitCount = static_cast<int>(swapGemPos.size());
  const WSTileGrid old = _letterViewModelList;
  // Every "from" emptied first, then every "to" filled: right whatever the order of the pairs.
  WSTileGrid next = old;
  // Take B from (0, 2) to (0, 1) and A from (0, 1) to (0, 0). In a single pass, emptying A's old
  // cell would wipe out B, just placed there.
  for (const WSCellPair& pair : swapGemPos) next.Set(pair.from.x, pair.from.y, nullptr);
  for (const WSCellPair& pair : swapGemPos) next.Set(pair.to.x, pair.to.y, old.At(pair.from.x, pair.from.y));
  // Measured on the finished layout, so tiles fall and slide to their final columns in one
  // movement.
  const int shift = CentringShift(next);
  std::vector<WSLetterTileViewModel*> moved;
  for (const WSCellPair& pair : swapGemPos) {
    WSLetterTileViewModel* tile = old.At(pair.from.x, pair.from.y);
    if (tile == nullptr) continue;
    moved.push_back(tile);
    _runningRoutines.push_back(tile->GetNode()->StartRoutine(tile->DropDown(pair.to.x, pair.to.y, shift, nullptr)));
  }
  if (shift != 0) {
    for (WSLetterTileViewModel* tile : old.cells) {
      // A tile that is already falling received the shift with its fall; a second routine would
      // compete for its position.
      if (tile == nullptr || std::find(moved.begin(), moved.end(), tile) != moved.end()) continue;
      _runningRoutines.push_back(tile->GetNode()->StartRoutine(tile->DropDown(tile->X(), tile->Y(), shift, nullptr)));
    }
  }
  // Stored before waiting, so lookups during the fall already answer with the final cells.
  _letterViewModelList = next;
  // Moved into a local list, so clearing the member elsewhere cannot disturb the loop that waits
  // on these handles.
  std::vector<RoutineHandle> waits = std::move(_runningRoutines);
  _runningRoutines.clear();
  for (RoutineHandle& handle : waits) co_await WaitFor(handle);
  state = PuzzleBoardState::SWAPPABLE;
  ProcessPuzzleActions();
}

Routine WSLetterBoardViewModel::DoGemShuffleAnimation(std::vector<WSCellPair> swapGemPos) {
  // Nothing to move, so the board is released at once; otherwise it would stay in SHUFFLE and
  // ignore input.
  if (swapGemPos.empty()) {
    state = PuzzleBoardState::SWAPPABLE;
    ProcessPuzzleActions();
    co_return;
  }
  gemSpawnAnimationWaitCount = static_cast<int>(swapGemPos.size());
  const WSTileGrid old = _letterViewModelList;
  // Starts empty at the new extent, unlike a fall, which starts from the old grid. A tile that no
  // pair names is therefore missing from the new list.
  WSTileGrid next(_boardWidth, _boardHeight);
  for (const WSCellPair& pair : swapGemPos) {
    WSLetterTileViewModel* tile = old.At(pair.from.x, pair.from.y);
    if (tile == nullptr) continue;
    _runningRoutines.push_back(tile->GetNode()->StartRoutine(tile->MoveTo(pair.to.x, pair.to.y, nullptr)));
    next.Set(pair.to.x, pair.to.y, tile);
  }
  // Restores the child order CreateBoard made, column by column from the floor up, which the moves
  // have mixed.
  int order = 0;
  for (int x = 0; x < next.w; ++x) {
    for (int y = 0; y < next.h; ++y) {
      if (WSLetterTileViewModel* tile = next.At(x, y)) tile->GetNode()->SetSiblingIndex(order++);
    }
  }
  _letterViewModelList = next;
  std::vector<RoutineHandle> waits = std::move(_runningRoutines);
  _runningRoutines.clear();
  for (RoutineHandle& handle : waits) co_await WaitFor(handle);
  state = PuzzleBoardState::SWAPPABLE;
  ProcessPuzzleActions();
}

void WSLetterBoardViewModel::HighlightTutorialWord(const WSSearchWordInfoModel& info) {
  // The tutorial overlay lifts these above its dim; until it exists they are only remembered and marked.
  _tutorialHighlights.clear();
  // Cells without a tile are skipped. The list holds plain pointers, which is why Init clears it
  // before the old tiles go.
  for (const Vector2Int cell : info.Positions) {
    if (WSLetterTileViewModel* tile = Tile(cell.x, cell.y)) _tutorialHighlights.push_back(tile);
  }
  // Keeps the highlighted tiles in the order they have as children of the grid, whatever order the
  // word lists its cells in.
  std::sort(_tutorialHighlights.begin(), _tutorialHighlights.end(),
            [](const WSLetterTileViewModel* a, const WSLetterTileViewModel* b) {
              return a->GetNode()->SiblingIndex() < b->GetNode()->SiblingIndex();
            });
}

void WSLetterBoardViewModel::PrintBoard() const {
  std::string text;
  // The top row is written first, because row 0 is the floor and log text runs downwards.
  for (int y = _boardHeight - 1; y >= 0; --y) {
    for (int x = 0; x < _boardWidth; ++x) {
      const WSLetterTileViewModel* tile = Tile(x, y);
      text += tile ? "[ " + std::string(1, tile->Letter()) + " ]" : "[ - ]";
    }
    text += "\n";
  }
  Log::Info(text);
}

}  // namespace wg
