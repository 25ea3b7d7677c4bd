// Letter tile: looks, triggers, burst, fall, slide and the hint mark.
#include "wordstack/view/ws_letter_tile_view_model.h"

#include <cctype>
#include <cmath>
#include <string>

#include "engine/platform/log.h"
#include "engine/scene/animator.h"
#include "engine/scene/node.h"
#include "engine/scene/transform_extension.h"
#include "engine/scene/tween.h"
#include "engine/scene/widgets.h"
#include "ui/assets/my_template_manager.h"
#include "ui/effects/effects_look.h"
#include "ui/effects/motion.h"
#include "ui/game_context.h"
#include "ui/widgets/ui_builders.h"
#include "wordstack/view/word_stack_look.h"
#include "wordstack/view/ws_hint_projectile.h"
#include "wordstack/view/ws_letter_board_view_model.h"

namespace wg {
namespace {

// Builds the letter tile and plays everything that happens to it on the board. BuildTemplate makes
// the prototype and its animation triggers, RemapReferences rewires a copy to its own nodes, and
// Init must then supply a letter and a board before the tile can fall, slide or answer for its
// cell. Falls and slides write the new cell into the letter model first and move the root node
// afterwards. The hinted flag is shared by the selection looks: it decides which colour the face
// returns to.
constexpr float kTileSide = 100;
// The face is 8 units narrower than the tile, which leaves 4 free on each side, so two tiles laid
// edge to edge show a gap of 8.
constexpr float kFaceSide = 92;

// The four triggers, all played on the visible part so the tile's own place is never disturbed.
void AddTriggers(Animator* animator, Node* body) {
  // Starting from 1 keeps a pulse that was cut short from passing its leftover size on to the next
  // one.
  animator->AddState("Scale", [body](Node& owner) {
    body->SetLocalScale(1.0f);
    return Animate::Sequence(&owner)
        .Append(Animate::ScaleTo(body, 1.15f, 0.08f))
        .Append(Animate::ScaleTo(body, 1.0f, 0.08f));
  });
  // The turn is relative: from 0 it ends at 360, and the callback writes 0 back so that the stored
  // angle does not pile up.
  animator->AddState("Rotate", [body](Node& owner) {
    body->SetLocalRotation(0);
    return Animate::Sequence(&owner)
        .Append(Animate::RotateTo(body, 360, 0.4f, RotateMode::Relative).SetEase(Ease::InOutQuad))
        .AppendCallback([body] { body->SetLocalRotation(0); });
  });
  // Makes a shake along any step. For {14, 0} the body swings to 14 and -14 three times at 0.05 s
  // a move, then returns to 0 in 0.04 s, 0.34 s in all. Body and step are captured by value
  // because the state runs long after this function has returned.
  const auto shake = [body](Vector2 step) {
    return [body, step](Node& owner) {
      body->SetLocalPosition({0, 0});
      auto sequence = Animate::Sequence(&owner);
      for (int i = 0; i < 3; ++i) {
        sequence.Append(Animate::MoveLocal(body, step, 0.05f)).Append(Animate::MoveLocal(body, step * -1.0f, 0.05f));
      }
      return sequence.Append(Animate::MoveLocal(body, {0, 0}, 0.04f));
    };
  };
  animator->AddState("ShakeHorizontal", shake({14, 0}));
  animator->AddState("ShakeVertical", shake({0, 14}));
}

}  // namespace

// The tweens are started here, while the effect is being built, and nothing in it removes the
// root: whoever places the effect must destroy it. The longest tween takes 0.45 s, so an owner has
// to keep it at least that long.
std::unique_ptr<Node> BuildLetterBurstEffect() {
  auto root = std::make_unique<Node>("LetterBurst");
  root->SetSize({100, 100});
  Node* ring = root->AddChild("Ring");
  ring->SetSize({80, 80});
  auto* ringImage = ring->AddComponent<Image>(WordStackLook::kBurst.WithAlpha(0.8f));
  ringImage->SetShape(ImageShape::Ellipse);
  Animate::ScaleTo(ring, 1.8f, 0.4f).SetEase(Ease::OutCubic);
  Animate::Fade(ringImage, 0, 0.4f);
  for (int i = 0; i < 6; ++i) {
    Node* spark = root->AddChild("Spark");
    spark->SetSize({18, 18});
    auto* image = spark->AddComponent<Image>(WordStackLook::kBurst);
    image->SetShape(ImageShape::Ellipse);
    // Six sparks, 60 degrees apart in radians: spark 0 flies to (90, 0), spark 1 to about (45,
    // 78).
    const float angle = static_cast<float>(i) * 1.0472f;
    Animate::MoveLocal(spark, {std::cos(angle) * 90, std::sin(angle) * 90}, 0.45f).SetEase(Ease::OutCubic);
    Animate::Fade(image, 0, 0.45f);
  }
  return root;
}

void WSLetterTileViewModel::PlaySound(AudioDataReference::AudioID id) const {
  if (_context) _context->PlaySound(id);
}

std::unique_ptr<Node> WSLetterTileViewModel::BuildTemplate(GameContext& context) {
  auto tile = std::make_unique<Node>(kNodeName);
  tile->SetSize({kTileSide, kTileSide});
  // The touch target is the root at its full 100 units, so the margin around the smaller face also
  // counts as the tile.
  tile->SetTouchTarget(true);
  Node* body = tile->AddChild("Parent");
  body->SetSize({kTileSide, kTileSide});
  Node* shade = body->AddChild("Shade");
  shade->SetSize({kFaceSide, kFaceSide});
  shade->SetLocalPosition({0, -6});
  shade->AddComponent<Image>(WordStackLook::StackColors().tileShade)->SetShape(ImageShape::RoundedRectangle, 20);
  Node* face = body->AddChild("Face");
  face->SetSize({kFaceSide, kFaceSide});
  auto* faceImage = face->AddComponent<Image>(WordStackLook::kTileNormal);
  faceImage->SetShape(ImageShape::RoundedRectangle, 20);
  Node* letter = body->AddChild("Letter");
  letter->SetSize({kTileSide, kTileSide});
  Node* debug = body->AddChild("DebugPos");
  debug->SetSize({kTileSide, 30});
  debug->SetLocalPosition({0, -32});
  auto* view = tile->AddComponent<WSLetterTileViewModel>();
  view->_context = &context;
  // Everything visible hangs under this body, so switching it off hides the letter while the root,
  // and whatever else is attached to it, stays.
  view->parent = body;
  view->backgroundSpriteRenderer = faceImage;
  view->letterText = letter->AddComponent<Label>("", 64, WordStackLook::kTileLetter);
  view->debugPosText = debug->AddComponent<Label>("", 20, WordStackLook::kTileLetter);
  view->animator = tile->AddComponent<Animator>();
  AddTriggers(view->animator, body);
  view->normalColor = WordStackLook::kTileNormal;
  view->selectedColor = WordStackLook::kTileSelected;
  view->hintedColor = WordStackLook::kTileHinted;
  view->destroyVFX = &BuildLetterBurstEffect;
  return tile;
}

// Works on a copy whose pointers still lead to the original's parts and swaps each for the copy's
// counterpart. The animator and body have to be mapped before the triggers are added, or the new
// closures would move the original.
void WSLetterTileViewModel::RemapReferences(const CloneMap& map) {
  letterText = map.Map(letterText);
  debugPosText = map.Map(debugPosText);
  backgroundSpriteRenderer = map.Map(backgroundSpriteRenderer);
  parent = map.Map(parent);
  animator = map.Map(animator);
  // The animator's states are closures over the original's nodes: they are made again for the copy.
  if (animator && parent) AddTriggers(animator, parent);
  // A copy starts with no letter and no board; until Init runs, LetterModel, X and Y have nothing
  // to read.
  _letterDataModel.reset();
  _letterBoardViewModel = nullptr;
}

// The mark is a child of the board's effect layer, not of this tile, and its arrival callback
// captures the tile, so it has to be removed explicitly.
void WSLetterTileViewModel::OnDestroy() {
  // A mark still flying to a tile that has gone goes with it.
  if (_projectile) _projectile->Destroy();
  _projectile = nullptr;
}

// Keeps its own copy of the letter model; later changes of cell and hint are written to that copy.
void WSLetterTileViewModel::Init(const WSLetterModel& letter, WSLetterBoardViewModel* board) {
  _letterDataModel = letter;
  _letterBoardViewModel = board;
  hinted = letter.Hinted();
  // A letter marked before the level was resumed shows its mark at once.
  backgroundSpriteRenderer->SetColor(hinted ? hintedColor : normalColor);
  const char c = letter.Letter();
  // '0' and the null character give a blank face; 'a' shows as "A". The cast to unsigned char is
  // needed because toupper is undefined for negative values.
  letterText->SetText(c == '0' || c == '\0'
                          ? std::string()
                          : std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(c)))));
  debugPosText->SetText("");
  UpdateTileSortingLayer();
}

