// The routine runner: waits, resumption order, stopping.
#include "engine/scene/routine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/platform/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/node.h"

namespace wg {

// Drives coroutines from one list: Launch registers a state and runs the body to its first wait,
// the awaiters record in that state what to wait for, and Tick resumes those whose time, frame or
// condition has come. A routine waiting for another is passed over by Tick and resumed when End
// runs for the other one. The running and ended flags decide who destroys a coroutine frame, since
// that must not happen while its body is executing.
enum class WaitKind { None, GameSeconds, RealSeconds, Frames, Condition, Routine };

// The runner's list holds the lasting owning pointers; links between routines are weak, so two
// that refer to each other do not keep themselves alive. The time in until is absolute, on the
// clock that wait names.
struct RoutineState {
  Routine::Handle handle;
  RoutineRunner* runner = nullptr;
  Node* owner = nullptr;
  WaitKind wait = WaitKind::None;
  double until = 0;
  int64_t waitFrame = 0;
  std::function<bool()> condition;
  std::vector<std::weak_ptr<RoutineState>> waiters;   // routines waiting for this one to end
  std::vector<std::weak_ptr<RoutineState>> children;  // started by co_await, stopped with this one
  bool running = false;
  bool ended = false;
  std::weak_ptr<RoutineState> self;
};

namespace {
constexpr double kTimeEpsilon = 1e-6;

RoutineState& StateOf(Routine::Handle h) { return *h.promise().state; }
}  // namespace

// The exception goes no further. The coroutine then reaches its final suspension, Resume sees it
// done, and End wakes the waiters as after a normal finish.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine stopped by an exception: ") + e.what());
  } catch (...) {
    Log::Error("Routine stopped by an exception");
  }
}

bool RoutineHandle::IsRunning() const {
  auto s = _state.lock();
  return s && !s->ended;
}

void RoutineHandle::Stop() {
  if (auto s = _state.lock(); s && !s->ended) s->runner->Stop(s);
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
  RoutineState& s = StateOf(h);
  const Engine* engine = Engine::Current();
  const int64_t frame = engine ? engine->FrameCount() : 0;
  s.waitFrame = frame;
  switch (kind) {
    case Kind::GameSeconds:
      s.wait = WaitKind::GameSeconds;
      s.until = (engine ? engine->Time() : 0) + amount;
      break;
    case Kind::RealSeconds:
      s.wait = WaitKind::RealSeconds;
      s.until = (engine ? engine->RealTime() : 0) + amount;
      break;
    case Kind::Frames:
      s.wait = WaitKind::Frames;
      // From frame 10, a count of 3 gives 13 and a count of 0 gives 11, so the wait lasts at least
      // one frame.
      s.waitFrame = frame + std::max<int64_t>(1, static_cast<int64_t>(amount));
      break;
    case Kind::Condition:
      s.wait = WaitKind::Condition;
      s.condition = std::move(condition);
      break;
  }
}

void WaitForAwaiter::await_suspend(Routine::Handle h) {
  RoutineState& s = StateOf(h);
  s.wait = WaitKind::Routine;
  if (auto target = other._state.lock()) target->waiters.push_back(s.self);
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
  RoutineState& p = StateOf(parent);
  auto started = p.runner->Launch(child, p.owner);
  child = nullptr;
  if (started->ended) return false;  // finished at once: the parent goes on without suspending
  p.children.push_back(started);
  p.wait = WaitKind::Routine;
  started->waiters.push_back(p.self);
  return true;
}

// Frames are destroyed directly instead of through End, so this loop resumes no waiters.
RoutineRunner::~RoutineRunner() {
  for (auto& s : _routines) {
    if (s->handle) s->handle.destroy();
    s->handle = nullptr;
    s->ended = true;
  }
}

RoutineHandle RoutineRunner::Start(Routine routine, Node* owner) {
  auto h = routine.Release();
  if (!h) return {};
  return RoutineHandle(Launch(h, owner));
}

