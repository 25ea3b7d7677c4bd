// Harness commands of the word-search game: start, select, boosts, clock steps, state, leave.
#include <cmath>

#include "account/account_manager.h"
#include "core/word_search_utils.h"
#include "shell/harness/command_fields.h"
#include "shell/harness/harness_replies.h"
#include "shell/harness/harness_session.h"

namespace wg::harness {
namespace {
// One step of WordSearchTick, which turns seconds into steps with its own factor of 60: change
// both together.
constexpr float kFrameSeconds = 1.0f / 60.0f;

}  // namespace

// A level that has ended still counts as running until it is left or replaced, so commands that
// play on it also test _wordSearchEndHandled.
BaseGamePlayModel& HarnessSession::RunningWordSearch() {
  if (!_wordSearch) throw CommandError("no word-search level is running: send ws.start first");
  return *_wordSearch;
}

void HarnessSession::SetWordSearchLevel(std::unique_ptr<BaseGamePlayModel> model) {
  // Dropped before the model is replaced, since the subscription is to the old model's event.
  _wordSearchStatus.Reset();
  _wordSearch = std::move(model);
  _wordSearchEnded.reset();
  _wordSearchEndHandled = false;
  if (!_wordSearch) {
    _saveParticipant.Reset();
    return;
  }
  _wordSearchStatus = _wordSearch->OnGameStatusChangeEvent.Subscribe([this](GameStatus status) {
    // Only the first status change is kept, and it is taken as the end. Nothing is settled here,
    // inside the model's own call; FinishWordSearchIfEnded does that once the command's move is
    // done.
    if (!_wordSearchEnded) _wordSearchEnded = status;
  });
  // Every account save also saves the level in progress, as the game screen does.
  _saveParticipant = _services->account->RegisterSaveParticipant(SaveSlot::GAME_SCREEN, [this] {
    // An ended level is not written back, so a save made while the end is being settled cannot
    // store it as in progress.
    if (_wordSearch && !_wordSearchEnded) _wordSearch->Save(*_services->store);
  });
}

// Called after each command that can end the level. It adds the end to the reply once; the flag is
// set before EndWordSearch, so a later command never settles the same end again.
void HarnessSession::FinishWordSearchIfEnded(Json& reply) {
  if (!_wordSearch || !_wordSearchEnded || _wordSearchEndHandled) return;
  _wordSearchEndHandled = true;
  const LevelEndResult result = _services->flow->EndWordSearch(*_wordSearchEnded, *_wordSearch);
  reply["status"] = EnumName(_wordSearch->gameStatus());
  reply["end"] = EndJson(result);
  _saveParticipant.Reset();
}

Json HarnessSession::WordSearchStart(const Json& command) {
  // TOTAL stands for no forced mode.
  GameMode forced = GameMode::TOTAL;
  if (command.contains("mode")) {
    forced = RequireEnum<GameMode>(command, "mode", "mode");
    if (forced != GameMode::TIME_CHALLENGE) throw CommandError("\"mode\": only TIME_CHALLENGE can be forced");
  }
  // Starting again leaves the running level first, with its save, as going home would.
  if (_wordSearch && !_wordSearchEndHandled) _services->flow->LeaveToHome();
  // Comes after LeaveToHome, which needs the save participant still registered, and before the new
  // start, so a refusal below leaves no level running.
  SetWordSearchLevel(nullptr);
  wg::WordSearchStart start = _services->flow->StartWordSearch(forced);
  switch (start.refusal) {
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
  // Resumed before SetWordSearchLevel subscribes: a status change raised here would otherwise be
  // recorded as the level's end.
  start.model->ResumeGame();
  SetWordSearchLevel(std::move(start.model));
  Json reply = WordSearchLevelReply(*_wordSearch, _services->account->Level());
  reply["resumed"] = start.resumed;
  return reply;
}

// Builds the word from the board itself, so the caller sends only a start, a direction and a
// length, then releases it through the flow as a finished drag.
Json HarnessSession::WordSearchSelect(const Json& command) {
  BaseGamePlayModel& model = RunningWordSearch();
  if (_wordSearchEndHandled) throw CommandError("the level has ended: send ws.start for the next one");
  const int64_t x = RequireInteger(command, "x");
  const int64_t y = RequireInteger(command, "y");
  const WordDirection direction = RequireEnum<WordDirection>(command, "direction", "direction");
  const int64_t length = RequireInteger(command, "length");
  const BoardTileGrid& board = model.boardTileModels();
  if (!board.Contains(static_cast<int>(x), static_cast<int>(y))) {
    throw CommandError("(" + std::to_string(x) + ", " + std::to_string(y) + ") is not on the board");
  }
  if (length < 1) throw CommandError("\"length\" must be at least 1");
  if (model.gameStatus() != GameStatus::PLAYING) throw CommandError("the level is not being played");

  // A drag stops at the board's edge.
  const Vector2Int step = DirectionStep(direction);
  std::string word;
  int cx = static_cast<int>(x), cy = static_cast<int>(y);
  // Contains is tested before each At. With columns 0 to 9, a start at x 8, a step of (1, 0) and a
  // length of 5 give two letters.
  for (int64_t i = 0; i < length && board.Contains(cx, cy); ++i, cx += step.x, cy += step.y) {
    word += board.At(cx, cy)->characterModel().character;
  }
  const BoardPositionModel root{static_cast<int>(x), static_cast<int>(y)};
  const ConnectActionStatus result = _services->flow->ReleaseSelection(model, word, direction, root, {});
  Json reply = {{"word", word}, {"result", EnumName(result)}, {"status", EnumName(model.gameStatus())}};
  FinishWordSearchIfEnded(reply);
  return reply;
}

// A refused boost is a normal reply carrying its code, not an error. The model is asked only after
// CheckBoost succeeds, and its own answer then replaces that result.
Json HarnessSession::WordSearchBoost(CommodityType boost) {
  BaseGamePlayModel& model = RunningWordSearch();
  if (_wordSearchEndHandled) throw CommandError("the level has ended: send ws.start for the next one");
  UseBoostErrorCode result = _services->flow->CheckBoost(boost, GameType::WORD_SEARCH);
  if (result == UseBoostErrorCode::SUCCESS) {
    switch (boost) {
      case CommodityType::BOOST_HINT:
        result = model.UseHintBoost();
        break;
      case CommodityType::BOOST_CLEAR:
        result = model.UseClearBoost();
        break;
      default:
        result = UseBoostErrorCode::LOCKED;
        break;  // the word-search game has no shuffle
    }
  }
  // The inventory is read after the boost was tried, so it shows what is left.
  Json reply = {{"result", EnumName(result)}, {"inventory", InventoryJson()}};
  FinishWordSearchIfEnded(reply);
  return reply;
}

Json HarnessSession::WordSearchTick(const Json& command) {
  BaseGamePlayModel& model = RunningWordSearch();
  const double seconds = RequireNumber(command, "seconds");
  if (seconds < 0 || seconds > 24 * 3600) throw CommandError("\"seconds\" must be between 0 and 86400");
  // Rounded to whole frames: 0.5 s gives 30, 0.01 s gives 1, and 0.008 s gives none.
  const auto frames = static_cast<int64_t>(std::llround(seconds * 60.0));
  // Stops at the frame that ends the level, so the remaining time is not played.
  for (int64_t i = 0; i < frames && !_wordSearchEnded; ++i) model.DoUpdate(kFrameSeconds);
  // Taken before the end is settled, so it describes the level as the last frame left it;
  // FinishWordSearchIfEnded then sets the status and end fields on top.
  Json reply = WordSearchState();
  FinishWordSearchIfEnded(reply);
  return reply;
}

Json HarnessSession::WordSearchState() {
  return WordSearchLevelReply(RunningWordSearch(), _services->account->Level());
}

Json HarnessSession::WordSearchLeave() {
  // Called only for its error when there is no level to leave.
  RunningWordSearch();
  // A settled end has already gone through EndWordSearch, so only an unfinished level is left
  // through the flow, while its save participant is still registered.
  if (!_wordSearchEndHandled) _services->flow->LeaveToHome();
  SetWordSearchLevel(nullptr);
  return Json::object();
}

}  // namespace wg::harness