Vector2 WSLetterTileViewModel::WorldPosition() const { return GetNode()->WorldPosition(); }

// The corners go round the edge, starting at low x and low y and then low x and high y, so
// neighbours in the array share a side. After the division an unscaled tile of 100 units measures
// 1 across.
std::array<Vector2, 4> WSLetterTileViewModel::WorldCorners() const {
  const Rect r = GetNode()->LocalRect();
  const Affine2D m = GetNode()->WorldMatrix();
  return {m.Apply({r.x, r.y}) / 100.0f, m.Apply({r.x, r.y + r.height}) / 100.0f,
          m.Apply({r.x + r.width, r.y + r.height}) / 100.0f, m.Apply({r.x + r.width, r.y}) / 100.0f};
}

void WSLetterTileViewModel::FadeFaceTo(Color color, float seconds) {
  // An earlier fade would go on writing its colour over the new one. Only the face's node is
  // cleared, so a pulse or shake of the body plays on.
  backgroundSpriteRenderer->GetNode()->KillTweens();
  if (seconds <= 0) {
    backgroundSpriteRenderer->SetColor(color);
    return;
  }
  Animate::ColorTo(backgroundSpriteRenderer, color, seconds);
}

void WSLetterTileViewModel::OnSelected(int, bool) {
  // Zero seconds sets the colour at once and also stops a deselection fade that is still pulling
  // the face back to its resting colour.
  FadeFaceTo(selectedColor, 0);
  animator->SetTrigger("Scale");
  PlaySound(AudioDataReference::AudioID::WORD_STACK_TILE_CONNECT);
}

