// The home screen: the logo, the way to the chapter chest and the three play buttons; entering it offers the daily gift
// 0.2 s later (game time).
#pragma once

#include <memory>

#include "core/registered_instance.h"
#include "engine/platform/event.h"
#include "engine/scene/tween.h"
#include "shell/screens/base_screen_view_model.h"

namespace wg {

class ButtonChallengeLevelViewModel;
class ButtonLevelViewModel;
class ButtonWordStackLevelViewModel;
class HomeChapterProgress;
class Node;

class HomeScreenViewModel : public RegisteredInstance<HomeScreenViewModel>, public BaseScreenViewModel {
 public:
  static constexpr float kEntryDelaySeconds = 0.2f;
  static std::unique_ptr<Node> BuildTemplate(GameContext& context);
  [[nodiscard]] ScreenType Type() const override { return ScreenType::SCREEN_HOME; }
  // Hands the context to the buttons (before they first show).
  void Bind(GameContext* gameContext);
  void Awake() override { RegisterInstance(); }
  void OnDestroy() override { UnregisterInstance(); }
  void OnEnable() override;
  void OnDisable() override;

  void OnClickPlay();
  void OnClickPlayWordStack();
  void OnClickPlayChallenge();
  void OnEnterHomeScreen();
  void CheckDailyGift();
  // The player did not come home anew (the views were built again around them): no lesson or gift starts.
  void SkipEntry() { _entry.Kill(); }

  ButtonLevelViewModel* btnLevelViewModel = nullptr;
  ButtonChallengeLevelViewModel* btnChallengeLevelViewModel = nullptr;
  ButtonWordStackLevelViewModel* btnWordStackViewModel = nullptr;
  HomeChapterProgress* chapterProgress = nullptr;

 private:
  SubscriptionSet _buttons;
  TweenHandle _entry;
};

}  // namespace wg
