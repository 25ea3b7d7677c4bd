// Pictures of shell screens for a person to look at, and the check that no label is cut.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "engine/scene/widgets.h"

namespace wg::test {

// A folder of the temporary directory for one group of pictures, made when missing.
inline std::filesystem::path PictureFolder(const std::string& group) {
  auto folder = std::filesystem::temp_directory_path() / "wordgame_screenshots" / group;
  std::filesystem::create_directories(folder);
  return folder;
}

// Every active unwrapped label that needs more width than its rectangle gives (its text would be cut).
inline std::vector<std::string> ClippedLabels(const Node& root) {
  std::vector<std::string> clipped;
  std::function<void(const Node&)> walk = [&](const Node& node) {
    if (!node.ActiveSelf()) return;
    if (const auto* label = node.GetComponent<Label>()) {
      if (!label->WordWrap() && !label->Text().empty() && node.Size().x > 0 &&
          label->PreferredWidth() > node.Size().x + 2)
        clipped.push_back(node.Name() + " \"" + label->Text() + "\"");
    }
    for (const auto& child : node.Children()) walk(*child);
  };
  walk(root);
  return clipped;
}

}  // namespace wg::test
