// The place of the boost panel in a word-search level: it comes in after the board and tells when it is in.
#pragma once

#include "core/game_types.h"
#include "engine/platform/event.h"

namespace wg {

class IGameViewModel;
class Node;

// The boost panel of the game screen implements this; a level without one goes on at once.
class IBoostPanelSlot {
 public:
  virtual ~IBoostPanelSlot() = default;
  virtual void Init(IGameViewModel* gameViewModel) = 0;
  // Comes in next to `anchor` (the board), then raises OnBoostViewTransitionInComplete.
  virtual void TransitionIn(Node* anchor) = 0;
  virtual void TransitionOut() = 0;
  // The button of a boost, where a hint starts and rewards fly; null when there is none.
  [[nodiscard]] virtual Node* GetBoostButton(CommodityType type) = 0;
  Event<> OnBoostViewTransitionInComplete;
};

}  // namespace wg
