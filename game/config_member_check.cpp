// Member types of the configuration file.
#include "game/config_member_check.h"

#include <cstdint>
#include <limits>

namespace wg {
namespace {

// Compares the configuration's members with tables of expected kinds and returns one message per
// mismatch. CheckConfigMemberTypes walks the top table and Check descends into nested objects,
// arrays and maps, passing the path along so that a message names the exact spot. Members that are
// absent or null are passed over, and so are names the tables don't list, so an empty result says
// nothing about completeness. Values are read and never changed.
enum class Kind { INT32, INT64, TEXT, BOOL, ENUM, OBJECT, ARRAY, MAP_OF_INT32 };

// One row of a table. An OBJECT row must carry `fields`, because Check follows that pointer
// without a test. An ARRAY row needs either `fields` or an `element` other than the default, which
// would lead to the same null pointer.
struct Member {
  const char* name;
  Kind kind;
  const std::vector<Member>* fields = nullptr;  // of an OBJECT, or of each object in an ARRAY
  Kind element = Kind::OBJECT;                  // of an ARRAY
};

const std::vector<Member> kCommodity = {{"type", Kind::ENUM},
                                        {"quantity", Kind::INT32},
                                        {"maxQuantity", Kind::INT32},
                                        {"isRechargeable", Kind::BOOL},
                                        {"lastRechargeDateMilli", Kind::INT64},
                                        {"rechargeTimeLeftMilli", Kind::INT64},
                                        {"rechargeTimeForOneItemMilli", Kind::INT64}};
const std::vector<Member> kDailyQuest = {
    {"type", Kind::ENUM}, {"requireLevel", Kind::INT32}, {"requireQuantity", Kind::INT32}};
const std::vector<Member> kDailyQuestConfig = {{"unlockLevel", Kind::INT32},
                                               {"prizeBoxId", Kind::TEXT},
                                               {"startTimestamp", Kind::TEXT},
                                               {"endTimestamp", Kind::TEXT},
                                               {"DAILY_QUEST_LIST", Kind::ARRAY, &kDailyQuest}};
const std::vector<Member> kTimeChallenge = {{"unlockLevel", Kind::INT32},  {"minLetter", Kind::INT32},
                                            {"maxLetter", Kind::INT32},    {"minBoardSize", Kind::INT32},
                                            {"maxBoardSize", Kind::INT32}, {"timeSeconds", Kind::INT32}};
const std::vector<Member> kBonusWord = {
    {"WordQuantity", Kind::INT32}, {"RewardType", Kind::ENUM}, {"RewardQuantity", Kind::INT32}};

// The top-level members, matched by exact name. A member is checked once it has a row here, and a
// nested table has to be defined above the row that points to it.
const std::vector<Member> kConfig = {
    {"MAX_POINT_PER_LEVEL", Kind::INT32},
    {"EPISODE_REWARD_PRIZEBOX_ID", Kind::TEXT},
    {"BUTTERFLY_REWARD_PRIZEBOX_ID", Kind::TEXT},
    {"DAILY_GIFT_PRIZEBOX_ID", Kind::TEXT},
    {"LEVEL_REWARD_CONSTANT", Kind::INT32},
    {"BUTTERFLY_REWARD_PERCENTAGE", Kind::INT32},
    {"REWARD_ADS_ENERGY", Kind::INT32},
    {"REWARD_ADS_ENERGY_CAP_PER_DAY", Kind::INT32},
    {"REWARD_ADS_DOUBLE_DOUBLELEVELEND_CAP_PER_DAY", Kind::INT32},
    {"BANNER_ADS_UNLOCK_LEVEL", Kind::INT32},
    {"REWARD_ADS_COIN", Kind::INT32},
    {"UNLOCK_BOOST_HINT", Kind::INT32},
    {"UNLOCK_BOOST_CLEAR", Kind::INT32},
    {"NEW_PLAYER_INVENTORY_LIST", Kind::ARRAY, &kCommodity},
    {"ADS_PROVIDERS", Kind::ARRAY, nullptr, Kind::ENUM},
    {"RATE_US_DAY_TO_SHOW", Kind::INT32},
    {"RATE_US_REAPPEAR_INTERVAL", Kind::INT32},
    {"RATE_US_ENABLE", Kind::BOOL},
    {"TIME_LEVEL_TIME_EACH_WORD", Kind::INT32},
    {"TIME_WORD_FIRST_WORD_TIME", Kind::INT32},
    {"TIME_WORD_EXTRA_TIME", Kind::INT32},
    {"UNLOCK_DAILY_GIFT_LEVEL", Kind::INT32},
    {"DAILY_QUEST_CONFIG", Kind::OBJECT, &kDailyQuestConfig},
    {"ENABLE_NEW_ANDROID_RATE", Kind::BOOL},
    {"FIRST_CHAPTER_LEVEL_LENGTH", Kind::INT32},
    {"CHAPTER_REWARD_LENGTH", Kind::ARRAY, nullptr, Kind::INT32},
    {"TIME_CHALLENGE_CONFIG", Kind::OBJECT, &kTimeChallenge},
    {"BOOST_COST_GOLD", Kind::MAP_OF_INT32},
    {"BONUS_WORD_CONFIG", Kind::OBJECT, &kBonusWord},
};

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::INT32:
      return "a 32-bit integer";
    case Kind::INT64:
      return "a 64-bit integer";
    case Kind::TEXT:
      return "a text";
    case Kind::BOOL:
      return "true or false";
    case Kind::ENUM:
      return "a number or a name";
    case Kind::OBJECT:
    case Kind::MAP_OF_INT32:
      return "an object";
    case Kind::ARRAY:
      return "an array";
  }
  return "?";
}

