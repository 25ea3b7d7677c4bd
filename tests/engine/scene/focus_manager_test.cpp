// The focus model on bare nodes: reading order, what a cover hides, a press by key, Escape, the ring.
#include "engine/scene/focus_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/headless_host.h"
#include "engine/scene/widgets.h"

namespace wg {
namespace {

struct Panel {
  HeadlessHost host;
  std::vector<std::string> clicked;

  Node* AddButton(Node& parent, const std::string& name, Vector2 at, const std::string& label = "") {
    Node* node = parent.AddChild(name);
    node->SetSize({200, 120});
    node->SetLocalPosition(at);
    node->AddComponent<Image>(Colors::White);
    node->AddComponent<Button>()->AddListener([this, name] { clicked.push_back(name); });
    if (!label.empty()) node->AddChild("Label")->AddComponent<Label>(label);
    return node;
  }
  FocusManager& Focus() { return host.GetEngine().Focus(); }
  std::vector<std::string> Order() {
    std::vector<std::string> names;
    for (const FocusItem& item : Focus().Focusables(host.GetEngine())) names.push_back(item.node->Name());
    return names;
  }
  [[nodiscard]] std::string FocusedName() const {
    Node* focused = const_cast<Panel*>(this)->Focus().Focused();
    return focused ? focused->Name() : "";
  }
};

// A board that records what reached it.
class RecordingBoard : public IKeyboardTarget {
 public:
  explicit RecordingBoard(Node* node) : _node(node) {}
  [[nodiscard]] bool AcceptsKeys() const override { return accepts; }
  void OnNavKey(NavKey key) override { keys.push_back(key); }
  [[nodiscard]] bool HasSelection() const override { return selecting; }
  void CancelByKey() override { selecting = false; }
  [[nodiscard]] Node* FocusNode() const override { return _node; }
  [[nodiscard]] Rect FocusRect() const override { return {-50, -50, 100, 100}; }
  [[nodiscard]] std::string AccessibleName() const override { return "board"; }
  bool accepts = true;
  bool selecting = false;
  std::vector<NavKey> keys;

