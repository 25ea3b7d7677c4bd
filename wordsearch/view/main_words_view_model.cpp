// Word list: building from the model with reused labels, fitting the panel, entrance, exit and found words.
#include "wordsearch/view/main_words_view_model.h"

#include <algorithm>

#include "engine/scene/flexible_grid.h"
#include "engine/scene/node.h"
#include "engine/scene/transform_extension.h"
#include "engine/scene/tween.h"
#include "engine/scene/widgets.h"
#include "ui/assets/my_template_manager.h"
#include "ui/game_context.h"
#include "wordsearch/view/connect_line_sprite_view_model.h"
#include "wordsearch/view/word_search_look.h"
#include "wordsearch/view/word_view_model.h"

namespace wg {

// Builds the word panel and keeps its labels from one level to the next. Init fills the label list
// and the word-to-label map together, taking labels from the cache before it makes new ones, then
// LayOut picks a font size and the entrance starts. A correct word, once released, is looked up in
// the map, and its label takes the line's colour and is told it was found. The exit hands the
// labels back to the cache for the next Init.
std::unique_ptr<Node> MainWordsViewModel::BuildTemplate(GameContext& context) {
  auto root = std::make_unique<Node>(kTemplate);
  const float height = kPanelHeight;
  root->SetSize({1020, height});
  Node* wrapper = root->AddChild("Wrapper");
  wrapper->SetSize({1020, height});
  wrapper->AddComponent<Image>(WordSearchLook::BoardColors().wordPanel)->SetShape(ImageShape::RoundedRectangle, 40);
  Node* gridNode = wrapper->AddChild("Grid");
  gridNode->SetSize({kMaxWidth, kMaxHeight});
  auto* view = root->AddComponent<MainWordsViewModel>();
  view->_context = &context;
  view->wrapper = wrapper;
  view->wrapperCanvasGroup = wrapper->AddComponent<CanvasGroup>(0.0f);
  view->grid = gridNode->AddComponent<FlexibleGrid>();
  view->grid->maxWidth = kMaxWidth;
  view->grid->maxHeight = kMaxHeight;
  view->grid->spacing = {34, 6, 0};
  view->grid->anchor = FlexibleGrid::GridAnchor::CENTER;
  return root;
}

void MainWordsViewModel::ListenToReleases(FingerReleasedEvent& released) {
  // Assigning the new subscription drops the one held before, so a release is heard from one event
  // at a time. The callback captures this, which is why OnDestroy resets it.
  _fingerReleased = released.Subscribe(
      [this](const std::string& word, ConnectActionStatus status, const std::vector<ISelectableTile*>& tiles) {
        OnFingerReleasedEvent(word, status, tiles);
      });
}

void MainWordsViewModel::OnDestroy() { _fingerReleased.Reset(); }

WordViewModel* MainWordsViewModel::PopCacheWordViewModel() {
  if (cacheWordViewModels.empty()) return nullptr;
  WordViewModel* label = cacheWordViewModels.front();
  cacheWordViewModels.erase(cacheWordViewModels.begin());
  return label;
}

void MainWordsViewModel::Init(BaseGamePlayModel* model) {
  gamePlayModel = model;
  // An exit still in its 0.2 s wait would otherwise wake later and move the new level's labels
  // into the cache, and an entrance would go on walking a list that is rebuilt below.
  GetNode()->StopAllRoutines();
  // Labels of a level whose exit did not run go back to the cache first.
  for (WordViewModel* label : wordViewModels) cacheWordViewModels.push_back(label);
  wordViewModels.clear();
  wordViewModelsDict.clear();
  for (const auto& word : model->PuzzleWords()) {
    // With 5 cached labels and 8 words, 5 are reused and 3 are instantiated. With 8 cached and 5
    // words, 3 stay in the cache and are destroyed after the loop.
    WordViewModel* label = PopCacheWordViewModel();
    if (label == nullptr) {
      Node* node = TransformExtension::InstantiateElement(
          grid->GetNode(), MyTemplateManager::LoadTemplate(WordViewModel::kTemplate, *_context));
      // A word whose template gives no node is left out of both the list and the map, so Find
      // returns null for it.
      if (node == nullptr) continue;
      label = node->GetComponent<WordViewModel>();
    }
    label->GetNode()->SetActive(true);
    label->Init(word.get(), word->IsSolved(), kLargestFont);
    if (word->IsSolved()) label->SetLineColor(LineColorOf(word->Word()));
    wordViewModels.push_back(label);
    wordViewModelsDict[word->Word()] = label;
  }
  for (WordViewModel* left : cacheWordViewModels) left->DestroyMe();
  cacheWordViewModels.clear();
  LayOut();
  // From here on, a label that reports a new size makes the whole list choose its font again,
  // since one wider word can push a row past the limit.
  for (WordViewModel* label : wordViewModels) label->onSizeChange = [this] { LayOut(); };
  TransitionIn();
}

// Tries 62, 60, 58 and so on down to 30, running the grid again at each size because the rows
// depend on the label widths. The smallest size is accepted even if the words still do not fit,
// which guarantees that the loop ends.
void MainWordsViewModel::LayOut() {
  // The largest font at which every word fits the panel; long lists on big boards get smaller words.
  for (_fontSize = kLargestFont;; _fontSize -= 2) {
    for (WordViewModel* label : wordViewModels) label->SetFontSize(_fontSize);
    grid->Init();
    float widest = 0;
    for (const auto& row : grid->Rows()) widest = std::max(widest, row.size.x);
    if (_fontSize <= kSmallestFont || (grid->GetTotalHeight() <= _maxHeight && widest <= kMaxWidth)) break;
  }
}

float MainWordsViewModel::PanelHeight() const { return GetNode()->Size().y; }

void MainWordsViewModel::SetRoom(std::optional<float> height) {
  // Keeps four things in step for a given panel height: the limit LayOut tests, the grid's own
  // limit, the grid node's size, and the heights of root and wrapper. Widths stay as they are.
  const auto resize = [this](float panel) {
    _maxHeight = panel - kPadding;
    grid->maxHeight = _maxHeight;
    grid->GetNode()->SetSize({kMaxWidth, _maxHeight});
    for (Node* node : {GetNode(), wrapper}) node->SetSize({node->Size().x, panel});
  };
  if (!height || *height <= kPanelHeight) {
    resize(kPanelHeight);
    LayOut();
    return;
  }
  // Laid out in all the room first, for the largest font; then the panel shrinks round the rows, leaving them
  // a line's breath above and below.
  resize(*height);
  LayOut();
  // With 600 of room and rows 400 high, the panel becomes 472 if that exceeds kPanelHeight. The
  // inner room is then 436, still more than the rows, so the font just chosen remains valid.
  resize(std::max(kPanelHeight, std::min(*height, grid->GetTotalHeight() + 2 * kPadding)));
}

RoutineHandle MainWordsViewModel::TransitionIn() { return GetNode()->StartRoutine(TransitionInRoutine()); }

Routine MainWordsViewModel::TransitionInRoutine() {
  // The shrinking tween of an earlier exit may still be running and would work against the new
  // scale.
  wrapper->KillTweens();
  wrapper->SetLocalScale(0.4f);
  wrapperCanvasGroup->SetAlpha(0);
  Animate::ScaleTo(wrapper, 1.0f, backgroundInDuration);
  Animate::Fade(wrapperCanvasGroup, 1, backgroundInDuration);
  co_await Wait(backgroundInDuration);
  // The loop keeps its place in wordViewModels across the waits, so the list must not change while
  // it runs. With 10 words the last label starts to fade in 0.65 s after the start.
  for (WordViewModel* label : wordViewModels) {
    label->FadeIn();
    co_await Wait(0.05f);
  }
}

RoutineHandle MainWordsViewModel::TransitionOut() { return GetNode()->StartRoutine(TransitionOutRoutine()); }

Routine MainWordsViewModel::TransitionOutRoutine() {
  co_await Wait(0.2f);
  Animate::ScaleTo(wrapper, 0.0f, backgroundInDuration);
  Animate::Fade(wrapperCanvasGroup, 0, backgroundInDuration);
  // The labels are only handed over, not destroyed, so they stay in the panel while it shrinks.
  // The routine ends here without waiting for the two tweens, and Find returns null from now on.
  for (WordViewModel* label : wordViewModels) cacheWordViewModels.push_back(label);
  wordViewModels.clear();
  wordViewModelsDict.clear();
}

void MainWordsViewModel::OnFingerReleasedEvent(const std::string& word, ConnectActionStatus actionStatus,
                                               const std::vector<ISelectableTile*>& selectedTileViewModels) {
  if (actionStatus != ConnectActionStatus::CORRECT_WORD) return;
  if (WordViewModel* label = Find(word)) {
    label->SetLineColor(LineColorOf(word));
    label->OnFoundThisWord(selectedTileViewModels);
  }
}

Color MainWordsViewModel::LineColorOf(const std::string& word) const {
  if (gamePlayModel == nullptr) return ConnectLineSpriteViewModel::GetConnectingLineColor(0);
  const std::vector<std::string>& found = gamePlayModel->FoundWords();
  // The third word found gets index 2 either way: as its position if the model has already listed
  // it, or as the list's size if only two are there so far.
  const auto at = std::find(found.begin(), found.end(), word);
  // A word not (yet) among the found ones takes the colour its line is given next.
  return ConnectLineSpriteViewModel::GetConnectingLineColor(static_cast<int>(at - found.begin()));
}

WordViewModel* MainWordsViewModel::Find(const std::string& word) const {
  auto it = wordViewModelsDict.find(word);
  return it == wordViewModelsDict.end() ? nullptr : it->second;
}

WordViewModel* MainWordsViewModel::TutorialGameModeButterflyStart() {
  for (WordViewModel* label : wordViewModels) {
    if (label->GetWordType() == WordType::BUTTERFLY) return label;
  }
  return nullptr;
}

}  // namespace wg
