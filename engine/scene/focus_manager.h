// The one focus model: what the keyboard reaches on the top layer, in which order, under which name and role,
// and the ring that shows where the focus is.
//
// The reachable buttons are those a tap at their centre would press (a popup's dim, the tutorial's dim and the
// advertisement cover what is under them, so their buttons drop out by themselves), in reading order; a board
// that takes keys (an IKeyboardTarget) comes first. Tab / Shift+Tab step through them, arrows too unless the
// focus is on a board (then they move its cursor), Enter or Space presses the focused button with a tap at its
// centre, so that a press by key does all a tap does. Escape cancels a board's selection in progress and is
// otherwise the back key. The ring shows only once a key was used and goes at the next pointer press.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/vector.h"
#include "engine/scene/color.h"
#include "engine/scene/component.h"
#include "engine/scene/input.h"
#include "engine/scene/node_ref.h"

namespace wg {

class DrawList;
class Engine;
struct Affine2D;

// A board that takes the arrows and Enter itself while it has the focus, and draws the ring on its cursor.
class IKeyboardTarget {
 public:
  virtual ~IKeyboardTarget() = default;
  // Takes keys now: its level is playing and nothing covers it.
  [[nodiscard]] virtual bool AcceptsKeys() const = 0;
  // An arrow or Activate while it has the focus.
  virtual void OnNavKey(NavKey key) = 0;
  // A selection in progress, which Escape cancels instead of going back.
  [[nodiscard]] virtual bool HasSelection() const = 0;
  virtual void CancelByKey() = 0;
  // The node it stands for, and where the ring goes (its cursor), in layout units.
  [[nodiscard]] virtual Node* FocusNode() const = 0;
  [[nodiscard]] virtual Rect FocusRect() const = 0;
  [[nodiscard]] virtual std::string AccessibleName() const = 0;
};

// The name and role read out for a focusable node, where its label does not say it (an icon button).
class Accessible : public Cloneable<Accessible> {
 public:
  Accessible() = default;
  explicit Accessible(std::string name_, std::string role_ = "button")
      : name(std::move(name_)), role(std::move(role_)) {}
  std::string name;
  std::string role = "button";
};

// The node's rectangle as drawn, as an upright box in layout units (canvas centre, y up).
[[nodiscard]] Rect LayoutBoxOf(const Node& node);

struct FocusItem {
  Node* node = nullptr;
  IKeyboardTarget* target = nullptr;  // set for a board
  std::string name;
  std::string role;
  Rect rect;           // layout units, canvas centre, y up
  Vector2 pressPoint;  // where a tap presses it: its centre, or the first point of it nothing covers
};

class FocusManager {
 public:
  static constexpr float kRowTolerance = 60;  // centres this close in height read as one row
  static constexpr float kRingGap = 6;
  static constexpr float kRingOuter = 10;
  static constexpr float kRingInner = 6;

  // Called by the engine once the frame's input has begun, before the buttons hear the pointer.
  void Step(Engine& engine);
  // What the keyboard reaches now, in order.
  [[nodiscard]] std::vector<FocusItem> Focusables(Engine& engine) const;
  [[nodiscard]] Node* Focused() const { return _focused.Get(); }
  // The ring is shown (a key was used since the last pointer press).
  [[nodiscard]] bool RingShown() const { return _shown && _focused.Get() != nullptr; }
  [[nodiscard]] Rect RingRect() const { return _ringRect; }
  // Dark outside and light inside, so that it reads on light and dark alike.
  void SetRingColors(Color outer, Color inner) {
    _outer = outer;
    _inner = inner;
  }
  void AddTarget(IKeyboardTarget* target);
  void RemoveTarget(IKeyboardTarget* target);
  // Drawn above everything.
  void Draw(DrawList& list, const Affine2D& toPixels) const;

 private:
  void Press(Engine& engine, const FocusItem& item);
  void Focus(const FocusItem& item);
  bool CancelSelection();

  std::vector<IKeyboardTarget*> _targets;
  NodeRef _focused;
  IKeyboardTarget* _focusedTarget = nullptr;
  Rect _ringRect;
  bool _shown = false;
  bool _ownTapQueued = false;
  Color _outer = Color::Hex(0x0B1026);
  Color _inner = Color::Hex(0xFFD23F);
};

}  // namespace wg
