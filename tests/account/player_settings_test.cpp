// The settings record of text size, relaxed timers, high contrast and reduced motion: what a stored record reads
// as, what is written back, and the system's reduced-motion wish until the player chooses.
#include "account/player_settings.h"

#include <gtest/gtest.h>

#include "engine/platform/memory_key_value_store.h"
#include "tests/account/economy_fixture.h"

namespace wg {
namespace {

// Checks how PlayerSettings reads its JSON record from the store when it is built and writes it
// back from its setters. Building a new object over the same store therefore stands for a restart,
// with an account that has already been started. Settings at their default are left out of the
// record. Reduced motion differs: it follows the system's wish until the player sets it, and from
// then on the stored choice decides.
struct StoredCase {
  const char* name;
  const char* stored;
  int32_t textSize;
  TimerRelaxation relaxed;
  bool highContrast;
  bool corrupt;  // kept aside, the defaults hold
};

TEST(PlayerSettingsRecord, AStoredRecordReadsAsItsSettingsAndWhatItCannotHoldAsTheDefaults) {
  // Text size, timers and contrast fall back one by one: a textSize of 3 reads as 0 while
  // relaxedTimers beside it still holds. A reduceMotion of the wrong type condemns the whole
  // record, so the valid textSize of 1 is lost too.
  const StoredCase cases[] = {
      {"none stored", nullptr, 0, TimerRelaxation::OFF, false, false},
      {"all set", R"({"textSize":2,"relaxedTimers":2,"highContrast":true})", 2, TimerRelaxation::NONE, true, false},
      {"double time", R"({"relaxedTimers":1})", 0, TimerRelaxation::DOUBLE, false, false},
      {"a step past the largest", R"({"textSize":3,"relaxedTimers":1})", 0, TimerRelaxation::DOUBLE, false, false},
      {"a negative step", R"({"textSize":-1})", 0, TimerRelaxation::OFF, false, false},
      {"an unknown relaxation", R"({"relaxedTimers":7,"highContrast":true})", 0, TimerRelaxation::OFF, true, false},
      {"a step as text", R"({"textSize":"large","highContrast":"yes"})", 0, TimerRelaxation::OFF, false, false},
      {"reduced motion of the wrong type", R"({"reduceMotion":"yes","textSize":1})", 0, TimerRelaxation::OFF, false,
       true},
  };
  for (const StoredCase& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryKeyValueStore store;
    // A null text leaves the key absent, which is a different case from an empty or broken record.
    if (c.stored) store.SetText(PlayerSettings::kStoreKey, c.stored);
    test::Economy economy(store);
    PlayerSettings settings(store, economy.Start());
    EXPECT_EQ(settings.TextSizeStep(), c.textSize);
    EXPECT_EQ(settings.RelaxedTimers(), c.relaxed);
    EXPECT_EQ(settings.HighContrast(), c.highContrast);
    EXPECT_EQ(store.Has(std::string(PlayerSettings::kStoreKey) + ".corrupt"), c.corrupt);
  }
}

TEST(PlayerSettingsRecord, EachSettingIsSavedAtOnceAndOnlyWhenNotItsDefault) {
  MemoryKeyValueStore store;
  test::Economy economy(store);
  PlayerSettings settings(store, economy.Start());
  // Steps run from 0 to 2. A refused step returns false and leaves the setting as it was.
  EXPECT_FALSE(settings.SetTextSizeStep(3));
  EXPECT_FALSE(settings.SetTextSizeStep(-1));
  ASSERT_TRUE(settings.SetTextSizeStep(2));
  EXPECT_FLOAT_EQ(settings.TextScale(), 1.5f);
  EXPECT_EQ(store.GetTextOr(PlayerSettings::kStoreKey, ""), R"({"textSize":2})");
  ASSERT_EQ(settings.SetRelaxedTimers(TimerRelaxation::DOUBLE), StoreResult::OK);
  ASSERT_EQ(settings.SetHighContrast(true), StoreResult::OK);
  // The text is compared whole, so the order of the keys matters: they are written alphabetically,
  // not in the order of the calls.
  EXPECT_EQ(store.GetTextOr(PlayerSettings::kStoreKey, ""), R"({"highContrast":true,"relaxedTimers":1,"textSize":2})");
  ASSERT_TRUE(settings.SetTextSizeStep(0));
  ASSERT_EQ(settings.SetRelaxedTimers(TimerRelaxation::OFF), StoreResult::OK);
  ASSERT_EQ(settings.SetHighContrast(false), StoreResult::OK);
  // With all settings back at their defaults the record stays in the store as an empty object; the
  // key is not removed.
  EXPECT_EQ(store.GetTextOr(PlayerSettings::kStoreKey, ""), "{}");
}

TEST(PlayerSettingsRecord, TheSystemsReducedMotionHoldsUntilThePlayerChooses) {
  MemoryKeyValueStore store;
  test::Economy economy(store);
  {
    PlayerSettings settings(store, economy.Start());
    EXPECT_FALSE(settings.ReduceMotion());
    settings.SetSystemReduceMotion(true);
    EXPECT_TRUE(settings.ReduceMotion());
    // A save of something else does not make the system's wish the player's.
    ASSERT_TRUE(settings.SetTextSizeStep(1));
    settings.SetSystemReduceMotion(false);
    EXPECT_FALSE(settings.ReduceMotion());
    // The system's wish is turned on again so that the player's false differs from it; otherwise
    // the check after the choice could not tell which of the two decided.
    settings.SetSystemReduceMotion(true);
    ASSERT_EQ(settings.SetReduceMotion(false), StoreResult::OK);
    EXPECT_FALSE(settings.ReduceMotion());  // the player's choice wins over the system's
  }
  // Takes the account directly because Start() would load it a second time. The player's false has
  // to be in the record for this to pass, although the other settings are left out when off.
  PlayerSettings again(store, economy.account);
  again.SetSystemReduceMotion(true);
  EXPECT_FALSE(again.ReduceMotion());
}

}  // namespace
}  // namespace wg
