// HTML character references to UTF-8.
#include "wordstack/model/html_character_references.h"

#include <array>
#include <cstdint>
#include <utility>

#include "engine/platform/utf8.h"

namespace wg {
namespace {

// Replaces HTML character references with UTF-8 in one pass from left to right.
// DecodeHtmlCharacterReferences cuts out the text between '&' and ';', and ReferenceValue turns it
// into a code point, by arithmetic for the numeric form and by this table for names. A value of 0
// means the text is no known reference, and it is then copied unchanged. Names match by exact
// case.
constexpr std::array<std::pair<std::string_view, char32_t>, 24> kNamed = {{
    {"amp", U'&'},      {"lt", U'<'},      {"gt", U'>'},      {"quot", U'"'},    {"apos", U'\''},   {"nbsp", 0xA0},
    {"ndash", 0x2013},  {"mdash", 0x2014}, {"lsquo", 0x2018}, {"rsquo", 0x2019}, {"ldquo", 0x201C}, {"rdquo", 0x201D},
    {"hellip", 0x2026}, {"copy", 0xA9},    {"reg", 0xAE},     {"trade", 0x2122}, {"eacute", 0xE9},  {"egrave", 0xE8},
    {"aacute", 0xE1},   {"agrave", 0xE0},  {"ccedil", 0xE7},  {"ntilde", 0xF1},  {"ouml", 0xF6},    {"uuml", 0xFC},
}};

// The code point of the reference body between '&' and ';', or 0 when it is none we know.
char32_t ReferenceValue(std::string_view body) {
  if (body.size() >= 2 && body[0] == '#') {
    const bool hex = body[1] == 'x' || body[1] == 'X';
    std::string_view digits = body.substr(hex ? 2 : 1);
    // Eight digits at most keep value within 32 bits: hex FFFFFFFF just fits, and the range test
    // below then rejects it.
    if (digits.empty() || digits.size() > 8) return 0;
    uint32_t value = 0;
    for (const char ch : digits) {
      int digit;
      if (ch >= '0' && ch <= '9') {
        digit = ch - '0';
      } else if (hex && ch >= 'a' && ch <= 'f') {
        digit = ch - 'a' + 10;
      } else if (hex && ch >= 'A' && ch <= 'F') {
        digit = ch - 'A' + 10;
      } else {
        return 0;
      }
      value = value * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
    }
    // Surrogates, NUL and values past Unicode are not characters.
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    return static_cast<char32_t>(value);
  }
  for (const auto& [name, value] : kNamed) {
    if (name == body) return value;
  }
  return 0;
}

}  // namespace

std::string DecodeHtmlCharacterReferences(std::string_view text) {
  std::string out;
  // A reference takes at least four bytes, as in &#9;, and a UTF-8 character at most four, so the
  // output never outgrows this.
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '&') {
      // References are short; a far ';' belongs to other text.
      const std::size_t end = text.find(';', i + 1);
      if (end != std::string_view::npos && end - i <= 12) {
        if (const char32_t value = ReferenceValue(text.substr(i + 1, end - i - 1))) {
          AppendUtf8(out, value);
          // Decoded text is not read again, so &amp;lt; gives &lt; and is not decoded a second
          // time.
          i = end + 1;
          continue;
        }
      }
    }
    out += text[i];
    ++i;
  }
  return out;
}

}  // namespace wg
