// Toasts: a title and a description that slide in from the top, stay, and slide out without blocking play;
// at most one of each type on screen, a second of a type already showing is dropped.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/game_types.h"
#include "core/registered_instance.h"
#include "engine/platform/event.h"
#include "engine/platform/vector.h"
#include "engine/scene/component.h"

namespace wg {

// The failed-save toast's texts; the description takes the reason as {0}.
inline constexpr const char* kSaveFailedTitleKey = "SaveFailedTitle";
inline constexpr const char* kSaveFailedDescriptionKey = "SaveFailedDescription";

struct GameContext;
class Label;
class LocalizationManager;
class ScreenManager;
class ToastPanel;

class BaseNotificationViewModel : public Component {
 public:
  static constexpr const char* kTemplate = "BaseNotificationViewModelTemplate";
  static std::unique_ptr<Node> BuildTemplate(GameContext& context);

  // Where a toast rests and hides (layout units of the manager), and its size.
  struct Place {
    float x = 0;
    float shownY = 0;
    float hiddenY = 0;
    Vector2 size{940, 250};
  };
  // Sets the texts, slides in ("In") to its place, and slides out ("Out") after its stay.
  void Init(NotificationToastType toastType, const std::string& title, const std::string& content, Place place,
            std::function<void(BaseNotificationViewModel*)> onHide);
  void CloseNotification();
  // The slide out has ended: the manager forgets the toast, which goes.
  void CloseNotificationComplete();
  [[nodiscard]] NotificationToastType Type() const { return type; }
  void OnDestroy() override;
  // The manager is going first: nothing to tell it any more.
  void ForgetManager() { OnHide = nullptr; }
  // As wide as that, its texts fitted again (the canvas has changed shape).
  void FitWidth(float width);

  Label* titleText = nullptr;
  Label* contentText = nullptr;
  ToastPanel* notificationAnimator = nullptr;
  NotificationToastType type = NotificationToastType::HINT_NOTIF;

 private:
  // A toast lower than the full one: the title on one line and the description in the rest, its letters as large
  // as the room allows.
  void FitTo(Vector2 size, const std::string& content);

  std::function<void(BaseNotificationViewModel*)> OnHide;
  Subscription _hidden;
};

class NotificationManager : public RegisteredInstance<NotificationManager>, public Component {
 public:
  void Awake() override;
  void OnDestroy() override;

  // Dropped when a toast of that type is on screen; a refusal is heard either way.
  void ShowToastNotification(NotificationToastType type, const std::string& title, const std::string& description);
  // The type's own title and description from the texts; `description`, when not empty, replaces the latter.
  void ShowToastOfType(NotificationToastType type, const LocalizationManager& texts,
                       const std::string& description = "");
  [[nodiscard]] bool IsThisTypeShowing(NotificationToastType type) const;
  void OnNotificationHide(BaseNotificationViewModel* toast);
  // The toasts that answer a press with a no (a locked or unaffordable boost, a locked mode, no video): each comes
  // with the refusal sound.
  [[nodiscard]] static bool IsRefusal(NotificationToastType type);
  static constexpr float kToastWidth = 940;
  static constexpr float kToastHeight = 250;

  std::vector<BaseNotificationViewModel*> notificationViewModels;
  GameContext* context = nullptr;    // the toasts' template and the refusal sound
  ScreenManager* screens = nullptr;  // whether a level is on screen, for where the toasts rest

 private:
  // Under the top bar outside a level, a second toast below the first; over the boost panel in a level.
  [[nodiscard]] BaseNotificationViewModel::Place NextPlace() const;
  // A toast outside a level: as wide as the portrait column leaves room for.
  [[nodiscard]] static float ColumnToastWidth();
  Subscription _canvasResized;
};

}  // namespace wg
