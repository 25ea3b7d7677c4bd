// The word-stack board engine: builds the stack of letter columns, reads words, removes found words,
// lets letters fall and columns close up, shuffles when stuck, and gives the hint and clear boosts.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_types.h"
#include "engine/platform/random.h"
#include "wordstack/model/ws_letter_model.h"
#include "wordstack/model/ws_level_model.h"
#include "wordstack/model/ws_level_progress_data_model.h"
#include "wordstack/model/ws_puzzle_action_model.h"

namespace wg {

// What the engine asks of its owner: the listed words not found yet, in the level's order.
class WSBoardOwner {
 public:
  virtual ~WSBoardOwner() = default;
  [[nodiscard]] virtual std::vector<std::string> GetRemainWords() const = 0;
};

// Receives the actions of one operation; the receiver may append to the list.
using WSBoardChangeCallback = std::function<void(std::vector<WSPuzzleActionModel>& actions)>;

// A board made by generation: the grid (allocated at the limits), its extent and whether every word was placed.
struct WSGeneratedBoard {
  WSLetterGrid grid;
  int width = 0;
  int height = 1;
  bool success = false;
};

class WSLetterBoardManager {
 public:
  using WordDirection = WSBoardWordDirection;
  using PlacementRule = WSPlacementRule;
  using PuzzleActionType = WSPuzzleActionType;

  static constexpr int MAX_BOARD_WIDTH = 10;
  static constexpr int MAX_BOARD_HEIGHT = 13;
  static constexpr int EXTRA_HEIGHT_FOR_SHUFFLE = 1;
  static constexpr int GENERATION_ATTEMPTS = 20;

  // Builds the starting board: from the saved board when oldProgress is given, else from the level's
  // fixed layout, else by stacking the words with draws from `random`. The owner and `random` must outlive the
  // engine.
  WSLetterBoardManager(WSLevelModel levelModel, const WSBoardOwner& owner, WSBoardChangeCallback onBoardChange,
                       const std::optional<WSLevelProgressDataModel>& oldProgress, RandomSource& random);
  WSLetterBoardManager(const WSLetterBoardManager&) = delete;
  WSLetterBoardManager& operator=(const WSLetterBoardManager&) = delete;

  [[nodiscard]] const WSLetterGrid& LetterList() const { return _letterList; }
  [[nodiscard]] int Width() const { return _width; }
  [[nodiscard]] int Height() const { return _height; }
  [[nodiscard]] int OriginalWidth() const { return originalWidth; }
  [[nodiscard]] int OriginalHeight() const { return originalHeight; }

  // The owner accepted a listed word read at these cells: remove it, let letters fall, shuffle when stuck, report.
  void OnFoundWord(const std::string& word, const std::vector<Vector2Int>& selectedTilesPos);
  // Whether the word reads in a straight line starting or ending at (x, y); positions in letter order.
  [[nodiscard]] std::optional<WSSearchWordInfoModel> CanMakeThisWord(int x, int y, std::string_view word) const;
  // True when no remaining word can be read anywhere.
  [[nodiscard]] bool IsOutOfMove() const;
  // The board as _height rows of _width entries ("" for an empty cell).
  [[nodiscard]] WSLayoutDataModel SaveLayout() const;
  void AddPuzzleAction(WSPuzzleActionModel action) { puzzleActions.push_back(std::move(action)); }
  // Empties the letter's cell; nothing without a letter.
  void DestroyGem(const WSLetterModel* letter);
  void DropLetterDownAndFillBoard() { DropGemDown(); }
  [[nodiscard]] static std::string ReverseXor(std::string_view text) { return {text.rbegin(), text.rend()}; }
  // Debug text of the board from the top row down: "[ - ]" empty, "[ a ]" a letter.
  [[nodiscard]] std::string PrintBoard() const;

  // Shuffle and boosts.
  // Rebuilds the board from the words (reordered in place); none when 20 attempts fail, the board unchanged.
  [[nodiscard]] std::optional<WSPuzzleActionModel> Shuffle(std::vector<std::string>& words);
  [[nodiscard]] UseBoostErrorCode UseHintBoost();
  [[nodiscard]] UseBoostErrorCode UseClearBoost();
  [[nodiscard]] bool IsThisWordHinted(std::string_view word, CommodityType boostType) const;
  [[nodiscard]] const std::vector<WSHintDataModel>& GetHintedWordData() const { return hintedDataModels; }
  [[nodiscard]] std::vector<std::string> GetHintedWordByBoost(CommodityType boostType) const;
  // The first remaining word that can be read now, scanning columns then rows; none when there is none.
  [[nodiscard]] std::optional<WSSearchWordInfoModel> CheatSolveOneWord() const;

