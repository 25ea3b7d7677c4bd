// The word list of a word-search level: labels in the model's order, laid out by a flow grid, greyed when found.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/event.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "wordsearch/model/base_game_play_model.h"
#include "wordsearch/model/finger_released_event.h"
#include "wordsearch/model/selectable_tile.h"
#include "wordsearch/view/word_search_look.h"

namespace wg {

struct GameContext;

class CanvasGroup;
class FlexibleGrid;
class Node;
class WordViewModel;

class MainWordsViewModel : public Component {
 public:
  static constexpr const char* kTemplate = "MainWordsViewModelTemplate";
  // The panel's inner room for the words, in layout units.
  static constexpr float kMaxWidth = 940;
  // The portrait panel's height, and its room for the words (less its padding above and below).
  static constexpr float kPanelHeight = WordSearchLook::kWordPanelTop - WordSearchLook::kWordPanelBottom;
  static constexpr float kPadding = 36;
  static constexpr float kMaxHeight = kPanelHeight - kPadding;
  static constexpr float kLargestFont = 62;
  static constexpr float kSmallestFont = 30;

  static std::unique_ptr<Node> BuildTemplate(GameContext& context);

  void OnDestroy() override;

  // Hears the found words of the level's finger-released event (the game flow's), in place of any before.
  void ListenToReleases(FingerReleasedEvent& released);
  void Init(BaseGamePlayModel* gamePlayModel);
  RoutineHandle TransitionIn();
  RoutineHandle TransitionOut();
  void OnFingerReleasedEvent(const std::string& word, ConnectActionStatus actionStatus,
                             const std::vector<ISelectableTile*>& selectedTileViewModels);
  // The tutorial lifts this label above its dim; null when the level has no butterfly word.
  WordViewModel* TutorialGameModeButterflyStart();
  WordViewModel* PopCacheWordViewModel();
  // The height the panel may take: none keeps the portrait panel; a taller room makes the panel as tall as its
  // words need at the largest font that fits (never shorter than the portrait panel), and lays them out again.
  void SetRoom(std::optional<float> height);
  [[nodiscard]] float PanelHeight() const;

  [[nodiscard]] const std::vector<WordViewModel*>& WordViewModels() const { return wordViewModels; }
  [[nodiscard]] WordViewModel* Find(const std::string& word) const;
  [[nodiscard]] float WordFontSize() const { return _fontSize; }

  FlexibleGrid* grid = nullptr;
  Node* wrapper = nullptr;
  CanvasGroup* wrapperCanvasGroup = nullptr;
  float backgroundInDuration = 0.2f;

 private:
  GameContext* _context = nullptr;
  Routine TransitionInRoutine();
  Routine TransitionOutRoutine();
  void LayOut();
  // The colour of a found word's line on the board (by the order the words were found), for its strike.
  [[nodiscard]] Color LineColorOf(const std::string& word) const;

  BaseGamePlayModel* gamePlayModel = nullptr;
  std::vector<WordViewModel*> wordViewModels;
  std::vector<WordViewModel*> cacheWordViewModels;
  std::map<std::string, WordViewModel*> wordViewModelsDict;
  float _fontSize = kLargestFont;
  float _maxHeight = kMaxHeight;  // the words' room in the panel as it stands
  Subscription _fingerReleased;
};

}  // namespace wg
