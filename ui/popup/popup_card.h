// The card every popup opens on: the animated panel and the white rounded card that keeps its taps.
#pragma once

#include "engine/platform/vector.h"

namespace wg {

class BasePopupViewModel;
class Node;

// Stretches `root`, hangs a panel of `size` under it that opens and closes for `popup` (its animator), and a
// card filling it; returns the panel, where the popup's widgets go.
Node* AddPopupCard(Node* root, BasePopupViewModel* popup, Vector2 size);

}  // namespace wg
