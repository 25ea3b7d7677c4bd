// The word panel's layout: items in wrapping rows, each row aligned by the anchor, shrunk in steps until
// the block fits (at most 11 tries).
#pragma once

#include <vector>

#include "engine/platform/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/flexible_grid.h"

namespace wg {

// Base of anything the grid lays out.
class WordStackFlexibleGridItem : public Component {
 public:
  [[nodiscard]] virtual Vector2 GetSize() const = 0;
};

class WordStackFlexibleGrid : public Component {
 public:
  using GridAnchor = FlexibleGrid::GridAnchor;
  static constexpr int kMaxTries = 11;
  struct GridRowData {
    int index = 0;
    Vector2 size;
    std::vector<WordStackFlexibleGridItem*> items;
    std::vector<int> itemsIndex;
    void AddItem(WordStackFlexibleGridItem* item, int itemIndex) {
      items.push_back(item);
      itemsIndex.push_back(itemIndex);
    }
    void UpdateSize(Vector2 v) { size = v; }
  };

  // Lays the children out now; the try that fits sets every child's scale.
  void Init();
  // Lays out at scale 1 − sizeReducePercentage × retry; whether the block fits.
  bool UpdateChildPositionAndScale(int retry);
  [[nodiscard]] float GetTotalHeight() const { return _totalHeight; }
  [[nodiscard]] const std::vector<GridRowData>& Rows() const { return rowsData; }
  // The try the last layout kept (0 = full size).
  [[nodiscard]] int Retry() const { return _retry; }

  float maxWidth = 1000;
  float maxHeight = 1000;
  Vector3 spacing{10, 10, 0};
  GridAnchor anchor = GridAnchor::CENTER;
  bool scaleToFit = false;
  float sizeReducePercentage = 0.05f;

 private:
  std::vector<GridRowData> rowsData;
  float _totalHeight = 0;
  int _retry = 0;
};

}  // namespace wg
