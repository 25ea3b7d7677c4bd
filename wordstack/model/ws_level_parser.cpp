// Level-table lines and answers pages to level records, and level records back to table lines.
#include "wordstack/model/ws_level_parser.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/json_limits.h"
#include "engine/platform/log.h"
#include "engine/platform/utf8.h"
#include "wordstack/model/html_character_references.h"

namespace wg {
namespace {

// The text between `marker` (found at or after `from`) and the next `end`; nullopt when either is missing.
std::optional<std::string_view> TextAfterMarker(std::string_view page, std::string_view marker, std::string_view end,
                                                std::size_t from = 0, std::size_t* endPos = nullptr) {
  // The result is a view into page, so it is valid only as long as the page's text is. endPos is
  // written only on success and points at the end marker, from where a caller can search on.
  const std::size_t start = page.find(marker, from);
  if (start == std::string_view::npos) return std::nullopt;
  const std::size_t textStart = start + marker.size();
  const std::size_t stop = page.find(end, textStart);
  if (stop == std::string_view::npos) return std::nullopt;
  if (endPos) *endPos = stop;
  return page.substr(textStart, stop - textStart);
}

std::string_view Trim(std::string_view text) {
  // The cast is needed because std::isspace is undefined for negative char values, which bytes
  // above 127 can be.
  const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

std::string ToLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// A page's title goes to the log and into one table field: each run of control characters (CR, LF, NUL, …)
// becomes one space, and the ends are trimmed.
std::string CleanTitle(std::string_view title) {
  std::string out;
  // The space is held back until the next ordinary character, so "a\r\nb" becomes "a b" while a
  // run at the start or end adds nothing.
  bool gap = false;
  for (const char c : title) {
    const auto u = static_cast<unsigned char>(c);
    // Bytes from 0x80 up pass, so multi-byte UTF-8 characters stay whole.
    if (u < 0x20 || u == 0x7F) {
      gap = true;
      continue;
    }
    if (gap && !out.empty()) out += ' ';
    gap = false;
    out += c;
  }
  return std::string(Trim(out));
}

void LogParseError(int level, std::string_view reason) {
  std::string line = "WSLevelParser=ERROR= level: " + std::to_string(level);
  if (!reason.empty()) line += " " + std::string(reason);
  Log::Error(line);
}

// An answers page is someone else's text: its words must be letters only, as a dictionary's are (no path, markup
// or character reference rides into the table as a word), and its title must be UTF-8. Empty when it is fit.
std::string PageProblem(const std::vector<std::string>& words, std::string_view title) {
  // An empty word fails, but an empty list of words passes. The ranges are spelled out so that the
  // answer does not depend on the locale.
  for (const std::string& word : words) {
    const bool letters = !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
      return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
    if (!letters) return "word " + QuotedPrefix(word) + " is not letters only";
  }
  // Not quoted: its broken bytes would go on into the log.
  if (!IsValidUtf8(title)) return "the title is not valid UTF-8";
  return {};
}

}  // namespace

// Returns at least one field, even for an empty line: "a\t\tb" gives "a", "" and "b". The fields
// are views into line and must not outlive it.
std::vector<std::string_view> SplitTableFields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) {
      fields.push_back(line.substr(start));
      return fields;
    }
    fields.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
}

std::string WordListToJson(const std::vector<std::string>& words) {
  // Invalid UTF-8 is replaced rather than thrown on: a table line must always be written.
  return Json(words).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<int> LevelNumberFromId(std::string_view id) {
  // At most one prefix is removed, and none is required: "12" gives 12.
  for (const std::string_view prefix : {"WS_", "WC_"}) {
    if (id.substr(0, prefix.size()) == prefix) {
      id.remove_prefix(prefix.size());
      break;
    }
  }
  // Nine digits reach at most 999999999, which fits a 32-bit int, so the loop below cannot
  // overflow.
  if (id.empty() || id.size() > 9) return std::nullopt;
  int number = 0;
  for (const char c : id) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  return number;
}

// Replaces character by character, unlike CleanTitle, which joins runs: "a\r\nb" gets two spaces
// here. A tab or line break left in would split the table line.
std::string TitleForTableField(std::string_view title) {
  std::string out;
  for (const char c : title) {
    if (c == '\t' || c == '\n' || c == '\r') {
      out += ' ';
    } else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) {
      out += c;
    }
  }
  return out;
}

