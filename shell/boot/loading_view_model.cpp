// Loading overlay.
#include "shell/boot/loading_view_model.h"

#include "engine/scene/node.h"
#include "engine/scene/widgets.h"
#include "services/ads/my_ads_manager.h"
#include "ui/game_context.h"
#include "ui/look.h"
#include "ui/navigator.h"

namespace wg {
namespace {

Routine DotCycle(LoadingViewModel* model) {
  while (true) {
    co_await Wait(0.5f);
    model->UpdateLoadingText();
  }
}

// Real time, as the advertising network runs on: a time scale of 0 must not make the wait endless.
Routine Timeout(std::function<void()> giveUp) {
  co_await WaitRealtime(LoadingViewModel::kTimeoutSeconds);
  giveUp();
}

}  // namespace

void LoadingViewModel::Awake() {
  RegisterInstance();
  GetNode()->SetActive(false);
}

void LoadingViewModel::OnDestroy() {
  _advertisement.Clear();
  UnregisterInstance();
}

void LoadingViewModel::Show(std::optional<std::string> text) {
  GetNode()->SetActive(true);
  currentLoadingText = text && !text->empty() ? *text : defaultText;
  _cycle.Stop();
  UpdateLoadingText();
  _cycle = GetNode()->StartRoutine(DotCycle(this));
  _timeout.Stop();
  _timeout = GetNode()->StartRoutine(Timeout([this] { GiveUp(); }));
  // Whichever placement asked: the overlay waits for the advertisement, not for one offer (which may be gone).
  _advertisement.Clear();
  if (ads == nullptr) return;
  _advertisement.Add(ads->OnRewardAdsOpenedEvent.Subscribe([this](AdsPlacement) { Hide(); }));
  _advertisement.Add(ads->OnRewardAdsFailedToShowEvent.Subscribe([this](AdsPlacement, const std::string&) { Hide(); }));
  _advertisement.Add(ads->OnRewardAdsClosedEvent.Subscribe([this](AdsPlacement) { Hide(); }));
}

void LoadingViewModel::Hide() {
  currentDotCount = 0;
  _cycle.Stop();
  _timeout.Stop();
  _advertisement.Clear();
  GetNode()->SetActive(false);
}

bool LoadingViewModel::IsShown() const { return GetNode()->ActiveSelf(); }

bool LoadingViewModel::OnBackKey() {
  if (!IsShown()) return false;
  GiveUp();
  return true;
}

void LoadingViewModel::GiveUp() {
  Hide();
  if (context && context->navigator)
    context->navigator->ShowToastNotification(NotificationToastType::SHOW_ADS_ERROR, context->Text("TexAdsFail"),
                                              context->Text("TextAdsNotReady"));
}

void LoadingViewModel::UpdateLoadingText() {
  static const char* const dots[] = {dotCount0, dotCount1, dotCount2, dotCount3};
  if (loadingText) loadingText->SetText(currentLoadingText + dots[currentDotCount]);
  currentDotCount = (currentDotCount + 1) % 4;
}

LoadingViewModel* BuildLoadingOverlay(Node& parent, MyAdsManager* ads, GameContext* context) {
  auto node = std::make_unique<Node>("LoadingViewModel");
  node->Stretch();
  node->SetTouchTarget(true);         // the overlay takes the touches it covers
  node->SetSortingOverride(0, 1100);  // above the shell's popups, toasts and the tutorial; below the advertisement
  node->AddComponent<Image>(Color(0, 0, 0, 0.6f));
  // A card of the game's blue under the white label: over a white board the dim alone leaves it unreadable.
  Node* card = node->AddChild("LoadingCard");
  card->SetSize({640, 220});
  card->AddComponent<Image>(Look::Colors().backdropBottom.WithAlpha(0.95f))
      ->SetShape(ImageShape::RoundedRectangle, Look::kPanelCornerRadius);
  Node* label = card->AddChild("LoadingText");
  label->SetSize({600, 160});
  auto* text = label->AddComponent<Label>(LoadingViewModel::defaultText, 80, Look::Colors().textOnBackdrop);
  auto* model = node->AddComponent<LoadingViewModel>();
  model->loadingText = text;
  model->ads = ads;
  model->context = context;
  return parent.AddChild(std::move(node))->GetComponent<LoadingViewModel>();
}

}  // namespace wg
