// How often a reward's landing sound started, from the `from`-th clip start on.
#pragma once

#include <algorithm>
#include <string>

#include "engine/backend/headless/headless_host.h"
#include "ui/audio/audio_data_reference.h"
#include "ui/reward/commodity_reward_view_model.h"

namespace wg::test {

inline size_t LandSounds(HeadlessHost& host, size_t from = 0) {
  const std::string& clip = AudioDataReference::GetAudioData(CommodityRewardViewModel::kLandSound).name;
  const auto& started = host.Audio().Started();
  return static_cast<size_t>(
      std::count(started.begin() + static_cast<std::ptrdiff_t>(std::min(from, started.size())), started.end(), clip));
}

}  // namespace wg::test
