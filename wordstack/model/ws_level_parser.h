// Parsers of a word-stack level: one level-table line, or one answers page of an outside source.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wordstack/model/ws_level_model.h"

namespace wg {

class WSLevelParser {
 public:
  virtual ~WSLevelParser() = default;
  WSLevelParser(const WSLevelParser&) = default;
  WSLevelParser& operator=(const WSLevelParser&) = default;

  // Absent until a parse succeeds.
  std::optional<WSLevelModel> LevelModel;

  // One answers page of the parser's source.
  virtual void Parse(int level, std::string_view webRawData) = 0;
  // One level-table line (not the header): level_id, word_list, prefix_layout, theme.
  virtual void ParseRSV(int level, std::string_view tsvRawData);

  // The table line of LevelModel without line end; "N\t\t\t" when there is no level.
  [[nodiscard]] std::string ParseLevelToJsonString() const;
  [[nodiscard]] int Level() const { return _level; }

 protected:
  explicit WSLevelParser(int level) : _level(level) {}
  // Runs the subclass's parse; called from the subclass constructors, where the override is live.
  void Run(std::string_view rawData, bool isTSV);
  [[nodiscard]] virtual std::string_view IdPrefix() const = 0;
  void LogParsed() const;
  // A page's title (references still in) and words become LevelModel, unless the page is unfit.
  void TakePage(int level, std::string_view rawTitle, const std::vector<std::string>& words);

  int32_t _level = 0;
};

class WordStackLevelParser : public WSLevelParser {
 public:
  WordStackLevelParser(int level, std::string_view webRawData, bool isTSV);
  void Parse(int level, std::string_view webRawData) override;
  using WSLevelParser::ParseRSV;

 protected:
  [[nodiscard]] std::string_view IdPrefix() const override { return "WS_"; }
};

class WordCrushLevelParser : public WSLevelParser {
 public:
  WordCrushLevelParser(int level, std::string_view webRawData, bool isTSV);
  void Parse(int level, std::string_view webRawData) override;
  using WSLevelParser::ParseRSV;

 protected:
  [[nodiscard]] std::string_view IdPrefix() const override { return "WC_"; }
};

// Words as one JSON array, escaped where needed: ["cat","dog"] for plain words.
[[nodiscard]] std::string WordListToJson(const std::vector<std::string>& words);
// The level number of an Id: "WS_007" → 7, also for the "WC_" prefix; nullopt when it is none.
[[nodiscard]] std::optional<int> LevelNumberFromId(std::string_view id);
// A title fit for one table field: tabs and line breaks become spaces, other control characters go.
[[nodiscard]] std::string TitleForTableField(std::string_view title);
// Splits a line at every tab; empty fields count.
[[nodiscard]] std::vector<std::string_view> SplitTableFields(std::string_view line);

}  // namespace wg
