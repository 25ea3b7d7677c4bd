// The rate-us popup: rate (opens the game's store page), later or no; the manager decides when it shows.
#pragma once

#include <memory>

#include "core/game_types.h"
#include "ui/popup/base_popup_view_model.h"

namespace wg {

struct GameContext;

class Node;

class PopupRateUs : public BasePopupViewModel {
 public:
  static constexpr const char* kTemplate = "PopupRateUsTemplate";
  static std::unique_ptr<Node> BuildTemplate(GameContext& context);
  [[nodiscard]] PopupType GetPopupType() const override { return PopupType::POPUP_RATE_US; }
  // Counts the showing with the manager.
  void Init(const PopupData& data) override;
  [[nodiscard]] bool CanUseBackButton() const override { return true; }
  // The back key is a "later": the player put the question off, so it waits its interval like the button.
  void OnBackButtonPressed() override { OnClickLater(); }
  void OnClickRate();
  void OnClickLater();
  void OnClickNo();

 private:
  void Respond(RateUsStatus status);
  bool _answered = false;
};

}  // namespace wg
