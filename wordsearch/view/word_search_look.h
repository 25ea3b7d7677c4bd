// The colours and sizes of the word-search screen that are a matter of look, not of rule.
#pragma once

#include <array>

#include "engine/scene/color.h"
#include "ui/look.h"

namespace wg::WordSearchLook {

// The board, its letters and lines, and the word list, in one theme. Every letter reads on what lies under it:
// the board, or a found or connecting line (where the letter takes `letterOnLine`).
struct BoardPalette {
  Color boardPanel;
  Color boardRim;
  Color letter;
  Color letterOnLine;
  Color letterSelecting;
  Color letterHinted;
  Color letterCleared;
  Color wordPanel;
  Color wordActive;
  Color wordFound;
  Color wordButterfly;
  Color butterflyBody;
  // The selected word's bubble, on its line's colour.
  Color bubbleText;
  float foundLineOpacity;
  std::array<uint32_t, 10> lines;
  // Okabe and Ito's colours (black left out: the letters sit on the lines) and a grey: they stay apart for the
  // common colour-vision deficiencies.
  std::array<uint32_t, 10> colourVisionLines;
};

inline constexpr BoardPalette kLightBoard{
    .boardPanel = Look::kLightPalette.panel,
    .boardRim = Color::Hex(0x1F2A6B, 0.35f),
    .letter = Colors::Black,
    .letterOnLine = Colors::Black,
    .letterSelecting = Colors::White,
    .letterHinted = Look::kLightPalette.actionNo,
    .letterCleared = Color{0.95f, 0.95f, 0.95f, 1},
    .wordPanel = Look::kLightPalette.panelOnBusyBackdrop,
    .wordActive = Colors::Black,
    .wordFound = Look::kLightPalette.textGreyed,
    .wordButterfly = Color{0, 0, 1, 1},
    .butterflyBody = Color::Hex(0x1F2A4D),
    .bubbleText = Colors::White,
    .foundLineOpacity = 0.6f,
    .lines = {0x008FFF, 0xFFDE17, 0x00BD66, 0x69649F, 0xFF863D, 0xFD5292, 0x5C2E91, 0xE245E9, 0xF92648, 0x70BE44},
    .colourVisionLines = {0xE69F00, 0x56B4E9, 0x009E73, 0xF0E442, 0x0072B2, 0xD55E00, 0xCC79A7, 0x999999, 0x56B4E9,
                          0xE69F00},
};

// Light letters on the dark board; the lines are lighter tints of the same hues, nearly opaque, so that they
// stand out from the board and carry dark letters.
inline constexpr BoardPalette kDarkBoard{
    .boardPanel = Look::kDarkPalette.panel,
    .boardRim = Color::Hex(0x000000, 0.45f),
    .letter = Look::kDarkPalette.textOnPanel,
    .letterOnLine = Color::Hex(0x141A33),
    .letterSelecting = Color::Hex(0x141A33),
    .letterHinted = Color::Hex(0xFF7A7A),
    .letterCleared = Color::Hex(0x3A4470),
    .wordPanel = Look::kDarkPalette.panelOnBusyBackdrop,
    .wordActive = Look::kDarkPalette.textOnPanel,
    .wordFound = Look::kDarkPalette.textGreyed,
    .wordButterfly = Color::Hex(0x8FB8FF),
    .butterflyBody = Look::kDarkPalette.textOnPanel,
    .bubbleText = Color::Hex(0x141A33),
    .foundLineOpacity = 0.9f,
    .lines = {0x4FB3FF, 0xFFDE17, 0x2FD98A, 0xA9A4F5, 0xFF9A5C, 0xFF7FB0, 0xC39BFF, 0xEC8CF0, 0xFF7A8A, 0x9BDB6B},
    .colourVisionLines = {0xE69F00, 0x56B4E9, 0x2CC79A, 0xF0E442, 0x5AA8E6, 0xF28A3C, 0xE08FBE, 0xB3B3B3, 0x56B4E9,
                          0xE69F00},
};

// High contrast: the board's rim at 3 : 1 or more and the found words' grey at 4.5 : 1 or more; the lines keep the
// washes that carry their letters.
constexpr BoardPalette WithHighContrast(BoardPalette board, const Look::Palette& look, Color rim) {
  board.boardPanel = look.panel;
  board.boardRim = rim;
  board.wordPanel = look.panelOnBusyBackdrop;
  board.wordFound = look.textGreyed;
  board.letter = look.textOnPanel;
  board.wordActive = look.textOnPanel;
  return board;
}
inline constexpr BoardPalette kLightContrastBoard =
    WithHighContrast(kLightBoard, Look::kLightContrastPalette, Color::Hex(0x5E6370));
inline constexpr BoardPalette kDarkContrastBoard =
    WithHighContrast(kDarkBoard, Look::kDarkContrastPalette, Color::Hex(0x9AA0AE));

[[nodiscard]] inline const BoardPalette& BoardColorsOf(Look::Theme theme, bool highContrast) {
  if (highContrast) return theme == Look::Theme::Dark ? kDarkContrastBoard : kLightContrastBoard;
  return theme == Look::Theme::Dark ? kDarkBoard : kLightBoard;
}
[[nodiscard]] inline const BoardPalette& BoardColorsOf(Look::Theme theme) {
  return BoardColorsOf(theme, Look::HighContrast());
}
[[nodiscard]] inline const BoardPalette& BoardColors() { return BoardColorsOf(Look::CurrentTheme()); }

inline constexpr Color kBackdropBottom = Look::kLightPalette.backdropBottom;
inline constexpr Color kProjectile = Look::kLightPalette.coin;
// Dark enough over the brightest chapter picture for the white time, and for its warning and alert colours.
inline constexpr Color kClockFace = Color::Hex(0x0B1026, 0.85f);
inline constexpr Color kBarTrack = Color::Hex(0x000000, 0.3f);
inline constexpr Color kBarFill = Color::Hex(0x4FC3F7);
inline constexpr Color kChest = Look::kLightPalette.coin;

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
// The strike over a found word until it takes its line's colour.
inline constexpr Color kFoundStrike = Color::Hex(0x6B7385);

}  // namespace wg::WordSearchLook
