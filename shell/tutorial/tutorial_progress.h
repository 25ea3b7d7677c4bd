// The tutorial's rules without a scene: which tutorial a notice starts, the running one and its step, and the
// completed list kept under "tut".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/key_value_store.h"
#include "shell/tutorial/tutorial_data.h"

namespace wg {

class TutorialProgress {
 public:
  static constexpr const char* kStoreKey = "tut";

  TutorialProgress(KeyValueStore& store, std::vector<TutorialData> tutorialData);

  // Reads the completed list and leaves the completed tutorials out of the available ones.
  void Load();

  // Whether a trigger's level test passes for a notice of that type. A word-search notice compares the
  // word-search level, the word-stack notice the word-stack level, any other notice either.
  [[nodiscard]] static bool LevelMatches(const TutorialTriggerData& trigger, TutorialTriggerType notice,
                                         int wordSearchLevel, int wordStackLevel);

  // Starts the first available tutorial of that trigger whose level test passes, at its first step; null
  // when one runs already (the notice is lost) or none matches.
  const TutorialData* TriggerTutorial(TutorialTriggerType notice, int wordSearchLevel, int wordStackLevel);

  [[nodiscard]] bool HasActiveTutorial() const { return _current != nullptr; }
  [[nodiscard]] const TutorialData* CurrentTutorial() const { return _current; }
  [[nodiscard]] int CurrentStep() const { return _currentStep; }
  // The step being played; null when idle or past the last step.
  [[nodiscard]] const TutorialActionData* CurrentAction() const;

  // Moves past the current step; false when that was the last one (the tutorial is then to be completed).
  bool AdvanceStep();
  // Stores the running tutorial as completed (written at once) and goes idle.
  void CompleteCurrentTutorial();
  // Drops the running tutorial without storing it: it runs again from its first step at its next notice.
  void Interrupt();

  [[nodiscard]] const std::vector<std::string>& CompletedIds() const { return _completed; }
  [[nodiscard]] const std::vector<const TutorialData*>& AvailableTutorials() const { return _available; }
  [[nodiscard]] const std::vector<TutorialData>& AllTutorials() const { return _tutorialData; }

 private:
  void SaveTutorialProgress();

  KeyValueStore& _store;
  std::vector<TutorialData> _tutorialData;
  std::vector<std::string> _completed;
  std::vector<const TutorialData*> _available;
  const TutorialData* _current = nullptr;
  int _currentStep = 0;
};

}  // namespace wg
