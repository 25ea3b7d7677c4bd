// A temporary game screen for word-search levels, until the real game screen, home screen and boost panel exist:
// the account's level in a window, a short card at its end, then the next level.
#pragma once

#include <memory>

namespace wg {
class GameServices;
class Node;
}  // namespace wg

namespace wg::app {

// Builds the stand-in under `content`; `services` must outlive the scene. With
// `developerKeys`, H, C, S, W and L use a hint, a clear, solve a word, win and lose.
void BuildWordSearchStandIn(Node& content, GameServices& services, bool developerKeys);

}  // namespace wg::app
