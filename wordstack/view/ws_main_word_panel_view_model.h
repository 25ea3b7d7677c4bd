// The word-stack word panel: the level's words, shortest first, as dots until found or revealed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/vector.h"
#include "engine/scene/component.h"

namespace wg {

struct GameContext;

class Node;
class WordStackFlexibleGrid;
class WSLetterTileViewModel;
class WSMainWordItemViewModel;

class WSMainWordPanelViewModel : public Component {
 public:
  static constexpr const char* kTemplate = "WSMainWordPanelTemplate";

  static std::unique_ptr<Node> BuildTemplate(GameContext& context);

  // Found words show revealed, words the clear boost revealed highlighted, the others as dots.
  void Init(const std::vector<std::string>& words, const std::vector<std::string>& foundWords,
            const std::vector<std::string>& hintedWords);
  void CleanUp();
  void RevealThisWord(const std::string& word, const std::vector<WSLetterTileViewModel*>& destroyedLetters);
  void HighlightThisWord(const std::string& word, Vector2 startPos);
  void TransitionOut();

  // The most the block may take downwards; a list that needs more is drawn smaller. Laid out again at once.
  void SetMaxHeight(float height);
  // Height of the laid-out block, in the panel's units (it hangs below the panel's origin).
  [[nodiscard]] float BlockHeight() const;
  [[nodiscard]] const std::vector<WSMainWordItemViewModel*>& Items() const { return _mainWordItemViewModels; }
  [[nodiscard]] WordStackFlexibleGrid* Grid() const { return _flexibleGrid; }
  [[nodiscard]] WSMainWordItemViewModel* Find(const std::string& word) const;

 private:
  GameContext* _context = nullptr;
  WordStackFlexibleGrid* _flexibleGrid = nullptr;
  std::vector<WSMainWordItemViewModel*> _mainWordItemViewModels;
};

}  // namespace wg
