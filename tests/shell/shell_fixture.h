// A headless main scene with the whole shell over a store in memory, stepped frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "engine/backend/headless/headless_host.h"
#include "engine/platform/clock.h"
#include "engine/platform/memory_key_value_store.h"
#include "engine/platform/random.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_walk.h"
#include "engine/scene/widgets.h"
#include "game/game_services.h"
#include "services/analytics/recording_analytics_sink.h"
#include "shell/boot/loading_view_model.h"
#include "shell/popup/notification_manager.h"
#include "shell/popup/popup_manager.h"
#include "shell/screens/screen_manager.h"
#include "shell/shell_scene.h"
#include "shell/tutorial/tutorial_data.h"
#include "shell/tutorial/tutorial_progress.h"
#include "tests/support/test_paths.h"
#include "ui/assets/asset_bundle_service.h"
#include "ui/assets/atlas_binding.h"
#include "ui/assets/my_template_manager.h"
#include "ui/audio/audio_manager.h"
#include "ui/game_context.h"

namespace wg::test {

// The rectangle a node covers on the canvas (layout space, y up), after every parent's move and scale.
inline Rect CanvasRectOf(const Node& node) {
  std::vector<VisitItem> items;
  CollectInDrawOrder({&Engine::Current()->Root()}, items);
  for (const VisitItem& item : items) {
    if (item.node != &node) continue;
    const Rect r = node.LocalRect();
    const Vector2 a = item.world.Apply({r.x, r.y});
    const Vector2 b = item.world.Apply({r.x + r.width, r.y + r.height});
    return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }
  ADD_FAILURE() << node.Name() << " is not drawn";
  return {};
}

// A store in memory whose writes fail (a full disk) while the test says so.
class FaultyMemoryStore : public MemoryKeyValueStore {
 public:
  explicit FaultyMemoryStore(const bool& failing) : _failing(failing) {}
  StoreResult WriteToStorage() override {
    return _failing ? StoreResult::DISK_FULL : MemoryKeyValueStore::WriteToStorage();
  }

