// The sounds check: on small trees it refuses a WAV in assets/sounds/ that the archive lacks or holds encoded from
// another WAV, naming the sound; it passes a tree where all agree, and the real tree.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/json.h"
#include "tests/cmake/check_script_cases.h"

namespace wg {
namespace {

const std::string kWav = "RIFF\n";
const std::string kWavDigest = "f38c88428d69c795dcd9cea3713cf34288004cf79cec17c3d745aece88d14d74";  // of kWav

using Files = std::vector<std::pair<std::string, std::string>>;

// An archive's head as the tool writes it; a picture of the same name is no sound.
std::string Archive(const Files& sounds) {
  Json index{{"encoder", "oggenc from vorbis-tools 1.4.2"}, {"entries", Json::array()}};
  index["entries"].push_back({{"kind", "picture"}, {"name", "Refusal"}, {"offset", 0}, {"size", 0}});
  for (const auto& [name, digest] : sounds)
    index["entries"].push_back({{"kind", "audio"}, {"name", name}, {"offset", 0}, {"size", 0}, {"sha256", digest}});
  return "WGPACK1\n" + index.dump() + "\n\x01\x02";
}

Files Tree(const Files& archive, const std::vector<std::string>& wavs) {
  Files files{{"data/Android/mainab.hirez", Archive(archive)}};
  for (const std::string& wav : wavs) files.emplace_back("assets/sounds/" + wav + ".wav", kWav);
  return files;
}

TEST(SoundCheck, RefusesASoundTheArchiveLacksOrEncodedFromAnotherWav) {
  test::ExpectCheckCases(
      {"check_sounds.cmake", "archive_index.cmake"}, "Sounds the game plays are missing or stale",
      {
          {"all agree", false,
           Tree({{"Coin_Land", kWavDigest}, {"Button_Sound", kWavDigest}}, {"Coin_Land", "Button_Sound"}), nullptr},
          {"a new WAV not encoded yet", false, Tree({{"Coin_Land", kWavDigest}}, {"Coin_Land", "Refusal"}),
           "Refusal: not in data/Android/mainab.hirez"},
          {"a WAV changed since", false, Tree({{"Coin_Land", std::string(64, '0')}}, {"Coin_Land"}),
           "Coin_Land: the archive was encoded from another assets/sounds/Coin_Land.wav"},
          {"no sounds at all", false, Tree({}, {}), "no sounds in assets/sounds/"},
          {"the real tree", true, {}, nullptr},
      });
}

}  // namespace
}  // namespace wg
