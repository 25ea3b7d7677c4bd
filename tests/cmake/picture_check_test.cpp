// The pictures check: on small trees it refuses a picture the game names that has no source in the manifest,
// whose SVG is gone, that the archive lacks, or that the archive holds from another SVG, naming the picture;
// it passes a tree where all agree, and the real tree.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/json.h"
#include "tests/cmake/check_script_cases.h"

namespace wg {
namespace {

// Builds miniature trees in memory, a header of picture names, a manifest, an archive head and SVG
// files, and gives them to the shared case runner. Names, Manifest and Archive each render one of
// these files as text, and Tree joins them under the paths the check reads. Each refusing case
// starts from the agreeing tree or a smaller one and breaks one link of the chain from name to
// manifest to SVG to archive, so its message points at that link.
const std::string kSvg = "<svg/>\n";
// Must be recomputed whenever kSvg changes by even one byte, or the agreeing tree would be refused
// as built from another SVG.
const std::string kSvgDigest = "cd1fafe3cc7f06f55ead3f0dce39300aca7a8911793e76fcdd327799c0709ac2";  // of kSvg

// Gives the constants numbered identifiers, k0, k1 and so on, since a picture name such as
// Coin-Icon holds a hyphen and cannot be an identifier.
std::string Names(const std::vector<std::string>& names) {
  std::string out = "namespace wg::Pictures {\n";
  for (size_t i = 0; i < names.size(); ++i)
    out += "inline constexpr std::string_view k" + std::to_string(i) + " = \"" + names[i] + "\";\n";
  // The function returns a quoted string that is no picture. A check that took every string
  // literal in the header for a name would refuse even the tree where all agree.
  return out + "constexpr std::string_view OfQuest(int) { return \"not a name\"; }\n}\n";
}

std::string Manifest(const std::vector<std::pair<std::string, std::string>>& pictures) {
  // The list starts as an empty array, so a manifest without pictures still has the key with a
  // list under it.
  Json manifest{{"set", "Twemoji"}, {"pictures", Json::array()}};
  for (const auto& [name, file] : pictures) manifest["pictures"].push_back({{"name", name}, {"file", file}});
  return manifest.dump(2) + "\n";
}

// An archive's head as the tool writes it (the bytes after the index are not read).
std::string Archive(const std::vector<std::pair<std::string, std::string>>& pictures) {
  Json index{{"rasterizer", "rsvg-convert version 2.54.7"}, {"entries", Json::array()}};
  // This audio entry shares its name with a picture and has no digest. It is in every archive
  // built here, so a lookup by name alone would find Coin-Icon even where the picture is absent.
  index["entries"].push_back({{"kind", "audio"}, {"name", "Coin-Icon"}, {"offset", 0}, {"size", 0}});
  for (const auto& [name, digest] : pictures)
    index["entries"].push_back({{"kind", "picture"}, {"name", name}, {"offset", 0}, {"size", 0}, {"sha256", digest}});
  // The index is dumped without indentation and so stays on one line, between the line with the
  // magic word and the bytes that follow.
  return "WGPACK1\n" + index.dump() + "\n\x01\x02";
}

using Files = std::vector<std::pair<std::string, std::string>>;

// The two Files parameters hold pairs of different meaning: name and SVG file for the manifest,
// name and digest for the archive.
Files Tree(const std::vector<std::string>& names, const Files& manifest, const Files& archive,
           const std::vector<std::string>& svgs) {
  Files files{{"ui/assets/picture_names.h", Names(names)},
              {"assets/icons/manifest.json", Manifest(manifest)},
              {"data/Android/mainab.hirez", Archive(archive)}};
  // Every SVG gets the same content, which is why one digest serves for all pictures.
  for (const std::string& svg : svgs) files.emplace_back("assets/icons/" + svg, kSvg);
  return files;
}

TEST(PictureCheck, RefusesAPictureWithoutSourceSvgOrArchiveEntryOrBuiltFromAnotherSvg) {
  const Files manifest{{"Coin-Icon", "coin.svg"}, {"Gift-Icon", "gift.svg"}};
  const Files archive{{"Coin-Icon", kSvgDigest}, {"Gift-Icon", kSvgDigest}};
  // The stale case uses 64 zeros, a digest of the right length that differs from that of kSvg, so
  // only the comparison can refuse it. The case without an archive lists its single file directly,
  // because Tree would add one.
  test::ExpectCheckCases(
      {"check_pictures.cmake", "archive_index.cmake"}, "Pictures the game names are missing or stale",
      {
          {"all agree", false, Tree({"Coin-Icon", "Gift-Icon"}, manifest, archive, {"coin.svg", "gift.svg"}), nullptr},
          {"a new name with no source", false,
           Tree({"Coin-Icon", "Gift-Icon", "Trophy-Icon"}, manifest, archive, {"coin.svg", "gift.svg"}),
           "Trophy-Icon: no source in assets/icons/manifest.json"},
          {"a source whose SVG is gone", false, Tree({"Coin-Icon", "Gift-Icon"}, manifest, archive, {"coin.svg"}),
           "Gift-Icon: its source assets/icons/gift.svg is missing"},
          {"a picture the archive lacks (an audio entry of the name does not count)", false,
           Tree({"Coin-Icon", "Gift-Icon"}, manifest, {{"Gift-Icon", kSvgDigest}}, {"coin.svg", "gift.svg"}),
           "Coin-Icon: not in data/Android/mainab.hirez"},
          {"an archive built before the SVG changed", false,
           Tree({"Coin-Icon", "Gift-Icon"}, manifest, {{"Coin-Icon", std::string(64, '0')}, {"Gift-Icon", kSvgDigest}},
                {"coin.svg", "gift.svg"}),
           "Coin-Icon: the archive was built from another assets/icons/coin.svg"},
          {"a manifest picture the game does not name is checked too", false,
           Tree({"Coin-Icon"}, manifest, {{"Coin-Icon", kSvgDigest}}, {"coin.svg", "gift.svg"}),
           "Gift-Icon: not in data/Android/mainab.hirez"},
          {"no archive", false, {{"ui/assets/picture_names.h", Names({"Coin-Icon"})}}, "mainab.hirez is missing"},
          {"the real tree", true, {}, nullptr},
      });
}

}  // namespace
}  // namespace wg