void WSLevelParser::Run(std::string_view rawData, bool isTSV) {
  if (isTSV) {
    ParseRSV(_level, rawData);
  } else {
    Parse(_level, rawData);
  }
}

// Shared last step of the page parsers. A refused page leaves LevelModel untouched, which is empty
// because the Parse overrides reset it first.
void WSLevelParser::TakePage(int level, std::string_view rawTitle, const std::vector<std::string>& words) {
  // References are decoded before cleaning, since one may stand for a control character that would
  // otherwise slip past CleanTitle.
  const std::string title = CleanTitle(DecodeHtmlCharacterReferences(rawTitle));
  if (const std::string problem = PageProblem(words, title); !problem.empty()) {
    LogParseError(level, problem);
    return;
  }
  // The empty layout text means that a level from a page has no fixed board.
  LevelModel.emplace(level, title, words, IdPrefix(), "");
  LogParsed();
}

void WSLevelParser::LogParsed() const {
  if (!LevelModel) return;
  Log::Info("WSLevelParser== level: " + std::to_string(_level) + " title: " + LevelModel->Title +
            " wordCount: " + std::to_string(LevelModel->WordList.size()));
}

// The reset comes first, so each early return below leaves LevelModel absent. The level number
// comes from the argument; the line's own first field is not read.
void WSLevelParser::ParseRSV(int level, std::string_view tsvRawData) {
  LevelModel.reset();
  // A line cut at LF from a CRLF text still ends in CR. It would stick to the title and make an
  // empty entry such as "12\t\t\t\r" look as if it had one.
  if (!tsvRawData.empty() && tsvRawData.back() == '\r') tsvRawData.remove_suffix(1);
  const auto fields = SplitTableFields(tsvRawData);
  if (fields.size() < 4) {
    LogParseError(level, "table line has " + std::to_string(fields.size()) + " fields, expected 4");
    return;
  }
  // A line with only its number is a valid gap in the table, as ParseLevelToJsonString writes it,
  // so it is logged as information and not as an error.
  if (fields[1].empty() && fields[2].empty() && fields[3].empty()) {
    Log::Info("WSLevelParser== level: " + std::to_string(level) + " has no level in the table");
    return;
  }
  std::string error;
  const auto words = ParseJson(fields[1], &error);
  if (!words || !words->is_array()) {
    LogParseError(level, "word_list is not a JSON array" + (error.empty() ? "" : ": " + error));
    return;
  }
  std::vector<std::string> wordList;
  for (const auto& word : *words) {
    if (!word.is_string()) {
      // Only its type: the entry is outside text of any size.
      LogParseError(level, std::string("word_list holds an entry that is not a text but a ") + word.type_name());
      return;
    }
    wordList.push_back(word.get<std::string>());
  }
  // The constructor below parses the layout again but would merely drop a bad one. Checking it
  // here rejects the whole level, instead of letting a level meant for a fixed board go on without
  // it.
  if (!fields[2].empty() && !ParseLayoutJson(fields[2], &error)) {
    LogParseError(level, "prefix_layout: " + error);
    return;
  }
  LevelModel.emplace(level, std::string(fields[3]), wordList, IdPrefix(), fields[2]);
}

