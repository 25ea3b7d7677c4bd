// The popup manager.
#include "shell/popup/popup_manager.h"

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/transform_extension.h"
#include "engine/scene/widgets.h"
#include "ui/assets/my_template_manager.h"
#include "ui/game_context.h"
#include "ui/look.h"
#include "ui/popup/popup_panel.h"

namespace wg {

// Opens popups by type, keeps them in a list whose last entry is the top one, and shows one dim
// behind them while the list is not empty. OpenPopup maps the type to a template name here,
// instantiates the template, subscribes to the popup's close notice, fills the popup and starts
// its animation. The close notice leads back to OnClosePopup, which takes the entry out by its
// type; that works because a second popup of an open type is refused. Update feeds the back key to
// the top popup.
const char* PopupManager::TemplateName(PopupType type) {
  switch (type) {
    case PopupType::POPUP_SETTING:
      return "PopupSettingTemplate";
    case PopupType::POPUP_QUIT_GAME:
      return "PopupQuitGameTemplate";
    case PopupType::POPUP_CONFIRM:
      return "PopupConfirmTemplate";
    case PopupType::POPUP_REWARD_ADS:
      return "PopupRewardAdsTemplate";
    case PopupType::POPUP_RATE_US:
      return "PopupRateUsTemplate";
    case PopupType::POPUP_DAILY_GIFT:
      return "PopupDailyGiftTemplate";
    case PopupType::POPUP_DAILY_QUEST:
      return "PopupDailyQuestTemplate";
    case PopupType::POPUP_BONUS_WORD:
      return "PopupBonusWordTemplate";
    case PopupType::POPUP_NOTICE:
      return "PopupNoticeTemplate";
  }
  return nullptr;
}

// Must run before a popup is opened: ShowDim and HideDim use dimBackground without a null check.
void PopupManager::Awake() {
  RegisterInstance();
  dimBackground = GetNode()->AddChild("DimBackground");
  dimBackground->Stretch(-400, -400, -400, -400);  // past the canvas edges on wide windows
  dimBackground->AddComponent<Image>(Look::Colors().dim);
  dimBackground->SetTouchTarget(true);  // the screens under it never see a touch
  dimBackground->SetActive(false);
}

void PopupManager::OnDestroy() {
  // The subscriptions' handlers capture this manager, so they are dropped before it goes.
  _closeNotices.clear();
  UnregisterInstance();
}

void PopupManager::Update(float) {
  if (Engine* engine = Engine::Current(); engine && engine->GetInput().BackPressed()) OnBackKey();
}

void PopupManager::OnBackKey() {
  // A handler that returns true has used up the press, and nothing below it sees the key.
  if (onBackAbovePopups && onBackAbovePopups()) return;
  if (!openingPopups.empty()) {
    // With a popup open the press ends here even when the top one refuses the back key, so it
    // never falls through to the popup beneath or to onBackWithoutPopup.
    BasePopupViewModel* top = openingPopups.back();
    if (top->CanUseBackButton()) top->OnBackButtonPressed();
    return;
  }
  if (onBackWithoutPopup) onBackWithoutPopup();
}

BasePopupViewModel* PopupManager::OpenPopup(PopupType type, const PopupData& data, Opening opening) {
  if (GetOpeningPopup(type) != nullptr) {
    Log::Warning("OpenPopup " + std::string(EnumToName(type)) + " failed: popup is opening");
    return nullptr;
  }
  const char* name = TemplateName(type);
  // The null test comes first because the name is handed on to IsRegistered; the context test is
  // needed as LoadTemplate takes it by reference.
  if (name == nullptr || !MyTemplateManager::IsRegistered(name) || context == nullptr) {
    // The feature that brings this popup has not been built yet.
    Log::Info("OpenPopup " + std::string(EnumToName(type)) + ": no popup of that type in this build");
    return nullptr;
  }
  Node* node = TransformExtension::InstantiateElement(GetNode(), MyTemplateManager::LoadTemplate(name, *context));
  BasePopupViewModel* popup = node ? node->GetComponent<BasePopupViewModel>() : nullptr;
  if (popup == nullptr) {
    // A node without a popup component could not be closed through the manager, so it is destroyed
    // at once.
    if (node) node->Destroy();
    Log::Error("OpenPopup " + std::string(EnumToName(type)) + ": its template has no popup");
    return nullptr;
  }
  // The context is set before Init, since popups read their texts and services from it there.
  popup->context = context;
  _closeNotices[popup] = popup->OnClosePopup.Subscribe([this, popup](PopupType closed) {
    _closeNotices.erase(popup);
    OnClosePopup(closed);
  });
  popup->Init(data);
  // Listed only after Init has filled it, so GetOpeningPopup does not find this popup while its
  // Init is still running.
  openingPopups.push_back(popup);
  ShowDim();
  // Every popup opens with the same sound, here and nowhere else.
  if (opening == Opening::Normal) context->PlaySound(AudioDataReference::AudioID::POPUP_OPEN);
  popup->OpenAnimation();
  // The animation is started in both cases; for Quiet its tweens are then killed, so the popup
  // stands open without moving.
  if (opening == Opening::Quiet && popup->animator) popup->animator->GetNode()->KillTweens(true);
  return popup;
}

void PopupManager::OnClosePopup(PopupType type) {
  const auto it = std::find_if(openingPopups.begin(), openingPopups.end(),
                               [type](const BasePopupViewModel* p) { return p->GetPopupType() == type; });
  if (it != openingPopups.end()) openingPopups.erase(it);
  AutoHideDim();
}

// The popup leaves the list before it is told to close, so the next back key already goes to the
// one beneath. The dim is checked here as well because the list has just become shorter.
void PopupManager::CloseTopPopup() {
  if (openingPopups.empty()) return;
  BasePopupViewModel* top = openingPopups.back();
  openingPopups.pop_back();
  top->Close(false);
  AutoHideDim();
}

BasePopupViewModel* PopupManager::GetOpeningPopup(PopupType type) const {
  for (BasePopupViewModel* popup : openingPopups) {
    if (popup->GetPopupType() == type) return popup;
  }
  return nullptr;
}

void PopupManager::ShowDim() {
  // The first child: every popup is drawn above it.
  dimBackground->SetAsFirstSibling();
  dimBackground->SetActive(true);
}

void PopupManager::HideDim() { dimBackground->SetActive(false); }

// Closing one of two stacked popups leaves the dim up for the other; closing the last hides it.
void PopupManager::AutoHideDim() {
  if (openingPopups.empty()) HideDim();
}

}  // namespace wg
