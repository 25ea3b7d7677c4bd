// The game's shared look: the colours and motion every screen and popup uses, so screens built apart feel
// like one game. A view's own sizes stay in its own look header.
#pragma once

#include "engine/scene/color.h"

namespace wg::Look {

// Backdrop tint over the chapter picture, where text sits on it.
inline constexpr Color kBackdropTop = Color::Hex(0x5B6CC9);
inline constexpr Color kBackdropBottom = Color::Hex(0x2F3C8C);
// Panels, popups and text.
inline constexpr Color kPanel = Color::Hex(0xFFFFFF);
inline constexpr Color kPanelOnBusyBackdrop = Color::Hex(0xFFFFFF, 0.96f);
inline constexpr Color kShadow = Color::Hex(0x000000, 0.25f);
inline constexpr Color kTextOnWhite = Color::Hex(0x1F2A4D);
inline constexpr Color kTextOnBlue = Color::Hex(0xFFFFFF);
inline constexpr Color kTextGreyed = Color::Hex(0x8A94A6);
inline constexpr Color kDim = Color::Hex(0x000000, 0.6f);
// Actions.
inline constexpr Color kActionPrimary = Color::Hex(0x3CC46B);
inline constexpr Color kActionSecondary = Color::Hex(0xFF9F1C);
inline constexpr Color kActionNo = Color::Hex(0xEF5350);
inline constexpr Color kActionNeutral = Color::Hex(0x4F7BE9);
inline constexpr Color kLocked = Color{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color kCoin = Color::Hex(0xFFB300);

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
