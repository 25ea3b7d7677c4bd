// The chapter backdrops: each chapter its own picture with shapes in it (not a flat gradient), opaque
// everywhere the screen may show, the same on every run; and a sheet of all of them for a person to look at.
#include "ui/assets/chapter_backdrop_painter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/backend/sdl/sdl_picture.h"

namespace wg {
namespace {

float Difference(Color a, Color b) {
  return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

// The share of pixels whose colour clearly differs between two pictures of one size.
float ShareDiffering(const Bitmap& a, const Bitmap& b) {
  int differing = 0, samples = 0;
  for (int y = 0; y < a.height; y += 2) {
    for (int x = 0; x < a.width; x += 2, ++samples) differing += Difference(a.At(x, y), b.At(x, y)) > 0.12f;
  }
  return static_cast<float>(differing) / static_cast<float>(samples);
}

// The share of pixels on an edge of a shape: a step to the next pixel no gradient makes.
float ShareOnEdges(const Bitmap& picture) {
  int edges = 0;
  for (int y = 0; y + 1 < picture.height; ++y) {
    for (int x = 0; x + 1 < picture.width; ++x) {
      const Color here = picture.At(x, y);
      edges += Difference(here, picture.At(x + 1, y)) > 0.06f || Difference(here, picture.At(x, y + 1)) > 0.06f;
    }
  }
  return static_cast<float>(edges) / static_cast<float>(picture.width * picture.height);
}

TEST(ChapterBackdrops, EachChapterHasItsOwnOpaquePictureWithShapesTheSameOnEveryRun) {
  const auto& names = ChapterBackdropPainter::ChapterPictureNames();
  ASSERT_EQ(names.size(), static_cast<size_t>(ChapterBackdropPainter::kChapterCount));
  std::vector<Bitmap> pictures;
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    auto picture = ChapterBackdropPainter::Paint(name);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, ChapterBackdropPainter::kWidth);
    EXPECT_EQ(picture->height, ChapterBackdropPainter::kHeight);
    EXPECT_EQ(ChapterBackdropPainter::Paint(name)->rgba, picture->rgba);  // no chance in it
    bool opaque = true;
    for (size_t i = 3; i < picture->rgba.size(); i += 4) opaque = opaque && picture->rgba[i] == 255;
    EXPECT_TRUE(opaque);  // nothing of the clear colour shows through
    EXPECT_GT(ShareOnEdges(*picture), 0.004f);
    pictures.push_back(std::move(*picture));
  }
  for (size_t i = 0; i < pictures.size(); ++i) {
    for (size_t j = i + 1; j < pictures.size(); ++j)
      EXPECT_GT(ShareDiffering(pictures[i], pictures[j]), 0.3f) << names[i] << " and " << names[j];
  }

  // All of them, five to a row at half size.
  const int cell = ChapterBackdropPainter::kWidth / 2, cellHeight = ChapterBackdropPainter::kHeight / 2;
  Bitmap sheet(cell * 5, cellHeight * 2);
  for (size_t i = 0; i < pictures.size(); ++i) {
    const int left = static_cast<int>(i % 5) * cell, top = static_cast<int>(i / 5) * cellHeight;
    for (int y = 0; y < cellHeight; ++y) {
      for (int x = 0; x < cell; ++x) sheet.Set(left + x, top + y, pictures[i].At(x * 2, y * 2));
    }
  }
  const auto folder = std::filesystem::temp_directory_path() / "wordgame_screenshots" / "home";
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(SdlPicture::SavePng(sheet, folder / "chapter_backdrops.png"));
}

// The mean brightness as the picture stores it.
float MeanLuminance(const Bitmap& picture) {
  float sum = 0;
  int samples = 0;
  for (int y = 0; y < picture.height; y += 4) {
    for (int x = 0; x < picture.width; x += 4, ++samples) {
      const Color c = picture.At(x, y);
      sum += 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
    }
  }
  return sum / static_cast<float>(samples);
}

TEST(ChapterBackdrops, TheDarkThemesPictureIsTheSameSceneUnderANightTintUnderItsOwnName) {
  for (int chapter = 1; chapter <= ChapterBackdropPainter::kChapterCount; ++chapter) {
    SCOPED_TRACE(chapter);
    const std::string name = ChapterBackdropPainter::PictureName(chapter, Look::Theme::Dark);
    EXPECT_EQ(ChapterBackdropPainter::PictureName(chapter, Look::Theme::Light), "chapter_" + std::to_string(chapter));
    EXPECT_NE(name, ChapterBackdropPainter::PictureName(chapter, Look::Theme::Light));
    const auto dark = ChapterBackdropPainter::Paint(name);
    ASSERT_TRUE(dark.has_value());
    EXPECT_EQ(dark->rgba, ChapterBackdropPainter::PaintChapter(chapter, Look::Theme::Dark).rgba);
    const Bitmap light = ChapterBackdropPainter::PaintChapter(chapter);
    // Dark enough for pale text everywhere (brightness as stored, not linear light), its shapes still there
    // though the tint softens their edges to a quarter.
    EXPECT_LT(MeanLuminance(*dark), 0.3f);
    EXPECT_LT(MeanLuminance(*dark), MeanLuminance(light) / 2);
    EXPECT_GT(ShareOnEdges(*dark), 0.0008f);
  }
  EXPECT_FALSE(ChapterBackdropPainter::Paint("chapter_11_dark").has_value());
  EXPECT_FALSE(ChapterBackdropPainter::Paint("_dark").has_value());
}

TEST(ChapterBackdrops, OnlyTheTenChapterNamesArePainted) {
  for (const char* name : {"chapter_0", "chapter_11", "chapter_", "chapter_1x", "Coin-Icon", ""})
    EXPECT_FALSE(ChapterBackdropPainter::Paint(name).has_value()) << name;
  EXPECT_EQ(ChapterBackdropPainter::PaintChapter(11).rgba, ChapterBackdropPainter::PaintChapter(1).rgba);
}

}  // namespace
}  // namespace wg
