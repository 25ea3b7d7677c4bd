// The word-stack board engine: building the starting board, reading words, removing found words, falling.
#include "wordstack/model/ws_letter_board_manager.h"

#include <algorithm>

#include "engine/platform/log.h"

namespace wg {

// Keeps the letters in a grid whose row 0 is the bottom, and plays each found word through to a
// settled board. The constructor fills the grid from saved progress, a fixed layout or generation;
// with saved progress it already asks the owner for the remaining words, so the owner must be able
// to answer by then. OnFoundWord empties the cells, lets letters fall, closes empty columns and
// shuffles when no remaining word can be read. Each step queues an action in puzzleActions, and
// ReportActions hands the whole list to the callback once the grid is final.
WSLetterBoardManager::WSLetterBoardManager(WSLevelModel levelModel, const WSBoardOwner& owner,
                                           WSBoardChangeCallback onBoardChange,
                                           const std::optional<WSLevelProgressDataModel>& oldProgress,
                                           RandomSource& random)
    : _random(random),
      _levelModel(std::move(levelModel)),
      _wordStackGameManager(owner),
      _onBoardChange(std::move(onBoardChange)) {
  if (oldProgress) {
    _letterList = GeneratePuzzleFromLayout(oldProgress->Layout);
    hintedDataModels = oldProgress->HintedWords;
    const auto remaining = _wordStackGameManager.GetRemainWords();
    for (const auto& mark : hintedDataModels) {
      // Only hint marks whose word is still to be found light up their letter again; the other
      // marks stay in the list.
      if (mark.BoostType != CommodityType::BOOST_HINT) continue;
      if (std::find(remaining.begin(), remaining.end(), mark.Word) == remaining.end()) continue;
      if (WSLetterModel* letter = _letterList.Get(mark.PosX, mark.PosY)) letter->SetHinted(true);
    }
  } else if (_levelModel.HasPrefixLayout()) {
    _letterList = GeneratePuzzleFromLayout(*_levelModel.PrefixLayout);
  } else {
    for (int attempt = 0; attempt < GENERATION_ATTEMPTS; ++attempt) {
      // GeneratePuzzle may change the list it is given, so each attempt starts from a fresh copy
      // in the level's order. The grid is stored before the success test, so after a last failed
      // attempt that board stays in use.
      std::vector<std::string> words = _levelModel.WordList;
      WSGeneratedBoard board = GeneratePuzzle(words, false);
      _letterList = std::move(board.grid);
      _width = board.width;
      _height = board.height;
      if (board.success) break;
      if (attempt == GENERATION_ATTEMPTS - 1) Log::Error("Init WSLetterBoardManager failed " + _levelModel.Id);
    }
  }
  originalWidth = _width;
  // A board 6 high gets 7 here, while one already 13 high stays at 13.
  originalHeight = std::min(MAX_BOARD_HEIGHT, _height + EXTRA_HEIGHT_FOR_SHUFFLE);
}

WSLetterGrid WSLetterBoardManager::GeneratePuzzleFromLayout(const WSLayoutDataModel& layout) {
  _width = layout.Rows.empty() ? 0 : static_cast<int>(layout.Rows[0].Letters.size());
  _height = static_cast<int>(layout.Rows.size());
  WSLetterGrid grid(_width, _height);
  for (int y = 0; y < _height; ++y) {
    const auto& letters = layout.Rows[static_cast<std::size_t>(y)].Letters;
    // A row shorter than row 0 leaves its last cells empty, and only the first character of an
    // entry is used.
    const int count = std::min(_width, static_cast<int>(letters.size()));
    for (int x = 0; x < count; ++x) {
      const std::string& entry = letters[static_cast<std::size_t>(x)];
      if (!entry.empty()) grid.Put(x, y, entry[0]);
    }
  }
  return grid;
}

std::optional<WSSearchWordInfoModel> WSLetterBoardManager::CanMakeThisWordByDirection(int x, int y,
                                                                                      std::string_view word,
                                                                                      Vector2Int step,
                                                                                      WordDirection direction) const {
  // The text read must equal the word, or the word reversed; compared letter by letter as it is read.
  const int length = static_cast<int>(word.size());
  // Both readings are tested in one pass. For TEA over cells 4, 5, 6 holding A, E, T, forward
  // fails at once and backward holds, so the cells are returned as 6, 5, 4, with T first. A
  // palindrome keeps the forward order.
  bool forward = true;
  bool backward = true;
  int read = 0;
  for (; read < length && (forward || backward); ++read) {
    const WSLetterModel* letter = _letterList.Get(x + read * step.x, y + read * step.y);
    if (!letter) break;
    forward = forward && letter->Letter() == word[static_cast<std::size_t>(read)];
    backward = backward && letter->Letter() == word[static_cast<std::size_t>(length - 1 - read)];
  }
  if (read < length || (!forward && !backward)) return std::nullopt;
  std::vector<Vector2Int> cells;
  cells.reserve(static_cast<std::size_t>(length));
  for (int k = 0; k < length; ++k) cells.push_back({x + k * step.x, y + k * step.y});
  if (!forward) std::reverse(cells.begin(), cells.end());
  return WSSearchWordInfoModel(std::string(word), std::move(cells), direction);
}

std::optional<WSSearchWordInfoModel> WSLetterBoardManager::CanMakeThisWord(int x, int y, std::string_view word) const {
  const int length = static_cast<int>(word.size());
  std::optional<WSSearchWordInfoModel> found;
  // Each test reads the run both ways, so a scan over the whole board meets every straight word
  // from its left or bottom end. Horizontal readings win over vertical ones at the same cell.
  if (x + length <= _width) found = CanMakeThisWordByDirection(x, y, word, {1, 0}, WordDirection::HORIZONTAL);
  if (!found && x - length >= 0) found = CanMakeThisWordByDirection(x, y, word, {-1, 0}, WordDirection::HORIZONTAL);
  if (!found && y + length <= _height) found = CanMakeThisWordByDirection(x, y, word, {0, 1}, WordDirection::VERTICAL);
  if (!found && y - length >= 0) found = CanMakeThisWordByDirection(x, y, word, {0, -1}, WordDirection::VERTICAL);
  return found;
}

bool WSLetterBoardManager::IsOutOfMove() const {
  const auto remaining = _wordStackGameManager.GetRemainWords();
  // An empty word list also counts as out of move, which is why OnFoundWord checks for remaining
  // words first.
  if (remaining.empty() || _width == 0) return true;
  return !ScanReadableWord(remaining, [](const std::string&) { return true; });
}

std::optional<WSSearchWordInfoModel> WSLetterBoardManager::ScanReadableWord(
    const std::vector<std::string>& remaining, const std::function<bool(const std::string&)>& accept) const {
  for (int x = 0; x < _width; ++x) {
    for (int y = 0; y < _height; ++y) {
      for (const auto& word : remaining) {
        if (!accept(word)) continue;
        if (auto info = CanMakeThisWord(x, y, word)) return info;
      }
    }
  }
  return std::nullopt;
}

void WSLetterBoardManager::OnFoundWord(const std::string& word, const std::vector<Vector2Int>& selectedTilesPos) {
  std::vector<WSLetterGrid::Cell> removed;
  // The letters move into `removed` rather than being dropped, because the action is built from
  // pointers to them; they live until this method returns, after the report. A cell listed twice
  // is skipped the second time, as it is already empty.
  for (const Vector2Int cell : selectedTilesPos) {
    if (!_letterList.HasLetter(cell.x, cell.y)) continue;
    removed.push_back(std::move(_letterList.CellAt(cell)));
    _letterList.CellAt(cell).reset();
  }
  if (!removed.empty()) {
    WSPuzzleActionModel destroy(PuzzleActionType::DESTROY_LETTER);
    std::vector<const WSLetterModel*> letters;
    letters.reserve(removed.size());
    for (const auto& letter : removed) letters.push_back(letter.get());
    destroy.AddGems(letters);
    destroy.AddWord(word);
    AddPuzzleAction(std::move(destroy));
  }
  // Read after the removal: the owner should no longer list this word, or it would still count as
  // one to be read. After the last word nothing falls, and only the removal is reported.
  auto remaining = _wordStackGameManager.GetRemainWords();
  if (!remaining.empty()) {
    DropGemDown();
    if (IsOutOfMove()) {
      if (auto shuffle = Shuffle(remaining)) AddPuzzleAction(std::move(*shuffle));
    }
  }
  ReportActions();
}

void WSLetterBoardManager::ReportActions() {
  // Handed over as its own list, so a receiver that starts another operation cannot disturb it.
  std::vector<WSPuzzleActionModel> actions = std::move(puzzleActions);
  // A moved-from vector has no guaranteed content, so it is cleared before the callback can queue
  // new actions.
  puzzleActions.clear();
  if (_onBoardChange) _onBoardChange(actions);
}

WSLayoutDataModel WSLetterBoardManager::SaveLayout() const {
  WSLayoutDataModel layout;
  layout.Rows.resize(static_cast<std::size_t>(_height));
  for (int y = 0; y < _height; ++y) {
    auto& letters = layout.Rows[static_cast<std::size_t>(y)].Letters;
    letters.resize(static_cast<std::size_t>(_width));
    for (int x = 0; x < _width; ++x) {
      if (const WSLetterModel* letter = _letterList.Get(x, y)) letters[static_cast<std::size_t>(x)] = letter->Letter();
    }
  }
  return layout;
}

void WSLetterBoardManager::DestroyGem(const WSLetterModel* letter) {
  // The letter must be the very one standing at its own position; a model that is not on this grid
  // changes nothing.
  if (!letter || _letterList.Get(letter->Pos()) != letter) return;
  _letterList.CellAt(letter->Pos()).reset();
}

std::string WSLetterBoardManager::PrintBoard() const {
  std::string text;
  for (int y = _height - 1; y >= 0; --y) {
    for (int x = 0; x < _width; ++x) {
      const WSLetterModel* letter = _letterList.Get(x, y);
      text += letter ? std::string("[ ") + letter->Letter() + " ]" : std::string("[ - ]");
    }
    text += "\n";
  }
  return text;
}

void WSLetterBoardManager::DropGemDown() {
  std::vector<WSCellPair> moves;
  for (int x = 0; x < _width; ++x) {
    const auto columnMoves = DropGemDownByColumn(x);
    moves.insert(moves.end(), columnMoves.begin(), columnMoves.end());
  }
  // Columns must have fallen first: only then does an empty cell in row 0 mean that the whole
  // column is empty.
  const auto shifted = DropGemDownByRow(moves);
  moves.insert(moves.end(), shifted.begin(), shifted.end());
  WSPuzzleActionModel drop(PuzzleActionType::LETTER_DROP_DOWN);
  drop.AddSwapGems(moves, _width, _height);
  AddPuzzleAction(std::move(drop));
}

std::vector<WSCellPair> WSLetterBoardManager::DropGemDownByColumn(int x) {
  std::vector<WSCellPair> moves;
  // Each empty cell below a letter lets it fall one row.
  int fall = 0;
  for (int y = 0; y < _height; ++y) {
    if (!_letterList.HasLetter(x, y)) {
      // With letters at rows 0 and 3 and a height of 5, rows 1 and 2 raise fall to 2 and the upper
      // letter lands on row 1. The top row is not counted, since nothing lies above it.
      if (y <= _height - 2) ++fall;
      continue;
    }
    if (fall > 0 && y >= 1) {
      MoveTile({x, y}, {x, y - fall});
      moves.push_back({{x, y}, {x, y - fall}});
    }
  }
  return moves;
}

std::vector<WSCellPair> WSLetterBoardManager::DropGemDownByRow(std::vector<WSCellPair>& moves) {
  std::vector<WSCellPair> added;
  // Column 0 never counts as empty: an emptied first column stays empty.
  std::vector<int> shift(static_cast<std::size_t>(std::max(_width, 0)), 0);
  int emptyColumns = 0;
  for (int x = 0; x < _width; ++x) {
    shift[static_cast<std::size_t>(x)] = emptyColumns;
    // Counted after the column's own shift is stored, so a gap moves only the columns to its
    // right. In a width of 5 with columns 1 and 3 empty, the shifts are 0, 0, 1, 1, 2: column 2
    // goes to 1 and column 4 to 2.
    if (x >= 1 && x <= _width - 2 && !_letterList.HasLetter(x, 0)) ++emptyColumns;
  }
  for (int x = 0; x < _width; ++x) {
    const int s = shift[static_cast<std::size_t>(x)];
    if (s == 0) continue;
    for (int y = 0; y < _height; ++y) {
      if (!_letterList.HasLetter(x, y)) continue;
      const Vector2Int from{x, y};
      const Vector2Int to{x - s, y};
      MoveTile(from, to);
      // A letter that fell from (2, 3) to (2, 1) and now slides to (1, 1) keeps one pair, (2, 3)
      // to (1, 1). Going left to right, a retargeted pair ends left of the columns still to come,
      // so it cannot match a later letter.
      const int earlier = ThisLetterHasBeenDropDown(moves, from);
      if (earlier >= 0) {
        moves[static_cast<std::size_t>(earlier)].to = to;
      } else {
        added.push_back({from, to});
      }
    }
  }
  return added;
}

int WSLetterBoardManager::ThisLetterHasBeenDropDown(const std::vector<WSCellPair>& moves, Vector2Int cell) {
  for (std::size_t i = 0; i < moves.size(); ++i) {
    if (moves[i].to == cell) return static_cast<int>(i);
  }
  return -1;
}

void WSLetterBoardManager::MoveTile(Vector2Int from, Vector2Int to) {
  if (!_letterList.Contains(from) || !_letterList.Contains(to) || from == to) return;
  auto letter = std::move(_letterList.CellAt(from));
  _letterList.CellAt(from).reset();
  // The model's position must follow its cell, since DestroyGem finds letters by it. Whatever
  // stood at the target is replaced, so callers move letters only into emptied cells.
  if (letter) letter->UpdatePos(to.x, to.y);
  _letterList.CellAt(to) = std::move(letter);
}

}  // namespace wg
