// Headless host.
#include "engine/backend/headless/headless_host.h"

#include <fstream>
#include <iterator>

#include "engine/backend/sdl/sdl_font.h"
#include "engine/backend/sdl/sdl_picture.h"

namespace wg {

// Drives an Engine without a window, advancing it one Step at a time and drawing to a null
// renderer only when asked. The longer runs and Tap are built on Step, so queued input waits for
// the next frame. The engine keeps a pointer to the audio member, which is declared before it and
// so is destroyed after it.
HeadlessHost::HeadlessHost(Vector2 canvasSize) : _engine(std::make_unique<Engine>(canvasSize)) {
  _engine->SetAudio(&_audio);
  SdlFont::InstallDecoder();
  SdlPicture::InstallDecoder();
}

HeadlessHost::~HeadlessHost() = default;

void HeadlessHost::Step(float dt) {
  _engine->Step(dt);
  if (_drawEachFrame) {
    _engine->BuildDrawList(_drawList);
    _null.Present(_drawList);
  }
}

void HeadlessHost::StepFrames(int frames, float dt) {
  for (int i = 0; i < frames; ++i) Step(dt);
}

void HeadlessHost::StepSeconds(float seconds, float dt) {
  // The small margin absorbs rounding in the summed time, which could otherwise fall just short of
  // the end and cost an extra frame.
  const double end = _engine->RealTime() + seconds - 1e-6;
  while (_engine->RealTime() < end) Step(dt);
}

void HeadlessHost::Tap(Vector2 pixel, int pointerId) {
  PointerDown(pixel, pointerId);
  Step();
  PointerUp(pixel, pointerId);
  Step();
}

bool HeadlessHost::LoadDefaultFont(const std::filesystem::path& ttf) {
  std::ifstream in(ttf, std::ios::binary);
  if (!in) return false;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto font = SdlFont::Load(bytes);
  // On failure the previous default font stays in place.
  if (!font) return false;
  Font::SetDefault(font);
  return true;
}

Bitmap HeadlessHost::Screenshot(int width, int height) { return SdlPicture::RenderOffscreen(*_engine, width, height); }

bool HeadlessHost::SaveScreenshot(const std::filesystem::path& png, int width, int height) {
  return SdlPicture::SavePng(Screenshot(width, height), png);
}

}  // namespace wg
