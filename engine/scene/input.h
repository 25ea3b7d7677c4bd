// One pointer stream from mouse and touch, plus the back key, as seen by the game in one frame.
//
// Front ends (and tests) push events between frames in canvas layout units
// (origin top left, y down, like pixels of the 1080 × 1920 canvas); the engine
// applies them at the start of Engine::Step, so that during a frame every
// reader sees the same state. Positions read back are from the canvas centre,
// y up (layout), or in world units.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/vector.h"

namespace wg {

inline constexpr int kMousePointerId = -1;

// The keys that play without a pointer: arrows move, Tab / Shift+Tab step through buttons, Enter or Space
// press, Escape cancels (or is the back key, see FocusManager).
enum class NavKey { Up, Down, Left, Right, Next, Previous, Activate, Escape };

struct Touch {
  int fingerId = 0;
  Vector2 layoutPosition;
};

class Input {
 public:
  // --- fed by front ends ---
  void PointerDown(int pointerId, Vector2 canvasPixel);
  void PointerMove(int pointerId, Vector2 canvasPixel);
  void PointerUp(int pointerId, Vector2 canvasPixel);
  void PressBack() { _backQueued = true; }
  // A letter key ('a' to 'z'); other characters are ignored.
  void PressKey(char key) {
    if (key >= 'a' && key <= 'z') _keysQueued.push_back(key);
  }

  void PressNavKey(NavKey key) { _navQueued.push_back(key); }
  // The back key of this frame, raised once the frame has begun (Escape with nothing to cancel).
  void RaiseBack() { _backThisFrame = true; }

  // Typed text (UTF-8, as the keyboard composed it) and the editing keys, for text fields.
  void TypeText(const std::string& utf8) { _textQueued += utf8; }
  void PressBackspace() { ++_backspacesQueued; }
  void PressEnter() { _enterQueued = true; }

  // --- read by the game during a frame ---
  // Fingers on the screen now (the mouse is not counted).
  [[nodiscard]] int TouchCount() const { return static_cast<int>(_touches.size()); }
  [[nodiscard]] const std::vector<Touch>& Touches() const { return _touches; }
  // The primary pointer: the first finger while any is down, else the mouse.
  [[nodiscard]] int PrimaryPointerId() const;
  [[nodiscard]] bool PointerDownThisFrame() const { return _downThisFrame; }
  [[nodiscard]] bool PointerHeld() const { return _held; }
  [[nodiscard]] bool PointerUpThisFrame() const { return _upThisFrame; }
  // Where the primary pointer is (or was last).
  [[nodiscard]] Vector2 PointerLayoutPosition() const { return _position; }
  [[nodiscard]] Vector2 PointerWorldPosition() const { return _position / 100.0f; }
  [[nodiscard]] bool BackPressed() const { return _backThisFrame; }
  // The navigation keys that went down before this frame began, in order.
  [[nodiscard]] const std::vector<NavKey>& NavKeys() const { return _navThisFrame; }
  // True when that letter key went down before this frame began.
  [[nodiscard]] bool KeyPressed(char key) const {
    for (char pressed : _keysThisFrame) {
      if (pressed == key) return true;
    }
    return false;
  }

  // The text typed before this frame began, and how many backspaces.
  [[nodiscard]] const std::string& TextTyped() const { return _textThisFrame; }
  [[nodiscard]] int Backspaces() const { return _backspacesThisFrame; }
  [[nodiscard]] bool EnterPressed() const { return _enterThisFrame; }

  // Applies the queued events (called by the engine at the start of a frame).
  void BeginFrame(Vector2 canvasSize);
  // Where presses and releases of the primary pointer happened this frame, in order.
  struct PrimaryEvent {
    bool down;
    Vector2 layoutPosition;
  };
  [[nodiscard]] const std::vector<PrimaryEvent>& PrimaryEvents() const { return _primaryEvents; }

 private:
  enum class Kind { Down, Move, Up };
  struct Queued {
    Kind kind;
    int id;
    Vector2 pixel;
  };
  std::vector<Queued> _queue;
  std::vector<Touch> _touches;
  std::vector<PrimaryEvent> _primaryEvents;
  bool _mouseDown = false;
  int _primaryFinger = -1000;  // finger that is the primary pointer while held
  bool _downThisFrame = false;
  bool _upThisFrame = false;
  bool _held = false;
  bool _backQueued = false;
  bool _backThisFrame = false;
  std::vector<char> _keysQueued;
  std::vector<NavKey> _navQueued;
  std::vector<NavKey> _navThisFrame;
  std::vector<char> _keysThisFrame;
  std::string _textQueued;
  std::string _textThisFrame;
  int _backspacesQueued = 0;
  int _backspacesThisFrame = 0;
  bool _enterQueued = false;
  bool _enterThisFrame = false;
  Vector2 _position;
};

}  // namespace wg
