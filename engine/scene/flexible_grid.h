// Flow grid: wraps its children into rows no wider than maxWidth, each row aligned by the anchor.
#pragma once

#include <vector>

#include "engine/platform/vector.h"
#include "engine/scene/component.h"

namespace wg {

// Base of every item laid out by a flow grid.
class FlexibleGridItem : public Component {
 public:
  // Width and height of the item, in the grid's local units.
  [[nodiscard]] virtual Vector2 GetSize() const = 0;
};

// An item whose size is its node's rectangle.
class RectGridItem : public Cloneable<RectGridItem, FlexibleGridItem> {
 public:
  [[nodiscard]] Vector2 GetSize() const override;
};

class FlexibleGrid : public Cloneable<FlexibleGrid> {
 public:
  enum class GridAnchor {
    CENTER = 0,
    TOP = 1,
    BOTTOM = 2,
    LEFT = 3,
    RIGHT = 4,
    TOP_LEFT = 5,
    TOP_RIGHT = 6,
    BOTTOM_LEFT = 7,
    BOTTOM_RIGHT = 8
  };
  struct GridRowData {
    int index = 0;
    Vector2 size;  // row width, row height
    std::vector<FlexibleGridItem*> items;
    std::vector<int> itemsIndex;
    void AddItem(FlexibleGridItem* item, int childIndex) {
      items.push_back(item);
      itemsIndex.push_back(childIndex);
    }
    void UpdateSize(Vector2 s) { size = s; }
  };

  // Lays out the children now: rows, the anchor offset, then scaleToFit.
  void Init();
  // First row's height × rows + spacing y × (rows − 1).
  [[nodiscard]] float GetTotalHeight() const;
  [[nodiscard]] static Vector2 CalculateOffset(GridAnchor anchor, Vector2 rowSizeAndTotalHeight);
  [[nodiscard]] const std::vector<GridRowData>& Rows() const { return rowsData; }

  float maxWidth = 1000;
  float maxHeight = 1000;
  Vector3 spacing{10, 10, 0};
  GridAnchor anchor = GridAnchor::CENTER;
  bool scaleToFit = false;

 private:
  void RepositionBaseOnAnchor(const std::vector<GridRowData>& rows, const std::vector<Vector2>& positions);
  std::vector<GridRowData> rowsData;
};

}  // namespace wg
