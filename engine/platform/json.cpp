// JSON parsing at the edge where stored or shipped text is read.
#include "engine/platform/json.h"

namespace wg {

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
  Json result = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (result.is_discarded()) {
    if (error) {
      try {
        const Json ignored = Json::parse(text.begin(), text.end());
        (void)ignored;
      } catch (const Json::exception& e) {
        *error = e.what();
      }
    }
    return std::nullopt;
  }
  return result;
}

std::optional<Json> ParseJsonObject(std::string_view text, std::string* error) {
  auto result = ParseJson(text, error);
  if (result && !result->is_object()) {
    if (error) *error = "not a JSON object";
    return std::nullopt;
  }
  return result;
}

}  // namespace wg
