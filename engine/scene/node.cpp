// Node hierarchy, rectangle transform, activation, destruction and cloning.
#include "engine/scene/node.h"

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/routine.h"
#include "engine/scene/tween.h"

namespace wg {

// Keeps a tree of nodes in which a parent owns its children and each node has a rectangle placed
// by anchors, pivot and offset. Activity is found by walking up the parents; the hierarchy methods
// compare it before and after a change, and NotifyActivation carries a difference down to the
// components. Positions are worked out on demand through LocalMatrix and WorldMatrix. Destroy
// tears a subtree down first and leaves the freeing for later, while Clone copies the tree, remaps
// references, wakes the components and then enables them.
Node::Node(std::string name) : _name(std::move(name)) {}

Node::~Node() {
  TearDown();
  // Children go first (the vector's own order would do too), components after.
  _children.clear();
  _components.clear();
}

Node* Node::AddChild(std::unique_ptr<Node> child) {
  if (!child) return nullptr;
  Node* raw = child.get();
  if (raw->_parent) {
    Log::Error("AddChild: the node already has a parent");
    return raw;
  }
  // A node without a parent counts as active by its own flag, so joining an inactive parent turns
  // it from true to false and sends OnDisable down. Under an active parent both values match and
  // nothing is sent.
  const bool wasActive = raw->ActiveInHierarchy();
  raw->_parent = this;
  _children.push_back(std::move(child));
  const bool nowActive = raw->ActiveInHierarchy();
  if (wasActive != nowActive) raw->NotifyActivation(nowActive);
  return raw;
}

std::unique_ptr<Node> Node::SetParent(Node* parent, bool keepWorldPosition) {
  if (parent == _parent) return nullptr;
  if (parent && parent->IsDescendantOf(this)) {
    Log::Error("SetParent: a node cannot move under its own subtree");
    return nullptr;
  }
  ++_hierarchyRevision;
  const Vector2 layout = LayoutPosition();
  std::unique_ptr<Node> self;
  if (_parent) {
    auto& siblings = _parent->_children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    const bool wasActive = ActiveInHierarchy();
    self = std::move(*it);
    siblings.erase(it);
    _parent = nullptr;
    if (wasActive != ActiveInHierarchy()) NotifyActivation(!wasActive);
  }
  if (parent == nullptr) return self;
  if (!self) {
    Log::Error("SetParent: a root node is owned elsewhere; use AddChild with its owner");
    return nullptr;
  }
  // AddChild sends the activation change if there is one. A move between two active parents sends
  // none, because the detached node stays active in between.
  parent->AddChild(std::move(self));
  if (keepWorldPosition) SetLayoutPosition(layout);
  return nullptr;
}

int Node::SiblingIndex() const {
  if (!_parent) return 0;
  const auto& s = _parent->_children;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i].get() == this) return static_cast<int>(i);
  }
  return 0;
}

void Node::SetSiblingIndex(int index) {
  if (!_parent) return;
  auto& s = _parent->_children;
  const int from = SiblingIndex();
  // Clamping lets a caller pass an oversized index to mean last. The target is a position after
  // the removal: in A B C D, moving A to 2 leaves B C D, and inserting at 2 gives B C A D.
  const int to = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
  if (from == to) return;
  auto owned = std::move(s[from]);
  s.erase(s.begin() + from);
  s.insert(s.begin() + to, std::move(owned));
}

Node* Node::Root() {
  Node* n = this;
  while (n->_parent) n = n->_parent;
  return n;
}

// The walk starts at the node itself, so a node counts as its own descendant; SetParent relies on
// this to refuse a move under itself.
bool Node::IsDescendantOf(const Node* ancestor) const {
  for (const Node* n = this; n != nullptr; n = n->_parent) {
    if (n == ancestor) return true;
  }
  return false;
}

Node* Node::FindChild(std::string_view name) const {
  for (const auto& c : _children) {
    if (c->_name == name) return c.get();
  }
  return nullptr;
}

