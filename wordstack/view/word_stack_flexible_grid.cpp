// Wrapping, shrinking layout of the word panel.
#include "wordstack/view/word_stack_flexible_grid.h"

#include <algorithm>

#include "engine/scene/node.h"

namespace wg {

// Lays the grid's item children out in wrapping rows, trying smaller scales until the block fits.
// Each try rebuilds the rows and moves the children, so the last try run is the one left standing;
// their scale is set only once a try is kept. With the default step of 0.05 the scales run from 1
// down to 0.5.
void WordStackFlexibleGrid::Init() {
  Node* grid = GetNode();
  grid->SetLocalScale(1.0f);
  for (int r = 0; r < kMaxTries; ++r) {
    const bool fits = UpdateChildPositionAndScale(r);
    // The last try is kept at its own scale even when it does not fit: its positions were laid out for
    // that scale, and full-size items at those positions would overlap.
    if (fits || r == kMaxTries - 1) {
      _retry = r;
      const float k = 1 - sizeReducePercentage * static_cast<float>(r);
      for (size_t i = 0; i < grid->ChildCount(); ++i) {
        if (grid->Child(i)->GetComponent<WordStackFlexibleGridItem>()) grid->Child(i)->SetLocalScale(k);
      }
      return;
    }
  }
}

bool WordStackFlexibleGrid::UpdateChildPositionAndScale(int retry) {
  const float k = 1 - sizeReducePercentage * static_cast<float>(retry);
  Node* grid = GetNode();
  rowsData.clear();
  std::vector<Vector2> positions(grid->ChildCount());
  float rowY = 0;
  for (size_t i = 0; i < grid->ChildCount(); ++i) {
    auto* item = grid->Child(i)->GetComponent<WordStackFlexibleGridItem>();
    if (item == nullptr) continue;
    // Only the item shrinks, not the spacing: at retry 4 and the default step, a 200-wide item
    // takes 160 and the gap stays 10.
    const Vector2 s = item->GetSize() * k;
    if (rowsData.empty()) {
      rowY = -s.y / 2;
      positions[i] = {s.x / 2, rowY};
      rowsData.push_back(GridRowData{0, {s.x, s.y}, {}, {}});
    } else if (GridRowData& row = rowsData.back(); row.size.x + spacing.x + s.x < maxWidth) {
      positions[i] = {row.size.x + spacing.x + s.x / 2, rowY};
      row.UpdateSize({row.size.x + spacing.x + s.x, row.size.y});
    } else {
      // Rows are placed by their centres, y running down: with items 50 high and a gap of 10, at
      // -25, -85, -145.
      rowY = rowY - s.y - spacing.y;
      positions[i] = {s.x / 2, rowY};
      rowsData.push_back(GridRowData{row.index + 1, {s.x, s.y}, {}, {}});
    }
    rowsData.back().AddItem(item, static_cast<int>(i));
  }
  const float rows = static_cast<float>(rowsData.size());
  // Counts on rows of equal height, as the first stands for all: three of 50 with gaps of 10 make
  // 170.
  _totalHeight = rowsData.empty() ? 0 : rowsData.front().size.y * rows + spacing.y * (rows - 1);
  float widest = 0;
  for (const GridRowData& row : rowsData) {
    widest = std::max(widest, row.size.x);
    // The width is the row's own but the height the whole block's, so rows align separately
    // sideways and move together vertically.
    const Vector2 offset = FlexibleGrid::CalculateOffset(anchor, {row.size.x, _totalHeight});
    for (int childIndex : row.itemsIndex) {
      Node* child = grid->Child(static_cast<size_t>(childIndex));
      child->SetAnchor(grid->Pivot());
      child->SetLocalPosition(positions[static_cast<size_t>(childIndex)] + offset);
    }
  }
  // Without scaleToFit the first try is accepted, so items stay full size even past maxHeight.
  if (!scaleToFit) return true;
  return widest <= maxWidth && _totalHeight <= maxHeight;
}

}  // namespace wg
