// Word panel: ordering, item states, reveals and highlights.
#include "wordstack/view/ws_main_word_panel_view_model.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/scene/transform_extension.h"
#include "ui/game_context.h"
#include "wordstack/view/word_stack_flexible_grid.h"
#include "wordstack/view/word_stack_look.h"
#include "wordstack/view/ws_main_word_item_view_model.h"

namespace wg {

// Builds a root that carries the panel component and a "Grid" child that will hold the word items.
// The panel keeps plain pointers to that grid and to the context, so the context must outlive it,
// and the other methods rely on both pointers being set here.
std::unique_ptr<Node> WSMainWordPanelViewModel::BuildTemplate(GameContext& context) {
  auto root = std::make_unique<Node>(kTemplate);
  root->SetSize({WordStackLook::kWordPanelMaxWidth, 0});
  Node* gridNode = root->AddChild("Grid");
  auto* grid = gridNode->AddComponent<WordStackFlexibleGrid>();
  grid->maxWidth = WordStackLook::kWordPanelMaxWidth;
  grid->maxHeight = WordStackLook::kWordPanelMaxHeight;
  grid->spacing = {24, 30, 0};
  grid->anchor = WordStackFlexibleGrid::GridAnchor::TOP;
  grid->scaleToFit = true;
  grid->sizeReducePercentage = 0.05f;
  auto* panel = root->AddComponent<WSMainWordPanelViewModel>();
  panel->_flexibleGrid = grid;
  panel->_context = &context;
  return root;
}

void WSMainWordPanelViewModel::Init(const std::vector<std::string>& words, const std::vector<std::string>& foundWords,
                                    const std::vector<std::string>& hintedWords) {
  // Emptying the panel first lets Init run again for a new level without keeping the old items.
  CleanUp();
  // The caller's list is const, so a copy is sorted: TREE, CAT, DOG becomes CAT, DOG, TREE.
  std::vector<std::string> ordered = words;
  // Shortest first; words of one length keep the level's order.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
  const auto contains = [](const std::vector<std::string>& list, const std::string& word) {
    return std::find(list.begin(), list.end(), word) != list.end();
  };
  for (const std::string& word : ordered) {
    Node* node = TransformExtension::InstantiateElement(_flexibleGrid->GetNode(),
                                                        WSMainWordItemViewModel::BuildTemplate(*_context));
    auto* item = node->GetComponent<WSMainWordItemViewModel>();
    using State = WSMainWordItemViewModel::State;
    // Found is tested before hinted, so a word in both lists starts as REVEALED.
    item->Init(word, contains(foundWords, word)    ? State::REVEALED
                     : contains(hintedWords, word) ? State::HIGHLIGHT
                                                   : State::HIDDEN);
    _mainWordItemViewModels.push_back(item);
  }
  // The layout runs once, after the loop, when every item has its word and state.
  _flexibleGrid->Init();
}

void WSMainWordPanelViewModel::CleanUp() {
  // The list holds plain pointers to components on these child nodes, so both are emptied
  // together; otherwise Find would go through items that no longer exist.
  _flexibleGrid->GetNode()->DestroyChildren();
  _mainWordItemViewModels.clear();
}

// Returns the first match in display order, or nullptr for a word not in the panel; the reveal and
// highlight calls then do nothing.
WSMainWordItemViewModel* WSMainWordPanelViewModel::Find(const std::string& word) const {
  for (WSMainWordItemViewModel* item : _mainWordItemViewModels) {
    if (item->IsThisWord(word)) return item;
  }
  return nullptr;
}

void WSMainWordPanelViewModel::RevealThisWord(const std::string& word,
                                              const std::vector<WSLetterTileViewModel*>& destroyedLetters) {
  if (WSMainWordItemViewModel* item = Find(word)) item->OnWordRevealed(destroyedLetters);
}

void WSMainWordPanelViewModel::HighlightThisWord(const std::string& word, Vector2 startPos) {
  if (WSMainWordItemViewModel* item = Find(word)) item->OnWordHighlight(startPos);
}

void WSMainWordPanelViewModel::TransitionOut() {
  for (WSMainWordItemViewModel* item : _mainWordItemViewModels) item->TransitionOut();
}

void WSMainWordPanelViewModel::SetMaxHeight(float height) {
  // An unchanged height skips the repeated layout.
  if (_flexibleGrid->maxHeight == height) return;
  _flexibleGrid->maxHeight = height;
  _flexibleGrid->Init();
}

float WSMainWordPanelViewModel::BlockHeight() const {
  // The grid node's scale is applied to the total height: 800 at a scale of 0.5 gives 400.
  return _flexibleGrid->GetTotalHeight() * _flexibleGrid->GetNode()->LocalScale().y;
}

}  // namespace wg
