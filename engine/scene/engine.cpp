// The engine loop, scenes, drawing entry point and button dispatch.
#include "engine/scene/engine.h"

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/scene/scene_walk.h"
#include "engine/scene/widgets.h"

namespace wg {
namespace {
// Runs the live scene frame by frame: Step advances the clocks, feeds input to focus and buttons,
// walks both node trees for updates, ticks routines and tweens, and only then swaps scenes and
// frees buried nodes. Drawing and hit testing share one collected draw order, read forwards to
// paint and backwards to find the topmost target. Callbacks may destroy nodes at almost any point,
// so the walks rely on the graveyard keeping those nodes allocated until the frame ends.
Engine* g_current = nullptr;

std::unique_ptr<Node> MakeRoot(const char* name) {
  auto root = std::make_unique<Node>(name);
  root->SetAnchors({0, 0}, {1, 1});
  return root;
}
}  // namespace

// Registering an index again replaces its entry; a scene already built from the old one stays as
// it is.
void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
  std::erase_if(_scenes, [&](const Entry& e) { return e.index == buildIndex; });
  _scenes.push_back({buildIndex, std::move(name), std::move(builder)});
}

// Only the last request before RunPending counts, and a negative index requests nothing.
void SceneManager::LoadScene(int buildIndex) { _pending = buildIndex; }

void SceneManager::LoadSceneNow(int buildIndex) {
  auto it = std::find_if(_scenes.begin(), _scenes.end(), [&](const Entry& e) { return e.index == buildIndex; });
  // An unknown index leaves the current scene standing, because this check comes before anything
  // is destroyed.
  if (it == _scenes.end() || _engine == nullptr) {
    Log::Error("LoadScene: no scene with build index " + std::to_string(buildIndex));
    return;
  }
  const Entry entry = *it;  // the builder may register scenes
  _engine->Root().DestroyChildren();
  _activeIndex = entry.index;
  _activeName = entry.name;
  entry.builder(_engine->Root());
  OnSceneLoaded.Invoke(_activeName);
}

void SceneManager::RunPending() {
  if (_pending < 0) return;
  const int index = _pending;
  // Cleared before loading, so that a LoadScene made by the builder or a listener survives until
  // the next frame.
  _pending = -1;
  LoadSceneNow(index);
}

Engine::Engine(Vector2 canvasSize)
    : _tweens(std::make_unique<TweenRunner>()),
      _routines(std::make_unique<RoutineRunner>()),
      _canvasSize(canvasSize),
      _previous(g_current) {
  g_current = this;
  _root = MakeRoot("SceneRoot");
  _persistent = MakeRoot("DontDestroyOnLoad");
  _scenes._engine = this;
}

Engine::~Engine() {
  // Nodes first: they stop their tweens and routines in runners that still exist.
  _root.reset();
  _persistent.reset();
  // Emptied after both roots, so nodes buried during their teardown also go while the runners
  // exist.
  _graveyard.clear();
  _routines.reset();
  _tweens.reset();
  g_current = _previous;
}

Engine* Engine::Current() { return g_current; }

// Moves the node, with its subtree, directly under the persistent root. A node without a parent is
// refused, as there is no owner to take it from.
void Engine::DontDestroyOnLoad(Node* node) {
  if (node == nullptr || node->Parent() == _persistent.get()) return;
  if (node->Parent() == nullptr) {
    Log::Error("DontDestroyOnLoad needs a node that is in the scene");
    return;
  }
  auto owned = node->SetParent(nullptr);
  _persistent->AddChild(std::move(owned));
}

void Engine::SetCanvasSize(Vector2 size) {
  if (size == _canvasSize) return;
  _canvasSize = size;
  OnCanvasResized.Invoke(size);
}

void Engine::Bury(std::unique_ptr<Node> node) { _graveyard.push_back(std::move(node)); }

void Engine::OpenURL(const std::string& url) const {
  if (_urlOpener) {
    _urlOpener(url);
  } else {
    Log::Info("OpenURL: " + url);
  }
}

void Engine::Step(float realDelta) {
  // A clock that jumps back must not make game or real time run backwards.
  if (realDelta < 0) realDelta = 0;
  ++_frame;
  _unscaledDelta = realDelta;
  // With a time scale of 0.5, a real delta of 0.02 moves game time by 0.01; at 0 updates still
  // run, with a delta of 0.
  _deltaTime = realDelta * _timeScale;
  _realTime += realDelta;
  _gameTime += _deltaTime;

  _input.BeginFrame(_canvasSize);
  _focus.Step(*this);
  DispatchButtons();
  RunUpdates();
  _routines->Tick(_frame, _gameTime, _realTime);
  _tweens->Tick(_deltaTime, _unscaledDelta, _frame);
  // Loads only after updates, routines and tweens have finished, so no walk is under way while the
  // tree is replaced; the old nodes are freed just after.
  _scenes.RunPending();
  _graveyard.clear();
}

