// The tutorial's rules.
#include "shell/tutorial/tutorial_progress.h"

#include <algorithm>

#include "engine/platform/log.h"

namespace wg {
namespace {

// Decides which tutorial a notice starts, tracks its step and keeps the finished ids as
// comma-separated text in the key-value store. Load must run first, since it fills the available
// list that TriggerTutorial searches. A started tutorial is walked with CurrentAction and
// AdvanceStep, then ended by CompleteCurrentTutorial, which stores it, or by Interrupt, which does
// not. The available list and the current tutorial are pointers into _tutorialData, so that vector
// must not be changed while they are in use.
bool Compare(TutorialTriggerCondition condition, int playerLevel, int level) {
  switch (condition) {
    case TutorialTriggerCondition::EQUAL:
      return playerLevel == level;
    case TutorialTriggerCondition::LOWER:
      return playerLevel < level;
    case TutorialTriggerCondition::GREATER:
      return playerLevel > level;
  }
  return false;
}

bool IsWordSearchNotice(TutorialTriggerType notice) {
  switch (notice) {
    case TutorialTriggerType::ENTER_NORMAL_GAME:
    case TutorialTriggerType::ENTER_BUTTERFLY_GAME:
    case TutorialTriggerType::ENTER_TIME_PER_WORD_GAME:
    case TutorialTriggerType::ENTER_TIME_PER_LEVEL_GAME:
    case TutorialTriggerType::ENTER_HIDDEN_LETTER_GAME:
    case TutorialTriggerType::ENTER_TIME_CHALLENGE_GAME:
      return true;
    default:
      return false;
  }
}

}  // namespace

TutorialProgress::TutorialProgress(KeyValueStore& store, std::vector<TutorialData> tutorialData)
    : _store(store), _tutorialData(std::move(tutorialData)) {}

void TutorialProgress::Load() {
  _completed.clear();
  const std::string text = _store.GetTextOr(kStoreKey, "");
  size_t from = 0;
  while (from <= text.size() && !text.empty()) {
    // Clamping a failed find to the text's size makes the last piece end there. For "a,,b" the
    // pieces are "a", an empty one and "b"; from then becomes 5, past the size of 4, and the loop
    // ends.
    const size_t comma = std::min(text.find(',', from), text.size());
    // An empty piece (a stray comma) names nothing.
    if (comma > from) _completed.push_back(text.substr(from, comma - from));
    from = comma + 1;
  }
  _available.clear();
  for (const TutorialData& t : _tutorialData) {
    if (std::find(_completed.begin(), _completed.end(), t.Id) == _completed.end()) _available.push_back(&t);
  }
  _current = nullptr;
  _currentStep = 0;
}

bool TutorialProgress::LevelMatches(const TutorialTriggerData& trigger, TutorialTriggerType notice, int wordSearchLevel,
                                    int wordStackLevel) {
  // A trigger level of -1 switches the level test off, whatever the condition.
  if (trigger.level == -1) return true;
  // Either level alone would let a player at word-stack level 3 see word-search level 3's hint tutorial.
  if (IsWordSearchNotice(notice)) return Compare(trigger.condition, wordSearchLevel, trigger.level);
  if (notice == TutorialTriggerType::ENTER_WORD_STACK_GAME)
    return Compare(trigger.condition, wordStackLevel, trigger.level);
  return Compare(trigger.condition, wordSearchLevel, trigger.level) ||
         Compare(trigger.condition, wordStackLevel, trigger.level);
}

const TutorialData* TutorialProgress::TriggerTutorial(TutorialTriggerType notice, int wordSearchLevel,
                                                      int wordStackLevel) {
  if (_available.empty() || _current != nullptr) return nullptr;
  // Record order is the priority: with two matching tutorials the earlier one starts, and the
  // later one waits for another notice.
  for (const TutorialData* t : _available) {
    if (t->TriggerData.type != notice) continue;
    if (!LevelMatches(t->TriggerData, notice, wordSearchLevel, wordStackLevel)) continue;
    _current = t;
    _currentStep = 0;
    return t;
  }
  return nullptr;
}

const TutorialActionData* TutorialProgress::CurrentAction() const {
  if (_current == nullptr || _currentStep < 0 || _currentStep >= static_cast<int>(_current->Actions.size()))
    return nullptr;
  return &_current->Actions[static_cast<size_t>(_currentStep)];
}

// After the last step the index stays one past the end, so CurrentAction gives null until the
// tutorial is completed or interrupted.
bool TutorialProgress::AdvanceStep() {
  if (_current == nullptr) return false;
  ++_currentStep;
  return _currentStep < static_cast<int>(_current->Actions.size());
}

void TutorialProgress::CompleteCurrentTutorial() {
  if (_current == nullptr) return;
  // Load already leaves stored ids out, so this guard matters when two records share an Id: the
  // second completion then adds no duplicate and writes nothing.
  if (std::find(_completed.begin(), _completed.end(), _current->Id) == _completed.end()) {
    _completed.push_back(_current->Id);
    SaveTutorialProgress();
  }
  _available.erase(std::remove(_available.begin(), _available.end(), _current), _available.end());
  _current = nullptr;
  _currentStep = 0;
}

void TutorialProgress::Interrupt() {
  // The tutorial stays in _available, which is what lets a later notice start it again.
  _current = nullptr;
  _currentStep = 0;
}

void TutorialProgress::SaveTutorialProgress() {
  std::string text;
  for (const std::string& id : _completed) text += (text.empty() ? "" : ",") + id;
  _store.SetText(kStoreKey, text);
  // Not worth a toast: at worst a tutorial the player has seen shows once more after a restart.
  if (_store.WriteToStorage() != StoreResult::OK) Log::Warning("The tutorial progress could not be written");
}

}  // namespace wg
