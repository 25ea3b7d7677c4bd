// The tutorial's rules without a scene: which tutorial a notice starts, one at a time, the level test of
// either game type, the steps, and the "tut" record.
#include "shell/tutorial/tutorial_progress.h"

#include <gtest/gtest.h>

#include "engine/platform/memory_key_value_store.h"

namespace wg::test {
namespace {

// Drives TutorialProgress and ParseTutorialData directly, over an in-memory store and tutorials
// built in code, so no engine or screen has to run. The helpers cover the usual path: build the
// records, send a notice and read back the id it started, then walk the steps to the end. Each
// progress object loads the store before its first notice, since the completed ids decide what may
// still start. Running out of steps does not store anything; completing the tutorial does, while
// interrupting it leaves the store as it was. The last test needs no progress object and checks
// only how JSON text becomes records or is refused.
TutorialData Tutorial(const std::string& id, TutorialTriggerType type, int level = -1,
                      TutorialTriggerCondition condition = TutorialTriggerCondition::EQUAL, int steps = 1) {
  TutorialData t;
  t.Id = id;
  t.TriggerData = {type, level, condition};
  // The actions stay default-constructed because only their number matters to the step counter.
  t.Actions.resize(static_cast<size_t>(steps));
  return t;
}

// Not a plain query: a non-empty result leaves that tutorial running, so the next call gives ""
// until it is completed or interrupted. "" stands for "nothing started", so the ids in these tests
// must not be empty.
std::string Started(TutorialProgress& progress, TutorialTriggerType notice, int wordSearchLevel, int wordStackLevel) {
  const TutorialData* t = progress.TriggerTutorial(notice, wordSearchLevel, wordStackLevel);
  return t ? t->Id : "";
}

// Runs the current tutorial to its end.
void Finish(TutorialProgress& progress) {
  // AdvanceStep does the work in the condition and returns false once it passes the last step.
  // With one step the body never runs; with two it runs once. The tutorial is still current
  // afterwards, and the call below is what stores its id.
  while (progress.AdvanceStep()) {
  }
  progress.CompleteCurrentTutorial();
}

TEST(TutorialProgressTest, LevelTestOfEitherGameTypeWithTheNoticeDecidingWhichLevelCounts) {
  using T = TutorialTriggerType;
  using C = TutorialTriggerCondition;
  struct Case {
    const char* name;
    TutorialTriggerData trigger;
    // Passed apart from the trigger because the notice picks the levels to compare. Every row uses
    // the same type for both, so a notice of another type is left to the next test.
    T notice;
    int wordSearchLevel, wordStackLevel;
    bool matches;
  };
  // ENTER_HOME passes if either level does: for EQUAL 5, levels 2 and 5 match through the second,
  // while 4 and 6 match through neither. LOWER and GREATER are strict, so a level equal to the
  // configured one fails both.
  const Case cases[] = {
      {"-1 is any level", {T::ENTER_HOME, -1, C::EQUAL}, T::ENTER_HOME, 77, 3, true},
      {"EQUAL 5 by the word-search level", {T::ENTER_HOME, 5, C::EQUAL}, T::ENTER_HOME, 5, 1, true},
      {"EQUAL 5 by the word-stack level", {T::ENTER_HOME, 5, C::EQUAL}, T::ENTER_HOME, 2, 5, true},
      {"EQUAL 5 by neither", {T::ENTER_HOME, 5, C::EQUAL}, T::ENTER_HOME, 4, 6, false},
      {"LOWER", {T::ENTER_GAME_SCREEN, 2, C::LOWER}, T::ENTER_GAME_SCREEN, 1, 9, true},
      {"LOWER fails at the level", {T::ENTER_GAME_SCREEN, 2, C::LOWER}, T::ENTER_GAME_SCREEN, 2, 2, false},
      {"GREATER", {T::NEW_DAILY_QUEST_START, 2, C::GREATER}, T::NEW_DAILY_QUEST_START, 1, 3, true},
      {"GREATER fails at the level", {T::NEW_DAILY_QUEST_START, 2, C::GREATER}, T::NEW_DAILY_QUEST_START, 2, 1, false},
      // A word-search notice compares the word-search level only: the hint lesson of word-search level 3
      // is not for a player at word-stack level 3.
      {"word-search notice, stack level only", {T::ENTER_NORMAL_GAME, 3, C::EQUAL}, T::ENTER_NORMAL_GAME, 1, 3, false},
      {"word-search notice, its level", {T::ENTER_NORMAL_GAME, 3, C::EQUAL}, T::ENTER_NORMAL_GAME, 3, 1, true},
      {"challenge notice, stack level only",
       {T::ENTER_TIME_CHALLENGE_GAME, 12, C::GREATER},
       T::ENTER_TIME_CHALLENGE_GAME,
       1,
       40,
       false},
      {"word-stack notice, search level only",
       {T::ENTER_WORD_STACK_GAME, 1, C::EQUAL},
       T::ENTER_WORD_STACK_GAME,
       1,
       4,
       false},
      {"word-stack notice, its level", {T::ENTER_WORD_STACK_GAME, 4, C::EQUAL}, T::ENTER_WORD_STACK_GAME, 1, 4, true},
  };
  for (const Case& c : cases) {
    // Both levels are plain ints, so swapping them would still compile; the word-search level goes
    // first.
    EXPECT_EQ(TutorialProgress::LevelMatches(c.trigger, c.notice, c.wordSearchLevel, c.wordStackLevel), c.matches)
        << c.name;
  }
}

TEST(TutorialProgressTest, OneAtATimeInConfiguredOrderAndANoticeDuringOneIsLost) {
  MemoryKeyValueStore store;
  // "a" and "b" share a trigger, so only their place in the list puts "a" first. The {} merely
  // fills the condition to reach the step count after it.
  TutorialProgress progress(
      store, {Tutorial("a", TutorialTriggerType::ENTER_HOME, -1, {}, 2), Tutorial("b", TutorialTriggerType::ENTER_HOME),
              Tutorial("c", TutorialTriggerType::NEW_DAILY_QUEST_START)});
  progress.Load();
  // No record has this trigger, so nothing becomes active and the next notice is free to start
  // "a".
  EXPECT_EQ(Started(progress, TutorialTriggerType::ENTER_WORD_STACK_GAME, 1, 1), "");
  EXPECT_EQ(Started(progress, TutorialTriggerType::ENTER_HOME, 1, 1), "a");
  EXPECT_EQ(progress.CurrentStep(), 0);
  // Lost, not queued: after "a" ends, "c" waits for its next notice.
  EXPECT_EQ(Started(progress, TutorialTriggerType::NEW_DAILY_QUEST_START, 1, 1), "");
  EXPECT_EQ(Started(progress, TutorialTriggerType::ENTER_HOME, 1, 1), "");
  EXPECT_TRUE(progress.AdvanceStep());
  EXPECT_EQ(progress.CurrentStep(), 1);
  EXPECT_FALSE(progress.AdvanceStep());
  // Past the last step there is no action, although the tutorial still waits to be completed, so
  // callers must expect null here.
  EXPECT_EQ(progress.CurrentAction(), nullptr);
  progress.CompleteCurrentTutorial();
  EXPECT_FALSE(progress.HasActiveTutorial());
  // The "?" fallback tells a missing record from an empty one.
  EXPECT_EQ(store.GetTextOr("tut", "?"), "a");
  // The second of the same trigger at a later notice; then "tut" holds both, joined by a comma.
  EXPECT_EQ(Started(progress, TutorialTriggerType::ENTER_HOME, 1, 1), "b");
  Finish(progress);
  EXPECT_EQ(store.GetTextOr("tut", "?"), "a,b");
  EXPECT_EQ(Started(progress, TutorialTriggerType::ENTER_HOME, 1, 1), "");
  EXPECT_EQ(Started(progress, TutorialTriggerType::NEW_DAILY_QUEST_START, 1, 1), "c");
}

TEST(TutorialProgressTest, TheCompletedListReadsEmptyAbsentAndStrayCommasAndSurvivesARestart) {
  const struct {
    const char* name;
    std::optional<std::string> saved;
    std::vector<std::string> completed;
  } cases[] = {
      {"absent", std::nullopt, {}},
      {"empty", "", {}},
      {"one", "b", {"b"}},
      {"two", "a,b", {"a", "b"}},
      {"stray commas", ",a,,b,", {"a", "b"}},
      {"an id no longer shipped", "gone,b", {"gone", "b"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryKeyValueStore store;
    // The absent row leaves the key unset, which is a different input from the empty text of the
    // next row.
    if (c.saved) store.SetText("tut", *c.saved);
    TutorialProgress progress(
        store, {Tutorial("a", TutorialTriggerType::ENTER_HOME), Tutorial("b", TutorialTriggerType::ENTER_HOME)});
    progress.Load();
    // Ids keep their stored order, and one that matches no record is kept rather than dropped.
    EXPECT_EQ(progress.CompletedIds(), c.completed);
    const bool aDone = std::find(c.completed.begin(), c.completed.end(), "a") != c.completed.end();
    const bool bDone = std::find(c.completed.begin(), c.completed.end(), "b") != c.completed.end();
    // The first record not yet completed must start: "gone,b" gives "a", and "a,b" gives nothing.
    EXPECT_EQ(Started(progress, TutorialTriggerType::ENTER_HOME, 1, 1), aDone ? (bDone ? "" : "b") : "a");
  }
  // What one run completes, the next run does not show again.
  MemoryKeyValueStore store;
  std::vector<TutorialData> data = {Tutorial("a", TutorialTriggerType::ENTER_HOME)};
  {
    // The block destroys this object before the second is built, so the completed id can reach the
    // second only through the store.
    TutorialProgress first(store, data);
    first.Load();
    ASSERT_EQ(Started(first, TutorialTriggerType::ENTER_HOME, 1, 1), "a");
    Finish(first);
  }
  TutorialProgress second(store, data);
  second.Load();
  EXPECT_EQ(Started(second, TutorialTriggerType::ENTER_HOME, 1, 1), "");
}

TEST(TutorialProgressTest, AnInterruptedTutorialIsNotStoredAndRunsAgainFromItsFirstStep) {
  MemoryKeyValueStore store;
  TutorialProgress progress(store, {Tutorial("a", TutorialTriggerType::ENTER_NORMAL_GAME, -1, {}, 3)});
  progress.Load();
  ASSERT_EQ(Started(progress, TutorialTriggerType::ENTER_NORMAL_GAME, 1, 1), "a");
  progress.AdvanceStep();
  progress.AdvanceStep();
  // Two advances have brought the counter to 2, the last of three steps, so even a tutorial this
  // close to its end is not counted as seen.
  progress.Interrupt();
  EXPECT_FALSE(progress.HasActiveTutorial());
  // Checks that the key itself is missing, since an interrupt must not write even an empty record.
  EXPECT_FALSE(store.Has("tut"));
  ASSERT_EQ(Started(progress, TutorialTriggerType::ENTER_NORMAL_GAME, 1, 1), "a");
  EXPECT_EQ(progress.CurrentStep(), 0);
}

TEST(TutorialProgressTest, ReadingTheRecordsRefusesWhatWouldBeGuessed) {
  // Enum values may be given as numbers or names: 11 and 2 are read here next to "GREATER".
  const auto good = ParseTutorialData(R"({"tutorials": [{"id": "a",
      "triggerData": {"type": 11, "level": 4, "condition": "GREATER"},
      "actions": [{"type": "FORCE_CLICK", "dimDisplay": 2,
        "toastMessageData": {"localizationKey": "K", "localPosition": [1, 2, 3], "relativeObject": "Board"},
        "highlightData": [{"objectName": "Tile", "clickable": true}],
        "arrows": [{"targetObject": "Button", "offset": [0, 60, 0], "rotation": [0, 0, 90]}],
        "SendMessageData": [{"objectName": "Game", "functionName": "Go", "triggerType": "TUTORIAL_STEP_COMPLETE"}]}]}]})");
  ASSERT_TRUE(good.has_value());
  const TutorialData& t = good->front();
  EXPECT_EQ(t.TriggerData.type, TutorialTriggerType::ENTER_WORD_STACK_GAME);
  EXPECT_EQ(t.TriggerData.level, 4);
  EXPECT_EQ(t.TriggerData.condition, TutorialTriggerCondition::GREATER);
  const TutorialActionData& step = t.Actions.front();
  EXPECT_EQ(step.dimDisplay, TutorialDimDisplay::ACTIVE_NON_CLICKABLE);
  ASSERT_TRUE(step.toastMessageData.has_value());
  // Only x and y are kept from the three numbers.
  EXPECT_EQ(step.toastMessageData->localPosition, (Vector2{1, 2}));
  EXPECT_TRUE(step.highlightData.front().clickable);
  // The rotation keeps just the third number, 90 out of [0, 0, 90].
  EXPECT_EQ(step.arrows.front().rotation, 90);
  EXPECT_EQ(step.SendMessageData.front().triggerType, TutorialMessageType::TUTORIAL_STEP_COMPLETE);

