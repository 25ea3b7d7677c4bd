// Leaving a word-search level that has ended before its end was run: the end still runs, once.
#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "tests/game/session_economy.h"

namespace wg {
namespace {

TEST(WordSearchSessionLeave, AWonLevelLeftBeforeItsEndRanStillAdvancesTheLevelOnce) {
  LogCapture log;
  test::SessionEconomy economy{0, 0, 1000};
  economy.account->Load();
  const int before = economy.account->Level();
  BaseGamePlayModel& level = economy.Begin(test::MakeRowLevel(GameMode::NORMAL, {"cat", "dog"}));
  level.ResumeGame();
  for (const auto& word : level.PuzzleWords()) {
    economy.session->ReleaseSelection(word->Word(), word->Direction(), word->StartPos(), {});
  }
  ASSERT_TRUE(economy.session->HasEnded());
  ASSERT_FALSE(economy.session->EndHandled());
  int ends = 0;
  auto counted =
      economy.flow->OnGameEnd.Subscribe([&](GameStatus, const BaseGamePlayModel*, GameType, GameMode) { ++ends; });
  economy.session->Leave();
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(economy.account->Level(), before + 1);
  EXPECT_FALSE(economy.store.Has("ngp")) << "the won level is not saved back";
  EXPECT_EQ(economy.session->Model(), nullptr);
  economy.session->Leave();  // nothing more to end or save
  EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace wg
