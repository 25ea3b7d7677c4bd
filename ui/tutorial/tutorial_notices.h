// What the screens and the level controllers tell the tutorial and ask of it; the shell's tutorial manager
// implements it, so views never include the shell.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/game_types.h"

namespace wg {

class Node;

class ITutorialNotices {
 public:
  virtual ~ITutorialNotices() = default;
  // The home screen has been shown (0.2 s after it came in).
  virtual void OnEnterHome() = 0;
  // A level's views have come in.
  virtual void OnEnterGame(GameMode mode, GameType type) = 0;
  // A level start began a new day's daily quest.
  virtual void OnNewDailyQuestStart() = 0;
  [[nodiscard]] virtual bool HasActiveTutorial() const = 0;
  [[nodiscard]] virtual bool IsThisTutorialActive(std::string_view id) const = 0;
  // Ends the current step (the next one plays, or the tutorial completes); nothing when none runs.
  virtual void CompleteTutorialStep() = 0;
  // Replaces the current bubble's text, when there is one.
  virtual void OverrideToastMessage(const std::string& text) = 0;
  // Lifts objects that the game found at run time above the dim, for the current step.
  virtual void HighlightObjects(const std::vector<Node*>& objects, bool clickable) = 0;
};

}  // namespace wg
