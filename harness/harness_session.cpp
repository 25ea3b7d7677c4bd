// Harness session: start-up, the command table, and the account, time and store commands.
#include "harness/harness_session.h"

#include <cmath>
#include <iostream>

#include "engine/platform/clock.h"
#include "engine/platform/json_limits.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/platform/sqlite_key_value_store.h"
#include "engine/platform/user_folder.h"
#include "game/chapter_proof_file.h"
#include "harness/command_fields.h"
#include "harness/harness_replies.h"

namespace wg::harness {
namespace {
// Runs the game from lines of text: each line is parsed as a JSON command, looked up by its "cmd"
// in a table and answered with one JSON line. The command methods change the shared services and
// return only their own fields; Handle adds "ok" and turns exceptions into error replies. Commands
// that give out rewards also leave an offer in _offers, which the advertisement commands use up
// later. Seed and clock are set before the services start, because these are handed the global
// clock and random engine.
Json ValueJson(const AnalyticsValue& value) {
  if (const auto* number = std::get_if<int32_t>(&value)) return *number;
  return std::get<std::string>(value);
}
}  // namespace

// Gives null when the time, the store or the services fail, with the reason in `error` if the
// caller passed one. Seed, time and offset belong to the whole process and stay set even when a
// later step fails.
std::unique_ptr<HarnessSession> HarnessSession::Start(const HarnessOptions& options, std::string* error) {
  if (options.seed) Random::SeedAll(*options.seed);
  if (options.utc) {
    auto utc = ParseIsoUtc(*options.utc);
    if (!utc) {
      if (error) *error = "--utc: " + QuotedPrefix(*options.utc) + " is not a time like 2026-12-23T08:00:00Z";
      return nullptr;
    }
    Clock::Global().SetFixedUtc(*utc);
  }
  if (options.tzOffsetMinutes) Clock::Global().SetUtcOffsetMinutes(*options.tzOffsetMinutes);

  std::filesystem::path storePath = options.store;
  if (options.store.empty()) {
    // Taking an error code keeps a failed creation from throwing out of Start, which RunHarness
    // calls without a try block; the store's own opening decides whether the path can be used.
    std::error_code ignored;
    std::filesystem::create_directories(UserDataFolder(), ignored);
    storePath = UserDataFolder() / "harness.db";
  }
  StoreOpening opening = SqliteKeyValueStore::OpenStore(storePath);
  if (!opening.store) {
    if (error) *error = opening.message;
    return nullptr;
  }
  auto store = std::move(opening.store);
  auto sink = std::make_unique<RecordingAnalyticsSink>();
  // The raw pointer is taken before the sink is moved into the services. It does not own the sink,
  // so _analytics may be used only while _services lives.
  RecordingAnalyticsSink* recording = sink.get();
  auto services =
      GameServices::Start(options.dataFolder, {Clock::Global(), Random::Engine()}, std::move(store), std::move(sink),
                          options.adOptions, error, true, ChapterProofFile::Beside(storePath));
  if (!services) return nullptr;

  std::unique_ptr<HarnessSession> session(new HarnessSession());
  session->_services = std::move(services);
  session->_analytics = recording;
  session->_wordSearch = std::make_unique<WordSearchSession>(*session->_services);
  session->_stack = std::make_unique<WordStackSession>(*session->_services);
  session->RegisterCommands();
  return session;
}

// Resetting by hand keeps this order whatever the order of the members. A stack session's
// destructor resets its save subscription, which it got from the account.
HarnessSession::~HarnessSession() {
  // The sessions unregister from the account before the services go.
  _stack.reset();
  _wordSearch.reset();
}

void HarnessSession::RegisterCommands() {
  // Wraps a method that takes no command, so extra fields sent with such a command are ignored
  // rather than refused. Both wrappers capture `this`, so the table must not outlive the session.
  auto plain = [this](Json (HarnessSession::*method)()) {
    return [this, method](const Json&) { return (this->*method)(); };
  };
  auto with = [this](Json (HarnessSession::*method)(const Json&)) {
    return [this, method](const Json& command) { return (this->*method)(command); };
  };
  // A handler has to return an object, since Handle then writes "ok" into its reply by key.
  _commands = {
      {"account", plain(&HarnessSession::Account)},
      {"save", plain(&HarnessSession::Save)},
      {"clock", with(&HarnessSession::SetClock)},
      {"gift", plain(&HarnessSession::Gift)},
      {"store", with(&HarnessSession::ReadStore)},
      {"analytics", plain(&HarnessSession::Analytics)},
      {"moveTo", with(&HarnessSession::MoveTo)},
      {"quest.start", plain(&HarnessSession::QuestStart)},
      {"quest.claim", plain(&HarnessSession::QuestClaim)},
      {"quit",
       [this](const Json&) {
         // Only the flag is set here: the reply to "quit" is still written, and RunHarness stops
         // before it reads another line.
         _quit = true;
         return Json::object();
       }},
      {"ws.start", with(&HarnessSession::WordSearchStart)},
      {"ws.select", with(&HarnessSession::WordSearchSelect)},
      {"ws.hint", [this](const Json&) { return WordSearchBoost(CommodityType::BOOST_HINT); }},
      {"ws.clear", [this](const Json&) { return WordSearchBoost(CommodityType::BOOST_CLEAR); }},
      {"ws.shuffle", [this](const Json&) { return WordSearchBoost(CommodityType::BOOST_SHUFFLE); }},
      {"ws.tick", with(&HarnessSession::WordSearchTick)},
      {"ws.state", plain(&HarnessSession::WordSearchState)},
      {"ws.leave", plain(&HarnessSession::WordSearchLeave)},
      {"stack.start", plain(&HarnessSession::StackStart)},
      {"stack.select", with(&HarnessSession::StackSelect)},
      {"stack.hint", [this](const Json&) { return StackBoost(CommodityType::BOOST_HINT); }},
      {"stack.clear", [this](const Json&) { return StackBoost(CommodityType::BOOST_CLEAR); }},
      {"stack.shuffle", [this](const Json&) { return StackBoost(CommodityType::BOOST_SHUFFLE); }},
      {"stack.state", plain(&HarnessSession::StackState)},
      {"stack.leave", plain(&HarnessSession::StackLeave)},
      {"ads.watch", with(&HarnessSession::AdsWatch)},
      {"energy.offer", plain(&HarnessSession::EnergyOffer)},
      {"levelEnd.collect", plain(&HarnessSession::LevelEndCollect)},
  };
}

std::string HarnessSession::HandleLine(std::string_view line) {
  std::string error;
  auto command = ParseJson(line, &error);
  Json reply;
  if (!command) {
    reply = {{"ok", false}, {"error", "not JSON: " + error}};
  } else if (!command->is_object()) {
    reply = {{"ok", false}, {"error", "a command must be a JSON object"}};
  } else {
    reply = Handle(*command);
  }
  // Without indentation the reply holds no line breaks, which keeps one reply to one line. Invalid
  // UTF-8 is replaced instead of throwing, as this call stands outside the try block in Handle.
  return reply.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json HarnessSession::Handle(const Json& command) {
  try {
    const std::string name = RequireText(command, "cmd");
    auto it = _commands.find(name);
    if (it == _commands.end()) throw CommandError("unknown command " + QuotedPrefix(name));
    // The count tells whether this command saved at all. LastSaveResult alone could still hold an
    // earlier failure, and a command that only reads would then be answered as failed.
    const uint64_t savesBefore = _services->account->SaveCount();
    Json reply = it->second(command);
    reply["ok"] = true;
    // A command whose save did not reach the disk is not acknowledged: what it changed lives only in memory.
    const AccountManager& account = *_services->account;
    if (account.SaveCount() != savesBefore && account.LastSaveResult() != StoreResult::OK) {
      // The command's other fields stay in the reply beside the error, so the caller still sees
      // what changed in memory.
      reply["ok"] = false;
      reply["error"] = "progress could not be saved: " + std::string(StoreResultReason(account.LastSaveResult()));
    }
    return reply;
  } catch (const CommandError& e) {
    // CommandError is itself a std::exception, so it has to be caught first; in the other order a
    // mistyped field would be logged and answered as an internal error.
    return {{"ok", false}, {"error", e.what()}};
  } catch (const std::exception& e) {
    // A fault of ours, not of the input: reported, and the harness goes on.
    Log::Error(std::string("harness: ") + e.what());
    return {{"ok", false}, {"error", std::string("internal error: ") + e.what()}};
  }
}

Json HarnessSession::InventoryJson() { return InventoryReply(*_services); }

// Keeps the order of the rewards, and an empty list gives [] rather than null.
Json HarnessSession::RewardsJson(const std::vector<RewardItemModel>& rewards) {
  Json list = Json::array();
  for (const auto& item : rewards) list.push_back({{"type", EnumName(item.type)}, {"quantity", item.quantity}});
  return list;
}

// After a loss, or a win without rewards, no level-end offer is left and levelEnd.collect is
// refused. The offer keeps its own copy of the rewards, so `result` need not outlive the call.
Json HarnessSession::EndJson(const LevelEndResult& result) {
  // A new level end replaces the last one's screen; only a won chapter's chest may be doubled.
  _offers.erase(AdsPlacement::REWARD_DOUBLE_LEVEL_END);
  if (result.status == GameStatus::WIN && !result.rewards.empty())
    OfferReward(AdsPlacement::REWARD_DOUBLE_LEVEL_END, RewardSource::EPISODE_ADS, result.rewards);
  const AccountManager& account = *_services->account;
  return {{"status", EnumName(result.status)},
          {"rewards", RewardsJson(result.rewards)},
          {"level", account.Level()},
          {"stackLevel", account.WordStackLevel()},
          {"chapter", account.GetCurrentChapter()}};
}

Json HarnessSession::Account() { return AccountReply(*_services); }

// The outcome is not looked at here: Handle compares the save count and reports a failed write.
Json HarnessSession::Save() {
  _services->account->Save();
  return Json::object();
}

Json HarnessSession::SetClock(const Json& command) {
  // When both fields are sent, "utc" wins and "advanceSeconds" is not read.
  if (command.contains("utc")) {
    const std::string text = RequireText(command, "utc");
    auto utc = ParseIsoUtc(text);
    if (!utc) throw CommandError(R"("utc": )" + QuotedPrefix(text) + " is not a time like 2026-12-23T08:00:00Z");
    Clock::Global().SetFixedUtc(*utc);
  } else if (command.contains("advanceSeconds")) {
    const double seconds = RequireNumber(command, "advanceSeconds");
    // The bound keeps the conversion below in range: 1.0e10 seconds is 1.0e13 milliseconds, far
    // under the 64-bit limit. RequireNumber has already refused infinities and NaN. Negative
    // values pass this test, and fractions below a millisecond are cut off, so 1.5 moves the clock
    // by 1500 and 0.0004 by 0.
    if (std::fabs(seconds) > 1.0e10) throw CommandError("\"advanceSeconds\" is out of range");
    // Each move is bounded above; their sum is bounded by the clock, which refuses to pass its last time.
    if (!Clock::Global().Advance(static_cast<int64_t>(seconds * 1000.0))) {
      throw CommandError("\"advanceSeconds\" would take the clock past the year 9999; the clock is unchanged");
    }
  } else {
    throw CommandError(R"(give "utc" or "advanceSeconds")");
  }
  return {{"utc", FormatIsoUtc(Clock::Global().UtcMillis())}};
}

Json HarnessSession::Gift() {
  AccountManager& account = *_services->account;
  // Tested before claiming, so that a refused command leaves the gift and any open offer as they
  // were.
  if (!account.CanClaimDailyGift()) {
    throw CommandError(account.IsDailyGiftUnlocked() ? "the daily gift was already claimed today"
                                                     : "the daily gift is not unlocked yet");
  }
  const std::vector<RewardItemModel> rewards = _services->flow->ClaimDailyGift();
  // The gift itself is already claimed; this only records what a later ads.watch for this
  // placement may pay, replacing any older gift offer.
  OfferReward(AdsPlacement::REWARD_DOUBLE_DAILY_GIFT, RewardSource::DAILY_GIFT_ADS, rewards);
  return {{"rewards", RewardsJson(rewards)}};
}

Json HarnessSession::ReadStore(const Json& command) {
  const std::string key = RequireText(command, "key");
  const KeyValueStore& store = *_services->store;
  Json reply = {{"exists", store.Has(key)}, {"value", nullptr}};
  // Text is tried first, then an integer. A key readable as neither gives "exists": true with a
  // null value, which sets it apart from an absent key.
  if (auto text = store.GetText(key)) {
    reply["value"] = *text;
  } else if (auto number = store.GetInteger(key)) {
    reply["value"] = *number;
  }
  return reply;
}

Json HarnessSession::Analytics() {
  Json events = Json::array();
  for (const AnalyticsEvent& event : _analytics->events) {
    Json params = Json::object();
    for (const auto& [key, value] : event.parameters) params[key] = ValueJson(value);
    events.push_back({{"name", event.name}, {"params", params}});
  }
  // What was read is never read again: a long session holds only the events since the last reading.
  _analytics->Clear();
  return {{"events", events}};
}

Json HarnessSession::MoveTo(const Json& command) {
  const std::string game = RequireText(command, "game");
  const int64_t level = RequireInteger(command, "level");
  // Checked while still 64 bits wide, so the casts to int below cannot change the number. An
  // unknown game is also refused before anything is abandoned.
  if (level < 1 || level > 1000000) throw CommandError("\"level\" must be between 1 and 1000000");
  if (game == "search") {
    _wordSearch->Abandon();
    _services->account->MoveToLevel(static_cast<int>(level));
  } else if (game == "stack") {
    // Abandon goes first because it drops the board and its save participant; a save made during
    // the move would otherwise store the old level's board as the one in progress. Unlike Leave,
    // it does not call LeaveToHome and keeps no previous level.
    _stack->Abandon();
    _services->account->MoveToWordStackLevel(static_cast<int>(level));
  } else {
    throw CommandError(R"("game" must be "search" or "stack")");
  }
  return {{"level", _services->account->Level()}, {"stackLevel", _services->account->WordStackLevel()}};
}

// Refuses only a level whose end has been run. A stack session that was never started passes,
// because its EndHandled is still false, so this is no test for a running level.
void HarnessSession::RequireNotEnded(const ILevelSession& level) {
  if (!level.EndHandled()) return;
  throw CommandError(level.Type() == GameType::WORD_SEARCH
                         ? "the level has ended: send ws.start for the next one"
                         : "the level has been won: send stack.start for the next one");
}

Json HarnessSession::QuestJson() { return QuestReply(*_services); }

Json HarnessSession::QuestStart() {
  // When no quest is due, "created" is false and the reply shows the current quest, or null if
  // there is none.
  const bool created = _services->flow->StartDailyQuestIfDue();
  return {{"created", created}, {"quest", QuestJson()}};
}

Json HarnessSession::QuestClaim() {
  // An empty result means nothing was claimed, and the throw then leaves an earlier quest offer in
  // place. After a claim, the quest in the reply is read anew and so shows the state the claim
  // left.
  auto rewards = _services->flow->ClaimDailyQuest();
  if (!rewards) throw CommandError("no completed daily quest to claim");
  OfferReward(AdsPlacement::REWARD_DOUBLE_DAILY_QUEST, RewardSource::DAILY_QUEST_ADS, *rewards);
  return {{"rewards", RewardsJson(*rewards)}, {"quest", QuestJson()}};
}

// Returns 1 when the session cannot start, and 0 after "quit" or at the end of the input.
int RunHarness(const HarnessOptions& options, std::istream& in, std::ostream& out) {
  std::string error;
  auto session = HarnessSession::Start(options, &error);
  if (!session) {
    // A line break is added only if the message does not end with one; testing for an empty
    // message first keeps back() from being called on an empty string.
    std::cerr << "wordgame harness: " << error << (error.empty() || error.back() != '\n' ? "\n" : "");
    return 1;
  }
  std::string line;
  // The quit flag is tested before reading, so after "quit" the loop does not wait for another
  // line.
  while (!session->QuitRequested() && std::getline(in, line)) {
    out << session->HandleLine(line) << '\n';
    // Flushed after each reply, because a program that waits for the answer before sending its
    // next command would otherwise hang on buffered output.
    out.flush();
  }
  return 0;
}

}  // namespace wg::harness
