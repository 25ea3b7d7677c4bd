// Building the shell.
#include "shell/shell_scene.h"

#include "engine/scene/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/widgets.h"
#include "features/views/consent_dialog_view_model.h"
#include "features/views/popup_bonus_word_view_model.h"
#include "features/views/popup_daily_gift_view_model.h"
#include "features/views/popup_daily_quest_view_model.h"
#include "features/views/popup_rate_us.h"
#include "game/game_services.h"
#include "shell/ads/simulated_ad_panel.h"
#include "shell/boot/loading_view_model.h"
#include "shell/developer_clock_key.h"
#include "shell/popup/notification_manager.h"
#include "shell/popup/popup_confirm_view_model.h"
#include "shell/popup/popup_manager.h"
#include "shell/popup/popup_notice_view_model.h"
#include "shell/popup/popup_quit_game_view_model.h"
#include "shell/popup/popup_reward_ads_view_model.h"
#include "shell/popup/popup_setting_view_model.h"
#include "shell/screens/game_screen_view_model.h"
#include "shell/screens/home_screen_view_model.h"
#include "shell/screens/screen_manager.h"
#include "shell/shell_theme.h"
#include "shell/top_bar/top_bar_view_model.h"
#include "shell/tutorial/tutorial_manager.h"
#include "ui/assets/asset_bundle_service.h"
#include "ui/audio/audio_manager.h"
#include "ui/game_context.h"
#include "ui/look.h"
#include "ui/navigator.h"
#include "ui/reward/commodity_reward_view_model.h"
#include "wordsearch/view/connect_line_sprite_view_model.h"
#include "wordsearch/view/word_search_templates.h"
#include "wordstack/view/word_stack_templates.h"

namespace wg {
namespace {

constexpr int kAboveTutorialSort = 1000;
// Above the loading overlay (1100) that waits for it: an advertisement under the overlay cannot be closed.
constexpr int kAdvertisementSort = 1200;

// Saves on quit and when the application goes to the background, and tells the player when a save fails;
// lives with the shell.
class ShellLifecycle : public Component {
 public:
  explicit ShellLifecycle(GameContext& context) : _context(context), _services(context.services) {}
  void Awake() override {
    _saveFailed = _services.account->OnSaveFailed.Subscribe([this](StoreResult result) { OnSaveFailed(result); });
    Engine* engine = Engine::Current();
    if (engine == nullptr) return;
    _quit = engine->OnApplicationQuit.Subscribe([this] { SaveLoadedAccount(); });
    _pause = engine->OnApplicationPause.Subscribe([this](bool paused) {
      if (paused) SaveLoadedAccount();
    });
    _loaded = engine->Scenes().OnSceneLoaded.Subscribe(
        [this](const std::string& name) { _services.ads->OnSceneLoaded(name); });
  }
  void Update(float) override {
    if (!_movedAsideTold) TellOfMovedAsideSave();
  }
  void OnDestroy() override {
    // The rate-us manager outlives the shell's popups.
    _services.rateUs->SetPopupOpener(nullptr);
    _quit.Reset();
    _pause.Reset();
    _loaded.Reset();
    _saveFailed.Reset();
  }

 private:
  // A quit before the record has loaded must not write a blank record over the player's.
  void SaveLoadedAccount() {
    if (_services.account->IsReady()) _services.account->Save();
  }
  // A damaged save was kept aside at this start (or at one that ended before the player saw this): say so once
  // the account is loaded, and forget the note when the player has closed the popup.
  void TellOfMovedAsideSave() {
    if (_context.navigator == nullptr || !_services.account->IsReady()) return;
    _movedAsideTold = true;
    const auto kept = _services.store->GetText(kMovedAsideNoteKey);
    if (!kept) return;
    const LocalizationManager& texts = *_services.localization;
    KeyValueStore& store = *_services.store;
    const PopupNoticeViewModel::Action forget = [&store] {
      store.Delete(kMovedAsideNoteKey);
      (void)store.WriteToStorage();
    };
    _context.navigator->OpenPopup(PopupType::POPUP_NOTICE,
                                  {std::string(texts.GetLocalizedValue("SaveMovedAsideTitle")),
                                   FormatText(texts.GetLocalizedValue("SaveMovedAsideDescription"), {*kept}), forget});
  }
  void OnSaveFailed(StoreResult result) {
    if (_context.navigator == nullptr) return;
    const std::string text = FormatText(_services.localization->GetLocalizedValue(kSaveFailedDescriptionKey),
                                        {std::string(StoreResultReason(result))});
    _context.navigator->ShowToast(NotificationToastType::SAVE_FAILED, text);
  }

