// A scene object: name, active flag, rectangle transform, owned children, components, drawing order.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/platform/vector.h"
#include "engine/scene/affine.h"
#include "engine/scene/component.h"

namespace wg {

class Routine;
class RoutineHandle;

// A drawing layer of its own: the node and its subtree are drawn (and hit
// tested) in the order of (layer, order) among all such groups; the rest of the
// scene is group (0, 0). Within a group, tree order holds (parents first,
// siblings in order).
struct SortingKey {
  int layer = 0;
  int order = 0;
  constexpr bool operator==(const SortingKey&) const = default;
};

// Coordinates. Positions are in layout units (the canvas is 1080 × 1920 by
// default), y up. A node's local position is the offset of its pivot from its
// anchor reference point in the parent's rectangle (as a UI rect transform):
// with the default centred anchors and pivots it is simply the offset from the
// parent's centre. World units put the origin at the canvas centre, y up,
// 1 world unit = 100 layout units.
class Node {
 public:
  explicit Node(std::string name = "Node");
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  [[nodiscard]] const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }

  // --- hierarchy ---
  // Takes ownership; returns the child. A child that has a parent is moved.
  Node* AddChild(std::unique_ptr<Node> child);
  Node* AddChild(std::string name) { return AddChild(std::make_unique<Node>(std::move(name))); }
  // Moves this node under `parent` (null detaches it and hands back ownership,
  // which the caller must keep). With keepWorldPosition its layout position is kept.
  std::unique_ptr<Node> SetParent(Node* parent, bool keepWorldPosition = false);
  [[nodiscard]] Node* Parent() const { return _parent; }
  [[nodiscard]] size_t ChildCount() const { return _children.size(); }
  [[nodiscard]] Node* Child(size_t index) const { return index < _children.size() ? _children[index].get() : nullptr; }
  [[nodiscard]] const std::vector<std::unique_ptr<Node>>& Children() const { return _children; }
  [[nodiscard]] int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  [[nodiscard]] Node* Root();
  [[nodiscard]] bool IsDescendantOf(const Node* ancestor) const;
  // A direct child by name, else null.
  [[nodiscard]] Node* FindChild(std::string_view name) const;
  // "a/b/c" walks children by name; a single name searches the whole subtree (depth first).
  [[nodiscard]] Node* FindDescendant(std::string_view pathOrName) const;
  // First active node of that name in the live scene (the engine's roots), else null.
  static Node* Find(std::string_view name);

  // --- activity ---
  [[nodiscard]] bool ActiveSelf() const { return _active; }
  [[nodiscard]] bool ActiveInHierarchy() const;
  void SetActive(bool active);

  // --- transform ---
  [[nodiscard]] Vector2 LocalPosition() const { return _position; }
  void SetLocalPosition(Vector2 position) { _position = position; }
  [[nodiscard]] Vector2 LocalScale() const { return _scale; }
  void SetLocalScale(Vector2 scale) { _scale = scale; }
  void SetLocalScale(float uniform) { _scale = {uniform, uniform}; }
  [[nodiscard]] float LocalRotation() const { return _rotation; }  // degrees, counter-clockwise
  void SetLocalRotation(float degrees) { _rotation = degrees; }

  // Rectangle: size, anchors (0..1 of the parent's rectangle) and pivot (0..1 of its own).
  [[nodiscard]] Vector2 Size() const;
  void SetSize(Vector2 size);
  [[nodiscard]] Vector2 SizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(Vector2 delta) { _sizeDelta = delta; }
  [[nodiscard]] Vector2 AnchorMin() const { return _anchorMin; }
  [[nodiscard]] Vector2 AnchorMax() const { return _anchorMax; }
  void SetAnchors(Vector2 min, Vector2 max) { _anchorMin = min, _anchorMax = max; }
  void SetAnchor(Vector2 point) { _anchorMin = _anchorMax = point; }
  [[nodiscard]] Vector2 Pivot() const { return _pivot; }
  void SetPivot(Vector2 pivot) { _pivot = pivot; }
  // Fills the parent's rectangle, inset by the margins.
  void Stretch(float left = 0, float right = 0, float top = 0, float bottom = 0);
  // Own rectangle in own space (the pivot at the origin).
  [[nodiscard]] Rect LocalRect() const;

