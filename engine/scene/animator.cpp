// Animator.
#include "engine/scene/animator.h"

#include "engine/platform/log.h"
#include "engine/scene/node.h"

namespace wg {

// Switches states in a fixed order: the old sequence is killed before the clip builds the next,
// and listeners are told once _current and _running are both set.
void Animator::Play(const std::string& state) {
  auto it = _states.find(state);
  if (it == _states.end()) {
    Log::Warning("Animator on " + GetNode()->Name() + " has no state " + state);
    return;
  }
  _running.Kill();
  _current = state;
  _running = it->second(*GetNode());
  OnStateStarted.Invoke(_current);
}

}  // namespace wg
