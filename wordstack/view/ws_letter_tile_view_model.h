// One letter tile of the word-stack board: its face and letter, selection looks and the four animation
// triggers, the burst, the fall and slide, the hint mark flying in.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "engine/scene/color.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "ui/audio/audio_data_reference.h"
#include "wordstack/model/ws_letter_tile.h"

namespace wg {

struct GameContext;

class Animator;
class Image;
class Label;
class Node;
class WSLetterBoardViewModel;

class WSLetterTileViewModel : public Cloneable<WSLetterTileViewModel>, public IWSLetterTile {
 public:
  // Every tile carries this name and nothing else does: the board recognises a tile under the finger by it.
  static constexpr const char* kNodeName = "WSLetterTile";
  static constexpr const char* kTemplate = kNodeName;  // a loaded template takes its name
  static constexpr float GEM_DROP_DOWN_SPEED = 2500;
  static constexpr float GEM_MOVE_TO_DURATION = 0.3f;
  static constexpr float FADE_DURATION = 0.2f;
  static constexpr float HINT_PROJECTILE_SPEED = 9;  // world units per second
  static constexpr Vector2 VFX_LOCAL_POS{0, -10};

  static std::unique_ptr<Node> BuildTemplate(GameContext& context);

  void RemapReferences(const CloneMap& map) override;
  void OnDestroy() override;

  void Init(const WSLetterModel& letter, WSLetterBoardViewModel* board);

  // --- IWSLetterTile ---
  [[nodiscard]] const WSLetterModel& LetterModel() const override { return *_letterDataModel; }
  [[nodiscard]] Vector2 WorldPosition() const override;
  [[nodiscard]] std::array<Vector2, 4> WorldCorners() const override;
  void OnSelected(int index, bool changedDirection) override;
  void OnDeselectedWithSound(ConnectActionStatus actionStatus, int index) override;
  void OnDeselected(ConnectActionStatus actionStatus, WSSelectionDirection wordDirection) override;

  // Hides the letter, plays the burst, and destroys the tile 0.5 s later.
  void DestroyMe();
  // Falls to the cell's resting place (shifted `shiftX` columns) at GEM_DROP_DOWN_SPEED.
  Routine DropDown(int x, int y, int shiftX, std::function<void()> callback);
  // Moves to the cell's resting place in GEM_MOVE_TO_DURATION (a shuffle).
  Routine MoveTo(int x, int y, std::function<void()> callback);
  // A hint mark flies in from a world position; the face turns to the hint colour on arrival.
  void ShowHint(Vector2 flyFromPos);
  void TransitionOut();
  void UpdateTileSortingLayer();

  [[nodiscard]] char Letter() const { return _letterDataModel->Letter(); }
  [[nodiscard]] int X() const { return _letterDataModel->X(); }
  [[nodiscard]] int Y() const { return _letterDataModel->Y(); }
  [[nodiscard]] Vector2Int Pos() const { return _letterDataModel->Pos(); }
  [[nodiscard]] Label* LetterText() const { return letterText; }
  [[nodiscard]] Node* TileRectTransform() const { return GetNode(); }
  [[nodiscard]] Image* Face() const { return backgroundSpriteRenderer; }
  [[nodiscard]] Animator* TileAnimator() const { return animator; }
  [[nodiscard]] bool Hinted() const { return hinted; }
  [[nodiscard]] bool Bursting() const { return _bursting; }
  [[nodiscard]] int SortingOrder() const { return _sortingOrder; }

  Label* letterText = nullptr;
  Label* debugPosText = nullptr;
  Image* backgroundSpriteRenderer = nullptr;
  Node* parent = nullptr;
  Animator* animator = nullptr;
  Color normalColor;
  Color selectedColor;
  Color hintedColor;
  // The burst effect's factory; without one the tile logs "NO DESTROY VFX" and still goes.
  std::unique_ptr<Node> (*destroyVFX)() = nullptr;

 private:
  void PlaySound(AudioDataReference::AudioID id) const;
  GameContext* _context = nullptr;
  Routine DestroyRoutine();
  void FadeFaceTo(Color color, float seconds);

  std::optional<WSLetterModel> _letterDataModel;
  WSLetterBoardViewModel* _letterBoardViewModel = nullptr;
  bool hinted = false;
  bool _bursting = false;
  int _sortingOrder = 0;
  Node* _projectile = nullptr;  // the hint mark flying to this tile
};

// The burst effect of a tile: a ring and sparks that spread and fade.
std::unique_ptr<Node> BuildLetterBurstEffect();

}  // namespace wg
