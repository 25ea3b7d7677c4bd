// Reading the tutorial records.
#include "shell/tutorial/tutorial_data.h"

#include <set>

#include "engine/platform/json.h"

namespace wg {

// Turns the JSON text of the tutorial list into TutorialData records, or into one message that
// tells what is wrong with it. ParseTutorialData walks the list, reads ids and triggers, and hands
// each step to a Reader, whose failing helpers leave a message in its `error`. A fault found on
// the way rejects the whole list, so a caller never gets part of it. The EnumNames tables link
// enumeration values to the words in the records, and stand ahead of Reader because a template
// specialization must be declared before its first use.
template <>
struct EnumNames<TutorialActionType> {
  static constexpr std::array<std::pair<TutorialActionType, std::string_view>, 2> values = {{
      {TutorialActionType::SHOW_TOAST, "SHOW_TOAST"},
      {TutorialActionType::FORCE_CLICK, "FORCE_CLICK"},
  }};
};

template <>
struct EnumNames<TutorialTriggerType> {
  // The count is part of the type: a new trigger needs its row and a higher number. Too few rows
  // for the count still compile, and the spare entry becomes value 0 with an empty name.
  static constexpr std::array<std::pair<TutorialTriggerType, std::string_view>, 12> values = {{
      {TutorialTriggerType::ENTER_NORMAL_GAME, "ENTER_NORMAL_GAME"},
      {TutorialTriggerType::ENTER_BUTTERFLY_GAME, "ENTER_BUTTERFLY_GAME"},
      {TutorialTriggerType::ENTER_TIME_PER_WORD_GAME, "ENTER_TIME_PER_WORD_GAME"},
      {TutorialTriggerType::ENTER_TIME_PER_LEVEL_GAME, "ENTER_TIME_PER_LEVEL_GAME"},
      {TutorialTriggerType::ENTER_HIDDEN_LETTER_GAME, "ENTER_HIDDEN_LETTER_GAME"},
      {TutorialTriggerType::GAME_END_WIN, "GAME_END_WIN"},
      {TutorialTriggerType::GAME_END_LOSE, "GAME_END_LOSE"},
      {TutorialTriggerType::ENTER_HOME, "ENTER_HOME"},
      {TutorialTriggerType::NEW_DAILY_QUEST_START, "NEW_DAILY_QUEST_START"},
      {TutorialTriggerType::ENTER_TIME_CHALLENGE_GAME, "ENTER_TIME_CHALLENGE_GAME"},
      {TutorialTriggerType::ENTER_GAME_SCREEN, "ENTER_GAME_SCREEN"},
      {TutorialTriggerType::ENTER_WORD_STACK_GAME, "ENTER_WORD_STACK_GAME"},
  }};
};

template <>
struct EnumNames<TutorialTriggerCondition> {
  static constexpr std::array<std::pair<TutorialTriggerCondition, std::string_view>, 3> values = {{
      {TutorialTriggerCondition::EQUAL, "EQUAL"},
      {TutorialTriggerCondition::LOWER, "LOWER"},
      {TutorialTriggerCondition::GREATER, "GREATER"},
  }};
};

template <>
struct EnumNames<TutorialDimDisplay> {
  static constexpr std::array<std::pair<TutorialDimDisplay, std::string_view>, 3> values = {{
      {TutorialDimDisplay::NONE, "NONE"},
      {TutorialDimDisplay::ACTIVE_CLICKABLE, "ACTIVE_CLICKABLE"},
      {TutorialDimDisplay::ACTIVE_NON_CLICKABLE, "ACTIVE_NON_CLICKABLE"},
  }};
};

template <>
struct EnumNames<TutorialMessageType> {
  static constexpr std::array<std::pair<TutorialMessageType, std::string_view>, 2> values = {{
      {TutorialMessageType::TUTORIAL_STEP_START, "TUTORIAL_STEP_START"},
      {TutorialMessageType::TUTORIAL_STEP_COMPLETE, "TUTORIAL_STEP_COMPLETE"},
  }};
};

namespace {

// Reading stops at the first fault; `where` names the record for the message.
struct Reader {
  std::string error;

