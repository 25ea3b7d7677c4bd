// What the host reports about the screen: size in pixels and the safe area (zero insets on desktop).
#pragma once

#include "engine/platform/vector.h"

namespace wg {

struct ScreenInfo {
  int width = 1080;
  int height = 1920;
  Rect safeArea{0, 0, 1080, 1920};

  // The one screen of the process, set by the front end (and by tests).
  static ScreenInfo& Current() {
    static ScreenInfo screen;
    return screen;
  }
  void Set(int w, int h) {
    width = w;
    height = h;
    safeArea = Rect{0, 0, static_cast<float>(w), static_cast<float>(h)};
  }
};

}  // namespace wg
