// The account: first start, the one-time upgrade, chapters, bonus words, daily gift, boosts, the save order.
#include "account/account_manager.h"

#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "tests/account/economy_fixture.h"

namespace wg {
namespace {

using C = CommodityType;
using test::kDay0;

// Drives the account manager through a test economy over an in-memory store and checks levels,
// chapter rewards, gifts, boosts and what reaches the saved records. A test usually seeds "pd" and
// the "upws" marker first, then calls Start, which loads them, and then acts on the account. The
// order matters, because text seeded after loading would not be seen. The store has two layers:
// plain reads show the working values, while Written and WriteCount show what was pushed to
// storage. Time comes from a fixed global clock that tests set or advance by hand.
Json Saved(const KeyValueStore& store, const char* key = "pd") {
  return ParseJsonObject(store.GetTextOr(key, "{}")).value_or(Json::object());
}

// The clock is pinned to kDay0 before a test body runs, so day and recharge checks do not depend
// on the real time.
class AccountTest : public ::testing::Test {
 protected:
  AccountTest() : clock(kDay0) {}
  ScopedFixedClock clock;
  MemoryKeyValueStore store;
};

TEST_F(AccountTest, FirstStartWritesTheUpgradeMarkerButNoRecordUntilTheFirstLevel) {
  test::Economy economy(store);
  EXPECT_EQ(AccountManager::Instance(), &economy.account);
  EXPECT_FALSE(economy.account.IsReady());
  AccountManager& account = economy.Start();
  EXPECT_TRUE(account.IsReady());
  EXPECT_EQ(store.GetInteger("upws"), 1);
  EXPECT_FALSE(store.Has("pd"));
  EXPECT_EQ(account.Level(), 1);
  EXPECT_EQ(account.WordStackLevel(), 1);
  EXPECT_EQ(account.LevelRewardTotal(), 1);
  EXPECT_EQ(economy.inventory.GetQuantity(C::COIN), 200);

  // The result is empty because one counted level does not finish the first chapter. This first
  // level is also what creates the record, and the save takes the inventory's "in" along with it.
  EXPECT_FALSE(account.LevelUp(GameMode::NORMAL));
  const Json pd = Saved(store);
  EXPECT_EQ(pd["level"], 2);
  EXPECT_EQ(pd["levelRewardProgress"], 1);
  EXPECT_EQ(pd["stackLevel"], 1);
  EXPECT_TRUE(store.Written().count("pd"));
  EXPECT_TRUE(store.Written().count("in"));
}

struct UpgradeCase {
  int level, progress, chapter;
};

TEST_F(AccountTest, RecordWithoutTheMarkerIsUpgradedOnce) {
  for (const UpgradeCase& c : {UpgradeCase{3, 3, 1}, {5, 1, 2}, {6, 6, 1}, {25, 5, 3}}) {
    // Each row needs its own store, because the first start sets the marker and a second start on
    // the same store would skip the upgrade.
    MemoryKeyValueStore old;
    old.SetText("pd",
                R"({"level": )" + std::to_string(c.level) + R"(, "levelRewardProgress": 0, "levelRewardTotal": 1})");
    test::Economy economy(old);
    // The capture has to exist before Start, since the upgrade message is logged while loading.
    LogCapture log;
    AccountManager& account = economy.Start();
    EXPECT_EQ(account.LevelRewardProgress(), c.progress) << c.level;
    EXPECT_EQ(account.LevelRewardTotal(), c.chapter) << c.level;
    EXPECT_EQ(old.GetInteger("upws"), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "upgrade")) << c.level;
  }

