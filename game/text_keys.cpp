// Keys looked up by the game's code. Add a key here when code starts to look it up.
#include "game/text_keys.h"

#include "core/game_types.h"

namespace wg {

// Builds the list of localization keys that CheckLocalizationFile looks for in the English table,
// where each absent key becomes a reported problem. Fixed keys are written out, while quest and
// reward keys are composed from enum names so that they follow the enums. The list is built on the
// first call and shared by reference afterwards.
const std::vector<std::string>& RequiredLocalizationKeys() {
  // A function-local static is initialized once, even with several threads calling, and lives
  // until the program ends, so callers may hold the reference.
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> list = {
        "Title_Level",
        "Text_RelaxedTimerWin",
        "Text_Accessibility",
        "Text_TextSize",
        "Text_HighContrast",
        "Text_RelaxedTimers",
        "Text_RelaxedTimersOff",
        "Text_RelaxedTimersDouble",
        "Text_RelaxedTimersNone",
        "Text_RelaxedTimersNote",
        "Title_Challenge",
        "BoostLockedTitle",
        "BoostLockedDescription",
        "NotEnoughBoostTitle",
        "NotEnoughBoostDescription",
        "MaxBoostCapTitle",
        "MaxBoostCapDescription",
        "CantFindWordBoostTitle",
        "CantFindWordBoostDescription",
        "TexAdsCancel",
        "TexAdsFail",
        "Text_RewardKept",
        "Text_ChestProgress",
        "BonusWordDesc",
        "TextEndIn",
        "TextEnded",
        "NotEnoughEnergytTitle",
        "NotEnoughEnergytDescription",
        "SaveFailedTitle",
        "SaveFailedDescription",
        "SaveMovedAsideTitle",
        "SaveMovedAsideDescription",
        "Text_Ok",
        "DevClockTitle",
        "DevClockDescription",
        "DailyGiftNotiTitle",
        "DailyGiftNotiContent",
        "DailyQuestStartNotiTitle",
        "DailyQuestStartNotiContent",
        "DailyQuestEndNotiTitle",
        "DailyQuestEndNotiContent",
        "DailyQuestClaimRewardNotiTitle",
        "DailyQuestClaimRewardNotiContent",
        "EnergyNotiTitle",
        "EnergyNotiContent",
        "VersionText",
        "TextPlay",
        "Text_ComingSoon",
        "ComingSoonTitle",
        "ComingSoonDescription",
        "ChallengeModeLockedTitle",
        "ChallengeModeLockedDescription",
        "Text_ChallengeMode",
        "Text_NextChallenge",
        "Text_TryAgain",
        "TextAdsNotReady",
        "Text_ColourVision",
        "FirstWordStackTutorialMes1",
        "TutorialTapToContinue",
    };
    // Each named quest type adds one key, so a new name in this enum makes the check demand its
    // "Quest_" text without an edit here. Rewards differ: a new commodity must be added to the
    // list below by hand.
    for (const auto& [type, name] : EnumNames<DailyQuestType>::values) list.push_back("Quest_" + std::string(name));
    // The level end's reward rows name what the chest gave.
    for (const CommodityType type : {CommodityType::COIN, CommodityType::ENERGY, CommodityType::BOOST_HINT,
                                     CommodityType::BOOST_CLEAR, CommodityType::BOOST_SHUFFLE})
      list.push_back("Reward_" + EnumName(type));
    return list;
  }();
  return keys;
}

}  // namespace wg
