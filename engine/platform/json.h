// JSON records by field name over nlohmann/json: lenient reading onto defaults, enums by number or name.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

namespace wg {

using Json = nlohmann::json;

// Parses text without throwing; on failure returns nullopt and, when given, the reason.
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
// Reads one member onto `out` when it is present and of a usable type; otherwise keeps `out`.
template <typename T>
void ReadMember(const Json& j, const char* name, T& out) {
  auto it = j.find(name);
  if (it == j.end() || it->is_null()) return;
  try {
    T value = out;
    it->get_to(value);
    out = std::move(value);
  } catch (const nlohmann::json::exception&) {
    // A member of the wrong type keeps its default.
  }
}

// An optional member becomes present when the JSON has it (applied onto its current value).
template <typename T>
void ReadMember(const Json& j, const char* name, std::optional<T>& out) {
  auto it = j.find(name);
  if (it == j.end() || it->is_null()) return;
  try {
    T value = out ? *out : T{};
    it->get_to(value);
    out = std::move(value);
  } catch (const nlohmann::json::exception&) {
  }
}
}  // namespace json_detail

}  // namespace wg

// Declares to_json / from_json for a record whose JSON keys are its member names.
// Reading applies the members present onto the record as it is (its defaults),
// ignores unknown keys and keeps a member whose value has the wrong type.
#define WG_JSON_READ_MEMBER(member) ::wg::json_detail::ReadMember(nlohmann_json_j, #member, nlohmann_json_t.member);
#define WG_JSON_WRITE_MEMBER(member) nlohmann_json_j[#member] = nlohmann_json_t.member;
#define WG_JSON_RECORD(Type, ...)                                                           \
  inline void to_json(::wg::Json& nlohmann_json_j, const Type& nlohmann_json_t) {          \
    nlohmann_json_j = ::wg::Json::object();                                                 \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(WG_JSON_WRITE_MEMBER, __VA_ARGS__))            \
  }                                                                                         \
  inline void from_json(const ::wg::Json& nlohmann_json_j, Type& nlohmann_json_t) {        \
    if (!nlohmann_json_j.is_object()) return;                                               \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(WG_JSON_READ_MEMBER, __VA_ARGS__))             \
  }

// Declares to_json (the stored number) and from_json (number or name) for an
// enumeration with an EnumNames specialisation. A name that is unknown keeps the value.
#define WG_JSON_ENUM(E)                                                          \
  inline void to_json(::wg::Json& j, const E& value) { j = static_cast<int>(value); } \
  inline void from_json(const ::wg::Json& j, E& value) {                         \
    if (auto parsed = ::wg::EnumFromJson<E>(j)) value = *parsed;                 \
  }