std::string WSLevelParser::ParseLevelToJsonString() const {
  // The three tabs keep the line at four fields, so ParseRSV reads it back as a level that is not
  // there.
  if (!LevelModel) return std::to_string(_level) + "\t\t\t";
  int number = _level;
  // The number in the id wins over _level, as LevelModel is public and may have been replaced;
  // _level is only the fallback.
  if (const auto fromId = LevelNumberFromId(LevelModel->Id)) {
    number = *fromId;
  } else {
    Log::Warning("WSLevelParser== level id " + LevelModel->Id + " has no number, writing level " +
                 std::to_string(_level));
  }
  // A layout without rows is written as an empty field, so it reads back as no layout at all.
  const std::string layout = LevelModel->HasPrefixLayout() ? Json(*LevelModel->PrefixLayout).dump() : "";
  return std::to_string(number) + "\t" + WordListToJson(LevelModel->WordList) + "\t" + layout + "\t" +
         TitleForTableField(LevelModel->Title);
}

// The parse runs inside the constructor and reports failure only through an absent LevelModel, so
// test that before use.
WordStackLevelParser::WordStackLevelParser(int level, std::string_view webRawData, bool isTSV) : WSLevelParser(level) {
  Run(webRawData, isTSV);
}

void WordStackLevelParser::Parse(int level, std::string_view webRawData) {
  LevelModel.reset();
  std::size_t titleEnd = 0;
  // The title is required: without it the page is given up before any word is read.
  const auto title = TextAfterMarker(webRawData, "<h3>Hint: ", "</h3>", 0, &titleEnd);
  if (!title) {
    LogParseError(level, "no \"<h3>Hint: \" title on the page");
    return;
  }
  std::vector<std::string> words;
  constexpr std::string_view kWordMarker = "class=\"btn btn-outline words\">";
  std::size_t from = 0;
  while (true) {
    std::size_t end = 0;
    // Each search resumes at the closing tag of the word before, so the position always moves
    // forward and the loop ends when no further marker is found.
    const auto word = TextAfterMarker(webRawData, kWordMarker, "</a>", from, &end);
    if (!word) break;
    // The text is lower-cased but not trimmed, so a word with a space around it makes TakePage
    // refuse the page.
    words.push_back(ToLower(*word));
    from = end;
  }
  TakePage(level, *title, words);
}

WordCrushLevelParser::WordCrushLevelParser(int level, std::string_view webRawData, bool isTSV) : WSLevelParser(level) {
  Run(webRawData, isTSV);
}

// The level number is part of both title markers, so a page for another level gives no title and
// is refused.
void WordCrushLevelParser::Parse(int level, std::string_view webRawData) {
  LevelModel.reset();
  const std::string number = std::to_string(level);
  // The joined marker is a temporary that lives until the call is done; the result points into
  // webRawData, not into the marker.
  auto title = TextAfterMarker(webRawData, "<b>Word Crush Level " + number + " Answers with hint: ", "</b>");
  if (!title)
    title = TextAfterMarker(webRawData, "<b>Word Crush Level " + number + " Answers. Hint for this level is: ", "</b>");
  if (!title) {
    LogParseError(level, "");
    return;
  }
  const auto list = TextAfterMarker(webRawData, "<div class=\"soc_panel soc_panel_blue text-center\">", "</div>");
  if (!list) {
    LogParseError(level, "no word panel on the page");
    return;
  }
  std::vector<std::string> words;
  std::size_t start = 0;
  // With "cat, dog" (8 characters) the first turn takes "cat" and moves start to 4, the second
  // finds no comma, takes " dog", trims it and sets start to 9, which ends the loop. At start ==
  // size substr gives an empty view, so a trailing comma does no harm.
  while (start <= list->size()) {
    std::size_t comma = list->find(',', start);
    if (comma == std::string_view::npos) comma = list->size();
    // A stray comma would make an empty word that every cell "reads".
    const std::string_view word = Trim(list->substr(start, comma - start));
    if (!word.empty()) words.emplace_back(word);
    start = comma + 1;
  }
  TakePage(level, *title, words);
}

}  // namespace wg
