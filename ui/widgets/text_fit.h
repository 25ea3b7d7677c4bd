// Steps a label's font down until its text fits, so a long translation shrinks rather than runs past its box.
#pragma once

#include <functional>

namespace wg {

class Label;

namespace Ui {

// From `largest` down by `step` while `fits` says no, never below `smallest`; returns the size it set.
float FitFontSize(Label& label, float largest, float smallest, const std::function<bool()>& fits, float step = 2);
// From the label's own size down until the unwrapped text is no wider than `width`.
float FitFontToWidth(Label& label, float width, float smallest, float step = 2);

}  // namespace Ui
}  // namespace wg
