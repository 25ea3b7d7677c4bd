// One listed word of the word-stack panel: dots while hidden, the word on its colour once revealed by the
// clear boost or found, and the letters flying in from the board.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/color.h"
#include "engine/scene/routine.h"
#include "wordstack/view/word_stack_flexible_grid.h"

namespace wg {

struct GameContext;

class CanvasGroup;
class Image;
class Label;
class Node;
class WSLetterTileViewModel;

class WSMainWordItemViewModel : public WordStackFlexibleGridItem {
 public:
  static constexpr const char* kTemplate = "WSMainWordItemTemplate";
  static constexpr float DOT_WIDTH = 100;
  static constexpr float DOT_HEIGHT = 100;
  static constexpr float FLY_DURATION = 1.0f;
  enum class State { HIDDEN = 0, HIGHLIGHT = 1, REVEALED = 2 };

  static std::unique_ptr<Node> BuildTemplate(GameContext& context);

  void Init(const std::string& word, State state);
  void UpdateUI();
  [[nodiscard]] Vector2 GetSize() const override;
  [[nodiscard]] float GetGlobalFontSize() const;
  [[nodiscard]] bool IsThisWord(const std::string& word) const { return _word == word; }
  void OnWordRevealed(const std::vector<WSLetterTileViewModel*>& destroyedLetters);
  void OnWordHighlight(Vector2 startPos);
  void TransitionOut();

  [[nodiscard]] State GetState() const { return _state; }
  [[nodiscard]] const std::string& Word() const { return _word; }
  [[nodiscard]] const std::vector<Node*>& Dots() const { return _dots; }
  [[nodiscard]] Label* RevealedText() const { return _revealedText; }
  [[nodiscard]] Image* RevealedBackground() const { return _revealedBackground; }
  [[nodiscard]] Node* RevealedUI() const { return _revealedUITrans; }
  [[nodiscard]] Node* DotGrid() const { return _dotGrid; }

  Color _revealedColor;
  Color _highlightColor;

 private:
  Routine RevealRoutine(std::vector<WSLetterTileViewModel*> destroyedLetters);
  Routine HighlightRoutine(Vector2 startPos);
  void PlayRevealEffect();
  // A flying copy of a text, drawn above everything, in this item's space.
  Label* FlyingCopy(const Label& source, const std::string& text, Vector2 worldPosition, float fontSize);

  Node* _wrapperTrans = nullptr;
  Node* _dotGrid = nullptr;
  Node* _revealedUITrans = nullptr;
  Label* _revealedText = nullptr;
  Image* _revealedBackground = nullptr;
  CanvasGroup* _wrapperCanvasGroup = nullptr;
  std::string _word;
  std::vector<Node*> _dots;
  State _state = State::HIDDEN;
};

}  // namespace wg
