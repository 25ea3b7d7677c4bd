// The game without a window: a stepped loop, a null renderer, and offscreen pictures on request.
//
//   HeadlessHost host;                       // an Engine with a 1080 × 1920 canvas
//   Node* button = host.Root().AddChild("Play");
//   … build nodes …
//   host.StepFrames(10);                     // ten frames of 1/60 s
//   host.Tap({540, 960});                    // canvas pixels: press, a frame, release, a frame
//   Bitmap picture = host.Screenshot(540, 960);
#pragma once

#include <filesystem>
#include <memory>

#include "engine/scene/audio_device.h"
#include "engine/scene/bitmap.h"
#include "engine/scene/draw_list.h"
#include "engine/scene/engine.h"

namespace wg {

class HeadlessHost {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit HeadlessHost(Vector2 canvasSize = {Engine::kCanvasWidth, Engine::kCanvasHeight});
  ~HeadlessHost();
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;

  [[nodiscard]] Engine& GetEngine() { return *_engine; }
  [[nodiscard]] Node& Root() { return _engine->Root(); }
  // Sounds go to a recording device: nothing is heard, every voice is kept.
  [[nodiscard]] RecordingAudioDevice& Audio() { return _audio; }

  // One frame; with SetDrawEachFrame(true) it is also drawn to the null renderer.
  void Step(float dt = kFrame);
  void StepFrames(int frames, float dt = kFrame);
  // Whole frames of dt until at least `seconds` have passed.
  void StepSeconds(float seconds, float dt = kFrame);
  void SetDrawEachFrame(bool draw) { _drawEachFrame = draw; }
  [[nodiscard]] const DrawList& LastDrawList() const { return _drawList; }

  // Pointer helpers in canvas pixels (top left, y down); each only queues the event.
  void PointerDown(Vector2 pixel, int pointerId = kMousePointerId) {
    _engine->GetInput().PointerDown(pointerId, pixel);
  }
  void PointerMove(Vector2 pixel, int pointerId = kMousePointerId) {
    _engine->GetInput().PointerMove(pointerId, pixel);
  }
  void PointerUp(Vector2 pixel, int pointerId = kMousePointerId) { _engine->GetInput().PointerUp(pointerId, pixel); }
  // Press, one frame, release, one frame.
  void Tap(Vector2 pixel, int pointerId = kMousePointerId);

  // A navigation key as the window sends it, then the frames its press takes: the key's frame and the one
  // where the tap of a pressed button lands.
  void Key(NavKey key) {
    _engine->GetInput().PressNavKey(key);
    Step();
    Step();
  }

  // Loads a TrueType file as the default font (the asset pack does this in the game).
  bool LoadDefaultFont(const std::filesystem::path& ttf);
  [[nodiscard]] Bitmap Screenshot(int width, int height);
  bool SaveScreenshot(const std::filesystem::path& png, int width, int height);

 private:
  RecordingAudioDevice _audio;
  std::unique_ptr<Engine> _engine;
  NullRenderer _null;
  DrawList _drawList;
  bool _drawEachFrame = false;
};

}  // namespace wg
