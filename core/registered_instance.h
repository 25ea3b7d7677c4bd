// The one way to reach a long-lived object from code that cannot be handed a reference (views built by
// template factories, the components of a scene): the object registers itself while it lives.
#pragma once

namespace wg {

// T derives from RegisteredInstance<T> and calls RegisterInstance() when it becomes the live one (its constructor,
// or Awake for a component) and UnregisterInstance() when it goes; Instance() is null when none lives. Services
// that GameServices owns register in their constructors, so Instance() answers exactly while the game runs.
template <typename T>
class RegisteredInstance {
 public:
  [[nodiscard]] static T* Instance() { return static_cast<T*>(_current); }

 protected:
  RegisteredInstance() = default;
  ~RegisteredInstance() { UnregisterInstance(); }
  RegisteredInstance(const RegisteredInstance&) = default;
  RegisteredInstance& operator=(const RegisteredInstance&) = default;

  void RegisterInstance() { _current = this; }
  // True while another object of the class is the live one (a second manager that should go).
  [[nodiscard]] bool AnotherIsLive() const { return _current != nullptr && _current != this; }
  // Compared as the base: from the base's destructor the object is no longer a T.
  void UnregisterInstance() {
    if (_current == this) _current = nullptr;
  }

 private:
  static inline RegisteredInstance* _current = nullptr;
};

}  // namespace wg
