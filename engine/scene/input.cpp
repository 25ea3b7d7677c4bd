// Turning queued mouse and finger events into the frame's pointer state.
#include "engine/scene/input.h"

#include <algorithm>

namespace wg {

void Input::PointerDown(int pointerId, Vector2 canvasPixel) { _queue.push_back({Kind::Down, pointerId, canvasPixel}); }
void Input::PointerMove(int pointerId, Vector2 canvasPixel) { _queue.push_back({Kind::Move, pointerId, canvasPixel}); }
void Input::PointerUp(int pointerId, Vector2 canvasPixel) { _queue.push_back({Kind::Up, pointerId, canvasPixel}); }

int Input::PrimaryPointerId() const { return _touches.empty() ? kMousePointerId : _touches.front().fingerId; }

void Input::BeginFrame(Vector2 canvasSize) {
  _downThisFrame = false;
  _upThisFrame = false;
  _primaryEvents.clear();
  _backThisFrame = _backQueued;
  _backQueued = false;
  // After the swap the queue holds the previous frame's keys, so it must be cleared or they would
  // come back a frame later. Swapping also reuses both buffers.
  _keysThisFrame.swap(_keysQueued);
  _keysQueued.clear();
  _navThisFrame.swap(_navQueued);
  _navQueued.clear();
  _textThisFrame.swap(_textQueued);
  _textQueued.clear();
  _backspacesThisFrame = _backspacesQueued;
  _backspacesQueued = 0;
  _enterThisFrame = _enterQueued;
  _enterQueued = false;
  // Moves the origin to the centre and turns y up: on a 1080 × 1920 canvas the pixel (0, 0)
  // becomes (-540, 960).
  auto toLayout = [&](Vector2 p) { return Vector2{p.x - canvasSize.x / 2, canvasSize.y / 2 - p.y}; };
  for (const Queued& e : _queue) {
    const Vector2 pos = toLayout(e.pixel);
    if (e.id == kMousePointerId) {
      // The mouse drives the primary pointer only while no finger is down.
      if (!_touches.empty()) continue;
      // A repeated press without a release raises no second event, though the position below still
      // follows it.
      if (e.kind == Kind::Down && !_mouseDown) {
        _mouseDown = true;
        _downThisFrame = true;
        _primaryEvents.push_back({true, pos});
      } else if (e.kind == Kind::Up && _mouseDown) {
        _mouseDown = false;
        _upThisFrame = true;
        _primaryEvents.push_back({false, pos});
      }
      _position = pos;
      continue;
    }
    auto it = std::find_if(_touches.begin(), _touches.end(), [&](const Touch& t) { return t.fingerId == e.id; });
    switch (e.kind) {
      case Kind::Down:
        if (it != _touches.end()) break;
        _touches.push_back({e.id, pos});
        // Only a finger that lands while no other is down becomes the primary pointer; later ones
        // are just tracked in _touches.
        if (_touches.size() == 1) {
          _primaryFinger = e.id;
          _downThisFrame = true;
          _position = pos;
          _primaryEvents.push_back({true, pos});
        }
        break;
      case Kind::Move:
        if (it == _touches.end()) break;
        it->layoutPosition = pos;
        if (e.id == _primaryFinger) _position = pos;
        break;
      case Kind::Up:
        if (it == _touches.end()) break;
        if (e.id == _primaryFinger) {
          _upThisFrame = true;
          _position = pos;
          _primaryEvents.push_back({false, pos});
          // -1000 means no primary finger. Fingers still down don't take over the role.
          _primaryFinger = -1000;
        }
        _touches.erase(it);
        break;
    }
  }
  _queue.clear();
  // Set after the whole queue, so a press and release in one frame leave this false while both
  // frame flags are true; _primaryEvents keeps their order.
  _held = _mouseDown || _primaryFinger != -1000;
}

}  // namespace wg
