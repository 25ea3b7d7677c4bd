// The tutorial records read from "Tutorials.json": triggers, steps, bubbles, lifted objects, arrows and calls.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/vector.h"

namespace wg {

enum class TutorialActionType { SHOW_TOAST = 0, FORCE_CLICK = 1 };

enum class TutorialTriggerType {
  ENTER_NORMAL_GAME = 0,
  ENTER_BUTTERFLY_GAME = 1,
  ENTER_TIME_PER_WORD_GAME = 2,
  ENTER_TIME_PER_LEVEL_GAME = 3,
  ENTER_HIDDEN_LETTER_GAME = 4,
  GAME_END_WIN = 5,
  GAME_END_LOSE = 6,
  ENTER_HOME = 7,
  NEW_DAILY_QUEST_START = 8,
  ENTER_TIME_CHALLENGE_GAME = 9,
  ENTER_GAME_SCREEN = 10,
  ENTER_WORD_STACK_GAME = 11,
};

enum class TutorialTriggerCondition { EQUAL = 0, LOWER = 1, GREATER = 2 };

enum class TutorialDimDisplay { NONE = 0, ACTIVE_CLICKABLE = 1, ACTIVE_NON_CLICKABLE = 2 };

enum class TutorialMessageType { TUTORIAL_STEP_START = 0, TUTORIAL_STEP_COMPLETE = 1 };

struct TutorialTriggerData {
  TutorialTriggerType type = TutorialTriggerType::ENTER_HOME;
  int level = -1;  // -1: any level
  TutorialTriggerCondition condition = TutorialTriggerCondition::EQUAL;
};

struct TutorialToastMessageData {
  std::string localizationKey;
  Vector2 localPosition{0, 0};
  std::string relativeObject;  // empty: localPosition is in the tutorial's own space
};

struct TutorialHighlightData {
  std::string objectName;
  bool clickable = false;  // a tap on it completes the step
};

struct TutorialArrowData {
  std::string targetObject;
  Vector2 offset{0, 0};
  float rotation = 0;  // degrees
};

struct TutorialSendMessageData {
  std::string objectName;
  std::string functionName;
  TutorialMessageType triggerType = TutorialMessageType::TUTORIAL_STEP_START;
};

struct TutorialActionData {
  TutorialActionType type = TutorialActionType::SHOW_TOAST;
  std::optional<TutorialToastMessageData> toastMessageData;
  std::vector<TutorialHighlightData> highlightData;
  TutorialDimDisplay dimDisplay = TutorialDimDisplay::NONE;
  std::vector<TutorialArrowData> arrows;
  std::vector<TutorialSendMessageData> SendMessageData;
};

struct TutorialData {
  std::string Id;
  TutorialTriggerData TriggerData;
  std::vector<TutorialActionData> Actions;
};

// Reads the tutorial list (an object with a "tutorials" array, in configured order). Nothing is guessed: a
// record that is not usable (no id, a repeated id, an unknown enumeration value) fails the whole text, with
// the reason in `error`.
std::optional<std::vector<TutorialData>> ParseTutorialData(std::string_view text, std::string* error = nullptr);

}  // namespace wg
