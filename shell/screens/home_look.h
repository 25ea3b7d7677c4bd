// The home screen's own sizes and colours (the shared ones are ui/look.h).
#pragma once

#include "engine/platform/vector.h"
#include "engine/scene/color.h"
#include "ui/look.h"

namespace wg::HomeLook {

// Layout (units of the 1080 × 1920 canvas, from its centre, y up), top to bottom under the top bar.
inline constexpr float kLogoY = 470;
inline constexpr float kLogoTile = 150;
inline constexpr float kChapterCardY = 143;
inline constexpr Vector2 kPlayButtonSize{900, 200};
inline constexpr float kPlayButtonGap = 40;
inline constexpr float kFirstPlayButtonY = -122;
// The round badge an icon sits on, at the button's left.
inline constexpr float kBadgeSize = 150;
inline constexpr float kBadgeX = -kPlayButtonSize.x / 2 + 30 + kBadgeSize / 2;
inline constexpr float kIconSize = 112;
// The challenge's lock at the button's right end.
inline constexpr float kLockSize = 100;
inline constexpr float kLockX = kPlayButtonSize.x / 2 - 30 - kLockSize / 2;
// The labels' column: between the badge and the lock's place, the same on every button.
inline constexpr float kLabelLeft = kBadgeX + kBadgeSize / 2 + 20;
inline constexpr float kLabelRight = kLockX - kLockSize / 2 - 20;
inline constexpr float kLabelX = (kLabelLeft + kLabelRight) / 2;
inline constexpr float kLabelWidth = kLabelRight - kLabelLeft;

// The round badges stay pale in both themes: the pictures on them are drawn for a light ground.
inline constexpr Color kBadge = Color::Hex(0xFFFFFF, 0.92f);
// The word-stack button's blue, darkened from the neutral action so white reads on it (4.5 : 1).
inline constexpr Color kWordStackFace = Color::Hex(0x3461D1);

}  // namespace wg::HomeLook
