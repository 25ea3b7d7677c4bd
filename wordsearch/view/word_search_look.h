// The colours and sizes of the word-search screen that are a matter of look, not of rule.
#pragma once

#include "engine/scene/color.h"
#include "ui/look.h"

namespace wg::WordSearchLook {

inline constexpr Color kBackdropTop = Look::kBackdropTop;
inline constexpr Color kBackdropBottom = Look::kBackdropBottom;
inline constexpr Color kBoardPanel = Look::kPanel;
inline constexpr Color kBoardRim = Color::Hex(0x1F2A6B, 0.35f);
inline constexpr Color kWordPanel = Look::kPanelOnBusyBackdrop;
inline constexpr Color kTitle = Look::kTextOnBlue;
inline constexpr Color kProjectile = Look::kCoin;
inline constexpr Color kClockFace = Color::Hex(0x000000, 0.25f);
inline constexpr Color kBarTrack = Color::Hex(0x000000, 0.3f);
inline constexpr Color kBarFill = Color::Hex(0x4FC3F7);
inline constexpr Color kChest = Look::kCoin;

// Layout (units of the 1080 × 1920 canvas, from its centre, y up).
inline constexpr float kTitleY = 872;
// The panel's top leaves the top bar's quest button its room at the end of the title's row.
inline constexpr float kWordPanelTop = 766;
inline constexpr float kWordPanelBottom = 482;
inline constexpr float kBoardCentreY = -128;
inline constexpr float kWordFontSize = 58;
// A landscape level's side column: the clock's pill stands 16 over the word list, the letters 24 under it.
inline constexpr float kClockRowHeight = 84 + 16;
inline constexpr float kSideGap = 24;
// The strike over a found word (it reads on the panel, where the found grey hardly does) and the butterfly's body.
inline constexpr Color kFoundStrike = Color::Hex(0x6B7385);
inline constexpr Color kButterflyBody = Color::Hex(0x1F2A4D);

}  // namespace wg::WordSearchLook
