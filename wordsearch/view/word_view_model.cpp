// Word label: colour by state, the found pop timed to the letters landing, per-character positions.
#include "wordsearch/view/word_view_model.h"

#include <algorithm>
#include <cctype>

#include "engine/scene/font.h"
#include "engine/scene/node.h"
#include "engine/scene/tween.h"
#include "engine/scene/widgets.h"
#include "ui/effects/letter_pop.h"
#include "ui/game_context.h"
#include "wordsearch/model/word_model.h"
#include "wordsearch/view/board_tile_view_model.h"
#include "wordsearch/view/word_search_look.h"

namespace wg {
namespace {

// A small butterfly drawn from shapes: two wings a side and a body, in the butterfly word's blue.
Node* AddButterflyMark(Node* parent) {
  Node* mark = parent->AddChild(WordViewModel::kButterflyMark);
  mark->SetAnchor({0, 0.5f});
  // Only a starting size: PlaceMarks sets it again from the font size.
  mark->SetSize({60, 60});
  struct Wing {
    float x, y, w, h, turn;
  };
  // Offsets and sizes are fractions of the mark, measured from its centre. The first wing runs
  // from 0.5 - 0.24 - 0.23 = 0.03 to 0.49 across and from 0.36 to 0.92 up. With a size delta of
  // zero the anchors alone set the size, so the wings scale with the mark.
  for (const Wing wing : {Wing{-0.24f, 0.14f, 0.46f, 0.56f, 30}, Wing{0.24f, 0.14f, 0.46f, 0.56f, -30},
                          Wing{-0.18f, -0.22f, 0.34f, 0.4f, -25}, Wing{0.18f, -0.22f, 0.34f, 0.4f, 25}}) {
    Node* node = mark->AddChild("Wing");
    node->SetAnchors({0.5f + wing.x - wing.w / 2, 0.5f + wing.y - wing.h / 2},
                     {0.5f + wing.x + wing.w / 2, 0.5f + wing.y + wing.h / 2});
    node->SetSizeDelta({0, 0});
    node->SetLocalRotation(wing.turn);
    node->AddComponent<Image>(WordSearchLook::BoardColors().wordButterfly)->SetShape(ImageShape::Ellipse);
  }
  Node* body = mark->AddChild("Body");
  body->SetAnchors({0.45f, 0.12f}, {0.55f, 0.88f});
  body->SetSizeDelta({0, 0});
  body->AddComponent<Image>(WordSearchLook::BoardColors().butterflyBody)->SetShape(ImageShape::Pill);
  return mark;
}

}  // namespace

std::unique_ptr<Node> WordViewModel::BuildTemplate(GameContext& context) {
  auto root = std::make_unique<Node>(kTemplate);
  root->SetSize({200, 70});
  Node* text = root->AddChild("Text");
  text->Stretch();
  auto* view = root->AddComponent<WordViewModel>();
  view->_context = &context;
  view->wordText = text->AddComponent<Label>("", 58, WordSearchLook::BoardColors().wordActive);
  // The label starts transparent and shows only once FadeIn has run.
  view->canvasGroup = root->AddComponent<CanvasGroup>(0.0f);
  // Across the middle of the text, as wide as the text.
  view->strikeThrough = text->AddChild(kStrikeThrough);
  view->strikeThrough->SetAnchors({0, 0.5f}, {1, 0.5f});
  // The delta is -12. The text node is 20 wider than its letters, so the strike reaches 4 past
  // them at each end.
  view->strikeThrough->SetSizeDelta({-2 * kPadding + 8, kStrikeThickness});
  view->strikeThrough->AddComponent<Image>(WordSearchLook::kFoundStrike)->SetShape(ImageShape::Pill);
  view->strikeThrough->SetActive(false);
  view->butterflyMark = AddButterflyMark(root.get());
  view->butterflyMark->SetActive(false);
  return root;
}

// A clone must point at its own parts: without the mapping it would recolour and resize those of
// the template. The context is shared, so it is left alone.
void WordViewModel::RemapReferences(const CloneMap& map) {
  wordText = map.Map(wordText);
  canvasGroup = map.Map(canvasGroup);
  strikeThrough = map.Map(strikeThrough);
  butterflyMark = map.Map(butterflyMark);
  targetWordIndicator = map.Map(targetWordIndicator);
}

// The subscribed callback holds this label's address, so it must be dropped before the label goes.
void WordViewModel::OnDestroy() { _typeChanged.Reset(); }

// Makes a label ready for a word, also one used before. The word must not be null, and must
// outlive its use here because only its pointer is kept. The label ends transparent, so the caller
// fades it in.
void WordViewModel::Init(WordModel* word, bool found, float fontSize) {
  _wordModel = word;
  isFound = found;
  GetNode()->KillTweens();
  // A pop stopped halfway would leave the label at a wrong scale.
  GetNode()->SetLocalScale(1.0f);
  std::string upper = word->Word();
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  wordText->SetText(upper);
  onSizeChange = nullptr;  // the list lays the new level out itself
  SetFontSize(fontSize);
  // Runs after the font size is set: if the butterfly comes or goes here, the label is measured
  // again with the new size.
  UpdateUI();
  _typeChanged = word->OnWordTypeChangeEvent.Subscribe([this] { OnWordTypeChangeEvent(); });
  canvasGroup->GetNode()->KillTweens();
  canvasGroup->SetAlpha(0);
}

void WordViewModel::UpdateUI() {
  if (_wordModel == nullptr) return;
  if (!_wordModel->IsButterflyWord() && targetWordIndicator != nullptr) {
    targetWordIndicator->Destroy();
    // Cleared so that the next call does not destroy it twice.
    targetWordIndicator = nullptr;
  }
  // Found is tested first, so a found butterfly word turns grey, not blue.
  if (isFound) {
    wordText->SetColor(WordSearchLook::BoardColors().wordFound);
  } else if (_wordModel->IsButterflyWord()) {
    wordText->SetColor(WordSearchLook::BoardColors().wordButterfly);
  } else {
    wordText->SetColor(WordSearchLook::BoardColors().wordActive);
  }
  strikeThrough->SetActive(isFound);
  // Compared before the switch below, because afterwards the two would always be equal.
  const bool markChanged = butterflyMark->ActiveSelf() != ShowsButterfly();
  butterflyMark->SetActive(ShowsButterfly());
  // The butterfly moves from word to word: the label makes or gives back its room.
  if (markChanged) {
    GetNode()->SetSize(GetSize());
    PlaceMarks();
    if (onSizeChange) onSizeChange();
  }
}

void WordViewModel::SetLineColor(Color color) { strikeThrough->GetComponent<Image>()->SetColor(color); }

Color WordViewModel::LineColor() const { return strikeThrough->GetComponent<Image>()->GetColor(); }

void WordViewModel::SetFontSize(float fontSize) {
  wordText->SetFontSize(fontSize);
  GetNode()->SetSize(GetSize());
  PlaceMarks();
}

bool WordViewModel::ShowsButterfly() const { return _wordModel && _wordModel->IsButterflyWord() && !isFound; }

// The room of the butterfly as shown (a caught word keeps it until its pop greys it).
float WordViewModel::MarkRoom() const {
  // At font size 58 this is 46.4 + 10 = 56.4.
  return butterflyMark->ActiveSelf() ? wordText->FontSize() * kMarkShare + kPadding : 0;
}

void WordViewModel::PlaceMarks() {
  const float room = MarkRoom();
  wordText->GetNode()->Stretch(room, 0, 0, 0);
  const float side = wordText->FontSize() * kMarkShare;
  butterflyMark->SetSize({side, side});
  // Measured from the left edge, where the mark is anchored. At font size 58 its centre is at
  // 33.2, so it covers 10 to 56.4 and ends where the text's room begins.
  butterflyMark->SetLocalPosition({kPadding + side / 2, 0});
}

void WordViewModel::OnFoundThisWord(const std::vector<ISelectableTile*>& selectedTileViewModels) {
  // Set at once, while the colours wait for the pop's callback to run UpdateUI.
  isFound = true;
  PlayFoundAnimation();
  for (size_t i = 0; i < selectedTileViewModels.size(); ++i) {
    // Other kinds of tile are skipped, but the index stays the place in the selection, so later
    // letters keep their numbers.
    if (auto* tile = dynamic_cast<BoardTileViewModel*>(selectedTileViewModels[i])) {
      tile->CloneMeAndFlyToTarget(this, static_cast<int>(i));
    }
  }
}

void WordViewModel::PlayFoundAnimation() {
  // It pops as the flying letters land, and takes its found look at the top of the pop.
  Effects::Pop(GetNode(), Effects::MotionFor(_context), {0.45f, 0.2f}, [this] { UpdateUI(); });
}

void WordViewModel::FadeIn() { Animate::Fade(canvasGroup, 1, FADE_DURATION); }
void WordViewModel::FadeOut() { Animate::Fade(canvasGroup, 0, FADE_DURATION); }
void WordViewModel::DestroyMe() { GetNode()->Destroy(); }

const std::string& WordViewModel::WordText() const {
  // A reference is returned, so the empty text needs storage that outlives the call.
  static const std::string empty;
  return _wordModel ? _wordModel->Word() : empty;
}

WordType WordViewModel::GetWordType() const { return _wordModel ? _wordModel->Type() : WordType::NORMAL; }

float WordViewModel::ParentScaleMultiplier() const {
  const Node* parent = GetNode()->Parent();
  return parent ? parent->LocalScale().x : 1;
}

float WordViewModel::FontSize() const { return wordText->FontSize(); }

Vector2 WordViewModel::GetSize() const {
  // Text 200 wide at font size 58 gives 220 by 72.5, or 276.4 wide with the butterfly.
  return {wordText->PreferredWidth() + 2 * kPadding + MarkRoom(), wordText->FontSize() * 1.25f};
}

Vector2 WordViewModel::CharacterLayoutPosition(int index) const {
  const std::shared_ptr<Font> font = wordText->GetFont();
  const std::u32string text = DecodeUtf8(wordText->Text());
  const float size = wordText->FontSize();
  const float total = font->Measure(wordText->Text(), size).x;
  // An index below zero gives the first character and one past the end gives the last. For empty
  // text the loop does not run.
  const size_t i = std::min(static_cast<size_t>(std::max(index, 0)), text.empty() ? 0 : text.size() - 1);
  float before = 0, own = 0;
  for (size_t k = 0; k <= i && k < text.size(); ++k) {
    const Glyph* g = font->Find(text[k]);
    // Advances are stored at the font's pixel size and scaled to the label's. A character without
    // a glyph counts as zero wide.
    const float advance = g ? g->advance * size / font->PixelSize() : 0;
    if (k < i)
      before += advance;
    else
      own = advance;
  }
  const Node* textNode = wordText->GetNode();
  // The text is centred on its node, so its left end is at -total / 2. With three characters 20
  // wide, index 1 gives -30 + 20 + 10 = 0, the middle.
  return textNode->WorldMatrix().Apply({-total / 2 + before + own / 2, 0});
}

}  // namespace wg
