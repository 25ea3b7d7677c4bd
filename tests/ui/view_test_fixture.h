// What the word-search and word-stack view tests share: the game services over a memory store, the asset
// archive, templates and audio on the headless host, a test game screen and boost panel, and pointer drags.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend/headless/headless_host.h"
#include "engine/platform/clock.h"
#include "engine/platform/memory_key_value_store.h"
#include "engine/platform/random.h"
#include "engine/scene/node.h"
#include "engine/scene/transform_extension.h"
#include "game/game_services.h"
#include "tests/support/test_paths.h"
#include "ui/assets/asset_bundle_service.h"
#include "ui/assets/my_template_manager.h"
#include "ui/audio/audio_manager.h"
#include "ui/boost_panel_slot.h"
#include "ui/game_context.h"
#include "ui/game_view_model.h"

namespace wg::test {

// The game screen as a controller sees it, recording what it is told.
class TestGameScreen : public IGameScreenHost {
 public:
  explicit TestGameScreen(GameServices& services) : _services(services) {}
  GameServices& Services() override { return _services; }
  bool IsAnyPopupOpen() const override { return popupOpen; }
  void OnGameTransitionInComplete() override {
    ++transitionsIn;
    transitionInAt = Engine::Current()->Time();
  }
  void SetInputBlocked(bool blocked) override { inputBlocked = blocked; }
  Node* GetCurrencyTarget(CommodityType) override { return currency; }

  bool popupOpen = false;
  int transitionsIn = 0;
  double transitionInAt = -1;
  bool inputBlocked = false;
  Node* currency = nullptr;
  std::vector<GameStatus> ends;
  std::vector<std::string> wsgpWhenTold;  // "wsgp" as it stood when the end was reported
  std::vector<std::pair<ConnectActionStatus, std::string>> found;

 private:
  GameServices& _services;
};

// A boost panel of bare nodes: only the buttons a test places exist.
class TestBoostPanel : public Component, public IBoostPanelSlot {
 public:
  void Init(IGameViewModel* viewModel) override { game = viewModel; }
  void TransitionIn(Node*) override {
    transitionInAt = Engine::Current()->Time();
    OnBoostViewTransitionInComplete.Invoke();
  }
  void TransitionOut() override {}
  Node* GetBoostButton(CommodityType type) override {
    return type == CommodityType::BOOST_HINT ? hintButton : type == CommodityType::BOOST_CLEAR ? clearButton : nullptr;
  }
  IGameViewModel* game = nullptr;
  Node* hintButton = nullptr;
  Node* clearButton = nullptr;
  double transitionInAt = -1;
};

class ViewTest : public ::testing::Test {
 protected:
  // The services, the archive, the template manager and the audio; then the controller of `controllerTemplate`
  // (registered by the caller) and the boost panel beside it. Null when any of it fails (the test has failed).
  Node* StartController(const std::string& controllerTemplate) {
    std::string error;
    services = GameServices::Start(ShippedDataDir(), {Clock::Global(), Random::Engine()},
                                   std::make_unique<MemoryKeyValueStore>(), nullptr, &error);
    EXPECT_TRUE(services) << error;
    if (!services) return nullptr;
    screen = std::make_unique<TestGameScreen>(*services);
    Node& root = host.Root();
    auto* assets =
        root.AddChild("Assets")->AddComponent<AssetBundleService>(AssetBundleService::ArchivePath(ShippedDataDir()));
    EXPECT_TRUE(assets->LoadNow()) << assets->LoadError();
    root.AddChild("Templates")->AddComponent<MyTemplateManager>();
    auto* audio = root.AddChild("Audio")->AddComponent<AudioManager>();
    audio->Bind(assets, services->account.get());
    context = std::make_unique<GameContext>(GameContext{*services, assets, audio});
    Node* node =
        TransformExtension::InstantiateElement(&root, MyTemplateManager::LoadTemplate(controllerTemplate, *context));
    EXPECT_NE(node, nullptr) << controllerTemplate;
    panel = root.AddChild("Panel")->AddComponent<TestBoostPanel>();
    return node;
  }
  // A boost button of the test panel at a layout position.
  Node* AddBoostButton(const std::string& name, Vector2 at) {
    Node* button = panel->GetNode()->AddChild(name);
    button->SetLayoutPosition(at);
    return button;
  }

  static Vector2 Pixel(Vector2 layout) {
    return {layout.x + Engine::kCanvasWidth / 2, Engine::kCanvasHeight / 2 - layout.y};
  }
  // Presses on `from`, moves to `to` in a few frames; releases unless asked not to.
  void Drag(Vector2 from, Vector2 to, bool release = true, int pointer = kMousePointerId) {
    host.PointerDown(Pixel(from), pointer);
    host.Step();
    MoveTo(from, to, pointer);
    if (release) Release(to, pointer);
  }
  void MoveTo(Vector2 from, Vector2 to, int pointer = kMousePointerId) {
    for (int i = 1; i <= 6; ++i) {
      host.PointerMove(Pixel(from + (to - from) * (static_cast<float>(i) / 6)), pointer);
      host.Step();
    }
  }
  void Release(Vector2 at, int pointer = kMousePointerId) {
    host.PointerUp(Pixel(at), pointer);
    host.Step();
  }

  std::unique_ptr<GameServices> services;
  std::unique_ptr<GameContext> context;
  HeadlessHost host;
  std::unique_ptr<TestGameScreen> screen;
  TestBoostPanel* panel = nullptr;
};

}  // namespace wg::test