 private:
  Node* _node;
};

TEST(FocusManager, ButtonsComeInReadingOrderWithTheirLabelsAsNamesAndACoverHidesWhatIsUnder) {
  Panel p;
  Node& root = p.host.Root();
  p.AddButton(root, "BottomRight", {300, -600});
  p.AddButton(root, "TopRight", {300, 600}, "Settings");
  p.AddButton(root, "BottomLeft", {-300, -590});
  p.AddButton(root, "TopLeft", {-300, 620});
  p.host.Step();
  EXPECT_EQ(p.Order(), (std::vector<std::string>{"TopLeft", "TopRight", "BottomLeft", "BottomRight"}));
  const std::vector<FocusItem> items = p.Focus().Focusables(p.host.GetEngine());
  EXPECT_EQ(items[1].name, "Settings");
  EXPECT_EQ(items[1].role, "button");
  EXPECT_EQ(items[0].name, "TopLeft");  // no label: its node's name

  // A popup: a dim over the whole canvas, with its own button. Only that one is reachable.
  Node* dim = root.AddChild("Dim");
  dim->SetSize(p.host.GetEngine().CanvasSize());
  dim->AddComponent<Image>(Color{0, 0, 0, 0.6f});
  dim->SetTouchTarget(true);
  p.AddButton(*dim, "Close", {0, 0}, "Close");
  p.host.Step();
  EXPECT_EQ(p.Order(), std::vector<std::string>{"Close"});

  // A button greyed out cannot be pressed, so it cannot be reached.
  Node::Find("Close")->GetComponent<Button>()->SetInteractable(false);
  EXPECT_TRUE(p.Order().empty());
}

TEST(FocusManager, TheFirstKeyShowsTheFocusTabMovesAndWrapsAndEnterPressesWithATap) {
  Panel p;
  p.AddButton(p.host.Root(), "A", {0, 400});
  p.AddButton(p.host.Root(), "B", {0, 0});
  p.AddButton(p.host.Root(), "C", {0, -400});
  p.host.Step();
  EXPECT_FALSE(p.Focus().RingShown());

  p.host.Key(NavKey::Activate);  // shows the focus only: nothing pressed
  EXPECT_TRUE(p.Focus().RingShown());
  EXPECT_EQ(p.FocusedName(), "A");
  EXPECT_TRUE(p.clicked.empty());

  const std::vector<std::pair<NavKey, std::string>> steps{
      {NavKey::Next, "B"}, {NavKey::Next, "C"}, {NavKey::Next, "A"}, {NavKey::Previous, "C"},
      {NavKey::Up, "B"},   {NavKey::Left, "A"}, {NavKey::Down, "B"}, {NavKey::Right, "C"},
  };
  for (const auto& [key, expected] : steps) {
    p.host.Key(key);
    EXPECT_EQ(p.FocusedName(), expected) << static_cast<int>(key);
  }
  p.host.Key(NavKey::Activate);
  EXPECT_EQ(p.clicked, std::vector<std::string>{"C"});
  EXPECT_TRUE(p.Focus().RingShown()) << "a press by key keeps the ring";

  // A pointer player sees no ring.
  p.host.Tap({540, 960});
  EXPECT_FALSE(p.Focus().RingShown());
  EXPECT_EQ(p.clicked, (std::vector<std::string>{"C", "B"}));
}

TEST(FocusManager, TheRingIsDrawnAroundTheFocusAndFollowsItWhenItsLayerGoes) {
  Panel p;
  p.AddButton(p.host.Root(), "Under", {0, 300});
  p.host.Step();
  DrawList before;
  p.host.GetEngine().BuildDrawList(before);
  p.host.Key(NavKey::Next);
  DrawList ringed;
  p.host.GetEngine().BuildDrawList(ringed);
  // Eight bars (two frames of four), two triangles each.
  EXPECT_EQ(ringed.Indices().size(), before.Indices().size() + size_t{8} * 6);
  const Rect ring = p.Focus().RingRect();
  EXPECT_NEAR(ring.x + ring.width / 2, 0, 0.5f);
  EXPECT_NEAR(ring.y + ring.height / 2, 300, 0.5f);

  // A layer with its own button opens over it: the focus moves there by itself.
  Node* cover = p.host.Root().AddChild("Cover");
  cover->SetSize(p.host.GetEngine().CanvasSize());
  cover->SetTouchTarget(true);
  p.AddButton(*cover, "Top", {0, -300});
  p.host.Step();
  EXPECT_EQ(p.FocusedName(), "Top");
  cover->Destroy();
  p.host.StepFrames(2);
  EXPECT_EQ(p.FocusedName(), "Under");
}

TEST(FocusManager, ABoardComesFirstTakesArrowsAndEnterAndEscapeCancelsItsSelectionBeforeItIsTheBackKey) {
  Panel p;
  Node* boardNode = p.host.Root().AddChild("Board");
  RecordingBoard board(boardNode);
  p.Focus().AddTarget(&board);
  p.AddButton(p.host.Root(), "Home", {0, 800});
  p.host.Step();
  EXPECT_EQ(p.Order(), (std::vector<std::string>{"Board", "Home"}));

  p.host.Key(NavKey::Right);  // shows the focus on the board
  EXPECT_EQ(p.FocusedName(), "Board");
  EXPECT_TRUE(board.keys.empty());
  for (NavKey key : {NavKey::Right, NavKey::Up, NavKey::Activate}) p.host.Key(key);
  EXPECT_EQ(board.keys, (std::vector<NavKey>{NavKey::Right, NavKey::Up, NavKey::Activate}));
  EXPECT_TRUE(p.clicked.empty());

  // Escape with a selection in progress cancels it and is not the back key; then it is.
  board.selecting = true;
  p.host.GetEngine().GetInput().PressNavKey(NavKey::Escape);
  p.host.Step();
  EXPECT_FALSE(board.selecting);
  EXPECT_FALSE(p.host.GetEngine().GetInput().BackPressed());
  p.host.GetEngine().GetInput().PressNavKey(NavKey::Escape);
  p.host.Step();
  EXPECT_TRUE(p.host.GetEngine().GetInput().BackPressed());

  // Tab leaves the board for the buttons; a board that takes no keys (a popup over it) drops out.
  p.host.Key(NavKey::Next);
  EXPECT_EQ(p.FocusedName(), "Home");
  board.accepts = false;
  EXPECT_EQ(p.Order(), std::vector<std::string>{"Home"});
  p.Focus().RemoveTarget(&board);
}

}  // namespace
}  // namespace wg
