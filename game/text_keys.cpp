// Keys looked up by the game's code. Add a key here when code starts to look it up.
#include "game/text_keys.h"

#include "core/game_types.h"

namespace wg {

const std::vector<std::string>& RequiredLocalizationKeys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> list = {
        "Title_Level",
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
        "BonusWordDesc",
        "TextEndIn",
        "TextEnded",
        "NotEnoughEnergytTitle",
        "NotEnoughEnergytDescription",
        "SaveFailedTitle",
        "SaveFailedDescription",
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
    for (const auto& [type, name] : EnumNames<DailyQuestType>::values) list.push_back("Quest_" + std::string(name));
    return list;
  }();
  return keys;
}

}  // namespace wg
