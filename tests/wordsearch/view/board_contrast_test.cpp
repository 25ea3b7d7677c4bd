// Every letter of the board reads on what lies under it, in both themes and with either set of line colours:
// on the board, on a found word's line (drawn translucent over the board), on the line being dragged and in the
// selected word's bubble; in the dark the lines stand out from the board as well. The word list's words read
// on their panel. Each pair at 4.5 : 1 or more (WCAG's relative luminance).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/widgets/face_tint.h"
#include "wordsearch/view/connect_line_sprite_view_model.h"
#include "wordsearch/view/timer_view_model.h"
#include "wordsearch/view/word_search_look.h"

namespace wg {
namespace {

using WordSearchLook::BoardPalette;

Color Over(Color top, Color below) {
  return {top.r * top.a + below.r * (1 - top.a), top.g * top.a + below.g * (1 - top.a),
          top.b * top.a + below.b * (1 - top.a), 1};
}

struct Pair {
  std::string what;
  Color text;
  Color under;
};

// The pairs of one theme's board with one set of line colours.
std::vector<Pair> PairsOf(Look::Theme theme, bool colourVision, bool highContrast = false) {
  const BoardPalette& p = WordSearchLook::BoardColorsOf(theme, highContrast);
  const Color board = Over(p.boardPanel, Look::ColorsOf(theme, highContrast).backdropBottom);
  const Color list = Over(p.wordPanel, Look::ColorsOf(theme, highContrast).backdropBottom);
  std::vector<Pair> pairs{{"letter on the board", p.letter, board},
                          {"word in the list", p.wordActive, list},
                          {"butterfly word in the list", p.wordButterfly, list},
                          {"hinted letter on the board", p.letterHinted, board},
                          {"found word in the list, greyed under its strike", p.wordFound, list}};
  const auto& lines = colourVision ? p.colourVisionLines : p.lines;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string n = " " + std::to_string(i);
    const Color drawn = Color::Hex(lines[i]);
    const Color found = Over(drawn.WithAlpha(p.foundLineOpacity), board);
    pairs.push_back({"letter on found line" + n, p.letterOnLine, found});
    // In the light the lines are pale washes under dark letters, as they have always been; in the dark they
    // are drawn to stand out from the board and to carry the selected letters and the bubble's word too.
    if (theme == Look::Theme::Dark) {
      pairs.push_back({"found line" + n + " on the board", found, board});
      pairs.push_back({"dragged line" + n + " on the board", drawn, board});
      pairs.push_back({"selected letter on dragged line" + n, p.letterSelecting, drawn});
      pairs.push_back({"bubble's word on line" + n, p.bubbleText, drawn});
    }
  }
  return pairs;
}

TEST(BoardContrast, EveryLetterAndLineReadsOnWhatIsUnderItInBothThemesAndBothLineSets) {
  for (const Look::Theme theme : {Look::Theme::Light, Look::Theme::Dark}) {
    for (const bool colourVision : {false, true}) {
      SCOPED_TRACE(std::string(theme == Look::Theme::Dark ? "dark" : "light") +
                   (colourVision ? ", colour-vision lines" : ", lines"));
      for (const Pair& pair : PairsOf(theme, colourVision))
        EXPECT_GE(Ui::ContrastRatio(pair.text, pair.under), 4.5f) << pair.what;
    }
  }
}

TEST(BoardContrast, InHighContrastEveryLetterReadsAndTheTilesRimStandsOut) {
  for (const Look::Theme theme : {Look::Theme::Light, Look::Theme::Dark}) {
    const BoardPalette& p = WordSearchLook::BoardColorsOf(theme, true);
    const Color board = Over(p.boardPanel, Look::ColorsOf(theme, true).backdropBottom);
    for (const bool colourVision : {false, true}) {
      SCOPED_TRACE(std::string(theme == Look::Theme::Dark ? "dark" : "light") +
                   (colourVision ? ", colour-vision lines" : ", lines"));
      for (const Pair& pair : PairsOf(theme, colourVision, true))
        EXPECT_GE(Ui::ContrastRatio(pair.text, pair.under), 4.5f) << pair.what;
    }
    // Lines and borders are not text: 3 : 1 against the board.
    EXPECT_GE(Ui::ContrastRatio(Over(p.boardRim, board), board), 3.0f) << "the tiles' rim";
  }
}

TEST(BoardContrast, TheTimeReadsInEachOfItsColoursOnItsFaceOverAnyRoom) {
  // The face is translucent over the chapter picture: white stands for its brightest part.
  for (const Color room : {Colors::White, Look::kLightPalette.backdropTop, Look::kDarkPalette.backdropBottom}) {
    const Color face = Over(WordSearchLook::kClockFace, room);
    for (const Color time :
         {TimerViewModel::NORMAL_TIME_COLOR, TimerViewModel::WARNING_TIME_COLOR, TimerViewModel::ALERT_TIME_COLOR})
      EXPECT_GE(Ui::ContrastRatio(time, face), 4.5f) << "time " << time.r << "," << time.g << "," << time.b << " over "
                                                     << room.r << "," << room.g << "," << room.b;
  }
}

TEST(BoardContrast, TheLinesComeInTheCurrentThemesColoursAndTheLightOnesStayAsTheyWere) {
  const bool colourVision = ConnectLineSpriteViewModel::UsesColourVisionPalette();
  for (const bool apart : {false, true}) {
    ConnectLineSpriteViewModel::SetColourVisionPalette(apart);
    for (const Look::Theme theme : {Look::Theme::Light, Look::Theme::Dark}) {
      Look::SetTheme(theme);
      const BoardPalette& p = WordSearchLook::BoardColorsOf(theme);
      const auto& rgb = apart ? p.colourVisionLines : p.lines;
      for (int i = 0; i < 12; ++i) {
        const Color expected = Color::Hex(rgb[static_cast<size_t>(i % 10)]);
        EXPECT_EQ(ConnectLineSpriteViewModel::GetConnectingLineColor(i), expected) << i;
        EXPECT_EQ(ConnectLineSpriteViewModel::GetFoundLineColor(i), expected.WithAlpha(p.foundLineOpacity)) << i;
      }
    }
  }
  Look::SetTheme(Look::Theme::Light);
  ConnectLineSpriteViewModel::SetColourVisionPalette(false);
  // The light theme's first found line, as its pictures have always shown it.
  EXPECT_EQ(ConnectLineSpriteViewModel::GetFoundLineColor(0), Color::Bytes(0, 143, 255).WithAlpha(0.6f));
  ConnectLineSpriteViewModel::SetColourVisionPalette(colourVision);
}

}  // namespace
}  // namespace wg
