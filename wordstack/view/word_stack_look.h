// The colours and sizes of the word-stack screen that are a matter of look, not of rule.
#pragma once

#include "engine/scene/color.h"
#include "ui/look.h"

namespace wg::WordStackLook {

// The tiles stay warm cream in both themes: on the dark room they stand out more, not less, and their dark
// letters keep the contrast they have in the light.
inline constexpr Color kTileNormal = Color::Hex(0xFFF4DC);
inline constexpr Color kTileSelected = Color::Hex(0xFFC93C);
inline constexpr Color kTileHinted = Color::Hex(0x8FE3A0);
inline constexpr Color kTileLetter = Color::Hex(0x3B2A1A);
inline constexpr Color kBurst = Color::Hex(0xFFD54F);
inline constexpr Color kProjectile = Look::kLightPalette.coin;
inline constexpr Color kDot = Color::Hex(0xFFFFFF, 0.85f);
inline constexpr Color kWordRevealed = Look::kLightPalette.actionPrimary;
inline constexpr Color kWordHighlight = Look::kLightPalette.actionSecondary;
// Dark words on the green and orange of a found word, as on the game's other light fills.
inline constexpr Color kWordText = Look::kLightPalette.textOnPanel;
inline constexpr Color kFlyingLetter = Colors::White;

// What changes with the theme: the tiles' shade on the room, and the selected word's bubble.
struct StackPalette {
  Color tileShade;
  Color bubble;
  Color bubbleText;
};
inline constexpr StackPalette kLightStack{Color::Hex(0x1F2A6B, 0.35f), Color::Hex(0xFFFFFF, 0.95f),
                                          Look::kLightPalette.textOnPanel};
inline constexpr StackPalette kDarkStack{Color::Hex(0x000000, 0.5f), Look::kDarkPalette.panelOnBusyBackdrop,
                                         Look::kDarkPalette.textOnPanel};
[[nodiscard]] inline const StackPalette& StackColors() {
  return Look::CurrentTheme() == Look::Theme::Dark ? kDarkStack : kLightStack;
}

// Layout (units of the 1080 × 1920 canvas, from its centre, y up). The top bar keeps the band above
// kTopBarBottom and the boost panel the band below kBoostPanelTop.
inline constexpr float kTopBarBottom = 820;
// The panel's top leaves the top bar's quest button its room at the end of the title's row.
inline constexpr float kWordPanelTop = 766;
inline constexpr float kWordPanelMaxHeight = 330;
inline constexpr float kWordPanelMaxWidth = 980;
inline constexpr float kBubbleGap = 16;
// The lowest the board's floor stands; a board shorter than its room is lifted to stand in the room's middle.
inline constexpr float kBoardFloorY = -640;
inline constexpr float kBoostPanelTop = -660;
inline constexpr float kBoostPanelY = -790;
// The advertisement banner's band at the bottom of the canvas, under the boost panel.
inline constexpr float kBannerBand = 80;
// A screen taller than 16:9 draws the level smaller (by k, about the canvas centre) while the top bar stays
// hung from the canvas top and the banner at its bottom: the canvas units that leaves free above the level
// and below it, which the word panel and the boost panel move into.
inline constexpr float TallScreenFreedAbove(float k) { return 960 * (1 - k); }
inline constexpr float TallScreenFreedBelow(float k) { return (960 - kBannerBand) * (1 - k); }
// The largest a tile is drawn, in canvas units: in the portrait column, and on a landscape board's square, which
// is nearly twice the column's width, so that a small board still fills its side of the window.
inline constexpr float kLargestTile = 160;
inline constexpr float kLargestTileBeside = 300;

}  // namespace wg::WordStackLook
