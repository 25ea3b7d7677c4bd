// The words of the popups, the reward icons, the boost buttons and the floating text read on what they sit on
// in both themes: each pair at 4.5 : 1 or more (WCAG's relative luminance).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/effects/effects_look.h"
#include "ui/look.h"
#include "ui/widgets/face_tint.h"

namespace wg {
namespace {

// Builds a table of text and surface colours from a palette and checks that each pair's contrast
// ratio is at least 4.5. Both themes go through the same table, so a row holds only if the light
// and the dark palette each satisfy it. For the coin and the action colours the text comes from
// Ui::ReadableTextOn, so those rows test that choice too.
struct Pair {
  std::string what;
  Color text;
  Color under;
};

// The last row takes both colours from EffectsLook rather than from `p`, so it is the same check
// in either theme.
std::vector<Pair> PairsOf(const Look::Palette& p) {
  return {
      {"title and words on a card", p.textOnPanel, p.panel},
      {"hint and small print on a card", p.textSecondary, p.panel},
      {"words on a chip or halo", p.textOnPanel, p.panelInset},
      {"hint on a chip", p.textSecondary, p.panelInset},
      {"a bar's count on its empty part", p.textOnTrack, p.trackUnderText},
      {"a bar's count on its fill", p.textOnTrack, p.actionPrimary},
      {"a reward's count on its plate", p.textOnBackdrop, p.backdropBottom},
      {"a price on the gold", Ui::ReadableTextOn(p.coin), p.coin},
      {"a button's words on the primary action", Ui::ReadableTextOn(p.actionPrimary), p.actionPrimary},
      {"on the secondary action", Ui::ReadableTextOn(p.actionSecondary), p.actionSecondary},
      {"on the no action", Ui::ReadableTextOn(p.actionNo), p.actionNo},
      {"on the neutral action", Ui::ReadableTextOn(p.actionNeutral), p.actionNeutral},
      {"greyed words on a card", p.textGreyed, p.panel},
      {"greyed words on a chip", p.textGreyed, p.panelInset},
      {"the secondary hue as words on a card", p.secondaryOnPanel, p.panel},
      {"the secondary hue as words on a chip", p.secondaryOnPanel, p.panelInset},
      {"floating seconds on their pill", EffectsLook::kFloatText, EffectsLook::kFloatPill},
  };
}

TEST(ViewColoursContrast, EveryWordReadsOnItsSurfaceInBothThemes) {
  for (const Look::Theme theme : {Look::Theme::Light, Look::Theme::Dark}) {
    SCOPED_TRACE(theme == Look::Theme::Dark ? "dark" : "light");
    // PairsOf returns its vector by value; the range-for keeps that vector alive for the whole
    // loop.
    for (const Pair& pair : PairsOf(Look::ColorsOf(theme)))
      EXPECT_GE(Ui::ContrastRatio(pair.text, pair.under), 4.5f) << pair.what;
  }
}

}  // namespace
}  // namespace wg