  // Keeps the first message, so a later one cannot hide it, and returns false so that a caller can
  // report and leave in one statement.
  bool Fail(const std::string& where, const std::string& what) {
    if (error.empty()) error = where + ": " + what;
    return false;
  }

  template <typename E>
  bool Enum(const Json& j, const char* name, E& out, const std::string& where) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return true;  // the default stands
    const auto value = EnumFromJson<E>(*it);
    // Tests the name too, so a converted value that has no name is refused; `out` is still
    // untouched then.
    if (!value || EnumToName(*value).empty()) return Fail(where, std::string("unknown ") + name);
    out = *value;
    return true;
  }

  // Absent and null count as success, so a caller that cannot do without the text must test for an
  // empty string afterwards, as is done for the id and for localizationKey. A number is refused,
  // not converted.
  bool Text(const Json& j, const char* name, std::string& out, const std::string& where) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_string()) return Fail(where, std::string(name) + " is not a text");
    out = it->get<std::string>();
    return true;
  }

  // Two or three numbers; the third (depth) means nothing on a flat screen.
  bool Point(const Json& j, const char* name, Vector2& out, const std::string& where) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_array() || it->size() < 2 || it->size() > 3) return Fail(where, std::string(name) + " wants [x, y, z]");
    // Read into locals first, so `out` changes only when both numbers are good: [120, -40, 0]
    // gives {120, -40}, and the third entry is not looked at.
    float x = 0, y = 0;
    if (!json_detail::ReadValue((*it)[0], x) || !json_detail::ReadValue((*it)[1], y))
      return Fail(where, std::string(name) + " holds a value that is not a number");
    out = {x, y};
    return true;
  }

  // Returns null both for an absent list and for a member of another type. Only the second leaves
  // a message in `error`, so the caller has to look there to tell them apart.
  const Json* Array(const Json& j, const char* name, const std::string& where) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return nullptr;
    if (!it->is_array()) {
      Fail(where, std::string(name) + " is not a list");
      return nullptr;
    }
    return &*it;
  }

  // Fills `out` as it reads, so after a false return it may hold part of a step and must be thrown
  // away, as ParseTutorialData does by failing.
  bool Action(const Json& j, TutorialActionData& out, const std::string& where) {
    if (!j.is_object()) return Fail(where, "a step is not an object");
    if (!Enum(j, "type", out.type, where) || !Enum(j, "dimDisplay", out.dimDisplay, where)) return false;
    if (auto it = j.find("toastMessageData"); it != j.end() && !it->is_null()) {
      if (!it->is_object()) return Fail(where, "toastMessageData is not an object");
      // Built aside and stored at the end, so a step's optional bubble is set only when it is
      // complete and has a text key.
      TutorialToastMessageData toast;
      if (!Text(*it, "localizationKey", toast.localizationKey, where) ||
          !Point(*it, "localPosition", toast.localPosition, where) ||
          !Text(*it, "relativeObject", toast.relativeObject, where))
        return false;
      if (toast.localizationKey.empty()) return Fail(where, "a bubble without a localizationKey");
      out.toastMessageData = toast;
    }
    if (const Json* list = Array(j, "highlightData", where)) {
      for (const Json& h : *list) {
        if (!h.is_object()) return Fail(where, "a highlight is not an object");
        TutorialHighlightData data;
        if (!Text(h, "objectName", data.objectName, where)) return false;
        json_detail::ReadMember(h, "clickable", data.clickable);
        out.highlightData.push_back(data);
      }
    }
    if (const Json* list = Array(j, "arrows", where)) {
      for (const Json& a : *list) {
        if (!a.is_object()) return Fail(where, "an arrow is not an object");
        TutorialArrowData data;
        Vector2 rotation{0, 0};
        if (!Text(a, "targetObject", data.targetObject, where) || !Point(a, "offset", data.offset, where)) return false;
        // Euler angles: only the turn in the screen's plane (the third) means something here.
        if (auto it = a.find("rotation"); it != a.end() && it->is_array() && it->size() == 3) {
          // For [0, 0, 90] this reads 90, in degrees.
          if (!json_detail::ReadValue((*it)[2], data.rotation)) return Fail(where, "rotation is not a number");
        } else if (!Point(a, "rotation", rotation, where)) {
          return false;
        }
        out.arrows.push_back(data);
      }
    }
    if (const Json* list = Array(j, "SendMessageData", where)) {
      for (const Json& m : *list) {
        if (!m.is_object()) return Fail(where, "a call is not an object");
        TutorialSendMessageData data;
        if (!Text(m, "objectName", data.objectName, where) || !Text(m, "functionName", data.functionName, where) ||
            !Enum(m, "triggerType", data.triggerType, where))
          return false;
        // A call needs both names: one finds the object, the other the operation to run on it.
        // Without a triggerType it runs when the step starts.
        if (data.objectName.empty() || data.functionName.empty())
          return Fail(where, "a call without an objectName or a functionName");
        out.SendMessageData.push_back(data);
      }
    }
    // Catches what Array could only note: for "arrows": {} it returned null, the loop was skipped,
    // and the message it left makes the step fail here.
    return error.empty();
  }
};

}  // namespace

