// The operations tutorial data may call on a named scene object: each controller declares its own table
// (name → member function), and one registry, filled from those tables before any scene exists, calls them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/node.h"

namespace wg {

template <typename T>
struct TutorialOperationEntry {
  std::string_view name;
  void (T::*operation)();
};

class TutorialOperationRegistry {
 public:
  // Adds a controller's table; the operation is called on that controller found on the named object.
  template <typename T>
  void AddTable(const std::vector<TutorialOperationEntry<T>>& table) {
    for (const auto& entry : table) {
      _entries.push_back({std::string(entry.name), [operation = entry.operation](Node& object) {
                            T* target = object.GetComponent<T>();
                            if (target == nullptr) return false;
                            (target->*operation)();
                            return true;
                          }});
    }
  }
  [[nodiscard]] bool Has(std::string_view name) const {
    for (const Entry& e : _entries) {
      if (e.name == name) return true;
    }
    return false;
  }
  // Calls the operation on the first component of the object that offers it; false when none does.
  bool Call(Node& object, std::string_view name) const {
    for (const Entry& e : _entries) {
      if (e.name == name && e.call(object)) return true;
    }
    return false;
  }
  [[nodiscard]] std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Entry& e : _entries) names.push_back(e.name);
    return names;
  }

 private:
  struct Entry {
    std::string name;
    std::function<bool(Node&)> call;
  };
  std::vector<Entry> _entries;
};

}  // namespace wg
