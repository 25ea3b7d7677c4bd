// The popup base: open, close, and the close notice.
#include "ui/popup/base_popup_view_model.h"

#include "engine/scene/node.h"
#include "ui/game_context.h"
#include "ui/popup/popup_panel.h"

namespace wg {

// Takes a popup from its panel's opening to the destruction of its node; without an animator both
// ends are reached at once.
void BasePopupViewModel::OpenAnimation() {
  if (animator == nullptr) {
    OnOpenAnimFinished();
    return;
  }
  _opened = animator->OnOpened.Subscribe([this] { OnOpenAnimFinished(); });
  animator->Open();
}

void BasePopupViewModel::Close(bool ignoreAnim) {
  if (_closing) return;
  // Set before the notice below, so a listener that calls Close again returns at once.
  _closing = true;
  if (context) context->PlaySound(AudioDataReference::AudioID::BUTTON_CLICK);
  _opened.Reset();
  OnClosePopup.Invoke(GetPopupType());
  OnClosing();
  if (ignoreAnim || animator == nullptr) {
    OnCloseAnimFinished();
    return;
  }
  _closed = animator->OnClosed.Subscribe([this] { OnCloseAnimFinished(); });
  animator->Close();
}

void BasePopupViewModel::OnCloseAnimFinished() {
  _closed.Reset();
  // Reached from the panel's event or straight from Close; a node already destroyed is not
  // destroyed twice.
  if (!GetNode()->IsDestroyed()) GetNode()->Destroy();
}

void BasePopupViewModel::OnDestroy() {
  _opened.Reset();
  _closed.Reset();
}

}  // namespace wg
