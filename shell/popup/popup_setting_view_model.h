// The settings popup: music, sound, letter size, the colour-vision line colours, reduced motion, the dark
// theme, support, privacy, about (the pictures' and the font's credits), version; and a page of what makes the
// game easier to see and play (text size, high contrast, relaxed timers).
// The account is saved when it closes, so every change lasts.
#pragma once

#include <memory>

#include "engine/scene/color.h"
#include "ui/look.h"
#include "ui/popup/base_popup_view_model.h"

namespace wg {

struct GameContext;

class Image;
class Label;
class Node;
class SwitchButton;

class PopupSettingViewmodel : public BasePopupViewModel {
 public:
  // Its own key, beside the player record: 1 when the found-word lines use the colour-vision palette.
  static constexpr const char* kColourVisionKey = "cvp";
  static constexpr const char* kSupportAddress = "mailto:support@wordgame.example";
  // The chosen size's words, the secondary hue dark enough to read on the light card.
  static constexpr Color sizeActiveColor = Look::kLightPalette.secondaryOnPanel;
  static constexpr Color sizeInactiveColor{0.27058825f, 0.3647059f, 0.4509804f, 1};
  // The music and sound buttons' face while on: pale, so the coloured pictures read on it.
  static constexpr Color kSwitchOnFace = Color::Hex(0xDCE5FF);
  // The dark theme's: the unchosen size a lighter grey and the face while on a lifted blue, to read on its card.
  static constexpr Color kDarkSizeInactiveColor = Color::Hex(0x8A94B8);
  static constexpr Color kDarkSwitchOnFace = Color::Hex(0x4A5C9E);
  // In the current theme: a size's label, and a switch's face on and off.
  [[nodiscard]] static Color SizeColor(bool active);
  [[nodiscard]] static Color SwitchFace(bool on);

  static std::unique_ptr<Node> BuildTemplate(GameContext& context);
  [[nodiscard]] PopupType GetPopupType() const override { return PopupType::POPUP_SETTING; }
  void Init(const PopupData& data) override;
  [[nodiscard]] bool CanUseBackButton() const override { return true; }
  void OnClosing() override;

  void OnClickSound();
  void OnClickMusic();
  void OnLetterSizeChange(bool large);
  void OnClickColourVision();
  void OnClickReduceMotion();
  // Saves the choice; the shell shows it at once, this popup open again over it.
  void OnClickDarkTheme();
  // Swaps the settings for the pictures' and the font's credits, or back.
  void ShowAbout(bool show);
  // Swaps the settings for the page of text size, high contrast and relaxed timers, or back.
  void ShowAccessibility(bool show);
  // The next text size step (after the largest, the first), at once on every label.
  void OnClickTextSize();
  // Saves the choice; the shell shows it at once, this popup open again over it.
  void OnClickHighContrast();
  // Off, double time, no timer, and round again; the next timed level starts with it.
  void OnClickRelaxedTimers();
  void OnClickSupport();
  void OnClickPrivacy();

  Label* versionText = nullptr;
  Image* musicImage = nullptr;
  Image* soundImage = nullptr;
  SwitchButton* letterSizeSwitch = nullptr;
  Node* letterSizeKnob = nullptr;
  Label* textSmall = nullptr;
  Label* textLarge = nullptr;
  Label* colourVisionText = nullptr;
  Label* reduceMotionText = nullptr;
  Label* darkThemeText = nullptr;
  Label* textSizeText = nullptr;
  Label* highContrastText = nullptr;
  Label* relaxedTimersText = nullptr;
  Node* accessibilityPage = nullptr;
  Label* title = nullptr;
  Node* settingsPage = nullptr;
  Node* aboutPage = nullptr;

 private:
  void RefreshIcons();
  void RefreshLetterSize();
  void RefreshColourVision();
  void RefreshReduceMotion();
  void RefreshDarkTheme();
  void RefreshAccessibility();
};

}  // namespace wg
