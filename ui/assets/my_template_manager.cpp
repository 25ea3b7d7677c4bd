// Template names and LoadTemplate.
#include "ui/assets/my_template_manager.h"

#include <algorithm>

#include "engine/platform/log.h"
#include "ui/assets/asset_bundle_service.h"

namespace wg {

void MyTemplateManager::Awake() { _instance = this; }

void MyTemplateManager::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

const std::vector<std::string>& MyTemplateManager::RegisteredNames() {
  static const std::vector<std::string> names{
      "BoardViewModelTemplate", "MainWordsViewModelTemplate", "WordViewModelTemplate", "TimerViewModelTemplate",
      "BoostPanelViewModelTemplate", "GameScreenTemplate", "ConnectingWordTemplate", "ConnectLineSpriteTemplate",
      "LevelEndScreenTemplate", "CommodityRewardTemplate", "TargetWordIndicatorTemplate",
      "ButterflyProgressBarTemplate", "WordSearchGameTemplate", "WordStackGameTemplate", "HomeScreenTemplate",
      "TopBarScreenTemplate", "PopupSettingTemplate", "BaseNotificationViewModelTemplate", "PopupConfirmTemplate",
      "PopupRewardAdsTemplate", "PopupRateUsTemplate", "PopupDailyGiftTemplate", "WheelWedge",
      "PopupDailyQuestTemplate", "PopupQuitGameTemplate", "PopupBonusWordTemplate", "BonusWordItemTemplate",
      "DebugMenu", "GeneralAtlasBindingTemplate", "SlicesAtlasBindingTemplate", "HintProjectTileTemplate",
      "TutorialToastMessage", "TutorialArrow"};
  return names;
}

bool MyTemplateManager::IsRegistered(const std::string& name) {
  const auto& names = RegisteredNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::unique_ptr<Node> MyTemplateManager::LoadTemplate(const std::string& name) {
  if (!IsRegistered(name)) {
    Log::Error("MyTemplateManager.LoadTemplate: no template registered under the name " + name);
    return nullptr;
  }
  const AssetBundleService* bundle = AssetBundleService::Instance();
  return bundle ? bundle->LoadTemplateAsset(name) : nullptr;
}

}  // namespace wg
