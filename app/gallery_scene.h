// `wordgame gallery`: every widget, icon, sprite, easing curve and text size, and a button for each sound.
#pragma once

namespace wg {
class Node;
}

namespace wg::app {

// Builds the gallery under `parent`; needs the asset archive loaded (AssetBundleService::Instance).
void BuildGallery(Node& parent);

}  // namespace wg::app
