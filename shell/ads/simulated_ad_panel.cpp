// The simulated advertisement's panel.
#include "shell/ads/simulated_ad_panel.h"

#include <cmath>
#include <string>

#include "engine/scene/node.h"
#include "engine/scene/widgets.h"
#include "services/ads/simulated_ad_network.h"
#include "ui/look.h"
#include "ui/widgets/ui_builders.h"

namespace wg {
namespace {

// The advertisement's banner and screen are dark in either theme; their small print is the dark theme's grey.
constexpr Color kSmallPrint = Look::kDarkPalette.textGreyed;

}  // namespace

// Builds the banner and the full-screen advertisement once, both hidden, and then Update copies
// the network's state onto them. The panel keeps no record of its own of what is showing. Close
// and the back key only tell the network, and the screen goes away at the next Update that finds
// no advertisement. The network is held by raw pointer, so it must outlive the panel's use of it.
SimulatedAdPanel* SimulatedAdPanel::Build(Node& parent, SimulatedAdNetwork& network) {
  Node* root = parent.AddChild("SimulatedAdPanel");
  root->Stretch();
  auto* panel = root->AddComponent<SimulatedAdPanel>();
  panel->_network = &network;
  panel->banner = root->AddChild("Banner");
  // The anchors span the parent's bottom edge, so the zero width below adds nothing to the full
  // width.
  panel->banner->SetAnchors({0, 0}, {1, 0});
  panel->banner->SetPivot({0.5f, 0});
  panel->banner->SetSizeDelta({0, kBannerHeight});
  panel->banner->AddComponent<Image>(Color::Hex(0x222222, 0.9f));
  Ui::AddLabel(panel->banner, "Text", "Advertisement (simulated)", {0, 0}, {900, 60}, 36, kSmallPrint);
  panel->banner->SetActive(false);

  panel->fullScreen = root->AddChild("FullScreen");
  panel->fullScreen->Stretch(-400, -400, -400, -400);
  panel->fullScreen->AddComponent<Image>(Color::Hex(0x101828));
  panel->fullScreen->SetTouchTarget(true);
  Node* inner = panel->fullScreen->AddChild("Inner");
  // The texts and the button are placed in this fixed area, not against the stretched backdrop.
  inner->SetSize({1080, 1920});
  panel->kindText = Ui::AddLabel(inner, "Kind", "", {0, 200}, {900, 120}, 80, Look::Colors().textOnBackdrop);
  // Two lines: on one it runs past both edges of the screen.
  Ui::AddLabel(inner, "Note", "A pretend advertisement of the game's own simulated network", {0, 40}, {900, 110}, 40,
               kSmallPrint)
      ->SetWordWrap(true);
  panel->countdownText = Ui::AddLabel(inner, "Countdown", "", {0, -120}, {900, 120}, 72, Look::Colors().coin);
  panel->closeButton = Ui::AddButton(inner, "CloseButton", "Close", {0, -380}, {420, 150}, Look::Colors().actionNeutral,
                                     [panel] { panel->OnClickClose(); });
  panel->fullScreen->SetActive(false);
  return panel;
}

void SimulatedAdPanel::Update(float) {
  // Repeated on every update, so a sibling added later does not stay above the advertisement.
  GetNode()->SetAsLastSibling();
  banner->SetActive(_network->IsBannerShown());
  const auto ad = _network->ShowingAd();
  fullScreen->SetActive(ad.has_value());
  if (!ad) return;
  kindText->SetText(ad->format == AdFormat::REWARDED ? "Rewarded video" : "Advertisement");
  if (ad->closable) {
    countdownText->SetText(ad->format == AdFormat::REWARDED ? "Reward earned" : "");
  } else {
    // Rounded up, so 4.2 seconds left reads 5 and 0.3 still reads 1.
    countdownText->SetText(std::to_string(static_cast<int>(std::ceil(ad->secondsLeft))));
  }
  // Before the countdown ends the close gives up the reward, as a real network's does.
  closeButton->SetActive(true);
}

void SimulatedAdPanel::OnClickClose() { _network->CloseShowingAd(); }

bool SimulatedAdPanel::OnBackKey() {
  // Asks the network and not the fullScreen node, which may lag behind until the next Update.
  if (!_network->ShowingAd()) return false;
  OnClickClose();
  return true;
}

}  // namespace wg
