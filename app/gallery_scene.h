// `wordgame gallery`: every widget, icon, sprite, easing curve and text size, and a button for each sound.
#pragma once

#include "app/game_scenes.h"

namespace wg {
class Node;
}

namespace wg::app {

// Builds the gallery under `parent`; needs the scene's asset archive loaded.
void BuildGallery(Node& parent, const MainSceneParts& parts);

}  // namespace wg::app
