// The game shell in the main scene: the screen manager with the chapter picture, the screens and the top bar,
// the popups and their dim, the flying rewards, the toasts, the consent panel and the simulated advertisement.
#pragma once

namespace wg {

class Node;
struct GameContext;

// The templates of the shell (screens, top bar, popups, toast, reward icon). Safe to call more than once.
void RegisterShellTemplates();
// Builds the shell under the main scene's `content` (the consent panel and the advertisement above it, on the
// scene root) and makes the screen manager the context's navigator. Call it while the main scene is built:
// the consent question is asked on the scene-loaded notice that follows.
void BuildShell(Node& content, GameContext& context, bool developerKeys = false);

}  // namespace wg