void Engine::RunUpdates() {
  // An explicit stack: nodes destroyed during the walk stay allocated until the
  // end of the frame and are skipped; children added during it are visited.
  // Each entry keeps the count of hierarchy changes at which its parent was seen active: while the count stands,
  // the node's own flag decides, sparing a climb to the root for every node of every frame.
  constexpr uint64_t kUnseen = ~uint64_t{0};
  const auto activeUnder = [](const Node* node, uint64_t parentSeen) {
    return parentSeen == Node::_hierarchyRevision ? node->_active : node->ActiveInHierarchy();
  };
  const auto stillActive = [](const Node* node, uint64_t seen) {
    return seen == Node::_hierarchyRevision || node->ActiveInHierarchy();
  };
  auto& stack = _updateStack;
  stack.clear();
  stack.emplace_back(_persistent.get(), kUnseen);
  // Pushed last and so walked first: the whole scene tree updates before the persistent one.
  stack.emplace_back(_root.get(), kUnseen);
  while (!stack.empty()) {
    // Copied out of the stack, since the pushes below may reallocate it.
    const auto [node, parentSeen] = stack.back();
    stack.pop_back();
    if (node->IsDestroyed() || !activeUnder(node, parentSeen)) continue;
    const uint64_t seen = Node::_hierarchyRevision;
    // Indexed, with the size read anew each time, because Start and Update may add components to
    // this node.
    for (size_t i = 0; i < node->_components.size(); ++i) {
      Component* c = node->_components[i].get();
      if (!c->_enabled) continue;
      if (!c->_started) {
        c->_started = true;
        c->Start();
      }
      // Start may have destroyed or deactivated the node, in which case its remaining components
      // get no Update.
      if (node->IsDestroyed() || !stillActive(node, seen)) break;
      c->Update(_deltaTime);
      if (node->IsDestroyed() || !stillActive(node, seen)) break;
    }
    const uint64_t childrenSeen = stillActive(node, seen) ? Node::_hierarchyRevision : kUnseen;
    // Pushed in reverse so that the first child is popped first, followed by its own subtree
    // before the next sibling.
    for (size_t i = node->_children.size(); i-- > 0;) stack.emplace_back(node->_children[i].get(), childrenSeen);
  }
}

void Engine::BuildDrawList(DrawList& list) {
  list.Reset(static_cast<int>(_canvasSize.x), static_cast<int>(_canvasSize.y), _clearColor);
  std::vector<VisitItem> items;
  items.reserve(512);
  CollectInDrawOrder({_root.get(), _persistent.get()}, items);
  // Layout (canvas centre, y up) to canvas pixels (top left, y down).
  const Affine2D toPixels{1, 0, 0, -1, _canvasSize.x / 2, _canvasSize.y / 2};
  for (const VisitItem& item : items) {
    if (item.alpha <= 0) continue;
    DrawContext ctx{list, toPixels * item.world, item.alpha};
    for (const auto& c : item.node->Components()) {
      if (c->Enabled()) c->Draw(ctx);
    }
  }
  // Drawn after all nodes, so the focus lies on top of both trees.
  _focus.Draw(list, toPixels);
}

bool Engine::BuildFrame(DrawList& list) {
  BuildDrawList(list);
  return _frameChange.ShouldPresent(list);
}

Node* Engine::ObjectUnderPoint(Vector2 layoutPoint) {
  std::vector<VisitItem> items;
  items.reserve(512);
  CollectInDrawOrder({_root.get(), _persistent.get()}, items);
  return ObjectUnderPoint(layoutPoint, items);
}

Node* Engine::ObjectUnderPoint(Vector2 layoutPoint, const std::vector<VisitItem>& items) {
  // Backwards through draw order, so the first hit is the one painted last. The point is taken
  // into each node's own space, which lets rotated and scaled nodes be tested against a plain
  // rectangle.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (!it->node->TouchTarget() || it->touchBlocked) continue;
    const Vector2 local = it->world.Inverse().Apply(layoutPoint);
    const Rect r = it->node->LocalRect();
    if (local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height) {
      return const_cast<Node*>(it->node);
    }
  }
  return nullptr;
}

void Engine::DispatchButtons() {
  if (_pressed && _pressed->IsDestroyed()) _pressed = nullptr;
  _buttonTookPress = false;
  for (const auto& e : _input.PrimaryEvents()) {
    Node* hit = ObjectUnderPoint(e.layoutPosition);
    // A hit on a button's child counts for the button. A topmost target with no Button above it
    // yields null, so nothing beneath it is pressed.
    Button* button = hit ? hit->GetComponentInParent<Button>() : nullptr;
    if (e.down) {
      _pressed = nullptr;
      if (button && button->CanClick()) {
        _buttonTookPress = true;
        // Stored before the handler runs, so that Forget can still clear it if the handler tears
        // the node down.
        _pressed = button->GetNode();
        button->OnPointerDown.Invoke();
      }
    } else {
      Node* pressed = _pressed;
      _pressed = nullptr;
      if (pressed == nullptr) continue;
      auto* pressedButton = pressed->GetComponent<Button>();
      if (pressedButton == nullptr) continue;
      pressedButton->OnPointerUp.Invoke();
      // OnPointerUp may have disabled the button or destroyed its node, so both are checked after
      // it. Releasing elsewhere gives OnPointerUp without OnClick.
      if (button == pressedButton && pressedButton->CanClick() && !pressed->IsDestroyed()) {
        pressedButton->OnClick.Invoke();
      }
    }
  }
}

}  // namespace wg
