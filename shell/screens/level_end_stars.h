// The level end's three stars: the earned ones pop in one after another over dark empty ones, which show what
// was left unearned. Shown only; the level's result says how many.
#pragma once

#include <vector>

#include "engine/platform/vector.h"

namespace wg {

class CanvasGroup;
class Image;
class Node;
struct GameContext;

class LevelEndStars {
 public:
  static constexpr float kFirstDelay = 0.1f;  // after the banner has landed
  static constexpr float kBetweenStars = 0.25f;
  static constexpr float kPopSeconds = 0.3f;  // 0 → 1.25 → 1

  // The row of three at `position` (layout units from the parent's centre).
  void Build(Node* parent, GameContext& context, Vector2 position);
  // Pops in `stars` of them (0 to 3) one by one; with reduced motion each fades in instead.
  void PopIn(int stars);
  // Straight to the end of the pop: every earned star at full size (a tap skipped the wait).
  void Settle();
  // How many stars stand shown at full strength.
  [[nodiscard]] int Shown() const;
  [[nodiscard]] int Earned() const { return _earned; }
  [[nodiscard]] Node* Row() const { return _row; }

 private:
  GameContext* _context = nullptr;
  Node* _row = nullptr;
  std::vector<Node*> _stars;          // the earned ones' pictures, over the empty ones
  std::vector<CanvasGroup*> _groups;  // their opacity
  int _earned = 0;
};

}  // namespace wg
