/*
 * Shrinks a label's font in steps until a caller's test passes or the floor is reached; the width
 * version supplies that test and starts from the label's current size.
 */
#include "ui/widgets/text_fit.h"

#include <algorithm>

#include "engine/scene/widgets.h"

namespace wg::Ui {

float FitFontSize(Label& label, float largest, float smallest, const std::function<bool()>& fits, float step) {
  label.SetFontSize(largest);
  while (label.FontSize() > smallest && !fits()) label.SetFontSize(std::max(smallest, label.FontSize() - step));
  return label.FontSize();
}

float FitFontToWidth(Label& label, float width, float smallest, float step) {
  return FitFontSize(
      label, label.FontSize(), smallest, [&label, width] { return label.PreferredWidth() <= width; }, step);
}

}  // namespace wg::Ui
