// The game's shared look: the colours (of two themes) and motion every screen and popup uses, so screens built apart
// feel like one game. A view's own sizes stay in its own look header.
#pragma once

#include "engine/scene/color.h"

namespace wg::Look {

// The two themes. A view reads the current one's colours (`Look::Colors()`) when it is built; a change of
// theme reaches what is already on screen by building it again.
enum class Theme { Light, Dark };

struct Palette {
  // Backdrop tint over the chapter picture, where text sits on it.
  Color backdropTop;
  Color backdropBottom;
  // Panels and cards, and what sits on them.
  Color panel;
  Color panelOnBusyBackdrop;
  Color panelInset;  // rows, chips, halos and switch faces inside a panel
  Color track;       // the empty part of a bar on a panel
  Color shadow;
  Color textOnPanel;
  Color textOnBackdrop;
  Color textSecondary;  // hints and small print on a panel
  Color textGreyed;
  Color dim;
  // Actions keep their hues in both themes.
  Color actionPrimary;
  Color actionSecondary;
  Color actionNo;
  Color actionNeutral;
  Color locked;
  Color coin;
  // Words on the bright action fills (green, orange), where white does not read; and a title in the action blue.
  Color textOnAction;
  Color textAccent;
  // A bar that carries its count: the empty part, light enough in both themes for the dark count, which reads
  // on the green fill too.
  Color trackUnderText;
  Color textOnTrack;
  // The secondary action's hue as words on a panel or chip ("AD", a chosen option).
  Color secondaryOnPanel;
};

inline constexpr Palette kLightPalette{
    .backdropTop = Color::Hex(0x5B6CC9),
    .backdropBottom = Color::Hex(0x2F3C8C),
    .panel = Color::Hex(0xFFFFFF),
    .panelOnBusyBackdrop = Color::Hex(0xFFFFFF, 0.96f),
    .panelInset = Color::Hex(0xEEF2FF),
    .track = Color::Hex(0xD5DAE6),
    .shadow = Color::Hex(0x000000, 0.25f),
    .textOnPanel = Color::Hex(0x1F2A4D),
    .textOnBackdrop = Color::Hex(0xFFFFFF),
    .textSecondary = Color::Hex(0x5F6779),
    .textGreyed = Color::Hex(0x656D80),
    .dim = Color::Hex(0x000000, 0.6f),
    .actionPrimary = Color::Hex(0x3CC46B),
    .actionSecondary = Color::Hex(0xFF9F1C),
    .actionNo = Color::Hex(0xD32F2F),
    .actionNeutral = Color::Hex(0x3D6BE0),
    .locked = Color{0.5f, 0.5f, 0.5f, 1},
    .coin = Color::Hex(0xFFB300),
    .textOnAction = Color::Hex(0x1F2A4D),
    .textAccent = Color::Hex(0x3461D1),
    .trackUnderText = Color::Hex(0xD5DAE6),
    .textOnTrack = Color::Hex(0x1F2A4D),
    .secondaryOnPanel = Color::Hex(0xA85400),
};

inline constexpr Palette kDarkPalette{
    .backdropTop = Color::Hex(0x141A33),
    .backdropBottom = Color::Hex(0x0B1026),
    .panel = Color::Hex(0x1F2747),
    .panelOnBusyBackdrop = Color::Hex(0x1F2747, 0.96f),
    .panelInset = Color::Hex(0x2A3458),
    .track = Color::Hex(0x39446E),
    .shadow = Color::Hex(0x000000, 0.25f),
    .textOnPanel = Color::Hex(0xE8ECF8),
    .textOnBackdrop = Color::Hex(0xE8ECF8),
    .textSecondary = Color::Hex(0xB4BCD8),
    .textGreyed = Color::Hex(0x9AA4C6),
    .dim = Color::Hex(0x000000, 0.6f),
    .actionPrimary = Color::Hex(0x3CC46B),
    .actionSecondary = Color::Hex(0xFF9F1C),
    .actionNo = Color::Hex(0xD32F2F),
    .actionNeutral = Color::Hex(0x3D6BE0),
    .locked = Color{0.5f, 0.5f, 0.5f, 1},
    .coin = Color::Hex(0xFFB300),
    .textOnAction = Color::Hex(0x1F2A4D),
    .textAccent = Color::Hex(0x8FB0FF),
    .trackUnderText = Color::Hex(0x8A94B8),
    .textOnTrack = Color::Hex(0x141A33),
    .secondaryOnPanel = Color::Hex(0xFF9F1C),
};

// The current theme (light until set) and its colours.
[[nodiscard]] Theme CurrentTheme();
[[nodiscard]] const Palette& Colors();
[[nodiscard]] const Palette& ColorsOf(Theme theme);
void SetTheme(Theme theme);

// Shapes (layout units).
inline constexpr float kSideMargin = 48;
inline constexpr float kPanelCornerRadius = 36;
inline constexpr float kPopupCornerRadius = 48;
inline constexpr float kShadowOffset = 12;
inline constexpr float kMinTouchTarget = 120;

// Motion (seconds).
inline constexpr float kPopupOpenSeconds = 0.25f;
inline constexpr float kPopupOpenFromScale = 0.8f;
inline constexpr float kPopupCloseSeconds = 0.2f;
inline constexpr float kToastSlideSeconds = 0.3f;
inline constexpr float kToastStaySeconds = 5.0f;
inline constexpr float kButtonPressSeconds = 0.08f;
inline constexpr float kButtonPressScale = 0.95f;

}  // namespace wg::Look
