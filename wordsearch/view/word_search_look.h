// The colours and sizes of the word-search screen that are a matter of look, not of rule.
#pragma once

#include "engine/scene/color.h"
#include "ui/look.h"

namespace wg::WordSearchLook {

inline constexpr Color kBackdropTop = Look::kBackdropTop;
inline constexpr Color kBackdropBottom = Look::kBackdropBottom;
inline constexpr Color kBoardPanel = Color::Hex(0xFFFFFF);
inline constexpr Color kBoardRim = Color::Hex(0x1F2A6B, 0.35f);
inline constexpr Color kWordPanel = Color::Hex(0xFFFFFF, 0.96f);
inline constexpr Color kTitle = Color::Hex(0xFFFFFF);
inline constexpr Color kProjectile = Color::Hex(0xFFB300);
inline constexpr Color kClockFace = Color::Hex(0x000000, 0.25f);
inline constexpr Color kBarTrack = Color::Hex(0x000000, 0.3f);
inline constexpr Color kBarFill = Color::Hex(0x4FC3F7);
inline constexpr Color kChest = Color::Hex(0xFFB300);

// Layout (units of the 1080 × 1920 canvas, from its centre, y up).
inline constexpr float kTitleY = 872;
inline constexpr float kWordPanelTop = 808;
inline constexpr float kWordPanelBottom = 482;
inline constexpr float kBoardCentreY = -128;
inline constexpr float kWordFontSize = 58;

}  // namespace wg::WordSearchLook
