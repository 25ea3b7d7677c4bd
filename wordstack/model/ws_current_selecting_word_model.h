// The drag selection on the word-stack board: a straight run of tiles from the root in one of four directions.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/vector.h"
#include "wordstack/model/ws_letter_tile.h"

namespace wg {

class WSCurrentSelectingWordModel {
 public:
  using WordDirection = WSSelectionDirection;

  explicit WSCurrentSelectingWordModel(const IWSLetterTileBoard& letterBoardViewModel)
      : _letterBoardViewModel(letterBoardViewModel) {}

  [[nodiscard]] WordDirection Direction() const { return direction; }
  [[nodiscard]] bool IsConnectingWord() const { return !currentSelectedTiles.empty(); }
  [[nodiscard]] const std::vector<IWSLetterTile*>& CurrentSelectedTiles() const { return currentSelectedTiles; }
  [[nodiscard]] IWSLetterTile* RootTile() const { return rootTile; }

  void StartConnectTile(IWSLetterTile* tile);
  // Called for every frame in which the finger moves; pos in world space.
  void DoUpdate(Vector2 pos);
  void OnFingerReleased(ConnectActionStatus actionStatus, WordDirection wordDirection);
  [[nodiscard]] std::string CurrentWord() const;
  [[nodiscard]] std::vector<Vector2Int> GetCurrentSelectedTilesPos() const;

  // The steps of DoUpdate.
  IWSLetterTile* OnConnectingTiles(WordDirection newDirection, float distance, IWSLetterTile* startTile);
  // The straight run from the start tile (included) up to the first gap or edge; length −1 = no limit.
  void GetTilesByDirection(IWSLetterTile* startTile, WordDirection runDirection, int length,
                           std::vector<IWSLetterTile*>& tiles) const;
  // Reached once `distance` comes within half the tile's side of its centre's distance from `startTilePos`.
  [[nodiscard]] static bool IsTileInDragRange(const IWSLetterTile& tile, Vector2 startTilePos, float distance);
  [[nodiscard]] static WordDirection GetDirectionByAngle(float angle);
  // Clockwise from straight up, in [0, 360).
  [[nodiscard]] float GetAngelBetweenRootTile(Vector2 pos) const;
  [[nodiscard]] static Vector2Int GetCharPasFactorBaseOnWordDirection(WordDirection direction);

 private:
  [[nodiscard]] bool IsSelected(const IWSLetterTile* tile) const;

  std::vector<IWSLetterTile*> currentSelectedTiles;
  WordDirection direction = WordDirection::TOP;
  IWSLetterTile* rootTile = nullptr;
  std::vector<IWSLetterTile*> allPossibleTileFromDirection;
  const IWSLetterTileBoard& _letterBoardViewModel;
};

}  // namespace wg