// Only the colour changes here, at once; no trigger and no sound is played.
void WSLetterTileViewModel::OnDeselectedWithSound(ConnectActionStatus, int) {
  FadeFaceTo(hinted ? hintedColor : normalColor, 0);
}

void WSLetterTileViewModel::OnDeselected(ConnectActionStatus actionStatus, WSSelectionDirection wordDirection) {
  FadeFaceTo(hinted ? hintedColor : normalColor, FADE_DURATION);
  // These three outcomes get a motion as well as the fade; with any other status the tile just
  // returns to its resting colour.
  const bool missed = actionStatus == ConnectActionStatus::ALREADY_FOUND_WORD ||
                      actionStatus == ConnectActionStatus::ALREADY_FOUND_BONUS_WORD ||
                      actionStatus == ConnectActionStatus::WRONG_WORD;
  if (missed && Effects::MotionFor(_context) == Effects::Motion::Reduced) {
    // Less motion: the tile dims for a moment where it stands instead of shaking or turning.
    Ui::ShakeFeedback(GetNode(), true);
    return;
  }
  if (actionStatus == ConnectActionStatus::ALREADY_FOUND_WORD ||
      actionStatus == ConnectActionStatus::ALREADY_FOUND_BONUS_WORD) {
    animator->SetTrigger("Rotate");
  } else if (actionStatus == ConnectActionStatus::WRONG_WORD) {
    // The shake follows the line of the word: up or down shakes vertically, every other direction
    // horizontally.
    if (wordDirection == WSSelectionDirection::TOP || wordDirection == WSSelectionDirection::BOTTOM) {
      animator->SetTrigger("ShakeVertical");
    } else {
      animator->SetTrigger("ShakeHorizontal");
    }
  }
}

void WSLetterTileViewModel::DestroyMe() {
  // A second call would start another burst and another countdown on the same node.
  if (_bursting) return;
  _bursting = true;
  GetNode()->StartRoutine(DestroyRoutine());
}

Routine WSLetterTileViewModel::DestroyRoutine() {
  parent->SetActive(false);
  GetNode()->SetTouchTarget(false);
  if (destroyVFX == nullptr) {
    Log::Error("NO DESTROY VFX");
  } else if (Effects::MotionFor(_context) == Effects::Motion::Full) {
    // Less motion: the board's cross-fade for the word says it alone.
    Node* effect = TransformExtension::InstantiateElement(GetNode(), destroyVFX());
    effect->SetLocalPosition(VFX_LOCAL_POS);
  }
  // The tile is already hidden and untouchable, but its node must outlive the burst, which is its
  // child and runs for 0.45 s.
  co_await Wait(0.5f);
  GetNode()->Destroy();
}