  GameContext& _context;
  GameServices& _services;
  Subscription _quit;
  Subscription _pause;
  Subscription _loaded;
  Subscription _saveFailed;
  bool _movedAsideTold = false;
};

}  // namespace

void RegisterShellTemplates() {
  AssetBundleService::RegisterTemplate(ScreenManager::kHomeScreenTemplate, &HomeScreenViewModel::BuildTemplate);
  AssetBundleService::RegisterTemplate(ScreenManager::kGameScreenTemplate, &GameScreenViewModel::BuildTemplate);
  AssetBundleService::RegisterTemplate(ScreenManager::kTopBarTemplate, &TopBarViewModel::BuildTemplate);
  AssetBundleService::RegisterTemplate(PopupManager::TemplateName(PopupType::POPUP_SETTING),
                                       &PopupSettingViewmodel::BuildTemplate);
  AssetBundleService::RegisterTemplate(PopupManager::TemplateName(PopupType::POPUP_QUIT_GAME),
                                       &PopupQuitGameViewModel::BuildTemplate);
  AssetBundleService::RegisterTemplate(PopupManager::TemplateName(PopupType::POPUP_CONFIRM),
                                       &PopupConfirmViewModel::BuildTemplate);
  AssetBundleService::RegisterTemplate(PopupManager::TemplateName(PopupType::POPUP_NOTICE),
                                       &PopupNoticeViewModel::BuildTemplate);
  AssetBundleService::RegisterTemplate(PopupManager::TemplateName(PopupType::POPUP_REWARD_ADS),
                                       &PopupRewardAdsViewModel::BuildTemplate);
  AssetBundleService::RegisterTemplate(PopupManager::TemplateName(PopupType::POPUP_RATE_US),
                                       &PopupRateUs::BuildTemplate);
  AssetBundleService::RegisterTemplate(PopupBonusWordViewModel::kTemplate, &PopupBonusWordViewModel::BuildTemplate);
  AssetBundleService::RegisterTemplate(PopupManager::TemplateName(PopupType::POPUP_DAILY_GIFT),
                                       &PopupDailyGiftViewModel::BuildTemplate);
  AssetBundleService::RegisterTemplate(PopupManager::TemplateName(PopupType::POPUP_DAILY_QUEST),
                                       &PopupDailyQuestViewModel::BuildTemplate);
  AssetBundleService::RegisterTemplate(BaseNotificationViewModel::kTemplate, &BaseNotificationViewModel::BuildTemplate);
  AssetBundleService::RegisterTemplate(CommodityRewardViewModel::kTemplate, &CommodityRewardViewModel::BuildTemplate);
}

namespace {

// Everything the shell shows, built in the current theme; on the content node again after a change of theme.
// What it builds outside the content node (on the scene root) goes to the theme to destroy with the rest.
void BuildShellViews(Node& content, GameContext& context, bool developerKeys, ShellTheme& theme) {
  GameServices& services = context.services;
  // The sounds honour the player's switches from now on.
  if (context.audio) context.audio->Bind(context.assets, services.account.get());
  // On a node of their own: the content node's components outlive its views.
  Node* lifecycle = content.AddChild("ShellLifecycle");
  lifecycle->AddComponent<ShellLifecycle>(context);
  ConnectLineSpriteViewModel::SetColourVisionPalette(
      services.store->GetIntegerOr(PopupSettingViewmodel::kColourVisionKey, 0) == 1);

  Node* managerNode = content.AddChild("ScreenManager");
  managerNode->Stretch();
  // The chapter picture over the whole canvas, undistorted on any shape (its painter lays the game's blues over
  // it, where the texts sit).
  Node* backgroundNode = managerNode->AddChild("Background");
  backgroundNode->Stretch();
  auto* background = backgroundNode->AddComponent<Image>(Colors::White);
  background->SetCropToCover(true);
  Node* fadeNode = managerNode->AddChild("FadeBackground");
  fadeNode->Stretch();
  auto* fade = fadeNode->AddComponent<Image>(Colors::White);
  fade->SetCropToCover(true);
  Node* screens = managerNode->AddChild("Screens");
  screens->Stretch();

  // The tutorial's dim and bubble are drawn in their own layers over the screens; what must stay above
  // them (popups, rewards, toasts, the consent panel, the advertisement) gets a layer above those.
  TutorialManager::Build(content, context);
  Node* popupNode = content.AddChild("PopupManager");
  popupNode->Stretch();
  popupNode->SetSortingOverride(0, kAboveTutorialSort);
  auto* popups = popupNode->AddComponent<PopupManager>();
  popups->context = &context;
  Node* rewardLayer = content.AddChild("RewardLayer");
  rewardLayer->Stretch();
  rewardLayer->SetSortingOverride(0, kAboveTutorialSort + 1);
  Node* toastNode = content.AddChild("NotificationManager");
  toastNode->Stretch();
  toastNode->SetSortingOverride(0, kAboveTutorialSort + 2);
  auto* toasts = toastNode->AddComponent<NotificationManager>();
  toasts->context = &context;

  auto* manager = managerNode->AddComponent<ScreenManager>();
  manager->context = &context;
  manager->background = background;
  manager->fadeBackground = fade;
  manager->screens = screens;
  manager->popupManager = popups;
  manager->notificationManager = toasts;
  toasts->screens = manager;
  manager->rewardLayer = rewardLayer;
  popups->onBackWithoutPopup = [manager] { manager->OnBackWithoutPopup(); };
  context.navigator = manager;
  services.rateUs->SetPopupOpener(manager);
  GameScreenViewModel::developerKeysForAll = developerKeys;
  if (developerKeys) lifecycle->AddComponent<DeveloperClockKey>(context, *manager);

  Node* sceneRoot = content.Parent() ? content.Parent() : &content;
  ConsentDialogViewModel* consent = ConsentDialogViewModel::Build(*sceneRoot, *services.ads, *services.localization);
  if (consent) consent->GetNode()->SetSortingOverride(0, kAboveTutorialSort + 3);
  SimulatedAdPanel* adPanel = nullptr;
  if (auto* network = dynamic_cast<SimulatedAdNetwork*>(services.adNetwork.get())) {
    adPanel = SimulatedAdPanel::Build(*sceneRoot, *network);
    if (adPanel) adPanel->GetNode()->SetSortingOverride(0, kAdvertisementSort);
  }
  // Over every popup and toast, under the advertisement it waits for.
  LoadingViewModel* loading = BuildLoadingOverlay(*sceneRoot, services.ads.get(), &context);
  context.loading = loading;
  // The top-most answers the back key: the advertisement, then the overlay that waits for one.
  popups->onBackAbovePopups = [adPanel, loading] {
    if (adPanel && adPanel->OnBackKey()) return true;
    return loading != nullptr && loading->OnBackKey();
  };
  theme.KeepOutsideParts({consent ? consent->GetNode() : nullptr, adPanel ? adPanel->GetNode() : nullptr,
                          loading ? loading->GetNode() : nullptr});
}

}  // namespace

void BuildShell(Node& content, GameContext& context, bool developerKeys, SystemThemeQuery systemTheme) {
  RegisterWordSearchTemplates();
  RegisterWordStackTemplates();
  RegisterShellTemplates();
  // The content node and the context outlive the theme, which lives on that node.
  auto* theme = content.AddComponent<ShellTheme>(context, std::move(systemTheme), [&content, &context, developerKeys] {
    BuildShellViews(content, context, developerKeys, *content.GetComponent<ShellTheme>());
  });
  theme->Apply();
  BuildShellViews(content, context, developerKeys, *theme);
}

}  // namespace wg