 private:
  const bool& _failing;
};

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AssetBundleService::SetBackgroundLoading(false);
    RegisterAtlasBindingTemplates();
    // These tests are about the screens, not the lessons: every shipped tutorial is seen already. The
    // tutorial's own tests start from a fresh install (ForgetTutorials).
    saved[TutorialProgress::kStoreKey] = ShippedTutorialIds();
  }
  void ForgetTutorials() { saved.erase(TutorialProgress::kStoreKey); }
  // A fresh install, but with the tutorials seen.
  void ClearSaved() {
    saved.clear();
    saved[TutorialProgress::kStoreKey] = ShippedTutorialIds();
  }
  static std::string ShippedTutorialIds() {
    const auto text = ReadTextFile(ShippedDataDir() / "Tutorials.json");
    const auto tutorials = text ? ParseTutorialData(*text) : std::nullopt;
    std::string ids;
    if (tutorials) {
      for (const TutorialData& t : *tutorials) ids += (ids.empty() ? "" : ",") + t.Id;
    }
    return ids;
  }
  void TearDown() override {
    Look::SetTheme(Look::Theme::Light);  // process-wide: the next test starts in the light theme
    Look::SetHighContrast(false);
    Label::SetTextScale(1);
    host.Root().DestroyChildren();
    host.GetEngine().PersistentRoot().DestroyChildren();
    host.Step();
  }

  // A run of the game over the saved store; with `withArchive` false the archive is left to the test
  // (delayedArchive->AddComponent<AssetBundleService>(…)), with `withRecord` false the player record
  // (services->account->Load()).
  void Launch(bool withArchive = true, bool withRecord = true) {
    host.Root().DestroyChildren();
    std::string error;
    auto memory = std::make_unique<FaultyMemoryStore>(storeWritesFail);
    // Only what reached storage survives a restart.
    for (const auto& [key, value] : saved) {
      if (const auto* text = std::get_if<std::string>(&value)) {
        memory->SetText(key, *text);
      } else {
        memory->SetInteger(key, std::get<int64_t>(value));
      }
    }
    if (!playerSettings.empty() && !saved.contains(PlayerSettings::kStoreKey))
      memory->SetText(PlayerSettings::kStoreKey, playerSettings);
    (void)memory->WriteToStorage();
    context.reset();
    services.reset();
    auto sink = std::make_unique<RecordingAnalyticsSink>();
    analytics = sink.get();
    services = GameServices::Start(ShippedDataDir(), {Clock::Global(), Random::Engine()}, std::move(memory),
                                   std::move(sink), "", &error, withRecord);
    ASSERT_TRUE(services) << error;
    context = std::make_unique<GameContext>(GameContext{*services});
    Engine& engine = host.GetEngine();
    engine.SetTimeScale(1);
    engine.Scenes().Register(1, "MainScene", [this, withArchive](Node& root) {
      Node* assets = root.AddChild("AssetBundleService");
      if (withArchive) {
        context->assets = assets->AddComponent<AssetBundleService>(AssetBundleService::ArchivePath(ShippedDataDir()));
      } else {
        delayedArchive = assets;
      }
      root.AddChild("MyTemplateManager")->AddComponent<MyTemplateManager>();
      if (AudioManager::Instance() == nullptr) root.AddChild("AudioManager")->AddComponent<AudioManager>();
      context->audio = AudioManager::Instance();
      context->audio->FollowAds(*services->ads);
      Node* content = root.AddChild("Content");
      content->Stretch();
      BuildShell(*content, *context, developerKeys, systemTheme);
    });
    engine.Scenes().LoadSceneNow(1);
    host.StepFrames(2);
  }
  // Ends a run as the window does: the account saved, the store kept for the next launch.
  void Quit() {
    host.GetEngine().OnApplicationQuit.Invoke();
    saved = dynamic_cast<MemoryKeyValueStore&>(*services->store).Written();
  }
  // A launch with the consent accepted and the advertising network started and loaded.
  void LaunchPastConsent() {
    Launch();
    AnswerConsent(true);
    host.StepSeconds(3);
  }
  void AnswerConsent(bool accept) {
    ASSERT_TRUE(services->ads->IsConsentPanelShown());
    TapNode(accept ? "Accept" : "Cancle");
  }

  ScreenManager& Screens() { return *ScreenManager::Instance(); }
  PopupManager& Popups() { return *PopupManager::Instance(); }
  NotificationManager& Toasts() { return *NotificationManager::Instance(); }
  SimulatedAdNetwork& Network() { return dynamic_cast<SimulatedAdNetwork&>(*services->adNetwork); }

  // A point of the canvas (layout units from its centre, y up) as the pointer gives it (from the top left).
  Vector2 CanvasPoint(Vector2 layout) {
    const Vector2 canvas = host.GetEngine().CanvasSize();
    return {layout.x + canvas.x / 2, canvas.y / 2 - layout.y};
  }
  // The canvas of a window of that shape (1920 units high), as the window's resize sets it.
  void UseWindowShape(int width, int height) {
    host.GetEngine().SetCanvasSize(
        {Engine::kCanvasHeight * static_cast<float>(width) / static_cast<float>(height), Engine::kCanvasHeight});
  }
  // Taps the centre of the first active node of that name, as a finger would.
  void TapNode(const std::string& name) {
    Node* node = Node::Find(name);
    ASSERT_NE(node, nullptr) << name;
    host.Tap(CanvasPoint(node->LayoutPosition()));
  }
  // A finger drag from `from` to `to` (layout units from the canvas centre) in six moves, a frame each.
  void Drag(Vector2 from, Vector2 to) {
    auto pixel = [this](Vector2 at) { return CanvasPoint(at); };
    host.PointerDown(pixel(from));
    host.Step();
    for (int i = 1; i <= 6; ++i) {
      host.PointerMove(pixel(from + (to - from) * (static_cast<float>(i) / 6)));
      host.Step();
    }
    host.PointerUp(pixel(to));
    host.Step();
  }
  // How many of every commodity the player holds.
  std::map<CommodityType, int> Holdings() const {
    std::map<CommodityType, int> held;
    for (CommodityType type : {CommodityType::ENERGY, CommodityType::BOOST_HINT, CommodityType::BOOST_CLEAR,
                               CommodityType::BOOST_SHUFFLE, CommodityType::COIN})
      held[type] = services->inventory->GetQuantity(type);
    return held;
  }
  // How many items were credited with that context in the latest launch.
  [[nodiscard]] size_t SentWithContext(const std::string& transaction) const {
    size_t count = 0;
    for (const AnalyticsEvent& event : analytics->Named("item_acquired")) {
      if (const auto* value = event.Find("transaction_context"); value && std::get<std::string>(*value) == transaction)
        ++count;
    }
    return count;
  }
  // Past its unlock level the day's quest opens by itself on the first level of the day; closed as a player would.
  void CloseAutoOpenedDailyQuest() {
    if (Popups().GetOpeningPopup(PopupType::POPUP_DAILY_QUEST) == nullptr) return;
    Back();
    host.StepSeconds(0.5f);
  }
  // What opens by itself on the way, put away as a player would: the day's gift spun by the back key and
  // collected, the day's quest closed by the back key.
  void PutAwayPopups() {
    for (int tries = 0; tries < 20 && Popups().HasOpeningPopup(); ++tries) {
      if (Popups().GetOpeningPopup(PopupType::POPUP_DAILY_GIFT) != nullptr && Node::Find("CollectButton") != nullptr &&
          Node::Find("CollectButton")->ActiveInHierarchy()) {
        TapNode("CollectButton");
      } else {
        Back();
      }
      host.StepSeconds(1);
    }
    host.StepSeconds(0.5f);
  }
  void Back() {
    host.GetEngine().GetInput().PressBack();
    host.Step();
  }

  HeadlessHost host;
  std::unique_ptr<GameServices> services;
  std::unique_ptr<GameContext> context;
  std::map<std::string, MemoryKeyValueStore::Value, std::less<>> saved;
  Node* delayedArchive = nullptr;
  RecordingAnalyticsSink* analytics = nullptr;  // the events of the latest launch
  bool storeWritesFail = false;                 // every write of the store fails with a full disk while set
  bool developerKeys = false;                   // the command line's --developer-keys for the next launch
  SystemThemeQuery systemTheme;                 // the system's colour scheme for the next launch (null: none)
  std::string playerSettings;                   // the settings record a launch starts with when none is saved
};

}  // namespace wg::test