std::optional<std::vector<TutorialData>> ParseTutorialData(std::string_view text, std::string* error) {
  std::string parseError;
  const auto root = ParseJsonObject(text, &parseError);
  auto fail = [error](const std::string& why) -> std::optional<std::vector<TutorialData>> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (!root) return fail(parseError);
  const auto list = root->find("tutorials");
  // The list must be there but may be empty, which gives an empty result and no error.
  if (list == root->end() || !list->is_array()) return fail("no \"tutorials\" list");
  Reader reader;
  std::vector<TutorialData> out;
  std::set<std::string, std::less<>> ids;
  for (const Json& t : *list) {
    TutorialData data;
    // Until the id is known a record goes by its place, counted from 0. Each earlier record was
    // added to `out` or ended the parse, so its size is that place: the third record is "tutorial
    // 2".
    const std::string where = "tutorial " + std::to_string(out.size());
    if (!t.is_object()) return fail(where + ": not an object");
    if (!reader.Text(t, "id", data.Id, where)) return fail(reader.error);
    if (data.Id.empty()) return fail(where + ": no id");
    // The completed list is kept as ids joined by commas.
    if (data.Id.find(',') != std::string::npos) return fail("tutorial " + data.Id + ": a comma in its id");
    if (!ids.insert(data.Id).second) return fail("tutorial " + data.Id + ": its id is used twice");
    const auto trigger = t.find("triggerData");
    // The object itself is required, its members are not: {} means ENTER_HOME at any level.
    if (trigger == t.end() || !trigger->is_object()) return fail("tutorial " + data.Id + ": no triggerData");
    if (!reader.Enum(*trigger, "type", data.TriggerData.type, "tutorial " + data.Id) ||
        !reader.Enum(*trigger, "condition", data.TriggerData.condition, "tutorial " + data.Id))
      return fail(reader.error);
    json_detail::ReadMember(*trigger, "level", data.TriggerData.level);
    const auto actions = t.find("actions");
    // An empty list is refused as well, so each tutorial that gets through has at least one step.
    if (actions == t.end() || !actions->is_array() || actions->empty())
      return fail("tutorial " + data.Id + ": no actions");
    for (const Json& a : *actions) {
      TutorialActionData action;
      // Steps are counted from 0, as in CheckTutorialRecords, so both give the same step the same
      // number.
      if (!reader.Action(a, action, "tutorial " + data.Id + " step " + std::to_string(data.Actions.size())))
        return fail(reader.error);
      data.Actions.push_back(std::move(action));
    }
    out.push_back(std::move(data));
  }
  return out;
}

}  // namespace wg
