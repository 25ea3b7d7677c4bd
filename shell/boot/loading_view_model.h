// The loading overlay: "LOADING" with dots cycling every half second while a rewarded advertisement loads.
// It never outlives what it waits for: it goes when the advertisement is on screen, fails or closes, when the
// back key gives up the wait, and at the latest after kTimeoutSeconds, with a toast.
#pragma once

#include <optional>
#include <string>

#include "core/registered_instance.h"
#include "engine/platform/event.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "ui/loading_overlay.h"

namespace wg {

struct GameContext;
class Label;
class MyAdsManager;
class Node;

class LoadingViewModel : public RegisteredInstance<LoadingViewModel>, public Component, public ILoadingOverlay {
 public:
  static constexpr const char* defaultText = "LOADING";
  static constexpr const char* dotCount0 = "";
  static constexpr const char* dotCount1 = ".";
  static constexpr const char* dotCount2 = "..";
  static constexpr const char* dotCount3 = "...";
  // Real seconds. Only a loaded video is offered, and a loaded one opens within a second or two even on a slow
  // mobile connection: a service silent for eight has gone away, and a player left longer under "LOADING"
  // takes the game for frozen (and the back key gives up sooner).
  static constexpr float kTimeoutSeconds = 8.0f;

  // Registers itself and hides its node.
  void Awake() override;
  void OnDestroy() override;

  // Shows the overlay with the text (defaultText when none or empty) and starts the dots and the wait.
  void Show(std::optional<std::string> text = std::nullopt) override;
  void Hide() override;
  // One dot step.
  void UpdateLoadingText();
  [[nodiscard]] bool IsShown() const;
  // The back key while the overlay is up gives up the wait (as the timeout does); true when it was up.
  bool OnBackKey();

  Label* loadingText = nullptr;
  MyAdsManager* ads = nullptr;     // raises the events the overlay waits for; null waits for the timeout alone
  GameContext* context = nullptr;  // its texts and the toast of a wait given up; null: the keys, no toast
  std::string currentLoadingText;
  int currentDotCount = 0;

 private:
  // The wait is over with nothing to show for it: the overlay goes and the player is told.
  void GiveUp();

  RoutineHandle _cycle;
  RoutineHandle _timeout;
  SubscriptionSet _advertisement;
};

// The overlay (a dim over the screen that takes touches, a label) with its LoadingViewModel, under `parent`.
// `ads` and `context` (when given) must outlive it.
LoadingViewModel* BuildLoadingOverlay(Node& parent, MyAdsManager* ads, GameContext* context = nullptr);

}  // namespace wg
