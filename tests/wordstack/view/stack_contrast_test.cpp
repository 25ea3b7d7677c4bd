// The word stack's letters read on their tiles in every state, the tiles stand out from either theme's room,
// the found words read on their fills and the selected word reads in its bubble: each pair at 4.5 : 1 or more.
#include <gtest/gtest.h>

#include <string>

#include "ui/widgets/face_tint.h"
#include "wordstack/view/word_stack_look.h"

namespace wg {
namespace {

Color Over(Color top, Color below) {
  return {top.r * top.a + below.r * (1 - top.a), top.g * top.a + below.g * (1 - top.a),
          top.b * top.a + below.b * (1 - top.a), 1};
}

TEST(StackContrast, LettersTilesAndTheBubbleReadInBothThemes) {
  for (const Look::Theme theme : {Look::Theme::Light, Look::Theme::Dark}) {
    SCOPED_TRACE(theme == Look::Theme::Dark ? "dark" : "light");
    Look::SetTheme(theme);
    const Look::Palette& room = Look::ColorsOf(theme);
    const WordStackLook::StackPalette& stack = WordStackLook::StackColors();
    for (const Color tile : {WordStackLook::kTileNormal, WordStackLook::kTileSelected, WordStackLook::kTileHinted})
      EXPECT_GE(Ui::ContrastRatio(WordStackLook::kTileLetter, tile), 4.5f);
    // A found word on its green, and on its orange while it is shown as the answer.
    for (const Color word : {WordStackLook::kWordRevealed, WordStackLook::kWordHighlight})
      EXPECT_GE(Ui::ContrastRatio(WordStackLook::kWordText, word), 4.5f);
    if (theme == Look::Theme::Dark) {
      // The cream tile on the dark room (the light room's busy chapter picture is no flat colour to measure).
      EXPECT_GE(Ui::ContrastRatio(WordStackLook::kTileNormal, room.backdropTop), 4.5f);
      EXPECT_GE(Ui::ContrastRatio(WordStackLook::kTileNormal, room.backdropBottom), 4.5f);
    }
    EXPECT_GE(Ui::ContrastRatio(stack.bubbleText, Over(stack.bubble, room.backdropBottom)), 4.5f);
  }
  Look::SetTheme(Look::Theme::Light);
}

}  // namespace
}  // namespace wg
