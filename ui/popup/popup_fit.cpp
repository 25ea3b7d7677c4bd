// Popups fitted to the canvas.
#include "ui/popup/popup_fit.h"

#include <algorithm>

#include "engine/scene/engine.h"
#include "engine/scene/node.h"
#include "ui/screen_layout.h"

namespace wg {

// Shrinks a popup's root until its panel fits the portrait column, at the start and whenever the
// canvas is resized.
void PopupFit::Start() {
  Fit();
  if (Engine* engine = Engine::Current())
    _canvasResized = engine->OnCanvasResized.Subscribe([this](Vector2) { Fit(); });
}

void PopupFit::Fit() {
  const Engine* engine = Engine::Current();
  const Node* card = GetNode()->FindChild("Panel");
  if (engine == nullptr || card == nullptr) return;
  const Vector2 canvas = engine->CanvasSize();
  const Rect column = ScreenLayout::PortraitColumn(canvas);
  const Vector2 size = card->Size();
  float scale = 1;
  if (size.x > 0 && size.y > 0) {
    // Capped at 1, so a small card is never enlarged.
    scale = std::min({1.0f, (column.width - 2 * ScreenLayout::kMargin) / size.x,
                      (column.height - 2 * ScreenLayout::kMargin) / size.y});
  }
  // At scale 0.5 a canvas 1000 wide gives 500 past each side: the root is 2000 wide and is drawn
  // as 1000.
  const Vector2 past = canvas * (1 / scale - 1) / 2;
  GetNode()->Stretch(-past.x, -past.x, -past.y, -past.y);
  GetNode()->SetLocalScale(scale);
}

}  // namespace wg