  // Each row breaks one rule. The comma matters because "tut" joins ids with commas: an id "a,b"
  // would read back as "a" and "b" and never be found as completed.
  const struct {
    const char* name;
    const char* text;
  } bad[] = {
      {"not JSON", "{"},
      {"no list", R"({"x": []})"},
      {"no id", R"({"tutorials": [{"triggerData": {"type": 7}, "actions": [{}]}]})"},
      {"an id twice",
       R"({"tutorials": [{"id": "a", "triggerData": {"type": 7}, "actions": [{}]},
                         {"id": "a", "triggerData": {"type": 7}, "actions": [{}]}]})"},
      {"a comma in the id", R"({"tutorials": [{"id": "a,b", "triggerData": {"type": 7}, "actions": [{}]}]})"},
      {"an unknown trigger", R"({"tutorials": [{"id": "a", "triggerData": {"type": 42}, "actions": [{}]}]})"},
      {"no steps", R"({"tutorials": [{"id": "a", "triggerData": {"type": 7}, "actions": []}]})"},
      {"an unknown dim",
       R"({"tutorials": [{"id": "a", "triggerData": {"type": 7}, "actions": [{"dimDisplay": "X"}]}]})"},
      {"a call without a name",
       R"({"tutorials": [{"id": "a", "triggerData": {"type": 7},
           "actions": [{"SendMessageData": [{"objectName": "Game"}]}]}]})"},
  };
  for (const auto& c : bad) {
    // Declared inside the loop so that a message left by an earlier row cannot satisfy the check
    // for this one.
    std::string error;
    EXPECT_FALSE(ParseTutorialData(c.text, &error).has_value()) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

}  // namespace
}  // namespace wg::test