template <typename T>
bool FitsInteger(const Json& value) {
  // Unsigned values are tested first because the conversion to int64_t below would wrap the large
  // ones: 18446744073709551615 would read as -1 and pass. For a 32-bit member, 2147483647 fits and
  // 2147483648 does not.
  if (value.is_number_unsigned()) return value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max());
  // A number written with a fraction is a float to the parser, so 5.0 is refused where 5 is
  // accepted.
  if (!value.is_number_integer()) return false;
  const int64_t n = value.get<int64_t>();
  return n >= std::numeric_limits<T>::min() && n <= std::numeric_limits<T>::max();
}

bool Fits(const Json& value, Kind kind) {
  switch (kind) {
    case Kind::INT32:
      return FitsInteger<int32_t>(value);
    case Kind::INT64:
      return FitsInteger<int64_t>(value);
    case Kind::TEXT:
      return value.is_string();
    case Kind::BOOL:
      return value.is_boolean();
    case Kind::ENUM:
      // Any text passes here; whether it names a known enumerator is not looked at.
      return FitsInteger<int32_t>(value) || value.is_string();
    case Kind::OBJECT:
    case Kind::MAP_OF_INT32:
      return value.is_object();
    case Kind::ARRAY:
      return value.is_array();
  }
  return false;
}

// Adds to `problems` instead of stopping at the first one, so a single run reports mismatches from
// all branches. `path` is the place of `value` as the messages show it.
void Check(const Json& value, const Member& member, const std::string& path, std::vector<std::string>& problems) {
  if (!Fits(value, member.kind)) {
    // A number is shown with its value, since its type alone would not explain a range error:
    // "RATE_US_ENABLE is the number 1, not true or false". Other values show their type, as in "is
    // a string".
    problems.push_back(path + " is " +
                       (value.is_number() ? "the number " + value.dump() : std::string("a ") + value.type_name()) +
                       ", not " + KindName(member.kind));
    // The steps below iterate the value as an object or an array, so one of the wrong shape must
    // not reach them.
    return;
  }
  auto checkFields = [&](const Json& object, const std::string& at) {
    for (const Member& field : *member.fields) {
      auto it = object.find(field.name);
      if (it != object.end() && !it->is_null()) Check(*it, field, at + "." + field.name, problems);
    }
  };
  if (member.kind == Kind::OBJECT) checkFields(value, path);
  if (member.kind == Kind::MAP_OF_INT32) {
    for (auto it = value.begin(); it != value.end(); ++it) {
      // The keys of a map are free and only its values are checked; a null value is reported here,
      // unlike a null member of an object.
      Check(*it, Member{"", Kind::INT32}, path + "." + it.key(), problems);
    }
  }
  if (member.kind == Kind::ARRAY) {
    for (std::size_t i = 0; i < value.size(); ++i) {
      // Gives paths such as DAILY_QUEST_CONFIG.DAILY_QUEST_LIST[2].requireLevel, counting from 0.
      const std::string at = path + "[" + std::to_string(i) + "]";
      if (member.fields) {
        // checkFields does not test the shape itself, so an element that is no object, null
        // included, is reported here and the loop goes on with the next.
        if (!value[i].is_object()) {
          problems.push_back(at + " is a " + std::string(value[i].type_name()) + ", not an object");
        } else {
          checkFields(value[i], at);
        }
      } else {
        // Plain elements, such as those of CHAPTER_REWARD_LENGTH, go through Check with an empty
        // name, as the message takes its place from `at`.
        Check(value[i], Member{"", member.element}, at, problems);
      }
    }
  }
}

}  // namespace

std::vector<std::string> CheckConfigMemberTypes(const Json& config) {
  std::vector<std::string> problems;
  // Without an object there are no members to look up, so this is the sole message.
  if (!config.is_object()) return {"the configuration is not a JSON object"};
  // Messages follow the order of the table, not that of the configuration.
  for (const Member& member : kConfig) {
    auto it = config.find(member.name);
    if (it != config.end() && !it->is_null()) Check(*it, member, member.name, problems);
  }
  return problems;
}

}  // namespace wg