std::shared_ptr<RoutineState> RoutineRunner::Launch(Routine::Handle handle, Node* owner) {
  auto state = std::make_shared<RoutineState>();
  state->handle = handle;
  state->runner = this;
  state->owner = owner;
  state->self = state;
  handle.promise().state = state.get();
  if (owner) ++owner->_routineCount;
  _routines.push_back(state);
  Resume(state);
  return state;
}

void RoutineRunner::Resume(const std::shared_ptr<RoutineState>& state) {
  if (state->ended || !state->handle) return;
  state->wait = WaitKind::None;
  state->condition = nullptr;
  state->running = true;
  state->handle.resume();
  state->running = false;
  if (state->ended) {  // stopped itself while running
    if (state->handle) state->handle.destroy();
    state->handle = nullptr;
    return;
  }
  if (state->handle.done()) End(state);
}

void RoutineRunner::End(const std::shared_ptr<RoutineState>& state) {
  if (state->ended) return;
  state->ended = true;
  if (state->owner) --state->owner->_routineCount;
  state->owner = nullptr;
  // A routine stopped from within its own body keeps its frame until Resume regains control and
  // destroys it.
  if (!state->running && state->handle) {
    state->handle.destroy();
    state->handle = nullptr;
  }
  // Taken out before the loop, as a resumed waiter runs straight away and may reach this state
  // again.
  auto waiters = std::move(state->waiters);
  for (auto& w : waiters) {
    if (auto waiter = w.lock(); waiter && !waiter->ended && waiter->wait == WaitKind::Routine) Resume(waiter);
  }
}

void RoutineRunner::Stop(const std::shared_ptr<RoutineState>& state) {
  if (state->ended) return;
  auto children = std::move(state->children);
  for (auto& c : children) {
    if (auto child = c.lock()) {
      child->waiters.clear();  // the parent is going away; it must not be resumed
      Stop(child);
    }
  }
  End(state);
}

void RoutineRunner::Tick(int64_t frame, double gameTime, double realTime) {
  // The count is fixed before the loop, so routines started during it are first tested in the next
  // frame. The shared pointer is copied below because such a start may reallocate the list.
  const size_t count = _routines.size();
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<RoutineState> s = _routines[i];
    if (s->ended || s->running) continue;
    bool ready = false;
    switch (s->wait) {
      case WaitKind::None:
        ready = false;
        break;
      case WaitKind::GameSeconds:
        // The frame check holds even a wait of 0 back to a later frame. The small margin accepts a
        // clock that falls short by rounding, such as 0.4999995 for 0.5.
        ready = frame > s->waitFrame && gameTime + kTimeEpsilon >= s->until;
        break;
      case WaitKind::RealSeconds:
        ready = frame > s->waitFrame && realTime + kTimeEpsilon >= s->until;
        break;
      case WaitKind::Frames:
        ready = frame >= s->waitFrame;
        break;
      case WaitKind::Condition:
        ready = frame > s->waitFrame && (!s->condition || s->condition());
        break;
      case WaitKind::Routine:
        ready = false;
        break;
    }
    if (ready) Resume(s);
  }
  std::erase_if(_routines, [](const std::shared_ptr<RoutineState>& s) { return s->ended && !s->running; });
}

void RoutineRunner::StopOwnedBy(Node* owner) {
  // Copy: stopping may resume waiters that start new routines.
  const auto snapshot = _routines;
  for (const auto& s : snapshot) {
    // Stopping one routine may have ended others in the copy, such as its children, so each is
    // checked when its turn comes.
    if (!s->ended && s->owner == owner) Stop(s);
  }
}

size_t RoutineRunner::RunningCount() const {
  return static_cast<size_t>(
      std::count_if(_routines.begin(), _routines.end(), [](const auto& s) { return !s->ended; }));
}

}  // namespace wg
