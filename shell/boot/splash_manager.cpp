// Splash scene.
#include "shell/boot/splash_manager.h"

#include <algorithm>

#include "engine/scene/engine.h"
#include "engine/scene/routine.h"
#include "engine/scene/widgets.h"

namespace wg {
namespace {

Routine HandOver(float delay) {
  co_await Wait(delay);
  if (Engine* engine = Engine::Current()) engine->Scenes().LoadScene(SplashManager::kMainSceneIndex);
}

}  // namespace

void SplashManager::Start() {
  if (canvasGroup) canvasGroup->SetAlpha(0);
  isCan = true;
}

void SplashManager::Update(float deltaTime) {
  if (!canvasGroup) return;
  canvasGroup->SetAlpha(std::min(1.0f, canvasGroup->Alpha() + deltaTime * Speed));
  if (canvasGroup->Alpha() >= 1 && isCan) {
    isCan = false;
    GetNode()->StartRoutine(HandOver(DelayTime));
  }
}

void BuildSplashScene(Node& root) {
  Node* background = root.AddChild("Background");
  background->Stretch();
  background->AddComponent<Image>(Color::Hex(0x6C4BD8));
  Node* logo = root.AddChild("Logo");
  logo->SetSize({900, 700});
  auto* group = logo->AddComponent<CanvasGroup>();
  const char* word = "WORD";
  const Color tiles[] = {Color::Hex(0xFFB300), Color::Hex(0x43A047), Color::Hex(0x1E88E5), Color::Hex(0xE53935)};
  for (int i = 0; i < 4; ++i) {
    Node* tile = logo->AddChild(std::string("Tile") + word[i]);
    tile->SetSize({180, 180});
    tile->SetLocalPosition({-300.0f + static_cast<float>(i) * 200.0f, 120});
    tile->SetLocalRotation(i % 2 == 0 ? 4.0f : -4.0f);
    auto* face = tile->AddComponent<Image>(tiles[i]);
    face->SetShape(ImageShape::RoundedRectangle, 36);
    Node* letter = tile->AddChild("Letter");
    letter->Stretch();
    letter->AddComponent<Label>(std::string(1, word[i]), 130, Colors::White);
  }
  Node* title = logo->AddChild("Title");
  title->SetSize({900, 160});
  title->SetLocalPosition({0, -110});
  title->AddComponent<Label>("GAME", 120, Colors::White);
  Node* manager = root.AddChild("SplashManager");
  manager->AddComponent<SplashManager>()->canvasGroup = group;
}

}  // namespace wg
