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

// High contrast: each theme's palette with its texts at 4.5 : 1 or more on what they are drawn on (the greyed and
// secondary texts too), and its tracks, locks and lines at 3 : 1 or more against the panel. Actions keep their hues,
// darkened where white words sit on them.
inline constexpr Palette kLightContrastPalette{
    .backdropTop = Color::Hex(0x2B3A8F),
    .backdropBottom = Color::Hex(0x1A2466),
    .panel = Color::Hex(0xFFFFFF),
    .panelOnBusyBackdrop = Color::Hex(0xFFFFFF),
    .panelInset = Color::Hex(0xE6EBFA),
    .track = Color::Hex(0x8590A6),
    .shadow = Color::Hex(0x000000, 0.35f),
    .textOnPanel = Color::Hex(0x0B1230),
    .textOnBackdrop = Color::Hex(0xFFFFFF),
    .textSecondary = Color::Hex(0x3A4152),
    .textGreyed = Color::Hex(0x464D5E),
    .dim = Color::Hex(0x000000, 0.7f),
    .actionPrimary = Color::Hex(0x3CC46B),
    .actionSecondary = Color::Hex(0xFF9F1C),
    .actionNo = Color::Hex(0xB71C1C),
    .actionNeutral = Color::Hex(0x2A55C4),
    .locked = Color::Hex(0x5E6370),
    .coin = Color::Hex(0xFFB300),
    .textOnAction = Color::Hex(0x0B1230),
    .textAccent = Color::Hex(0x1E46B0),
    .trackUnderText = Color::Hex(0xC9D0E0),
    .textOnTrack = Color::Hex(0x0B1230),
    .secondaryOnPanel = Color::Hex(0x8A4500),
};

inline constexpr Palette kDarkContrastPalette{
    .backdropTop = Color::Hex(0x0B1026),
    .backdropBottom = Color::Hex(0x05081A),
    .panel = Color::Hex(0x141A33),
    .panelOnBusyBackdrop = Color::Hex(0x141A33),
    .panelInset = Color::Hex(0x1E2648),
    .track = Color::Hex(0x636E9A),
    .shadow = Color::Hex(0x000000, 0.35f),
    .textOnPanel = Color::Hex(0xFFFFFF),
    .textOnBackdrop = Color::Hex(0xFFFFFF),
    .textSecondary = Color::Hex(0xD5DBEE),
    .textGreyed = Color::Hex(0xC3CAE2),
    .dim = Color::Hex(0x000000, 0.7f),
    .actionPrimary = Color::Hex(0x3CC46B),
    .actionSecondary = Color::Hex(0xFF9F1C),
    .actionNo = Color::Hex(0xB71C1C),
    .actionNeutral = Color::Hex(0x2A55C4),
    .locked = Color::Hex(0x9AA0AE),
    .coin = Color::Hex(0xFFB300),
    .textOnAction = Color::Hex(0x0B1230),
    .textAccent = Color::Hex(0xA9C2FF),
    .trackUnderText = Color::Hex(0xB8C0DD),
    .textOnTrack = Color::Hex(0x0B1026),
    .secondaryOnPanel = Color::Hex(0xFFB347),
};

// The current theme (light until set) and its colours, in high contrast when that is on.
[[nodiscard]] Theme CurrentTheme();
[[nodiscard]] const Palette& Colors();
[[nodiscard]] const Palette& ColorsOf(Theme theme);
[[nodiscard]] const Palette& ColorsOf(Theme theme, bool highContrast);
void SetTheme(Theme theme);
// Off until set; read, as the theme is, by the views when they are built.
[[nodiscard]] bool HighContrast();
void SetHighContrast(bool high);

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
