// The level end's reward rows: one per item the chapter chest gave, its picture, its name and its amount
// counting up once the item has landed in its row (and again when an advertisement doubles it).
#pragma once

#include <vector>

#include "core/reward_item_model.h"
#include "engine/platform/vector.h"

namespace wg {

class CanvasGroup;
class Image;
class Label;
class Node;
struct GameContext;

class LevelEndRewardRows {
 public:
  static constexpr float kRowPitch = 190;
  static constexpr float kRollSeconds = 0.5f;
  static constexpr float kFadeSeconds = 0.2f;
  // Above the icon's node its picture stands this high (the flying icon's own layout).
  static constexpr float kIconRaise = 30;

  // The rows under `parent`, their icons' spots centred on `centre` (the parent's units); hidden until Show.
  void Build(Node* parent, GameContext& context, Vector2 centre, const std::vector<RewardItemModel>& items);
  // Where row `index`'s flying icon lands (layout units).
  [[nodiscard]] Vector2 IconSpot(size_t index) const;
  // The rows fade in with their amounts at 0 (once); their own pictures only with `withPictures`, when no
  // flying icon brings the item's.
  void Show(bool withPictures);
  // The rows' own pictures, once the flying icons have left them for the bars.
  void ShowPictures();
  // Every amount counts up from what it shows to the item's quantity × `factor`.
  void RollTo(int factor);
  // Straight to the end of the count (a tap skipped the wait).
  void Settle();
  [[nodiscard]] Node* Root() const { return _root; }
  [[nodiscard]] const std::vector<Label*>& Counts() const { return _counts; }

 private:
  struct Row {
    Image* picture = nullptr;
    Node* slot = nullptr;  // where the flying icon's node lands
    int shown = 0;
    int target = 0;
  };
  void ShowCount(size_t index, int value);
  Node* _root = nullptr;
  CanvasGroup* _group = nullptr;
  std::vector<RewardItemModel> _items;
  std::vector<Row> _rows;
  std::vector<Label*> _counts;
};

}  // namespace wg
