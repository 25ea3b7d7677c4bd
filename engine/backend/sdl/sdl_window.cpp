// Window, event translation and frame pacing.
#include "engine/backend/sdl/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "engine/backend/sdl/sdl_font.h"
#include "engine/backend/sdl/sdl_picture.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/platform/log.h"
#include "engine/platform/screen.h"
#include "engine/scene/engine.h"

namespace wg::SdlWindow {
namespace {
struct Loop;
bool Frame(Loop& loop);
void Close(Loop& loop);
}  // namespace
}  // namespace wg::SdlWindow

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
namespace wg::SdlWindow {
namespace {
// The browser: its animation frames drive the loop, so Run hands the loop over and does not come back (the
// loop and what it drives live on the heap). A hidden page is the game's pause: the page may be closed, or
// the phone may end it, before it is shown again.
constexpr bool kBrowser = true;
void HandOver(Loop* loop) {
  emscripten_set_main_loop_arg(
      [](void* arg) {
        auto* loop = static_cast<Loop*>(arg);
        if (Frame(*loop)) return;
        emscripten_cancel_main_loop();
        Close(*loop);
      },
      loop, 0, 1);
}
}  // namespace
}  // namespace wg::SdlWindow
#else
namespace wg::SdlWindow {
namespace {
constexpr bool kBrowser = false;
void HandOver(Loop*) {}
}  // namespace
}  // namespace wg::SdlWindow
#endif

namespace wg::SdlWindow {
namespace {

// The operating system may allow no time after these; the game saves in OnApplicationPause.
int SDLCALL MobileEventFilter(void* userdata, SDL_Event* event) {
  auto* engine = static_cast<Engine*>(userdata);
  switch (event->type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      engine->OnApplicationPause.Invoke(true);
      return 0;
    case SDL_APP_DIDENTERFOREGROUND:
      engine->OnApplicationPause.Invoke(false);
      return 0;
    case SDL_APP_TERMINATING:
      engine->OnApplicationQuit.Invoke();
      return 0;
    case SDL_WINDOWEVENT:
      if (kBrowser && event->window.event == SDL_WINDOWEVENT_HIDDEN) engine->OnApplicationPause.Invoke(true);
      if (kBrowser && event->window.event == SDL_WINDOWEVENT_SHOWN) engine->OnApplicationPause.Invoke(false);
      return 1;
    default:
      return 1;
  }
}

// The canvas takes the shape of the window's pixels, 1920 high, and is scaled to fill them.
void Resize(Engine& engine, SDL_Renderer* renderer) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  ScreenInfo::Current().Set(w, h);
  engine.SetCanvasSize({CanvasWidthFor(w, h), Engine::kCanvasHeight});
  SdlRenderer::FitCanvas(renderer, engine.CanvasSize());
}

// The canvas fills the window with no logical size set, so SDL reports the mouse in the window's coordinates
// (points, which a high-DPI screen has fewer of than pixels) and fingers in 0..1 of the window; the canvas has
// the window's shape, so one factor maps both axes of the mouse.
// The keys of play without a pointer; the browser gets the same from SDL's key events.
std::optional<NavKey> NavKeyOf(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_UP:
      return NavKey::Up;
    case SDLK_DOWN:
      return NavKey::Down;
    case SDLK_LEFT:
      return NavKey::Left;
    case SDLK_RIGHT:
      return NavKey::Right;
    case SDLK_TAB:
      return (key.mod & KMOD_SHIFT) != 0 ? NavKey::Previous : NavKey::Next;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE:
      return NavKey::Activate;
    case SDLK_ESCAPE:
      return NavKey::Escape;
    default:
      return std::nullopt;
  }
}

Vector2 ToCanvas(SDL_Window* window, const Engine& engine, int x, int y) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  const float k = h > 0 ? engine.CanvasSize().y / static_cast<float>(h) : 1;
  return {static_cast<float>(x) * k, static_cast<float>(y) * k};
}

}  // namespace

float CanvasWidthFor(int windowWidth, int windowHeight) {
  if (windowWidth <= 0 || windowHeight <= 0) return Engine::kCanvasWidth;
  return Engine::kCanvasHeight * static_cast<float>(windowWidth) / static_cast<float>(windowHeight);
}

bool Init() {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown LandscapeLeft LandscapeRight");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("Cannot start the display: ") + SDL_GetError());
    return false;
  }
  SdlFont::InstallDecoder();
  SdlPicture::InstallDecoder();
  return true;
}

