// The fixed table of sounds: id, clip name, file name, volume.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/platform/json.h"

namespace wg {

class AudioDataReference {
 public:
  enum class AudioType : int32_t { SOUND = 0, MUSIC = 1, STING = 2 };
  enum class AudioID : int32_t {
    NONE = 0,
    BUTTON_CLICK = 1,
    LEVEL_LOSE = 2,
    LEVEL_WIN = 3,
    BACKGROUND_MUSIC = 4,
    TILE_CONNECT_1 = 5,
    TILE_CONNECT_2 = 6,
    TILE_CONNECT_3 = 7,
    TILE_CONNECT_4 = 8,
    TILE_CONNECT_5 = 9,
    TILE_CONNECT_6 = 10,
    TILE_CONNECT_7 = 11,
    TILE_CONNECT_8 = 12,
    TILE_CONNECT_9 = 13,
    TILE_CONNECT_10 = 14,
    TILE_CONNECT_11 = 15,
    TILE_CONNECT_12 = 16,
    TILE_FADEOUT = 17,
    REWARD_BOX_OPEN = 18,
    SOLVED_WORD = 19,
    WORD_STACK_TILE_CONNECT = 20,
    REFUSAL = 21,     // a refused press, with its toast
    WRONG_WORD = 22,  // a selection that is no word of the level
    COIN_LAND = 23,   // a flying reward reaching its bar
    POPUP_OPEN = 24,  // any popup opening
    TIMER_TICK = 25,  // each of a timed level's last seconds
  };
  struct AudioData {
    AudioID id = AudioID::NONE;
    std::string name;
    std::string nameWithExt;
    AudioType type = AudioType::SOUND;
    float volume = 1;
  };

  // Built once, on first use.
  static const std::map<AudioID, AudioData>& AudioReference();
  // The entry of an id; the NONE entry for an unknown one.
  static const AudioData& GetAudioData(AudioID id);
  // "BUTTON_CLICK", "TILE_CONNECT_3", …
  static std::string IdName(AudioID id);
  // TILE_CONNECT_1 … TILE_CONNECT_12 for n = 1 … 12.
  static AudioID TileConnect(int n);
};

}  // namespace wg
