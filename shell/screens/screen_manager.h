// The two screens and the switch between them, the chapter picture behind both with its cross-fade, the
// energy offer, the boot routine that brings the first screen up, and the navigator the views are handed.
#pragma once

#include <memory>
#include <string>

#include "core/game_types.h"
#include "core/registered_instance.h"
#include "engine/platform/event.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "shell/screens/base_screen_view_model.h"
#include "ui/navigator.h"

namespace wg {

class GameScreenViewModel;
class Image;
struct Sprite;
class TopBarViewModel;
class PopupManager;
class NotificationManager;

class ScreenManager : public RegisteredInstance<ScreenManager>, public Component, public INavigator {
 public:
  static constexpr const char* kHomeScreenTemplate = "HomeScreenTemplate";
  static constexpr const char* kGameScreenTemplate = "GameScreenTemplate";
  static constexpr const char* kTopBarTemplate = "TopBarScreenTemplate";
  static constexpr float kChapterFadeSeconds = 1.0f;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  // Steps the game's services (the advertising service and its timers) every frame.
  void Update(float deltaTime) override;

  void MoveToScreen(ScreenType screenType, const ScreenData& data);
  [[nodiscard]] ScreenType CurrentScreenType() const { return currentScreenType; }
  [[nodiscard]] BaseScreenViewModel* CurrentScreen() const { return currentScreen; }
  // The game screen while it exists (from the first move to a level until the move home), else null.
  [[nodiscard]] GameScreenViewModel* GameScreen() const;
  // The top bar once the boot has built it, else null.
  [[nodiscard]] TopBarViewModel* TopBar() const;
  // The picture of a chapter: chapter_1 … chapter_10, then again from chapter_1.
  [[nodiscard]] static std::string ChapterImageName(int chapter);
  // The picture of a chapter painted for the canvas's shape.
  [[nodiscard]] std::shared_ptr<Sprite> GetChapterImage(int chapter) const;
  // The old picture dissolves into the current chapter's over a second.
  void ChangeChapterImage();
  void OnChapterChange();
  // The rewarded energy offer when an advertisement can be shown today, else the not-enough-energy toast.
  void ShowEnergyOffer();
  // The back key with no popup open: home from a level, the quit popup at home.
  void OnBackWithoutPopup();
  // Leaves the game screen for home, the level saved first through its session (the home button, the back key).
  void LeaveGameForHome();
  [[nodiscard]] bool Booted() const { return _booted; }
  // The boot at once for views built again over a running game: no music started twice, no entry step of home
  // (its lesson and its gift) run twice. Nothing when the archive or the record is not there yet.
  void BootAgain();

  // --- INavigator (its OnScreenChanged is raised after every move) ---
  using INavigator::OpenPopup;
  void OpenPopup(PopupType type, const PopupData& data) override;
  [[nodiscard]] bool HasOpeningPopup() const override;
  void MoveToScreen(ScreenType screen, GameType gameType) override;
  void ShowToast(NotificationToastType type, const std::string& text) override;
  void ShowToastNotification(NotificationToastType type, const std::string& title,
                             const std::string& description) override;
  [[nodiscard]] Node* GetCurrencyTarget(CommodityType type) override;
  [[nodiscard]] Node* RewardLayer() override { return rewardLayer; }
  [[nodiscard]] const std::vector<std::string>* CurrentBonusWords() const override;

  GameContext* context = nullptr;
  Image* background = nullptr;
  Image* fadeBackground = nullptr;
  Node* screens = nullptr;  // where the screens and the top bar are built
  PopupManager* popupManager = nullptr;
  NotificationManager* notificationManager = nullptr;
  Node* rewardLayer = nullptr;
  ScreenType currentScreenType = ScreenType::SCREEN_HOME;
  BaseScreenViewModel* currentScreen = nullptr;
  BaseScreenViewModel* prevScreen = nullptr;

 private:
  Routine BootRoutine();
  [[nodiscard]] bool ReadyToBoot() const;
  void Boot(bool again);
  // The chapter picture again for a canvas of a new shape.
  void FitChapterImage();
  void ForgetWidePicture(const std::shared_ptr<Sprite>& picture) const;
  Routine ChapterChangeRoutine();
  BaseScreenViewModel* HomeScreen() const;
  bool _booted = false;
  Subscription _canvasResized;
};

}  // namespace wg
