// A pill-shaped selection line on the word-search board: the drag line, a found word's line, the tutorial's hint line.
#pragma once

#include <array>
#include <memory>

#include "core/game_types.h"
#include "engine/platform/vector.h"
#include "engine/scene/color.h"
#include "engine/scene/component.h"
#include "wordsearch/view/word_search_look.h"

namespace wg {

struct GameContext;

class BoardTileViewModel;
class BoardViewModel;
class Image;
class Node;

class ConnectLineSpriteViewModel : public Cloneable<ConnectLineSpriteViewModel> {
 public:
  static constexpr const char* kTemplate = "ConnectLineSpriteTemplate";
  static constexpr float DEFAULT_LINE_HEIGHT = 95;
  static constexpr float BIG_LINE_HEIGHT = 135;
  static constexpr float DEFAULT_LINE_PPU_MULTIPLIER = 0.75f;
  static constexpr float FOUND_OPACITY = WordSearchLook::kLightBoard.foundLineOpacity;
  static constexpr int kTutorialSortingOrder = 161;

  static const std::array<Color, 10>& LineColorsConnecting();
  static const std::array<Color, 10>& LineColorsFound();
  // Opaque entry index mod 10 (a negative index counts from 0 too).
  [[nodiscard]] static Color GetConnectingLineColor(int index);
  [[nodiscard]] static Color GetFoundLineColor(int index);
  // The found-word lines' palette for colour-vision deficiencies instead of the board's ten colours.
  static void SetColourVisionPalette(bool on);
  [[nodiscard]] static bool UsesColourVisionPalette();

  // A new line from its template under `parent`; null without the asset archive.
  static ConnectLineSpriteViewModel* Create(GameContext& context, Node* parent, BoardViewModel* board);
  static std::unique_ptr<Node> BuildTemplate(GameContext& context);

  void RemapReferences(const CloneMap& map) override;

  void Init(BoardTileViewModel* startTile, int foundWordCount);
  // Follows the finger (layout units).
  void DoUpdate(Vector2 position);
  // Yes when the line stays over a found word; `lastTile` is the selection's last tile.
  bool OnFingerReleased(ConnectActionStatus actionStatus, BoardTileViewModel* lastTile);
  void InitSolvedWord(BoardTileViewModel* startTile, BoardTileViewModel* endTile, int solvedIndex);
  void PlayWordHintForTutorialAnimation(BoardTileViewModel* startTile, BoardTileViewModel* endTile);

  [[nodiscard]] float GetAngelBetweenRootTile(Vector2 position) const;
  [[nodiscard]] static WordDirection GetDirectionByAngle(float angle);
  // Both in layout units.
  void SetLinePostionAndRotation(Vector2 startPos, Vector2 endPos);
  // The line's size in its own units: length × thickness.
  Vector2 SetLineSize(Vector2 startPos, Vector2 endPos, bool isFromDragging);
  [[nodiscard]] float GetLineHeight() const;
  [[nodiscard]] bool IsConnectingWord() const { return isConnecting; }
  void TransitionOut(int index);
  void DestroyMe();

  [[nodiscard]] Image* LineImage() const { return image; }
  [[nodiscard]] BoardTileViewModel* StartTile() const { return startTile; }
  [[nodiscard]] int SolvingIndex() const { return solvingIndex; }
  // The end of the drawn pill that the finger leads, in layout units.
  [[nodiscard]] Vector2 EndLayoutPosition() const { return _endLayout; }
  [[nodiscard]] float Length() const { return _length; }

  Image* image = nullptr;

 private:
  GameContext* _context = nullptr;
  void SetUp(BoardTileViewModel* tile);
  void ApplyLength(float length);
  [[nodiscard]] float LetterSize() const;
  [[nodiscard]] float LayoutToLocal() const;

  BoardViewModel* _board = nullptr;
  BoardTileViewModel* startTile = nullptr;
  WordDirection direction = WordDirection::TOP;
  bool isConnecting = false;
  BoardTileViewModel* tempBoardTileViewModel = nullptr;
  int solvingIndex = 0;
  float _thickness = 0;
  float _length = 0;
  Vector2 _endLayout;
};

}  // namespace wg
