// The bar above both screens for the whole run: the title, the settings button (home) or the home button (in
// a level), the energy and coin bars and the bonus-word button, with the flight of a new bonus word.
#pragma once

#include <memory>
#include <string>

#include "core/game_types.h"
#include "core/registered_instance.h"
#include "engine/platform/event.h"
#include "engine/scene/color.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/scene/tween.h"

namespace wg {

class DailyQuestButtonViewModel;
class EnergyBarViewModel;
class GoldBarViewModel;
class Image;
class Label;
class Node;
struct GameContext;
class ScreenManager;

class TopBarTitleViewModel : public Component {
 public:
  static constexpr Color disableColor{0, 0, 0, 0};
  static constexpr Color titleDisableColor{1, 1, 1, 0};
  void SetTitle(const std::string& text, bool animate);
  Routine TransitionIn();
  Label* _title = nullptr;
  Image* titleDim = nullptr;

 private:
  RoutineHandle _entrance;
};

class TopBarViewModel : public RegisteredInstance<TopBarViewModel>, public Component {
 public:
  static constexpr float BONUS_WORD_FLY_DURATION = 0.5f;
  static constexpr float kRowY = 880;
  static constexpr float kTitleY = 770;
  // The bar's own rectangle, hung from the canvas top: its centre is where kRowY and kTitleY are measured from.
  static constexpr float kBarHeight = 320;
  static constexpr float kBarCentre = 960 - kBarHeight / 2;
  // The soft band behind the bar, and how far past the window's edges it reaches.
  static constexpr float kBandHeight = 230;
  static constexpr float kBandOverhang = 160;
  static constexpr float kBandCorner = 36;

  static std::unique_ptr<Node> BuildTemplate(GameContext& context);
  void Awake() override { RegisterInstance(); }
  // Hands over the services and the screens; the bars subscribe and the bar follows the screen changes.
  void Bind(GameContext& gameContext, ScreenManager& screenManager);
  void OnDestroy() override;

  void OpenSettingPopup();
  void BackToHome();
  void OnClickEnergy();
  void OnClickBonusWord();
  void OnScreenChanged(ScreenType screenType);
  void SetTitle(const std::string& text, bool animate);
  void ShowBonusWordAnim(const std::string& word, Label* source);
  void ShowBonusWordDuplicateAnim();

  Node* settingButton = nullptr;
  Node* homeButton = nullptr;
  TopBarTitleViewModel* titleViewModel = nullptr;
  Node* bonusWordButton = nullptr;
  EnergyBarViewModel* energyBarViewModel = nullptr;
  GoldBarViewModel* GoldViewModel = nullptr;
  GameContext* context = nullptr;
  ScreenManager* screens = nullptr;
  Image* bonusWordRing = nullptr;
  DailyQuestButtonViewModel* dailyQuestButton = nullptr;

 private:
  [[nodiscard]] float BonusWordFill(int32_t count) const;
  // Over its column (the portrait one, or the side panel's in a landscape level) and below the top inset,
  // its band across the window.
  void Place();
  Subscription _screenChanged;
  Subscription _canvasResized;
  Subscription _bonusCount;
  TweenHandle _ringFill;
};

}  // namespace wg
