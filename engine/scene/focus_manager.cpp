// Focus: the reachable buttons in reading order, the keys that move and press, the ring.
#include "engine/scene/focus_manager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "engine/scene/affine.h"
#include "engine/scene/draw_list.h"
#include "engine/scene/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_walk.h"
#include "engine/scene/widgets.h"

namespace wg {

namespace {

// The node's rectangle as drawn, as an upright box in layout units.
Rect LayoutBox(const Affine2D& world, const Rect& local) {
  // Rotation can make any corner the lowest or the leftmost, so all four are transformed and the
  // box spans their extremes. A 100 × 100 square turned by 45° gives a box of about 141 × 141.
  const std::array<Vector2, 4> corners{Vector2{local.x, local.y}, Vector2{local.x + local.width, local.y},
                                       Vector2{local.x, local.y + local.height},
                                       Vector2{local.x + local.width, local.y + local.height}};
  Vector2 low = world.Apply(corners[0]), high = low;
  for (const Vector2& corner : corners) {
    const Vector2 p = world.Apply(corner);
    low = {std::min(low.x, p.x), std::min(low.y, p.y)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y)};
  }
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

Vector2 Centre(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

// A button's name: what it says, else the name its node was given.
std::string NameOf(const Node& node) {
  // An Accessible with an empty name falls through to the label, so a component added only for its
  // role keeps the button's visible text.
  if (const auto* accessible = node.GetComponent<Accessible>(); accessible && !accessible->name.empty()) {
    return accessible->name;
  }
  if (const Label* label = node.GetComponentInChildren<Label>(); label && !label->Text().empty()) {
    return label->Text();
  }
  return node.Name();
}

std::string RoleOf(const Node& node) {
  const auto* accessible = node.GetComponent<Accessible>();
  return accessible ? accessible->role : "button";
}

// Top to bottom in rows, left to right in a row.
void ReadingOrder(std::vector<FocusItem>& items) {
  // y points up, so the larger centre comes first. Rows are cut in a second pass because a
  // comparison with a tolerance is not transitive, and std::stable_sort needs a consistent order.
  std::stable_sort(items.begin(), items.end(),
                   [](const FocusItem& a, const FocusItem& b) { return Centre(a.rect).y > Centre(b.rect).y; });
  size_t rowStart = 0;
  while (rowStart < items.size()) {
    size_t rowEnd = rowStart + 1;
    // The row is measured from its highest item, not from neighbour to neighbour, so a staircase
    // of buttons can't merge into one row. Centres at 500, 460 and 430 give a row of the first two
    // (40 < 60), and 430, being 70 below 500, starts the next.
    const float rowY = Centre(items[rowStart].rect).y;
    while (rowEnd < items.size() && rowY - Centre(items[rowEnd].rect).y < FocusManager::kRowTolerance) ++rowEnd;
    std::stable_sort(items.begin() + static_cast<std::ptrdiff_t>(rowStart),
                     items.begin() + static_cast<std::ptrdiff_t>(rowEnd),
                     [](const FocusItem& a, const FocusItem& b) { return Centre(a.rect).x < Centre(b.rect).x; });
    rowStart = rowEnd;
  }
}

void AddBar(DrawList& list, const Affine2D& toPixels, Rect bar, Color color) {
  // Clamping first keeps the result within a byte; 0.5 becomes 128.
  const auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  // The corners run round the rectangle, so the polygon's outline doesn't cross itself.
  const std::array<Vector2, 4> corners{Vector2{bar.x, bar.y}, Vector2{bar.x + bar.width, bar.y},
                                       Vector2{bar.x + bar.width, bar.y + bar.height},
                                       Vector2{bar.x, bar.y + bar.height}};
  std::array<DrawVertex, 4> vertices{};
  for (size_t i = 0; i < corners.size(); ++i) {
    const Vector2 p = toPixels.Apply(corners[i]);
    vertices[i] = DrawVertex{p.x, p.y, byte(color.r), byte(color.g), byte(color.b), byte(color.a), 0, 0};
  }
  list.AddPolygon(nullptr, vertices.data(), static_cast<int>(vertices.size()));
}

// Four bars of `thickness` just outside `inner`.
void AddFrame(DrawList& list, const Affine2D& toPixels, const Rect& inner, float thickness, Color color) {
  // The bottom and top bars take in the corners and the side bars span only the inner height, so
  // the bars don't overlap and a translucent colour isn't blended twice. An inner box 100 wide
  // with thickness 6 gets bars 112 wide.
  const float left = inner.x - thickness, bottom = inner.y - thickness;
  const float wide = inner.width + 2 * thickness;
  AddBar(list, toPixels, {left, bottom, wide, thickness}, color);
  AddBar(list, toPixels, {left, inner.y + inner.height, wide, thickness}, color);
  AddBar(list, toPixels, {left, inner.y, thickness, inner.height}, color);
  AddBar(list, toPixels, {inner.x + inner.width, inner.y, thickness, inner.height}, color);
}

// Tries the centre first, then the middles of a 5 × 5 grid of cells, from the bottom row up. On a
// box 200 wide the columns lie at 20, 60, 100, 140 and 180. Gives nullopt when none of these
// points hits the button, and Focusables then leaves it out.
std::optional<Vector2> PressPoint(const Button& button, const Rect& box, const std::vector<VisitItem>& drawn) {
  constexpr int kSteps = 5;
  const auto presses = [&](Vector2 at) {
    // A hit on a child, such as the button's label, counts too, since the owner is looked up
    // through the parents.
    Node* hit = Engine::ObjectUnderPoint(at, drawn);
    return hit != nullptr && hit->GetComponentInParent<Button>() == &button;
  };
  if (presses(Centre(box))) return Centre(box);
  for (int row = 0; row < kSteps; ++row) {
    for (int column = 0; column < kSteps; ++column) {
      const Vector2 at{box.x + box.width * (static_cast<float>(column) + 0.5f) / kSteps,
                       box.y + box.height * (static_cast<float>(row) + 0.5f) / kSteps};
      if (presses(at)) return at;
    }
  }
  return std::nullopt;
}

Rect Grown(const Rect& r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

}  // namespace

Rect LayoutBoxOf(const Node& node) { return LayoutBox(node.WorldMatrix(), node.LocalRect()); }

// Targets are held as plain pointers, in the order they were added, which is also their order in
// Focusables. A target must be removed before it is destroyed, since Focusables and
// CancelSelection call through these pointers.
void FocusManager::AddTarget(IKeyboardTarget* target) {
  if (std::find(_targets.begin(), _targets.end(), target) == _targets.end()) _targets.push_back(target);
}

void FocusManager::RemoveTarget(IKeyboardTarget* target) {
  _targets.erase(std::remove(_targets.begin(), _targets.end(), target), _targets.end());
  // Both fields are cleared together so that no pointer to the target stays behind. If the ring
  // was showing, the next Step moves it to the first reachable item.
  if (_focusedTarget == target) {
    _focusedTarget = nullptr;
    _focused = NodeRef();
  }
}

std::vector<FocusItem> FocusManager::Focusables(Engine& engine) const {
  std::vector<FocusItem> items;
  std::vector<VisitItem> drawn;
  CollectInDrawOrder({&engine.Root(), &engine.PersistentRoot()}, drawn);
  for (IKeyboardTarget* target : _targets) {
    Node* node = target->FocusNode();
    if (!target->AcceptsKeys() || node == nullptr) continue;
    // A button over the board's middle (a lesson's tap to continue) has the keys until it goes.
    Node* over = Engine::ObjectUnderPoint(Centre(LayoutBoxOf(*node)), drawn);
    const Button* cover = over ? over->GetComponentInParent<Button>() : nullptr;
    // A clickable button that is part of the board doesn't count as a cover.
    if (cover != nullptr && cover->CanClick() && !over->IsDescendantOf(node)) continue;
    const Rect rect = target->FocusRect();
    // The rectangle is the board's cursor rather than its whole node, so the ring follows the
    // cursor.
    items.push_back({node, target, target->AccessibleName(), "grid", rect, Centre(rect)});
  }
  // Marks where the boards end: they keep the order they were added in, and only the buttons after
  // them are sorted.
  const size_t boards = items.size();
  for (const VisitItem& visit : drawn) {
    const auto* button = visit.node->GetComponent<Button>();
    if (button == nullptr || !button->IsActiveAndEnabled() || !button->CanClick() || visit.alpha <= 0.01f) continue;
    const Rect box = LayoutBox(visit.world, visit.node->LocalRect());
    if (box.width <= 0 || box.height <= 0) continue;
    // Reachable when a tap on it would press it: at its centre, or (a lesson's dim under its bubble) at a point
    // of a grid over it that nothing drawn above takes.
    const std::optional<Vector2> press = PressPoint(*button, box, drawn);
    if (!press) continue;
    auto* node = const_cast<Node*>(visit.node);
    items.push_back({node, nullptr, NameOf(*node), RoleOf(*node), box, *press});
  }
  std::vector<FocusItem> buttons(items.begin() + static_cast<std::ptrdiff_t>(boards), items.end());
  ReadingOrder(buttons);
  items.resize(boards);
  items.insert(items.end(), buttons.begin(), buttons.end());
  return items;
}

// Step also calls this for an item that already has the focus, to refresh the ring's rectangle
// when the item has moved.
void FocusManager::Focus(const FocusItem& item) {
  _focused = NodeRef(item.node);
  _focusedTarget = item.target;
  _ringRect = item.rect;
}

// Cancels at most one selection per call. The result tells Step whether Escape was used up here or
// must act as the back key.
bool FocusManager::CancelSelection() {
  for (IKeyboardTarget* target : _targets) {
    if (target->AcceptsKeys() && target->HasSelection()) {
      target->CancelByKey();
      return true;
    }
  }
  return false;
}

void FocusManager::Press(Engine& engine, const FocusItem& item) {
  // A tap on it, next frame: the button does all a tap does (its press, its sound, a lesson's step).
  const Vector2 canvas = engine.CanvasSize();
  // The inverse of the conversion in Input::BeginFrame. On a 1080 × 1920 canvas the layout point
  // (100, 200) becomes the pixel (640, 760).
  const Vector2 pixel{item.pressPoint.x + canvas.x / 2, canvas.y / 2 - item.pressPoint.y};
  engine.GetInput().PointerDown(kMousePointerId, pixel);
  engine.GetInput().PointerUp(kMousePointerId, pixel);
  _ownTapQueued = true;
}

void FocusManager::Step(Engine& engine) {
  Input& input = engine.GetInput();
  // The tap queued by Press comes back as a pointer press in the next frame. It is let through
  // once here, or pressing a button by key would hide the ring.
  if (_ownTapQueued) {
    _ownTapQueued = false;
  } else if (input.PointerDownThisFrame()) {
    _shown = false;
  }
  const std::vector<NavKey>& keys = input.NavKeys();
  // Without keys or a ring there is nothing to update, which spares idle frames the hit tests in
  // Focusables. While the ring shows, the rest runs even without keys, to keep up with what moves.
  if (keys.empty() && !_shown) return;
  std::vector<FocusItem> items = Focusables(engine);
  // The items are rebuilt on each call, so the focus is found again by its node. A node that is
  // gone matches nothing and gives -1.
  const auto indexOfFocus = [&]() -> int {
    Node* focused = _focused.Get();
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i].node == focused && focused != nullptr) return static_cast<int>(i);
    }
    return -1;
  };
  for (NavKey key : keys) {
    // Handled before the check for an empty list, so Escape works with nothing focusable. It
    // doesn't bring up the ring either.
    if (key == NavKey::Escape) {
      if (!CancelSelection()) input.RaiseBack();
      continue;
    }
    if (items.empty()) continue;
    // Looked up for each key, since an earlier key in the same frame may have moved the focus.
    const int at = indexOfFocus();
    if (at < 0 || !_shown) {
      // The first key shows where the focus is; it moves nothing and presses nothing.
      Focus(items[at < 0 ? 0 : static_cast<size_t>(at)]);
      _shown = true;
      continue;
    }
    const int count = static_cast<int>(items.size());
    const FocusItem& current = items[static_cast<size_t>(at)];
    const bool forward = key == NavKey::Next || key == NavKey::Right || key == NavKey::Down;
    const bool backward = key == NavKey::Previous || key == NavKey::Left || key == NavKey::Up;
    // A board keeps the arrows and Activate for itself; Next and Previous pass on to the branch
    // below, or the focus could not leave the board.
    if (current.target != nullptr && key != NavKey::Next && key != NavKey::Previous) {
      current.target->OnNavKey(key);
    } else if (forward || backward) {
      // Stepping back adds count - 1 so that the remainder can't be negative: with 4 items, back
      // from 0 gives (0 + 3) % 4 = 3, and forward from 3 gives 0.
      Focus(items[static_cast<size_t>((at + (forward ? 1 : count - 1)) % count)]);
    } else if (key == NavKey::Activate) {
      Press(engine, current);
    }
  }
  if (!_shown) return;
  // What had the focus may have gone (a popup opened or closed): the focus moves to the first of what is there.
  if (!keys.empty()) items = Focusables(engine);
  const int at = indexOfFocus();
  if (at >= 0) {
    Focus(items[static_cast<size_t>(at)]);
  } else if (!items.empty()) {
    Focus(items.front());
  } else {
    // _shown stays set, so the ring returns by itself once something can be reached again.
    _focused = NodeRef();
    _focusedTarget = nullptr;
  }
}

