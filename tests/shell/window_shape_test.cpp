// The shell on a window of any shape: in a landscape window home, popups, toasts, the tutorial's bubble and
// the top bar stand in the centred portrait column over a backdrop that reaches both edges, every control a
// finger can hit, and all of it follows a resize either way at once with nothing lost (an open popup stays
// open and usable, a running lesson keeps its step).
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/word_search_utils.h"
#include "engine/platform/screen.h"
#include "shell/screens/game_screen_view_model.h"
#include "shell/screens/screen_manager.h"
#include "shell/top_bar/top_bar_view_model.h"
#include "shell/tutorial/tutorial_manager.h"
#include "shell/tutorial/tutorial_toast_message_view_model.h"
#include "tests/shell/shell_fixture.h"
#include "tests/shell/shell_pictures.h"
#include "ui/assets/chapter_backdrop_painter.h"
#include "ui/look.h"
#include "ui/screen_layout.h"
#include "wordsearch/view/word_search_game_view_model.h"

namespace wg::test {
namespace {

struct Shape {
  int width, height;
  const char* name;
};
constexpr Shape kLandscape{1280, 720, "landscape"};
// A phone, a narrower one, a portrait tablet (wider than 1080) and a square window, then landscape again.
constexpr Shape kResizes[] = {
    {1080, 1920, "portrait"}, {1080, 2340, "narrow phone"}, {1536, 2048, "tablet"}, {900, 900, "square"}, kLandscape};

// Every active control under `root` smaller than a finger in either direction (a dim or a tap-anywhere area
// covering the screen is no control of that size). A narrow phone scales every screen down by its width.
std::vector<std::string> SmallTouchTargets(const Node& root) {
  const float least = Look::kMinTouchTarget * WordSearch::Utils::GetScaleBaseScreenHeight().x - 0.5f;
  std::vector<std::string> small;
  std::function<void(const Node&)> walk = [&](const Node& node) {
    if (!node.ActiveSelf()) return;
    if (node.GetComponent<Button>() != nullptr) {
      const Rect r = CanvasRectOf(node);
      if (!CoversTheScreen(r) && (r.width < least || r.height < least)) small.push_back(node.Name());
    }
    for (const auto& child : node.Children()) walk(*child);
  };
  walk(root);
  return small;
}

class WindowShapeTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ShapeWindow(kLandscape);
  }
  void TearDown() override {
    ShellTest::TearDown();
    ScreenInfo::Current().Set(1080, 1920);
  }
  // The screen and the canvas of a window of that shape, as the window's resize sets them.
  void ShapeWindow(const Shape& shape) {
    ScreenInfo::Current().Set(shape.width, shape.height);
    UseWindowShape(shape.width, shape.height);
  }
  void LaunchHome() {
    LaunchPastConsent();
    host.StepSeconds(1);
    PutAwayPopups();
  }
  // The window takes that shape; what follows it has a frame to settle.
  void Reshape(const Shape& shape) {
    ShapeWindow(shape);
    host.StepFrames(2);
  }
  Vector2 Canvas() { return host.GetEngine().CanvasSize(); }
  Rect Column() { return ScreenLayout::PortraitColumn(Canvas()); }
  Rect CanvasRect() {
    const Vector2 c = Canvas();
    return {-c.x / 2, -c.y / 2, c.x, c.y};
  }
  void ExpectInColumn(const char* name) {
    const Node* node = Node::Find(name);
    ASSERT_NE(node, nullptr) << name;
    EXPECT_TRUE(Inside(CanvasRectOf(*node), Column())) << name;
  }
  static float CentreX(const Rect& r) { return r.x + r.width / 2; }
  // A tap anywhere skips the level end's sequence to its buttons; an advertisement after it is closed.
  void SkipLevelEnd() {
    ASSERT_NE(Node::Find("LevelEndScreen"), nullptr);
    host.Tap(CanvasPoint({Canvas().x / 2 - 60, 0}));
    host.StepSeconds(1);
    if (Network().ShowingAd()) Network().CloseShowingAd();
    host.StepSeconds(0.5f);
  }
};

