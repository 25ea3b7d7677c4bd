// The popups' column layout.
#include "ui/popup/popup_column.h"

#include <algorithm>

#include "engine/scene/font.h"
#include "engine/scene/node.h"
#include "engine/scene/widgets.h"
#include "ui/look.h"

namespace wg {

// Stacks a popup's rows from top to bottom and sizes the card to fit them. Rows are drawn up in
// the order they are added, and calls that add, keep or resize them only record the change, so
// Layout must run afterwards for places and sizes to follow. Calling On again for a panel reuses
// its column and keeps its rows.
PopupColumn& PopupColumn::On(Node* panel, float width) {
  auto* column = panel->GetComponent<PopupColumn>();
  if (column == nullptr) column = panel->AddComponent<PopupColumn>();
  column->_width = width;
  return *column;
}

Node* PopupColumn::Add(Node* node, float height, float gap) {
  _rows.push_back(Row{node, height, gap, nullptr, 0, true});
  return node;
}

Label* PopupColumn::AddText(Label* label, float gap, int minLines) {
  _rows.push_back(Row{label->GetNode(), 0, gap, label, std::max(1, minLines), true});
  return label;
}

void PopupColumn::Keep(Node* row, bool kept) {
  for (Row& r : _rows) {
    if (r.node != row) continue;
    r.kept = kept;
    if (!kept) row->SetActive(false);
  }
}

bool PopupColumn::Kept(const Node* row) const {
  for (const Row& r : _rows) {
    if (r.node == row) return r.kept;
  }
  return false;
}

void PopupColumn::SetHeight(const Node* row, float height) {
  for (Row& r : _rows) {
    // Lasts for plain rows only, as Layout measures text rows again.
    if (r.node == row) r.height = height;
  }
}

Vector2 PopupColumn::Layout() {
  float height = 2 * kPadding;
  bool first = true;
  for (Row& row : _rows) {
    if (!row.kept) continue;
    if (row.text != nullptr) {
      const Label& label = *row.text;
      const auto font = label.GetFont();
      // The font's line height is in its own pixel size, so it is scaled to the label's: 40 at 32
      // pixels becomes 80 at 64.
      const float line = font->LineHeight() * label.FontSize() / font->PixelSize();
      row.height = std::max(Ui::WrappedTextHeight(label, row.node->Size().x), line * static_cast<float>(row.minLines));
      row.node->SetSize({row.node->Size().x, row.height});
    }
    // The first kept row's gap is left out here and in the placing loop below; the two must agree
    // or the padding comes out uneven.
    height += row.height + (first ? 0 : row.gap);
    first = false;
  }
  // The panel's origin is its centre. Rows of 110 and 200 with a gap of 36 make a height of 466: y
  // starts at 173, the centres fall at 118 and -73, and y ends at -173, 60 above the bottom edge.
  float y = height / 2 - kPadding;
  first = true;
  for (const Row& row : _rows) {
    if (!row.kept) continue;
    if (!first) y -= row.gap;
    first = false;
    row.node->SetLocalPosition({row.node->LocalPosition().x, y - row.height / 2});
    y -= row.height;
  }
  const Vector2 size{_width, height};
  Node* panel = GetNode();
  panel->SetSize(size);
  if (Node* card = panel->FindChild("Card")) card->SetSize(size);
  if (Node* shadow = panel->FindChild("CardShadow")) {
    shadow->SetSize(size);
    shadow->SetLocalPosition({0, -Look::kShadowOffset});
  }
  for (Node* node : _fills) node->SetSize(size);
  if (closeButton) {
    const Vector2 half = closeButton->Size() / 2;
    closeButton->SetLocalPosition({size.x / 2 - half.x - 14, size.y / 2 - half.y - 14});
  }
  return size;
}

float Ui::WrappedTextHeight(const Label& label, float width) {
  const auto font = label.GetFont();
  const float k = label.FontSize() / font->PixelSize();
  const auto advance = [&](const std::u32string& text) {
    float w = 0;
    for (char32_t c : text) {
      if (const Glyph* glyph = font->Find(c)) w += glyph->advance * k;
    }
    return w;
  };
  // The label's own greedy wrap: a line breaks at its last space once a letter runs past the width.
  int lines = 1;
  std::u32string line;
  for (char32_t c : DecodeUtf8(label.Text())) {
    if (c == U'\n') {
      ++lines;
      line.clear();
      continue;
    }
    line.push_back(c);
    // Spaces never cause a break themselves, so trailing ones may run past the width.
    if (label.WordWrap() && width > 0 && c != U' ' && advance(line) > width) {
      const size_t space = line.rfind(U' ');
      // A single word wider than the line has no space to break at and stays whole on it.
      if (space != std::u32string::npos && space > 0) {
        // The unfinished word, with the letter just added, opens the next line.
        line = line.substr(space + 1);
        ++lines;
      }
    }
  }
  return static_cast<float>(lines) * font->LineHeight() * k;
}

}  // namespace wg