  // With the marker present the saved progress stands.
  store.SetText("pd", R"({"level": 25, "levelRewardProgress": 2, "levelRewardTotal": 7})");
  store.SetInteger("upws", 1);
  test::Economy economy(store);
  AccountManager& account = economy.Start();
  EXPECT_EQ(account.LevelRewardProgress(), 2);
  EXPECT_EQ(account.LevelRewardTotal(), 7);
}

TEST_F(AccountTest, LoadRepairsBadNumbersAndFillsMissingMembers) {
  // Levels of 0 and -4 and a chapter of 0 are raised to 1 instead of making the whole record
  // corrupt. The unknown member is tolerated, and the valid id must survive both the load and the
  // following save.
  store.SetText("pd", R"({"level": 0, "stackLevel": -4, "levelRewardTotal": 0,
                          "facebookId": "fb-1", "unknown": 3})");
  store.SetInteger("upws", 1);
  test::Economy economy(store);
  AccountManager& account = economy.Start();
  EXPECT_EQ(account.Level(), 1);
  EXPECT_EQ(account.WordStackLevel(), 1);
  EXPECT_EQ(account.LevelRewardTotal(), 1);
  EXPECT_TRUE(account.EnableMusic());  // missing
  EXPECT_EQ(account.FacebookId(), "fb-1");
  account.Save();
  EXPECT_EQ(Saved(store)["facebookId"], "fb-1");
}

TEST_F(AccountTest, CorruptRecordIsKeptAsideAndTheInventorySurvives) {
  // The text is cut off after the comma, so it does not parse at all. Only "pd" is damaged; the
  // inventory lives under its own key and must load normally.
  store.SetText("pd", "{\"level\": 40,");
  store.SetText("in", R"({"items": [{"type": 4, "quantity": 1234}]})");
  store.SetInteger("upws", 1);
  test::Economy economy(store);
  LogCapture log;
  AccountManager& account = economy.Start();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "\"pd\""));
  EXPECT_EQ(store.GetTextOr("pd.corrupt", ""), "{\"level\": 40,");
  EXPECT_EQ(account.Level(), 1);
  // A new player would hold 200 coins, so 1234 shows that the fresh account record did not bring
  // the starting inventory with it.
  EXPECT_EQ(economy.inventory.GetQuantity(C::COIN), 1234);  // not a new player
  account.Save();
  EXPECT_EQ(Saved(store)["level"], 1);
  // Looks at the written layer: the copy set aside must reach storage with the save, not just sit
  // in memory.
  EXPECT_EQ(std::get<std::string>(store.Written().at("pd.corrupt")), "{\"level\": 40,");
}

TEST_F(AccountTest, AMemberOfTheWrongTypeOrOutOfRangeMakesTheRecordCorrupt) {
  struct Case {
    const char* text;
    const char* member;
  };
  // Each row has one bad member, and the log must name it. The limits are narrower than the types:
  // 2147483647 fits an int and -900000000000000000 fits 64 bits, yet both are refused. The
  // stackLevel of 9 is a valid neighbour that shows whether part of a bad record leaks through.
  const Case cases[] = {
      {R"({"level": 1e300, "stackLevel": 9})", "level"},
      {R"({"level": "10", "stackLevel": 9})", "level"},
      {R"({"level": 12.5, "stackLevel": 9})", "level"},
      {R"({"level": 2147483647, "stackLevel": 9})", "level"},
      {R"({"level": 5, "stackLevel": null})", "stackLevel"},
      {R"({"level": 5, "enableSound": "loud"})", "enableSound"},
      {R"({"level": 5, "lastClaimDailyGift": 1.0e19})", "lastClaimDailyGift"},
      {R"({"level": 5, "lastClaimDailyGift": -900000000000000000})", "lastClaimDailyGift"},
      {R"({"level": 5, "bonusWordCount": -3})", "bonusWordCount"},
      {R"({"level": 5, "letterSize": 4})", "letterSize"},
      {R"({"level": 5, "facebookId": 12})", "facebookId"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    MemoryKeyValueStore saved;
    saved.SetText("pd", c.text);
    saved.SetInteger("upws", 1);
    test::Economy economy(saved);
    LogCapture log;
    AccountManager& account = economy.Start();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"pd\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("\"") + c.member + "\""));
    EXPECT_EQ(saved.GetTextOr("pd.corrupt", ""), c.text);
    EXPECT_EQ(account.Level(), 1);  // a fresh record
    // Where the row held a valid 9, reading 1 here proves that the record is dropped as a whole
    // and not member by member.
    EXPECT_EQ(account.WordStackLevel(), 1);
    account.Save();
    EXPECT_EQ(saved.GetTextOr("pd.corrupt", ""), c.text);  // the save does not overwrite the kept copy
  }
  // A whole number written as a float is still that number.
  store.SetText("pd", R"({"level": 7.0, "lastClaimDailyGift": 1767225600000.0})");
  store.SetInteger("upws", 1);
  test::Economy economy(store);
  EXPECT_EQ(economy.Start().Level(), 7);
  EXPECT_FALSE(store.Has("pd.corrupt"));
}

