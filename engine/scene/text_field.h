// A one-line text field: a tap focuses it, typed text and backspace edit it, a blinking caret shows where.
#pragma once

#include <functional>
#include <string>

#include "engine/platform/event.h"
#include "engine/scene/component.h"

namespace wg {

class Label;

// Shows its text in the node's Label (added when missing). Focus comes with a press on the field and goes
// with a press anywhere else.
class TextField : public Component {
 public:
  static constexpr float kCaretBlinkSeconds = 0.5f;

  void Awake() override;
  void Update(float deltaTime) override;

  [[nodiscard]] const std::string& Text() const { return _text; }
  void SetText(std::string text);
  [[nodiscard]] bool Focused() const { return _focused; }
  void SetFocused(bool focused);
  // Only characters this accepts are typed (all by default); at most maxLength characters.
  std::function<bool(char32_t)> accept;
  size_t maxLength = 64;

  // Raised with the text when Enter is pressed while focused.
  Event<const std::string&> OnSubmit;
  [[nodiscard]] Label* TextLabel() const { return _label; }

 private:
  void Show();
  Label* _label = nullptr;
  std::string _text;
  bool _focused = false;
  float _blink = 0;
};

}  // namespace wg
