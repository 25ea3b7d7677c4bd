// The label above the board that shows the letters being selected, on the colour of the drag line.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/platform/event.h"
#include "engine/platform/vector.h"
#include "engine/scene/component.h"

namespace wg {

struct GameContext;

class BoardViewModel;
class Image;
class Label;
class Node;

class ConnectingWordViewModel : public Component {
 public:
  static constexpr const char* kTemplate = "ConnectingWordTemplate";
  static constexpr float BACKGROUND_HEIGHT = 75;
  static constexpr float kTextPadding = 40;
  // A missed word stays this long, shaking, before the label empties.
  static constexpr float kWrongWordHoldSeconds = 0.4f;

  static std::unique_ptr<Node> BuildTemplate(GameContext& context);

  void Awake() override;
  void Start() override;
  void OnDestroy() override {
    _letters.Reset();
    _wrong.Reset();
  }

  // Shows the selection of the board it sits beside, and sits above that board.
  void Follow(BoardViewModel& board);
  void OnUpdateSelectedLetters(const std::string& letters, int wordIndex);
  // The released letters found nothing: they stay and shake, then the label empties.
  void OnWrongSelection();
  [[nodiscard]] bool IsShakingWrongWord() const { return _shakingWrongWord; }
  // Places the label just above the board's top edge, centred, or where it was told to stand.
  void PlaceAboveBoard();
  // Where the label stands (its bottom centre, layout units) when the board leaves no room above itself; none
  // puts it back above the board. Placed at once.
  void SetPlace(std::optional<Vector2> layoutPosition);
  [[nodiscard]] Label* WordText() const { return wordText; }
  [[nodiscard]] Vector2 BackgroundSize() const { return backgroundSize; }

  Label* wordText = nullptr;
  Image* backgroundImage = nullptr;
  Node* backgroundRectTransform = nullptr;

 private:
  Vector2 backgroundSize{0, BACKGROUND_HEIGHT};
  void StopWrongWordShake();
  void ShowLetters(const std::string& letters, int wordIndex);

  GameContext* _context = nullptr;
  BoardViewModel* _board = nullptr;
  int lastWordIndex = -1;
  bool _shakingWrongWord = false;
  Vector2 _restPosition{0, 0};
  std::optional<Vector2> _place;
  Subscription _letters;
  Subscription _wrong;
};

}  // namespace wg
