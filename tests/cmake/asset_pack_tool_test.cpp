// The asset archive's tool, run as a developer runs it: two runs give the same bytes and record the
// rasteriser's version; a picture whose SVG is missing stops it with the picture's name, writing nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/platform/json.h"
#include "tests/cmake/check_script_cases.h"
#include "tests/support/test_paths.h"

namespace wg {
namespace {

// Runs the Python archive builder over a folder of icons and checks its exit status, its messages
// and the bytes it writes. One test builds twice from the source icons, compares the results, then
// reads the archive in order: a first line, one line of JSON index, and the data that the entries'
// offsets point into. The other test damages a copy of the icons, so the source tree is never
// changed.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The quotes keep paths with spaces whole in the shell. RunCommand joins standard error to the
// output, so the tool's failure text can be searched there.
test::CheckRun RunTool(const std::filesystem::path& icons, const std::filesystem::path& out) {
  return test::RunCommand("python3 \"" + (test::SourceDir() / "tools/assets/build_asset_pack.py").string() +
                          "\" --icons \"" + icons.string() + "\" --out \"" + out.string() + "\"");
}

TEST(AssetPackTool, TwoRunsGiveTheSameBytesAndTheIndexRecordsTheRasteriser) {
  test::TempDir dir;
  const auto icons = test::SourceDir() / "assets/icons";
  const test::CheckRun first = RunTool(icons, dir / "first.hirez");
  ASSERT_EQ(first.exitStatus, 0) << first.output;
  const test::CheckRun second = RunTool(icons, dir / "second.hirez");
  ASSERT_EQ(second.exitStatus, 0) << second.output;
  const std::string a = ReadAll(dir / "first.hirez"), b = ReadAll(dir / "second.hirez");
  // Two unreadable files would both come back as empty strings and compare equal, so the size is
  // checked first.
  ASSERT_GT(a.size(), 100000u);
  // A plain bool keeps a failure from printing both binary archives.
  EXPECT_TRUE(a == b) << "the two archives differ";

  // If there is no newline at all, magic is npos and npos + 1 wraps to 0, so the second search
  // also gives npos and the one assertion below covers both.
  const size_t magic = a.find('\n'), indexEnd = a.find('\n', magic + 1);
  ASSERT_NE(indexEnd, std::string::npos);
  // Leaves out both newlines: with magic 7 and indexEnd 50 it takes 42 characters, 8 to 49.
  const auto index = ParseJsonObject(a.substr(magic + 1, indexEnd - magic - 1));
  ASSERT_TRUE(index.has_value());
  EXPECT_EQ((*index)["rasterizer"].get<std::string>().rfind("rsvg-convert version ", 0), 0u);
  EXPECT_EQ((*index)["pictures"]["version"], "15.0.0");
  int pictures = 0;
  for (const Json& e : (*index)["entries"]) {
    if (e["kind"] != "picture") continue;
    ++pictures;
    // A SHA-256 digest is 32 bytes, hence 64 hex digits.
    EXPECT_EQ(e["sha256"].get<std::string>().size(), 64u) << e["name"];
    // A PNG: its signature at the entry's offset.
    EXPECT_EQ(a.substr(indexEnd + 1 + e["offset"].get<size_t>(), 4), "\x89PNG") << e["name"];
  }
  // Without a minimum count, an index with no pictures would pass the loop unchecked.
  EXPECT_GE(pictures, 26);
}

TEST(AssetPackTool, APictureWithoutItsSvgFailsWithItsNameAndWritesNoArchive) {
  test::TempDir dir;
  const auto icons = test::SourceDir() / "assets/icons";
  std::filesystem::create_directories(dir / "icons");
  for (const auto& file : std::filesystem::directory_iterator(icons))
    std::filesystem::copy_file(file.path(), dir.Path() / "icons" / file.path().filename());
  auto manifest = ParseJsonObject(ReadAll(icons / "manifest.json"));
  ASSERT_TRUE(manifest.has_value());
  (*manifest)["pictures"].push_back({{"name", "Rocket-Icon"}, {"file", "rocket.svg"}, {"codepoint", "1f680"}});
  // Its manifest entry stays, while Rocket-Icon's file never existed; both must appear in one
  // message, so the tool may not stop at the first missing picture.
  std::filesystem::remove(dir.Path() / "icons" / "gift.svg");
  dir.Write("icons/manifest.json", manifest->dump(2));

  const test::CheckRun run = RunTool(dir / "icons", dir / "out.hirez");
  EXPECT_NE(run.exitStatus, 0) << run.output;
  EXPECT_NE(run.output.find("missing picture source: Gift-Icon (gift.svg), Rocket-Icon (rocket.svg)"),
            std::string::npos)
      << run.output;
  EXPECT_FALSE(std::filesystem::exists(dir / "out.hirez"));
}

}  // namespace
}  // namespace wg
