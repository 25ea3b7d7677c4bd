// Penner easing curves by their usual names (Linear, InQuad, OutCubic, InOutQuart, …).
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/platform/json.h"

namespace wg {

// Lists the curves that Evaluate can apply and ties each to a text name. The enumerators are the
// cases of Evaluate's switch and the keys of the name table, so a new curve needs an enumerator, a
// case and a table row. Without its case, Evaluate would return the clamped progress unchanged.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
};

// t in 0..1 (clamped); every curve maps 0 to 0 and 1 to 1.
[[nodiscard]] float Evaluate(Ease ease, float t);

template <>
struct EnumNames<Ease> {
  // The size is written by hand. Set too large, it still compiles and the spare rows become Linear
  // with an empty name; set too small, it does not compile.
  static constexpr std::array<std::pair<Ease, std::string_view>, 22> values = {{
      {Ease::Linear, "Linear"},         {Ease::InSine, "InSine"},   {Ease::OutSine, "OutSine"},
      {Ease::InOutSine, "InOutSine"},   {Ease::InQuad, "InQuad"},   {Ease::OutQuad, "OutQuad"},
      {Ease::InOutQuad, "InOutQuad"},   {Ease::InCubic, "InCubic"}, {Ease::OutCubic, "OutCubic"},
      {Ease::InOutCubic, "InOutCubic"}, {Ease::InQuart, "InQuart"}, {Ease::OutQuart, "OutQuart"},
      {Ease::InOutQuart, "InOutQuart"}, {Ease::InQuint, "InQuint"}, {Ease::OutQuint, "OutQuint"},
      {Ease::InOutQuint, "InOutQuint"}, {Ease::InExpo, "InExpo"},   {Ease::OutExpo, "OutExpo"},
      {Ease::InOutExpo, "InOutExpo"},   {Ease::InBack, "InBack"},   {Ease::OutBack, "OutBack"},
      {Ease::InOutBack, "InOutBack"},
  }};
};

}  // namespace wg