TEST_F(AccountTest, ChaptersPayAfterFourThenSixThenEveryTenCountedLevels) {
  test::Economy economy(store);
  AccountManager& account = economy.Start();
  std::vector<int> payingLevels;
  // Every third step is a word-stack level, so 30 steps give 10 word-stack and 20 word-search
  // levels. Starting from 1, the levels end at 11 and 21.
  for (int n = 1; n <= 30; ++n) {
    // Word search (lost or won) and word stack count alike.
    auto rewards = n % 3 == 0 ? account.WordStackLevelUp() : account.LevelUp(GameMode::NORMAL);
    if (rewards) {
      payingLevels.push_back(n);
      ASSERT_EQ(rewards->size(), 1u);
      EXPECT_EQ(rewards->front().type, C::COIN);
      EXPECT_EQ(account.LevelRewardProgress(), 0);
      // The chapter has already moved on when this is asked, and passing true gives the length of
      // the one just paid: 4 at step 4, 6 at step 10, and 10 at steps 20 and 30.
      EXPECT_EQ(account.GetNumberOfLevelForClaimReward(true), n == 4 ? 4 : n == 10 ? 6 : 10);
    }
  }
  EXPECT_EQ(payingLevels, (std::vector<int>{4, 10, 20, 30}));
  // Four chapters were paid, at steps 4, 10, 20 and 30, so the chapter number goes from 1 to 5. At
  // 100 coins each, the balance rises from 200 to 600.
  EXPECT_EQ(account.LevelRewardTotal(), 5);
  EXPECT_EQ(account.Level(), 21);
  EXPECT_EQ(account.WordStackLevel(), 11);
  EXPECT_EQ(economy.inventory.GetQuantity(C::COIN), 200 + 4 * 100);
  EXPECT_EQ(economy.ItemEvents("episode").size(), 4u);
}

TEST_F(AccountTest, LostStreakFollowsTheGameEndEvent) {
  test::Economy economy(store);
  AccountManager& account = economy.Start();
  auto end = [&account](GameStatus status) { account.OnGameEnd(status, nullptr, GameType::WORD_SEARCH); };
  end(GameStatus::LOSE);
  end(GameStatus::LOSE);
  EXPECT_EQ(account.LostStreakCount(), 2);
  // A pause is neither a win nor a loss, so the streak must stay at 2 instead of growing or
  // resetting.
  end(GameStatus::PAUSE);
  EXPECT_EQ(account.LostStreakCount(), 2);
  end(GameStatus::WIN);
  EXPECT_EQ(account.LostStreakCount(), 0);
  account.LevelUp(GameMode::TIME_PER_WORD);  // a lost level still counts
  // Exactly 1 also shows that the four game-end events above added nothing to the chapter: only
  // the level-up call counts.
  EXPECT_EQ(account.LevelRewardProgress(), 1);
}

TEST_F(AccountTest, TimeChallengeCountsButKeepsTheLevel) {
  test::Economy economy(store);
  AccountManager& account = economy.Start();
  // Chapter progress and level number are separate counters, and this mode moves only the first.
  account.LevelUp(GameMode::TIME_CHALLENGE);
  EXPECT_EQ(account.Level(), 1);
  EXPECT_EQ(account.LevelRewardProgress(), 1);
}

