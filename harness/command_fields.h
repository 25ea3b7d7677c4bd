// Reading the fields of one harness command, with a clear message for a missing or mistyped field.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/platform/json.h"
#include "engine/platform/json_limits.h"

namespace wg::harness {

// A command that cannot be carried out: becomes {"ok":false,"error":message}; nothing was changed.
class CommandError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

[[nodiscard]] int64_t RequireInteger(const Json& command, const char* field);
// A board cell index that must lie in [0, size), checked before it is narrowed to int; `cell` names the
// cell in the message.
[[nodiscard]] int BoardIndex(int64_t value, int size, const std::string& cell);
// The same for a JSON integer of any width.
[[nodiscard]] int BoardIndex(const Json& value, int size, const std::string& cell);
[[nodiscard]] std::optional<int64_t> OptionalInteger(const Json& command, const char* field);
[[nodiscard]] double RequireNumber(const Json& command, const char* field);
[[nodiscard]] std::string RequireText(const Json& command, const char* field);
[[nodiscard]] std::optional<std::string> OptionalText(const Json& command, const char* field);

// An enumeration value named in a text field; `what` names the kind in the message.
template <typename E>
[[nodiscard]] E RequireEnum(const Json& command, const char* field, const char* what) {
  const std::string name = RequireText(command, field);
  auto value = EnumFromName<E>(name);
  if (!value) throw CommandError(std::string("\"") + field + "\": unknown " + what + " " + QuotedPrefix(name));
  return *value;
}

}  // namespace wg::harness
