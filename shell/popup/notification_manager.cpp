// Toasts and their manager.
#include "shell/popup/notification_manager.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/localization_manager.h"
#include "engine/scene/engine.h"
#include "engine/scene/font.h"
#include "engine/scene/node.h"
#include "engine/scene/transform_extension.h"
#include "engine/scene/widgets.h"
#include "shell/ads/simulated_ad_panel.h"
#include "shell/popup/level_toast_band.h"
#include "shell/top_bar/safe_area.h"
#include "ui/assets/my_template_manager.h"
#include "ui/game_context.h"
#include "ui/look.h"
#include "ui/screen_layout.h"
#include "ui/toast/toast_panel.h"
#include "ui/widgets/text_fit.h"
#include "ui/widgets/ui_builders.h"

namespace wg {
namespace {

constexpr float kToastWidth = NotificationManager::kToastWidth;
constexpr float kToastHeight = NotificationManager::kToastHeight;
// Under the top bar; a second toast of another type rests below the first.
constexpr float kFirstToastY = 960 - 230 - kToastHeight / 2;
constexpr float kToastGap = 20;
// In a level the toast hangs just under the boost panel's top edge (the board may reach down to that edge) and
// keeps clear of the advertisement banner's band.
constexpr float kLevelToastTopInset = 4;
// The smallest description a low toast shrinks to, only for the longest texts in the lowest band.
constexpr float kSmallestLetters = 34;
constexpr float kLevelToastBottomMargin = SimulatedAdPanel::kBannerHeight + 4;  // its shadow may go under it

struct ToastKeys {
  const char* title;
  const char* description;
};

ToastKeys KeysOf(NotificationToastType type) {
  switch (type) {
    case NotificationToastType::SHOW_ADS_ERROR:
      return {"TexAdsFail", "TexAdsCancel"};
    case NotificationToastType::NOT_ENOUGH_ENERGY:
      return {"NotEnoughEnergytTitle", "NotEnoughEnergytDescription"};
    case NotificationToastType::CHALLENGE_MODE_LOCKED:
      return {"ChallengeModeLockedTitle", "ChallengeModeLockedDescription"};
    case NotificationToastType::COMING_SOON:
      return {"ComingSoonTitle", "ComingSoonDescription"};
    case NotificationToastType::HINT_NOTIF:
    case NotificationToastType::CLEAR_NOTIF:
      return {"NotEnoughBoostTitle", "NotEnoughBoostDescription"};
    case NotificationToastType::SAVE_FAILED:
      return {kSaveFailedTitleKey, kSaveFailedDescriptionKey};
    case NotificationToastType::DEVELOPER_NOTIF:
      return {"DevClockTitle", "DevClockDescription"};
  }
  return {"", ""};
}

}  // namespace

std::unique_ptr<Node> BaseNotificationViewModel::BuildTemplate(GameContext&) {
  auto root = std::make_unique<Node>(kTemplate);
  root->SetSize({kToastWidth, kToastHeight});
  auto* view = root->AddComponent<BaseNotificationViewModel>();
  Node* panel = Ui::AddPanel(root.get(), "Panel", {0, 0}, {kToastWidth, kToastHeight}, Look::kPanelCornerRadius);
  panel->GetComponent<Image>()->SetColor(Look::Colors().panel);
  panel->SetTouchTarget(true);
  // A tap sends it away: in a level it lies over the boost buttons, which must not stay out of reach for its stay.
  panel->AddComponent<Button>()->AddListener([view] { view->CloseNotification(); });
  view->titleText =
      Ui::AddLabel(root.get(), "Title", "", {0, 62}, {kToastWidth - 80, 80}, 56, Look::Colors().textAccent);
  view->contentText =
      Ui::AddLabel(root.get(), "Content", "", {0, -40}, {kToastWidth - 80, 130}, 42, Look::Colors().textOnPanel);
  view->contentText->SetWordWrap(true);
  view->notificationAnimator = root->AddComponent<ToastPanel>();
  return root;
}

void BaseNotificationViewModel::Init(NotificationToastType toastType, const std::string& title,
                                     const std::string& content, Place place,
                                     std::function<void(BaseNotificationViewModel*)> onHide) {
  type = toastType;
  OnHide = std::move(onHide);
  titleText->SetText(title);
  if (place.size.y < kToastHeight || place.size.x < kToastWidth) FitTo(place.size, content);
  GetNode()->SetLocalPosition({place.x, GetNode()->LocalPosition().y});
  notificationAnimator->Init(contentText, place.shownY, place.hiddenY);
  _hidden = notificationAnimator->OnHidden.Subscribe([this] { CloseNotificationComplete(); });
  notificationAnimator->Show(content);  // "In"; it slides out by itself after its stay
}

void BaseNotificationViewModel::FitTo(Vector2 size, const std::string& content) {
  constexpr float kTitleHeight = 50;
  constexpr float kPadding = 6;
  GetNode()->SetSize(size);
  for (const char* name : {"Panel", "PanelShadow"}) {
    if (Node* part = GetNode()->FindChild(name)) part->SetSize(size);
  }
  const float top = size.y / 2 - kPadding;
  titleText->SetFontSize(44);
  titleText->GetNode()->SetSize({size.x - 80, kTitleHeight});
  titleText->GetNode()->SetLocalPosition({0, top - kTitleHeight / 2});
  const float contentTop = top - kTitleHeight;
  const float contentBottom = -size.y / 2 + kPadding;
  Node* box = contentText->GetNode();
  box->SetSize({size.x - 80, contentTop - contentBottom});
  box->SetLocalPosition({0, (contentTop + contentBottom) / 2});
  contentText->SetText(content);
  // Greedy wrapping leaves some of each line empty: counted as 85 % full.
  const auto fits = [&] {
    const auto font = contentText->GetFont();
    const float k = contentText->FontSize() / font->PixelSize();
    const float lines = std::max(1.0f, std::ceil(contentText->PreferredWidth() / (box->Size().x * 0.85f)));
    return lines * font->LineHeight() * k <= box->Size().y;
  };
  Ui::FitFontSize(*contentText, 42, kSmallestLetters, fits);
}

void BaseNotificationViewModel::FitWidth(float width) { FitTo({width, GetNode()->Size().y}, contentText->Text()); }

void BaseNotificationViewModel::CloseNotification() { notificationAnimator->Dismiss(); }

void BaseNotificationViewModel::CloseNotificationComplete() {
  _hidden.Reset();
  if (OnHide) OnHide(this);
  OnHide = nullptr;
  if (!GetNode()->IsDestroyed()) GetNode()->Destroy();
}

void BaseNotificationViewModel::OnDestroy() {
  _hidden.Reset();
  if (OnHide) OnHide(this);  // torn down with the scene: the manager must not keep it
  OnHide = nullptr;
}

bool NotificationManager::IsRefusal(NotificationToastType type) {
  switch (type) {
    case NotificationToastType::HINT_NOTIF:
    case NotificationToastType::CLEAR_NOTIF:
    case NotificationToastType::SHOW_ADS_ERROR:
    case NotificationToastType::NOT_ENOUGH_ENERGY:
    case NotificationToastType::CHALLENGE_MODE_LOCKED:
    case NotificationToastType::COMING_SOON:
      return true;
    case NotificationToastType::SAVE_FAILED:
    case NotificationToastType::DEVELOPER_NOTIF:
      return false;
  }
  return false;
}

BaseNotificationViewModel::Place NotificationManager::NextPlace() const {
  const float originY = GetNode()->LayoutPosition().y;
  if (const std::optional<Rect> band = LevelToastBand(screens)) {
    const Engine* engine = Engine::Current();
    const Vector2 canvas = engine ? engine->CanvasSize() : Vector2{Engine::kCanvasWidth, Engine::kCanvasHeight};
    const float top = band->y + band->height - kLevelToastTopInset;
    const float bottom = -canvas.y / 2 + kLevelToastBottomMargin;
    // As large as the room under the panel's top edge and the canvas width allow; never up over the board.
    const Vector2 size{std::min(kToastWidth, canvas.x - 2 * Look::kSideMargin),
                       std::clamp(top - bottom, band->height / 2, kToastHeight)};
    const float half = size.y / 2;
    // Centred on the band, which follows the board, but never past the canvas margins.
    const float room = std::max(0.0f, canvas.x / 2 - Look::kSideMargin - size.x / 2);
    const float x = std::clamp(band->x + band->width / 2, -room, room) - GetNode()->LayoutPosition().x;
    return {x, top - half - originY, -canvas.y / 2 - half - kToastGap - originY, size};
  }
  const float shownY = kFirstToastY - TopInsetOnCanvas() -
                       static_cast<float>(notificationViewModels.size()) * (kToastHeight + kToastGap);
  return {0, shownY, shownY + ToastPanel::kSlideDistance, {ColumnToastWidth(), kToastHeight}};
}

void NotificationManager::ShowToastNotification(NotificationToastType type, const std::string& title,
                                                const std::string& description) {
  // The refused press is answered even when its toast is already up.
  if (IsRefusal(type)) {
    if (context) context->PlaySound(AudioDataReference::AudioID::REFUSAL);
  }
  if (IsThisTypeShowing(type) || context == nullptr) return;
  Node* node = TransformExtension::InstantiateElement(
      GetNode(), MyTemplateManager::LoadTemplate(BaseNotificationViewModel::kTemplate, *context));
  auto* toast = node ? node->GetComponent<BaseNotificationViewModel>() : nullptr;
  if (toast == nullptr) return;
  const BaseNotificationViewModel::Place place = NextPlace();
  // The level's band holds one toast: the newest, while those before it leave.
  if (LevelToastBand(screens)) {
    for (BaseNotificationViewModel* earlier : notificationViewModels) earlier->CloseNotification();
  }
  notificationViewModels.push_back(toast);
  toast->Init(type, title, description, place, [this](BaseNotificationViewModel* t) { OnNotificationHide(t); });
}

void NotificationManager::ShowToastOfType(NotificationToastType type, const LocalizationManager& texts,
                                          const std::string& description) {
  const ToastKeys keys = KeysOf(type);
  const std::string title = *keys.title ? texts.GetLocalizedValue(keys.title) : "";
  ShowToastNotification(
      type, title, description.empty() && *keys.description ? texts.GetLocalizedValue(keys.description) : description);
}

void NotificationManager::Awake() {
  RegisterInstance();
  // Outside a level the toasts stay inside the column of the new shape; a level's band places its own.
  if (Engine* engine = Engine::Current()) {
    _canvasResized = engine->OnCanvasResized.Subscribe([this](Vector2) {
      if (LevelToastBand(screens)) return;
      for (BaseNotificationViewModel* toast : notificationViewModels) toast->FitWidth(ColumnToastWidth());
    });
  }
}

float NotificationManager::ColumnToastWidth() {
  const Engine* engine = Engine::Current();
  const Vector2 canvas = engine ? engine->CanvasSize() : Vector2{Engine::kCanvasWidth, Engine::kCanvasHeight};
  return std::min(kToastWidth, ScreenLayout::PortraitColumn(canvas).width - 2 * Look::kSideMargin);
}

void NotificationManager::OnDestroy() {
  _canvasResized.Reset();
  for (BaseNotificationViewModel* toast : notificationViewModels) toast->ForgetManager();
  notificationViewModels.clear();
  UnregisterInstance();
}

bool NotificationManager::IsThisTypeShowing(NotificationToastType type) const {
  return std::any_of(notificationViewModels.begin(), notificationViewModels.end(),
                     [type](const BaseNotificationViewModel* t) { return t->Type() == type; });
}

void NotificationManager::OnNotificationHide(BaseNotificationViewModel* toast) {
  notificationViewModels.erase(std::remove(notificationViewModels.begin(), notificationViewModels.end(), toast),
                               notificationViewModels.end());
}

}  // namespace wg
