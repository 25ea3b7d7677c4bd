// A temporary game screen for word-search levels, until the real game screen, home screen and boost panel exist:
// the account's level in a window, a short card at its end, then the next level.
#pragma once

#include <memory>

namespace wg {
struct GameContext;
class Node;
}  // namespace wg

namespace wg::app {

// Builds the stand-in under `content`; `context` must outlive the scene. With
// `developerKeys`, H, C, S, W and L use a hint, a clear, solve a word, win and lose.
void BuildWordSearchStandIn(Node& content, GameContext& context, bool developerKeys);

}  // namespace wg::app
