// One displayed letter of the word-search board: its looks, selection sounds, fades and flying copies.
#pragma once

#include <memory>

#include "engine/platform/event.h"
#include "engine/scene/color.h"
#include "engine/scene/component.h"
#include "wordsearch/model/selectable_tile.h"
#include "wordsearch/view/word_search_look.h"

namespace wg {

struct GameContext;

class BoardViewModel;
class CanvasGroup;
class Label;
class Node;
class WordViewModel;

class BoardTileViewModel : public Cloneable<BoardTileViewModel>, public ISelectableTile {
 public:
  // Every tile carries this name and nothing else does: the board recognises a tile under the finger by it.
  static constexpr const char* kNodeName = "BoardTile";
  // The light theme's; a tile takes the current theme's from WordSearchLook::BoardColors().
  static constexpr Color SELECTING_COLOR = WordSearchLook::kLightBoard.letterSelecting;
  static constexpr Color NORMAL_COLOR = WordSearchLook::kLightBoard.letter;
  static constexpr Color HINTED_COLOR = WordSearchLook::kLightBoard.letterHinted;
  static constexpr Color CLEARED_COLOR = WordSearchLook::kLightBoard.letterCleared;
  static constexpr float FADE_DURATION = 0.2f;
  static constexpr float FLY_DURATION = 0.5f;
  // Projectile speed of a hint, in world units per second.
  static constexpr float HINT_PROJECTILE_SPEED = 9;

  // A new tile node (the board's tile template).
  // `context` (its sounds and the hint projectile) is the board's.
  static std::unique_ptr<Node> CreateTemplate(GameContext* context);

  void RemapReferences(const CloneMap& map) override;
  void OnDestroy() override;

  // Binds the tile and shows its resting look, fully transparent (FadeIn shows it).
  void Init(BoardTileModel* boardTileModel, int fontSize, BoardViewModel* boardViewModel);
  void UpdateUI(bool isInit);
  void OnDisplayTypeChanged() { UpdateUI(false); }
  // A found word's line now lies under the letter, which takes the colour that reads on lines.
  void SetOnFoundLine(bool on);
  void FadeIn(float delay);
  void FadeOut(float delay);

  // --- ISelectableTile ---
  [[nodiscard]] BoardTileModel& GetBoardTileModel() const override { return *_boardTileModel; }
  // In layout units, the space of the finger.
  [[nodiscard]] Vector2 GetCenterPosition() const override;
  [[nodiscard]] float GetHalfSize() const override;
  void OnSelected(int indexInSelection, bool directionChanged) override;
  void OnDeselected(ConnectActionStatus status) override;
  void OnDeselected(ConnectActionStatus status, int selectionSize) override {
    OnDeselectedWithSound(status, selectionSize);
  }
  void OnDeselectedWithSound(ConnectActionStatus status, int selectionSize);

  // An opaque copy of the letter flies into character `index` of the word label.
  void CloneMeAndFlyToTarget(WordViewModel* wordViewModel, int index);
  void PlayTutorial();
  void StopTutorial() { UpdateUI(false); }
  void ChangeFontSize(int newFontSize);

  [[nodiscard]] BoardTileModel* GetBoardTileModelPtr() const { return _boardTileModel; }
  [[nodiscard]] Label* LetterLabel() const { return letter; }
  [[nodiscard]] CanvasGroup* LetterGroup() const { return letterGroup; }

  Label* letter = nullptr;
  CanvasGroup* letterGroup = nullptr;

 private:
  GameContext* _context = nullptr;
  void ShowRestingLook();
  void PlayHintArrival();
  void PlayClearAnimation();
  void PlayStepSound(int number) const;

  BoardTileModel* _boardTileModel = nullptr;
  BoardViewModel* _boardViewModel = nullptr;
  bool _onFoundLine = false;
  Subscription _displayTypeChanged;
};

}  // namespace wg