Node* Node::FindDescendant(std::string_view path) const {
  if (path.find('/') != std::string_view::npos) {
    const Node* n = this;
    size_t start = 0;
    while (n && start <= path.size()) {
      const size_t end = path.find('/', start);
      const std::string_view part =
          path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
      n = n->FindChild(part);
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
    return const_cast<Node*>(n);
  }
  for (const auto& c : _children) {
    if (c->_name == path) return c.get();
    if (Node* found = c->FindDescendant(path)) return found;
  }
  return nullptr;
}

Node* Node::Find(std::string_view name) {
  Engine* engine = Engine::Current();
  if (!engine) return nullptr;
  for (Node* root : {&engine->Root(), &engine->PersistentRoot()}) {
    std::vector<Node*> stack{root};
    while (!stack.empty()) {
      Node* n = stack.back();
      stack.pop_back();
      if (!n->_active) continue;
      if (n != root && n->_name == name) return n;
      // Pushed in reverse so that the first child is popped first, which visits parents before
      // children and siblings in order.
      for (size_t i = n->_children.size(); i-- > 0;) stack.push_back(n->_children[i].get());
    }
  }
  return nullptr;
}

bool Node::ActiveInHierarchy() const {
  for (const Node* n = this; n != nullptr; n = n->_parent) {
    if (!n->_active) return false;
  }
  return true;
}

void Node::SetActive(bool active) {
  if (_active == active) return;
  ++_hierarchyRevision;
  // Under an inactive parent the flag changes but the effective state stays false, so the
  // components hear nothing yet.
  const bool was = ActiveInHierarchy();
  _active = active;
  const bool now = ActiveInHierarchy();
  if (was != now) NotifyActivation(now);
}

// Takes the new effective state of this node. The _enabledNotified flag pairs OnEnable with
// OnDisable; it is changed before the handler runs, so a nested notification from inside the
// handler does not repeat the call.
void Node::NotifyActivation(bool active) {
  if (_destroyed) return;
  // Leaving the active hierarchy ends a node's routines: a hidden panel must not go on waiting and acting.
  if (!active && _routineCount > 0) {
    if (Engine* engine = Engine::Current()) engine->RoutineSystem().StopOwnedBy(this);
  }
  for (size_t i = 0; i < _components.size(); ++i) {
    Component* c = _components[i].get();
    if (active && c->_enabled && !c->_enabledNotified) {
      c->_enabledNotified = true;
      c->OnEnable();
    } else if (!active && c->_enabledNotified) {
      c->_enabledNotified = false;
      c->OnDisable();
    }
  }
  for (size_t i = 0; i < _children.size(); ++i) {
    // A child whose own flag is off was inactive before and stays so, hence its subtree has
    // nothing to hear.
    if (_children[i]->_active) _children[i]->NotifyActivation(active);
  }
}

Vector2 Node::ParentSize() const {
  if (_parent) return _parent->Size();
  const Engine* engine = Engine::Current();
  return engine ? engine->CanvasSize() : Vector2{Engine::kCanvasWidth, Engine::kCanvasHeight};
}

Vector2 Node::ParentPivot() const { return _parent ? _parent->_pivot : Vector2{0.5f, 0.5f}; }

// The anchors take a share of the parent and the delta is added. In a parent 1080 wide, anchors 0
// to 1 and a delta of -40 give 1040; with equal anchors the delta is the size itself.
Vector2 Node::Size() const {
  const Vector2 p = ParentSize();
  return {p.x * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x, p.y * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y};
}

void Node::SetSize(Vector2 size) {
  const Vector2 p = ParentSize();
  _sizeDelta = {size.x - p.x * (_anchorMax.x - _anchorMin.x), size.y - p.y * (_anchorMax.y - _anchorMin.y)};
}

// With left 10 and right 30 the delta is -40 and the centre moves to -10: in a parent from -540 to
// 540 the node spans -530 to 510. Because y points up, a larger bottom margin raises the node.
void Node::Stretch(float left, float right, float top, float bottom) {
  _anchorMin = {0, 0};
  _anchorMax = {1, 1};
  _pivot = {0.5f, 0.5f};
  _sizeDelta = {-(left + right), -(top + bottom)};
  _position = {(left - right) / 2, (bottom - top) / 2};
}

Rect Node::LocalRect() const {
  const Vector2 s = Size();
  return {-_pivot.x * s.x, -_pivot.y * s.y, s.x, s.y};
}

namespace {
// Where the pivot sits in the parent's space when the local position is zero.
Vector2 AnchorReference(Vector2 parentSize, Vector2 parentPivot, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot) {
  const Vector2 parentMin{-parentPivot.x * parentSize.x, -parentPivot.y * parentSize.y};
  // The node's pivot picks a point between the two anchors. For a parent from -540 to 540, anchors
  // 0 to 1 and a pivot of 0.5 add 540 and land on 0.
  return {parentMin.x + parentSize.x * (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x),
          parentMin.y + parentSize.y * (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y)};
}
}  // namespace

Affine2D Node::LocalMatrix() const {
  const Vector2 origin = AnchorReference(ParentSize(), ParentPivot(), _anchorMin, _anchorMax, _pivot) + _position;
  return Affine2D::FromTrs(origin, _rotation, _scale);
}

Affine2D Node::WorldMatrix() const {
  Affine2D m = LocalMatrix();
  for (const Node* p = _parent; p != nullptr; p = p->_parent) m = p->LocalMatrix() * m;
  return m;
}

Vector2 Node::LayoutPosition() const { return WorldMatrix().Apply({0, 0}); }

void Node::SetLayoutPosition(Vector2 layout) {
  const Affine2D parentWorld = _parent ? _parent->WorldMatrix() : Affine2D{};
  // Undoes the steps of WorldMatrix: back into the parent's space, then minus the anchor reference
  // that LocalMatrix adds.
  const Vector2 inParent = parentWorld.Inverse().Apply(layout);
  _position = inParent - AnchorReference(ParentSize(), ParentPivot(), _anchorMin, _anchorMax, _pivot);
}

bool Node::ContainsLayoutPoint(Vector2 layoutPoint) const {
  const Vector2 local = WorldMatrix().Inverse().Apply(layoutPoint);
  const Rect r = LocalRect();
  return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height;
}

void Node::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->_node = this;
  _components.push_back(std::move(component));
  c->Awake();
  // Tested after Awake, which may have destroyed or deactivated the node or disabled the
  // component.
  if (!_destroyed && c->_enabled && ActiveInHierarchy()) {
    c->_enabledNotified = true;
    c->OnEnable();
  }
}

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  if (!_node || !_node->ActiveInHierarchy() || _node->IsDestroyed()) return;
  if (enabled && !_enabledNotified) {
    _enabledNotified = true;
    OnEnable();
  } else if (!enabled && _enabledNotified) {
    _enabledNotified = false;
    OnDisable();
  }
}

