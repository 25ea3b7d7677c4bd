// Prize boxes: weighted picks, inclusive bounds, lookup by id, the file format and its checks.
#include <gtest/gtest.h>

#include <map>

#include "account/prize_box_manager.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "tests/support/test_paths.h"

namespace wg {
namespace {

using C = CommodityType;

// Covers prize boxes from text to reward. A PrizeBoxModel picks one entry by weight and then a
// quantity between its bounds, while PrizeBoxManager finds the box by id and reports unknown ids
// by log and an empty result. Parsing checks just the shape of the text; ValidatePrizeBoxes
// separately checks the content against the configuration. The draws come from the shared
// Random::Engine(), so tests that count outcomes seed it first. The last tests run the same code
// over the shipped data.
TEST(PrizeBox, WeightsOneZeroThreeOverManyDraws) {
  Random::Engine().Seed(20260101);
  const PrizeBoxManager manager({{"box", {{C::COIN, 1, 1, 1}, {C::ENERGY, 1, 1, 0}, {C::BOOST_HINT, 1, 1, 3}}}},
                                Random::Engine());
  std::map<C, int> counts;
  constexpr int kDraws = 20000;
  for (int i = 0; i < kDraws; ++i) {
    auto items = manager.OpenPrizeBox("box");
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 1u);
    ++counts[items->front().type];
  }
  EXPECT_EQ(counts[C::ENERGY], 0);
  // Expected 5000 (sd about 61): a fixed seed makes this exact, the band makes it meaningful.
  EXPECT_NEAR(counts[C::COIN], kDraws / 4.0, 400);
  EXPECT_EQ(counts[C::COIN] + counts[C::BOOST_HINT], kDraws);
}

TEST(PrizeBox, AllWeightsZeroGiveTheLastEntry) {
  // With a total weight of zero there is nothing to draw by, and the pick falls to the last entry
  // instead of an empty result. The outcome does not depend on the random numbers, so no seed is
  // set.
  const PrizeBoxModel box({"box", {{C::COIN, 1, 1, 0}, {C::ENERGY, 1, 1, 0}}});
  for (int i = 0; i < 50; ++i) EXPECT_EQ(box.Open(Random::Engine()).front().type, C::ENERGY);
}

TEST(PrizeBox, QuantityBoundsAreInclusive) {
  Random::Engine().Seed(7);
  const PrizeBoxModel box({"box", {{C::COIN, 5, 10, 1}}});
  std::map<int, int> seen;
  for (int i = 0; i < 600; ++i) {
    const auto items = box.Open(Random::Engine());
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items.front().type, C::COIN);
    // An item points back to the box it came from, so the box has to outlive the items that are
    // read this way.
    EXPECT_EQ(items.front().prizeBox, &box);
    ++seen[items.front().quantity];
  }
  // The bounds 5 and 10 allow six values, and 600 draws give each about 100 hits. Together with
  // the first and last key this shows that both ends occur and nothing lies outside them.
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_EQ(seen.begin()->first, 5);
  EXPECT_EQ(seen.rbegin()->first, 10);

  const PrizeBoxModel fixed({"fixed", {{C::BOOST_CLEAR, 3, 3, 9}}});
  for (int i = 0; i < 20; ++i) EXPECT_EQ(fixed.Open(Random::Engine()).front().quantity, 3);
}

TEST(PrizeBox, EmptyBoxGivesNothing) {
  // Having no entries differs from having entries of zero weight: here the list is empty, so
  // front() must not be called on it.
  const PrizeBoxModel box({"empty", {}});
  EXPECT_TRUE(box.Open(Random::Engine()).empty());
}

TEST(PrizeBoxManager, FirstBoxOfAnIdWinsAndUnknownIdsAreLogged) {
  const PrizeBoxManager manager({{"Twice", {{C::COIN, 1, 1, 1}}}, {"Twice", {{C::ENERGY, 1, 1, 1}}}}, Random::Engine());
  EXPECT_EQ(PrizeBoxManager::Instance(), &manager);
  // The two boxes hold different types, so a single ENERGY would show that the second one had been
  // opened.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(manager.OpenPrizeBox("Twice")->front().type, C::COIN);
  // The result points into the manager's own list, not to a copy, and is therefore tied to the
  // manager's lifetime.
  EXPECT_EQ(manager.GetBox("Twice"), &manager.PrizeBoxes().front());

  LogCapture log;
  EXPECT_EQ(manager.GetBox("twice"), nullptr);  // ids are case-sensitive
  // Opening an unknown box gives an empty optional, unlike an empty box, which gives an empty
  // list. The error is the one GetBox logs.
  EXPECT_FALSE(manager.OpenPrizeBox("Nowhere"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "GetBox failed: twice"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "GetBox failed: Nowhere"));
}

