// The current theme.
#include "ui/look.h"

namespace wg::Look {
namespace {
// Holds the theme and contrast choice for the whole program and picks one of four constant
// palettes from them.
Theme g_theme = Theme::Light;
bool g_highContrast = false;
}  // namespace

Theme CurrentTheme() { return g_theme; }
const Palette& ColorsOf(Theme theme, bool highContrast) {
  if (highContrast) return theme == Theme::Dark ? kDarkContrastPalette : kLightContrastPalette;
  return theme == Theme::Dark ? kDarkPalette : kLightPalette;
}
const Palette& ColorsOf(Theme theme) { return ColorsOf(theme, g_highContrast); }
const Palette& Colors() { return ColorsOf(g_theme); }
// Only stores the choice: a palette reference taken earlier still points to the old colours.
void SetTheme(Theme theme) { g_theme = theme; }
bool HighContrast() { return g_highContrast; }
void SetHighContrast(bool high) { g_highContrast = high; }

}  // namespace wg::Look
