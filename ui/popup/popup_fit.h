// Keeps a popup's card inside the portrait column of a canvas of any shape, now and after every resize.
#pragma once

#include "engine/platform/event.h"
#include "engine/scene/component.h"

namespace wg {

// On a popup's root: where the column (with its margins) is narrower or lower than the card, the root is
// scaled down about the canvas centre and stretched past the canvas by as much, so what covers the screen in
// it (a tap-anywhere area) still covers all of it. Elsewhere the root is the canvas, unscaled.
class PopupFit : public Cloneable<PopupFit> {
 public:
  PopupFit() = default;
  PopupFit(const PopupFit&) : Cloneable() {}
  void Start() override;
  void OnDestroy() override { _canvasResized.Reset(); }
  void Fit();

 private:
  Subscription _canvasResized;
};

}  // namespace wg