int Run(Engine& engine, const WindowOptions& options, const std::function<void()>& onOpened) {
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window == nullptr) {
    Log::Error(std::string("Cannot open the window: ") + SDL_GetError());
    return 1;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer == nullptr) {
    Log::Error(std::string("Cannot draw in the window: ") + SDL_GetError());
    SDL_DestroyWindow(window);
    return 1;
  }
  SDL_SetEventFilter(MobileEventFilter, &engine);
  engine.SetUrlOpener([](const std::string& url) { SDL_OpenURL(url.c_str()); });
  Resize(engine, renderer);
  if (onOpened) onOpened();
  auto loop = std::make_unique<Loop>(engine, window, renderer);
  if (kBrowser) {
    HandOver(loop.release());
    return 0;
  }
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  while (true) {
    const Uint64 start = SDL_GetPerformanceCounter();
    if (!Frame(*loop)) break;
    // Without vsync (or with a faster display) wait out the rest of the frame.
    const double target = 1.0 / engine.TargetFrameRate();
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
    if (spent < target) SDL_Delay(static_cast<Uint32>((target - spent) * 1000));
  }
  Close(*loop);
  return 0;
}

namespace {

// What one frame needs, kept from frame to frame.
struct Loop {
  Loop(Engine& e, SDL_Window* w, SDL_Renderer* r)
      : engine(e), window(w), renderer(r), draw(std::make_unique<SdlRenderer>(r)), last(SDL_GetPerformanceCounter()) {}
  Engine& engine;
  SDL_Window* window;
  SDL_Renderer* renderer;
  std::unique_ptr<SdlRenderer> draw;
  DrawList list;
  Uint64 last;
};

// Events, one step and the picture; false once the window is to close.
bool Frame(Loop& loop) {
  Engine& engine = loop.engine;
  if (engine.QuitRequested()) return false;
  bool running = true;
  SDL_Event e;
  Input& input = engine.GetInput();
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        running = false;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Resize(engine, loop.renderer);
        // The window's picture may be gone: draw the next frame even if the scene did not change.
        engine.InvalidateFrame();
        break;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_AC_BACK) input.PressBack();
        // A held arrow or Tab repeats; a held Enter or Escape does not press again.
        if (const std::optional<NavKey> nav = NavKeyOf(e.key.keysym);
            nav && (!e.key.repeat || (*nav != NavKey::Activate && *nav != NavKey::Escape))) {
          input.PressNavKey(*nav);
        }
        if (e.key.keysym.sym >= SDLK_a && e.key.keysym.sym <= SDLK_z && !e.key.repeat) {
          input.PressKey(static_cast<char>('a' + (e.key.keysym.sym - SDLK_a)));
        }
        if (e.key.keysym.sym == SDLK_BACKSPACE) input.PressBackspace();
        if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) input.PressEnter();
        break;
      // Composed text (after the keyboard layout and any input method) for text fields.
      case SDL_TEXTINPUT:
        input.TypeText(e.text.text);
        break;
      // Touches also arrive as mouse events from SDL_TOUCH_MOUSEID: those are skipped, or one tap counts twice.
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          input.PointerDown(kMousePointerId, ToCanvas(loop.window, engine, e.button.x, e.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          input.PointerUp(kMousePointerId, ToCanvas(loop.window, engine, e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
          input.PointerMove(kMousePointerId, ToCanvas(loop.window, engine, e.motion.x, e.motion.y));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        const Vector2 canvas = engine.CanvasSize();
        const Vector2 p{e.tfinger.x * canvas.x, e.tfinger.y * canvas.y};
        const int id = static_cast<int>(e.tfinger.fingerId & 0x7FFFFFFF);
        if (e.type == SDL_FINGERDOWN) input.PointerDown(id, p);
        if (e.type == SDL_FINGERMOTION) input.PointerMove(id, p);
        if (e.type == SDL_FINGERUP) input.PointerUp(id, p);
        break;
      }
      default:
        break;
    }
  }
  if (!running) return false;
  const Uint64 now = SDL_GetPerformanceCounter();
  const float delta =
      std::min(0.1f, static_cast<float>(now - loop.last) / static_cast<float>(SDL_GetPerformanceFrequency()));
  loop.last = now;
  engine.Step(delta);
  // Idle (nothing moves, the picture is the same): the clocks stepped, but nothing is drawn or presented; the
  // window keeps the last picture, and the loop sleeps out the frame.
  if (engine.BuildFrame(loop.list)) loop.draw->Present(loop.list);
  return true;
}

void Close(Loop& loop) {
  loop.draw.reset();
  loop.engine.OnApplicationQuit.Invoke();
  SDL_SetEventFilter(nullptr, nullptr);
  SDL_DestroyRenderer(loop.renderer);
  SDL_DestroyWindow(loop.window);
}

}  // namespace

}  // namespace wg::SdlWindow
