// Solving a word-stack level by reading one word after another.
#include "wordstack/model/level_solver.h"

#include "engine/platform/log.h"
#include "wordstack/model/word_stack_game_manager.h"

namespace wg {

// Plays the level with a real WordStackGameManager: the board engine picks a readable word,
// ValidateWord plays it, and the resulting action lists come back through onChange, which fills in
// the shuffle count and the win. The two calls belong together, since picking a word does not
// change the board.
WSSolveResult SolveWSLevel(const WSLevelModel& level, RandomSource& random) {
  WSSolveResult result;
  if (level.WordList.empty()) {
    result.problem = "the level has no words";
    return result;
  }
  auto onChange = [&](std::vector<WSPuzzleActionModel>& actions) {
    for (const auto& action : actions) {
      if (action.Type == WSPuzzleActionType::SHUFFLE) ++result.shuffles;
      if (action.Type == WSPuzzleActionType::WIN) result.won = true;
    }
  };
  WordStackGameManager game(level, onChange, std::nullopt, nullptr, random);
  // Each accepted word is a newly found listed one, so the list size bounds the steps: three words
  // need at most three.
  for (std::size_t step = 0; step < level.WordList.size() && !result.won; ++step) {
    const auto info = game.LetterBoardManager().CheatSolveOneWord();
    if (!info) {
      result.problem = "stuck with " + std::to_string(game.GetRemainWords().size()) +
                       " words left that cannot be read:\n" + game.LetterBoardManager().PrintBoard();
      return result;
    }
    if (game.ValidateWord(info->Word, info->Positions) != ConnectActionStatus::CORRECT_WORD) {
      result.problem = "the word " + info->Word + " was read but not accepted";
      return result;
    }
  }
  if (!result.won) result.problem = "every word was found but the level was not won (a listed word twice?)";
  return result;
}

}  // namespace wg
