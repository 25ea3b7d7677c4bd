// Harness commands of the word-search game: start, select, boosts, clock steps, state, leave.
#include <cmath>

#include "account/account_manager.h"
#include "core/word_search_utils.h"
#include "harness/command_fields.h"
#include "harness/harness_replies.h"
#include "harness/harness_session.h"

namespace wg::harness {
namespace {
// Plays the word-search game for the harness: each command becomes calls on the one
// WordSearchSession, and what comes of them goes back as JSON. A start sets up the level that the
// other commands reach through RunningWordSearch. Select, boost and tick change the level and then
// call FinishWordSearchIfEnded, so the reply to the command that ends a level also carries "end".
// Bad input and refused starts leave as CommandError. A tick advances the level's clock in frames
// of this length.
constexpr float kFrameSeconds = 1.0f / 60.0f;

}  // namespace

// Throws instead of returning null, so a caller may use it as a bare check and drop the result, as
// boost and leave do.
BaseGamePlayModel& HarnessSession::RunningWordSearch() {
  if (!_wordSearch->Model()) throw CommandError("no word-search level is running: send ws.start first");
  return *_wordSearch->Model();
}

void HarnessSession::FinishWordSearchIfEnded(Json& reply) {
  const std::optional<LevelEndResult> result = _wordSearch->FinishIfEnded();
  if (!result) return;
  // Written again because select filled in "status" before the level-end flow ran; a boost reply
  // gets it here for the first time.
  reply["status"] = EnumName(_wordSearch->Model()->Status());
  reply["end"] = EndJson(*result);
}

Json HarnessSession::WordSearchStart(const Json& command) {
  // TOTAL stands for "no mode forced" when the command has no "mode".
  GameMode forced = GameMode::TOTAL;
  if (command.contains("mode")) {
    forced = RequireEnum<GameMode>(command, "mode", "mode");
    if (forced != GameMode::TIME_CHALLENGE) throw CommandError("\"mode\": only TIME_CHALLENGE can be forced");
  }
  // Starting again leaves the running level first, with its save, as going home would.
  _wordSearch->Leave();
  // The running level has been left by now, and a refusal does not undo that.
  switch (_wordSearch->Start(forced)) {
    case StartRefusal::NONE:
      break;
    case StartRefusal::CHALLENGE_LOCKED:
      throw CommandError("the time challenge unlocks at level " +
                         std::to_string(_services->config->ConfigDataModel().TIME_CHALLENGE_CONFIG->unlockLevel));
    case StartRefusal::NOT_ENOUGH_ENERGY:
      throw CommandError("not enough energy for the time challenge");
    case StartRefusal::NO_LEVEL:
      throw CommandError("no level could be generated");
  }
  _wordSearch->DropPreviousLevel();
  RunningWordSearch().ResumeGame();
  Json reply = WordSearchLevelReply(RunningWordSearch(), _services->account->Level());
  reply["resumed"] = _wordSearch->Resumed();
  return reply;
}

Json HarnessSession::WordSearchSelect(const Json& command) {
  BaseGamePlayModel& model = RunningWordSearch();
  RequireNotEnded(*_wordSearch);
  const int64_t x = RequireInteger(command, "x");
  const int64_t y = RequireInteger(command, "y");
  const WordDirection direction = RequireEnum<WordDirection>(command, "direction", "direction");
  const int64_t length = RequireInteger(command, "length");
  const BoardTileGrid& board = model.BoardTileModels();
  // Checked as the numbers sent: narrowed first, x = 2^32 + 2 would be taken for x = 2.
  const std::string cell = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
  const int startX = BoardIndex(x, board.Width(), cell), startY = BoardIndex(y, board.Height(), cell);
  if (length < 1) throw CommandError("\"length\" must be at least 1");
  // RequireNotEnded covers a level whose end has run; this refuses every other state in which no
  // selection can be judged.
  if (model.Status() != GameStatus::PLAYING) throw CommandError("the level is not being played");

  // A drag stops at the board's edge.
  const Vector2Int step = DirectionStep(direction);
  std::string word;
  int cx = startX, cy = startY;
  // On a board 8 wide, x = 6 with step (1, 0) and length 5 reads x = 6 and 7 and stops: a
  // two-letter word, not an error.
  for (int64_t i = 0; i < length && board.Contains(cx, cy); ++i, cx += step.x, cy += step.y) {
    word += board.At(cx, cy)->Character().character;
  }
  const BoardPositionModel root{startX, startY};
  const ConnectActionStatus result = _wordSearch->ReleaseSelection(word, direction, root, {});
  Json reply = {{"word", word}, {"result", EnumName(result)}, {"status", EnumName(model.Status())}};
  FinishWordSearchIfEnded(reply);
  return reply;
}

Json HarnessSession::WordSearchBoost(CommodityType boost) {
  RunningWordSearch();
  RequireNotEnded(*_wordSearch);
  const UseBoostErrorCode result = _wordSearch->UseBoost(boost);
  Json reply = {{"result", EnumName(result)}, {"inventory", InventoryJson()}};
  FinishWordSearchIfEnded(reply);
  return reply;
}

Json HarnessSession::WordSearchTick(const Json& command) {
  BaseGamePlayModel& model = RunningWordSearch();
  const double seconds = RequireNumber(command, "seconds");
  if (seconds < 0 || seconds > 24 * 3600) throw CommandError("\"seconds\" must be between 0 and 86400");
  // Rounded to whole frames: 0.5 s gives 30, 0.01 s gives 1, 0.005 s gives none.
  const auto frames = static_cast<int64_t>(std::llround(seconds * 60.0));
  // The end is asked for before each frame, so time left over after the level ends is not played.
  for (int64_t i = 0; i < frames && !_wordSearch->HasEnded(); ++i) model.DoUpdate(kFrameSeconds);
  Json reply = WordSearchState();
  FinishWordSearchIfEnded(reply);
  return reply;
}

Json HarnessSession::WordSearchState() {
  return WordSearchLevelReply(RunningWordSearch(), _services->account->Level());
}

// Has no RequireNotEnded, so a level whose end has run can still be left.
Json HarnessSession::WordSearchLeave() {
  RunningWordSearch();
  _wordSearch->Leave();
  return Json::object();
}

}  // namespace wg::harness
