// The word-search board: tiles laid out in a square grid, the drag selection with its line, found-word lines,
// the entrance and exit waves, and the debug and tutorial helpers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/game_types.h"
#include "core/registered_instance.h"
#include "engine/platform/event.h"
#include "engine/scene/component.h"
#include "engine/scene/focus_manager.h"
#include "engine/scene/routine.h"
#include "wordsearch/model/base_game_play_model.h"
#include "wordsearch/model/current_selecting_word_model.h"
#include "wordsearch/model/finger_released_event.h"
#include "wordsearch/model/selectable_tile.h"

namespace wg {

struct GameContext;

class BoardTileViewModel;
class CanvasGroup;
class ConnectLineSpriteViewModel;
class Node;
class WordSearchGameViewModel;

class BoardViewModel : public RegisteredInstance<BoardViewModel>,
                       public Component,
                       public ISelectableTileBoard,
                       public IKeyboardTarget {
 public:
  static constexpr const char* kTemplate = "BoardViewModelTemplate";
  static constexpr int SCREEN_WIDTH = 1080;
  static constexpr int BOARD_PADDING = 100;
  static constexpr float TILE_TRANSITION_DELAY = 0.05f;
  static constexpr int DEFAULT_LETTER_SIZE = 100;
  static constexpr int BIG_LETTER_SIZE = 150;
  static constexpr int DEFAULT_BOARD_TILE_SIZE = 163;

  // The board's side in layout units.
  static constexpr int BoardSide() { return SCREEN_WIDTH - BOARD_PADDING; }
  // The face drawn round the tiles reaches this far past them, and the rim under it this much lower.
  static constexpr float kFaceMargin = 18;
  static constexpr float kRimDrop = 10;
  [[nodiscard]] static int TileWidthFor(int boardWidth) { return BoardSide() / boardWidth; }
  [[nodiscard]] static int FontSizeFor(int boardWidth, bool largeLetters) {
    return ((largeLetters ? BIG_LETTER_SIZE : DEFAULT_LETTER_SIZE) * TileWidthFor(boardWidth)) /
           DEFAULT_BOARD_TILE_SIZE;
  }

  // Raised with the selected letters and the found-word count when a drag on this board starts, moves and ends.
  Event<const std::string&, int> OnUpdateSelectedLetters;
  // Raised with the letters of a released selection of two or more tiles that found nothing, just before the
  // letters are cleared: the letters label shakes them.
  Event<const std::string&> OnWrongSelection;

  void OnDestroy() override;

  // `released` is the level's finger-released event (the game flow's), which the selection hears.
  void Init(BaseGamePlayModel* gamePlayModel, WordSearchGameViewModel* controller, FingerReleasedEvent& released);
  RoutineHandle TransitionOut();
  // Touch handling, once a frame while no popup is open.
  void DoUpdate();
  [[nodiscard]] bool IsConnectingWord() const;
  void OnFingerStart(BoardTileViewModel* tile);
  void OnFingerDrag(Vector2 layoutPosition);
  void OnFingerReleased();
  // Lets a drag in progress go without judging it (the board moves under the finger); the finger is not
  // heard again until it is lifted.
  void CancelSelection();
  // A tap (or Enter on the cursor) on a tile: with no first letter marked it marks this one; on the marked one
  // it cancels; on a tile in line with the marked one it selects the line between them, judged as the same
  // drag; on a tile off every line from it, the mark moves there (where the player now wants to start).
  void TapTile(BoardTileViewModel* tile);
  // The first letter a tap marked, else null.
  [[nodiscard]] BoardTileViewModel* TapStart() const { return _tapStart; }
  // The keyboard's cursor, column from the left and row from the top.
  [[nodiscard]] Vector2Int Cursor() const { return _cursor; }

  // --- keyboard (IKeyboardTarget) ---
  [[nodiscard]] bool AcceptsKeys() const override;
  void OnNavKey(NavKey key) override;
  [[nodiscard]] bool HasSelection() const override { return _tapStart != nullptr || IsConnectingWord(); }
  void CancelByKey() override;
  [[nodiscard]] Node* FocusNode() const override { return GetNode(); }
  [[nodiscard]] Rect FocusRect() const override;
  [[nodiscard]] std::string AccessibleName() const override;

  // Updates the selection for a drag; the tile at the board's edge in that direction.
  BoardTileViewModel* OnConnectingTiles(WordDirection direction, float distance, BoardTileViewModel* startTile);

  [[nodiscard]] BoardTileViewModel* GetBoardTileViewModelByPos(int x, int y) const;
  [[nodiscard]] ISelectableTile* GetTileAt(int x, int y) const override;
  [[nodiscard]] std::vector<BoardTileViewModel*> GetBoardTileViewModelsByDisplayType(TileDisplayType type) const;
  [[nodiscard]] BoardTileViewModel* GetTileUnderFinger() const;
  [[nodiscard]] float GetTileScaleFactor();
  [[nodiscard]] int GetTileWidth() const;
  [[nodiscard]] int GetFontSize();
  [[nodiscard]] bool LargeLetters() const { return _largeLetters; }
  BoardTileViewModel* PopCacheGBoardTileViewModel(Node* parent);
  void DrawSolvedLineForThisWord(const WordModel& wordModel, int index);
  void OnGameEnd();
  [[nodiscard]] Node* GetBoostButtonViewModel(CommodityType type) const;

  // --- tutorial ---
  void PlayWordHintForTutorial();
  void StopWordHintForTutorial();
  void TutorialGameModeHiddenStart();
  void PlayTutorialGameModeHiddenComplete();
  // --- debug ---
  void CheatSolveOneWord();
  void CheatSolveAllWords();

  // The board's rectangle (the anchor of the boost panel, the timer and the butterfly bar).
  [[nodiscard]] Node* BoardRect() const { return _boardRect; }
  // Under it the boost panel hangs, clear of the drawn board.
  [[nodiscard]] Node* BoostPanelAnchor() const { return _boostPanelAnchor; }
  // Top edge of the board, in layout units.
  [[nodiscard]] float TopEdgeLayoutY() const;
  // Where found-word and drag lines live, under the letters.
  [[nodiscard]] Node* LineLayer() const { return _lineLayer; }
  // Above everything of the board: projectiles and flying letters.
  [[nodiscard]] Node* OverlayLayer() const { return _overlayLayer; }
  // Above that: the bursts of found words.
  [[nodiscard]] Node* EffectsLayer() const { return _effectsLayer; }
  [[nodiscard]] const std::vector<ConnectLineSpriteViewModel*>& SolvedLines() const {
    return solvedConnectLineViewModels;
  }
  [[nodiscard]] ConnectLineSpriteViewModel* DragLine() const { return connectingLineViewModel; }
  [[nodiscard]] ConnectLineSpriteViewModel* TutorialLine() const { return tutorialConnectLineSpriteViewModel; }
  [[nodiscard]] CurrentSelectingWordModel* SelectingWord() const { return currentSelectingWordModel.get(); }
  [[nodiscard]] int Width() const { return _width; }
  [[nodiscard]] int Height() const { return _height; }

  float backgroundInDuration = 0.2f;
  CanvasGroup* wrapperCanvasGroup = nullptr;

  // The template's node tree (registered with the asset archive).
  static std::unique_ptr<Node> BuildTemplate(GameContext& context);

 private:
  GameContext* _context = nullptr;
  Routine TransitionInRoutine();
  Routine InitSolvedWordLines();
  Routine TransitionOutRoutine();
  ConnectLineSpriteViewModel* NewLine();
  void SolveWordByDrag(const WordModel& word);
  // A drag from one tile's centre to the other's, released.
  void DragBetween(BoardTileViewModel* first, BoardTileViewModel* last);
  // The finger went up: a selection of one tile is a tap, a longer one is judged.
  void OnFingerLifted();
  void MarkTapStart(BoardTileViewModel* tile);
  void ClearTapStart();
  // The letters under a found word's line take the colour that reads on lines.
  static void MarkOnFoundLine(const std::vector<ISelectableTile*>& tiles);
  // The burst over a word just found.
  void CelebrateFoundWord(const ConnectLineSpriteViewModel& line, const std::vector<ISelectableTile*>& tiles);
  [[nodiscard]] int FoundWordCount() const;

  Node* _boardRect = nullptr;
  Node* _boostPanelAnchor = nullptr;
  Node* _lineLayer = nullptr;
  Node* _grid = nullptr;
  Node* _overlayLayer = nullptr;
  Node* _effectsLayer = nullptr;
  std::vector<ConnectLineSpriteViewModel*> solvedConnectLineViewModels;
  ConnectLineSpriteViewModel* connectingLineViewModel = nullptr;
  ConnectLineSpriteViewModel* tutorialConnectLineSpriteViewModel = nullptr;
  WordSearchGameViewModel* wordSearchGameViewModel = nullptr;
  std::vector<BoardTileViewModel*> boardTileViewModelDict;  // [x × height + y]
  std::vector<BoardTileViewModel*> cacheBoardTileViewModels;
  std::unique_ptr<CurrentSelectingWordModel> currentSelectingWordModel;
  BaseGamePlayModel* gamePlayModel = nullptr;
  int _width = 0;
  int _height = 0;
  int _fontSize = -1;
  float _tileScaleFactor = -1;
  bool _largeLetters = false;
  bool _heldPastCancel = false;  // the finger of a cancelled drag is still down
  BoardTileViewModel* _tapStart = nullptr;
  ConnectLineSpriteViewModel* _tapMark = nullptr;  // the dot on the marked first letter
  Vector2Int _cursor;
  int64_t _updatedFrame = -10;  // the last frame the controller handed this board the input
};

}  // namespace wg
