// A word the board does not ask for but the accepted words hold is paid as a bonus word in a word-stack level,
// whether or not the puzzle lists would ever place it.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/platform/memory_key_value_store.h"
#include "engine/platform/random.h"
#include "game/game_services.h"
#include "game/word_stack_session.h"
#include "tests/support/test_paths.h"

namespace wg {
namespace {

TEST(WordStackBonusWord, AnAcceptedOnlyWordFillsTheBonusMeterThroughTheSession) {
  LogCapture quiet;
  std::string error;
  auto services = GameServices::Start(test::ShippedDataDir(), {Clock::Global(), Random::Engine()},
                                      std::make_unique<MemoryKeyValueStore>(), nullptr, &error);
  ASSERT_TRUE(services) << error;
  const auto& puzzleFour = services->dictionary->WordsByLength().at(4);
  ASSERT_EQ(std::count(puzzleFour.begin(), puzzleFour.end(), "swum"), 0) << "an accepted-only word";
  ASSERT_TRUE(services->dictionary->IsAWord("swum"));

  WordStackSession session(*services);
  ASSERT_TRUE(session.Start([](std::vector<WSPuzzleActionModel>&) {}));
  const auto& listed = session.Manager()->LevelModel().WordList;
  ASSERT_EQ(std::count(listed.begin(), listed.end(), "swum"), 0);
  const int32_t before = services->account->BonusWordCount();

  const ConnectActionStatus status = session.Manager()->ValidateWord("swum", {});
  EXPECT_EQ(status, ConnectActionStatus::CORRECT_BONUS_WORD);
  session.OnJudged(status, "swum");
  EXPECT_EQ(services->account->BonusWordCount(), before + 1);

  // The same word again is no second payment.
  const ConnectActionStatus again = session.Manager()->ValidateWord("swum", {});
  EXPECT_EQ(again, ConnectActionStatus::ALREADY_FOUND_BONUS_WORD);
  session.OnJudged(again, "swum");
  EXPECT_EQ(services->account->BonusWordCount(), before + 1);
}

}  // namespace
}  // namespace wg
