// The rate-us popup: rate (opens the game's store page), later or no; the manager decides when it shows.
#pragma once

#include <memory>

#include "core/game_types.h"
#include "ui/popup/base_popup_view_model.h"

namespace wg {

class Node;

class PopupRateUs : public BasePopupViewModel {
 public:
  static constexpr const char* kTemplate = "PopupRateUsTemplate";
  static std::unique_ptr<Node> BuildTemplate();
  [[nodiscard]] PopupType GetPopupType() const override { return PopupType::POPUP_RATE_US; }
  // Counts the showing with the manager.
  void Init(const PopupData& data) override;
  // Closed by the back key it stays "shown" and comes again after the next win.
  [[nodiscard]] bool CanUseBackButton() const override { return true; }
  void OnClickRate();
  void OnClickLater();
  void OnClickNo();

 private:
  void Respond(RateUsStatus status);
  bool _answered = false;
};

}  // namespace wg