TEST_F(WindowShapeTest, HomeStandsInTheColumnOverABackdropReachingBothEdgesAndItsButtonsWorkByPointer) {
  LaunchHome();
  for (const char* name : {"GameLogo", "ChapterProgress", "LevelButton", "ChallengeButton", "WordStackButton",
                           "SettingButton", "EnergyBar", "GoldBar", "BonusWordButton"})
    ExpectInColumn(name);
  EXPECT_NEAR(CentreX(CanvasRectOf(*Node::Find("LevelButton"))), 0, 1);
  EXPECT_EQ(SmallTouchTargets(*Screens().GetNode()), std::vector<std::string>{});
  // The bar's band runs out past both edges of the window.
  EXPECT_TRUE(Inside(Rect{CanvasRect().x, 900, CanvasRect().width, 10}, CanvasRectOf(*Node::Find("Band")), 0));

  // The chapter picture is painted for this shape and covers the window without being stretched.
  const auto& picture = Screens().background->GetSprite();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->name, ChapterBackdropPainter::NameForCanvas(ScreenManager::ChapterImageName(1), Canvas().x));
  EXPECT_GE(picture->Size().x / picture->Size().y, Canvas().x / Canvas().y - 1e-3f);
  const Bitmap shot = host.Screenshot(kLandscape.width, kLandscape.height);
  for (const int x : {0, kLandscape.width - 1}) {
    float lightest = 0, darkest = 3;
    int clear = 0;
    for (int y = 0; y < shot.height; ++y) {
      const Color c = shot.At(x, y);
      lightest = std::max(lightest, c.r + c.g + c.b);
      darkest = std::min(darkest, c.r + c.g + c.b);
      const Color k = host.GetEngine().ClearColor();
      clear += std::fabs(c.r - k.r) + std::fabs(c.g - k.g) + std::fabs(c.b - k.b) < 0.03f;
    }
    EXPECT_GT(lightest - darkest, 0.3f) << "column " << x << " is one flat colour";
    EXPECT_LT(clear, shot.height / 20) << "column " << x << " shows the clear colour";
  }

  // Turned, the window gets the picture of its new shape, and back.
  for (const Shape& shape : kResizes) {
    SCOPED_TRACE(shape.name);
    Reshape(shape);
    const auto& fitted = Screens().background->GetSprite();
    EXPECT_EQ(fitted->name, ChapterBackdropPainter::NameForCanvas(ScreenManager::ChapterImageName(1), Canvas().x));
    EXPECT_GE(fitted->Size().x / fitted->Size().y,
              std::min(Canvas().x, ChapterBackdropPainter::kWidestPainted) / Canvas().y - 1e-3f);
    ExpectInColumn("WordStackButton");
  }

  TapNode("LevelButton");
  host.StepSeconds(1);
  EXPECT_EQ(Screens().CurrentScreenType(), ScreenType::SCREEN_GAME);
}

