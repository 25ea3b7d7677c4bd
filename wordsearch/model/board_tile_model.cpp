// Board tiles and their save record.
#include "wordsearch/model/board_tile_model.h"

#include <string>

#include "core/game_constants.h"

namespace wg {

// Turns tile records into JSON and back, and handles a live tile's letter and display state. A
// tile fills its own record through ToRawData, and to_json writes that record out.
void to_json(Json& j, const BoardTileDataModel& m) {
  j = Json{{"character", std::string(1, m.character)},
           {"posX", m.posX},
           {"posY", m.posY},
           {"isFakeTile", m.isFakeTile},
           {"displayType", m.displayType}};
}

void from_json(const Json& j, BoardTileDataModel& m) {
  if (!j.is_object()) return;
  if (auto it = j.find("character"); it != j.end()) {
    if (it->is_string() && it->get_ref<const std::string&>().size() == 1) {
      m.character = it->get_ref<const std::string&>()[0];
    } else if (it->is_number_integer()) {
      const auto code = it->get<int64_t>();
      // Codes 1 to 127 are accepted, so 65 gives 'A'; 0, negative and larger numbers leave the
      // letter unchanged.
      if (code > 0 && code < 128) m.character = static_cast<char>(code);
    }
  }
  json_detail::ReadMember(j, "posX", m.posX);
  json_detail::ReadMember(j, "posY", m.posY);
  json_detail::ReadMember(j, "isFakeTile", m.isFakeTile);
  json_detail::ReadMember(j, "displayType", m.displayType);
}

BoardTileModel::BoardTileModel(CharacterModel characterModel, BoardPositionModel boardPositionModel, bool isFakeTile,
                               TileDisplayType displayType)
    : _isFakeTile(isFakeTile),
      _displayType(displayType),
      _characterModel(characterModel),
      _boardPositionModel(boardPositionModel) {}

char BoardTileModel::GetCharacter(bool revealHiddenChar) const {
  if (_displayType == TileDisplayType::HIDDEN && !revealHiddenChar) return GameConstants::HIDDEN_CHARACTER_DISPLAY;
  return _characterModel.character;
}

// Refreshes the tile's single record and returns a reference to it, so a later call overwrites
// what an earlier reference shows. The real letter is stored even while the tile is hidden.
const BoardTileDataModel& BoardTileModel::ToRawData() {
  _dataModel.character = _characterModel.character;
  _dataModel.posX = _boardPositionModel.x;
  _dataModel.posY = _boardPositionModel.y;
  _dataModel.isFakeTile = _isFakeTile;
  _dataModel.displayType = static_cast<int32_t>(_displayType);
  return _dataModel;
}

void BoardTileModel::ChangeDisplayType(TileDisplayType type) {
  // The state changes before the event, so handlers already read the new type; setting the same
  // type again still raises it.
  _displayType = type;
  OnDisplayTypeChanged.Invoke();
}

}  // namespace wg
