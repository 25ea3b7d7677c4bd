// What the simulated advertising network shows: a full-screen advertisement with its countdown and close
// button, and the banner strip at the bottom once the network has started.
#pragma once

#include "engine/scene/component.h"

namespace wg {

class Label;
class Node;
class SimulatedAdNetwork;

class SimulatedAdPanel : public Component {
 public:
  // The banner's band along the canvas bottom; it draws above everything of the game, toasts included.
  static constexpr float kBannerHeight = 80;
  static SimulatedAdPanel* Build(Node& parent, SimulatedAdNetwork& network);
  void Update(float deltaTime) override;
  void OnClickClose();
  // The back key while an advertisement is up does what its Close does (before the countdown ends the reward
  // is given up, as the button says); true when one was up.
  bool OnBackKey();

  Node* fullScreen = nullptr;
  Label* countdownText = nullptr;
  Label* kindText = nullptr;
  Node* closeButton = nullptr;
  Node* banner = nullptr;

 private:
  SimulatedAdNetwork* _network = nullptr;
};

}  // namespace wg
