// Every reward the game pays, with the analytics context it is credited under and whether its bars wait for
// the flying icon: one table, so a reward's text cannot drift between the place that pays it and the tests.
#pragma once

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "core/reward_item_model.h"
#include "engine/platform/json.h"

namespace wg {

class InventoryManager;

enum class RewardSource : int32_t {
  EPISODE = 0,      // the chapter's chest, at the level end that completes it
  EPISODE_ADS,      // its doubling by an advertisement
  BUTTERFLY_CHEST,  // the butterfly word's chest
  BONUS_WORD,       // the bonus meter's payout
  BONUS_WORD_ADS,   // its doubling
  DAILY_QUEST,      // the quest's chest
  DAILY_QUEST_ADS,  // its doubling
  DAILY_GIFT,       // the gift wheel
  DAILY_GIFT_ADS,   // its doubling
  ENERGY_ADS,       // the energy offer
  COIN_ADS,         // the boost panel's coin advertisement
};

template <>
struct EnumNames<RewardSource> {
  static constexpr std::array<std::pair<RewardSource, std::string_view>, 11> values = {{
      {RewardSource::EPISODE, "EPISODE"},
      {RewardSource::EPISODE_ADS, "EPISODE_ADS"},
      {RewardSource::BUTTERFLY_CHEST, "BUTTERFLY_CHEST"},
      {RewardSource::BONUS_WORD, "BONUS_WORD"},
      {RewardSource::BONUS_WORD_ADS, "BONUS_WORD_ADS"},
      {RewardSource::DAILY_QUEST, "DAILY_QUEST"},
      {RewardSource::DAILY_QUEST_ADS, "DAILY_QUEST_ADS"},
      {RewardSource::DAILY_GIFT, "DAILY_GIFT"},
      {RewardSource::DAILY_GIFT_ADS, "DAILY_GIFT_ADS"},
      {RewardSource::ENERGY_ADS, "ENERGY_ADS"},
      {RewardSource::COIN_ADS, "COIN_ADS"},
  }};
};

struct RewardCreditRule {
  const char* context;    // the analytics transaction context
  bool waitForAnimation;  // the bars refresh when the icon lands, not at once
};

// The texts are the game's analytics vocabulary: the bonus meter's doubling shares the quest's, and the
// gift wheel the butterfly chest's, as they always have.
[[nodiscard]] constexpr RewardCreditRule CreditRuleOf(RewardSource source) {
  switch (source) {
    case RewardSource::EPISODE:
      return {"episode", false};
    case RewardSource::EPISODE_ADS:
      return {"episode_ads", false};
    case RewardSource::BUTTERFLY_CHEST:
      return {"butterfly_chest", true};
    case RewardSource::BONUS_WORD:
      return {"bonus_word", false};
    case RewardSource::BONUS_WORD_ADS:
      return {"dailyquest_ads", false};
    case RewardSource::DAILY_QUEST:
      return {"dailyquest_chest", true};
    case RewardSource::DAILY_QUEST_ADS:
      return {"dailyquest_ads", false};
    case RewardSource::DAILY_GIFT:
      return {"butterfly_chest", true};
    case RewardSource::DAILY_GIFT_ADS:
      return {"dailygift_ads", false};
    case RewardSource::ENERGY_ADS:
      return {"ads_energy", false};
    case RewardSource::COIN_ADS:
      return {"ads_coin", false};
  }
  return {"", false};
}

// Credits every item under the source's context and flag; the inventory reports each to analytics. Not
// saved: the caller saves the account.
void CreditRewardItems(InventoryManager& inventory, RewardSource source, const std::vector<RewardItemModel>& items);

}  // namespace wg
