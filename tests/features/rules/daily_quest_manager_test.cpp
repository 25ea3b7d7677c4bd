// Daily quests: the day's draw and its times, progress from every source, claiming, auto-opening, saved records.
#include <gtest/gtest.h>

#include <map>

#include "engine/platform/random.h"
#include "features/rules/time_of_day.h"
#include "tests/features/rules/features_fixture.h"

namespace wg {
namespace {

using namespace test;

// Local times at UTC+2, so that a test using UTC by mistake is two hours off.
constexpr int kOffsetMinutes = 120;
// A local 08:00 is 06:00 UTC here: the two-hour offset, 120 * 60,000 = 7,200,000 ms, is taken off.
int64_t LocalToUtc(int64_t localMillis) { return localMillis - kOffsetMinutes * kMinute; }

// Tests speak in local time and the fixture turns it into the UTC the global clock needs. The
// expected startTime, endTime and lastAutoSurface values are written as kDay0 plus local hours, so
// a quest's stored times are local milliseconds and must not be compared with UtcMillis().
class DailyQuestTest : public ::testing::Test {
 protected:
  void SetLocal(int64_t localMillis) { Clock::Global().SetFixedUtc(LocalToUtc(localMillis)); }
  // Fixes the global clock at local noon before a test body builds its Features. SetLocal later
  // moves the same clock, so a test that depends on the hour sets it before drawing a quest.
  ScopedFixedClock clock{LocalToUtc(kDay0 + 12 * kHour), kOffsetMinutes};
  // Never reset within a test, so each expected value is the total since CountUpdates was called.
  int updates = 0;
  // Counts the updates of `quests` from now on.
  void CountUpdates(DailyQuestManager& quests) {
    counting = quests.OnDailyQuestUpdate.Subscribe([this] { ++updates; });
  }
  // Holds what Subscribe returns after CountUpdates has ended. The managers are locals of the test
  // bodies, so they are destroyed before this member.
  Subscription counting;
};

// Walks one quest through a day and into the next to pin both edges of its window: the start
// minute is inside it, the end minute is not. Start and end are both 08:00 in the default
// configuration, so the quest lasts exactly 24 hours.
TEST_F(DailyQuestTest, EightOClockStartsTheDaysOneQuestEndingTomorrowAtEight) {
  Features f(QuestConfig(OneQuest("WIN_ALL_LEVEL")));
  CountUpdates(f.quests);
  // One minute early: the refused draw must leave no quest and send no update, which is why the
  // count after the first real draw is 1 and not 2.
  SetLocal(kDay0 + 7 * kHour + 59 * kMinute);
  EXPECT_FALSE(f.quests.GenerateNewDailyQuest());
  EXPECT_FALSE(f.quests.CurrentDailyQuest());

  SetLocal(kDay0 + 8 * kHour);
  ASSERT_TRUE(f.quests.GenerateNewDailyQuest());
  // A copy, so these checks do not depend on what later draws do to the manager's current quest.
  const DailyQuestProgressModel quest = *f.quests.CurrentDailyQuest();
  EXPECT_EQ(quest.startTime, kDay0 + 8 * kHour);
  EXPECT_EQ(quest.endTime, kDay0 + kDay + 8 * kHour);
  EXPECT_EQ(quest.status, DailyQuestStatus::IN_PROGRESS);
  EXPECT_EQ(quest.currentQuantity, 0);
  EXPECT_EQ(updates, 1);

  SetLocal(kDay0 + 23 * kHour + 59 * kMinute);
  EXPECT_FALSE(f.quests.GenerateNewDailyQuest());  // a second level that day
  EXPECT_EQ(updates, 1);

  // Next day: an unfinished quest is replaced once the start time has come.
  f.WinWordSearch(GameMode::NORMAL);
  // The win just before leaves progress at 1 of 3. Without it, the later check for a quantity of 0
  // could not tell a new quest from the old one.
  SetLocal(kDay0 + kDay + 7 * kHour);
  EXPECT_FALSE(f.quests.GenerateNewDailyQuest());
  EXPECT_TRUE(f.quests.HasDailyQuestInProgress());  // yesterday's still runs until 08:00
  SetLocal(kDay0 + kDay + 8 * kHour);
  EXPECT_FALSE(f.quests.HasDailyQuestInProgress());
  ASSERT_TRUE(f.quests.GenerateNewDailyQuest());
  EXPECT_EQ(f.quests.CurrentDailyQuest()->currentQuantity, 0);
  EXPECT_EQ(f.quests.CurrentDailyQuest()->startTime, kDay0 + kDay + 8 * kHour);
}

// Completion changes the rules of replacement: an unfinished quest gives way at the next start
// time, while a completed one stays, even days past its end, until its reward is claimed.
TEST_F(DailyQuestTest, CompletedUnclaimedQuestBlocksTheNextUntilClaimed) {
  Features f(QuestConfig(OneQuest("WIN_ALL_LEVEL", 2)));
  SetLocal(kDay0 + 9 * kHour);
  ASSERT_TRUE(f.quests.GenerateNewDailyQuest());
  f.WinWordSearch(GameMode::NORMAL);
  EXPECT_FALSE(f.quests.HasPendingRewardToClaim());
  f.WinWordSearch(GameMode::NORMAL);
  EXPECT_TRUE(f.quests.HasPendingRewardToClaim());
  EXPECT_FALSE(f.quests.HasDailyQuestInProgress());
  f.WinWordSearch(GameMode::NORMAL);  // no more progress once complete
  EXPECT_EQ(f.quests.CurrentDailyQuest()->currentQuantity, 2);

  // Two whole windows have gone by since the quest ended on the second day at 08:00, so only the
  // unclaimed reward can be holding back the draw.
  SetLocal(kDay0 + 3 * kDay + 9 * kHour);
  EXPECT_FALSE(f.quests.GenerateNewDailyQuest());
  EXPECT_FALSE(f.quests.ShouldAutoSurfaceDailyQuest());  // only quests in progress open by themselves

  // Taken as a baseline so that the check rests on the prize alone. The fixture's
  // DailyQuestPrizeBox has 40 as both its bounds, so the gain is exactly 40 whatever the random
  // engine yields.
  const int coins = f.inventory.GetQuantity(CommodityType::COIN);
  const auto items = f.quests.ClaimReward();
  ASSERT_TRUE(items);
  ASSERT_EQ(items->size(), 1u);
  EXPECT_EQ(f.inventory.GetQuantity(CommodityType::COIN), coins + 40);
  ASSERT_FALSE(f.sink.Named("item_acquired").empty());
  EXPECT_EQ(std::get<std::string>(*f.sink.Named("item_acquired").back().Find("transaction_context")),
            "dailyquest_chest");
  // Claiming keeps the quest as the current one and only moves its status on, so a second claim
  // finds a quest but pays nothing.
  EXPECT_EQ(f.quests.CurrentDailyQuest()->status, DailyQuestStatus::CLAIMED);
  EXPECT_FALSE(f.quests.ClaimReward());  // once only
  EXPECT_EQ(f.inventory.GetQuantity(CommodityType::COIN), coins + 40);

  // Drawn at once, without waiting for another 08:00: the claimed quest belongs to the first day
  // and today's start time has already passed.
  EXPECT_TRUE(f.quests.GenerateNewDailyQuest());
}

// Word search words arrive through OnFingerReleased with a status, word stack words through
// OnFoundWordStackWord, and both feed the same counter.
TEST_F(DailyQuestTest, FindWordCountsListedWordsOfBothGamesAndNotBonusWords) {
  Features f(QuestConfig(OneQuest("FIND_WORD", 10)));
  CountUpdates(f.quests);
  SetLocal(kDay0 + 9 * kHour);
  ASSERT_TRUE(f.quests.GenerateNewDailyQuest());
  // Left empty because the status alone decides here whether a release counts. Of the seven
  // statuses sent, the two CORRECT_WORD ones do.
  const std::vector<ISelectableTile*> tiles;
  for (ConnectActionStatus status :
       {ConnectActionStatus::CORRECT_WORD, ConnectActionStatus::ALREADY_FOUND_WORD, ConnectActionStatus::WRONG_WORD,
        ConnectActionStatus::CORRECT_BONUS_WORD, ConnectActionStatus::ALREADY_FOUND_BONUS_WORD,
        ConnectActionStatus::NOTHING, ConnectActionStatus::CORRECT_WORD}) {
    f.quests.OnFingerReleased("word", status, tiles);
  }
  EXPECT_EQ(f.quests.CurrentDailyQuest()->currentQuantity, 2);
  f.quests.OnFoundWordStackWord();
  f.quests.OnFoundWordStackWord();
  EXPECT_EQ(f.quests.CurrentDailyQuest()->currentQuantity, 4);
  f.WinWordSearch(GameMode::NORMAL);  // a won level is not a word
  f.quests.OnGameEnd(GameStatus::WIN, GameMode::TOTAL, GameType::WORD_STACK);
  EXPECT_EQ(f.quests.CurrentDailyQuest()->currentQuantity, 4);
  // One update for the draw and one for each of the four counted words. The ignored statuses and
  // the two level ends send none.
  EXPECT_EQ(updates, 1 + 4);
}

// Plays the same eight level ends against each kind of quest and compares totals. A new game mode
// needs a new end here and a fresh look at every expected count.
TEST_F(DailyQuestTest, LevelEndsCountForTheKindsOfQuestTheyMatch) {
  // The members stand in the order status, type, mode, whereas OnGameEnd takes status, mode, type.
  struct End {
    GameStatus status;
    GameType type;
    GameMode mode;
  };
  const End normal{GameStatus::WIN, GameType::WORD_SEARCH, GameMode::NORMAL};
  const End butterfly{GameStatus::WIN, GameType::WORD_SEARCH, GameMode::BUTTERFLY};
  const End perWord{GameStatus::WIN, GameType::WORD_SEARCH, GameMode::TIME_PER_WORD};
  const End perLevel{GameStatus::WIN, GameType::WORD_SEARCH, GameMode::TIME_PER_LEVEL};
  const End hidden{GameStatus::WIN, GameType::WORD_SEARCH, GameMode::HIDDEN_LETTER};
  const End challenge{GameStatus::WIN, GameType::WORD_SEARCH, GameMode::TIME_CHALLENGE};
  const End stack{GameStatus::WIN, GameType::WORD_STACK, GameMode::TOTAL};
  const End lostChallenge{GameStatus::LOSE, GameType::WORD_SEARCH, GameMode::TIME_CHALLENGE};
  const std::vector<End> ends = {normal, butterfly, perWord, perLevel, hidden, challenge, stack, lostChallenge};
  struct Case {
    const char* quest;
    int counted;  // of the eight ends above
  };
  // Six of the seven wins count for WIN_ALL_LEVEL. The three for WIN_TIME_LEVEL include the won
  // challenge and the time-per-word win, which the next test plays on their own.
  const std::vector<Case> cases = {
      {"WIN_ALL_LEVEL", 6},      {"WIN_TIME_LEVEL", 3},   {"WIN_HIDDEN_LEVEL", 1},
      {"WIN_CHALLENGE_MODE", 1}, {"WIN_STACK_LEVELS", 1}, {"FIND_WORD", 0},
  };
  for (const Case& c : cases) {
    // The target of 100 is far above the eight ends, so no quest completes midway and stops
    // counting. Building Features anew gives each case its own store and no earlier quest.
    Features f(QuestConfig(OneQuest(c.quest, 100)));
    SetLocal(kDay0 + 9 * kHour);
    ASSERT_TRUE(f.quests.GenerateNewDailyQuest()) << c.quest;
    for (const End& end : ends) f.quests.OnGameEnd(end.status, end.mode, end.type);
    EXPECT_EQ(f.quests.CurrentDailyQuest()->currentQuantity, c.counted) << c.quest;
  }
}

// With a target of 2 and only two wins played, COMPLETED is reached only if both modes counted.
TEST_F(DailyQuestTest, TimedQuestCountsAWonChallengeAndCompletesAtItsTarget) {
  Features f(QuestConfig(OneQuest("WIN_TIME_LEVEL", 2)));
  SetLocal(kDay0 + 9 * kHour);
  ASSERT_TRUE(f.quests.GenerateNewDailyQuest());
  f.WinWordSearch(GameMode::TIME_CHALLENGE);
  f.WinWordSearch(GameMode::TIME_PER_WORD);
  EXPECT_EQ(f.quests.CurrentDailyQuest()->status, DailyQuestStatus::COMPLETED);
}

// The end time falls on the day after the start even when its hour is the earlier one: 08:00 to
// 06:00 is a window of 22 hours.
TEST_F(DailyQuestTest, NoProgressAfterTheEndTime) {
  Features f(QuestConfig(OneQuest("WIN_ALL_LEVEL"), "08:00", "06:00"));
  SetLocal(kDay0 + 9 * kHour);
  ASSERT_TRUE(f.quests.GenerateNewDailyQuest());
  // The last millisecond of the window still counts, and the next one, the end time itself, does
  // not.
  SetLocal(kDay0 + kDay + 6 * kHour - 1);
  f.WinWordSearch(GameMode::NORMAL);
  SetLocal(kDay0 + kDay + 6 * kHour);
  f.WinWordSearch(GameMode::NORMAL);
  // The cheat obeys the end time too. Five steps would otherwise have completed this quest of
  // three.
  f.quests.CheatUpdateProgress(5);
  EXPECT_EQ(f.quests.CurrentDailyQuest()->currentQuantity, 1);
  EXPECT_EQ(f.quests.CurrentDailyQuest()->status, DailyQuestStatus::IN_PROGRESS);
}

// The button shows the plain fraction, while the popup lifts any started quest to at least a
// tenth: 1 of 20 is 0.05 on the button and 0.1 in the popup, and from 2 of 20 on the two agree.
// Zero progress stays empty in both, and a target of 0 gives a full bar instead of a division by
// zero.
TEST(DailyQuestBar, OneOfTwentyShowsATenth) {
  struct Case {
    int current;
    int target;
    float button;
    float popup;
  };
  for (const Case& c : {Case{0, 20, 0.0f, 0.0f}, Case{1, 20, 0.05f, 0.1f}, Case{2, 20, 0.1f, 0.1f},
                        Case{3, 20, 0.15f, 0.15f}, Case{20, 20, 1.0f, 1.0f}, Case{1, 0, 1.0f, 1.0f}}) {
    EXPECT_FLOAT_EQ(DailyQuestButtonFill(c.current, c.target), c.button) << c.current << "/" << c.target;
    EXPECT_FLOAT_EQ(DailyQuestPopupBarFill(c.current, c.target), c.popup) << c.current << "/" << c.target;
  }
}

TEST(DailyQuestTimes, TimeOfDayText) {
  // Hours and minutes are required, seconds are optional, and blanks around the text are ignored.
  // "8:00:30" gives 28,800,000 + 30,000 ms. Hours end at 23 and minutes at 59, so "24:00" is
  // refused rather than read as the next midnight.
  const std::vector<std::pair<std::string, std::optional<int64_t>>> cases = {
      {"08:00", 8 * kHour},
      {"8:00:30", 8 * kHour + 30'000},
      {" 23:59:59 ", 23 * kHour + 59 * kMinute + 59'000},
      {"00:00:00", 0},
      {"24:00", std::nullopt},
      {"8", std::nullopt},
      {"8:60", std::nullopt},
      {"8:00:00:00", std::nullopt},
      {"-1:00", std::nullopt},
      {"eight", std::nullopt},
      {"", std::nullopt},
      {"08:", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ParseTimeOfDay(text), expected) << "'" << text << "'";
}

// A time that cannot be read falls back to 0 instead of switching quests off. With both at 0 the
// quest runs from midnight to midnight, since the end is counted from the following day.
TEST_F(DailyQuestTest, UnparsableTimesAreMidnight) {
  Features f(QuestConfig(OneQuest("WIN_ALL_LEVEL"), "eight o'clock", "25:00"));
  EXPECT_EQ(f.quests.StartTimeSpan(), 0);
  EXPECT_EQ(f.quests.EndTimeSpan(), 0);
  EXPECT_TRUE(f.log.Contains(LogLevel::Warning, "eight o'clock"));
  SetLocal(kDay0);
  ASSERT_TRUE(f.quests.GenerateNewDailyQuest());
  EXPECT_EQ(f.quests.CurrentDailyQuest()->startTime, kDay0);
  EXPECT_EQ(f.quests.CurrentDailyQuest()->endTime, kDay0 + kDay);
}

// Two separate gates are tested: the feature's unlock level and each quest's own requireLevel.
// Passing the first without any quest passing the second must leave everything untouched.
TEST_F(DailyQuestTest, NoQuestWithoutCandidatesOrBeforeTheUnlockLevel) {
  const std::string list = R"([{"type": "WIN_ALL_LEVEL", "requireLevel": 8, "requireQuantity": 3},
                               {"type": "FIND_WORD", "requireLevel": 9, "requireQuantity": 3}])";
  {
    Features f(QuestConfig(list), 7);  // unlocked at 5, but every quest needs 8 or more
    CountUpdates(f.quests);
    SetLocal(kDay0 + 9 * kHour);
    EXPECT_TRUE(f.quests.IsUnlocked());
    EXPECT_FALSE(f.quests.GenerateNewDailyQuest());
    // The cheat skips the waiting but not the level requirement, so it also finds nothing to draw.
    f.quests.CheatGenerateQuest();
    EXPECT_FALSE(f.quests.CurrentDailyQuest());
    EXPECT_EQ(updates, 0);
  }
  {
    // The quest itself is open from level 1, so at level 4 it is the unlock level of 5 that
    // refuses the draw.
    Features f(QuestConfig(OneQuest("WIN_ALL_LEVEL")), 4);
    SetLocal(kDay0 + 9 * kHour);
    EXPECT_FALSE(f.quests.GenerateNewDailyQuest());
    f.account.MoveToWordStackLevel(5);  // either game's level unlocks
    EXPECT_TRUE(f.quests.GenerateNewDailyQuest());
  }
  {
    Features f(QuestConfig(list), 8);  // only the first is open: the draw never picks the second
    SetLocal(kDay0 + 9 * kHour);
    // Each step of 24 hours lands an hour after the previous quest's end, so the unfinished quest
    // is replaced every time. If the level 9 quest were in an even draw, missing it twenty times
    // would have a chance of about one in a million.
    for (int day = 0; day < 20; ++day) {
      SetLocal(kDay0 + day * kDay + 9 * kHour);
      ASSERT_TRUE(f.quests.GenerateNewDailyQuest());
      EXPECT_EQ(f.quests.CurrentDailyQuest()->type, DailyQuestType::WIN_ALL_LEVEL);
    }
  }
}

// The cheat redraws at a standing clock over a quest in progress, which makes 900 draws possible
// without moving the days.
TEST_F(DailyQuestTest, DrawIsUniformOverTheOpenQuests) {
  const std::string list = R"([{"type": "WIN_ALL_LEVEL", "requireLevel": 1, "requireQuantity": 3},
                               {"type": "FIND_WORD", "requireLevel": 1, "requireQuantity": 3},
                               {"type": "WIN_STACK_LEVELS", "requireLevel": 1, "requireQuantity": 3}])";
  Features f(QuestConfig(list));
  // Seeds the engine that Features handed to the quest manager, so the counts are the same in
  // every run.
  Random::Engine().Seed(3);
  std::map<DailyQuestType, int> counts;
  for (int i = 0; i < 900; ++i) {
    f.quests.CheatGenerateQuest();
    ++counts[f.quests.CurrentDailyQuest()->type];
  }
  // Each type is expected 300 times. The standard deviation is the root of 900 * 1/3 * 2/3, about
  // 14, so 60 leaves more than four of them. The loop sees only types that were drawn, which is
  // why the map's size is checked as well.
  for (const auto& [type, n] : counts) EXPECT_NEAR(n, 300, 60) << EnumToName(type);
  EXPECT_EQ(counts.size(), 3u);
}

TEST_F(DailyQuestTest, OpensByItselfOnTheFirstLevelAfterTheStartTime) {
  // The end is 23:00 of the next day, a window of 39 hours, so one quest spans two start times and
  // can be tested for opening once after each.
  Features f(QuestConfig(OneQuest("WIN_ALL_LEVEL"), "08:00", "23:00"));
  SetLocal(kDay0 + 9 * kHour);
  ASSERT_TRUE(f.quests.GenerateNewDailyQuest());
  EXPECT_TRUE(f.quests.ShouldAutoSurfaceDailyQuest());
  f.quests.UpdateAutoSurfaceTime();
  EXPECT_EQ(f.quests.CurrentDailyQuest()->lastAutoSurface, kDay0 + 9 * kHour);
  EXPECT_FALSE(f.quests.ShouldAutoSurfaceDailyQuest());
  SetLocal(kDay0 + 22 * kHour);
  EXPECT_FALSE(f.quests.ShouldAutoSurfaceDailyQuest());  // not again that day
  SetLocal(kDay0 + kDay + 8 * kHour);  // the next day's start: yesterday's quest still runs until 23:00
  EXPECT_TRUE(f.quests.ShouldAutoSurfaceDailyQuest());
  f.quests.UpdateAutoSurfaceTime();
  EXPECT_FALSE(f.quests.ShouldAutoSurfaceDailyQuest());
}

// The account's Save writes the quest record as well, and a second set of managers over the same
// store must pick it up.
TEST_F(DailyQuestTest, SavedWithTheAccountAndRestored) {
  MemoryKeyValueStore store;
  SetLocal(kDay0 + 9 * kHour);
  {
    Features f(QuestConfig(OneQuest("WIN_STACK_LEVELS")), 5, &store);
    // Before the first draw there is no quest to write, so the key must be missing.
    EXPECT_FALSE(store.Has("dq"));
    ASSERT_TRUE(f.quests.GenerateNewDailyQuest());
    f.quests.OnGameEnd(GameStatus::WIN, GameMode::TOTAL, GameType::WORD_STACK);
    f.account.Save();
    EXPECT_TRUE(f.log.Contains(LogLevel::Info, "DailyQuestManager Save== {"));
  }
  const std::string text = store.GetTextOr("dq", "");
  // The whole text is compared because players' saved records depend on it: member names, and enum
  // values stored as numbers. Type 5 is WIN_STACK_LEVELS and status 0 is IN_PROGRESS, so
  // renumbering either enum would change the meaning of existing records.
  EXPECT_EQ(text, R"({"type":5,"currentQuantity":1,"status":0,"startTime":)" + std::to_string(kDay0 + 8 * kHour) +
                      R"(,"endTime":)" + std::to_string(kDay0 + kDay + 8 * kHour) + R"(,"lastAutoSurface":0})");
  Features again(QuestConfig(OneQuest("WIN_STACK_LEVELS")), 5, &store);
  ASSERT_TRUE(again.quests.CurrentDailyQuest());
  EXPECT_EQ(again.quests.CurrentDailyQuest()->currentQuantity, 1);
  EXPECT_FALSE(again.quests.GenerateNewDailyQuest());  // today's is already there
}

// Status 1 is a completed quest and type 0 is WIN_ALL_LEVEL, the only type configured here. The
// last case is the control: the same completed record as the first but of the listed type, and it
// is restored although it has no endTime.
TEST_F(DailyQuestTest, StoredQuestOfAnUnconfiguredTypeOrUnreadableIsNone) {
  SetLocal(kDay0 + 9 * kHour);
  const std::string yesterday = std::to_string(kDay0 - kDay + 8 * kHour);
  const std::string today = std::to_string(kDay0 + 8 * kHour);
  struct Case {
    const char* name;
    std::string stored;
    bool restored;
  };
  const std::vector<Case> cases = {
      // A completed quest of a type no longer listed would otherwise block every later quest.
      {"unlisted type", R"({"type":2,"currentQuantity":1,"status":1,"startTime":)" + yesterday + "}", false},
      {"unknown type number", R"({"type":77,"status":0,"startTime":)" + today + "}", false},
      {"unknown status", R"({"type":0,"status":9,"startTime":)" + today + "}", false},
      {"not JSON", "{{{", false},
      {"empty", "", false},
      {"listed type", R"({"type":0,"currentQuantity":1,"status":1,"startTime":)" + yesterday + "}", true},
  };
  for (const Case& c : cases) {
    MemoryKeyValueStore store;
    store.SetText("dq", c.stored);
    Features f(QuestConfig(OneQuest("WIN_ALL_LEVEL")), 5, &store);
    EXPECT_EQ(f.quests.CurrentDailyQuest().has_value(), c.restored) << c.name;
    // Restored, the completed quest blocks today's; treated as none, today's quest starts.
    EXPECT_EQ(f.quests.GenerateNewDailyQuest(), !c.restored) << c.name;
  }
  // Unreadable or out of range: the bad text is kept aside.
  for (const std::string& bad : {std::string("{{{"), std::string(R"({"type":77,"status":0})"),
                                 std::string(R"({"type":0,"status":0,"currentQuantity":1e300})"),
                                 std::string(R"({"type":0,"status":0,"startTime":"today"})")}) {
    MemoryKeyValueStore store;
    store.SetText("dq", bad);
    Features f(QuestConfig(OneQuest("WIN_ALL_LEVEL")), 5, &store);
    EXPECT_FALSE(f.quests.CurrentDailyQuest()) << bad;
    // The original text moves unchanged to the key with ".corrupt" added, whether the JSON itself
    // is broken or only one member is unusable, such as a quantity of 1e300 that fits no integer.
    EXPECT_EQ(store.GetTextOr("dq.corrupt", ""), bad);
    EXPECT_TRUE(f.log.Contains(LogLevel::Error, "\"dq\"")) << bad;
  }
}

}  // namespace
}  // namespace wg
