// Drag selection: direction snapping, shrinking and growing the run of selected tiles.
#include "wordsearch/model/current_selecting_word_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/word_search_utils.h"

namespace wg {
namespace {
// A finger that stops a few pixels short of the last letter's centre still means that letter: a tile counts once
// the drag's length comes within half a tile of the tile's distance from the root.
bool IsReached(const ISelectableTile& tile, Vector2 origin, float distance) {
  // A tile 100 away with a half size of 20 is reached from a drag length of 80.
  return (tile.GetCenterPosition() - origin).Length() - tile.GetHalfSize() <= distance;
}
}  // namespace

// The handler captures this object, so the subscription is held as a member and must not outlive
// it.
CurrentSelectingWordModel::CurrentSelectingWordModel(const ISelectableTileBoard& board, FingerReleasedEvent& released)
    : _board(board) {
  _fingerReleased =
      released.Subscribe([this](const std::string& word, ConnectActionStatus status,
                                const std::vector<ISelectableTile*>& tiles) { OnFingerReleased(word, status, tiles); });
}

float CurrentSelectingWordModel::GetAngleFromCenter(Vector2 rootCenter, Vector2 finger) {
  const double radians =
      std::atan2(static_cast<double>(rootCenter.y - finger.y), static_cast<double>(rootCenter.x - finger.x));
  // Negating makes the angle grow clockwise and the 90 moves zero to straight up. A finger
  // straight above gives atan2 = -90, so 90 - 90 = 0; one to the right gives 180, so -270, which
  // wraps to 90.
  double angle = -radians * 180.0 / std::numbers::pi - 90.0;
  if (angle < 0) angle += 360.0;
  return static_cast<float>(angle);
}

WordDirection CurrentSelectingWordModel::GetDirectionFromAngle(float angleDegrees) {
  // NaN or infinity would survive fmod and make the cast to int undefined.
  if (!std::isfinite(angleDegrees)) return WordDirection::TOP;
  float angle = std::fmod(angleDegrees, 360.0f);
  if (angle < 0) angle += 360.0f;
  // Sectors of 22.5°: 0 and 15 are TOP, then two per direction clockwise (16 only by rounding at 360°).
  const int sector = static_cast<int>(std::floor(angle / 22.5f));
  // Adding 1 before halving joins the two sectors on either side of a direction: 50° is sector 2
  // and gives 1, while 340° is sector 15 and gives 8, which wraps to 0.
  return static_cast<WordDirection>(((sector + 1) / 2) % 8);
}

// Appends without clearing, so it relies on the previous drag having been emptied by
// OnFingerReleased. The direction is kept from that drag.
void CurrentSelectingWordModel::StartConnectTile(ISelectableTile* startTile) {
  if (!startTile) return;
  _rootTile = startTile;
  _currentSelectedTiles.push_back(startTile);
  startTile->OnSelected(1, false);
}

// Candidates run from the stored root, while `startTile` only supplies the point distances are
// measured from. Tiles out of reach are dropped first and newly reached ones added after, so the
// counts passed to the tiles match the list.
ISelectableTile* CurrentSelectingWordModel::OnConnectingTiles(WordDirection newDirection, float distance,
                                                              ISelectableTile* startTile) {
  bool directionChanged = false;
  if (newDirection != _direction) {
    // The whole run goes, root included; the root heads the new candidates too and is selected
    // again below.
    for (ISelectableTile* tile : _currentSelectedTiles) tile->OnDeselected(ConnectActionStatus::WRONG_WORD);
    _currentSelectedTiles.clear();
    directionChanged = true;
  }
  _direction = newDirection;

  GetTilesByDirection(_rootTile, _direction, -1, _allPossibleTileFromDirection);
  if (_allPossibleTileFromDirection.empty() || !startTile) return nullptr;

  const Vector2 origin = startTile->GetCenterPosition();
  for (ISelectableTile* tile : _allPossibleTileFromDirection) {
    if (!IsReached(*tile, origin, distance) && IsSelected(tile)) {
      _currentSelectedTiles.erase(std::find(_currentSelectedTiles.begin(), _currentSelectedTiles.end(), tile));
      if (!directionChanged) {
        tile->OnDeselected(ConnectActionStatus::WRONG_WORD, static_cast<int>(_currentSelectedTiles.size()));
      }
    }
  }
  for (ISelectableTile* tile : _allPossibleTileFromDirection) {
    // Candidates come nearest first, so appending keeps the letters in reading order from the
    // root.
    if (IsReached(*tile, origin, distance) && !IsSelected(tile)) {
      _currentSelectedTiles.push_back(tile);
      tile->OnSelected(static_cast<int>(_currentSelectedTiles.size()), directionChanged);
    }
  }
  // This is the last tile before the edge, whether or not the drag has reached it.
  return _allPossibleTileFromDirection.back();
}

std::string CurrentSelectingWordModel::BuildWord(bool revealHiddenChar) const {
  std::string word;
  word.reserve(_currentSelectedTiles.size());
  for (const ISelectableTile* tile : _currentSelectedTiles) {
    word += tile->GetBoardTileModel().GetCharacter(revealHiddenChar);
  }
  return word;
}

std::string CurrentSelectingWordModel::CurrentWord() const { return BuildWord(false); }
std::string CurrentSelectingWordModel::CurrentWordRevealHiddenChar() const { return BuildWord(true); }

ISelectableTile* CurrentSelectingWordModel::GetLastTile() const {
  return _currentSelectedTiles.empty() ? nullptr : _currentSelectedTiles.back();
}

bool CurrentSelectingWordModel::IsSelected(const ISelectableTile* tile) const {
  return std::find(_currentSelectedTiles.begin(), _currentSelectedTiles.end(), tile) != _currentSelectedTiles.end();
}

float CurrentSelectingWordModel::GetRotationByDirection(int newDirection) {
  // Step 2 gives -90. The value is static, so an out-of-range number returns the last result of
  // any caller, or 0 before the first.
  if (newDirection >= 0 && newDirection <= 7) _tempAngel = -45.0f * static_cast<float>(newDirection);
  return _tempAngel;
}

// Refills `tiles` from scratch, leaving it empty for a null start. The walk ends when the board
// returns null, so GetTileAt must do that past the edge.
void CurrentSelectingWordModel::GetTilesByDirection(const ISelectableTileBoard& board, ISelectableTile* startTile,
                                                    WordDirection direction, int length,
                                                    std::vector<ISelectableTile*>& tiles) {
  tiles.clear();
  if (!startTile) return;
  const Vector2Int step = DirectionStep(direction);
  const BoardPositionModel start = startTile->GetBoardTileModel().Position();
  ISelectableTile* tile = startTile;
  for (int i = 1; tile; ++i) {
    tiles.push_back(tile);
    if (length >= 1 && static_cast<int>(tiles.size()) >= length) break;
    // A zero step (a number outside the eight directions) would never reach an edge.
    if (step.x == 0 && step.y == 0) break;
    // Each position is counted from the start: from (2, 3) with step (1, 0) it visits (3, 3), then
    // (4, 3).
    tile = board.GetTileAt(start.x + i * step.x, start.y + i * step.y);
  }
}

void CurrentSelectingWordModel::OnFingerReleased(const std::string& /*word*/, ConnectActionStatus actionStatus,
                                                 const std::vector<ISelectableTile*>& /*selectedTileViewModels*/) {
  // The event may be raised with this very list; work on a copy.
  const std::vector<ISelectableTile*> selected = _currentSelectedTiles;
  // Selection and root are reset before the tiles are told, so a handler that looks back here
  // finds no drag in progress.
  _currentSelectedTiles.clear();
  _rootTile = nullptr;
  for (ISelectableTile* tile : selected) tile->OnDeselected(actionStatus);
}

}  // namespace wg
