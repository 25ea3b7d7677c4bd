// Routines: C++20 coroutines started on a node and resumed by the engine loop.
//
//   Routine Blink(Node* node) {
//     co_await Wait(0.5f);          // game seconds (stopped by a time scale of 0)
//     node->SetActive(false);
//     co_await NextFrame();
//     co_await WaitRealtime(1.0f);  // real seconds (runs on under a time scale of 0)
//     co_await WaitUntil([node] { return node->ActiveSelf(); });
//     co_await OtherRoutine(node);  // starts it on the same node and waits for its end
//   }
//   RoutineHandle h = node->StartRoutine(Blink(node));
//
// When code runs:
// - StartRoutine runs the routine at once, inside the call, up to its first
//   co_await (or to its end).
// - A waiting routine is resumed in the routine phase of Engine::Step, which
//   comes after the components' Update and before the tweens. Routines are
//   resumed in the order they were started. A routine started during the
//   routine phase has its first wait tested from the next frame on.
// - Wait(s) resumes in the first later frame whose game time has reached the
//   time of the call + s; Wait(0) and NextFrame() resume in the next frame;
//   WaitFrames(n) after n frames. WaitRealtime uses unscaled time.
// - WaitUntil tests its condition once per frame, from the next frame on.
// - Awaiting another routine (co_await Child() or WaitFor(handle)) resumes the
//   waiter immediately, within the same call stack, when the other one ends or
//   is stopped; if it has already ended the waiter does not suspend at all.
// End states: finished (ran to its end), stopped (StopRoutine, the owner's
// StopAllRoutines, the owner node destroyed or leaving the active hierarchy;
// a routine cannot be started on an inactive node). A stopped routine's frame is
// destroyed: its locals' destructors run and it never resumes. A routine that
// stops itself, or destroys its own node, runs on until its next co_await.
// Routines started as children by co_await are stopped with their parent.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/coroutine.h"

namespace wg {

class Node;
class RoutineRunner;
struct RoutineState;

class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = nullptr; }
  Routine& operator=(Routine&&) = delete;
  Routine(const Routine&) = delete;
  ~Routine() {
    if (_handle) _handle.destroy();
  }

  // co_await Child(): see the top of this file.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() && {
    Handle h = _handle;
    _handle = nullptr;
    return ChildAwaiter{h};
  }

 private:
  friend class RoutineRunner;
  explicit Routine(Handle handle) : _handle(handle) {}
  Handle Release() {
    Handle h = _handle;
    _handle = nullptr;
    return h;
  }
  Handle _handle;
};

// A weak reference to a started routine; safe to keep after it ended.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> state) : _state(std::move(state)) {}
  // True until it finished or was stopped.
  [[nodiscard]] bool IsRunning() const;
  void Stop();

 private:
  friend struct WaitForAwaiter;
  std::weak_ptr<RoutineState> _state;
};

// --- what a routine can wait for ---
struct WaitAwaiter {
  enum class Kind { GameSeconds, RealSeconds, Frames, Condition } kind;
  double amount = 0;
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
struct WaitForAwaiter {
  RoutineHandle other;
  bool await_ready() const noexcept { return !other.IsRunning(); }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

[[nodiscard]] inline WaitAwaiter Wait(float gameSeconds) { return {WaitAwaiter::Kind::GameSeconds, gameSeconds, {}}; }
[[nodiscard]] inline WaitAwaiter WaitRealtime(float realSeconds) {
  return {WaitAwaiter::Kind::RealSeconds, realSeconds, {}};
}
[[nodiscard]] inline WaitAwaiter NextFrame() { return {WaitAwaiter::Kind::Frames, 1, {}}; }
[[nodiscard]] inline WaitAwaiter WaitFrames(int frames) { return {WaitAwaiter::Kind::Frames, double(frames), {}}; }
// Capture only pointers and plain values in the condition: with GCC 12 a shared_ptr captured by a temporary
// inside a co_await was seen to lose a reference (freed while still held). Poll with NextFrame instead.
[[nodiscard]] inline WaitAwaiter WaitUntil(std::function<bool()> condition) {
  return {WaitAwaiter::Kind::Condition, 0, std::move(condition)};
}
[[nodiscard]] inline WaitForAwaiter WaitFor(RoutineHandle other) { return {std::move(other)}; }

// Owns every started routine; one per engine.
class RoutineRunner {
 public:
  RoutineRunner() = default;
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  RoutineHandle Start(Routine routine, Node* owner);
  // The routine phase of one frame.
  void Tick(int64_t frame, double gameTime, double realTime);
  void StopOwnedBy(Node* owner);
  [[nodiscard]] size_t RunningCount() const;

 private:
  friend struct RoutineState;
  friend struct WaitAwaiter;
  friend struct WaitForAwaiter;
  friend struct Routine::ChildAwaiter;
  friend class RoutineHandle;
  std::shared_ptr<RoutineState> Launch(Routine::Handle handle, Node* owner);
  void Resume(const std::shared_ptr<RoutineState>& state);
  void Stop(const std::shared_ptr<RoutineState>& state);
  void End(const std::shared_ptr<RoutineState>& state);
  std::vector<std::shared_ptr<RoutineState>> _routines;
};

}  // namespace wg
