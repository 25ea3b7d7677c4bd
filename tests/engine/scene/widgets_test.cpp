// Widgets and layout helpers: cascaded opacity, fills, grids, flow grid, text fitting, screen scale, switch.
#include "engine/scene/widgets.h"

#include <gtest/gtest.h>

#include "engine/backend/headless/headless_host.h"
#include "engine/platform/screen.h"
#include "engine/scene/animator.h"
#include "engine/scene/flexible_grid.h"
#include "engine/scene/texture.h"

namespace wg {
namespace {

// Checks widgets by what they draw and layout helpers by where they put their children. The
// drawing tests set up a node with an Image, build the engine's draw list and read positions,
// texture coordinates and alpha from its vertices, with no frame stepped. The grid tests add
// children, call Rebuild or Init and then read the children's local positions, which are centres
// measured from the grid node's own origin. FlowGrid prepares the flexible grids but leaves Init
// to the test, so that settings can still be changed before the layout runs.
TEST(Widgets, OpacityMultipliesDownTheTreeIntoTheDrawnVertices) {
  HeadlessHost host;
  Node* outer = host.Root().AddChild("Outer");
  outer->AddComponent<CanvasGroup>(0.5f);
  // Neither group is on the picture's own node, so its opacity has to come down through two
  // ancestors.
  Node* inner = outer->AddChild("Inner");
  inner->AddComponent<CanvasGroup>(0.5f);
  Node* picture = inner->AddChild("Picture");
  picture->SetSize({100, 100});
  picture->AddComponent<Image>(Color(1, 0, 0, 0.8f));
  DrawList list;
  host.GetEngine().BuildDrawList(list);
  ASSERT_FALSE(list.Vertices().empty());
  EXPECT_EQ(list.Vertices().front().a, 51);  // 0.8 × 0.5 × 0.5 of 255
  inner->GetComponent<CanvasGroup>()->SetAlpha(0);
  // The same list is built again and ends up empty, so a build replaces the old contents, and a
  // fully transparent subtree adds no vertices.
  host.GetEngine().BuildDrawList(list);
  EXPECT_TRUE(list.Vertices().empty());
}

TEST(Widgets, FillsCutTheShape) {
  HeadlessHost host;
  Node* bar = host.Root().AddChild("Bar");
  bar->SetSize({200, 20});
  auto* image = bar->AddComponent<Image>();
  image->SetFillMethod(FillMethod::Horizontal);
  image->SetFillAmount(0.25f);
  DrawList list;
  host.GetEngine().BuildDrawList(list);
  // The extremes start far outside the canvas, on the wrong sides, so the first vertex replaces
  // both.
  float maxX = -1e9f, minX = 1e9f;
  for (const auto& v : list.Vertices()) maxX = std::max(maxX, v.x), minX = std::min(minX, v.x);
  EXPECT_NEAR(minX, 440, 1e-3);
  // The bar covers canvas pixels 440 to 640. A quarter of its 200 is 50, kept at the left end: 440
  // + 50 = 490.
  EXPECT_NEAR(maxX, 490, 1e-3);
  image->SetFillMethod(FillMethod::Radial360);
  image->SetFillAmount(0.75f);
  host.GetEngine().BuildDrawList(list);
  EXPECT_GE(list.Batches().size(), 1u);
  // A fill of zero draws nothing at all, not a shape of no width.
  image->SetFillAmount(0);
  host.GetEngine().BuildDrawList(list);
  EXPECT_TRUE(list.Vertices().empty());
}

// A backdrop cropped to cover: the drawn quad fills the rectangle and shows the middle of the sprite in the
// rectangle's own shape, so nothing is stretched whichever way the rectangle is longer.
TEST(Widgets, AnImageCroppedToCoverFillsItsRectangleWithTheMiddleOfItsSpriteUndistorted) {
  struct Case {
    Vector2 rect;
    Vector2 sprite;
  };
  // Wider than the sprite, narrower, and the same shape. In 3000 × 1000 the sprite is scaled by
  // 7.5 to 3000 × 1500, so two thirds of its height show; in 500 × 1000 it is scaled by 5 to 2000
  // × 1000, so a quarter of its width shows.
  for (const Case c : {Case{{3000, 1000}, {400, 200}}, Case{{500, 1000}, {400, 200}}, Case{{400, 200}, {400, 200}}}) {
    HeadlessHost host;
    Node* backdrop = host.Root().AddChild("Backdrop");
    backdrop->SetSize(c.rect);
    auto* image = backdrop->AddComponent<Image>();
    image->SetSprite(MakeSprite(
        "backdrop", std::make_shared<Texture>(Bitmap(static_cast<int>(c.sprite.x), static_cast<int>(c.sprite.y)))));
    image->SetCropToCover(true);
    DrawList list;
    host.GetEngine().BuildDrawList(list);
    ASSERT_FALSE(list.Vertices().empty());
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f, minU = 1, maxU = 0, minV = 1, maxV = 0;
    for (const auto& v : list.Vertices()) {
      minX = std::min(minX, v.x), maxX = std::max(maxX, v.x), minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
      minU = std::min(minU, v.u), maxU = std::max(maxU, v.u), minV = std::min(minV, v.v), maxV = std::max(maxV, v.v);
    }
    EXPECT_NEAR(maxX - minX, c.rect.x, 1e-2) << c.rect.x;
    EXPECT_NEAR(maxY - minY, c.rect.y, 1e-2) << c.rect.x;
    // As many texture pixels across as a pixel of the rectangle is wide as high: the same scale both ways.
    EXPECT_NEAR((maxU - minU) * c.sprite.x / c.rect.x, (maxV - minV) * c.sprite.y / c.rect.y, 1e-4) << c.rect.x;
    EXPECT_NEAR(std::max(maxU - minU, maxV - minV), 1, 1e-4) << c.rect.x;  // all of the sprite one way
    // A centred span has ends that add up to 1, such as 0.375 and 0.625 for the quarter width.
    EXPECT_NEAR(minU + maxU, 1, 1e-4) << c.rect.x;                         // its middle
    EXPECT_NEAR(minV + maxV, 1, 1e-4) << c.rect.x;
  }
}

TEST(Widgets, GridLayoutPlacesActiveChildrenInRowsOfFixedColumns) {
  HeadlessHost host;
  Node* g = host.Root().AddChild("Grid");
  g->SetSize({400, 400});
  auto* grid = g->AddComponent<GridLayout>(3, Vector2{100, 50}, Vector2{10, 20});
  for (int i = 0; i < 5; ++i) g->AddChild("Cell" + std::to_string(i));
  // An inactive child takes up no cell, so children 0, 2 and 3 fill the first row and child 4
  // starts the second.
  g->Child(1)->SetActive(false);
  grid->Rebuild();
  // Four active cells: three on the first row (width 320, centred), one below.
  EXPECT_NEAR(g->Child(0)->LocalPosition().x, -110, 1e-3);
  // The first row starts at the grid's top edge: 200 less half a cell, 25, is 175.
  EXPECT_NEAR(g->Child(0)->LocalPosition().y, 175, 1e-3);
  EXPECT_NEAR(g->Child(3)->LocalPosition().x, 110, 1e-3);
  // The short last row keeps to the columns from the left and is not centred on its own.
  EXPECT_NEAR(g->Child(4)->LocalPosition().x, -110, 1e-3);
  // One row further down: 175 - 50 - 20 = 105.
  EXPECT_NEAR(g->Child(4)->LocalPosition().y, 105, 1e-3);
  // The grid sets the size of its cells; the test never gave them one.
  EXPECT_EQ(g->Child(4)->Size(), Vector2(100, 50));
}

// Hands back the node for reading positions and, through out, the grid for its settings. The items
// get their size and RectGridItem here, before any Init.
Node* FlowGrid(Node& root, int items, float width, FlexibleGrid::GridAnchor anchor, FlexibleGrid** out) {
  Node* g = root.AddChild("Flow");
  auto* grid = g->AddComponent<FlexibleGrid>();
  grid->maxWidth = 350;
  grid->maxHeight = 1000;
  grid->spacing = {10, 10, 0};
  grid->anchor = anchor;
  for (int i = 0; i < items; ++i) {
    Node* item = g->AddChild("Item" + std::to_string(i));
    item->SetSize({width, 40});
    item->AddComponent<RectGridItem>();
  }
  *out = grid;
  return g;
}

TEST(FlexibleGridLayout, WrapsRowsBelowMaxWidthAndCentresEachRow) {
  HeadlessHost host;
  FlexibleGrid* grid = nullptr;
  Node* g = FlowGrid(host.Root(), 5, 100, FlexibleGrid::GridAnchor::CENTER, &grid);
  grid->Init();
  ASSERT_EQ(grid->Rows().size(), 2u);
  EXPECT_EQ(grid->Rows()[0].items.size(), 3u);  // 100 + 110 + 110 = 320; a fourth would reach 430 ≥ 350
  EXPECT_NEAR(grid->Rows()[0].size.x, 320, 1e-3);
  // The two items left over: 100 + 10 + 100 = 210.
  EXPECT_NEAR(grid->Rows()[1].size.x, 210, 1e-3);
  // Two rows of 40 and one gap of 10.
  EXPECT_NEAR(grid->GetTotalHeight(), 90, 1e-3);
  // CENTER: every row centred on its own; the block centred vertically.
  EXPECT_NEAR(g->Child(0)->LocalPosition().x, -110, 1e-3);
  // The block of 90 reaches up to 45, and half an item, 20, below that is 25.
  EXPECT_NEAR(g->Child(0)->LocalPosition().y, 25, 1e-3);
  // A row of 210 starts at -105, so its first centre is at -105 + 50 = -55.
  EXPECT_NEAR(g->Child(3)->LocalPosition().x, -55, 1e-3);
  EXPECT_NEAR(g->Child(4)->LocalPosition().x, 55, 1e-3);
  EXPECT_NEAR(g->Child(4)->LocalPosition().y, -25, 1e-3);
}

TEST(FlexibleGridLayout, AnchorsOffsetEveryRow) {
  struct Case {
    FlexibleGrid::GridAnchor anchor;
    Vector2 firstItem;  // centre of item 0 of a one-row grid of two 100-wide items (W 210, H 40)
  };
  // The anchor names the point of the block that lies on the node's origin. With TOP_RIGHT the row
  // runs from -210 to 0, so the first centre is at -210 + 50 = -160 and half a height down, at
  // -20.
  const Case cases[] = {
      {FlexibleGrid::GridAnchor::TOP_LEFT, {50, -20}},    {FlexibleGrid::GridAnchor::TOP, {-55, -20}},
      {FlexibleGrid::GridAnchor::TOP_RIGHT, {-160, -20}}, {FlexibleGrid::GridAnchor::LEFT, {50, 0}},
      {FlexibleGrid::GridAnchor::RIGHT, {-160, 0}},       {FlexibleGrid::GridAnchor::BOTTOM, {-55, 20}},
      {FlexibleGrid::GridAnchor::BOTTOM_LEFT, {50, 20}},  {FlexibleGrid::GridAnchor::BOTTOM_RIGHT, {-160, 20}},
  };
  for (const Case& c : cases) {
    HeadlessHost host;
    FlexibleGrid* grid = nullptr;
    Node* g = FlowGrid(host.Root(), 2, 100, c.anchor, &grid);
    grid->Init();
    // The anchor's number is added to the message, since all cases share these two checks.
    EXPECT_NEAR(g->Child(0)->LocalPosition().x, c.firstItem.x, 1e-3) << static_cast<int>(c.anchor);
    EXPECT_NEAR(g->Child(0)->LocalPosition().y, c.firstItem.y, 1e-3) << static_cast<int>(c.anchor);
  }
}

TEST(FlexibleGridLayout, ScaleToFitGrowsAShortRowUnlessTheBlockWouldPassMaxHeight) {
  HeadlessHost host;
  FlexibleGrid* grid = nullptr;
  Node* g = FlowGrid(host.Root(), 1, 70, FlexibleGrid::GridAnchor::CENTER, &grid);
  grid->scaleToFit = true;
  // Five times 40 is 200, still under the maxHeight of 1000, so the width alone decides the scale.
  grid->Init();
  EXPECT_NEAR(g->LocalScale().x, 5, 1e-4);  // 350 / 70
  grid->maxHeight = 120;                    // 40 × 5 = 200 would pass it: 120 / 40
  // A second Init works from the unscaled sizes: the result is 120 / 40 = 3, whatever scale the
  // first one left on the node.
  grid->Init();
  EXPECT_NEAR(g->LocalScale().x, 3, 1e-4);
}

}  // namespace
}  // namespace wg
