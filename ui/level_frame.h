// Where the parts of a level go on the canvas's current shape, in the level's own units: in portrait the
// level keeps its one tall layout; wider than tall, its board takes the square on the left and the rest (word
// list, timer, letters, boosts) stands in the side panel under the top bar's band.
#pragma once

#include "engine/platform/vector.h"

namespace wg {

struct LevelFrame {
  // Between the boost panel and the side panel's edges, and between it and what stands above it.
  static constexpr float kGap = 24;
  // A side panel wider than a portrait screen draws its word panel larger, up to this much.
  static constexpr float kLargestSideScale = 1.25f;

  bool landscape = false;
  // Landscape only: the board's square; the side panel between the top bar's band and the banner's band; the
  // boost panel's band at the side panel's foot.
  Rect board;
  Rect side;
  Rect boosts;

  // The frame of a canvas, with the bands the top bar (and the screen's top inset) and the banner keep, for a
  // boost panel of that height.
  [[nodiscard]] static LevelFrame Of(Vector2 canvas, float topBand, float bottomBand, float boostHeight);
  [[nodiscard]] float SideCentreX() const { return side.x + side.width / 2; }
  [[nodiscard]] Vector2 BoardCentre() const { return {board.x + board.width / 2, board.y + board.height / 2}; }
  [[nodiscard]] Vector2 BoostsCentre() const { return {boosts.x + boosts.width / 2, boosts.y + boosts.height / 2}; }
  // The side panel above the boost panel (and its gap).
  [[nodiscard]] Rect ColumnAboveBoosts() const;
  // The scale a panel `width` wide is drawn at in the side panel: as wide as the side panel allows, between its
  // own size and the largest side scale.
  [[nodiscard]] float SideScaleFor(float width) const;
};

}  // namespace wg
