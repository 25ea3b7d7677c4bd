// Text field: focus by press, UTF-8 typing and backspace, the caret.
#include "engine/scene/text_field.h"

#include "engine/scene/engine.h"
#include "engine/scene/input.h"
#include "engine/scene/node.h"
#include "engine/scene/widgets.h"

namespace wg {
namespace {

// The code points of a UTF-8 text; a broken sequence yields U+FFFD for its first byte.
std::u32string Decode(const std::string& text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + static_cast<size_t>(length) > text.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t code = length == 1 ? c : c & (0xFF >> (length + 1));
    bool ok = true;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      ok = ok && (next >> 6) == 2;
      code = (code << 6) | (next & 0x3F);
    }
    out.push_back(ok ? code : 0xFFFD);
    i += ok ? static_cast<size_t>(length) : 1;
  }
  return out;
}

std::string Encode(const std::u32string& text) {
  std::string out;
  for (const char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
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
  std::u32string text = Decode(_text);
  bool changed = false;
  for (int i = 0; i < input.Backspaces() && !text.empty(); ++i) {
    text.pop_back();
    changed = true;
  }
  for (const char32_t c : Decode(input.TextTyped())) {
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
  const bool caret = _focused && static_cast<int>(_blink / kCaretBlinkSeconds) % 2 == 0;
  _label->SetText(_text + (caret ? "|" : ""));
}

}  // namespace wg
