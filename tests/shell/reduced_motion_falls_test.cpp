// The word stack's falling letters with reduced motion: after a word found by finger the letters above it are in
// their new places at once (a short fade), never part way down; with full motion the same board lets them fall.
#include <map>
#include <set>
#include <utility>

#include "engine/platform/random.h"
#include "tests/shell/tutorial/tutorial_fixture.h"
#include "wordstack/view/ws_letter_board_view_model.h"
#include "wordstack/view/ws_letter_tile_view_model.h"

namespace wg::test {
namespace {

class ReducedMotionFallsTest : public TutorialTest, public ::testing::WithParamInterface<bool> {
 protected:
  // Each letter's places, frame by frame, from the word's release until the board takes drags again.
  std::map<const WSLetterTileViewModel*, std::set<std::pair<float, float>>> PlacesWhileTheBoardSettles() {
    std::map<const WSLetterTileViewModel*, std::set<std::pair<float, float>>> places;
    for (int frame = 0; frame < 600; ++frame) {
      for (const WSLetterTileViewModel* tile : WordStack()->Board()->Tiles()) {
        const Vector2 at = tile->GetNode()->LocalPosition();
        places[tile].insert({std::round(at.x), std::round(at.y)});
      }
      if (frame > 2 && WordStackPlayable()) break;
      host.Step();
    }
    return places;
  }
};

TEST_P(ReducedMotionFallsTest, TheLettersAboveAFoundWordLandAtOnceOrFall) {
  const bool reduced = GetParam();
  Random::SeedAll(19);  // the same board and the same word in both runs
  LaunchPastConsent();
  ASSERT_EQ(services->settings->SetReduceMotion(reduced), StoreResult::OK);
  Screens().MoveToScreen(ScreenType::SCREEN_GAME, ScreenData{GameType::WORD_STACK});
  host.StepSeconds(4);
  PutAwayPopups();
  ASSERT_TRUE(StepUntil([this] { return WordStackPlayable(); }));
  const auto word = WordStack()->Manager()->LetterBoardManager().CheatSolveOneWord();
  ASSERT_TRUE(word.has_value());
  DragStackWord(*word);

  size_t moved = 0, partWay = 0;
  for (const auto& [tile, seen] : PlacesWhileTheBoardSettles()) {
    if (seen.size() > 1) ++moved;
    if (seen.size() > 2) ++partWay;  // somewhere between where it stood and where it landed
  }
  ASSERT_GT(moved, 0u) << "no letter moved: the word had nothing above it";
  if (reduced) {
    EXPECT_EQ(partWay, 0u);
  } else {
    EXPECT_GT(partWay, 0u);
  }
  EXPECT_TRUE(WordStackPlayable());
}

INSTANTIATE_TEST_SUITE_P(Motion, ReducedMotionFallsTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& motion) {
                           return std::string(motion.param ? "Reduced" : "Full");
                         });

}  // namespace
}  // namespace wg::test
