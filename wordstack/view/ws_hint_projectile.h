// The hint mark that flies from the hint button to a word-stack tile.
#pragma once

#include <memory>

namespace wg {

class Node;

inline constexpr const char* kWSHintProjectileTemplate = "WSHintProjectileTemplate";

std::unique_ptr<Node> BuildWSHintProjectileTemplate();

}  // namespace wg
