// A record's JSON text with its members in the record's own order (the JSON object sorts them by name).
#pragma once

#include <initializer_list>
#include <string>

#include "engine/platform/json.h"

namespace wg {

// The members named in `order` first, in that order, then any others.
[[nodiscard]] inline std::string OrderedRecordText(const Json& record, std::initializer_list<const char*> order) {
  nlohmann::ordered_json ordered = nlohmann::ordered_json::object();
  for (const char* name : order) {
    if (auto it = record.find(name); it != record.end()) ordered[name] = *it;
  }
  for (const auto& [name, value] : record.items()) {
    if (!ordered.contains(name)) ordered[name] = value;
  }
  return ordered.dump();
}

}  // namespace wg
