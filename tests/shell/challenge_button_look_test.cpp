// The time-challenge button's face on the home screen and the level end's "Try Again": the lock's tint
// multiplies the face's own orange (it never replaces it), the label reads on what is drawn, and pictures.
#include "engine/scene/bitmap.h"
#include "shell/screens/game_screen_view_model.h"
#include "shell/screens/level_buttons.h"
#include "tests/shell/shell_fixture.h"
#include "tests/shell/shell_pictures.h"
#include "ui/look.h"
#include "ui/widgets/face_tint.h"

namespace wg::test {
namespace {

class ChallengeButtonLook : public ShellTest {
 protected:
  static Image* Face(const char* button) { return Node::Find(button)->FindChild("Face")->GetComponent<Image>(); }
  static Label* Text(const char* button) { return Node::Find(button)->FindChild("Text")->GetComponent<Label>(); }
  // The colour drawn a little above the face's centre (clear of the label's letters), at 1080 × 1920.
  Color DrawnFace(const char* button) {
    const Rect r = CanvasRectOf(*Node::Find(button)->FindChild("Face"));
    const Bitmap picture = host.Screenshot(1080, 1920);
    const float x = r.x + r.width / 2 + Engine::kCanvasWidth / 2;
    const float y = Engine::kCanvasHeight / 2 - (r.y + r.height * 0.9f);
    return picture.At(static_cast<int>(x), static_cast<int>(y));
  }
  // The face is drawn in its own colour times the tint, and the label reads on it.
  void ExpectTintedFace(const char* button, Color tint) {
    SCOPED_TRACE(button);
    const Color expected = Ui::Multiply(Look::kLightPalette.actionSecondary, tint);
    EXPECT_EQ(Face(button)->GetColor(), expected);
    const Color drawn = DrawnFace(button);
    EXPECT_NEAR(drawn.r, expected.r, 2.0f / 255);
    EXPECT_NEAR(drawn.g, expected.g, 2.0f / 255);
    EXPECT_NEAR(drawn.b, expected.b, 2.0f / 255);
    EXPECT_GE(Ui::ContrastRatio(Text(button)->GetColor(), expected), 4.5f) << Text(button)->Text();
  }
  // Into a word-search level and back home by the buttons, so the home screen shows itself again.
  void VisitLevelAndComeHome() {
    TapNode("LevelButton");
    host.StepSeconds(2);
    PutAwayPopups();
    TapNode("HomeButton");
    host.StepSeconds(1);
    PutAwayPopups();
  }
  [[nodiscard]] int UnlockLevel() const {
    return services->config->ConfigDataModel().TIME_CHALLENGE_CONFIG->unlockLevel;
  }
};

TEST_F(ChallengeButtonLook, LockedAndOpenTheFaceKeepsItsOrangeUnderTheTintAndItsLabelReads) {
  LaunchPastConsent();
  PutAwayPopups();
  ExpectTintedFace("ChallengeButton", ButtonChallengeLevelViewModel::BACKGROUND_LOCK_COLOR);
  EXPECT_TRUE(Node::Find("ChallengeButton")->FindChild("Lock")->ActiveSelf());
  EXPECT_TRUE(SaveAtBothSizes(host, "challenge", "home_challenge_locked"));

  ASSERT_EQ(services->account->MoveToLevel(UnlockLevel()), StoreResult::OK);
  // Shown again and again: the tint is applied over the face's own colour each time, never over itself.
  for (int visit = 0; visit < 2; ++visit) VisitLevelAndComeHome();
  ExpectTintedFace("ChallengeButton", ButtonChallengeLevelViewModel::BACKGROUND_UNLOCK_COLOR);
  EXPECT_FALSE(Node::Find("ChallengeButton")->FindChild("Lock")->ActiveSelf());
  EXPECT_TRUE(SaveAtBothSizes(host, "challenge", "home_challenge_open"));
}

TEST_F(ChallengeButtonLook, ALostChallengesTryAgainIsAnOrangeButtonWithAReadableLabel) {
  LaunchPastConsent();
  ASSERT_EQ(services->account->MoveToLevel(UnlockLevel()), StoreResult::OK);
  VisitLevelAndComeHome();  // the home screen shows the open button
  TapNode("ChallengeButton");
  host.StepSeconds(2);
  PutAwayPopups();
  ASSERT_NE(GameScreenViewModel::Instance(), nullptr);
  // The clock runs out.
  for (int second = 0; second < 600 && Node::Find("LevelEndScreen") == nullptr; ++second) host.StepSeconds(1);
  ASSERT_NE(Node::Find("LevelEndScreen"), nullptr);
  host.StepFrames(3);
  if (Network().ShowingAd()) TapNode("CloseButton");
  host.StepSeconds(2);  // the lose sequence, to its buttons
  ASSERT_TRUE(Node::Find("LevelEndChallengeButton")->ActiveInHierarchy());
  EXPECT_EQ(Text("LevelEndChallengeButton")->Text(), services->localization->GetLocalizedValue("Text_TryAgain"));
  ExpectTintedFace("LevelEndChallengeButton", ButtonChallengeLevelViewModel::BACKGROUND_UNLOCK_COLOR);
  EXPECT_TRUE(SaveAtBothSizes(host, "challenge", "level_end_try_again"));
  EXPECT_EQ(ClippedLabels(host.Root()), std::vector<std::string>{});
}

}  // namespace
}  // namespace wg::test
