// The splash scene: the logo fades in at Speed, waits DelayTime, then the main scene loads.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace wg {

class CanvasGroup;
class Node;

class SplashManager : public Component {
 public:
  static constexpr int kMainSceneIndex = 1;
  void Start() override;
  void Update(float deltaTime) override;

  CanvasGroup* canvasGroup = nullptr;  // holds the logo; its alpha is the logo's opacity
  float Speed = 1;                     // alpha gained per second
  float DelayTime = 1;                 // seconds once the logo is fully shown
  bool isCan = false;                  // true until the hand-over has started
  float ShowLogoDelayTime = 1;
  float HideLogoTime = 1;
  std::string SceneName;
};

// Builds the splash scene (background, logo, SplashManager) under a scene root.
void BuildSplashScene(Node& root);

}  // namespace wg
