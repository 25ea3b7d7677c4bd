// Word item: dots, revealed and highlighted looks, the letters' flight and the reveal effect.
#include "wordstack/view/ws_main_word_item_view_model.h"

#include <algorithm>
#include <cctype>

#include "engine/scene/node.h"
#include "engine/scene/transform_extension.h"
#include "engine/scene/tween.h"
#include "engine/scene/widgets.h"
#include "ui/game_context.h"
#include "wordstack/view/word_stack_look.h"
#include "wordstack/view/ws_letter_tile_view_model.h"

namespace wg {
namespace {

// Shows one word as a row of dots while it is hidden and as text on a rounded background
// afterwards. Init stores the word and lays out both looks, and UpdateUI switches between them by
// state. A reveal or highlight changes the state at once, but the look follows only when the
// flying copies have had FLY_DURATION to land, and a burst closes it. The dots double as landing
// places, so Init has to come before a reveal.
constexpr float kWrapperScale = 0.7f;
constexpr float kWordFont = 76;

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The result is used as a divisor, so a node scaled to nothing yields a tiny value instead of
// zero.
float WorldScale(const Node* node) { return std::max(1e-4f, node->WorldMatrix().ScaleX()); }

}  // namespace

std::unique_ptr<Node> WSMainWordItemViewModel::BuildTemplate(GameContext&) {
  auto root = std::make_unique<Node>(kTemplate);
  Node* wrapper = root->AddChild("Wrapper");
  // The scale sits on the wrapper, not the root, so flying letters and the burst, which are
  // children of the root, are not shrunk by it.
  wrapper->SetLocalScale(kWrapperScale);
  Node* dotGrid = wrapper->AddChild("DotGrid");
  Node* revealed = wrapper->AddChild("Revealed");
  auto* background = revealed->AddComponent<Image>(WordStackLook::kWordRevealed);
  background->SetShape(ImageShape::RoundedRectangle, 36);
  Node* text = revealed->AddChild("Text");
  text->Stretch();
  auto* item = root->AddComponent<WSMainWordItemViewModel>();
  item->_wrapperTrans = wrapper;
  item->_dotGrid = dotGrid;
  item->_revealedUITrans = revealed;
  item->_revealedBackground = background;
  item->_revealedText = text->AddComponent<Label>("", kWordFont, WordStackLook::kWordText);
  item->_wrapperCanvasGroup = wrapper->AddComponent<CanvasGroup>(1.0f);
  item->_revealedColor = WordStackLook::kWordRevealed;
  item->_highlightColor = WordStackLook::kWordHighlight;
  return root;
}

void WSMainWordItemViewModel::Init(const std::string& word, State state) {
  _word = word;
  _state = state;
  _dotGrid->DestroyChildren();
  // The old dots have just been destroyed, so their pointers must go too; this lets Init run again
  // with another word.
  _dots.clear();
  const float n = static_cast<float>(word.size());
  for (size_t i = 0; i < word.size(); ++i) {
    Node* dot = _dotGrid->AddChild("Dot");
    dot->SetSize({DOT_WIDTH * 0.42f, DOT_HEIGHT * 0.42f});
    // Centres the row on 0: five letters stand at -2 to 2 dot widths, four at -1.5 to 1.5.
    dot->SetLocalPosition({(static_cast<float>(i) - (n - 1) / 2) * DOT_WIDTH, 0});
    dot->AddComponent<Image>(WordStackLook::kDot)->SetShape(ImageShape::Ellipse);
    _dots.push_back(dot);
  }
  // The root lies outside the scaled wrapper and needs the factor; the revealed background lies
  // inside it and takes the unscaled width.
  GetNode()->SetSize({n * DOT_WIDTH * kWrapperScale, DOT_HEIGHT * kWrapperScale});
  _revealedUITrans->SetSize({n * DOT_WIDTH, 130});
  UpdateUI();
}

void WSMainWordItemViewModel::UpdateUI() {
  const bool hidden = _state == State::HIDDEN;
  _dotGrid->SetActive(hidden);
  _revealedUITrans->SetActive(!hidden);
  if (hidden) return;
  _revealedText->SetText(Upper(_word));
  _revealedBackground->SetColor(_state == State::HIGHLIGHT ? _highlightColor : _revealedColor);
}

Vector2 WSMainWordItemViewModel::GetSize() const {
  const float s = _wrapperTrans->LocalScale().x;
  return {static_cast<float>(_word.size()) * DOT_WIDTH * s, DOT_HEIGHT * s};
}

// The text size as seen from the root: 76 at a wrapper scale of 0.7 gives 53.2.
float WSMainWordItemViewModel::GetGlobalFontSize() const {
  return _revealedText->FontSize() * _wrapperTrans->LocalScale().x;
}

// The copy hangs under the root and is not removed here; the caller destroys it when its flight
// ends.
Label* WSMainWordItemViewModel::FlyingCopy(const Label& source, const std::string& text, Vector2 worldPosition,
                                           float fontSize) {
  Node* copy = GetNode()->AddChild("FlyingLetter");
  copy->SetSize({DOT_WIDTH * 3, DOT_HEIGHT * 1.5f});
  copy->SetSortingOverride(1, 1);
  copy->SetWorldPosition(worldPosition);
  // White on the backdrop, whatever colour the letter had on its tile.
  auto* label = copy->AddComponent<Label>(text, fontSize, WordStackLook::kFlyingLetter);
  label->SetFont(source.GetFont());
  return label;
}

void WSMainWordItemViewModel::OnWordRevealed(const std::vector<WSLetterTileViewModel*>& destroyedLetters) {
  _state = State::REVEALED;
  GetNode()->StartRoutine(RevealRoutine(destroyedLetters));
}

void WSMainWordItemViewModel::OnWordHighlight(Vector2 startPos) {
  _state = State::HIGHLIGHT;
  GetNode()->StartRoutine(HighlightRoutine(startPos));
}

// The list is taken by value because the routine outlives the caller's vector. The tiles are read
// only before the wait, so they may be destroyed while the copies fly.
Routine WSMainWordItemViewModel::RevealRoutine(std::vector<WSLetterTileViewModel*> destroyedLetters) {
  const float itemScale = WorldScale(GetNode());
  for (size_t i = 0; i < destroyedLetters.size(); ++i) {
    const Label* letter = destroyedLetters[i]->LetterText();
    // The copy starts at the size the board shows the letter, in this item's units.
    const float startFont = letter->FontSize() * WorldScale(letter->GetNode()) / itemScale;
    Label* copy = FlyingCopy(*letter, letter->Text(), letter->GetNode()->WorldPosition(), startFont);
    Node* node = copy->GetNode();
    // Letter i lands on dot i, so the list must be in the word's order; letters beyond the last
    // dot go to the item's centre.
    const Vector2 target = i < _dots.size() ? _dots[i]->WorldPosition() : GetNode()->WorldPosition();
    Animate::FontSizeTo(copy, GetGlobalFontSize(), FLY_DURATION).SetEase(Ease::OutCubic);
    Animate::MoveWorld(node, target, FLY_DURATION).SetEase(Ease::OutCubic).OnComplete([node] { node->Destroy(); });
  }
  co_await Wait(FLY_DURATION);
  UpdateUI();
  PlayRevealEffect();
}

Routine WSMainWordItemViewModel::HighlightRoutine(Vector2 startPos) {
  // The whole word flies as one label, already at its final size, so only its position is
  // animated.
  Label* copy = FlyingCopy(*_revealedText, Upper(_word), startPos, GetGlobalFontSize());
  Node* node = copy->GetNode();
  Animate::MoveWorld(node, GetNode()->WorldPosition(), FLY_DURATION).SetEase(Ease::OutCubic).OnComplete([node] {
    node->Destroy();
  });
  co_await Wait(FLY_DURATION);
  UpdateUI();
  PlayRevealEffect();
}

void WSMainWordItemViewModel::PlayRevealEffect() {
  Node* effect = TransformExtension::InstantiateElement(GetNode(), BuildLetterBurstEffect());
  effect->SetLocalPosition({0, 0});
  // The burst does not remove itself; 0.5 s lets its 0.45 s tweens finish first.
  Animate::Delay(effect, 0.5f, [effect] { effect->Destroy(); });
}

// Fades only the wrapper; a letter copy or burst under the root keeps its own alpha.
void WSMainWordItemViewModel::TransitionOut() { Animate::Fade(_wrapperCanvasGroup, 0, 0.3f); }

}  // namespace wg
