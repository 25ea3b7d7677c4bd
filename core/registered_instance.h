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
  [[nodiscard]] static T* Instance() { return _current; }

 protected:
  RegisteredInstance() = default;
  ~RegisteredInstance() { UnregisterInstance(); }
  RegisteredInstance(const RegisteredInstance&) {}
  RegisteredInstance& operator=(const RegisteredInstance&) { return *this; }

  void RegisterInstance() {
    _current = static_cast<T*>(this);
    _currentBase = this;
  }
  // Compared as the base: from this base's destructor the object is no longer a T, and a downcast there is
  // undefined (the sanitizer build stops on it).
  void UnregisterInstance() {
    if (_currentBase != this) return;
    _current = nullptr;
    _currentBase = nullptr;
  }

 private:
  static inline T* _current = nullptr;
  static inline const RegisteredInstance* _currentBase = nullptr;
};

}  // namespace wg
