// The logo: shadows, then white tiles, then the line across the row, then the letters on top, as a found word
// reads on the board.
#include "shell/boot/game_logo.h"

#include <algorithm>
#include <string>

#include "engine/scene/node.h"
#include "engine/scene/widgets.h"
#include "ui/look.h"
#include "wordsearch/view/connect_line_sprite_view_model.h"

namespace wg::GameLogo {
namespace {

// The name is the game's mark: its tiles stay white with dark letters in both themes.
constexpr const Look::Palette& kLogo = Look::kLightPalette;

constexpr float kGap = 0.12f;          // between tiles, of a tile
constexpr float kRowGap = 0.16f;       // between the rows, of a tile
constexpr float kTiltDegrees = 3.5f;   // the tiles lean in turn, as if just placed
constexpr float kLineHeight = 0.62f;   // of a tile
constexpr float kLetterSize = 0.66f;   // font size, of a tile
constexpr float kCornerRadius = 0.2f;  // of a tile
// Which of the board's line colours crosses each row: green, then blue.
constexpr int kLineColour[2] = {2, 0};

Node* AddRounded(Node* parent, const std::string& name, Vector2 at, Vector2 size, float radius, Color color) {
  Node* node = parent->AddChild(name);
  node->SetSize(size);
  node->SetLocalPosition(at);
  node->AddComponent<Image>(color)->SetShape(ImageShape::RoundedRectangle, radius);
  return node;
}

void AddRow(Node* logo, std::string_view word, float y, float tile, int row) {
  Node* rowNode = logo->AddChild(std::string("Row") + std::string(word));
  rowNode->SetSize({SizeFor(tile).x, tile});
  rowNode->SetLocalPosition({0, y});
  const float step = tile * (1 + kGap);
  const float first = -step * (static_cast<float>(word.size()) - 1) / 2;
  auto tileAt = [&](size_t i) { return Vector2{first + step * static_cast<float>(i), 0}; };
  auto tilt = [&](size_t i) { return (i + static_cast<size_t>(row)) % 2 == 0 ? kTiltDegrees : -kTiltDegrees; };
  for (size_t i = 0; i < word.size(); ++i) {
    Node* shadow = AddRounded(rowNode, "Shadow", tileAt(i) + Vector2{0, -Look::kShadowOffset * tile / 160},
                              {tile, tile}, tile * kCornerRadius, Look::Colors().shadow);
    shadow->SetLocalRotation(tilt(i));
  }
  for (size_t i = 0; i < word.size(); ++i) {
    AddRounded(rowNode, "Tile" + std::string(1, word[i]), tileAt(i), {tile, tile}, tile * kCornerRadius, kLogo.panel)
        ->SetLocalRotation(tilt(i));
  }
  const float lineWidth = step * static_cast<float>(word.size() - 1) + tile * kLineHeight;
  Node* line = rowNode->AddChild("Line");
  line->SetSize({lineWidth, tile * kLineHeight});
  // The found line's colour as it looks over a white tile, made opaque so the gaps between tiles show the same.
  const Color found = ConnectLineSpriteViewModel::GetFoundLineColor(kLineColour[row]);
  line->AddComponent<Image>(Color::Lerp(kLogo.panel, found.WithAlpha(1), found.a))->SetShape(ImageShape::Pill);
  for (size_t i = 0; i < word.size(); ++i) {
    Node* letter = rowNode->AddChild("Letter" + std::string(1, word[i]));
    // As high as the letter's own size: a logo keeps its shape at any text size.
    letter->SetSize({tile, tile * kLetterSize});
    letter->SetLocalPosition(tileAt(i));
    letter->SetLocalRotation(tilt(i));
    letter->AddComponent<Label>(std::string(1, word[i]), tile * kLetterSize, kLogo.textOnPanel);
  }
}

}  // namespace

Vector2 SizeFor(float tile) {
  const float letters = static_cast<float>(std::max(kTopWord.size(), kBottomWord.size()));
  return {tile * (letters + kGap * (letters - 1)), tile * (2 + kRowGap)};
}

Node* Build(Node* parent, Vector2 position, float tile) {
  Node* logo = parent->AddChild("GameLogo");
  logo->SetSize(SizeFor(tile));
  logo->SetLocalPosition(position);
  const float rowOffset = tile * (1 + kRowGap) / 2;
  AddRow(logo, kTopWord, rowOffset, tile, 0);
  AddRow(logo, kBottomWord, -rowOffset, tile, 1);
  return logo;
}

}  // namespace wg::GameLogo
