// The boost panel under the board of either game type: its buttons in a row, coming in one by one and
// reporting when all are in, and the boost calls that go to the level's controller.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/game_types.h"
#include "engine/scene/component.h"
#include "ui/boost_panel_slot.h"

namespace wg {

class BoostItemViewModel;
class IGameViewModel;
class ILevelSession;
class Node;
struct GameContext;

class BoostViewModel : public Component, public IBoostPanelSlot {
 public:
  // Seconds between two buttons coming in.
  static constexpr float kItemInterval = 0.2f;
  // Centre-to-centre distance of two buttons (layout units): 40 units between them.
  static constexpr float kPitch = 240;

  // The panel of a game type under `root`: hint, clear, shuffle and the advertisement's coins.
  static BoostViewModel* Build(Node* root, GameType gameType, GameContext* context);

  void Awake() override { Hide(); }
  void Hide();
  // --- IBoostPanelSlot ---
  void Init(IGameViewModel* game) override { gameViewModel = game; }
  void TransitionIn(Node* anchorRectTransform) override;
  void TransitionOut() override;
  [[nodiscard]] Node* GetBoostButton(CommodityType type) override;

  // Hangs the panel under the anchor's bottom-right corner, 16 units right and down of it.
  void SetPosition(Node* anchor);
  [[nodiscard]] BoostItemViewModel* GetBoostViewMode(CommodityType type) const;
  // The level session of the game it was handed, which decides locks and means; null before Init.
  [[nodiscard]] ILevelSession* LevelSession() const;
  [[nodiscard]] UseBoostErrorCode UseHintBoost();
  [[nodiscard]] UseBoostErrorCode UseClearBoost();
  [[nodiscard]] UseBoostErrorCode UseShuffleBoost();

  std::vector<BoostItemViewModel*> boostItemViewModels;
  IGameViewModel* gameViewModel = nullptr;

 private:
};

}  // namespace wg
