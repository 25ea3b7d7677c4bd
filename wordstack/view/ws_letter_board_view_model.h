// The word-stack board: the tile grid sized to its room and kept centred, the touches turned into
// selections, and the board engine's actions played one after another as animations.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game_types.h"
#include "engine/platform/event.h"
#include "engine/scene/component.h"
#include "engine/scene/focus_manager.h"
#include "engine/scene/routine.h"
#include "wordstack/model/ws_current_selecting_word_model.h"
#include "wordstack/model/ws_puzzle_action_model.h"
#include "wordstack/view/word_stack_look.h"

namespace wg {

struct GameContext;

class CanvasGroup;
class Node;
class WordStackGameManager;
class WordStackGameViewModel;
class WSLetterTileViewModel;
class WSMainWordPanelViewModel;

// Tiles by cell, [x, y] with y from the floor; a grid keeps its own extent.
struct WSTileGrid {
  WSTileGrid() = default;
  WSTileGrid(int width, int height)
      : w(width > 0 ? width : 0), h(height > 0 ? height : 0), cells(static_cast<size_t>(w) * static_cast<size_t>(h)) {}
  [[nodiscard]] bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  [[nodiscard]] WSLetterTileViewModel* At(int x, int y) const {
    return Contains(x, y) ? cells[static_cast<size_t>(x) * static_cast<size_t>(h) + static_cast<size_t>(y)] : nullptr;
  }
  void Set(int x, int y, WSLetterTileViewModel* tile) {
    if (Contains(x, y)) cells[static_cast<size_t>(x) * static_cast<size_t>(h) + static_cast<size_t>(y)] = tile;
  }
  int w = 0;
  int h = 0;
  std::vector<WSLetterTileViewModel*> cells;
};

class WSLetterBoardViewModel : public Component, public IWSLetterTileBoard, public IKeyboardTarget {
 public:
  static constexpr const char* kTemplate = "WSLetterBoardTemplate";
  static constexpr int TILE_WIDTH = 100;
  static constexpr int TILE_HEIGHT = 100;
  enum class PuzzleBoardState { NONE, SWAPPABLE, DESTROY_GEMS, GEM_DROP_DOWN, WIN, LOSE, SHUFFLE, HINT };

  // Raised on every change of this board's selection (letters, NOTHING, "") and on release ("", outcome, word).
  Event<const std::string&, ConnectActionStatus, const std::string&> OnUpdateSelectedLetters;

  static std::unique_ptr<Node> BuildTemplate(GameContext& context);

  void OnDestroy() override;

  // Builds the tiles of the manager's board and plays the opening fall (after a second's pause when fresh).
  void Init(WordStackGameViewModel* wordStackGameViewModel, WordStackGameManager* wordStackGameManager,
            WSMainWordPanelViewModel* mainWordPanelViewModel, std::function<void()> onLevelWin,
            std::function<void()> onBoardTransitionInComplete, bool isFromOldProgress);
  // The room the board may take, in its parent's units: from the floor's lowest place up to under the letters'
  // bubble, across `width` about `centreX` (no width: the portrait canvas between the look's side margins),
  // with tiles drawn no larger than `largestTile` canvas units. The board is scaled to it and stands centred.
  struct Room {
    float bottom = 0;
    float top = 1090;
    std::optional<float> width;
    float centreX = 0;
    float largestTile = WordStackLook::kLargestTile;
  };
  // Before Init.
  void SetRoom(const Room& room) { _room = room; }
  // The room changed under a running board: its tiles, where they stand or fall, scale and stand in it anew.
  void FitRoom();

  void OnLetterBoardChange(std::vector<WSPuzzleActionModel>& actions);
  // Touch handling, once a frame while no popup is open.
  void DoUpdate();
  [[nodiscard]] bool IsConnectingWord() const;
  void OnFingerStart(WSLetterTileViewModel* tile);
  void OnFingerDrag(Vector2 worldPosition);
  void OnFingerReleased();
  // Lets a drag in progress go without judging it (the board moves under the finger); the finger is not
  // heard again until it is lifted.
  void CancelSelection();

  // A tap (or Enter on the cursor) on a tile: the first starts a word; a later one in line with the first
  // (in order, or any further along the line) extends the word to it, a tap on the last letter again submits
  // it, one on the first cancels it, and one off the line starts the word there instead.
  void TapTile(WSLetterTileViewModel* tile);
  // Taps are building a word (it stays selected between them).
  [[nodiscard]] bool Tapping() const { return _tapping; }
  // The keyboard's cursor, x from the left and y from the floor.
  [[nodiscard]] Vector2Int Cursor() const { return _cursor; }

  // --- keyboard (IKeyboardTarget) ---
  [[nodiscard]] bool AcceptsKeys() const override;
  void OnNavKey(NavKey key) override;
  [[nodiscard]] bool HasSelection() const override { return IsConnectingWord(); }
  void CancelByKey() override { DropTapSelection(); }
  [[nodiscard]] Node* FocusNode() const override { return GetNode(); }
  [[nodiscard]] Rect FocusRect() const override;
  [[nodiscard]] std::string AccessibleName() const override;

