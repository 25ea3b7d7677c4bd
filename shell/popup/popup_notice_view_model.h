// A popup that tells the player something and has one answer: a title, a message and an OK button.
#pragma once

#include <functional>
#include <memory>

#include "ui/popup/base_popup_view_model.h"

namespace wg {

struct GameContext;

class Label;
class Node;
class PopupColumn;

class PopupNoticeViewModel : public BasePopupViewModel {
 public:
  using Action = std::function<void()>;
  static std::unique_ptr<Node> BuildTemplate(GameContext& context);
  [[nodiscard]] PopupType GetPopupType() const override { return PopupType::POPUP_NOTICE; }
  // Element 0 the title, element 1 the message (both text); element 2, an Action, runs once as the popup
  // closes, however it is closed.
  void Init(const PopupData& data) override;
  [[nodiscard]] bool CanUseBackButton() const override { return true; }
  void OnClosing() override;

  Label* titleText = nullptr;
  Label* messageText = nullptr;
  PopupColumn* column = nullptr;

 private:
  Action _onClosed;
};

}  // namespace wg
