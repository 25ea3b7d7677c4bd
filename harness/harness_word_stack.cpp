// Harness commands of the word-stack game: start, select a run of cells, boosts, state, leave.
#include <cstdint>

#include "account/account_manager.h"
#include "harness/command_fields.h"
#include "harness/harness_session.h"

namespace wg::harness {
namespace {
// Plays the word-stack game for the harness, with cells as [x, y] pairs in and out. The board
// hands its actions to a callback given at the start, which gathers them in _stackActions. Start,
// select and boost empty that list, act, and then let TakeStackActions turn what arrived into the
// reply and run the level's end on a win; a new playing command must keep that order. The state
// command reads the board without touching the list.
Json CellJson(Vector2Int cell) { return Json::array({cell.x, cell.y}); }

Json ActionJson(const WSPuzzleActionModel& action) {
  Json json = {{"type", EnumName(action.Type)}};
  switch (action.Type) {
    case WSPuzzleActionType::DESTROY_LETTER: {
      Json cells = Json::array();
      std::string letters;
      // One pass fills both, so the letter at position i of "letters" stood in entry i of "cells".
      for (const WSLetterModel& gem : action.Gems) {
        cells.push_back(CellJson(gem.Pos()));
        letters += gem.Letter();
      }
      json["cells"] = cells;
      json["letters"] = letters;
      json["words"] = action.Words;
      break;
    }
    case WSPuzzleActionType::LETTER_DROP_DOWN:
    case WSPuzzleActionType::SHUFFLE: {
      Json pairs = Json::array();
      for (const WSCellPair& pair : action.SwapGems)
        pairs.push_back({{"from", CellJson(pair.from)}, {"to", CellJson(pair.to)}});
      json["pairs"] = pairs;
      // HintedLetter has two uses: here it goes out as "extent", under HINT as the hinted "cell".
      json["extent"] = CellJson(action.HintedLetter);
      break;
    }
    case WSPuzzleActionType::HINT:
      json["cell"] = CellJson(action.HintedLetter);
      break;
    case WSPuzzleActionType::HINT_FULL_WORD:
      json["words"] = action.Words;
      break;
    // Other types go out with "type" alone.
    default:
      break;
  }
  return json;
}

// Character x of string y is the cell [x, y], with '.' for an empty cell: A at x = 0 and C at x =
// 2 on a board 3 wide give "A.C".
Json GridJson(const WSLetterBoardManager& board) {
  Json grid = Json::array();
  for (int y = 0; y < board.Height(); ++y) {
    std::string row;
    for (int x = 0; x < board.Width(); ++x) {
      const WSLetterModel* letter = board.LetterList().Get(x, y);
      row += letter ? letter->Letter() : '.';
    }
    grid.push_back(row);
  }
  return grid;
}

// Every state but WIN is reported as PLAYING.
const char* StateName(WordStackGameManager::GameState state) {
  return state == WordStackGameManager::GameState::WIN ? "WIN" : "PLAYING";
}
}  // namespace

WordStackGameManager& HarnessSession::RunningStack() {
  if (!_stack->Manager()) throw CommandError("no word-stack level is running: send stack.start first");
  return *_stack->Manager();
}

Json HarnessSession::StackStart() {
  _stackActions.clear();
  const bool started = _stack->Start([this](std::vector<WSPuzzleActionModel>& actions) {
    // Appended as copies: several batches within one command keep their order, and the list does
    // not depend on the board's vector once the callback returns.
    for (auto& action : actions) _stackActions.push_back(action);
  });
  if (!started) {
    throw CommandError("word-stack level " + std::to_string(_services->account->WordStackLevel()) +
                       " is not available yet (coming soon)");
  }
  Json reply = StackState();
  reply["resumed"] = _stack->Resumed();
  reply["actions"] = TakeStackActions(reply);
  return reply;
}

Json HarnessSession::TakeStackActions(Json& reply) {
  Json actions = Json::array();
  for (const WSPuzzleActionModel& action : _stackActions) actions.push_back(ActionJson(action));
  // FinishIfWon looks for the win in this same list, so the list may be cleared only afterwards.
  if (const std::optional<LevelEndResult> end = _stack->FinishIfWon(_stackActions)) reply["end"] = EndJson(*end);
  _stackActions.clear();
  return actions;
}

// Checks the shape of the cells, their place on the board, the straight run and the letters, in
// that order, before ValidateWord is called; a command refused on the way leaves the level as it
// was.
Json HarnessSession::StackSelect(const Json& command) {
  WordStackGameManager& manager = RunningStack();
  RequireNotEnded(*_stack);
  auto it = command.find("cells");
  if (it == command.end() || !it->is_array() || it->empty()) {
    throw CommandError("\"cells\" must be a non-empty array of [x, y] pairs");
  }
  const WSLetterBoardManager& board = manager.LetterBoardManager();
  std::vector<Vector2Int> cells;
  for (const Json& cell : *it) {
    // The size is tested before cell[0] and cell[1] are read, since a const JSON array must not be
    // indexed past its end.
    if (!cell.is_array() || cell.size() != 2 || !cell[0].is_number_integer() || !cell[1].is_number_integer()) {
      throw CommandError("\"cells\" must be a non-empty array of [x, y] pairs");
    }
    // On the board before anything is narrowed or subtracted: a cell is never wrapped into another one.
    const std::string name = "[" + cell[0].dump() + ", " + cell[1].dump() + "]";
    cells.push_back({BoardIndex(cell[0], board.Width(), name), BoardIndex(cell[1], board.Height(), name)});
  }
  // A drag makes a straight, gap-free run in one of the four directions.
  if (cells.size() > 1) {
    const Vector2Int step{cells[1].x - cells[0].x, cells[1].y - cells[0].y};
    // [2,3] to [3,3] is step (1, 0) with sum 1 and passes. A diagonal to [3,4] and a gap to [4,3]
    // both give 2, and the same cell twice gives 0.
    const bool straight = (std::abs(step.x) + std::abs(step.y)) == 1;
    for (std::size_t i = 1; straight && i < cells.size(); ++i) {
      // Each later pair must repeat the first step, so turning back is refused: [0,0], [1,0],
      // [0,0] has steps (1, 0) and (-1, 0).
      if (cells[i].x - cells[i - 1].x != step.x || cells[i].y - cells[i - 1].y != step.y) {
        throw CommandError("the cells are not a straight run without gaps");
      }
    }
    if (!straight) throw CommandError("the cells are not a straight run without gaps");
  }
  // Letters are joined in the order sent, so the same run sent from its other end spells the word
  // backwards.
  std::string word;
  for (const Vector2Int& cell : cells) {
    const WSLetterModel* letter = board.LetterList().Get(cell);
    if (!letter) {
      throw CommandError("no letter at [" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + "]");
    }
    word += letter->Letter();
  }
  _stackActions.clear();
  const ConnectActionStatus result = manager.ValidateWord(word, cells);
  Json reply = {{"word", word}, {"result", EnumName(result)}};
  // The session hears the verdict before TakeStackActions can run the level's end, so a bonus word
  // is dealt with while the level is still open.
  const FoundWordOutcome outcome = _stack->OnJudged(result, word);
  if (outcome.bonusPayout) {
    reply["bonusPayout"] = {{"type", EnumName(outcome.bonusPayout->RewardType)},
                            {"quantity", outcome.bonusPayout->RewardQuantity}};
    // The offer takes the payout's own type and quantity: a payout of 10 puts another 10 on offer.
    OfferReward(AdsPlacement::REWARD_DOUBLE_DAILY_QUEST, RewardSource::BONUS_WORD_ADS,
                {RewardItemModel(outcome.bonusPayout->RewardType, outcome.bonusPayout->RewardQuantity)});
  }
  reply["actions"] = TakeStackActions(reply);
  // The board is held by reference, so grid and size show it as it stands after the word was
  // judged.
  reply["grid"] = GridJson(board);
  reply["width"] = board.Width();
  reply["height"] = board.Height();
  reply["status"] = StateName(manager.State());
  return reply;
}

Json HarnessSession::StackBoost(CommodityType boost) {
  RunningStack();
  RequireNotEnded(*_stack);
  _stackActions.clear();
  const UseBoostErrorCode result = _stack->UseBoost(boost);
  Json reply = {{"result", EnumName(result)}};
  reply["actions"] = TakeStackActions(reply);
  // Read last, after any level end that TakeStackActions has run.
  reply["inventory"] = InventoryJson();
  return reply;
}

Json HarnessSession::StackState() {
  WordStackGameManager& manager = RunningStack();
  const WSLetterBoardManager& board = manager.LetterBoardManager();
  Json hinted = Json::array();
  // Goes column by column, so "hinted" is sorted by x and then y, unlike the rows of "grid".
  for (int x = 0; x < board.Width(); ++x) {
    for (int y = 0; y < board.Height(); ++y) {
      const WSLetterModel* letter = board.LetterList().Get(x, y);
      if (letter && letter->Hinted()) hinted.push_back(CellJson({x, y}));
    }
  }
  return {{"level", _stack->Level()},
          {"id", manager.LevelModel().Id},
          {"title", manager.LevelModel().Title},
          {"width", board.Width()},
          {"height", board.Height()},
          {"grid", GridJson(board)},
          {"words", manager.LevelModel().WordList},
          {"found", manager.FoundWords()},
          {"bonus", manager.BonusWords()},
          {"revealed", board.GetHintedWordByBoost(CommodityType::BOOST_CLEAR)},
          {"hinted", hinted},
          {"status", StateName(manager.State())}};
}

Json HarnessSession::StackLeave() {
  RunningStack();
  _stack->Leave();
  return Json::object();
}

}  // namespace wg::harness