bool Component::IsActiveAndEnabled() const { return _enabled && _node && _node->ActiveInHierarchy(); }

// Runs the end-of-life calls without freeing the nodes. The flags are set first, so a callback
// that comes back to this node finds it destroyed: NotifyActivation returns early and StartRoutine
// refuses.
void Node::TearDown() {
  if (_tornDown) return;
  _tornDown = true;
  _destroyed = true;
  if (Engine* engine = Engine::Current()) {
    engine->Forget(this);
    if (_routineCount > 0) engine->RoutineSystem().StopOwnedBy(this);
    if (_tweenCount > 0) engine->TweenSystem().KillOwnedBy(this, false);
  }
  for (size_t i = 0; i < _components.size(); ++i) {
    Component* c = _components[i].get();
    if (c->_enabledNotified) {
      c->_enabledNotified = false;
      c->OnDisable();
    }
    c->OnDestroy();
  }
  for (size_t i = 0; i < _children.size(); ++i) _children[i]->TearDown();
}

void Node::Destroy() {
  if (_destroyed) return;
  TearDown();
  if (!_parent) return;
  // The subtree is already marked destroyed, so an activation change caused by the detaching
  // reaches no component.
  auto owned = SetParent(nullptr);
  // The engine takes the node over, since a caller may still be inside one of its methods. Without
  // an engine the local pointer frees it on return.
  if (Engine* engine = Engine::Current()) engine->Bury(std::move(owned));
}

void Node::DestroyChildren() {
  while (!_children.empty()) _children.back()->Destroy();
}

RoutineHandle Node::StartRoutine(Routine routine) {
  Engine* engine = Engine::Current();
  if (!engine || _destroyed || !ActiveInHierarchy()) {
    Log::Error("StartRoutine on a node that is inactive, destroyed or outside an engine: " + _name);
    return {};
  }
  return engine->RoutineSystem().Start(std::move(routine), this);
}

void Node::StopAllRoutines() {
  if (Engine* engine = Engine::Current(); engine && _routineCount > 0) engine->RoutineSystem().StopOwnedBy(this);
}

void Node::KillTweens(bool complete) {
  if (Engine* engine = Engine::Current(); engine && _tweenCount > 0) engine->TweenSystem().KillOwnedBy(this, complete);
}

// Records each original with its copy in the map as it descends. Parents are linked directly
// rather than through AddChild, so no component is notified while the tree is half built.
std::unique_ptr<Node> Node::CloneTree(const Node& src, CloneMap& map) {
  auto copy = std::make_unique<Node>(src._name);
  map.nodes[&src] = copy.get();
  copy->_position = src._position;
  copy->_scale = src._scale;
  copy->_rotation = src._rotation;
  copy->_sizeDelta = src._sizeDelta;
  copy->_anchorMin = src._anchorMin;
  copy->_anchorMax = src._anchorMax;
  copy->_pivot = src._pivot;
  copy->_sorting = src._sorting;
  copy->_active = src._active;
  copy->_touchTarget = src._touchTarget;
  for (const auto& c : src._components) {
    auto cc = c->Clone();
    if (!cc) continue;
    cc->_node = copy.get();
    cc->_enabled = c->_enabled;
    cc->_started = false;
    cc->_enabledNotified = false;
    map.components[c.get()] = cc.get();
    copy->_components.push_back(std::move(cc));
  }
  for (const auto& child : src._children) {
    auto cc = CloneTree(*child, map);
    cc->_parent = copy.get();
    copy->_children.push_back(std::move(cc));
  }
  return copy;
}

std::unique_ptr<Node> Node::Clone() const {
  CloneMap map;
  auto copy = CloneTree(*this, map);
  std::vector<Node*> all{copy.get()};
  for (size_t i = 0; i < all.size(); ++i) {
    for (const auto& child : all[i]->_children) all.push_back(child.get());
  }
  // References are remapped across the whole tree before the first Awake, so that Awake can
  // already follow links between copies.
  for (Node* n : all) {
    for (const auto& c : n->_components) c->RemapReferences(map);
  }
  for (Node* n : all) {
    for (size_t i = 0; i < n->_components.size(); ++i) n->_components[i]->Awake();
  }
  // The copy has no parent yet, so its own flag decides. A later AddChild under an active parent
  // finds it active already and sends no second notification.
  if (copy->ActiveInHierarchy()) copy->NotifyActivation(true);
  return copy;
}

}  // namespace wg
