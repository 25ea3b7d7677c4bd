// The text field: focus by a press on it, typing filtered and limited, backspace by character, the caret.
#include "engine/scene/text_field.h"

#include <gtest/gtest.h>

#include "engine/backend/headless/headless_host.h"
#include "engine/scene/widgets.h"

namespace wg {
namespace {

// Sets up a host with one text field in the middle of the canvas and drives it by taps and typed
// text. Type queues the text and the backspaces, then runs a single step in which the field
// receives them. A test has to tap the field first, because input that arrives without focus is
// dropped. Every test case builds its own Field, so focus and text do not carry over.
struct Field {
  HeadlessHost host;
  TextField* field = nullptr;
  Field() {
    Node* node = host.Root().AddChild("Field");
    node->SetSize({400, 100});  // centred: canvas pixels 340..740 × 910..1010
    field = node->AddComponent<TextField>();
  }
  void Type(const std::string& text, int backspaces = 0) {
    host.GetEngine().GetInput().TypeText(text);
    for (int i = 0; i < backspaces; ++i) host.GetEngine().GetInput().PressBackspace();
    host.Step();
  }
};

TEST(TextField, TypingReachesTheFieldOnlyAfterAPressOnItAndStopsAfterAPressElsewhere) {
  Field f;
  f.Type("12");
  EXPECT_EQ(f.field->Text(), "");
  f.host.Tap({540, 960});
  EXPECT_TRUE(f.field->Focused());
  f.Type("12");
  // Not "1212": what was typed before the focus is lost, not kept for later.
  EXPECT_EQ(f.field->Text(), "12");
  // y = 200 lies above the field's 910..1010, so this press takes the focus away.
  f.host.Tap({540, 200});
  EXPECT_FALSE(f.field->Focused());
  f.Type("3");
  EXPECT_EQ(f.field->Text(), "12");
}

TEST(TextField, BackspaceRemovesWholeCharactersAndTheFilterAndLengthHold) {
  struct Case {
    const char* name;
    std::string typed;
    int backspaces;
    std::string expected;
  };
  for (const Case& c : {Case{"digits kept", "4a2", 0, "42"}, Case{"one back", "123", 1, "12"},
                        Case{"more backs than letters", "1", 5, ""}, Case{"length capped", "123456789", 0, "12345"}}) {
    SCOPED_TRACE(c.name);
    Field f;
    f.field->accept = [](char32_t ch) { return ch >= '0' && ch <= '9'; };
    f.field->maxLength = 5;
    f.host.Tap({540, 960});
    f.Type(c.typed);
    // A separate call, so the backspaces meet text that an earlier frame has already entered.
    f.Type("", c.backspaces);
    EXPECT_EQ(f.field->Text(), c.expected);
  }
  // A new field without the digit filter, which would have refused these letters.
  Field f;
  f.host.Tap({540, 960});
  f.Type("ké");
  f.Type("", 1);
  EXPECT_EQ(f.field->Text(), "k");  // the two bytes of é went together
}

TEST(TextField, AFocusedFieldShowsABlinkingCaretAfterItsTextAndEnterSubmitsIt) {
  Field f;
  std::string submitted;
  auto subscription = f.field->OnSubmit.Subscribe([&](const std::string& text) { submitted = text; });
  f.host.Tap({540, 960});
  f.Type("7");
  // The caret is drawn as a character of the label.
  EXPECT_EQ(f.field->TextLabel()->Text(), "7|");
  f.host.StepSeconds(TextField::kCaretBlinkSeconds);
  EXPECT_EQ(f.field->TextLabel()->Text(), "7");
  f.host.GetEngine().GetInput().PressEnter();
  // Enter is queued like other keys, so the submission comes with this step.
  f.host.Step();
  EXPECT_EQ(submitted, "7");
}

}  // namespace
}  // namespace wg
