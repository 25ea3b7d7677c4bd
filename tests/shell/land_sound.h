// How often a reward's landing sound was asked for: its clip's starts once the audio table has one, until then
// the audio manager's report of the missing clip (the sound exists by id before its clip is shipped).
#pragma once

#include <algorithm>
#include <string>

#include "engine/backend/headless/headless_host.h"
#include "engine/platform/log.h"
#include "ui/audio/audio_data_reference.h"
#include "ui/reward/commodity_reward_view_model.h"

namespace wg::test {

// Counts from the `from`-th clip start, and over the lines `log` took since it was made (or cleared).
inline size_t LandSounds(HeadlessHost& host, const LogCapture& log, size_t from = 0) {
  const std::string& clip = AudioDataReference::GetAudioData(CommodityRewardViewModel::kLandSound).name;
  if (!clip.empty()) {
    const auto& started = host.Audio().Started();
    return static_cast<size_t>(
        std::count(started.begin() + static_cast<std::ptrdiff_t>(std::min(from, started.size())), started.end(), clip));
  }
  const std::string missing = "id: " + AudioDataReference::IdName(CommodityRewardViewModel::kLandSound);
  size_t count = 0;
  for (const LogLine& line : log.Lines()) {
    if (line.level == LogLevel::Error && line.text.find(missing) != std::string::npos) ++count;
  }
  return count;
}

}  // namespace wg::test