void FocusManager::Draw(DrawList& list, const Affine2D& toPixels) const {
  if (!RingShown()) return;
  // What fills the screen (a lesson's tap to continue) is ringed just inside the screen's edge.
  const float reach = kRingGap + kRingInner + kRingOuter;
  // The reach is 6 + 6 + 10 = 22, so on a list 1080 wide the box is cut at ±518 and the ring's
  // outer edge falls exactly on ±540.
  const float halfWidth = static_cast<float>(list.Width()) / 2 - reach;
  const float halfHeight = static_cast<float>(list.Height()) / 2 - reach;
  const float left = std::max(_ringRect.x, -halfWidth), bottom = std::max(_ringRect.y, -halfHeight);
  const float right = std::min(_ringRect.x + _ringRect.width, halfWidth);
  const float top = std::min(_ringRect.y + _ringRect.height, halfHeight);
  // Nothing of the item lies within the limits, so no ring is drawn.
  if (right <= left || top <= bottom) return;
  const Rect inner = Grown({left, bottom, right - left, top - bottom}, kRingGap);
  AddFrame(list, toPixels, inner, kRingInner, _inner);
  // Starts where the inner frame ends, so the two bands touch without overlapping. A 200 × 80 item
  // has the inner band round 212 × 92 and the outer one round 224 × 104.
  AddFrame(list, toPixels, Grown(inner, kRingInner), kRingOuter, _outer);
}

}  // namespace wg
