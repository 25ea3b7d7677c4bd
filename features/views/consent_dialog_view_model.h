// The privacy-consent panel of the first launch: it freezes game time until the player accepts or declines;
// its privacy button opens the policy and leaves it up.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "services/ads/consent_panel.h"

namespace wg {

class LocalizationManager;
class MyAdsManager;
class Node;

class ConsentDialogViewModel : public Component, public IConsentPanel {
 public:
  // Builds the (hidden) panel under `parent` and makes it the advertising policy's consent panel.
  static ConsentDialogViewModel* Build(Node& parent, MyAdsManager& ads, const LocalizationManager& texts);
  void OnDestroy() override;

  void Show() override;
  void Hide() override;
  void OpenLink(const std::string& url) override;

  Node* ShowPP = nullptr;
  Node* Accept = nullptr;
  Node* Cancle = nullptr;

 private:
  MyAdsManager* _ads = nullptr;
};

}  // namespace wg
