// The popups' column: rows from the top down with their gaps, a left-out row taking no room, wrapped text as
// tall as its lines, and the card, its shadow, what fills it and the close button following the content.
#include "ui/popup/popup_column.h"

#include <gtest/gtest.h>

#include "engine/backend/headless/headless_host.h"
#include "engine/scene/font.h"
#include "engine/scene/node.h"
#include "engine/scene/widgets.h"
#include "ui/look.h"

namespace wg {
namespace {

class PopupColumnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    panel = host.Root().AddChild("Panel");
    card = panel->AddChild("Card");
    shadow = panel->AddChild("CardShadow");
    column = &PopupColumn::On(panel, 900);
  }
  Node* Row(const char* name, float x = 0) {
    Node* node = panel->AddChild(name);
    node->SetSize({400, 10});
    node->SetLocalPosition({x, 999});
    return node;
  }
  static float Top(const Node* node, float height) { return node->LocalPosition().y + height / 2; }

  HeadlessHost host;
  Node* panel = nullptr;
  Node* card = nullptr;
  Node* shadow = nullptr;
  PopupColumn* column = nullptr;
};

TEST_F(PopupColumnTest, RowsStackFromTheTopAndTheCardEndsUnderTheLastKeptOne) {
  Node* title = column->Add(Row("Title"), 110, 0);
  Node* picture = column->Add(Row("Picture", -70), 200, 20);
  Node* hint = column->Add(Row("Hint"), 60, 30);
  Node* button = column->Add(Row("Button"), 150, 40);
  Node* blocker = panel->AddChild("Blocker");
  column->Fill(blocker);
  Node* close = panel->AddChild("Close");
  close->SetSize({132, 132});
  column->closeButton = close;

  const float pad = PopupColumn::kPadding;
  const Vector2 size = column->Layout();
  EXPECT_FLOAT_EQ(size.x, 900);
  EXPECT_FLOAT_EQ(size.y, 2 * pad + 110 + 20 + 200 + 30 + 60 + 40 + 150);
  EXPECT_FLOAT_EQ(Top(title, 110), size.y / 2 - pad);
  EXPECT_FLOAT_EQ(Top(picture, 200), size.y / 2 - pad - 110 - 20);
  EXPECT_FLOAT_EQ(picture->LocalPosition().x, -70) << "a row keeps its own x";
  EXPECT_FLOAT_EQ(button->LocalPosition().y - 75, -size.y / 2 + pad);
  for (Node* framed : {panel, card, shadow, blocker}) {
    EXPECT_FLOAT_EQ(framed->Size().y, size.y) << framed->Name();
    EXPECT_FLOAT_EQ(framed->Size().x, 900) << framed->Name();
  }
  EXPECT_FLOAT_EQ(shadow->LocalPosition().y, -Look::kShadowOffset);
  // The close button's corner is the card's, inset a little.
  EXPECT_FLOAT_EQ(close->LocalPosition().x + 66, 450 - 14);
  EXPECT_FLOAT_EQ(close->LocalPosition().y + 66, size.y / 2 - 14);

  // Left out, the hint takes no room and is hidden; the card shrinks by its height and gap.
  column->Keep(hint, false);
  EXPECT_FALSE(column->Kept(hint));
  const Vector2 smaller = column->Layout();
  EXPECT_FALSE(hint->ActiveSelf());
  EXPECT_FLOAT_EQ(smaller.y, size.y - 90);
  EXPECT_FLOAT_EQ(close->LocalPosition().y + 66, smaller.y / 2 - 14);
  // Taken back, it keeps its node's own activity (a button waiting to fade in keeps its room).
  column->Keep(hint, true);
  EXPECT_FLOAT_EQ(column->Layout().y, size.y);
  EXPECT_FALSE(hint->ActiveSelf());
  // A row whose content grew.
  column->SetHeight(picture, 300);
  EXPECT_FLOAT_EQ(column->Layout().y, size.y + 100);
}

TEST_F(PopupColumnTest, WrappedTextIsAsTallAsItsLinesAtItsWidth) {
  const auto line = [](const Label& label) {
    const auto font = label.GetFont();
    return font->LineHeight() * label.FontSize() / font->PixelSize();
  };
  struct Case {
    const char* name;
    std::string text;
    float width;
    int lines;
  };
  const Label probe("word", 50);
  const float word = probe.PreferredWidth();
  const float space = Label("word word", 50).PreferredWidth() - 2 * word;
  const Case cases[] = {{"one line", "word word", 2 * word + space + 1, 1},
                        {"breaks at the last space", "word word word", 2 * word + space + 1, 2},
                        {"a word per line", "word word word", word + 1, 3},
                        {"a line break", "word\nword", 10 * word, 2},
                        {"one long word stays whole", "wordwordword", word, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* node = panel->AddChild(c.name);
    node->SetSize({c.width, 0});
    auto* label = node->AddComponent<Label>(c.text, 50, Colors::Black);
    label->SetWordWrap(true);
    EXPECT_FLOAT_EQ(Ui::WrappedTextHeight(*label, c.width), static_cast<float>(c.lines) * line(*label));
  }
  // As a row, the label's box takes that height.
  Node* body = panel->AddChild("Body");
  body->SetSize({word + 1, 0});
  auto* label = body->AddComponent<Label>("word word word", 50, Colors::Black);
  label->SetWordWrap(true);
  column->AddText(label, 0);
  column->Layout();
  EXPECT_FLOAT_EQ(body->Size().y, 3 * line(*label));
  EXPECT_FLOAT_EQ(body->Size().x, word + 1);
}

}  // namespace
}  // namespace wg
