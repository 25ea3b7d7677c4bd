// One word of the word-search word list: upper case, black, blue with a butterfly beside it for the butterfly
// word, grey and struck through in its line's colour once found (a shape as well as a colour tells the states
// apart).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/platform/event.h"
#include "engine/scene/color.h"
#include "engine/scene/flexible_grid.h"
#include "wordsearch/model/selectable_tile.h"
#include "wordsearch/view/word_search_look.h"

namespace wg {

struct GameContext;

class CanvasGroup;
class Label;
class Node;
class WordModel;

class WordViewModel : public Cloneable<WordViewModel, FlexibleGridItem> {
 public:
  static constexpr const char* kTemplate = "WordViewModelTemplate";
  // The light theme's; a label takes the current theme's from WordSearchLook::BoardColors().
  static constexpr Color ACTIVE_COLOR = WordSearchLook::kLightBoard.wordActive;
  static constexpr Color FOUND_COLOR = WordSearchLook::kLightBoard.wordFound;
  static constexpr Color BUTTERFLY_COLOR = WordSearchLook::kLightBoard.wordButterfly;
  static constexpr float FADE_DURATION = 0.2f;
  // Extra room around the text, so that neighbours do not touch.
  static constexpr float kPadding = 10;
  static constexpr const char* kStrikeThrough = "StrikeThrough";
  static constexpr const char* kButterflyMark = "ButterflyMark";
  // The butterfly beside its word, as a share of the font size, and the strike's thickness.
  static constexpr float kMarkShare = 0.8f;
  static constexpr float kStrikeThickness = 8;

  static std::unique_ptr<Node> BuildTemplate(GameContext& context);

  void RemapReferences(const CloneMap& map) override;
  void OnDestroy() override;

  void Init(WordModel* word, bool isFound, float fontSize);
  // The label's font size, and its size and marks to go with it.
  void SetFontSize(float fontSize);
  void UpdateUI();
  // The strike takes the colour of the word's line on the board.
  void SetLineColor(Color color);
  [[nodiscard]] Color LineColor() const;
  void OnWordTypeChangeEvent() { UpdateUI(); }
  // The word was found: the selected tiles' letters fly in and the label pops grey.
  void OnFoundThisWord(const std::vector<ISelectableTile*>& selectedTileViewModels);
  void PlayFoundAnimation();
  void FadeIn();
  void FadeOut();
  void DestroyMe();

  [[nodiscard]] const std::string& WordText() const;
  [[nodiscard]] WordType GetWordType() const;
  [[nodiscard]] bool IsFound() const { return isFound; }
  [[nodiscard]] float ParentScaleMultiplier() const;
  [[nodiscard]] Vector2 GetSize() const override;
  [[nodiscard]] float FontSize() const;
  // The centre of character `index` of the label, in layout units.
  [[nodiscard]] Vector2 CharacterLayoutPosition(int index) const;
  [[nodiscard]] Label* WordLabel() const { return wordText; }
  [[nodiscard]] WordModel* Model() const { return _wordModel; }

  Label* wordText = nullptr;
  CanvasGroup* canvasGroup = nullptr;
  Node* strikeThrough = nullptr;
  Node* butterflyMark = nullptr;
  // Told when the butterfly comes or goes after Init, so the list can lay its rows out again.
  std::function<void()> onSizeChange;
  // The optional marker around the butterfly word; the label only ever removes it.
  Node* targetWordIndicator = nullptr;

 private:
  [[nodiscard]] bool ShowsButterfly() const;
  [[nodiscard]] float MarkRoom() const;
  // The text beside the butterfly's room, the strike over the text.
  void PlaceMarks();

  GameContext* _context = nullptr;
  WordModel* _wordModel = nullptr;
  bool isFound = false;
  Subscription _typeChanged;
};

}  // namespace wg
