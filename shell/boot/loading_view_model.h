// The loading overlay: "LOADING" with dots cycling every half second while a rewarded advertisement loads.
#pragma once

#include <optional>
#include <string>

#include "core/registered_instance.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace wg {

class Label;
class Node;

class LoadingViewModel : public RegisteredInstance<LoadingViewModel>, public Component {
 public:
  static constexpr const char* defaultText = "LOADING";
  static constexpr const char* dotCount0 = "";
  static constexpr const char* dotCount1 = ".";
  static constexpr const char* dotCount2 = "..";
  static constexpr const char* dotCount3 = "...";

  // Registers itself and hides its node.
  void Awake() override;
  void OnDestroy() override;

  // Shows the overlay with the text (defaultText when none or empty) and starts the dots.
  void Show(std::optional<std::string> text = std::nullopt);
  void Hide();
  // One dot step.
  void UpdateLoadingText();

  Label* loadingText = nullptr;
  std::string currentLoadingText;
  int currentDotCount = 0;

 private:
  RoutineHandle _cycle;
};

// The overlay (a dim over the screen that takes touches, a label) with its LoadingViewModel, under `parent`.
LoadingViewModel* BuildLoadingOverlay(Node& parent);

}  // namespace wg
