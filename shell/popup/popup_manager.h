// The popups above both screens: opened by type from their templates, one of each type at a time, stacked
// with the last opened on top, behind one shared dim; the back key acts on the top one.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "core/game_types.h"
#include "core/registered_instance.h"
#include "engine/platform/event.h"
#include "engine/scene/component.h"
#include "ui/popup/base_popup_view_model.h"

namespace wg {

struct GameContext;

class PopupManager : public RegisteredInstance<PopupManager>, public Component {
 public:
  // The template of a popup type; null for a type that has none.
  [[nodiscard]] static const char* TemplateName(PopupType type);

  // Builds the dim (hidden).
  void Awake() override;
  void OnDestroy() override;
  // The back key of this frame.
  void Update(float deltaTime) override;

  // Null when a popup of that type is open (a warning is logged) or the type has no template. The manager
  // hears the popup's close notice until the popup closes.
  // Quiet: open at once with no sound, for a popup put back where it was (the views built again under it).
  enum class Opening { Normal, Quiet };
  BasePopupViewModel* OpenPopup(PopupType type, const PopupData& data = {}, Opening opening = Opening::Normal);
  void OnClosePopup(PopupType type);
  void CloseTopPopup();
  [[nodiscard]] BasePopupViewModel* GetOpeningPopup(PopupType type) const;
  [[nodiscard]] bool HasOpeningPopup() const { return !openingPopups.empty(); }
  void ShowDim();
  void HideDim();
  void AutoHideDim();
  // The back key: the top popup, else `onBackWithoutPopup` (the screens decide: home or the quit popup).
  void OnBackKey();

  GameContext* context = nullptr;
  std::function<void()> onBackWithoutPopup;
  // What draws above the popups (the advertisement, the loading overlay) answers the back key first: true
  // when it took it, so a popup under an advertisement is not closed away with the reward it waits for.
  std::function<bool()> onBackAbovePopups;
  Node* dimBackground = nullptr;
  std::vector<BasePopupViewModel*> openingPopups;

 private:
  std::map<const BasePopupViewModel*, Subscription> _closeNotices;
};

}  // namespace wg
