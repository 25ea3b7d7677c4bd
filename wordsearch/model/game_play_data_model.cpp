// Parsing and checking a saved word-search level.
#include "wordsearch/model/game_play_data_model.h"

#include <algorithm>
#include <set>

#include "core/game_types.h"
#include "core/word_search_utils.h"
#include "engine/platform/saved_record.h"

namespace wg {
namespace {

// Larger than any board the generator grows to in practice, small enough that a corrupt size cannot exhaust memory.
constexpr int32_t kLargestSavedBoard = 64;

bool IsLowerLetter(char c) { return c >= 'a' && c <= 'z'; }

// The false return lets a check report and leave in one statement. The reason is stored only when
// the caller passed a place for it, so a null pointer is allowed.
bool Fail(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return false;
}

// Has to pass before CheckWords runs: a side of 1 to 64 with exactly side × side tiles is what
// keeps the tile index computed there within the vector.
bool CheckBoard(const GamePlayDataModel& data, std::string* error) {
  const int32_t side = data.boardSize;
  if (side < 1 || side > kLargestSavedBoard)
    return Fail(error, "board size " + std::to_string(side) + " is not usable");
  if (data.boardTileData.size() != static_cast<std::size_t>(side) * static_cast<std::size_t>(side)) {
    return Fail(error, "board size " + std::to_string(side) + " needs " + std::to_string(side * side) +
                           " tiles, the save has " + std::to_string(data.boardTileData.size()));
  }
  for (std::size_t i = 0; i < data.boardTileData.size(); ++i) {
    const BoardTileDataModel& tile = data.boardTileData[i];
    // Entries run column by column, so with a side of 5 entry 7 must claim x = 7 / 5 = 1 and y = 7
    // % 5 = 2. CheckWords finds tiles by entry while the restore places them by posX and posY;
    // this test makes both agree and rules out a cell given twice or left out.
    const auto x = static_cast<int32_t>(i) / side;
    const auto y = static_cast<int32_t>(i) % side;
    if (tile.posX != x || tile.posY != y) {
      return Fail(error, "tile " + std::to_string(i) + " claims cell (" + std::to_string(tile.posX) + ", " +
                             std::to_string(tile.posY) + ") instead of (" + std::to_string(x) + ", " +
                             std::to_string(y) + ")");
    }
    if (!IsLowerLetter(tile.character)) return Fail(error, "tile " + std::to_string(i) + " holds no letter");
    // The number is cast to TileDisplayType when the level is restored, so it is bounded here
    // first.
    if (tile.displayType < 0 || tile.displayType > static_cast<int32_t>(TileDisplayType::CLEARED)) {
      return Fail(error, "tile " + std::to_string(i) + " has display type " + std::to_string(tile.displayType));
    }
  }
  return true;
}

bool CheckWords(const GamePlayDataModel& data, std::string* error) {
  if (data.words.empty()) return Fail(error, "no words");
  const int32_t side = data.boardSize;
  for (const WordDataModel& word : data.words) {
    const std::string name = "word \"" + word.word + "\"";
    // The empty word needs its own test, because all_of is true for an empty range and the letter
    // loop below would have nothing to refuse.
    if (word.word.empty() || !std::all_of(word.word.begin(), word.word.end(), IsLowerLetter)) {
      return Fail(error, name + " is not lower-case letters");
    }
    if (word.direction < 0 || word.direction > 7) return Fail(error, name + " has no direction");
    if (word.wordType < 0 || word.wordType > static_cast<int32_t>(WordType::HIDDEN_FIRST_LETTER)) {
      return Fail(error, name + " has word type " + std::to_string(word.wordType));
    }
    const Vector2Int step = DirectionStep(static_cast<WordDirection>(word.direction));
    // Walks the word from its start cell and compares letter by letter. On a board of side 5, a
    // three-letter word at (2, 1) with step (1, 0) reads entries 11, 16 and 21.
    for (std::size_t i = 0; i < word.word.size(); ++i) {
      const int32_t x = word.startPosX + static_cast<int32_t>(i) * step.x;
      const int32_t y = word.startPosY + static_cast<int32_t>(i) * step.y;
      // Each coordinate is tested before the index is formed, because a wrong y can still give a
      // valid entry: with side 5, (1, 5) would be entry 10, which is the tile at (2, 0).
      if (x < 0 || y < 0 || x >= side || y >= side) return Fail(error, name + " lies outside the board");
      const BoardTileDataModel& tile = data.boardTileData[static_cast<std::size_t>(x) * static_cast<std::size_t>(side) +
                                                          static_cast<std::size_t>(y)];
      if (tile.character != word.word[i]) return Fail(error, name + " does not read on the board");
    }
  }
  // Being a set, this holds a word listed twice as one entry, so such a word may still appear only
  // once among the found words.
  std::set<std::string> listed;
  for (const WordDataModel& word : data.words) listed.insert(word.word);
  std::set<std::string> found;
  for (const std::string& word : data.foundWords) {
    if (!listed.contains(word)) return Fail(error, "found word \"" + word + "\" is not listed");
    if (!found.insert(word).second) return Fail(error, "found word \"" + word + "\" appears twice");
  }
  return true;
}

}  // namespace

// Goes from text to JSON object to record to board and words, each stage relying on the one
// before, and stops at the first problem.
std::optional<GamePlayDataModel> ParseGamePlayData(std::string_view text, std::string* error) {
  std::string parseError;
  auto json = ParseJsonObject(text, &parseError);
  if (!json) {
    Fail(error, "not a JSON object: " + parseError);
    return std::nullopt;
  }
  GamePlayDataModel data;
  from_json(*json, data);
  // A member of the wrong type or out of range was skipped by the reader: the save is not the level it claims.
  Json written;
  to_json(written, data);
  if (std::string problem = FindUnreadMember(*json, written); !problem.empty()) {
    Fail(error, problem);
    return std::nullopt;
  }
  // Presence is tested on the document, since the record's default gameMode of 0 would pass the
  // range test below. The found words and the butterfly members are not required here.
  if (!json->contains("gameMode") || !json->contains("boardSize") || !json->contains("words") ||
      !json->contains("boardTileData")) {
    Fail(error, "gameMode, boardSize, words or boardTileData is missing");
    return std::nullopt;
  }
  if (data.gameMode < 0 || data.gameMode > static_cast<int32_t>(GameMode::TIME_CHALLENGE)) {
    Fail(error, "unknown game mode " + std::to_string(data.gameMode));
    return std::nullopt;
  }
  // The order matters: the short circuit keeps CheckWords from indexing a board whose size and
  // tile count have not been confirmed.
  if (!CheckBoard(data, error) || !CheckWords(data, error)) return std::nullopt;
  return data;
}

}  // namespace wg

