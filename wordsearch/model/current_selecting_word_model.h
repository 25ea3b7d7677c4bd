// The drag in progress on a word-search board: a straight run of tiles from the root outward.
#pragma once

#include <string>
#include <vector>

#include "core/game_types.h"
#include "engine/platform/event.h"
#include "engine/platform/vector.h"
#include "wordsearch/model/finger_released_event.h"
#include "wordsearch/model/selectable_tile.h"

namespace wg {

class CurrentSelectingWordModel {
 public:
  // Listens to `released` (its board's finger-released event) for as long as it lives.
  CurrentSelectingWordModel(const ISelectableTileBoard& board, FingerReleasedEvent& released);
  CurrentSelectingWordModel(const CurrentSelectingWordModel&) = delete;
  CurrentSelectingWordModel& operator=(const CurrentSelectingWordModel&) = delete;

  // Angle of the finger seen from the root's centre, screen y pointing up: 0° straight up, growing clockwise.
  [[nodiscard]] static float GetAngleFromCenter(Vector2 rootCenter, Vector2 finger);
  // The direction whose 45° sector holds `angleDegrees`.
  [[nodiscard]] static WordDirection GetDirectionFromAngle(float angleDegrees);

  void StartConnectTile(ISelectableTile* startTile);
  // Updates the selection for a drag; returns the tile at the board's edge in `direction`, or null.
  ISelectableTile* OnConnectingTiles(WordDirection direction, float distance, ISelectableTile* startTile);

  // The letters as shown ('?' for hidden ones), and with hidden letters revealed (the text that is checked).
  [[nodiscard]] std::string CurrentWord() const;
  [[nodiscard]] std::string CurrentWordRevealHiddenChar() const;
  [[nodiscard]] ISelectableTile* GetLastTile() const;
  [[nodiscard]] ISelectableTile* RootTile() const { return _rootTile; }
  [[nodiscard]] WordDirection Direction() const { return _direction; }
  [[nodiscard]] const std::vector<ISelectableTile*>& CurrentSelectedTiles() const { return _currentSelectedTiles; }

  // -45° per direction step; for a number outside 0–7 the last value returned.
  [[nodiscard]] static float GetRotationByDirection(int direction);
  // Tiles from `startTile` (included) stepping in `direction` to the edge, or only the first `length` when it is 1 or
  // more.
  static void GetTilesByDirection(const ISelectableTileBoard& board, ISelectableTile* startTile,
                                  WordDirection direction, int length, std::vector<ISelectableTile*>& tiles);
  void GetTilesByDirection(ISelectableTile* startTile, WordDirection direction, int length,
                           std::vector<ISelectableTile*>& tiles) const {
    GetTilesByDirection(_board, startTile, direction, length, tiles);
  }

  void OnFingerReleased(const std::string& word, ConnectActionStatus actionStatus,
                        const std::vector<ISelectableTile*>& selectedTileViewModels);

 private:
  [[nodiscard]] std::string BuildWord(bool revealHiddenChar) const;
  [[nodiscard]] bool IsSelected(const ISelectableTile* tile) const;

  const ISelectableTileBoard& _board;
  std::vector<ISelectableTile*> _currentSelectedTiles;
  WordDirection _direction = WordDirection::TOP;
  ISelectableTile* _rootTile = nullptr;
  std::vector<ISelectableTile*> _allPossibleTileFromDirection;
  static inline float _tempAngel = 0;
  Subscription _fingerReleased;
};

}  // namespace wg
