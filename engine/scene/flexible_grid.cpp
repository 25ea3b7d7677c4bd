// Flow grid layout.
#include "engine/scene/flexible_grid.h"

#include <algorithm>

#include "engine/scene/node.h"

namespace wg {

// Flows the grid's item children into rows, wrapping at maxWidth, and can then enlarge the grid to
// fill its limits. Init first places items as if the top left corner were the origin, with y going
// down into negatives; RepositionBaseOnAnchor then shifts each row by CalculateOffset so that the
// chosen anchor falls on the grid's pivot.
Vector2 RectGridItem::GetSize() const { return GetNode()->Size(); }

// The width is that of a single row, so short rows are centred or right-aligned by themselves.
// CENTER with a 300 wide row and total height 200 gives (-150, 100).
Vector2 FlexibleGrid::CalculateOffset(GridAnchor anchor, Vector2 rowSizeAndTotalHeight) {
  const float W = rowSizeAndTotalHeight.x, H = rowSizeAndTotalHeight.y;
  switch (anchor) {
    case GridAnchor::CENTER:
      return {-W / 2, H / 2};
    case GridAnchor::TOP:
      return {-W / 2, 0};
    case GridAnchor::BOTTOM:
      return {-W / 2, H};
    case GridAnchor::LEFT:
      return {0, H / 2};
    case GridAnchor::RIGHT:
      return {-W, H / 2};
    case GridAnchor::TOP_LEFT:
      return {0, 0};
    case GridAnchor::TOP_RIGHT:
      return {-W, 0};
    case GridAnchor::BOTTOM_LEFT:
      return {0, H};
    case GridAnchor::BOTTOM_RIGHT:
      return {-W, H};
  }
  return {0, 0};
}

// Takes the first row's height for every row: three rows of 100 with spacing 10 make 320.
float FlexibleGrid::GetTotalHeight() const {
  if (rowsData.empty()) return 0;
  const float rows = static_cast<float>(rowsData.size());
  return rowsData.front().size.y * rows + spacing.y * (rows - 1);
}

void FlexibleGrid::Init() {
  Node* grid = GetNode();
  // Drops the scale left by an earlier Init.
  grid->SetLocalScale(1.0f);
  rowsData.clear();
  // Indexed by child, so children without an item keep an unused slot.
  std::vector<Vector2> positions(grid->ChildCount());
  GridRowData row;
  float rowY = 0;
  bool first = true;
  for (size_t i = 0; i < grid->ChildCount(); ++i) {
    auto* item = grid->Child(i)->GetComponent<FlexibleGridItem>();
    if (item == nullptr) continue;
    const Vector2 s = item->GetSize();
    if (first) {
      first = false;
      rowY = -s.y / 2;
      positions[i] = {s.x / 2, rowY};
      row.index = 0;
      row.AddItem(item, static_cast<int>(i));
      row.UpdateSize({s.x, s.y});
    } else if (row.size.x + s.x + spacing.x < maxWidth) {
      // The widened row must stay strictly below maxWidth. With a row of 200, spacing 10 and limit
      // 320, an item of 100 is centred at 260, while one of 110 wraps.
      positions[i] = {row.size.x + spacing.x + s.x / 2, rowY};
      row.AddItem(item, static_cast<int>(i));
      row.UpdateSize({row.size.x + spacing.x + s.x, s.y});
    } else {
      rowsData.push_back(row);
      const int index = row.index + 1;
      row = GridRowData{};
      row.index = index;
      rowY = rowY - s.y - spacing.y;
      positions[i] = {s.x / 2, rowY};
      row.AddItem(item, static_cast<int>(i));
      row.UpdateSize({s.x, s.y});
    }
  }
  // The last row is still open here; with no items at all, rowsData stays empty.
  if (!first) rowsData.push_back(row);
  RepositionBaseOnAnchor(rowsData, positions);

  if (scaleToFit && !rowsData.empty()) {
    float widest = 0;
    for (const auto& r : rowsData) widest = std::max(widest, r.size.x);
    float scale = 1;
    if (widest > 0 && widest < maxWidth) scale = maxWidth / widest;
    const float H = GetTotalHeight();
    // Limits the enlargement by height: a width factor of 2 with H = 320 and maxHeight = 480
    // becomes 1.5.
    if (H > 0 && maxHeight > H && scale > maxHeight / H) scale = maxHeight / H;
    grid->SetLocalScale(scale);
  }
}

void FlexibleGrid::RepositionBaseOnAnchor(const std::vector<GridRowData>& rows, const std::vector<Vector2>& positions) {
  // Read from rowsData, which Init must have filled by now.
  const float H = GetTotalHeight();
  Node* grid = GetNode();
  for (const auto& r : rows) {
    const Vector2 offset = CalculateOffset(anchor, {r.size.x, H});
    for (int childIndex : r.itemsIndex) {
      Node* child = grid->Child(static_cast<size_t>(childIndex));
      // Measured from the grid's pivot, whatever the grid's size.
      child->SetAnchor(grid->Pivot());
      child->SetLocalPosition(positions[static_cast<size_t>(childIndex)] + offset);
    }
  }
}

}  // namespace wg