TEST_F(WindowShapeTest, TheLevelEndStandsInTheColumnThroughResizesAndItsNextLevelWorksByPointer) {
  LaunchHome();
  TapNode("LevelButton");
  host.StepSeconds(2);
  WordSearchGameViewModel* game = GameScreenViewModel::Instance()->WordSearch();
  ASSERT_NE(game, nullptr);
  game->CheatWinLevel();
  for (int frame = 0; frame < 600 && Node::Find("LevelEndScreen") == nullptr; ++frame) host.Step();
  SkipLevelEnd();
  const Node* next = Node::Find("LevelEndLevelButton");
  ASSERT_NE(next, nullptr);
  for (const Shape& shape : kResizes) {
    SCOPED_TRACE(shape.name);
    Reshape(shape);
    for (const char* name : {"WinBanner", "RewardPanel", "LevelEndLevelButton"}) ExpectInColumn(name);
    EXPECT_NEAR(CentreX(CanvasRectOf(*next)), 0, 1);
    EXPECT_TRUE(Inside(CanvasRect(), CanvasRectOf(*Node::Find("LevelEndScreen")->FindChild("Dim")), 0));
    EXPECT_EQ(SmallTouchTargets(*Node::Find("LevelEndScreen")), std::vector<std::string>{});
  }
  TapNode("LevelEndLevelButton");
  host.StepSeconds(2);
  EXPECT_EQ(Node::Find("LevelEndScreen"), nullptr);
  ASSERT_NE(GameScreenViewModel::Instance()->WordSearch(), nullptr);
  EXPECT_FALSE(GameScreenViewModel::Instance()->WordSearch()->LevelEnded());  // the next level is on
}

TEST_F(WindowShapeTest, AnOpenPopupStaysCentredUnderADimOverTheWindowAndWorksByPointerThroughResizes) {
  LaunchHome();
  TapNode("SettingButton");
  host.StepSeconds(0.5f);
  BasePopupViewModel* popup = Popups().GetOpeningPopup(PopupType::POPUP_SETTING);
  ASSERT_NE(popup, nullptr);
  const Node* card = popup->GetNode()->FindChild("Panel")->FindChild("Card");
  ASSERT_NE(card, nullptr);
  for (const Shape& shape : kResizes) {
    SCOPED_TRACE(shape.name);
    Reshape(shape);
    const Rect cardRect = CanvasRectOf(*card);
    EXPECT_NEAR(CentreX(cardRect), 0, 1);
    EXPECT_TRUE(Inside(cardRect, Column()));
    EXPECT_TRUE(Inside(CanvasRect(), CanvasRectOf(*Popups().dimBackground), 0));
    EXPECT_EQ(SmallTouchTargets(*popup->GetNode()), std::vector<std::string>{});
    // The same popup, still answering a finger: the music switch flips each time.
    ASSERT_EQ(Popups().GetOpeningPopup(PopupType::POPUP_SETTING), popup);
    const bool music = services->account->EnableMusic();
    TapNode("MusicButton");
    EXPECT_NE(services->account->EnableMusic(), music);
  }
  TapNode("CloseButton");
  host.StepSeconds(0.5f);
  EXPECT_FALSE(Popups().HasOpeningPopup());
}

// The consent card, on the scene root over everything, before the player has answered it.
TEST_F(WindowShapeTest, TheConsentCardStaysInTheColumnThroughResizesAndIsAnsweredByPointer) {
  Launch();
  host.StepSeconds(1);
  const Node* card = Node::Find("ConsentPanel")->FindChild("Panel")->FindChild("Card");
  ASSERT_NE(card, nullptr);
  for (const Shape& shape : kResizes) {
    SCOPED_TRACE(shape.name);
    Reshape(shape);
    EXPECT_TRUE(Inside(CanvasRectOf(*card), Column()));
    EXPECT_NEAR(CentreX(CanvasRectOf(*card)), 0, 1);
  }
  AnswerConsent(true);
  host.StepSeconds(1);
  EXPECT_FALSE(services->ads->IsConsentPanelShown());
}

TEST_F(WindowShapeTest, AToastOutsideALevelStandsInTheColumnAndStaysThereWhenTheWindowTurns) {
  LaunchHome();
  TapNode("ChallengeButton");  // locked at the first level: a refusal, told by a toast
  host.StepSeconds(0.5f);
  ASSERT_TRUE(Toasts().IsThisTypeShowing(NotificationToastType::CHALLENGE_MODE_LOCKED));
  const Node* toast = Node::Find(BaseNotificationViewModel::kTemplate);
  ASSERT_NE(toast, nullptr);
  for (const Shape& shape : kResizes) {
    SCOPED_TRACE(shape.name);
    Reshape(shape);
    const Rect r = CanvasRectOf(*toast);
    EXPECT_NEAR(CentreX(r), 0, 1);
    EXPECT_TRUE(Inside(r, Column()));
    EXPECT_LT(r.y + r.height, CanvasRect().y + CanvasRect().height);  // on the screen, under its top edge
  }
}