  [[nodiscard]] IWSLetterTile* GetWSLetterTileViewModelByPos(int x, int y) const override;
  [[nodiscard]] WSLetterTileViewModel* Tile(int x, int y) const;
  [[nodiscard]] Vector2 GetTileLocalPosition(int x, int y) const;
  // Columns the tiles are shown to the right of their cells, so empty columns do not push them aside.
  [[nodiscard]] static int CentringShift(const WSTileGrid& grid);
  void HighlightTutorialWord(const WSSearchWordInfoModel& info);
  RoutineHandle TransitionIn();
  void TransitionOut();
  void SetState(PuzzleBoardState newState) { state = newState; }
  void PrintBoard() const;

  [[nodiscard]] PuzzleBoardState State() const { return state; }
  [[nodiscard]] int BoardWidth() const { return _boardWidth; }
  [[nodiscard]] int BoardHeight() const { return _boardHeight; }
  [[nodiscard]] int GridMaxWidth() const { return GRID_MAX_WIDTH; }
  [[nodiscard]] int GridMaxHeight() const { return GRID_MAX_HEIGHT; }
  [[nodiscard]] float RoomBottom() const { return _room.bottom; }
  [[nodiscard]] float RoomTop() const { return _room.top; }
  // Canvas units per unit of the board's node (and of its parent's: the board's node is not scaled).
  [[nodiscard]] float CanvasScale() const;
  [[nodiscard]] Node* BoardGrid() const { return _boardGrid; }
  // Where hint marks fly (above the tiles).
  [[nodiscard]] Node* EffectLayer() const { return _effectLayer; }
  [[nodiscard]] size_t QueuedActionCount() const { return puzzleActionModels.size(); }
  [[nodiscard]] const WSCurrentSelectingWordModel* SelectingWord() const { return currentSelectingWordModel.get(); }
  [[nodiscard]] std::vector<WSLetterTileViewModel*> Tiles() const;
  [[nodiscard]] const std::vector<WSLetterTileViewModel*>& TutorialHighlights() const { return _tutorialHighlights; }

  // The letter tile's factory; set in the template.
  std::unique_ptr<Node> (*tileTemplate)(GameContext&) = nullptr;

 private:
  GameContext* _context = nullptr;
  void CleanUpBoard();
  void CreateBoard();
  // The room's size in the board's own units, for the board's scale.
  void MeasureRoom();
  void UpdateBoardScale();
  // Lifts the floor so that the board stands centred in its room, keeping a shuffle's extra row inside it.
  void PlaceFloor();
  void ProcessPuzzleActions();
  void DropDownGemsOnStartFinished();
  [[nodiscard]] Vector2 BoostButtonWorldPosition(CommodityType type, Vector2 fallback) const;
  [[nodiscard]] WSLetterTileViewModel* TileUnderFinger() const;
  // The pointer went up: a one-letter selection starts taps, a longer one is judged.
  void OnPointerLifted();
  void DropTapSelection();
  // The tile under the cursor, or the nearest one when its cell emptied.
  [[nodiscard]] WSLetterTileViewModel* CursorTile() const;
  Routine DropDownGemsOnStart(bool isFromOldProgress);
  Routine DoDestroyGemAnimation(std::vector<WSLetterModel> destroyGems, std::vector<std::string> revealedWords);
  Routine DoGemDropDownAnimation(std::vector<WSCellPair> swapGemPos);
  // The burst and sound of a found word's letters leaving the board.
  void CelebrateFoundWord(const std::vector<WSLetterTileViewModel*>& leaving);
  Routine DoGemShuffleAnimation(std::vector<WSCellPair> swapGemPos);
  Routine WinRoutine();
  Routine FadeOutAndCleanUp();

  Node* _boardGrid = nullptr;
  Node* _effectLayer = nullptr;
  CanvasGroup* _canvasGroup = nullptr;
  int _boardWidth = 0;
  int _boardHeight = 0;
  WSTileGrid _letterViewModelList;
  int GRID_MAX_WIDTH = 820;
  int GRID_MAX_HEIGHT = 1090;
  Room _room;
  bool _heldPastCancel = false;  // the finger of a cancelled drag is still down
  bool _tapping = false;
  bool _pressWhileTapping = false;  // a press that will be a tap unless it slides off its tile
  WSLetterTileViewModel* _pressTile = nullptr;
  Vector2Int _cursor;
  int64_t _updatedFrame = -10;  // the last frame the controller handed this board the input
  std::deque<WSPuzzleActionModel> puzzleActionModels;
  PuzzleBoardState state = PuzzleBoardState::NONE;
  std::unique_ptr<WSCurrentSelectingWordModel> currentSelectingWordModel;
  WordStackGameManager* _wordStackGameManager = nullptr;
  WordStackGameViewModel* _wordStackGameViewModel = nullptr;
  WSMainWordPanelViewModel* _mainWordPanelViewModel = nullptr;
  std::function<void()> _onDropGemAtStartFinishedCallback;
  std::function<void()> _onLevelWinEvent;
  std::vector<RoutineHandle> _runningRoutines;
  int gemSpawnAnimationWaitCount = 0;
  std::vector<WSLetterTileViewModel*> _tutorialHighlights;
};

}  // namespace wg