  // Generation.
  [[nodiscard]] WSGeneratedBoard GeneratePuzzle(std::vector<std::string>& words, bool isShuffle) const;
  // Sets the extent from the layout; cells beyond row 0's width are ignored.
  [[nodiscard]] WSLetterGrid GeneratePuzzleFromLayout(const WSLayoutDataModel& layout);
  [[nodiscard]] Vector2Int GetNewWordStartPos(std::string_view word, const WSLetterGrid& grid, int maxWidth,
                                              int maxHeight, WordDirection& direction, PlacementRule& rule) const;
  [[nodiscard]] Vector2Int GetNewWordStartPosByDirection(std::string_view word, const WSLetterGrid& grid, int maxWidth,
                                                         int maxHeight, WordDirection direction,
                                                         PlacementRule& rule) const;
  [[nodiscard]] static std::vector<Vector2Int> GetAllPossiblePositionToPlaceWord(std::string_view word,
                                                                                 WordDirection direction,
                                                                                 PlacementRule rule,
                                                                                 const WSLetterGrid& grid, int maxWidth,
                                                                                 int maxHeight);
  [[nodiscard]] static std::vector<Vector2Int> GetAllPossiblePositionToPlaceWordVertical(int length, PlacementRule rule,
                                                                                         const WSLetterGrid& grid,
                                                                                         int maxWidth, int maxHeight);
  [[nodiscard]] static std::vector<Vector2Int> GetAllPossiblePositionToPlaceWordHorizontal(int length,
                                                                                           PlacementRule rule,
                                                                                           const WSLetterGrid& grid,
                                                                                           int maxWidth, int maxHeight);
  // Makes room at a cell that holds a letter; false when a letter would have to leave the grid.
  [[nodiscard]] static bool ApplyPlacementRule(WSLetterGrid& grid, Vector2Int cell, PlacementRule rule);
  [[nodiscard]] static bool SwapTileWhenGenerateBoard(Vector2Int a, Vector2Int b, WSLetterGrid& grid);
  [[nodiscard]] static int GetCurrentMaxBoardWidth(const WSLetterGrid& grid);
  [[nodiscard]] static int GetCurrentMaxHeightOfThisColumn(const WSLetterGrid& grid, int x);
  // The height of each of the first `columns` columns.
  [[nodiscard]] static std::vector<int> ColumnHeights(const WSLetterGrid& grid, int columns);
  [[nodiscard]] static int GetMaxLetterOfThisRow(const WSLetterGrid& grid, int y);
  [[nodiscard]] static int GetCurrentMaxBoardHeight(const WSLetterGrid& grid);
  [[nodiscard]] static Vector2Int GetCharPasFactorBaseOnWordDirection(WordDirection direction);

  // Falling.
  void DropGemDown();
  [[nodiscard]] std::vector<WSCellPair> DropGemDownByColumn(int x);
  // Closes up emptied columns; retargets the pairs of letters that already fell and returns the new pairs.
  [[nodiscard]] std::vector<WSCellPair> DropGemDownByRow(std::vector<WSCellPair>& moves);
  [[nodiscard]] static int ThisLetterHasBeenDropDown(const std::vector<WSCellPair>& moves, Vector2Int cell);
  void MoveTile(Vector2Int from, Vector2Int to);

 private:
  // First (cell, remaining word) in scan order whose reading passes `accept`.
  [[nodiscard]] std::optional<WSSearchWordInfoModel> ScanReadableWord(
      const std::vector<std::string>& remaining, const std::function<bool(const std::string&)>& accept) const;
  [[nodiscard]] std::optional<WSSearchWordInfoModel> CanMakeThisWordByDirection(int x, int y, std::string_view word,
                                                                                Vector2Int step,
                                                                                WordDirection direction) const;
  void ReportActions();

  RandomSource& _random;
  int _width = 0;
  int _height = 0;
  WSLevelModel _levelModel;
  WSLetterGrid _letterList;
  const WSBoardOwner& _wordStackGameManager;
  std::vector<WSPuzzleActionModel> puzzleActions;
  WSBoardChangeCallback _onBoardChange;
  static constexpr Vector2Int _vector2OneMinus{-1, -1};
  std::vector<WSHintDataModel> hintedDataModels;
  int originalWidth = 0;
  int originalHeight = 0;
};

}  // namespace wg
