// Multicast events; a subscription ends when its handle is destroyed.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace wg {

// Handle of one subscription. Destroying or resetting it unsubscribes; it may
// outlive the event it came from.
class Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<void> state, std::function<void()> cancel)
      : _state(std::move(state)), _cancel(std::move(cancel)) {}
  Subscription(Subscription&& other) noexcept { *this = std::move(other); }
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      _state = std::move(other._state);
      _cancel = std::move(other._cancel);
      other._cancel = nullptr;
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  void Reset() {
    if (_cancel && !_state.expired()) _cancel();
    _cancel = nullptr;
    _state.reset();
  }
  [[nodiscard]] bool Active() const { return _cancel != nullptr && !_state.expired(); }

 private:
  std::weak_ptr<void> _state;
  std::function<void()> _cancel;
};

// Holds several subscriptions for one listener.
class SubscriptionSet {
 public:
  void Add(Subscription subscription) { _subscriptions.push_back(std::move(subscription)); }
  void Clear() { _subscriptions.clear(); }

 private:
  std::vector<Subscription> _subscriptions;
};

template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  // No state until the first subscription: most events (one per board tile) are never subscribed to.
  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  [[nodiscard]] Subscription Subscribe(Handler handler) {
    if (!_state) _state = std::make_shared<State>();
    const int id = ++_state->nextId;
    _state->handlers.push_back({id, std::make_shared<Handler>(std::move(handler))});
    std::weak_ptr<State> weak = _state;
    return Subscription(_state, [weak, id] {
      if (auto state = weak.lock()) {
        auto& handlers = state->handlers;
        handlers.erase(std::remove_if(handlers.begin(), handlers.end(), [id](const Entry& e) { return e.id == id; }),
                       handlers.end());
      }
    });
  }

  // Calls every handler subscribed when the call starts; a handler removed
  // during the call (by an earlier handler) is not called.
  void Invoke(Args... args) const {
    if (!_state) return;
    std::shared_ptr<State> state = _state;
    std::vector<Entry> snapshot = state->handlers;
    for (const Entry& entry : snapshot) {
      const bool stillSubscribed =
          std::any_of(state->handlers.begin(), state->handlers.end(), [&](const Entry& e) { return e.id == entry.id; });
      if (stillSubscribed) (*entry.handler)(args...);
    }
  }

  [[nodiscard]] std::size_t HandlerCount() const { return _state ? _state->handlers.size() : 0; }

 private:
  struct Entry {
    int id;
    std::shared_ptr<Handler> handler;
  };
  struct State {
    std::vector<Entry> handlers;
    int nextId = 0;
  };
  std::shared_ptr<State> _state;
};

}  // namespace wg
