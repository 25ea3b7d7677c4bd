// Splash scene.
#include "shell/boot/splash_manager.h"

#include <algorithm>
#include <string>

#include "engine/scene/engine.h"
#include "engine/scene/routine.h"
#include "engine/scene/widgets.h"
#include "shell/boot/game_logo.h"
#include "ui/look.h"
#include "ui/widgets/layout_helpers.h"
#include "ui/widgets/ui_builders.h"

namespace wg {
namespace {

constexpr float kTile = 190;
// At least 2: BuildSplashScene divides by this less one to spread the colours.
constexpr int kBackdropBands = 32;
// A shade under the bottom of each theme's backdrop.
constexpr Color kLetterboxColor = Color::Hex(0x1B2461);
constexpr Color kDarkLetterboxColor = Color::Hex(0x070A1A);

// Faint tiles round the name, so the splash is not one bare gradient.
struct ScatteredTile {
  // Offset from the frame's centre, y up.
  Vector2 at;
  float size;
  float degrees;
  char letter;
};
constexpr ScatteredTile kScattered[] = {
    {{-370, 690}, 160, -12, 'S'}, {{350, 760}, 120, 10, 'E'},   {{-140, 900}, 90, -5, 'A'},
    {{420, 470}, 100, -14, 'R'},  {{-440, -330}, 110, 15, 'C'}, {{-300, -610}, 140, 8, 'H'},
    {{380, -660}, 180, -8, 'T'},  {{30, -820}, 110, 6, 'K'},    {{440, -330}, 90, 12, 'L'},
};

// Corner radius and letter scale with the tile: a size of 160 gives a radius of 32 and a letter of
// 96.
void AddScatteredTiles(Node* parent) {
  for (const ScatteredTile& t : kScattered) {
    Node* tile = parent->AddChild(std::string("Scattered") + t.letter);
    tile->SetSize({t.size, t.size});
    tile->SetLocalPosition(t.at);
    tile->SetLocalRotation(t.degrees);
    tile->AddComponent<Image>(Look::Colors().panel.WithAlpha(0.1f))
        ->SetShape(ImageShape::RoundedRectangle, t.size * 0.2f);
    Node* letter = tile->AddChild("Letter");
    letter->Stretch();
    letter->AddComponent<Label>(std::string(1, t.letter), t.size * 0.6f,
                                Look::Colors().textOnBackdrop.WithAlpha(0.22f));
  }
}

// Looks the engine up after the wait, not before it, because it may be gone by then; in that case
// no scene loads.
Routine HandOver(float delay) {
  co_await Wait(delay);
  if (Engine* engine = Engine::Current()) engine->Scenes().LoadScene(SplashManager::kMainSceneIndex);
}

}  // namespace

// Arms the hand-over from a hidden logo, whatever isCan held before.
void SplashManager::Start() {
  if (canvasGroup) canvasGroup->SetAlpha(0);
  isCan = true;
}

void SplashManager::Update(float deltaTime) {
  // Without a group there is no fade to finish, so the hand-over never starts either.
  if (!canvasGroup) return;
  // Capped at 1, the value the test below waits for. At Speed 1 and steps of 0.25 s the logo is
  // full after four updates; a Speed of 0 would never get there.
  canvasGroup->SetAlpha(std::min(1.0f, canvasGroup->Alpha() + deltaTime * Speed));
  if (canvasGroup->Alpha() >= 1 && isCan) {
    // Update goes on running during the delay with alpha still at 1, so without this each frame
    // would start another HandOver.
    isCan = false;
    GetNode()->StartRoutine(HandOver(DelayTime));
  }
}

void BuildSplashScene(Node& root) {
  // The bars round the frame on screens of another shape: the splash alone letterboxes.
  Node* bars = root.AddChild("Letterbox");
  bars->Stretch();
  bars->AddComponent<Image>(Look::CurrentTheme() == Look::Theme::Dark ? kDarkLetterboxColor : kLetterboxColor);
  Node* frame = root.AddChild("Frame");
  frame->SetSize({Engine::kCanvasWidth, Engine::kCanvasHeight});
  frame->AddComponent<ResizeTransformBaseOnScreen>();
  Node* background = frame->AddChild("Background");
  background->Stretch();
  // The game's blues from top to bottom, in bands too close to see.
  for (int band = 0; band < kBackdropBands; ++band) {
    // Runs from 0 at the first band to 1 at the last (31 / 31), so both end colours appear
    // exactly.
    const float t = static_cast<float>(band) / static_cast<float>(kBackdropBands - 1);
    Node* strip = background->AddChild("Band");
    // Anchors count from the bottom while bands count from the top: band 0 spans 31/32 to 1, band
    // 31 spans 0 to 1/32.
    strip->SetAnchors({0, 1 - static_cast<float>(band + 1) / kBackdropBands},
                      {1, 1 - static_cast<float>(band) / kBackdropBands});
    strip->SetSizeDelta({0, 2});  // overlap a little, so no seam shows
    strip->AddComponent<Image>(Color::Lerp(Look::Colors().backdropTop, Look::Colors().backdropBottom, t));
  }
  AddScatteredTiles(frame);
  Node* logo = frame->AddChild("Logo");
  logo->SetSize({Engine::kCanvasWidth, 900});
  logo->SetLocalPosition({0, 80});
  // Sits on the logo node, so the name and tagline fade together while the backdrop and scattered
  // tiles, outside it, stay visible from the start.
  auto* group = logo->AddComponent<CanvasGroup>();
  GameLogo::Build(logo, {0, 90}, kTile);
  Ui::AddLabel(logo, "Tagline", std::string(GameLogo::kTagline), {0, -300}, {900, 90}, 56,
               Look::Colors().textOnBackdrop);
  Node* manager = root.AddChild("SplashManager");
  manager->AddComponent<SplashManager>()->canvasGroup = group;
}

}  // namespace wg