TEST_F(AccountTest, MissingEpisodeBoxStillAdvancesTheChapter) {
  test::Economy economy(store, test::EconomyConfig(R"("EPISODE_REWARD_PRIZEBOX_ID": "NoSuchBox")"));
  AccountManager& account = economy.Start();
  LogCapture log;
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(account.LevelUp(GameMode::NORMAL));
  // The fourth level ends the first chapter. The result then holds an empty list, which differs
  // from the empty optional of the three levels before: the chapter ended, but there was nothing
  // to give.
  auto rewards = account.LevelUp(GameMode::NORMAL);
  ASSERT_TRUE(rewards);
  EXPECT_TRUE(rewards->empty());
  EXPECT_EQ(account.LevelRewardTotal(), 2);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "GetBox failed: NoSuchBox"));
}

TEST_F(AccountTest, BonusWordsPayOnceAndKeepTheRemainder) {
  test::Economy economy(store);
  AccountManager& account = economy.Start();
  std::vector<int32_t> reported;
  auto subscription = account.OnBonusWordCountChange.Subscribe([&](int32_t count) { reported.push_back(count); });
  // Nineteen words stay one short of the payout at 20. Up to there nothing is written, so ordinary
  // counting costs no storage write; the twentieth word pays 25 coins and causes the single write
  // checked below.
  for (int i = 0; i < 19; ++i) EXPECT_FALSE(account.UpdateBonusWordCount(1));
  EXPECT_EQ(store.WriteCount(), 0);
  auto paid = account.UpdateBonusWordCount(1);
  ASSERT_TRUE(paid);
  EXPECT_EQ(paid->RewardQuantity, 25);
  EXPECT_EQ(account.BonusWordCount(), 0);
  EXPECT_EQ(reported.back(), 0);
  EXPECT_EQ(economy.inventory.GetQuantity(C::COIN), 225);
  EXPECT_EQ(economy.ItemEvents("bonus_word").size(), 1u);
  EXPECT_EQ(Saved(store)["bonusWordCount"], 0);
  EXPECT_EQ(store.WriteCount(), 1);

  // Starting from 0, adding 27 passes 20 once, so one payout of 25 is made and 7 words carry over.
  // Listeners are told the remaining 7, not the 27.
  EXPECT_TRUE(account.UpdateBonusWordCount(27));
  EXPECT_EQ(account.BonusWordCount(), 7);
  EXPECT_EQ(reported.back(), 7);
  EXPECT_EQ(economy.inventory.GetQuantity(C::COIN), 250);
}

TEST_F(AccountTest, ButterflyChestCreditsWithTheAnimationFlagAndDoesNotSave) {
  test::Economy economy(store);
  AccountManager& account = economy.Start();
  std::vector<bool> flags;
  // The third argument of the event is the flag under test: it must be true, and the event must
  // fire exactly once for the single item.
  auto subscription = economy.inventory.OnCommodityChange.Subscribe(
      [&](CommodityModel&, int32_t, bool wait) { flags.push_back(wait); });
  const auto items = account.OpenButterflyChest();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items.front().type, C::BOOST_HINT);
  EXPECT_EQ(items.front().prizeBox, economy.prizeBoxes.GetBox("ButterflyPrizeBox"));
  EXPECT_EQ(economy.inventory.GetQuantity(C::BOOST_HINT), 4);
  EXPECT_EQ(flags, std::vector<bool>{true});
  EXPECT_EQ(economy.ItemEvents("butterfly_chest").size(), 1u);
  // Opening the chest changes only the working inventory, so the credit is not durable until some
  // later save.
  EXPECT_EQ(store.WriteCount(), 0);
}

class DailyGiftTest : public AccountTest {
 protected:
  // Hides the economy's own Start by first seeding a record at level 10, the gift's unlock level.
  // Tests that need other levels seed their own text and call economy.Start directly, as this
  // helper would overwrite it.
  AccountManager& Start() {
    store.SetText("pd", R"({"level": 10, "stackLevel": 1, "levelRewardTotal": 3})");
    store.SetInteger("upws", 1);
    return economy.Start();
  }
  // Base members are constructed first, so the store and the fixed clock exist before the economy
  // takes the store. Seeding later in Start still works, because the record is read on loading and
  // not here.
  test::Economy economy{store};
};

