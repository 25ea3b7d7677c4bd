// JSON parsing at the edge where stored or shipped text is read.
#include "engine/platform/json.h"

namespace wg {

// Turns text into JSON values without letting a parse error escape as an exception. The nesting
// depth is scanned first, then the text is parsed, and the object variant adds a check on the type
// of the result.
bool JsonDepthWithin(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so \" does not end the string.
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
  if (!JsonDepthWithin(text, kMaxJsonDepth)) {
    if (error) *error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    return std::nullopt;
  }
  Json result = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (result.is_discarded()) {
    if (error) {
      try {
        // The quiet parse gives no reason, so a failed text is parsed again with exceptions on,
        // only when the caller wants the message.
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
