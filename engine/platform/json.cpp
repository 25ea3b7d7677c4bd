// JSON parsing at the edge where stored or shipped text is read.
#include "engine/platform/json.h"

#include "engine/platform/json_limits.h"

namespace wg {
namespace {
// The library quotes the last token read, which may be the whole of a long text.
std::string ShortParseError(std::string_view what) {
  constexpr std::string_view kLastRead = "; last read: '";
  const std::size_t at = what.find(kLastRead);
  if (at == std::string_view::npos) return std::string(what.substr(0, 200));
  std::string_view token = what.substr(at + kLastRead.size());
  if (!token.empty() && token.back() == '\'') token.remove_suffix(1);
  return std::string(what.substr(0, at)) + "; last read: " + QuotedPrefix(token);
}
}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
  if (JsonNestingDepth(text) > kMaxJsonDepth) {
    if (error) *error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    return std::nullopt;
  }
  Json result = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (result.is_discarded()) {
    if (error) {
      try {
        const Json ignored = Json::parse(text.begin(), text.end());
        (void)ignored;
      } catch (const Json::exception& e) {
        *error = ShortParseError(e.what());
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
