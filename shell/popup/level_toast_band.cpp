// The level's toast band, from the game screen's boost panel.
#include "shell/popup/level_toast_band.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"
#include "shell/screens/game_screen_view_model.h"
#include "shell/screens/screen_manager.h"
#include "ui/boost/boost_item_view_model.h"
#include "ui/boost/boost_view_model.h"

namespace wg {

std::optional<Rect> LevelToastBand(const ScreenManager* screens) {
  if (screens == nullptr || screens->CurrentScreenType() != ScreenType::SCREEN_GAME) return std::nullopt;
  const GameScreenViewModel* game = screens->GameScreen();
  const BoostViewModel* panel = game ? game->BoostPanel() : nullptr;
  if (panel == nullptr || !panel->GetNode()->ActiveInHierarchy()) return std::nullopt;
  // The buttons are in while the level is played; at its end they go out, and the level end takes the screen.
  const auto& buttons = panel->boostItemViewModels;
  if (std::none_of(buttons.begin(), buttons.end(),
                   [](const BoostItemViewModel* b) { return b->GetNode()->ActiveSelf(); }))
    return std::nullopt;
  const Node* node = panel->GetNode();
  const Rect local = node->LocalRect();
  const Affine2D world = node->WorldMatrix();
  const Vector2 a = world.Apply({local.x, local.y});
  const Vector2 b = world.Apply({local.x + local.width, local.y + local.height});
  const Rect band{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  if (band.height < 1) return std::nullopt;  // still scaled to nothing: it has not come in
  return band;
}

}  // namespace wg