TEST_F(DailyGiftTest, UnlocksAtLevelTenOfEitherGameType) {
  store.SetText("pd", R"({"level": 9, "stackLevel": 10})");
  store.SetInteger("upws", 1);
  AccountManager& account = economy.Start();
  EXPECT_TRUE(account.IsDailyGiftUnlocked());
  // Lowering word stack to 9 leaves both games at 9, which locks the gift again: the unlock is
  // worked out from the current levels and is not remembered.
  account.MoveToWordStackLevel(9);
  EXPECT_FALSE(account.IsDailyGiftUnlocked());
  EXPECT_FALSE(account.CanClaimDailyGift());
  account.MoveToLevel(10);
  EXPECT_TRUE(account.CanClaimDailyGift());  // never claimed
}

TEST_F(DailyGiftTest, ClaimCreditsStampsAndSaves) {
  AccountManager& account = Start();
  // The claim is made at 23:59:00, so that a rule based on 24 elapsed hours would fail the checks
  // below.
  Clock::Global().SetFixedUtc(kDay0 + 23 * kMillisPerHour + 59 * kMillisPerMinute);
  const auto items = account.ClaimDailyGift();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(economy.inventory.GetQuantity(C::BOOST_CLEAR), 4);
  // The daily gift is reported under the same "butterfly_chest" source as the chest, so the two
  // cannot be told apart by that name.
  EXPECT_EQ(economy.ItemEvents("butterfly_chest").size(), 1u);
  EXPECT_EQ(account.NumbDailyGiftClaimed(), 1);
  EXPECT_EQ(Saved(store)["lastClaimDailyGift"], kDay0 + 23 * kMillisPerHour + 59 * kMillisPerMinute);
  EXPECT_EQ(store.WriteCount(), 1);

  // Available again at midnight UTC, one minute later.
  Clock::Global().Advance(59 * kMillisPerSecond);
  EXPECT_FALSE(account.CanClaimDailyGift());
  Clock::Global().Advance(1 * kMillisPerSecond);
  EXPECT_TRUE(account.CanClaimDailyGift());

  account.CheatResetDailyGift();
  EXPECT_EQ(account.LastClaimDailyGift(), 0);
}

TEST_F(DailyGiftTest, ClockSetBackBlocksTheGiftUntilItPassesTheClaim) {
  AccountManager& account = Start();
  // The claim falls at noon of day 5, which leaves twelve hours to the next midnight for the
  // checks below.
  const int64_t claim = kDay0 + 5 * kMillisPerDay + 12 * kMillisPerHour;
  Clock::Global().SetFixedUtc(claim);
  account.ClaimDailyGift();
  // Day 3 is a different day from the claim, so comparing days for inequality would wrongly allow
  // a second gift. The current day has to be later than the claimed one.
  Clock::Global().SetFixedUtc(claim - 2 * kMillisPerDay);
  EXPECT_FALSE(account.CanClaimDailyGift());
  Clock::Global().SetFixedUtc(claim + 11 * kMillisPerHour);  // same day, later
  EXPECT_FALSE(account.CanClaimDailyGift());
  // Noon plus twelve hours is midnight of day 6, the first moment after the claimed day.
  Clock::Global().SetFixedUtc(claim + 12 * kMillisPerHour);
  EXPECT_TRUE(account.CanClaimDailyGift());
}

