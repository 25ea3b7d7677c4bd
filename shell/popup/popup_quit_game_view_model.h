// The quit popup of the back key on the home screen: quit (after saving) or stay.
#pragma once

#include <memory>

#include "ui/popup/base_popup_view_model.h"

namespace wg {

struct GameContext;

class Node;

class PopupQuitGameViewModel : public BasePopupViewModel {
 public:
  static std::unique_ptr<Node> BuildTemplate(GameContext& context);
  [[nodiscard]] PopupType GetPopupType() const override { return PopupType::POPUP_QUIT_GAME; }
  void Init(const PopupData&) override {}
  [[nodiscard]] bool CanUseBackButton() const override { return true; }
  void OnClickQuit();
  void OnClickStay();
};

}  // namespace wg
