// Every text colour of both themes' palettes against the surfaces it is drawn on: at least 4.5 : 1 by the
// relative luminance of the web's accessibility guidelines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "ui/look.h"

namespace wg {
namespace {

// Turns a stored colour channel from 0 to 1 into linear light, with a straight line near black and
// a power curve above it. For 0x77, which is 119 / 255 = 0.467, it gives about 0.184.
float Channel(float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

// The weights add up to 1, so white gives 1 and black gives 0. Alpha is not looked at, so a
// see-through colour has to go through Over first.
float RelativeLuminance(Color c) { return 0.2126f * Channel(c.r) + 0.7152f * Channel(c.g) + 0.0722f * Channel(c.b); }

// A colour with alpha as it shows over an opaque one.
Color Over(Color top, Color under) {
  // Plain blending by the top colour's alpha: white at 0.8 over black gives 0.8 in each channel,
  // and an opaque top hides what is under it. The result is opaque, ready for Contrast.
  return {top.r * top.a + under.r * (1 - top.a), top.g * top.a + under.g * (1 - top.a),
          top.b * top.a + under.b * (1 - top.a), 1};
}

// The lighter colour always goes on top of the fraction, so the order of the arguments does not
// matter. The result runs from 1 for equal colours to 1.05 / 0.05 = 21 for black and white.
float Contrast(Color a, Color b) {
  const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Pins the helpers themselves before the palettes are judged by them. The grey is a telling case:
// 1.05 / (0.184 + 0.05) is about 4.48, just short of the 4.5 asked for below.
TEST(LookContrast, TheWellKnownPairsGiveTheirRatios) {
  EXPECT_NEAR(Contrast(Color::Hex(0x000000), Color::Hex(0xFFFFFF)), 21.0f, 0.01f);
  EXPECT_NEAR(Contrast(Color::Hex(0x777777), Color::Hex(0xFFFFFF)), 4.48f, 0.02f);
  EXPECT_NEAR(Contrast(Color::Hex(0xFFFFFF), Color::Hex(0xFFFFFF)), 1.0f, 0.001f);
}

TEST(LookContrast, EveryTextOfBothThemesReadsOnWhatItIsDrawnOn) {
  // Pointers to members name a role and not a colour, so one list serves the palettes of both
  // themes.
  struct Pair {
    const char* name;
    Color Look::Palette::*text;
    Color Look::Palette::*surface;
  };
  // Greyed text marks what cannot be used yet, which the guidelines leave out.
  const Pair pairs[] = {
      {"text on a panel", &Look::Palette::textOnPanel, &Look::Palette::panel},
      {"text on a busy backdrop's panel", &Look::Palette::textOnPanel, &Look::Palette::panelOnBusyBackdrop},
      {"text on a row inside a panel", &Look::Palette::textOnPanel, &Look::Palette::panelInset},
      {"text on a bar's empty track", &Look::Palette::textOnPanel, &Look::Palette::track},
      {"small print on a panel", &Look::Palette::textSecondary, &Look::Palette::panel},
      {"small print on a row", &Look::Palette::textSecondary, &Look::Palette::panelInset},
      {"a blue title on a panel", &Look::Palette::textAccent, &Look::Palette::panel},
      {"text at the backdrop's top", &Look::Palette::textOnBackdrop, &Look::Palette::backdropTop},
      {"text at the backdrop's bottom", &Look::Palette::textOnBackdrop, &Look::Palette::backdropBottom},
      {"words on the green action", &Look::Palette::textOnAction, &Look::Palette::actionPrimary},
      {"words on the orange action", &Look::Palette::textOnAction, &Look::Palette::actionSecondary},
  };
  for (const Look::Theme theme : {Look::Theme::Light, Look::Theme::Dark}) {
    // With the theme alone, ColorsOf follows the global high-contrast switch. This test therefore
    // judges the ordinary palettes only while that switch is off.
    const Look::Palette& palette = Look::ColorsOf(theme);
    for (const Pair& pair : pairs) {
      SCOPED_TRACE(std::string(theme == Look::Theme::Dark ? "dark: " : "light: ") + pair.name);
      // A see-through surface is judged over the darkest and the lightest backdrop of its theme.
      for (const Color under : {palette.backdropTop, palette.backdropBottom}) {
        // An opaque surface comes out the same over either backdrop colour; only a see-through one
        // is really judged twice.
        const Color surface = Over(palette.*pair.surface, under);
        EXPECT_GE(Contrast(palette.*pair.text, surface), 4.5f);
      }
    }
  }
}

// High contrast: every text role, the greyed and secondary ones too, at 4.5 : 1 on every surface it is drawn on,
// and what is not text (a bar's track, a lock, a tile's edge) at 3 : 1 against the panel.
TEST(LookContrast, InHighContrastEveryLabelRoleReadsOnItsBackgroundAndTracksStandOut) {
  using P = Look::Palette;
  // One text colour may sit on several surfaces, and each combination is checked. A new place for
  // a text role belongs in its list here, or its contrast goes unchecked.
  struct Role {
    const char* name;
    Color P::*text;
    std::vector<Color P::*> surfaces;
  };
  const std::vector<Role> roles = {
      {"text on a panel", &P::textOnPanel, {&P::panel, &P::panelOnBusyBackdrop, &P::panelInset, &P::track}},
      {"small print", &P::textSecondary, {&P::panel, &P::panelOnBusyBackdrop, &P::panelInset}},
      {"greyed text", &P::textGreyed, {&P::panel, &P::panelOnBusyBackdrop, &P::panelInset}},
      {"a blue title", &P::textAccent, {&P::panel, &P::panelInset}},
      {"the secondary hue as words", &P::secondaryOnPanel, {&P::panel, &P::panelInset}},
      {"text on the backdrop", &P::textOnBackdrop, {&P::backdropTop, &P::backdropBottom, &P::actionNeutral}},
      {"white on the red action", &P::textOnBackdrop, {&P::actionNo}},
      {"words on the bright actions", &P::textOnAction, {&P::actionPrimary, &P::actionSecondary, &P::coin}},
      {"a bar's count", &P::textOnTrack, {&P::trackUnderText, &P::actionPrimary}},
  };
  // Shapes need less contrast than words, so they are held to 3 and measured against the panel
  // alone.
  const std::vector<std::pair<const char*, Color P::*>> shapes = {{"a bar's track", &P::track}, {"a lock", &P::locked}};
  for (const Look::Theme theme : {Look::Theme::Light, Look::Theme::Dark}) {
    // The second argument asks for the high-contrast palette directly, so the global switch is not
    // touched and needs no putting back.
    const P& palette = Look::ColorsOf(theme, true);
    for (const Role& role : roles) {
      for (Color P::*surface : role.surfaces) {
        SCOPED_TRACE(std::string(theme == Look::Theme::Dark ? "dark: " : "light: ") + role.name);
        // See-through surfaces are laid over the backdrop's bottom colour only, unlike in the
        // ordinary palettes' test, which also tries the top.
        const Color under = Over(palette.*surface, palette.backdropBottom);
        EXPECT_GE(Contrast(palette.*role.text, under), 4.5f);
      }
    }
    for (const auto& [name, shape] : shapes) {
      SCOPED_TRACE(std::string(theme == Look::Theme::Dark ? "dark: " : "light: ") + name);
      EXPECT_GE(Contrast(palette.*shape, palette.panel), 3.0f);
    }
  }
}

TEST(LookContrast, HighContrastIsChosenWithTheThemeAndOffByDefault) {
  EXPECT_FALSE(Look::HighContrast());
  // Comparing addresses shows that a reference to the named palette itself comes back, not a copy
  // with equal colours.
  EXPECT_EQ(&Look::ColorsOf(Look::Theme::Dark), &Look::kDarkPalette);
  Look::SetHighContrast(true);
  EXPECT_EQ(&Look::ColorsOf(Look::Theme::Dark), &Look::kDarkContrastPalette);
  EXPECT_EQ(&Look::ColorsOf(Look::Theme::Light), &Look::kLightContrastPalette);
  // An explicit false wins over the switch, which is on at this point.
  EXPECT_EQ(&Look::ColorsOf(Look::Theme::Light, false), &Look::kLightPalette);
  // The switch is shared by every test in the process, so it has to be put back. The checks above
  // do not end the test when they fail, so this line is still reached.
  Look::SetHighContrast(false);
}

TEST(LookContrast, TheDarkThemeIsDarkAndKeepsTheActionsHues) {
  const Look::Palette& light = Look::kLightPalette;
  const Look::Palette& dark = Look::kDarkPalette;
  // Relative bounds leave room to tune the colours: the dark panel must have less than a tenth of
  // the light one's luminance, and the dark theme's text more than five times its panel's.
  EXPECT_LT(RelativeLuminance(dark.panel), RelativeLuminance(light.panel) / 10);
  EXPECT_LT(RelativeLuminance(dark.backdropBottom), RelativeLuminance(light.backdropBottom));
  EXPECT_GT(RelativeLuminance(dark.textOnPanel), RelativeLuminance(dark.panel) * 5);
  // These colours must match exactly, alpha included if the comparison covers it, so changing an
  // action's colour in one palette means changing it in the other.
  for (auto action : {&Look::Palette::actionPrimary, &Look::Palette::actionSecondary, &Look::Palette::actionNo,
                      &Look::Palette::actionNeutral, &Look::Palette::coin})
    EXPECT_EQ(dark.*action, light.*action);
  // This too counts on high contrast being off, as the theme alone would otherwise pick the
  // contrast palette.
  EXPECT_EQ(Look::ColorsOf(Look::Theme::Dark).panel, dark.panel);
}

}  // namespace
}  // namespace wg