TEST(PrizeBoxManager, ParsesTypesByNameOrNumberAndRejectsBadText) {
  std::string error;
  auto boxes = PrizeBoxManager::ParsePrizeBoxes(
      R"({"predefinedPrizeBox": [{"id": "A", "items": [{"type": "BOOST_SHUFFLE", "minQuantity": 1,
          "maxQuantity": 2, "weight": 3}, {"type": 4, "minQuantity": 5, "maxQuantity": 6, "weight": 7}]}]})",
      &error);
  ASSERT_TRUE(boxes) << error;
  ASSERT_EQ(boxes->size(), 1u);
  // The sizes are asserted before the elements are read, since indexing past the end would be
  // undefined.
  ASSERT_EQ((*boxes)[0].items.size(), 2u);
  EXPECT_EQ((*boxes)[0].items[0].type, C::BOOST_SHUFFLE);
  EXPECT_EQ((*boxes)[0].items[1].type, C::COIN);
  EXPECT_EQ((*boxes)[0].items[1].weight, 7);

  // One text for each level of the format: not JSON, not an object, the list missing, the list not
  // an array, and an entry that is not an object.
  for (const char* bad :
       {"{not json", "[1]", R"({"other": []})", R"({"predefinedPrizeBox": {}})", R"({"predefinedPrizeBox": [3]})"}) {
    // Cleared each time so that a message left by the previous text cannot satisfy the check.
    error.clear();
    EXPECT_FALSE(PrizeBoxManager::ParsePrizeBoxes(bad, &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST(PrizeBoxManager, MissingFileLeavesNoBoxesAndSaysWhy) {
  test::TempDir dir;
  LogCapture log;
  // The directory is empty. Construction still succeeds and leaves a manager without boxes, with
  // the reason in LoadError(). The Resources object is a temporary that ends with this statement,
  // so loading has to finish inside the constructor.
  const PrizeBoxManager manager{Resources(dir.Path()), Random::Engine()};
  EXPECT_TRUE(manager.PrizeBoxes().empty());
  ASSERT_TRUE(manager.LoadError());
  EXPECT_NE(manager.LoadError()->find("PrizeBoxes.json: file is missing"), std::string::npos);
}

// One set of boxes with a single edit, and a fragment that has to appear in at least one of the
// problems reported for it.
struct ValidationCase {
  const char* name;
  std::vector<PrizeBoxDataModel> boxes;
  const char* expectedProblem;
};

// Boxes without a fault, from which the cases start. The order matters because the edits address
// boxes by index: 0 episode, 1 butterfly, 2 daily quest, 3 daily gift. The gift box needs six
// entries, each with equal bounds and no two alike.
std::vector<PrizeBoxDataModel> SoundBoxes() {
  std::vector<PrizeBoxDataModel> boxes = {
      {"EpisodePrizeBox", {{C::COIN, 100, 200, 1}}},
      {"ButterflyPrizeBox", {{C::BOOST_HINT, 1, 1, 1}}},
      {"DailyQuestPrizeBox", {{C::COIN, 50, 80, 1}}},
      {"DailyGiftPrizeBox",
       {{C::COIN, 50, 50, 1},
        {C::COIN, 100, 100, 1},
        {C::BOOST_HINT, 1, 1, 1},
        {C::BOOST_CLEAR, 1, 1, 1},
        {C::BOOST_SHUFFLE, 2, 2, 1},
        {C::ENERGY, 2, 2, 1}}},
  };
  return boxes;
}

TEST(PrizeBoxManager, ValidationNamesEachFault) {
  ConfigDataModel config;
  config.DAILY_QUEST_CONFIG = DailyQuestConfigModel{};
  // The id of the quest box comes from the configuration, so renaming that box in a case below
  // leaves the configured id without a box.
  config.DAILY_QUEST_CONFIG->prizeBoxId = "DailyQuestPrizeBox";
  EXPECT_EQ(PrizeBoxManager::ValidatePrizeBoxes(SoundBoxes(), config), std::vector<std::string>{});

  // Each call edits a new set, so one fault cannot carry over into the next case.
  auto edit = [](auto change) {
    auto boxes = SoundBoxes();
    change(boxes);
    return boxes;
  };
  // Each edit crosses one rule by a small step: a minimum of 300 exceeds the maximum of 200, a
  // maximum of 60 no longer equals the minimum of 50, and setting the second coin entry to 50
  // makes it the same as the first.
  const std::vector<ValidationCase> cases = {
      {"missing id", edit([](auto& b) { b.erase(b.begin()); }), "no box \"EpisodePrizeBox\""},
      {"quest box", edit([](auto& b) { b[2].id = "Other"; }), "no box \"DailyQuestPrizeBox\""},
      {"reversed bounds", edit([](auto& b) { b[0].items[0].minQuantity = 300; }), "bounds"},
      {"zero quantity", edit([](auto& b) { b[0].items[0].minQuantity = 0; }), "bounds"},
      {"no weight", edit([](auto& b) { b[1].items[0].weight = 0; }), "no entry with a positive weight"},
      {"empty", edit([](auto& b) { b[1].items.clear(); }), "has no entries"},
      {"unknown type", edit([](auto& b) { b[0].items[0].type = static_cast<C>(9); }), "unknown commodity type 9"},
      {"five wedges", edit([](auto& b) { b[3].items.pop_back(); }), "exactly six entries"},
      {"ranged wedge", edit([](auto& b) { b[3].items[0].maxQuantity = 60; }), "minQuantity equal to maxQuantity"},
      {"alike wedges", edit([](auto& b) { b[3].items[1].minQuantity = b[3].items[1].maxQuantity = 50; }),
       "two entries alike (COIN 50)"},
      {"duplicate id", edit([](auto& b) { b.push_back(b[0]); }), "defined twice"},
  };
  for (const ValidationCase& c : cases) {
    const auto problems = PrizeBoxManager::ValidatePrizeBoxes(c.boxes, config);
    bool found = false;
    // Searches all the problems, because an edit may break more than one rule and their order is
    // not part of the check.
    for (const auto& problem : problems) found = found || problem.find(c.expectedProblem) != std::string::npos;
    EXPECT_TRUE(found) << c.name;
  }
}

TEST(PrizeBoxManager, ShippedBoxesOpenForEveryConfiguredId) {
  const Resources resources(test::ShippedDataDir());
  const PrizeBoxManager manager(resources, Random::Engine());
  // The streamed message is evaluated just when the assertion fails, so the optional is not
  // dereferenced while it is empty.
  ASSERT_FALSE(manager.LoadError()) << *manager.LoadError();
  for (const char* id : {"EpisodePrizeBox", "ButterflyPrizeBox", "DailyGiftPrizeBox", "DailyQuestPrizeBox"}) {
    // The picks are random, so several draws for each box reach more of its entries than one
    // would.
    for (int i = 0; i < 30; ++i) {
      auto items = manager.OpenPrizeBox(id);
      ASSERT_TRUE(items) << id;
      ASSERT_EQ(items->size(), 1u) << id;
      EXPECT_GT(items->front().quantity, 0) << id;
    }
  }
}

// Rewards stay below the price of what they could buy many times over: no box
// pays more coins than two of the dearest boost, or more boosts than a handful.
TEST(PrizeBoxManager, ShippedRewardsKeepBoostPricesMeaningful) {
  const PrizeBoxManager manager{Resources(test::ShippedDataDir()), Random::Engine()};
  // A default-constructed configuration supplies the price, so the limit follows the built-in cost
  // and not a loaded file.
  const ConfigDataModel config;
  for (const PrizeBoxModel& box : manager.PrizeBoxes()) {
    for (const auto& item : box.data.items) {
      if (item.type == C::COIN) {
        // Compares the upper bound of the entry, not a drawn quantity, so the result does not
        // depend on chance. ENERGY falls under the other branch and shares the limit of 5 with the
        // boosts.
        EXPECT_LE(item.maxQuantity, 2 * config.BoostCost(C::BOOST_CLEAR)) << box.data.id;
      } else {
        EXPECT_LE(item.maxQuantity, 5) << box.data.id << " " << EnumName(item.type);
      }
    }
  }
}

}  // namespace
}  // namespace wg
