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

// Pictures of one size in rows of `columns`, each `shrink` times smaller, for a person to look at.
bool SaveSheet(const std::vector<Bitmap>& pictures, int columns, int shrink, const char* group, const char* file) {
  const int cell = pictures.front().width / shrink, cellHeight = pictures.front().height / shrink;
  const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
  Bitmap sheet(cell * columns, cellHeight * rows);
  for (size_t i = 0; i < pictures.size(); ++i) {
    const int left = static_cast<int>(i) % columns * cell, top = static_cast<int>(i) / columns * cellHeight;
    for (int y = 0; y < cellHeight; ++y) {
      for (int x = 0; x < cell; ++x) sheet.Set(left + x, top + y, pictures[i].At(x * shrink, y * shrink));
    }
  }
  const auto folder = std::filesystem::temp_directory_path() / "wordgame_screenshots" / group;
  std::filesystem::create_directories(folder);
  return SdlPicture::SavePng(sheet, folder / file);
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
  EXPECT_TRUE(SaveSheet(pictures, 5, 2, "home", "chapter_backdrops.png"));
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

// A wider canvas gets a picture of its own shape, painted in steps: the name says the width, and the sides
// beyond the portrait frame have the scene's shapes too, not a flat sky.
TEST(ChapterBackdrops, AWiderCanvasHasAWiderPictureWithShapesOutToItsEdges) {
  struct Case {
    float canvasWidth;
    const char* name;
  };
  for (const Case c :
       {Case{886, "chapter_4"}, Case{1080, "chapter_4"}, Case{1081, "chapter_4@1440"}, Case{1920, "chapter_4@2160"},
        Case{3413.3f, "chapter_4@3600"}, Case{3600, "chapter_4@3600"}, Case{9000, "chapter_4@4680"}})
    EXPECT_EQ(ChapterBackdropPainter::NameForCanvas("chapter_4", c.canvasWidth), c.name) << c.canvasWidth;

  const auto& names = ChapterBackdropPainter::ChapterPictureNames();
  std::vector<Bitmap> pictures;
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    auto picture = ChapterBackdropPainter::Paint(ChapterBackdropPainter::NameForCanvas(name, 3413));
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, static_cast<int>(3600 / ChapterBackdropPainter::kUnitsPerPixel));
    EXPECT_EQ(picture->height, ChapterBackdropPainter::kHeight);
    bool opaque = true;
    for (size_t i = 3; i < picture->rgba.size(); i += 4) opaque = opaque && picture->rgba[i] == 255;
    EXPECT_TRUE(opaque);
    // Each outer third on its own.
    for (const int left : {0, picture->width * 2 / 3}) {
      Bitmap side(picture->width / 3, picture->height);
      for (int y = 0; y < side.height; ++y) {
        for (int x = 0; x < side.width; ++x) side.Set(x, y, picture->At(left + x, y));
      }
      EXPECT_GT(ShareOnEdges(side), 0.002f) << "the third from " << left;
    }
    pictures.push_back(std::move(*picture));
  }
  // All of them, two to a row at a third of their size.
  EXPECT_TRUE(SaveSheet(pictures, 2, 3, "land-a", "chapter_backdrops_wide.png"));
}

TEST(ChapterBackdrops, OnlyAPaintedWidthOfAChapterNameIsPainted) {
  for (const char* name : {"chapter_1@", "chapter_1@3601", "chapter_1@720", "chapter_1@1080", "chapter_1@36000",
                           "chapter_1@36x0", "chapter_11@3600", "Coin-Icon@3600", "@3600"})
    EXPECT_FALSE(ChapterBackdropPainter::Paint(name).has_value()) << name;
  EXPECT_EQ(ChapterBackdropPainter::Paint("chapter_2@1440")->width,
            static_cast<int>(1440 / ChapterBackdropPainter::kUnitsPerPixel));
}

}  // namespace
}  // namespace wg
