// Level table loading and checks.
#include "wordsearch/model/level_data_model.h"

#include "core/game_constants.h"
#include "core/game_types.h"

namespace wg {

// Loading and validation are separate steps. Loading gives up at the first obstacle, be it an
// absent file, text that is no JSON object or a document without an items array, and does not
// judge the rows. Validation changes nothing and returns every problem it finds, so an empty list
// means the table passed.
std::optional<LevelDataModelWrapper> LoadLevelTable(const Resources& resources, std::string* error) {
  auto path = resources.Find(kLevelDataFilePath);
  auto text = path ? ReadTextFile(*path) : std::nullopt;
  if (!text) {
    if (error) *error = "file is missing";
    return std::nullopt;
  }
  std::string parseError;
  auto json = ParseJsonObject(*text, &parseError);
  if (!json) {
    if (error) *error = parseError;
    return std::nullopt;
  }
  if (!json->contains("items") || !(*json)["items"].is_array()) {
    if (error) *error = "no \"items\" array";
    return std::nullopt;
  }
  LevelDataModelWrapper table;
  from_json(*json, table);
  return table;
}

std::vector<std::string> ValidateLevelTable(const LevelDataModelWrapper& table) {
  std::vector<std::string> problems;
  if (table.items.size() < 19) {
    problems.push_back("the table has " + std::to_string(table.items.size()) + " rows; at least 19 are needed");
  }
  // Tests do not stop at the first problem, so one row can add several entries. Rows are reported
  // counting from 1.
  for (std::size_t i = 0; i < table.items.size(); ++i) {
    const LevelDataModel& row = table.items[i];
    const std::string where = "row " + std::to_string(i + 1) + ": ";
    const auto mode = EnumFromName<GameMode>(row.GameMode);
    // TIME_CHALLENGE and TOTAL are known names but not table modes; PuzzleGeneratorManager would
    // play such a row as NORMAL.
    if (!mode || *mode == GameMode::TIME_CHALLENGE || *mode == GameMode::TOTAL) {
      problems.push_back(where + "unknown mode \"" + row.GameMode + "\"");
    }
    if (row.MinLetters < GameConstants::MIN_WORD_LENGTH || row.MaxLetters > GameConstants::MAX_WORD_LENGTH ||
        row.MinLetters > row.MaxLetters) {
      problems.push_back(where + "word lengths " + std::to_string(row.MinLetters) + ".." +
                         std::to_string(row.MaxLetters) + " outside 3..10");
    }
    if (row.BoardSize < 3 || row.BoardSize > GameConstants::MAX_BOARD_SIZE) {
      problems.push_back(where + "board size " + std::to_string(row.BoardSize) + " outside 3..15");
    }
    if (row.BoardSize < row.MaxLetters) {
      problems.push_back(where + "words of " + std::to_string(row.MaxLetters) + " letters cannot fit a board of " +
                         std::to_string(row.BoardSize));
    }
    // The budget must pay for at least one shortest word and cannot exceed the number of cells:
    // with MinLetters 3 and a board of 8, from 3 to 64.
    if (row.Point < row.MinLetters || row.Point > row.BoardSize * row.BoardSize) {
      problems.push_back(where + "letter budget " + std::to_string(row.Point) + " does not suit the board");
    }
  }
  return problems;
}

}  // namespace wg
