// Selection line: snapped to the eight directions, sized to cover the letters at both ends, ten colours.
#include "wordsearch/view/connect_line_sprite_view_model.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"
#include "engine/scene/transform_extension.h"
#include "engine/scene/tween.h"
#include "engine/scene/widgets.h"
#include "ui/assets/my_template_manager.h"
#include "ui/game_context.h"
#include "wordsearch/model/current_selecting_word_model.h"
#include "wordsearch/view/board_tile_view_model.h"
#include "wordsearch/view/board_view_model.h"
#include "wordsearch/view/word_search_look.h"

namespace wg {
namespace {

// Draws a line over letters as a rotated root with a pill-shaped child. The root sits on the start
// letter and carries the angle, while the child carries length, thickness and colour. A drag goes
// through Init, repeated DoUpdate calls and OnFingerReleased, which either turns the line into a
// found one or destroys it; solved words and the tutorial hint set both ends at once. SetUp has to
// run before any sizing, because it stores the thickness that ApplyLength uses. Positions come in
// layout units, and lengths are converted to the parent's scale.
constexpr float kDegrees = 57.29578f;

std::array<Color, 10> Colours(const std::array<uint32_t, 10>& rgb, float alpha) {
  std::array<Color, 10> colors;
  for (size_t i = 0; i < colors.size(); ++i) colors[i] = Color::Hex(rgb[i], alpha);
  return colors;
}

// Each theme's four sets (connecting and found, plain and colour-vision), made once.
struct LineSets {
  std::array<Color, 10> connecting, found, apartConnecting, apartFound;
};
// The colour-vision sets share the board's found-line opacity, so switching palettes changes the
// hues but not how strongly a found line covers its letters.
LineSets MakeSets(const WordSearchLook::BoardPalette& board) {
  return {Colours(board.lines, 1), Colours(board.lines, board.foundLineOpacity), Colours(board.colourVisionLines, 1),
          Colours(board.colourVisionLines, board.foundLineOpacity)};
}
// Both themes' sets are built on the first call and live until the program ends, so returned
// references stay valid. The theme is checked on each call, so a reference kept across a theme
// change still shows the old colours.
const LineSets& SetsOfCurrentTheme() {
  static const LineSets light = MakeSets(WordSearchLook::kLightBoard);
  static const LineSets dark = MakeSets(WordSearchLook::kDarkBoard);
  return Look::CurrentTheme() == Look::Theme::Dark ? dark : light;
}

// Shared by all lines in the process. It is read when a colour is looked up, so a line already
// drawn keeps its colour until it is set again.
bool g_colourVision = false;

// The remainder of a negative number is negative in C++, hence the added 10: -1 gives -1, then 9,
// and stays 9, while 23 gives 3.
int Wrap(int index) { return ((index % 10) + 10) % 10; }

// The unit step of a direction on the screen (y up): up for TOP, turning clockwise.
Vector2 ScreenStep(WordDirection direction) {
  // The two expressions reduce to (-sin r, cos r): a rotation of 0 gives (0, 1), straight up, and
  // -90 degrees gives (1, 0), to the right.
  const float r = CurrentSelectingWordModel::GetRotationByDirection(static_cast<int>(direction)) / kDegrees;
  return {-std::cos(r - 1.5707964f), -std::sin(r - 1.5707964f)};
}

}  // namespace

const std::array<Color, 10>& ConnectLineSpriteViewModel::LineColorsConnecting() {
  const LineSets& sets = SetsOfCurrentTheme();
  return g_colourVision ? sets.apartConnecting : sets.connecting;
}

const std::array<Color, 10>& ConnectLineSpriteViewModel::LineColorsFound() {
  const LineSets& sets = SetsOfCurrentTheme();
  return g_colourVision ? sets.apartFound : sets.found;
}

void ConnectLineSpriteViewModel::SetColourVisionPalette(bool on) { g_colourVision = on; }
bool ConnectLineSpriteViewModel::UsesColourVisionPalette() { return g_colourVision; }

Color ConnectLineSpriteViewModel::GetConnectingLineColor(int index) { return LineColorsConnecting()[Wrap(index)]; }
Color ConnectLineSpriteViewModel::GetFoundLineColor(int index) { return LineColorsFound()[Wrap(index)]; }

std::unique_ptr<Node> ConnectLineSpriteViewModel::BuildTemplate(GameContext& context) {
  auto root = std::make_unique<Node>(kTemplate);
  // A child of its own, so that ApplyLength can shift the pill along the root's rotated x axis
  // while the root stays on the start letter.
  Node* pill = root->AddChild("Pill");
  auto* view = root->AddComponent<ConnectLineSpriteViewModel>();
  view->_context = &context;
  view->image = pill->AddComponent<Image>(GetConnectingLineColor(0));
  view->image->SetShape(ImageShape::Pill);
  return root;
}

ConnectLineSpriteViewModel* ConnectLineSpriteViewModel::Create(GameContext& context, Node* parent,
                                                               BoardViewModel* board) {
  Node* node = TransformExtension::InstantiateElement(parent, MyTemplateManager::LoadTemplate(kTemplate, context));
  if (node == nullptr) return nullptr;
  auto* line = node->GetComponent<ConnectLineSpriteViewModel>();
  // The template has no board, so it is set on the new instance here. Until then sizes use their
  // fallbacks and DoUpdate does nothing.
  line->_board = board;
  return line;
}

// After cloning, the pointer must name the copy's own pill image; otherwise the new line would
// resize and recolour the one it was copied from.
void ConnectLineSpriteViewModel::RemapReferences(const CloneMap& map) { image = map.Map(image); }

float ConnectLineSpriteViewModel::LetterSize() const {
  return _board ? static_cast<float>(_board->GetFontSize()) : 100;
}

// Factor from layout distances to the units of the pill's size: under a parent scaled to 0.5 it is
// 2, so a distance of 300 becomes 600. A scale of zero or below gives 1 instead of a division by
// zero.
float ConnectLineSpriteViewModel::LayoutToLocal() const {
  const Node* parent = GetNode()->Parent();
  const float scale = parent ? parent->WorldMatrix().ScaleX() : 1;
  return scale > 1e-6f ? 1 / scale : 1;
}

float ConnectLineSpriteViewModel::GetLineHeight() const {
  return _board && _board->LargeLetters() ? BIG_LINE_HEIGHT : DEFAULT_LINE_HEIGHT;
}

// Common start of a drag, a solved word and the hint; the tile must not be null. Thickness is
// fixed here from the tile scale, for example 95 * 0.8 = 76, and does not change while the line is
// stretched.
void ConnectLineSpriteViewModel::SetUp(BoardTileViewModel* tile) {
  _thickness = GetLineHeight() * (_board ? _board->GetTileScaleFactor() : 1);
  startTile = tile;
  GetNode()->SetLayoutPosition(tile->GetCenterPosition());
  _endLayout = tile->GetCenterPosition();
}

void ConnectLineSpriteViewModel::Init(BoardTileViewModel* tile, int foundWordCount) {
  SetUp(tile);
  SetLinePostionAndRotation(tile->GetCenterPosition(), tile->GetCenterPosition());
  // Both ends are the same point, so the minimum in SetLineSize applies and the line starts one
  // letter long.
  SetLineSize(tile->GetCenterPosition(), tile->GetCenterPosition(), true);
  isConnecting = true;
  // Kept so that OnFingerReleased picks the found colour at the same palette index as the drag
  // colour.
  solvingIndex = foundWordCount;
  direction = WordDirection::TOP;
  tempBoardTileViewModel = nullptr;
  image->SetColor(GetConnectingLineColor(foundWordCount));
}

// Reads startTile, which is null once a line has been settled, so this is valid only during a
// drag.
float ConnectLineSpriteViewModel::GetAngelBetweenRootTile(Vector2 position) const {
  return CurrentSelectingWordModel::GetAngleFromCenter(startTile->GetCenterPosition(), position);
}

WordDirection ConnectLineSpriteViewModel::GetDirectionByAngle(float angle) {
  return CurrentSelectingWordModel::GetDirectionFromAngle(angle);
}

void ConnectLineSpriteViewModel::DoUpdate(Vector2 position) {
  if (startTile == nullptr || _board == nullptr) return;
  direction = GetDirectionByAngle(GetAngelBetweenRootTile(position));
  const Vector2 start = startTile->GetCenterPosition();
  // The full distance to the finger, not its projection on the snapped direction: a finger at
  // (300, 40) from the start gives a line about 303 long.
  const float distance = (position - start).Length();
  tempBoardTileViewModel = _board->OnConnectingTiles(direction, distance, startTile);
  Vector2 end;
  bool following = true;
  // Past the centre of the tile the board returned, the line stops on that tile. With the tile 200
  // away, a finger at 250 ends the line at 200, and one at 180 leaves it following at 180. Without
  // a tile it follows the finger too.
  if (tempBoardTileViewModel != nullptr && distance > (tempBoardTileViewModel->GetCenterPosition() - start).Length()) {
    end = tempBoardTileViewModel->GetCenterPosition();
    following = false;
  } else {
    end = start + ScreenStep(direction) * distance;
  }
  SetLinePostionAndRotation(start, end);
  SetLineSize(start, end, following);
}

void ConnectLineSpriteViewModel::SetLinePostionAndRotation(Vector2 startPos, Vector2 endPos) {
  GetNode()->SetLayoutPosition(startPos);
  const Vector2 d = endPos - startPos;
  float degrees;
  // Two equal points have no angle of their own, so the rotation comes from the current direction.
  if (d.Length() < 1e-4f) {
    const Vector2 step = ScreenStep(direction);
    degrees = std::atan2(step.y, step.x) * kDegrees;
  } else {
    degrees = std::atan2(d.y, d.x) * kDegrees;
  }
  // SDL's software renderer draws a textured quad turned exactly a quarter turn with its corners swapped;
  // a fiftieth of a degree keeps vertical lines off that path and is not visible.
  if (std::fabs(std::fabs(std::fmod(degrees, 180.0f)) - 90.0f) < 0.01f) degrees += 0.02f;
  GetNode()->SetLocalRotation(degrees);
  _endLayout = endPos;
}

// The padding is half a letter behind the start while following, and a further half beyond the end
// once the line rests on a tile. With letters of 60 and a distance of 200 at scale 1, that is 230
// and 260. The length is never less than one letter, so a distance of 0 gives 60.
Vector2 ConnectLineSpriteViewModel::SetLineSize(Vector2 startPos, Vector2 endPos, bool isFromDragging) {
  const float f = LetterSize();
  float length = (endPos - startPos).Length() * LayoutToLocal() + (isFromDragging ? f / 2 : f);
  length = std::max(length, f);
  ApplyLength(length);
  return {length, _thickness};
}

// The pill is placed by its centre: with length 260 and letters of 60 it sits at 100 and spans -30
// to 230. The back end stays at -30 for any length, so the line grows only forwards.
void ConnectLineSpriteViewModel::ApplyLength(float length) {
  _length = length;
  Node* pill = image->GetNode();
  pill->SetSize({length, _thickness});
  // The pill starts half a letter behind the start letter's centre.
  pill->SetLocalPosition({length / 2 - LetterSize() / 2, 0});
}

// On false the line has asked for its own destruction, so the caller should drop its pointer. On
// true the node stays, resized to cover the last letter fully.
bool ConnectLineSpriteViewModel::OnFingerReleased(ConnectActionStatus actionStatus, BoardTileViewModel* lastTile) {
  if (actionStatus != ConnectActionStatus::CORRECT_WORD || startTile == nullptr || lastTile == nullptr) {
    DestroyMe();
    return false;
  }
  const Vector2 start = startTile->GetCenterPosition(), end = lastTile->GetCenterPosition();
  SetLinePostionAndRotation(start, end);
  SetLineSize(start, end, false);
  image->SetColor(GetFoundLineColor(solvingIndex));
  // Clearing the start tile ends the drag: a later DoUpdate returns at once and cannot move the
  // settled line.
  startTile = nullptr;
  isConnecting = false;
  _context->PlaySound(AudioDataReference::AudioID::SOLVED_WORD);
  return true;
}

// Puts a found line in place without a drag, and without the sound. The angle comes from the two
// tile centres, so they must be given as start and end of the word.
void ConnectLineSpriteViewModel::InitSolvedWord(BoardTileViewModel* tile, BoardTileViewModel* endTile,
                                                int solvedIndex) {
  SetUp(tile);
  const Vector2 start = tile->GetCenterPosition(), end = endTile->GetCenterPosition();
  SetLinePostionAndRotation(start, end);
  SetLineSize(start, end, false);
  solvingIndex = solvedIndex;
  image->SetColor(GetFoundLineColor(solvedIndex));
  startTile = nullptr;
  isConnecting = false;
}

void ConnectLineSpriteViewModel::PlayWordHintForTutorialAnimation(BoardTileViewModel* tile,
                                                                  BoardTileViewModel* endTile) {
  SetUp(tile);
  GetNode()->SetSortingOverride(0, kTutorialSortingOrder);
  const Vector2 start = tile->GetCenterPosition(), end = endTile->GetCenterPosition();
  SetLinePostionAndRotation(start, end);
  // The full length is measured first, since the pill is then shrunk to one letter and the tween
  // needs both values.
  const float full = SetLineSize(start, end, false).x;
  image->SetColor(GetConnectingLineColor(0).WithAlpha(0));
  Animate::Fade(image, 0.5f, 0.2f);
  const float f = LetterSize();
  ApplyLength(f);
  // Shown a few times, then held at full length: a hint that loops for ever redraws the screen for ever.
  constexpr int kShowings = 3;
  // Each showing takes two seconds at an even pace and changes only the length; position and angle
  // stay as set above.
  Animate::Float(GetNode(), f, full, 2.0f, [this](float length) { ApplyLength(length); })
      .SetEase(Ease::Linear)
      .SetLoops(kShowings);
  startTile = nullptr;
  isConnecting = false;
}

void ConnectLineSpriteViewModel::TransitionOut(int index) {
  Node* self = GetNode();
  // Running tweens are stopped on both nodes, the length on the root and the fade on the pill, so
  // they don't compete with the closing fade. This has to come before that fade starts, or it
  // would be stopped as well.
  self->KillTweens();
  image->GetNode()->KillTweens();
  // The index staggers the lines: index 4 waits 0.2 s and is gone after 0.4 s. The node is
  // destroyed only when its fade has completed.
  Animate::Fade(image, 0, 0.2f).SetDelay(static_cast<float>(index) * 0.05f).OnComplete([self] { self->Destroy(); });
}

void ConnectLineSpriteViewModel::DestroyMe() { GetNode()->Destroy(); }

}  // namespace wg
