// A count shown in a label rolls to its new value instead of jumping.
#pragma once

#include <functional>
#include <string>

namespace wg {

class Label;

namespace Effects {

// Shows every whole number from `from` to `to` over EffectsLook::kCountRollSeconds (at once when they are
// equal), each as `format` makes it (the plain number by default). The tween is the label's node's: a later
// roll of the same label replaces it.
void RollCount(Label* label, int from, int to, std::function<std::string(int)> format = {});

}  // namespace Effects
}  // namespace wg
