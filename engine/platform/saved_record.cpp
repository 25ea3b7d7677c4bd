// Saved records: a corrupt one is moved to a side key with an error, never silently overwritten.
#include "engine/platform/saved_record.h"

#include <cmath>

#include "engine/platform/log.h"

namespace wg {
namespace {
constexpr std::size_t kQuotedPrefix = 40;

// A value as it may appear in a message: at most a short prefix of its text.
std::string Quote(const Json& value) {
  std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (text.size() > kQuotedPrefix) text = text.substr(0, kQuotedPrefix) + "...";
  return text;
}

bool SameNumber(const Json& given, const Json& read) {
  if (read.is_number_float() || given.is_number_float()) {
    const double a = given.get<double>(), b = read.get<double>();
    // A float member gives back its own rounding of the text's number.
    return a == b || std::fabs(a - b) <= 1e-6 * std::fmax(std::fabs(a), std::fabs(b));
  }
  return given == read;
}

std::string Compare(const Json& given, const Json& read, const std::string& path) {
  if (given.is_object() && read.is_object()) {
    for (const auto& [name, value] : given.items()) {
      auto it = read.find(name);
      if (it == read.end()) continue;  // unknown members are ignored
      std::string problem = Compare(value, *it, path.empty() ? name : path + "." + name);
      if (!problem.empty()) return problem;
    }
    return "";
  }
  if (given.is_array() && read.is_array() && given.size() == read.size()) {
    for (std::size_t i = 0; i < given.size(); ++i) {
      std::string problem = Compare(given[i], read[i], path + "[" + std::to_string(i) + "]");
      if (!problem.empty()) return problem;
    }
    return "";
  }
  if (given.is_number() && read.is_number() && SameNumber(given, read)) return "";
  if (given.type() == read.type() && given == read) return "";
  return "member \"" + path + "\" holds " + Quote(given) + ", not a value of its type and range";
}
}  // namespace

std::string CorruptRecordKey(const KeyValueStore& store, std::string_view key) {
  std::string base = std::string(key) + ".corrupt";
  if (!store.Has(base)) return base;
  for (int n = 2;; ++n) {
    std::string candidate = base + "." + std::to_string(n);
    if (!store.Has(candidate)) return candidate;
  }
}

std::string KeepCorruptRecord(KeyValueStore& store, std::string_view key, std::string_view why) {
  std::string sideKey = CorruptRecordKey(store, key);
  if (auto text = store.GetText(key)) {
    store.SetText(sideKey, *text);
  } else if (auto number = store.GetInteger(key)) {
    store.SetInteger(sideKey, *number);
  }
  // The parser's reason may quote the text; a short prefix is enough to find it.
  const std::string reason(why.substr(0, 200));
  Log::Error("Saved record \"" + std::string(key) + "\" is corrupt (" + reason + "); kept under \"" + sideKey +
             "\", starting from a fresh record");
  return sideKey;
}

std::optional<Json> ReadSavedRecord(KeyValueStore& store, std::string_view key) {
  if (!store.Has(key)) return std::nullopt;
  const auto text = store.GetText(key);
  std::string reason = "it is not text";
  if (text) {
    if (auto json = ParseJsonObject(*text, &reason)) return json;
  }
  KeepCorruptRecord(store, key, reason);
  return Json::object();
}

void StoreSavedRecord(KeyValueStore& store, std::string_view key, const Json& record, std::string_view logPrefix) {
  const std::string text = record.dump();
  Log::Info(std::string(logPrefix) + text);
  store.SetText(key, text);
}

std::string FindUnreadMember(const Json& given, const Json& read) { return Compare(given, read, ""); }

}  // namespace wg
