// The game in a window: any shape, resizable, high-DPI aware, the canvas filling it, mouse and touch, 60 Hz.
#pragma once

#include <functional>
#include <string>

namespace wg {

class Engine;

struct WindowOptions {
  int width = 540;
  int height = 960;
  std::string title = "Word Game";
};

namespace SdlWindow {
// Initialises SDL video, the font decoder and TTF; false (with a logged reason) when there is no display.
[[nodiscard]] bool Init();
// Runs frames until the window closes or Engine::Quit; raises OnApplicationQuit
// before returning. `onOpened` runs once the window and renderer exist. 0 on a clean end. In the browser
// it hands the loop to the page and does not return: what the engine uses must live on the heap.
int Run(Engine& engine, const WindowOptions& options, const std::function<void()>& onOpened = {});
// The canvas for a window of that size: 1920 high and as wide as the window's shape makes it.
[[nodiscard]] float CanvasWidthFor(int windowWidth, int windowHeight);
}  // namespace SdlWindow

}  // namespace wg