TEST_F(WindowShapeTest, TheTopBarHangsOverItsColumnAtHomeAndOverTheSidePanelInALandscapeLevel) {
  LaunchHome();
  const Node& bar = *TopBarViewModel::Instance()->GetNode()->FindChild("Bar");
  auto expectOver = [&](const Rect& column) {
    for (const char* name : {"EnergyBar", "GoldBar", "BonusWordButton"})
      EXPECT_TRUE(Inside(CanvasRectOf(*Node::Find(name)), column)) << name;
    EXPECT_NEAR(CentreX(CanvasRectOf(bar)), CentreX(column), 1);
  };
  expectOver(Column());
  TapNode("LevelButton");
  host.StepSeconds(2);
  ASSERT_EQ(Screens().CurrentScreenType(), ScreenType::SCREEN_GAME);
  const Rect panel = ScreenLayout::LevelSidePanel(Canvas());
  expectOver(ScreenLayout::TopBarColumn(Canvas(), true));
  EXPECT_GT(CanvasRectOf(bar).x, panel.x - 1);  // clear of the board
  // The band behind it stays off the board.
  EXPECT_GE(CanvasRectOf(*Node::Find("Band")).x,
            ScreenLayout::LevelBoardArea(Canvas()).x + ScreenLayout::LevelBoardArea(Canvas()).width);
  for (const Shape& shape : kResizes) {
    SCOPED_TRACE(shape.name);
    Reshape(shape);
    expectOver(ScreenLayout::TopBarColumn(Canvas(), true));
  }
  TapNode("HomeButton");  // by pointer, where the bar now hangs
  host.StepSeconds(1);
  EXPECT_EQ(Screens().CurrentScreenType(), ScreenType::SCREEN_HOME);
  expectOver(Column());
}

class WindowShapeTutorialTest : public WindowShapeTest {
 protected:
  void SetUp() override {
    WindowShapeTest::SetUp();
    ForgetTutorials();
  }
};

TEST_F(WindowShapeTutorialTest, TheFirstLessonsBubbleStaysOverItsButtonInTheColumnAndTheDimCoversTheWindow) {
  LaunchPastConsent();
  host.StepSeconds(2);
  auto* tutorial = TutorialManager::Instance();
  ASSERT_NE(tutorial, nullptr);
  ASSERT_TRUE(tutorial->HasActiveTutorial());
  const Node* bubble = Node::Find(TutorialToastMessageViewModel::kTemplate);
  ASSERT_NE(bubble, nullptr);
  for (const Shape& shape : kResizes) {
    SCOPED_TRACE(shape.name);
    Reshape(shape);
    const Rect r = CanvasRectOf(*bubble);
    const Rect button = CanvasRectOf(*Node::Find("LevelButton"));
    EXPECT_TRUE(Inside(r, Column()));
    EXPECT_NEAR(CentreX(r), CentreX(button), 1);
    EXPECT_GT(r.y, button.y + button.height - 1);  // above the button it points to, not over it
    EXPECT_TRUE(Inside(CanvasRect(), CanvasRectOf(*tutorial->Dim()), 0));
    EXPECT_TRUE(tutorial->HasActiveTutorial());
  }
  // The lifted button takes the finger through the dim: the lesson's step is done and the level opens.
  TapNode("LevelButton");
  host.StepSeconds(1);
  EXPECT_EQ(Screens().CurrentScreenType(), ScreenType::SCREEN_GAME);
}

}  // namespace
}  // namespace wg::test
