// Following the finger on the word-stack board.
#include "wordstack/model/ws_current_selecting_word_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace wg {

// Turns a drag into an ordered run of selected tiles, held as plain pointers with the root at
// index 0. StartConnectTile opens the run, DoUpdate converts each finger position into a direction
// and a distance, and OnConnectingTiles adds or drops tiles to match the straight run that far
// out. OnFingerReleased passes the outcome to the tiles and empties the run. Starting does not
// clear first, so a release must come between two starts, and the word and its cells must be read
// before that release.
void WSCurrentSelectingWordModel::StartConnectTile(IWSLetterTile* tile) {
  if (!tile) return;
  rootTile = tile;
  currentSelectedTiles.push_back(tile);
  tile->OnSelected(static_cast<int>(currentSelectedTiles.size()) - 1, false);
}

// The distance is the straight line to the finger, not its part along the chosen axis: a finger 3
// right and 4 up of the root gives 5 at about 37 degrees, so the run goes up as far as 5 reaches.
void WSCurrentSelectingWordModel::DoUpdate(Vector2 pos) {
  if (!rootTile) return;
  const WordDirection newDirection = GetDirectionByAngle(GetAngelBetweenRootTile(pos));
  const float distance = (pos - rootTile->WorldPosition()).Length();
  OnConnectingTiles(newDirection, distance, rootTile);
}

void WSCurrentSelectingWordModel::OnFingerReleased(ConnectActionStatus actionStatus, WordDirection wordDirection) {
  for (IWSLetterTile* tile : currentSelectedTiles) tile->OnDeselected(actionStatus, wordDirection);
  currentSelectedTiles.clear();
  rootTile = nullptr;
}

std::string WSCurrentSelectingWordModel::CurrentWord() const {
  std::string word;
  for (const IWSLetterTile* tile : currentSelectedTiles) word += tile->LetterModel().Letter();
  return word;
}

std::vector<Vector2Int> WSCurrentSelectingWordModel::GetCurrentSelectedTilesPos() const {
  std::vector<Vector2Int> cells;
  for (const IWSLetterTile* tile : currentSelectedTiles) cells.push_back(tile->LetterModel().Pos());
  return cells;
}

bool WSCurrentSelectingWordModel::IsSelected(const IWSLetterTile* tile) const {
  return std::find(currentSelectedTiles.begin(), currentSelectedTiles.end(), tile) != currentSelectedTiles.end();
}

IWSLetterTile* WSCurrentSelectingWordModel::OnConnectingTiles(WordDirection newDirection, float distance,
                                                              IWSLetterTile* startTile) {
  const bool changedDirection = newDirection != direction;
  if (changedDirection) {
    for (std::size_t i = 1; i < currentSelectedTiles.size(); ++i) {
      currentSelectedTiles[i]->OnDeselectedWithSound(ConnectActionStatus::NOTHING, static_cast<int>(i));
    }
    // The min matters for an empty selection: resizing straight to 1 would add a null tile.
    currentSelectedTiles.resize(std::min<std::size_t>(currentSelectedTiles.size(), 1));
    direction = newDirection;
  }
  GetTilesByDirection(startTile, newDirection, -1, allPossibleTileFromDirection);
  const Vector2 startPos = startTile->WorldPosition();
  // Walks the run, not the selection, so erasing from the selection leaves this loop intact. The
  // root stays in: its own distance is 0, which passes the range test for a drag length from 0 up.
  for (IWSLetterTile* tile : allPossibleTileFromDirection) {
    if (IsTileInDragRange(*tile, startPos, distance)) continue;
    const auto it = std::find(currentSelectedTiles.begin(), currentSelectedTiles.end(), tile);
    if (it == currentSelectedTiles.end()) continue;
    const int index = static_cast<int>(it - currentSelectedTiles.begin());
    currentSelectedTiles.erase(it);
    if (!changedDirection) tile->OnDeselectedWithSound(ConnectActionStatus::NOTHING, index);
  }
  // Added from near to far, so the selection order is also the letter order of CurrentWord.
  for (IWSLetterTile* tile : allPossibleTileFromDirection) {
    if (!IsTileInDragRange(*tile, startPos, distance) || IsSelected(tile)) continue;
    currentSelectedTiles.push_back(tile);
    tile->OnSelected(static_cast<int>(currentSelectedTiles.size()) - 1, changedDirection);
  }
  return allPossibleTileFromDirection.empty() ? nullptr : allPossibleTileFromDirection.back();
}