TEST_F(AccountTest, BoostsUnlockByTheLevelOfTheirGameType) {
  store.SetText("pd", R"({"level": 10, "stackLevel": 3})");
  store.SetInteger("upws", 1);
  test::Economy economy(store);
  const AccountManager& account = economy.Start();
  struct Case {
    C boost;
    GameType game;
    bool unlocked;
  };
  // Word search is at 10 and word stack at 3, so the clear boost is open in one game and closed in
  // the other. A coin is not a boost and counts as unlocked.
  for (const Case& c : {Case{C::BOOST_HINT, GameType::WORD_STACK, true},
                        {C::BOOST_CLEAR, GameType::WORD_STACK, false},
                        {C::BOOST_CLEAR, GameType::WORD_SEARCH, true},
                        {C::BOOST_SHUFFLE, GameType::WORD_STACK, true},
                        {C::COIN, GameType::WORD_SEARCH, true}}) {
    EXPECT_EQ(account.IsBoostUnlocked(c.boost, c.game), c.unlocked) << EnumName(c.boost) << EnumName(c.game);
  }
  MemoryKeyValueStore fresh;
  test::Economy beginner(fresh);
  const AccountManager& first = beginner.Start();
  // At word-stack level 1 the hint is still locked while shuffle is open. With the hint open at
  // level 3 above, its threshold must be 2 or 3.
  EXPECT_FALSE(first.IsBoostUnlocked(C::BOOST_HINT, GameType::WORD_STACK));
  EXPECT_TRUE(first.IsBoostUnlocked(C::BOOST_SHUFFLE, GameType::WORD_STACK));
}

TEST_F(AccountTest, EnergyToPlayFollowsTheRechargingInventory) {
  test::Economy economy(store);
  AccountManager& account = economy.Start();
  EXPECT_TRUE(account.HasEnergyToPlay());
  // Taking 5 leaves too little energy to play. The clock must not be advanced before the next
  // check, since that read is what the recharge is timed from.
  economy.inventory.AdjustCommodity(C::ENERGY, -5, "play_level", false);
  EXPECT_FALSE(account.HasEnergyToPlay());  // this read starts the countdown
  Clock::Global().Advance(test::kEnergyPeriod);
  EXPECT_TRUE(account.HasEnergyToPlay());
}

// Records the order of sets and writes, to check the save sequence.
class OrderStore : public MemoryKeyValueStore {
 public:
  // Logs the key before passing the value on, so the store still behaves normally. Integer sets
  // are not recorded, which keeps the log to text records and writes.
  void SetText(std::string_view key, std::string_view value) override {
    log.emplace_back(key);
    MemoryKeyValueStore::SetText(key, value);
  }
  StoreResult WriteToStorage() override {
    log.emplace_back("write");
    return MemoryKeyValueStore::WriteToStorage();
  }
  std::vector<std::string> log;
};

TEST_F(AccountTest, SaveWritesEveryRegisteredRecordInOrderThenStorage) {
  OrderStore ordered;
  test::Economy economy(ordered);
  // Takes the account without calling Start, so that the quest callback can be registered before
  // the first load.
  AccountManager& account = economy.account;
  int questInits = 0;
  auto init = account.RegisterDailyQuestInit([&] { ++questInits; });
  account.Load();
  EXPECT_EQ(questInits, 1);
  account.Load();  // once only
  EXPECT_EQ(questInits, 1);
  // Registering after the load runs the callback at once, which is why the count rises to 2 with
  // no further Load. A late registrant therefore does not miss its initialisation.
  auto lateInit = account.RegisterDailyQuestInit([&] { ++questInits; });
  EXPECT_EQ(questInits, 2);

  // Registered out of order on purpose.
  auto rate = account.RegisterSaveParticipant(SaveSlot::RATE_US, [&] { ordered.log.emplace_back("rate"); });
  auto quest = account.RegisterSaveParticipant(SaveSlot::DAILY_QUEST, [&] { ordered.log.emplace_back("dq"); });
  auto screen = account.RegisterSaveParticipant(SaveSlot::GAME_SCREEN, [&] { ordered.log.emplace_back("ngp"); });
  // Drops whatever loading set, so that the comparison sees the save alone.
  ordered.log.clear();
  LogCapture log;
  account.Save();
  // The slot decides the order, not the time of registration: game screen, then daily quest, then
  // rating. The write comes last, so one push to storage covers all the records.
  EXPECT_EQ(ordered.log, (std::vector<std::string>{"pd", "in", "ngp", "dq", "rate", "write"}));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "AccountManager=Save== {\"appleId\":\"\","));

  screen.Reset();  // the game screen is gone
  ordered.log.clear();
  // Coming back from a pause must not save; only going into one does.
  account.OnApplicationPause(false);
  EXPECT_TRUE(ordered.log.empty());
  account.OnApplicationPause(true);
  EXPECT_EQ(ordered.log, (std::vector<std::string>{"pd", "in", "dq", "rate", "write"}));
}

