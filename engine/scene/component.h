// Base of everything attached to a node: widgets, layout helpers, behaviours with per-frame work.
#pragma once

#include <memory>
#include <type_traits>
#include <unordered_map>

namespace wg {

class Node;
class Component;
struct DrawContext;

// Old-to-new pointers of one Node::Clone, so that a copied component can point
// at the copies of the nodes and components its original pointed at.
struct CloneMap {
  std::unordered_map<const Node*, Node*> nodes;
  std::unordered_map<const Component*, Component*> components;
  template <typename T>
  T* Map(T* original) const;
};

// Lifecycle, all on the main thread:
//   Awake      when added to its node;
//   OnEnable   when it becomes active and enabled (also right after Awake when it is);
//   Start      once, before its first Update, in the first frame it is active and enabled;
//   Update     every frame while active and enabled (the update phase, see Engine::Step);
//   OnDisable  when its node leaves the active hierarchy or it is disabled;
//   OnDestroy  once, when its node is destroyed (Node::Destroy or the owner's deletion).
class Component {
 public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = default;
  Component& operator=(const Component&) = delete;

  [[nodiscard]] Node* GetNode() const { return _node; }
  [[nodiscard]] bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Enabled and its node active in the hierarchy.
  [[nodiscard]] bool IsActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update(float /*deltaTime*/) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Adds this component's geometry to the frame (widgets only).
  virtual void Draw(DrawContext& /*context*/) const {}

  // A copy for Node::Clone; components that cannot be copied return null and are left out.
  [[nodiscard]] virtual std::unique_ptr<Component> Clone() const { return nullptr; }
  // Called on each copy after the whole tree was copied.
  virtual void RemapReferences(const CloneMap& /*map*/) {}

 private:
  friend class Node;
  friend class Engine;
  Node* _node = nullptr;
  bool _enabled = true;
  bool _started = false;
  bool _enabledNotified = false;  // OnEnable sent and OnDisable not yet
};

// Implements Clone by copy construction. A component that cannot be copied (it
// holds a Subscription, say) still compiles: it is left out of copies, and
// should then be set up again by whoever makes the copy, or give itself a
// copy constructor that copies its settings only (as Label and Button do).
template <typename Derived, typename Base = Component>
class Cloneable : public Base {
 public:
  using Base::Base;
  [[nodiscard]] std::unique_ptr<Component> Clone() const override {
    if constexpr (std::is_copy_constructible_v<Derived>) {
      return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    } else {
      return nullptr;
    }
  }
};

template <typename T>
T* CloneMap::Map(T* original) const {
  if (original == nullptr) return nullptr;
  if constexpr (std::is_base_of_v<Node, T>) {
    auto it = nodes.find(original);
    return it == nodes.end() ? original : it->second;
  } else {
    auto it = components.find(original);
    return it == components.end() ? original : static_cast<T*>(it->second);
  }
}

}  // namespace wg
