// A temporary game screen for word-stack levels, until the home screen leads to them: the account's
// word-stack level in a window, three boost buttons, a short card at its end, then the next level.
#pragma once

namespace wg {
struct GameContext;
class Node;
}  // namespace wg

namespace wg::app {

// Builds the stand-in under `content`; `context` must outlive the scene. With `developerKeys`, H, C and S
// use a hint, a clear and a shuffle, and W solves a word.
void BuildWordStackStandIn(Node& content, GameContext& context, bool developerKeys);

}  // namespace wg::app
