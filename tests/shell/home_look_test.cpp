// The splash and home as a player sees them: the name as a logo of tiles (the splash letterboxing on a screen
// of another shape), home's way to the chapter chest counted as the level end counts it and moved by a win
// played by finger, and play buttons a finger can hit whose labels read on their faces. Pictures (group
// "home") of the splash and of home at chapters 1, 5 and 10 with the challenge locked and open.
#include <algorithm>
#include <string>
#include <vector>

#include "account/account_manager.h"
#include "engine/scene/font.h"
#include "shell/boot/game_logo.h"
#include "shell/boot/splash_manager.h"
#include "shell/screens/home_chapter_progress.h"
#include "shell/tutorial/tutorial_manager.h"
#include "shell/tutorial/tutorial_toast_message_view_model.h"
#include "tests/shell/reward_flight_fixture.h"
#include "tests/shell/shell_pictures.h"
#include "ui/assets/asset_pack.h"
#include "ui/look.h"
#include "ui/widgets/face_tint.h"

namespace wg::test {
namespace {

constexpr const char* kGroup = "home";

bool Overlap(const Rect& a, const Rect& b, float gap) {
  return a.x < b.x + b.width + gap && b.x < a.x + a.width + gap && a.y < b.y + b.height + gap &&
         b.y < a.y + a.height + gap;
}

// The splash comes before the archive's loader: the font is read from the archive as the window does (the
// host installs the decoder).
void LoadTheShippedFont() {
  std::string error;
  const auto pack = AssetPack::Open(AssetBundleService::ArchivePath(ShippedDataDir()), &error);
  ASSERT_TRUE(pack) << error;
  const auto* font = pack->Find(AssetBundleService::kFontName, "font");
  ASSERT_NE(font, nullptr);
  auto decoded = Font::Decode(*font->bytes);
  ASSERT_TRUE(decoded);
  Font::SetDefault(decoded);
}

// Every letter of the name, in reading order.
std::vector<const Label*> LogoLetters(const Node& logo) {
  std::vector<const Label*> letters;
  for (const auto& row : logo.Children()) {
    for (const auto& child : row->Children()) {
      if (const auto* label = child->GetComponent<Label>()) letters.push_back(label);
    }
  }
  return letters;
}

TEST(SplashLook, TheNameIsSpelledInTilesLargeEnoughToReadAndTheSplashLetterboxesOnAWiderScreen) {
  struct Screen {
    Vector2 canvas;
    const char* name;
  };
  for (const Screen& screen : {Screen{{Engine::kCanvasWidth, Engine::kCanvasHeight}, "splash"},
                               Screen{{1440, Engine::kCanvasHeight}, "splash_wide"}}) {
    SCOPED_TRACE(screen.name);
    HeadlessHost host(screen.canvas);
    LoadTheShippedFont();
    host.GetEngine().Scenes().Register(0, "SplashScene", [](Node& root) { BuildSplashScene(root); });
    host.GetEngine().Scenes().LoadSceneNow(0);
    host.StepSeconds(1.2f);  // faded in, before the hand-over

    const Node* logo = Node::Find("GameLogo");
    ASSERT_NE(logo, nullptr);
    std::string spelled;
    for (const Label* letter : LogoLetters(*logo)) {
      spelled += letter->Text();
      EXPECT_GE(letter->FontSize(), 96.0f);  // a title's size at least
      EXPECT_LE(letter->PreferredWidth(), letter->GetNode()->Size().x) << letter->Text();
    }
    EXPECT_EQ(spelled, std::string(GameLogo::kTopWord) + std::string(GameLogo::kBottomWord));
    EXPECT_EQ(ClippedLabels(host.Root()), std::vector<std::string>{});

    // The frame keeps the portrait canvas; the bars cover whatever the screen has beyond it.
    const Rect frame = CanvasRectOf(*Node::Find("Frame"));
    EXPECT_FLOAT_EQ(frame.width, Engine::kCanvasWidth);
    EXPECT_FLOAT_EQ(frame.height, Engine::kCanvasHeight);
    EXPECT_FLOAT_EQ(frame.x, -Engine::kCanvasWidth / 2);
    const Rect bars = CanvasRectOf(*Node::Find("Letterbox"));
    EXPECT_FLOAT_EQ(bars.width, screen.canvas.x);
    const Rect name = CanvasRectOf(*logo);
    EXPECT_TRUE(name.x >= frame.x && name.x + name.width <= frame.x + frame.width);

    if (screen.canvas.x == Engine::kCanvasWidth) {
      EXPECT_TRUE(SaveAtBothSizes(host, kGroup, screen.name));
    } else {
      EXPECT_TRUE(host.SaveScreenshot(PictureFolder(kGroup) / "splash_wide_720x960.png", 720, 960));
    }
  }
}

class HomeLookTest : public RewardFlightFixture {
 protected:
  // A player well into the game: the word-search level, and how far along which chapter.
  void SavePlayer(int level, int chapter, int progress) {
    saved[AccountManager::kPlayerKey] = "{\"level\":" + std::to_string(level) +
                                        ",\"stackLevel\":" + std::to_string(level) +
                                        ",\"levelRewardProgress\":" + std::to_string(progress) +
                                        ",\"levelRewardTotal\":" + std::to_string(chapter) + "}";
    saved[AccountManager::kUpgradeKey] = int64_t{1};
  }
  void LaunchHome() {
    LaunchPastConsent();
    host.StepSeconds(1);
    PutAwayPopups();
    host.StepSeconds(0.5f);
  }
  static HomeChapterProgress& Card() { return *Node::Find("ChapterProgress")->GetComponent<HomeChapterProgress>(); }
  static std::string CountText() { return Card().count->Text(); }
  [[nodiscard]] std::string Expected(int progress, int length) const {
    return services->localization->GetLocalizedFormat("Text_LevelsToChest",
                                                      {std::to_string(progress), std::to_string(length)});
  }
  // The three play buttons a finger can hit: big enough, apart from each other and from the card and the logo,
  // and all below the top bar.
  void ExpectButtonsAFingerCanHit() {
    const char* buttons[] = {"LevelButton", "ChallengeButton", "WordStackButton"};
    std::vector<Rect> rects;
    for (const char* name : buttons) {
      const Rect r = CanvasRectOf(*Node::Find(name));
      EXPECT_GE(r.width, Look::kMinTouchTarget) << name;
      EXPECT_GE(r.height, Look::kMinTouchTarget) << name;
      EXPECT_GE(r.y, -Engine::kCanvasHeight / 2) << name;
      rects.push_back(r);
    }
    rects.push_back(CanvasRectOf(*Node::Find("ChapterProgress")));
    rects.push_back(CanvasRectOf(*Node::Find("GameLogo")));
    for (size_t i = 0; i < rects.size(); ++i) {
      for (size_t j = i + 1; j < rects.size(); ++j) EXPECT_FALSE(Overlap(rects[i], rects[j], 24)) << i << " " << j;
    }
    // The bar's lowest part, the daily quest button included when it shows.
    float barBottom = Engine::kCanvasHeight / 2;
    Node* bar = TopBarViewModel::Instance()->GetNode()->FindChild("Bar");
    for (const auto& child : bar->Children()) {
      if (child->ActiveSelf() && child->Name() != "Band" && child->Name() != "Title" && child->Name() != "TitleDim")
        barBottom = std::min(barBottom, CanvasRectOf(*child).y);
    }
    for (const Rect& r : rects) EXPECT_LT(r.y + r.height, barBottom);
  }
  // Every label of a play button reads on the face drawn under it (4.5 : 1).
  static void ExpectLabelsReadOnTheirFaces() {
    for (const char* name : {"LevelButton", "ChallengeButton", "WordStackButton"}) {
      Node* button = Node::Find(name);
      const Color face = button->FindChild("Face")->GetComponent<Image>()->GetColor();
      for (const char* labelName : {"Text", "Kind"}) {
        const Node* node = button->FindChild(labelName);
        if (node == nullptr) continue;
        const Label* label = node->GetComponent<Label>();
        EXPECT_GE(Ui::ContrastRatio(label->GetColor(), face), 4.5f) << name << " " << label->Text();
      }
    }
  }
};

TEST_F(HomeLookTest, AtChapterOneFiveAndTenTheCardCountsAsTheLevelEndAndTheButtonsAreClearAndReadable) {
  struct Visit {
    int chapter, level, progress, length;
    bool challengeOpen;
  };
  // Chapter lengths from the shipped table: 4, then 6, then 10 for every chapter after.
  for (const Visit& visit : {Visit{1, 1, 0, 4, false}, Visit{5, 40, 7, 10, true}, Visit{10, 95, 3, 10, true}}) {
    SCOPED_TRACE(visit.chapter);
    SavePlayer(visit.level, visit.chapter, visit.progress);
    LaunchHome();
    EXPECT_EQ(Card().title->Text(),
              services->localization->GetLocalizedFormat("Text_ChapterNumber", {std::to_string(visit.chapter)}));
    EXPECT_EQ(CountText(), Expected(visit.progress, visit.length));
    EXPECT_FLOAT_EQ(Card().fill->FillAmount(), static_cast<float>(visit.progress) / static_cast<float>(visit.length));
    EXPECT_TRUE(Card().GetNode()->FindChild("Chest")->ActiveSelf());
    EXPECT_EQ(Node::Find("ChallengeButton")->FindChild("Lock")->ActiveSelf(), !visit.challengeOpen);
    ExpectButtonsAFingerCanHit();
    ExpectLabelsReadOnTheirFaces();
    EXPECT_EQ(ClippedLabels(host.Root()), std::vector<std::string>{});
    const std::string name = "home_chapter_" + std::to_string(visit.chapter) +
                             (visit.challengeOpen ? "_challenge_open" : "_challenge_locked");
    EXPECT_TRUE(SaveAtBothSizes(host, kGroup, name));
    // The chapter's own backdrop behind it.
    EXPECT_EQ(Screens().background->GetSprite()->name, ScreenManager::ChapterImageName(visit.chapter));
  }
}

TEST_F(HomeLookTest, ALevelWonByFingerMovesTheCardOnAndTheChaptersLastWinEmptiesItForTheNextChest) {
  SavePlayer(3, 1, 2);
  LaunchHome();
  EXPECT_EQ(CountText(), Expected(2, 4));
  for (const int after : {3, 0}) {
    PlayFromHome();
    ASSERT_NE(WinByFinger(), nullptr);
    host.StepSeconds(1.5f);
    PutAwayPopups();
    TapNode("HomeButton");
    host.StepSeconds(1);
    PutAwayPopups();
    // The fourth win of chapter 1 opened its chest: home now counts toward chapter 2's, 6 levels long.
    EXPECT_EQ(CountText(), after == 0 ? Expected(0, 6) : Expected(after, 4));
    EXPECT_FLOAT_EQ(Card().fill->FillAmount(), after == 0 ? 0.0f : 0.75f);
  }
  EXPECT_EQ(Card().title->Text(), services->localization->GetLocalizedFormat("Text_ChapterNumber", {"2"}));
}

// A fresh install's first lesson points at the word-search button over the new home: the bubble stays clear of
// the button it points at and of the top bar, and the button is lifted above the dim.
TEST_F(HomeLookTest, TheFirstLessonsBubbleLeavesTheButtonItPointsAtInSight) {
  ClearSaved();
  ForgetTutorials();
  Launch();
  AnswerConsent(true);
  TutorialManager& tutorial = *TutorialManager::Instance();
  for (int frame = 0; frame < 120 && tutorial.CurrentBubble() == nullptr; ++frame) host.Step();
  ASSERT_NE(tutorial.CurrentBubble(), nullptr);
  host.StepSeconds(1);
  const Rect bubble = CanvasRectOf(*tutorial.CurrentBubble()->GetNode());
  const Rect button = CanvasRectOf(*Node::Find("LevelButton"));
  EXPECT_FALSE(Overlap(bubble, button, 0));
  EXPECT_LT(bubble.y + bubble.height, TopBarViewModel::kTitleY);
  EXPECT_EQ(tutorial.LiftedObjects(), std::vector<Node*>{Node::Find("LevelButton")});
  EXPECT_EQ(ClippedLabels(host.Root()), std::vector<std::string>{});
  EXPECT_TRUE(SaveAtBothSizes(host, kGroup, "home_first_lesson"));
}

}  // namespace
}  // namespace wg::test
