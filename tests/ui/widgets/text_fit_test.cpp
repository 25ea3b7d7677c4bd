// Stepping a label's font down until its text fits.
#include "ui/widgets/text_fit.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/widgets.h"

namespace wg {
namespace {

// The width `text` needs at `size`, measured by the label itself.
float WidthAt(const std::string& text, float size) { return Label(text, size).PreferredWidth(); }

TEST(TextFit, StepsDownToTheLargestSizeThatFitsAWidthAndNoFurther) {
  const std::string text = "Collect your daily reward";
  struct Case {
    const char* name;
    std::string text;
    float start, width, smallest, step, expected;
  };
  const Case cases[] = {
      {"fits already", text, 72, WidthAt(text, 72), 44, 2, 72},
      {"shrinks to fit", text, 72, WidthAt(text, 60) + 0.5f, 44, 2, 60},
      {"one step short keeps stepping", text, 72, WidthAt(text, 60) - 0.5f, 44, 2, 58},
      {"another step", text, 72, WidthAt(text, 52) + 0.5f, 40, 5, 52},
      {"stops at the floor", text, 72, 10, 44, 2, 44},
      {"never below the floor", text, 72, 10, 45, 4, 45},
      {"empty text", "", 72, 0, 44, 2, 72},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Label label(c.text, c.start);
    EXPECT_EQ(Ui::FitFontToWidth(label, c.width, c.smallest, c.step), c.expected);
    EXPECT_EQ(label.FontSize(), c.expected);
  }
}

TEST(TextFit, AHeightLimitStartsFromTheLargestAndAsksAtEverySize) {
  Label label("Two lines\nof text", 20);
  const float height = Label("Two lines\nof text", 36).PreferredHeight();
  int asked = 0;
  const auto fits = [&] {
    ++asked;
    return label.PreferredHeight() <= height;
  };
  const float size = Ui::FitFontSize(label, 42, 34, fits, 2);
  EXPECT_EQ(size, 36);
  EXPECT_EQ(asked, 4);  // 42, 40, 38, 36

  // Nothing fits: it rests on the floor, the size a reader still gets.
  EXPECT_EQ(Ui::FitFontSize(label, 42, 34, [] { return false; }), 34);
  EXPECT_EQ(label.FontSize(), 34);
}

}  // namespace
}  // namespace wg
