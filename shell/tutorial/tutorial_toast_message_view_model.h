// The tutorial's text bubble: a white card with the step's message, sized to the text.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"

namespace wg {

class Image;
class Label;
class Node;

class TutorialToastMessageViewModel : public Component {
 public:
  static constexpr const char* kTemplate = "TutorialToastMessage";
  static constexpr float kWidth = 900;
  static constexpr float kFontSize = 50;
  static std::unique_ptr<Node> BuildTemplate();

  // Sets the text and fits the card's height to it at once (the layout pass of the step).
  void SetText(const std::string& text);
  [[nodiscard]] const std::string& Text() const;

  Label* messageText = nullptr;
  Image* background = nullptr;
  Node* shadow = nullptr;
};

}  // namespace wg
