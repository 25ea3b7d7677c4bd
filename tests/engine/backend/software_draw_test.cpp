// The software renderer's quick path (fills, pre-scaled and pre-coloured copies, what an opaque fill hides left
// out) draws the picture that plain triangles draw.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/headless/headless_host.h"
#include "engine/backend/sdl/sdl_picture.h"
#include "engine/scene/texture.h"
#include "engine/scene/widgets.h"
#include "tests/support/test_paths.h"

namespace wg {
namespace {

// A picture with hard and soft edges and no flat areas: a ring of colours fading out towards its corners.
std::shared_ptr<Texture> Pattern(int size) {
  Bitmap pixels(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) - 0.5f;
      const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) - 0.5f;
      const float r = std::sqrt(dx * dx + dy * dy);
      pixels.Set(x, y,
                 Color(static_cast<float>(x) / static_cast<float>(size), r > 0.25f ? 0.8f : 0.3f,
                       static_cast<float>(y) / static_cast<float>(size), r < 0.5f ? 1.0f : 0.0f));
    }
  }
  return std::make_shared<Texture>(std::move(pixels), Texture::WithHalvings{});
}

Node* AddPicture(Node& parent, const std::shared_ptr<Sprite>& sprite, Vector2 at, Vector2 size, Color color) {
  Node* node = parent.AddChild("Picture");
  node->SetSize(size);
  node->SetLocalPosition(at);
  auto* image = node->AddComponent<Image>(color);
  image->SetSprite(sprite);
  return node;
}

// The share of pixels whose channels differ by more than `tolerance` (0..255).
double ShareDiffering(const Bitmap& a, const Bitmap& b, int tolerance) {
  size_t differing = 0;
  for (size_t i = 0; i < a.rgba.size(); i += 4) {
    for (size_t c = 0; c < 3; ++c) {
      if (std::abs(a.rgba[i + c] - b.rgba[i + c]) > tolerance) {
        ++differing;
        break;
      }
    }
  }
  return static_cast<double>(differing) / (static_cast<double>(a.rgba.size()) / 4);
}

TEST(SoftwareDraw, TheQuickPathDrawsWhatTrianglesDraw) {
  HeadlessHost host;
  ASSERT_TRUE(host.LoadDefaultFont(test::SourceDir() / "assets/fonts/Comfortaa-Bold.ttf"));
  host.GetEngine().SetClearColor(Color(0.2f, 0.3f, 0.6f));
  Node& root = host.Root();
  const auto pattern = Pattern(256);
  const auto sprite = MakeSprite("Pattern", pattern);
  const auto sliced = MakeSprite("Sliced", pattern, SliceBorder{64, 64, 64, 64});
  // A shadow mostly hidden by the opaque panel over it, and a fill beside them.
  Node* shadow = root.AddChild("Shadow");
  shadow->SetSize({700, 500});
  shadow->SetLocalPosition({0, 390});
  shadow->AddComponent<Image>(Color(0, 0, 0, 0.35f));
  Node* panel = root.AddChild("Panel");
  panel->SetSize({700, 500});
  panel->SetLocalPosition({0, 400});
  panel->AddComponent<Image>(Color(1, 1, 1, 1));
  // Scaled, coloured, half transparent, nine-sliced, mirrored and turned pictures, and text.
  AddPicture(root, sprite, {-300, 400}, {180, 180}, Colors::White);
  AddPicture(root, sprite, {-60, 400}, {97, 97}, Color(1, 0.5f, 0.2f, 1));
  AddPicture(root, sprite, {200, 400}, {300, 300}, Color(1, 1, 1, 0.5f));
  AddPicture(root, sliced, {0, -100}, {900, 300}, Color(0.6f, 0.9f, 0.6f, 1));
  AddPicture(root, sprite, {-300, -500}, {200, 200}, Colors::White)->SetLocalScale({-1, 1});
  AddPicture(root, sprite, {0, -500}, {200, 200}, Colors::White)->SetLocalRotation(30);
  Node* text = root.AddChild("Text");
  text->SetSize({900, 160});
  text->SetLocalPosition({0, -800});
  text->AddComponent<Label>("Quick WORDS 123", 110, Colors::White);
  host.Step();
  DrawList list;
  host.GetEngine().BuildDrawList(list);

  for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1080, 1920}, std::pair{720, 1280}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    const Bitmap quick = SdlPicture::Offscreen(width, height).Draw(list);
    const Bitmap triangles = SdlPicture::Offscreen(width, height, true).Draw(list);
    if (const char* keep = std::getenv("WG_KEEP_PICTURES")) {
      (void)SdlPicture::SavePng(quick, std::filesystem::path(keep) / ("quick_" + std::to_string(width) + ".png"));
      (void)SdlPicture::SavePng(triangles,
                                std::filesystem::path(keep) / ("triangles_" + std::to_string(width) + ".png"));
    }
    // Edges are filtered a little differently; the pictures are the same.
    EXPECT_LT(ShareDiffering(quick, triangles, 40), 0.01);
    EXPECT_LT(ShareDiffering(quick, triangles, 100), 0.005);
  }
}

TEST(SoftwareDraw, AScreenAtRestReusesItsCopiesAndAGoneTextureLeavesNone) {
  HeadlessHost host;
  auto pattern = Pattern(128);
  Node* picture = AddPicture(host.Root(), MakeSprite("Pattern", pattern), {0, 0}, {300, 300}, Color(1, 0.5f, 0.5f, 1));
  host.Step();
  SdlPicture::Offscreen offscreen(540, 960);
  DrawList list;
  for (int frame = 0; frame < 3; ++frame) {
    host.GetEngine().BuildDrawList(list);
    (void)offscreen.Draw(list);
  }
  EXPECT_EQ(offscreen.ScaledCopyCount(), 1u);
  picture->Destroy();
  pattern.reset();
  host.Step();
  host.GetEngine().BuildDrawList(list);
  (void)offscreen.Draw(list);
  EXPECT_EQ(offscreen.ScaledCopyCount(), 0u);
}

}  // namespace
}  // namespace wg
