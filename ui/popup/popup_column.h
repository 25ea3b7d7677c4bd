// A popup's content laid out top to bottom, with the card sized to what it holds, so no card is left with
// large empty areas whatever its texts and state.
#pragma once

#include <vector>

#include "engine/platform/vector.h"
#include "engine/scene/component.h"

namespace wg {

class Label;
class Node;

class PopupColumn : public Component {
 public:
  static constexpr float kPadding = 60;  // above the first row and under the last
  static constexpr float kGap = 36;      // between rows unless a row says otherwise

  // The column of the panel AddPopupCard made, `width` wide.
  static PopupColumn& On(Node* panel, float width);

  // The next row: `node` keeps its own x, takes `height` and sits `gap` under the row above.
  Node* Add(Node* node, float height, float gap = kGap);
  // A wrapped text row, as tall as its lines at the label's own width (at least `minLines`).
  Label* AddText(Label* label, float gap = kGap, int minLines = 1);
  // Whether a row takes its room; a row left out is hidden too. A row taken back keeps its node's own
  // activity (buttons keep their room while they wait to fade in).
  void Keep(Node* row, bool kept);
  [[nodiscard]] bool Kept(const Node* row) const;
  // A row whose content changed its height (a grid filled when the popup opens).
  void SetHeight(const Node* row, float height);
  // Nodes that take the card's whole size at every layout (an input blocker over the card).
  void Fill(Node* node) { _fills.push_back(node); }
  // Set by AddPopupCloseButton: kept in the card's top right corner.
  Node* closeButton = nullptr;

  // Places the kept rows, sizes the panel, its card and shadow and the filled nodes, and puts the close
  // button in its corner; returns the card's size.
  Vector2 Layout();
  [[nodiscard]] float Width() const { return _width; }

 private:
  struct Row {
    Node* node;
    float height;
    float gap;
    Label* text;
    int minLines;
    bool kept;
  };
  float _width = 0;
  std::vector<Row> _rows;
  std::vector<Node*> _fills;
};

namespace Ui {
// How tall a word-wrapped label's text is at `width`, line by line as the label draws it.
float WrappedTextHeight(const Label& label, float width);
}  // namespace Ui

}  // namespace wg
