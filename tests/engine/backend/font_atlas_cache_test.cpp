// The kept glyph atlas: a launch with a sound file for these very font bytes uses it as it is, and anything
// else in its place (another font, an older version, a cut or altered file) is rebuilt, never trusted; a
// folder that cannot be written costs only the next launch's build.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/backend/sdl/font_atlas_file.h"
#include "engine/backend/sdl/sdl_font.h"
#include "engine/platform/resources.h"
#include "tests/support/test_paths.h"

namespace wg {
namespace {

std::vector<uint8_t> FontBytes() {
  std::ifstream in(test::SourceDir() / "assets/fonts/Comfortaa-Bold.ttf", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Two fonts draw alike when their atlases and every glyph's metrics are the same.
void ExpectSameFont(const Font& a, const Font& b) {
  ASSERT_NE(a.Atlas(), nullptr);
  ASSERT_NE(b.Atlas(), nullptr);
  EXPECT_EQ(a.Atlas()->Pixels().width, b.Atlas()->Pixels().width);
  EXPECT_EQ(a.Atlas()->Pixels().height, b.Atlas()->Pixels().height);
  EXPECT_TRUE(a.Atlas()->Pixels().rgba == b.Atlas()->Pixels().rgba) << "the atlases' pixels differ";
  EXPECT_EQ(a.Ascent(), b.Ascent());
  EXPECT_EQ(a.LineHeight(), b.LineHeight());
  for (const char32_t c : std::u32string(U"Aa Zz09?\u00e9\u2026\u20ac")) {
    const Glyph* ga = a.Find(c);
    const Glyph* gb = b.Find(c);
    ASSERT_TRUE(ga && gb);
    EXPECT_EQ(ga->advance, gb->advance);
    EXPECT_EQ(ga->region, gb->region);
    EXPECT_EQ(ga->top, gb->top);
  }
}

// Load with a cache folder, and no folder again afterwards for the other tests of this program.
class FontAtlasCache : public testing::Test {
 protected:
  void TearDown() override { SdlFont::SetCacheFolder({}); }
  std::shared_ptr<Font> LoadWithCache(const std::filesystem::path& folder) {
    SdlFont::SetCacheFolder(folder);
    auto font = SdlFont::Load(bytes);
    SdlFont::SetCacheFolder({});
    return font;
  }
  std::string Kept() const { return ReadTextFile(dir / SdlFont::kCacheFileName).value_or(""); }

  test::TempDir dir;
  std::vector<uint8_t> bytes = FontBytes();
  std::shared_ptr<Font> fresh = SdlFont::Load(bytes);  // built with no cache
};

TEST_F(FontAtlasCache, TheFirstLoadKeepsTheAtlasAndTheNextDrawsTheSameFromIt) {
  ASSERT_NE(fresh, nullptr);
  const auto first = LoadWithCache(dir.Path());
  ASSERT_NE(first, nullptr);
  const std::string kept = Kept();
  ASSERT_FALSE(kept.empty()) << "no atlas kept";
  // Far smaller than the RGBA atlas: the glyphs' alpha alone, since SDL_ttf draws them white on clear.
  EXPECT_LT(kept.size(), fresh->Atlas()->Pixels().rgba.size() / 2);
  const auto second = LoadWithCache(dir.Path());
  ASSERT_NE(second, nullptr);
  ExpectSameFont(*fresh, *second);
  EXPECT_EQ(Kept(), kept);
}

TEST_F(FontAtlasCache, ASoundFileForTheseBytesIsUsedAsItIs) {
  // A kept atlas that differs from what a build gives, so that using it shows.
  FontAtlasFile::Atlas marked;
  marked.pixels = Bitmap(4, 4);
  marked.pixels.Set(1, 1, Color::Bytes(200, 10, 10, 255));
  marked.pixelSize = 72;
  marked.ascent = 1;
  marked.lineHeight = 2;
  marked.glyphs[U'A'] = Glyph{7, Rect{0, 0, 2, 2}, 0, 0};
  (void)LoadWithCache(dir.Path());  // the real key is whatever the load asks for: read it back from its file
  const std::string kept = Kept();
  uint64_t key = 0;
  ASSERT_GT(kept.size(), 16u);
  std::memcpy(&key, kept.data() + 8, sizeof(key));
  ASSERT_TRUE(WriteTextFileAtomically(dir / SdlFont::kCacheFileName, FontAtlasFile::Encode(key, marked)));
  const auto used = LoadWithCache(dir.Path());
  ASSERT_NE(used, nullptr);
  EXPECT_EQ(used->Atlas()->Pixels().width, 4);
  EXPECT_EQ(used->Find(U'A')->advance, 7);
}

TEST_F(FontAtlasCache, ABadFileIsRebuiltAndReplaced) {
  (void)LoadWithCache(dir.Path());
  const std::string good = Kept();
  ASSERT_GT(good.size(), 100u);
  const auto flip = [&good](std::size_t at) {
    std::string bad = good;
    bad[at] = static_cast<char>(bad[at] ^ 0x40);
    return bad;
  };
  const struct {
    const char* what;
    std::string content;
  } cases[] = {
      {"empty", ""},
      {"not an atlas", "hello"},
      {"cut short", good.substr(0, good.size() / 2)},
      {"a byte more", good + "x"},
      {"an altered pixel", flip(good.size() - 20)},
      {"an altered glyph", flip(60)},
      {"another version", flip(4)},
      {"another font's key", flip(8)},
      {"its digest altered", flip(good.size() - 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WriteTextFileAtomically(dir / SdlFont::kCacheFileName, c.content));
    const auto rebuilt = LoadWithCache(dir.Path());
    ASSERT_NE(rebuilt, nullptr);
    ExpectSameFont(*fresh, *rebuilt);
    EXPECT_EQ(Kept(), good) << "the bad file is replaced by the sound one";
  }
}

TEST_F(FontAtlasCache, AFolderThatCannotBeWrittenStillGivesTheFont) {
  // A plain file where the folder should be: nothing can be written below it, even by root.
  const auto notAFolder = dir / "file";
  dir.Write("file", "x");
  const auto font = LoadWithCache(notAFolder);
  ASSERT_NE(font, nullptr);
  ExpectSameFont(*fresh, *font);
  EXPECT_EQ(ReadTextFile(notAFolder).value_or(""), "x");
}

TEST(FontAtlasFile, AnAtlasThatIsNotWhiteOnClearIsKeptAsItsPixels) {
  FontAtlasFile::Atlas atlas;
  atlas.pixels = Bitmap(8, 4);
  atlas.pixels.Set(5, 3, Color::Bytes(200, 10, 10, 255));  // outside every glyph, and not white
  atlas.pixelSize = 10;
  atlas.glyphs[U'x'] = Glyph{3, Rect{0, 0, 2, 2}, 0.5f, 1};
  const auto back = FontAtlasFile::Decode(FontAtlasFile::Encode(42, atlas), 42);
  ASSERT_TRUE(back.has_value());
  EXPECT_TRUE(back->pixels.rgba == atlas.pixels.rgba);
  EXPECT_EQ(back->glyphs.at(U'x').left, 0.5f);
  EXPECT_FALSE(FontAtlasFile::Decode(FontAtlasFile::Encode(42, atlas), 43).has_value());
}

TEST(FontAtlasFile, TheKeyFollowsTheFontTheSizeAndTheGlyphs) {
  const uint64_t key = FontAtlasFile::KeyOf("font bytes", 72, U"abc");
  EXPECT_EQ(key, FontAtlasFile::KeyOf("font bytes", 72, U"abc"));
  EXPECT_NE(key, FontAtlasFile::KeyOf("font bytez", 72, U"abc"));
  EXPECT_NE(key, FontAtlasFile::KeyOf("font bytes", 48, U"abc"));
  EXPECT_NE(key, FontAtlasFile::KeyOf("font bytes", 72, U"abd"));
}

}  // namespace
}  // namespace wg