void WSCurrentSelectingWordModel::GetTilesByDirection(IWSLetterTile* startTile, WordDirection runDirection, int length,
                                                      std::vector<IWSLetterTile*>& tiles) const {
  tiles.clear();
  if (!startTile) return;
  const Vector2Int step = GetCharPasFactorBaseOnWordDirection(runDirection);
  Vector2Int cell = startTile->LetterModel().Pos();
  while (length < 0 || static_cast<int>(tiles.size()) < length) {
    // Negative cells stop here, before the lookup; gaps and the far edges end the run through a
    // null tile.
    if (cell.x < 0 || cell.y < 0) break;
    IWSLetterTile* tile = _letterBoardViewModel.GetWSLetterTileViewModelByPos(cell.x, cell.y);
    if (!tile) break;
    tiles.push_back(tile);
    // A step of (0, 0) would read the start tile for ever.
    if (step == Vector2Int{0, 0}) break;
    cell = {cell.x + step.x, cell.y + step.y};
  }
}

bool WSCurrentSelectingWordModel::IsTileInDragRange(const IWSLetterTile& tile, Vector2 startTilePos, float distance) {
  // The word-search board's rule: a tile counts once the drag comes within half a tile of its centre.
  const auto corners = tile.WorldCorners();
  // For square tiles of side 100 set 100 apart, the second tile joins at a distance of 50 and the
  // third at 150.
  const float halfSize = std::min(std::fabs(corners[2].x - corners[0].x), std::fabs(corners[2].y - corners[0].y)) / 2;
  return (tile.WorldPosition() - startTilePos).Length() - halfSize <= distance;
}

WSCurrentSelectingWordModel::WordDirection WSCurrentSelectingWordModel::GetDirectionByAngle(float angle) {
  // Sectors 0 and 7 both reach the default, so TOP covers 315 to 360 and 0 to 45; exactly 45 is
  // already RIGHT.
  const int sector = static_cast<int>(std::floor(angle / 45.0f));
  switch (sector) {
    case 1:
    case 2:
      return WordDirection::RIGHT;
    case 3:
    case 4:
      return WordDirection::BOTTOM;
    case 5:
    case 6:
      return WordDirection::LEFT;
    default:
      return WordDirection::TOP;
  }
}

float WSCurrentSelectingWordModel::GetAngelBetweenRootTile(Vector2 pos) const {
  if (!rootTile) return 0;
  const Vector2 root = rootTile->WorldPosition();
  // The vector runs from finger to root: straight up gives atan2 = -90 and so 0, right gives 180
  // and so -270, wrapped to 90. The raw value lies between -270 and 90, so adding one turn is
  // enough. A finger exactly on the root gives 270.
  float angle = -(180.0f / std::numbers::pi_v<float>)*std::atan2(root.y - pos.y, root.x - pos.x) - 90.0f;
  if (angle < 0) angle += 360.0f;
  return angle;
}

Vector2Int WSCurrentSelectingWordModel::GetCharPasFactorBaseOnWordDirection(WordDirection direction) {
  switch (direction) {
    case WordDirection::TOP:
      return {0, 1};
    case WordDirection::RIGHT:
      return {1, 0};
    case WordDirection::BOTTOM:
      return {0, -1};
    case WordDirection::LEFT:
      return {-1, 0};
  }
  return {0, 0};
}

}  // namespace wg
