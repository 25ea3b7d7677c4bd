// Decoding of HTML character references ("&amp;", "&#39;", "&#x2019;") in text taken from web pages.
#pragma once

#include <string>
#include <string_view>

namespace wg {

// Named references of the common set and every numeric one become their UTF-8 text;
// anything that is not a reference we know stays as it stands.
[[nodiscard]] std::string DecodeHtmlCharacterReferences(std::string_view text);

}  // namespace wg
