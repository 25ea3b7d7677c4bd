// Appends analytics events to a JSON-lines file; a failure to write is logged once and otherwise ignored.
#include "services/analytics/json_lines_analytics_sink.h"

#include <fstream>
#include <system_error>

#include "engine/platform/clock.h"
#include "engine/platform/json.h"
#include "engine/platform/log.h"
#include "engine/platform/user_folder.h"

namespace wg {

JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(std::filesystem::path file) : _file(std::move(file)) {}

std::filesystem::path JsonLinesAnalyticsSink::DefaultFile() { return UserDataFolder() / kFileName; }

std::string JsonLinesAnalyticsSink::ToJsonLine(const AnalyticsEvent& event) {
  Json parameters = Json::object();
  // A plain pair, not a structured binding: clang 14 cannot capture bindings in a lambda.
  for (const auto& entry : event.parameters) {
    const std::string& key = entry.first;
    std::visit([&](const auto& v) { parameters[key] = v; }, entry.second);
  }
  Json line = Json::object();
  line["name"] = event.name;
  line["parameters"] = std::move(parameters);
  line["time"] = FormatIsoUtc(event.utcMillis);
  // Replace rather than throw on a context text that is not valid UTF-8.
  return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void JsonLinesAnalyticsSink::Send(const AnalyticsEvent& event) {
  std::error_code error;
  if (_file.has_parent_path()) std::filesystem::create_directories(_file.parent_path(), error);
  std::ofstream out(_file, std::ios::app | std::ios::binary);
  if (out) out << ToJsonLine(event) << '\n';
  if (!out && !_warned) {
    _warned = true;
    Log::Warning("Analytics: cannot write to " + _file.string() + "; events are dropped");
  }
}

}  // namespace wg
