// The top inset from the screen's safe area.
#include "shell/top_bar/safe_area.h"

#include <algorithm>

#include "engine/platform/screen.h"
#include "engine/scene/engine.h"

namespace wg {

float TopInsetOnCanvas() {
  const ScreenInfo& screen = ScreenInfo::Current();
  if (screen.height <= 0) return 0;
  // The canvas is always as tall as the design height; only its width follows the screen.
  const float inset = std::clamp(screen.safeArea.y, 0.0f, static_cast<float>(screen.height) / 4);
  return inset * Engine::kCanvasHeight / static_cast<float>(screen.height);
}

}  // namespace wg
