// The privacy-consent panel as the advertising policy sees it; the shell's view implements it.
#pragma once

#include <string>

namespace wg {

class IConsentPanel {
 public:
  virtual ~IConsentPanel() = default;
  // Shows the panel and stops game time until it is answered.
  virtual void Show() = 0;
  // Hides the panel for good and lets game time run again.
  virtual void Hide() = 0;
  // The platform's link opener (the privacy policy); the panel stays up.
  virtual void OpenLink(const std::string& url) = 0;
};

}  // namespace wg
