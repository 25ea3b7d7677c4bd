// Home's card of the way to the next chapter chest: the chapter, a bar with the chest at its end and its
// count ("3 / 4 levels to the chest"), read from the account each time home shows.
#pragma once

#include "engine/platform/vector.h"
#include "engine/scene/component.h"

namespace wg {

class Image;
class Label;
class Node;
struct GameContext;

class HomeChapterProgress : public Component {
 public:
  static constexpr Vector2 kSize{900, 230};
  // Builds the card, named "ChapterProgress", centred at `position`.
  static HomeChapterProgress* Build(GameContext& context, Node* parent, Vector2 position);
  void OnEnable() override;
  // Levels won in this chapter and the chapter's length, as the level end's bar counts them.
  [[nodiscard]] int Progress() const;
  [[nodiscard]] int Length() const;

  GameContext* context = nullptr;
  Label* title = nullptr;
  Image* fill = nullptr;
  Label* count = nullptr;
};

}  // namespace wg
