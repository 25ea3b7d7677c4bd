// The current theme.
#include "ui/look.h"

namespace wg::Look {
namespace {
Theme g_theme = Theme::Light;
}  // namespace

Theme CurrentTheme() { return g_theme; }
const Palette& ColorsOf(Theme theme) { return theme == Theme::Dark ? kDarkPalette : kLightPalette; }
const Palette& Colors() { return ColorsOf(g_theme); }
void SetTheme(Theme theme) { g_theme = theme; }

}  // namespace wg::Look