namespace wg {
namespace {
// True when the text is written as it is between quotes: printable ASCII. Anything else takes the document's
// own escaping (or its refusal of a text that is not UTF-8).
bool IsPlainText(std::string_view text) {
  for (const char c : text) {
    // Where char is signed, bytes from 0x80 up are negative; the cast lets both limits compare
    // them as 128 to 255.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x80) return false;
  }
  return true;
}

// Appends JSON to one string, with _first telling whether the next item goes without a comma.
// Open('{'), two Member calls and Close('}') give {"posX":1,"posY":2}. Nothing checks that
// brackets match or that a key gets a value; the caller has to keep to that.
class RecordText {
 public:
  void Key(const char* key) {
    Separate();
    _text += '"';
    _text += key;
    _text += "\":";
    _first = true;  // the value follows the colon without a comma
  }
  void Number(int64_t value) {
    Separate();
    _text += std::to_string(value);
  }
  void Boolean(bool value) {
    Separate();
    _text += value ? "true" : "false";
  }
  // Escapes only the quote and the backslash, so the text must have passed IsPlainText; a control
  // character would go out raw and break the JSON.
  void Text(std::string_view value) {
    Separate();
    _text += '"';
    for (const char c : value) {
      if (c == '"' || c == '\\') _text += '\\';
      _text += c;
    }
    _text += '"';
  }
  // A member and its value: a number, true or false, or a text.
  void Member(const char* key, int32_t value) {
    Key(key);
    Number(value);
  }
  void Member(const char* key, bool value) {
    Key(key);
    Boolean(value);
  }
  // Text must arrive as a string or string_view: a bare character pointer would pick the bool
  // overload, because pointer to bool is a standard conversion and string_view needs a
  // user-defined one.
  void Member(const char* key, std::string_view value) {
    Key(key);
    Text(value);
  }
  void Open(char bracket) {
    Separate();
    _text += bracket;
    _first = true;
  }
  // Clearing the flag gives the next sibling its comma, even after an empty array, where Open had
  // left it set.
  void Close(char bracket) {
    _text += bracket;
    _first = false;
  }
  std::string Take() { return std::move(_text); }

 private:
  void Separate() {
    if (!_first) _text += ',';
    _first = false;
  }
  std::string _text;
  bool _first = true;
};
}  // namespace

// Takes the direct path only if every word, found word and tile character is plain; otherwise the
// whole record goes through the JSON document. A member added to a record also needs a line below
// at its sorted place, or the two paths would write different text.
std::string GamePlayDataText(const GamePlayDataModel& data) {
  bool plain = true;
  for (const auto& word : data.words) plain = plain && IsPlainText(word.word);
  for (const auto& word : data.foundWords) plain = plain && IsPlainText(word);
  for (const auto& tile : data.boardTileData) plain = plain && IsPlainText(std::string_view(&tile.character, 1));
  if (!plain) {
    Json json;
    to_json(json, data);
    return json.dump();
  }
  // Members in the document's order: by name.
  RecordText out;
  out.Open('{');
  out.Member("boardSize", data.boardSize);
  out.Key("boardTileData");
  out.Open('[');
  for (const auto& tile : data.boardTileData) {
    out.Open('{');
    // The view is given a length of 1 because a single char has no terminating zero.
    out.Member("character", std::string_view(&tile.character, 1));
    out.Member("displayType", tile.displayType);
    out.Member("isFakeTile", tile.isFakeTile);
    out.Member("posX", tile.posX);
    out.Member("posY", tile.posY);
    out.Close('}');
  }
  out.Close(']');
  out.Member("butterflyBoxOpened", data.butterflyBoxOpened);
  out.Member("butterflyFound", data.butterflyFound);
  out.Key("foundWords");
  out.Open('[');
  for (const auto& word : data.foundWords) out.Text(word);
  out.Close(']');
  out.Member("gameMode", data.gameMode);
  out.Key("words");
  out.Open('[');
  for (const auto& word : data.words) {
    out.Open('{');
    out.Member("direction", word.direction);
    out.Member("hinted", word.hinted);
    out.Member("isSolved", word.isSolved);
    // Sorting is by byte value, so solvedDirection comes before solvedstartPosX: capital D is
    // lower than small s.
    out.Member("solvedDirection", word.solvedDirection);
    out.Member("solvedstartPosX", word.solvedstartPosX);
    out.Member("solvedstartPosY", word.solvedstartPosY);
    out.Member("startPosX", word.startPosX);
    out.Member("startPosY", word.startPosY);
    out.Member("word", word.word);
    out.Member("wordType", word.wordType);
    out.Close('}');
  }
  out.Close(']');
  out.Close('}');
  return out.Take();
}

}  // namespace wg
