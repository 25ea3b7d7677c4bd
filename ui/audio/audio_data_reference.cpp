// The sound table.
#include "ui/audio/audio_data_reference.h"

namespace wg {

// Holds the clip name, file name and volume of each sound, keyed by id, and turns ids into text.
// The table is built on the first call and then shared, so the references handed out by it and by
// GetAudioData stay valid. The tile sounds are treated as a run of consecutive ids: TileConnect
// computes an id from a number and IdName reverses it, so both depend on the values in the enum.
const std::map<AudioDataReference::AudioID, AudioDataReference::AudioData>& AudioDataReference::AudioReference() {
  static const std::map<AudioID, AudioData> table = [] {
    std::map<AudioID, AudioData> t;
    // Stores the id as both key and field, so the two can't differ. Music gets the type SOUND as
    // well.
    auto add = [&](AudioID id, const std::string& name, const std::string& ext, float volume) {
      t[id] = AudioData{id, name, name + ext, AudioType::SOUND, volume};
    };
    // GetAudioData falls back on this entry through at, which would throw if it were not here.
    t[AudioID::NONE] = AudioData{AudioID::NONE, "", "", AudioType::SOUND, 1};
    add(AudioID::BUTTON_CLICK, "Button_Sound", ".wav", 1);
    add(AudioID::LEVEL_LOSE, "Level_Lose", ".wav", 1);
    add(AudioID::LEVEL_WIN, "Level_Win", ".mp3", 0.5f);
    add(AudioID::BACKGROUND_MUSIC, "backgroundMusic", ".mp3", 0.4f);
    // The letter follows the number: 1 gives soundA and 12 gives soundL.
    for (int n = 1; n <= 12; ++n)
      add(TileConnect(n), std::string("sound") + static_cast<char>('A' + n - 1), ".mp3", 0.2f);
    add(AudioID::TILE_FADEOUT, "tile_fadeout", ".wav", 1);
    add(AudioID::REWARD_BOX_OPEN, "Reward_Box_Open", ".wav", 1);
    add(AudioID::SOLVED_WORD, "tile_connect_6", ".wav", 0.5f);
    add(AudioID::WORD_STACK_TILE_CONNECT, "ui_menu_popup_01", ".wav", 0.4f);
    // Feedback that answers a press without a reward: kept soft, under the clicks and the win.
    add(AudioID::REFUSAL, "Refusal", ".wav", 0.6f);
    add(AudioID::WRONG_WORD, "Wrong_Word", ".wav", 0.5f);
    add(AudioID::COIN_LAND, "Coin_Land", ".wav", 0.5f);
    add(AudioID::POPUP_OPEN, "Popup_Open", ".wav", 0.5f);
    add(AudioID::TIMER_TICK, "Timer_Tick", ".wav", 0.5f);
    return t;
  }();
  return table;
}

const AudioDataReference::AudioData& AudioDataReference::GetAudioData(AudioID id) {
  const auto& t = AudioReference();
  auto it = t.find(id);
  return it == t.end() ? t.at(AudioID::NONE) : it->second;
}

// The run starts at 5, hence 4 + n. Nothing checks the range: 0 would give BACKGROUND_MUSIC and 13
// TILE_FADEOUT.
AudioDataReference::AudioID AudioDataReference::TileConnect(int n) { return static_cast<AudioID>(4 + n); }

std::string AudioDataReference::IdName(AudioID id) {
  const int v = static_cast<int>(id);
  // The inverse of TileConnect: id 7 gives TILE_CONNECT_3.
  if (v >= 5 && v <= 16) return "TILE_CONNECT_" + std::to_string(v - 4);
  switch (id) {
    case AudioID::NONE:
      return "NONE";
    case AudioID::BUTTON_CLICK:
      return "BUTTON_CLICK";
    case AudioID::LEVEL_LOSE:
      return "LEVEL_LOSE";
    case AudioID::LEVEL_WIN:
      return "LEVEL_WIN";
    case AudioID::BACKGROUND_MUSIC:
      return "BACKGROUND_MUSIC";
    case AudioID::TILE_FADEOUT:
      return "TILE_FADEOUT";
    case AudioID::REWARD_BOX_OPEN:
      return "REWARD_BOX_OPEN";
    case AudioID::SOLVED_WORD:
      return "SOLVED_WORD";
    case AudioID::WORD_STACK_TILE_CONNECT:
      return "WORD_STACK_TILE_CONNECT";
    case AudioID::REFUSAL:
      return "REFUSAL";
    case AudioID::WRONG_WORD:
      return "WRONG_WORD";
    case AudioID::COIN_LAND:
      return "COIN_LAND";
    case AudioID::POPUP_OPEN:
      return "POPUP_OPEN";
    case AudioID::TIMER_TICK:
      return "TIMER_TICK";
    // An id without a case still gets a readable text, its number.
    default:
      return std::to_string(v);
  }
}

}  // namespace wg
