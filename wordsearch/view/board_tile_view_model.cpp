// Board tile: letter looks by display type, selection sounds, fades, hint and clear animations, flying copies.
#include "wordsearch/view/board_tile_view_model.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "core/game_constants.h"
#include "engine/scene/node.h"
#include "engine/scene/tween.h"
#include "engine/scene/widgets.h"
#include "ui/effects/letter_pop.h"
#include "ui/game_context.h"
#include "ui/look.h"
#include "wordsearch/view/board_view_model.h"
#include "wordsearch/view/project_tile_view_model.h"
#include "wordsearch/view/word_view_model.h"

namespace wg {
namespace {

// Shows one board letter and animates its changes. CreateTemplate builds the node, RemapReferences
// points a clone at its own widgets, and Init binds it to a model whose display-type event then
// drives UpdateUI. That either sets the resting look at once or plays the hint or clear animation.
// Selection and tutorial colours touch only the label, so ShowRestingLook can restore the proper
// look from the model. It reads the model without a null check, so Init has to come before
// selection.
std::string UpperLetter(char c) {
  return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
}

}  // namespace

std::unique_ptr<Node> BoardTileViewModel::CreateTemplate(GameContext* context) {
  auto tile = std::make_unique<Node>(kNodeName);
  tile->SetSize({163, 163});
  tile->SetTouchTarget(true);
  Node* letterNode = tile->AddChild("Letter");
  letterNode->Stretch();
  auto* view = tile->AddComponent<BoardTileViewModel>();
  view->_context = context;
  view->letter = letterNode->AddComponent<Label>("", 100, WordSearchLook::BoardColors().letter);
  // The group starts at alpha 0, so a new tile stays invisible until it is faded in.
  view->letterGroup = letterNode->AddComponent<CanvasGroup>(0.0f);
  return tile;
}

// The copied pointers still lead to the source's widgets, and the map turns them into the clone's
// own. Model and board are cleared, so the clone is unbound until its Init.
void BoardTileViewModel::RemapReferences(const CloneMap& map) {
  letter = map.Map(letter);
  letterGroup = map.Map(letterGroup);
  _boardTileModel = nullptr;
  _boardViewModel = nullptr;
}

// The subscribed callback captures this tile, so it must be dropped before the tile goes away.
void BoardTileViewModel::OnDestroy() { _displayTypeChanged.Reset(); }

void BoardTileViewModel::Init(BoardTileModel* boardTileModel, int fontSize, BoardViewModel* boardViewModel) {
  _boardTileModel = boardTileModel;
  _boardViewModel = boardViewModel;
  _onFoundLine = false;
  GetNode()->KillTweens();
  letter->GetNode()->KillTweens();
  // A scale animation stopped halfway would otherwise leave the letter at the wrong size.
  letter->GetNode()->SetLocalScale(1.0f);
  ChangeFontSize(fontSize);
  _displayTypeChanged = boardTileModel->OnDisplayTypeChanged.Subscribe([this] { OnDisplayTypeChanged(); });
  // Passing true skips the animations, so a letter that is already hinted or cleared appears in
  // its final colour at once.
  UpdateUI(true);
  letterGroup->SetAlpha(0);
}

void BoardTileViewModel::ChangeFontSize(int newFontSize) { letter->SetFontSize(static_cast<float>(newFontSize)); }

Vector2 BoardTileViewModel::GetCenterPosition() const { return GetNode()->LayoutPosition(); }

float BoardTileViewModel::GetHalfSize() const {
  // Half the width at the node's world scale: 163 wide at scale 0.5 gives 40.75. The absolute
  // value keeps it positive for a mirrored node.
  return GetNode()->Size().x / 2 * std::fabs(GetNode()->WorldMatrix().ScaleX());
}

void BoardTileViewModel::SetOnFoundLine(bool on) {
  _onFoundLine = on;
  // Hinted and cleared letters have colours of their own that ignore the flag, so they need no
  // repaint here.
  if (_boardTileModel && _boardTileModel->DisplayType() == TileDisplayType::NORMAL) ShowRestingLook();
}

// Each case sets both text and colour, because the look being replaced may have changed either
// one.
void BoardTileViewModel::ShowRestingLook() {
  const char c = _boardTileModel->Character().character;
  const WordSearchLook::BoardPalette& colors = WordSearchLook::BoardColors();
  const Color plain = _onFoundLine ? colors.letterOnLine : colors.letter;
  switch (_boardTileModel->DisplayType()) {
    case TileDisplayType::HINTED:
      letter->SetText(UpperLetter(c));
      letter->SetColor(colors.letterHinted);
      break;
    case TileDisplayType::HIDDEN:
      letter->SetText(std::string(1, GameConstants::HIDDEN_CHARACTER_DISPLAY));
      letter->SetColor(plain);
      break;
    case TileDisplayType::CLEARED:
      letter->SetText(UpperLetter(c));
      letter->SetColor(colors.letterCleared);
      break;
    default:
      letter->SetText(UpperLetter(c));
      letter->SetColor(plain);
      break;
  }
}

void BoardTileViewModel::UpdateUI(bool isInit) {
  if (_boardTileModel == nullptr) return;
  const TileDisplayType type = _boardTileModel->DisplayType();
  // Only a change to HINTED or CLEARED is animated; the other types switch at once.
  if (isInit || (type != TileDisplayType::HINTED && type != TileDisplayType::CLEARED)) {
    ShowRestingLook();
    return;
  }
  if (type == TileDisplayType::HINTED) {
    PlayHintArrival();
  } else {
    PlayClearAnimation();
  }
}

void BoardTileViewModel::PlayHintArrival() {
  Node* letterNode = letter->GetNode();
  // Runs at once or when the projectile lands. The letter grows for 0.1 s, changes colour at its
  // largest and shrinks back for 0.1 s.
  auto arrive = [this, letterNode] {
    Animate::Sequence(letterNode)
        .Append(Animate::ScaleTo(letterNode, 1.2f, 0.1f).SetEase(Ease::InQuart))
        .AppendCallback([this] { letter->SetColor(WordSearchLook::BoardColors().letterHinted); })
        .Append(Animate::ScaleTo(letterNode, 1.0f, 0.1f));
    // Outside the sequence, so the sound starts together with the growth.
    PlayStepSound(6);
  };
  Node* from = _boardViewModel ? _boardViewModel->GetBoostButtonViewModel(CommodityType::BOOST_HINT) : nullptr;
  ProjectTileViewModel* projectile =
      from && _boardViewModel
          ? ProjectTileViewModel::Create(*_context, _boardViewModel->OverlayLayer(), from->WorldPosition())
          : nullptr;
  if (projectile == nullptr) {
    // No button to start from (or no archive): the letter turns red where it is.
    arrive();
    return;
  }
  projectile->FlyTo(GetNode(), HINT_PROJECTILE_SPEED, arrive);
}

void BoardTileViewModel::PlayClearAnimation() {
  Node* letterNode = letter->GetNode();
  // Grows for 0.25 s, holds for 0.2 s, then fades to the cleared colour while shrinking for 0.3 s,
  // 0.75 s in all.
  Animate::Sequence(letterNode)
      .Append(Animate::ScaleTo(letterNode, 1.3f, 0.25f).SetEase(Ease::InQuart))
      .AppendInterval(0.2f)
      .Append(Animate::ColorTo(letter, WordSearchLook::BoardColors().letterCleared, 0.3f))
      .Join(Animate::ScaleTo(letterNode, 1.0f, 0.3f));
}

void BoardTileViewModel::FadeIn(float delay) {
  // The group sits on the letter's node, which also carries the hint and clear sequences, so
  // starting a fade ends those too.
  letterGroup->GetNode()->KillTweens();
  Animate::Fade(letterGroup, 1, FADE_DURATION).SetDelay(delay);
}

void BoardTileViewModel::FadeOut(float delay) {
  letterGroup->GetNode()->KillTweens();
  Animate::Fade(letterGroup, 0, FADE_DURATION).SetDelay(delay);
}

void BoardTileViewModel::PlayStepSound(int number) const {
  // Step numbers are kept within 1 to 12, so longer selections repeat the twelfth sound. Without a
  // context the tile is silent.
  if (_context) _context->PlaySound(AudioDataReference::TileConnect(std::clamp(number, 1, 12)));
}

void BoardTileViewModel::OnSelected(int indexInSelection, bool directionChanged) {
  letter->SetColor(WordSearchLook::BoardColors().letterSelecting);
  if (!directionChanged) PlayStepSound(std::min(12, indexInSelection));
}

void BoardTileViewModel::OnDeselected(ConnectActionStatus status) {
  Node* letterNode = letter->GetNode();
  if (status != ConnectActionStatus::CORRECT_WORD) {
    ShowRestingLook();
    return;
  }
  // The letter keeps its selection colour during the pop. The resting look is read from the model
  // when the pop ends, so a display type or line flag set meanwhile is respected.
  letterNode->KillTweens();
  Effects::Pop(letterNode, Effects::MotionFor(_context), {}, [this] { ShowRestingLook(); });
}

void BoardTileViewModel::OnDeselectedWithSound(ConnectActionStatus status, int selectionSize) {
  OnDeselected(status);
  // A selection size of 3 plays step 4, and from 11 upwards it is step 12. A correct word plays no
  // step sound here.
  if (status != ConnectActionStatus::CORRECT_WORD) PlayStepSound(std::min(12, selectionSize + 1));
}

void BoardTileViewModel::PlayTutorial() { letter->SetColor(WordSearchLook::BoardColors().letterHinted); }

// The copy lives on the board's overlay layer, outside this tile's fading group, and the tile
// keeps its own letter.
void BoardTileViewModel::CloneMeAndFlyToTarget(WordViewModel* wordViewModel, int index) {
  if (wordViewModel == nullptr || _boardViewModel == nullptr) return;
  Node* layer = _boardViewModel->OverlayLayer();
  Node* copy = layer->AddChild("FlyingLetter");
  copy->SetSize(GetNode()->Size());
  copy->SetLayoutPosition(GetNode()->LayoutPosition());
  auto* label = copy->AddComponent<Label>(letter->Text(), letter->FontSize(), letter->GetColor());
  label->SetFont(letter->GetFont());
  // The label's size in this layer's units, so the landing letter matches it.
  const float layerScale = std::max(1e-3f, layer->WorldMatrix().ScaleX());
  // Converts through world scale: a font size of 40 at scale 0.5, seen from a layer at scale 0.25,
  // becomes 80. The lower bound on the layer scale prevents a division by zero.
  const float targetSize = wordViewModel->FontSize() * wordViewModel->GetNode()->WorldMatrix().ScaleX() / layerScale;
  Animate::FontSizeTo(label, targetSize, FLY_DURATION).SetEase(Ease::InOutQuad);
  // It leaves the line in the line's letter colour and lands on the word panel: it turns to the list's colour.
  Animate::ColorTo(label, WordSearchLook::BoardColors().wordActive, FLY_DURATION * 0.4f).SetEase(Ease::OutQuad);
  // The target is worked out once, at take-off, so the flight does not follow a label that moves
  // later. The copy destroys itself on landing.
  Animate::MoveLayout(copy, wordViewModel->CharacterLayoutPosition(index), FLY_DURATION)
      .SetEase(Ease::InOutQuad)
      .OnComplete([copy] { copy->Destroy(); });
}

}  // namespace wg
