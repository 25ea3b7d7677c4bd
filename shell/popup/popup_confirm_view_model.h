// A yes-or-no popup for any caller: the red and the blue button each run their action, then it closes.
#pragma once

#include <functional>
#include <memory>

#include "ui/popup/base_popup_view_model.h"

namespace wg {

struct GameContext;

class Label;
class Node;
class PopupColumn;

class PopupConfirmViewModel : public BasePopupViewModel {
 public:
  using Action = std::function<void()>;
  static std::unique_ptr<Node> BuildTemplate(GameContext& context);
  [[nodiscard]] PopupType GetPopupType() const override { return PopupType::POPUP_CONFIRM; }
  // Element 0 the red button's action, element 1 the blue one's; anything else counts as none. An element 2
  // that is text replaces the question.
  void Init(const PopupData& data) override;
  [[nodiscard]] bool CanUseBackButton() const override { return true; }
  void OnClickRed();
  void OnClickBlue();

  Action redButtonEvent;
  Action blueButtonEvent;
  Label* questionText = nullptr;
  PopupColumn* column = nullptr;  // the card's rows, laid out again for the question
};

}  // namespace wg
