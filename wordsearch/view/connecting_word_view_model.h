// The label above the board that shows the letters being selected, on the colour of the drag line.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/event.h"
#include "engine/platform/vector.h"
#include "engine/scene/component.h"

namespace wg {

class Image;
class Label;
class Node;

class ConnectingWordViewModel : public Component {
 public:
  static constexpr const char* kTemplate = "ConnectingWordTemplate";
  static constexpr float BACKGROUND_HEIGHT = 75;
  static constexpr float kTextPadding = 40;

  static std::unique_ptr<Node> BuildTemplate();

  void Awake() override;
  void Start() override;
  void OnDestroy() override { _letters.Reset(); }

  void OnUpdateSelectedLetters(const std::string& letters, int wordIndex);
  // Places the label just above the board's top edge, centred.
  void PlaceAboveBoard();
  [[nodiscard]] Label* WordText() const { return wordText; }
  [[nodiscard]] Vector2 BackgroundSize() const { return backgroundSize; }

  Label* wordText = nullptr;
  Image* backgroundImage = nullptr;
  Node* backgroundRectTransform = nullptr;

 private:
  Vector2 backgroundSize{0, BACKGROUND_HEIGHT};
  int lastWordIndex = -1;
  Subscription _letters;
};

}  // namespace wg