  // Own space to the parent's space (pivot-origin spaces).
  [[nodiscard]] Affine2D LocalMatrix() const;
  // Own space to the root's space: layout units around the canvas centre.
  [[nodiscard]] Affine2D WorldMatrix() const;
  // Pivot position in layout units from the canvas centre.
  [[nodiscard]] Vector2 LayoutPosition() const;
  void SetLayoutPosition(Vector2 layoutPosition);
  // Pivot position in world units (layout / 100).
  [[nodiscard]] Vector2 WorldPosition() const { return LayoutPosition() / 100.0f; }
  void SetWorldPosition(Vector2 world) { SetLayoutPosition(world * 100.0f); }
  // Whether a layout point (from the canvas centre) falls inside the rectangle.
  [[nodiscard]] bool ContainsLayoutPoint(Vector2 layoutPoint) const;

  // --- drawing and touch ---
  void SetSortingOverride(int layer, int order) { _sorting = SortingKey{layer, order}; }
  void ClearSortingOverride() { _sorting.reset(); }
  [[nodiscard]] const std::optional<SortingKey>& SortingOverride() const { return _sorting; }
  // A touch target can be the object under the pointer. Buttons are touch targets.
  [[nodiscard]] bool TouchTarget() const { return _touchTarget; }
  void SetTouchTarget(bool target) { _touchTarget = target; }

  // --- components ---
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  template <typename T>
  [[nodiscard]] T* GetComponent() const {
    for (const auto& c : _components) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <typename T>
  [[nodiscard]] T* GetOrAddComponent() {
    if (T* t = GetComponent<T>()) return t;
    return AddComponent<T>();
  }
  template <typename T>
  [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : _children) {
      if (!includeInactive && !child->_active) continue;
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <typename T>
  [[nodiscard]] T* GetComponentInParent() const {
    for (const Node* n = this; n != nullptr; n = n->_parent) {
      if (T* t = n->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

  // --- life ---
  // Stops this subtree's tweens and routines now, runs OnDestroy, detaches it
  // from its parent at once (Find and ChildCount no longer see it) and frees
  // it at the end of the frame, so pointers held during this frame stay valid.
  // A node without a parent is only torn down; its owner frees it.
  void Destroy();
  [[nodiscard]] bool IsDestroyed() const { return _destroyed; }
  // Expires when the node is freed: what may outlive the node holds this rather than trusting a pointer
  // (engine/scene/node_ref.h).
  [[nodiscard]] std::weak_ptr<const void> LifeToken() const { return _life; }
  // Destroys every child.
  void DestroyChildren();
  // A deep copy (components that support Clone, children, transform, flags);
  // tweens and routines are not copied.
  [[nodiscard]] std::unique_ptr<Node> Clone() const;

  // --- routines and tweens owned by this node ---
  // Runs the routine now up to its first wait; see routine.h. Refused (logged) on an inactive node;
  // deactivating the node stops its routines.
  RoutineHandle StartRoutine(Routine routine);
  void StopAllRoutines();
  // Stops every tween of this node (with `complete`, each first jumps to its end and reports completion).
  void KillTweens(bool complete = false);

 private:
  friend class Engine;
  friend class TweenRunner;
  friend class Tween;
  friend class RoutineRunner;
  void Attach(std::unique_ptr<Component> component);
  void NotifyActivation(bool active);
  void TearDown();
  [[nodiscard]] Vector2 ParentSize() const;
  [[nodiscard]] Vector2 ParentPivot() const;
  static std::unique_ptr<Node> CloneTree(const Node& src, CloneMap& map);

  std::string _name;
  Node* _parent = nullptr;
  std::vector<std::unique_ptr<Node>> _children;
  std::vector<std::unique_ptr<Component>> _components;
  Vector2 _position{0, 0};
  Vector2 _scale{1, 1};
  float _rotation = 0;
  Vector2 _sizeDelta{0, 0};
  Vector2 _anchorMin{0.5f, 0.5f};
  Vector2 _anchorMax{0.5f, 0.5f};
  Vector2 _pivot{0.5f, 0.5f};
  std::optional<SortingKey> _sorting;
  bool _active = true;
  bool _touchTarget = false;
  bool _destroyed = false;
  bool _tornDown = false;
  // Counts changes of any node's active flag or parent: a walk that saw a parent active at this count may trust
  // it while the count stands (the engine's update walk, every frame).
  inline static uint64_t _hierarchyRevision = 0;
  uint32_t _tweenCount = 0;    // tweens owned, kept by the tween runner
  uint32_t _routineCount = 0;  // routines owned, kept by the routine runner
  std::shared_ptr<const void> _life = std::make_shared<char>(0);
};

}  // namespace wg