TEST_F(AccountTest, SettingsReachStorageWithTheNextSave) {
  test::Economy economy(store);
  AccountManager& account = economy.Start();
  account.ToggleSound();
  // Toggling the sound once turns it off, while toggling the music twice brings it back to on. The
  // saved record below must show that difference.
  account.ToggleMusic();
  account.ToggleMusic();
  account.SetLetterSize(LetterSize::LARGE);
  EXPECT_FALSE(account.EnableSound());
  EXPECT_EQ(account.LetterSize(), 1);
  EXPECT_FALSE(store.Has("pd"));
  // Leaving the game for the home screen is the save that finally creates "pd" here; until then
  // the changed settings exist only in the account.
  account.OnMoveFromGameToHomeScreen();
  const Json pd = Saved(store);
  EXPECT_EQ(pd["enableSound"], false);
  EXPECT_EQ(pd["enableMusic"], true);
  EXPECT_EQ(pd["letterSize"], 1);
}

TEST_F(AccountTest, DeveloperMovesDropTheLevelInProgressDurably) {
  test::Economy economy(store);
  AccountManager& account = economy.Start();
  // Stands in for an open game screen that puts its level back at every save. Dropping "ngp"
  // before saving would therefore not be enough.
  auto screen = account.RegisterSaveParticipant(SaveSlot::GAME_SCREEN, [&] { store.SetText("ngp", "{}"); });
  store.SetText("wsgp", "saved board");
  account.MoveToWordStackLevel(8);
  EXPECT_EQ(account.WordStackLevel(), 8);
  EXPECT_FALSE(store.Has("wsgp"));
  // Checking the written layer matters: if the key were erased only in memory, the old board would
  // return after a restart.
  EXPECT_FALSE(store.Written().count("wsgp"));
  // The save inside the move stores the level in progress; the move then drops it.
  account.MoveToLevel(17);
  EXPECT_EQ(account.Level(), 17);
  EXPECT_FALSE(store.Has("ngp"));
  EXPECT_FALSE(store.Written().count("ngp"));
  EXPECT_EQ(Saved(store)["level"], 17);
  // The word-search move must not disturb the word-stack level set to 8 earlier.
  EXPECT_EQ(Saved(store)["stackLevel"], 8);
}

TEST(RewardSummary, EmptyListReportsTotalAndZero) {
  RecordingAnalyticsSink sink;
  AnalyticManager analytics(sink, Clock::Global());
  // With no rewards the summary still has a usable type and quantity, so the event can be sent
  // without a special case.
  const RewardSummary none = FirstReward({});
  analytics.TrackClaimEpisodeReward(3, none.type, none.quantity);
  // Two items with quantities 2 and 9 give the first item's type and 2: the summary neither adds
  // them up nor picks the larger.
  const RewardSummary first = FirstReward({RewardItemModel(C::BOOST_HINT, 2), RewardItemModel(C::COIN, 9)});
  analytics.TrackClaimEpisodeReward(3, first.type, first.quantity);
  ASSERT_EQ(sink.events.size(), 2u);
  EXPECT_EQ(std::get<std::string>(*sink.events[0].Find("type")), "TOTAL");
  EXPECT_EQ(std::get<int32_t>(*sink.events[0].Find("quantity")), 0);
  EXPECT_EQ(std::get<std::string>(*sink.events[1].Find("type")), "BOOST_HINT");
  EXPECT_EQ(std::get<int32_t>(*sink.events[1].Find("quantity")), 2);
}

}  // namespace
}  // namespace wg
