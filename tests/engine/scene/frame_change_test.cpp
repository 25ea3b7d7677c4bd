// Idle frames: a still screen is not presented again, whatever runs or touches it; any change of the picture is.
#include "engine/scene/frame_change.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/headless_host.h"
#include "engine/scene/routine.h"
#include "engine/scene/tween.h"
#include "engine/scene/widgets.h"
#include "tests/support/test_paths.h"

namespace wg {
namespace {

Routine RecolourAfter(Image* image, float seconds) {
  co_await Wait(seconds);
  image->SetColor(Colors::Black);
}

class FrameChangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.LoadDefaultFont(test::SourceDir() / "assets/fonts/Comfortaa-Bold.ttf"));
    Node* box = host.Root().AddChild("Box");
    box->SetSize({200, 200});
    image = box->AddComponent<Image>(Colors::White);
    Node* text = host.Root().AddChild("Text");
    text->SetSize({600, 120});
    text->SetLocalPosition({0, 400});
    label = text->AddComponent<Label>("12:00", 60, Colors::White);
  }
  // Steps one frame and tells whether the front end would present it.
  bool Frame() {
    host.Step();
    return host.GetEngine().BuildFrame(list);
  }
  // The frames presented out of the next `n`.
  int Presented(int n) {
    int presented = 0;
    for (int i = 0; i < n; ++i) presented += Frame() ? 1 : 0;
    return presented;
  }

  HeadlessHost host;
  DrawList list;
  Image* image = nullptr;
  Label* label = nullptr;
};

TEST_F(FrameChangeTest, AStillScreenIsPresentedOnceWhileItsClocksKeepStepping) {
  EXPECT_TRUE(Frame());
  const double before = host.GetEngine().Time();
  EXPECT_EQ(Presented(120), 0);
  EXPECT_NEAR(host.GetEngine().Time() - before, 2.0, 1e-3);
  // The window lost its picture: one frame, then idle again.
  host.GetEngine().InvalidateFrame();
  EXPECT_EQ(Presented(10), 1);
}

TEST_F(FrameChangeTest, EveryKindOfChangeIsPresentedAndOnlyForAsLongAsItLasts) {
  ASSERT_TRUE(Frame());
  struct Case {
    std::string what;
    std::function<void()> change;
    int frames;     // stepped after the change
    int presented;  // of those
  };
  const std::vector<Case> cases{
      {"a label's text", [this] { label->SetText("11:59"); }, 30, 1},
      {"a label set to the text it has", [this] { label->SetText("11:59"); }, 30, 0},
      {"a colour", [this] { image->SetColor(Colors::Black); }, 30, 1},
      {"a node moved",
       [this] {
         image->GetNode()->SetLocalPosition({40, 0});
       },
       30, 1},
      {"a node hidden", [this] { image->GetNode()->SetActive(false); }, 30, 1},
      {"a node shown", [this] { image->GetNode()->SetActive(true); }, 30, 1},
      // A tween of half a second runs 30 frames; the one after it finds the same picture.
      {"a tween",
       [this] {
         Animate::MoveLayout(image->GetNode(), {300, 0}, 0.5f);
       },
       60, 30},
      // A routine waiting on time draws nothing until it changes the picture.
      {"a routine",
       [this] {
         image->SetColor(Colors::White);
         (void)Frame();
         image->GetNode()->StartRoutine(RecolourAfter(image, 1.0f));
       },
       90, 1},
      // A tween of something that is not drawn, or that ends where it starts, changes no picture.
      {"a tween of a hidden node",
       [this] {
         image->GetNode()->SetActive(false);
         (void)Frame();
         Animate::MoveLayout(image->GetNode(), {-300, 0}, 0.5f);
       },
       60, 0},
      {"a tween to where it stands",
       [this] {
         image->GetNode()->SetActive(true);
         (void)Frame();
         Animate::MoveLayout(image->GetNode(), image->GetNode()->LayoutPosition(), 0.5f);
       },
       60, 0},
      // Nothing there answers the finger: holding it still or lifting it draws nothing new.
      {"a finger on the screen",
       [this] {
         host.PointerDown({100, 100});
       },
       5, 0},
      {"the finger lifted",
       [this] {
         host.PointerUp({100, 100});
       },
       5, 0},
  };
  for (const Case& c : cases) {
    c.change();
    EXPECT_EQ(Presented(c.frames), c.presented) << c.what;
  }
}

}  // namespace
}  // namespace wg
