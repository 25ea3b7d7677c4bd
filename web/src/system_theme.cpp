// The browser's colour scheme, for the game's theme until the player picks one, and its reduced-motion wish, for
// the game's reduced motion until the player sets it.
#include <emscripten.h>

#include "web/src/browser_front_end.h"

// NOLINTNEXTLINE: the page's JavaScript, run in place
EM_JS(int, wg_prefers_dark_scheme, (),
      { return window.matchMedia && window.matchMedia('(prefers-color-scheme: dark)').matches ? 1 : 0; });

// NOLINTNEXTLINE: the page's JavaScript, run in place
EM_JS(int, wg_prefers_reduced_motion, (),
      { return window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0; });

namespace wg::web {

bool SystemPrefersDark() { return wg_prefers_dark_scheme() != 0; }
bool SystemPrefersReducedMotion() { return wg_prefers_reduced_motion() != 0; }

}  // namespace wg::web
