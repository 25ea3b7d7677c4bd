// Named triggers and states mapped to tween sequences; animation events are callbacks in those sequences.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/platform/event.h"
#include "engine/scene/component.h"
#include "engine/scene/tween.h"

namespace wg {

class Animator : public Component {
 public:
  // Builds the sequence of a state on the animator's node; it may add callbacks (animation events).
  using Clip = std::function<SequenceHandle(Node& node)>;
  void AddState(const std::string& name, Clip clip) { _states[name] = std::move(clip); }
  // Kills the running state's tweens and starts the named one; an unknown name logs a warning and changes nothing.
  void Play(const std::string& state);
  // Triggers and states share one table: a trigger plays the state of that name.
  void SetTrigger(const std::string& trigger) { Play(trigger); }
  [[nodiscard]] const std::string& CurrentState() const { return _current; }
  [[nodiscard]] bool IsPlaying() const { return _running.IsActive(); }
  [[nodiscard]] bool HasState(const std::string& name) const { return _states.contains(name); }
  // Raised with the state's name when a state starts.
  Event<const std::string&> OnStateStarted;

 private:
  std::map<std::string, Clip> _states;
  std::string _current;
  SequenceHandle _running;
};

}  // namespace wg
