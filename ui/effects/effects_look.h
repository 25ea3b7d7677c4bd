// The times and sizes of the shared feedback effects, within the look's limits (nothing a player waits on).
#pragma once

#include <array>

#include "engine/scene/color.h"
#include "ui/look.h"

namespace wg::EffectsLook {

// Seconds each effect lives, from its start to the frame its node goes.
inline constexpr float kBurstSeconds = 0.6f;
inline constexpr float kConfettiSeconds = 1.2f;
inline constexpr float kFloatTextSeconds = 0.9f;
inline constexpr float kPopSeconds = 0.3f;
inline constexpr float kPopScale = 1.3f;
// The reduced form of any of them: a fade in and out where it stands.
inline constexpr float kCrossFadeInSeconds = 0.1f;
inline constexpr float kCrossFadeOutSeconds = 0.3f;
// A count that changes in front of the player rolls to its new value.
inline constexpr float kCountRollSeconds = 0.4f;

// Burst: how many shapes, and how far they spread (layout units).
inline constexpr int kBurstPieces = 32;
inline constexpr float kBurstSpread = 240;
// Confetti: how many pieces, their launch speeds up and inwards, and the pull down (layout units per second, per
// second²).
inline constexpr int kConfettiPieces = 70;
inline constexpr float kConfettiSpeedMin = 1200;
inline constexpr float kConfettiSpeedMax = 2600;
inline constexpr float kConfettiSideSpeed = 950;
inline constexpr float kConfettiGravity = 2600;
// The game's own bright colours, for a win in either game type (the same in both themes).
inline constexpr std::array<Color, 7> kConfettiColors = {Look::kLightPalette.actionPrimary,
                                                         Look::kLightPalette.actionSecondary,
                                                         Look::kLightPalette.actionNo,
                                                         Look::kLightPalette.actionNeutral,
                                                         Look::kLightPalette.coin,
                                                         Color::Hex(0xFD5292),
                                                         Color::Hex(0x8E5CF7)};
// Floating text: how far it rises, its size, and the pill it sits on (white reads on the darker green, which
// stands out on either theme's backdrop).
inline constexpr float kFloatRise = 80;
inline constexpr float kFloatFontSize = 56;
inline constexpr Color kFloatPill = Color::Hex(0x1B7F42);
inline constexpr Color kFloatText = Colors::White;

}  // namespace wg::EffectsLook
