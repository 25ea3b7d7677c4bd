// The hint mark that flies from the hint button to a word-stack tile.
#pragma once

#include <memory>

namespace wg {

struct GameContext;

class Node;

inline constexpr const char* kWSHintProjectileTemplate = "WSHintProjectileTemplate";

std::unique_ptr<Node> BuildWSHintProjectileTemplate(GameContext& context);

}  // namespace wg
