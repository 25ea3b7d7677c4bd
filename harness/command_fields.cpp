// Command field readers.
#include "harness/command_fields.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace wg::harness {
namespace {
// Reads typed values out of one command object and throws a CommandError naming the field or the
// cell when a value is absent, mistyped or out of range. The required readers share one lookup,
// which returns a reference into the command, so the command must outlive its use. The optional
// readers give nullopt only for an absent key and otherwise call their required counterpart: a
// field present as null still throws.
const Json& Field(const Json& command, const char* field) {
  auto it = command.find(field);
  if (it == command.end()) throw CommandError(std::string("missing field \"") + field + "\"");
  return *it;
}
}  // namespace

int64_t RequireInteger(const Json& command, const char* field) {
  const Json& value = Field(command, field);
  // An unsigned number past the signed range would wrap into a negative one.
  if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) {
    throw CommandError(std::string("field \"") + field + "\" is out of range");
  }
  if (value.is_number_integer()) return value.get<int64_t>();
  // A whole number written as a float is accepted: 5.0 gives 5, while 5.5 and 1e16 fall through to
  // the throw. Below 9.0e15 a double still holds each whole number exactly, so the cast loses
  // nothing.
  if (value.is_number_float()) {
    const double d = value.get<double>();
    if (std::isfinite(d) && std::floor(d) == d && std::fabs(d) < 9.0e15) return static_cast<int64_t>(d);
  }
  throw CommandError(std::string("field \"") + field + "\" must be a whole number");
}

int BoardIndex(int64_t value, int size, const std::string& cell) {
  if (value < 0 || value >= size) throw CommandError(cell + " is not on the board");
  return static_cast<int>(value);
}

int BoardIndex(const Json& value, int size, const std::string& cell) {
  if (value.is_number_unsigned()) {
    // Comparing at 64 bits before narrowing keeps 4294967296 from turning into index 0. A negative
    // size counts as 0, which leaves no valid index.
    if (value.get<uint64_t>() >= static_cast<uint64_t>(std::max(size, 0)))
      throw CommandError(cell + " is not on the board");
    return static_cast<int>(value.get<uint64_t>());
  }
  if (!value.is_number_integer()) throw CommandError(cell + " is not a pair of whole numbers");
  return BoardIndex(value.get<int64_t>(), size, cell);
}

std::optional<int64_t> OptionalInteger(const Json& command, const char* field) {
  if (!command.contains(field)) return std::nullopt;
  return RequireInteger(command, field);
}

double RequireNumber(const Json& command, const char* field) {
  const Json& value = Field(command, field);
  if (!value.is_number()) throw CommandError(std::string("field \"") + field + "\" must be a number");
  const double d = value.get<double>();
  if (!std::isfinite(d)) throw CommandError(std::string("field \"") + field + "\" must be finite");
  return d;
}

std::string RequireText(const Json& command, const char* field) {
  const Json& value = Field(command, field);
  if (!value.is_string()) throw CommandError(std::string("field \"") + field + "\" must be a text");
  return value.get<std::string>();
}

std::optional<std::string> OptionalText(const Json& command, const char* field) {
  if (!command.contains(field)) return std::nullopt;
  return RequireText(command, field);
}

}  // namespace wg::harness
