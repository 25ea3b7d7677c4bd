// Settings of the simulated advertising network: delays, fill and failure rates, and how the reward arrives.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/json.h"
#include "engine/platform/resources.h"

namespace wg {

// When a rewarded advertisement reports its reward, relative to its close.
enum class SimulatedRewardTiming : int32_t {
  BEFORE_CLOSE = 0,  // when the countdown ends, while the advertisement is still up
  AFTER_CLOSE = 1,   // right after the close report, if the countdown had ended
  NEVER = 2,         // the service never pays
};

template <>
struct EnumNames<SimulatedRewardTiming> {
  static constexpr std::array<std::pair<SimulatedRewardTiming, std::string_view>, 3> values = {{
      {SimulatedRewardTiming::BEFORE_CLOSE, "BEFORE_CLOSE"},
      {SimulatedRewardTiming::AFTER_CLOSE, "AFTER_CLOSE"},
      {SimulatedRewardTiming::NEVER, "NEVER"},
  }};
};
WG_JSON_ENUM(SimulatedRewardTiming)

// Durations are seconds of game time.
struct SimulatedAdSettings {
  // The member of the "gameConfig" object that may hold these settings.
  static constexpr const char* kConfigMember = "SIMULATED_ADS";

  double initSeconds = 0.5;
  double loadSeconds = 1.0;
  double fillRate = 1.0;         // chance that a load succeeds
  double showFailureRate = 0.0;  // chance that a loaded advertisement fails to show
  double openSeconds = 0.0;      // from the show to the advertisement on screen; negative: it never opens
  double showSeconds = 5.0;      // countdown before the close button (and the reward) comes
  double autoCloseSeconds = -1;  // closes itself this long after the countdown; negative waits for Close
  SimulatedRewardTiming rewardTiming = SimulatedRewardTiming::BEFORE_CLOSE;
  bool rewardOnBackgroundThread = false;
  uint64_t seed = 0;  // 0 draws from the system's entropy

  // Rates into [0, 1], negative delays to 0 (openSeconds and autoCloseSeconds may stay negative).
  void Clamp();
};
WG_JSON_RECORD(SimulatedAdSettings, initSeconds, loadSeconds, fillRate, showFailureRate, openSeconds, showSeconds,
               autoCloseSeconds, rewardTiming, rewardOnBackgroundThread, seed)

// Applies "key=value,key=value" (the command line's form) onto `settings`.
// False with the reason for an unknown key or a value that does not fit.
[[nodiscard]] bool ApplySimulatedAdOptions(std::string_view text, SimulatedAdSettings& settings, std::string* error);

// The defaults with the "SIMULATED_ADS" member of the "gameConfig" resource
// applied, when it has one. A missing or unreadable member keeps the defaults.
[[nodiscard]] SimulatedAdSettings LoadSimulatedAdSettings(const Resources& resources);

}  // namespace wg
