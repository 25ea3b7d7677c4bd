// JSON records by field name over nlohmann/json: lenient reading onto defaults, enums by number or name.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/platform/json_limits.h"

namespace wg {

using Json = nlohmann::json;

// Parses text without throwing; on failure returns nullopt and, when given, the reason.
// Text nested deeper than kMaxJsonDepth is refused.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);
// Parses text that must hold a JSON object.
std::optional<Json> ParseJsonObject(std::string_view text, std::string* error = nullptr);

// Name table of an enumeration: specialise with
//   static constexpr std::array<std::pair<E, std::string_view>, N> values = {...};
template <typename E>
struct EnumNames;

template <typename E>
std::string_view EnumToName(E value, std::string_view fallback = "") {
  for (const auto& [v, name] : EnumNames<E>::values) {
    if (v == value) return name;
  }
  return fallback;
}

template <typename E>
std::optional<E> EnumFromName(std::string_view name) {
  for (const auto& [v, n] : EnumNames<E>::values) {
    if (n == name) return v;
  }
  return std::nullopt;
}

// A JSON number is taken as the stored number (even one with no name); a text as a name.
template <typename E>
std::optional<E> EnumFromJson(const Json& j) {
  if (j.is_number_integer()) return static_cast<E>(j.get<int>());
  if (j.is_string()) return EnumFromName<E>(j.get_ref<const std::string&>());
  return std::nullopt;
}

namespace json_detail {
template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// A number only when it fits: a float read as an integer must be whole and in range
// (converting one that is not is undefined behaviour), a bool must be a boolean.
template <typename T>
bool ReadNumber(const Json& j, T& out) {
  using Limits = std::numeric_limits<T>;
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    if (j.is_number_unsigned()) {
      const auto value = j.get<uint64_t>();
      if (value > static_cast<uint64_t>(Limits::max())) return false;
      out = static_cast<T>(value);
      return true;
    }
    if (j.is_number_integer()) {
      const auto value = j.get<int64_t>();
      if constexpr (std::is_signed_v<T>) {
        if (value < static_cast<int64_t>(Limits::min()) || value > static_cast<int64_t>(Limits::max())) return false;
      } else {
        if (value < 0 || static_cast<uint64_t>(value) > static_cast<uint64_t>(Limits::max())) return false;
      }
      out = static_cast<T>(value);
      return true;
    }
    if (!j.is_number_float()) return false;
    const double value = j.get<double>();
    // max() + 1 is a power of two, exact as a double, so the bound is exact too.
    if (!std::isfinite(value) || value != std::trunc(value) || value < static_cast<double>(Limits::min()) ||
        value >= static_cast<double>(Limits::max()) + 1.0) {
      return false;
    }
    out = static_cast<T>(value);
    return true;
  } else {
    if (!j.is_number()) return false;
    const double value = j.get<double>();
    if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(Limits::max())) return false;
    out = static_cast<T>(value);
    return true;
  }
}

// Reads one value onto `out`; false, with `out` untouched, when the JSON does not fit its type.
template <typename T>
bool ReadValue(const Json& j, T& out) {
  if constexpr (std::is_arithmetic_v<T>) {
    return ReadNumber(j, out);
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array()) return false;
    T values;
    values.reserve(j.size());
    for (const Json& element : j) {
      typename T::value_type value{};
      if (!ReadValue(element, value)) return false;
      values.push_back(std::move(value));
    }
    out = std::move(values);
    return true;
  } else {
    try {
      T value = out;
      j.get_to(value);
      out = std::move(value);
      return true;
    } catch (const nlohmann::json::exception&) {
      return false;
    }
  }
}

// Reads one member onto `out` when it is present and of a usable type; otherwise keeps `out`.
template <typename T>
void ReadMember(const Json& j, const char* name, T& out) {
  auto it = j.find(name);
  if (it == j.end() || it->is_null()) return;
  (void)ReadValue(*it, out);  // a member of the wrong type keeps its default
}

// An optional member becomes present when the JSON has it (applied onto its current value).
template <typename T>
void ReadMember(const Json& j, const char* name, std::optional<T>& out) {
  auto it = j.find(name);
  if (it == j.end() || it->is_null()) return;
  T value = out ? *out : T{};
  if (ReadValue(*it, value)) out = std::move(value);
}
}  // namespace json_detail

}  // namespace wg

// Declares to_json / from_json for a record whose JSON keys are its member names.
// Reading applies the members present onto the record as it is (its defaults),
// ignores unknown keys and keeps a member whose value has the wrong type.
#define WG_JSON_READ_MEMBER(member) ::wg::json_detail::ReadMember(nlohmann_json_j, #member, nlohmann_json_t.member);
#define WG_JSON_WRITE_MEMBER(member) nlohmann_json_j[#member] = nlohmann_json_t.member;
#define WG_JSON_RECORD(Type, ...)                                                   \
  inline void to_json(::wg::Json& nlohmann_json_j, const Type& nlohmann_json_t) {   \
    nlohmann_json_j = ::wg::Json::object();                                         \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(WG_JSON_WRITE_MEMBER, __VA_ARGS__))    \
  }                                                                                 \
  inline void from_json(const ::wg::Json& nlohmann_json_j, Type& nlohmann_json_t) { \
    if (!nlohmann_json_j.is_object()) return;                                       \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(WG_JSON_READ_MEMBER, __VA_ARGS__))     \
  }

// Declares to_json (the stored number) and from_json (number or name) for an
// enumeration with an EnumNames specialisation. A name that is unknown keeps the value.
// NOLINTBEGIN(bugprone-macro-parentheses): E names a type, which cannot be parenthesised
#define WG_JSON_ENUM(E)                                                               \
  inline void to_json(::wg::Json& j, const E& value) { j = static_cast<int>(value); } \
  inline void from_json(const ::wg::Json& j, E& value) {                              \
    if (auto parsed = ::wg::EnumFromJson<E>(j)) value = *parsed;                      \
  }
// NOLINTEND(bugprone-macro-parentheses)
