// The game shell in the main scene: the screen manager with the chapter picture, the screens and the top bar,
// the popups and their dim, the flying rewards, the toasts, the consent panel and the simulated advertisement.
#pragma once

#include "shell/shell_theme.h"

namespace wg {

class Node;
struct GameContext;

// The templates of the shell (screens, top bar, popups, toast, reward icon). Safe to call more than once.
void RegisterShellTemplates();
// Builds the shell under the main scene's `content` (the consent panel and the advertisement above it, on the
// scene root) and makes the screen manager the context's navigator. Call it while the main scene is built:
// the consent question is asked on the scene-loaded notice that follows. The views show the player's theme,
// else `systemTheme`'s (light without one).
void BuildShell(Node& content, GameContext& context, bool developerKeys = false, SystemThemeQuery systemTheme = {});

}  // namespace wg
