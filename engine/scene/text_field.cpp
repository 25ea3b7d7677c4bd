// Text field: focus by press, UTF-8 typing and backspace, the caret.
#include "engine/scene/text_field.h"

#include "engine/platform/utf8.h"
#include "engine/scene/engine.h"
#include "engine/scene/font.h"
#include "engine/scene/input.h"
#include "engine/scene/node.h"
#include "engine/scene/widgets.h"

namespace wg {
namespace {

// Edits a line of text held as UTF-8 and mirrors it into a label. Update takes presses first, to
// settle focus, then backspaces, typed characters and Enter, and ends in Show, which adds the
// caret. Editing works on decoded code points, so a backspace removes a whole one and not a single
// byte.
std::string Encode(const std::u32string& text) {
  std::string out;
  for (const char32_t c : text) AppendUtf8(out, c);
  return out;
}

}  // namespace

void TextField::Awake() {
  _label = GetNode()->GetComponent<Label>();
  if (_label == nullptr) _label = GetNode()->AddComponent<Label>();
  GetNode()->SetTouchTarget(true);
  Show();
}

void TextField::SetText(std::string text) {
  _text = std::move(text);
  Show();
}

void TextField::SetFocused(bool focused) {
  _focused = focused;
  _blink = 0;
  Show();
}

void TextField::Update(float) {
  Engine* engine = Engine::Current();
  if (engine == nullptr) return;
  const Input& input = engine->GetInput();
  for (const Input::PrimaryEvent& e : input.PrimaryEvents()) {
    if (e.down) SetFocused(GetNode()->ContainsLayoutPoint(e.layoutPosition));
  }
  if (!_focused) return;
  std::u32string text = DecodeUtf8(_text);
  bool changed = false;
  // Backspaces come before this frame's typing: "ab" with one backspace and a typed "c" gives
  // "ac".
  for (int i = 0; i < input.Backspaces() && !text.empty(); ++i) {
    text.pop_back();
    changed = true;
  }
  for (const char32_t c : DecodeUtf8(input.TextTyped())) {
    // The limit counts code points, not bytes.
    if (c < 0x20 || text.size() >= maxLength || (accept && !accept(c))) continue;
    text.push_back(c);
    changed = true;
  }
  if (changed) {
    _text = Encode(text);
    _blink = 0;
  }
  if (input.EnterPressed()) OnSubmit.Invoke(_text);
  // Real time: the caret blinks while the game is paused too.
  _blink += engine->UnscaledDeltaTime();
  Show();
}

void TextField::Show() {
  if (_label == nullptr) return;
  // At 0.5 s a phase, 0.3 gives 0 (shown) and 0.7 gives 1 (hidden).
  const bool caret = _focused && static_cast<int>(_blink / kCaretBlinkSeconds) % 2 == 0;
  _label->SetText(_text + (caret ? "|" : ""));
}

}  // namespace wg