// The model gets the true cell while the node goes to the shifted column: x = 1 with shiftX = 2
// rests in column 3 and X() still returns 1. The model is updated before the motion, so during the
// fall X() and Y() already name the destination. The callback may be empty.
Routine WSLetterTileViewModel::DropDown(int x, int y, int shiftX, std::function<void()> callback) {
  _letterDataModel->UpdatePos(x, y);
  const Vector2 target = _letterBoardViewModel->GetTileLocalPosition(x + shiftX, y);
  if (Effects::MotionFor(_context) == Effects::Motion::Reduced) {
    // Less motion: the letter is in its place at once and fades in there, nothing falls.
    GetNode()->SetLocalPosition(target);
    auto* group = GetNode()->GetComponent<CanvasGroup>();
    // Added on the first such drop and reused by later ones.
    if (group == nullptr) group = GetNode()->AddComponent<CanvasGroup>(1.0f);
    group->SetAlpha(0);
    Animate::Fade(group, 1, EffectsLook::kCrossFadeInSeconds);
    co_await Wait(EffectsLook::kCrossFadeInSeconds);
    if (callback) callback();
    UpdateTileSortingLayer();
    debugPosText->SetText("");
    co_await NextFrame();
    co_return;
  }
  // The flag is shared with the tween's callback, so it stays valid even if the routine ends
  // before the tween does. The time depends on the distance: 500 units at 2500 a second take 0.2
  // s.
  auto arrived = std::make_shared<bool>(false);
  Animate::MoveLocalAtSpeed(GetNode(), target, GEM_DROP_DOWN_SPEED).SetEase(Ease::InQuad).OnComplete([arrived] {
    *arrived = true;
  });
  // Polled rather than awaited through a capturing condition: a temporary with a capture inside a co_await
  // is fragile with this compiler.
  while (!*arrived) co_await NextFrame();
  if (callback) callback();
  UpdateTileSortingLayer();
  debugPosText->SetText("");
  co_await NextFrame();
}

// Takes the same time for any distance, unlike DropDown, so tiles that start together arrive
// together. It waits for the duration rather than for the tween's completion.
Routine WSLetterTileViewModel::MoveTo(int x, int y, std::function<void()> callback) {
  _letterDataModel->UpdatePos(x, y);
  Animate::MoveLocal(GetNode(), _letterBoardViewModel->GetTileLocalPosition(x, y), GEM_MOVE_TO_DURATION)
      .SetEase(Ease::InQuad);
  co_await Wait(GEM_MOVE_TO_DURATION);
  UpdateTileSortingLayer();
  debugPosText->SetText("");
  if (callback) callback();
}

void WSLetterTileViewModel::ShowHint(Vector2 flyFromPos) {
  // The flag and the model change before the mark arrives, so a tile deselected during the flight
  // already settles on the hint colour.
  hinted = true;
  _letterDataModel->SetHinted(true);
  auto arrive = [this] {
    FadeFaceTo(hintedColor, FADE_DURATION);
    PlaySound(AudioDataReference::AudioID::TILE_CONNECT_6);
  };
  Node* layer = _letterBoardViewModel ? _letterBoardViewModel->EffectLayer() : nullptr;
  Node* projectile = layer ? TransformExtension::InstantiateElement(
                                 layer, MyTemplateManager::LoadTemplate(kWSHintProjectileTemplate, *_context))
                           : nullptr;
  // With no board, layer or projectile there is no flight, and the colour and sound of the arrival
  // come at once.
  if (projectile == nullptr) {
    arrive();
    return;
  }
  // Only one mark is tracked for a tile; overwriting the pointer without this would leave the
  // earlier mark out of OnDestroy's reach.
  if (_projectile) _projectile->Destroy();
  _projectile = projectile;
  projectile->SetWorldPosition(flyFromPos);
  Node* self = GetNode();
  // The target is read once, at launch, so the mark does not follow a tile that moves meanwhile.
  // On arrival the pointer is cleared, so that OnDestroy does not destroy the mark a second time.
  Animate::MoveWorldAtSpeed(projectile, self->WorldPosition(), HINT_PROJECTILE_SPEED)
      .SetEase(Ease::Linear)
      .OnComplete([this, projectile, arrive] {
        arrive();
        _projectile = nullptr;
        projectile->Destroy();
      });
}

void WSLetterTileViewModel::TransitionOut() {
  // A running colour fade would overwrite the alpha that is being taken to 0.
  backgroundSpriteRenderer->GetNode()->KillTweens();
  Animate::Fade(backgroundSpriteRenderer, 0, 0.5f);
  Animate::Fade(letterText, 0, 0.5f);
}

// Must follow a change of cell, since it reads the model's row: row 0 gives -13, row 5 gives -8,
// and a tile without a letter gives 0.
void WSLetterTileViewModel::UpdateTileSortingLayer() {
  // Higher rows draw later, so a falling letter passes in front of the ones it lands on.
  _sortingOrder = _letterDataModel ? _letterDataModel->Y() - 13 : 0;
}

}  // namespace wg
