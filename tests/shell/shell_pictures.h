// Pictures of shell screens for a person to look at, and the check that no label is cut.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_host.h"
#include "engine/scene/node.h"
#include "engine/scene/widgets.h"

namespace wg::test {

// A folder of the temporary directory for one group of pictures, made when missing.
inline std::filesystem::path PictureFolder(const std::string& group) {
  auto folder = std::filesystem::temp_directory_path() / "wordgame_screenshots" / group;
  std::filesystem::create_directories(folder);
  return folder;
}

// The frame as it stands, at 540 × 960 and at 1080 × 1920, saved as <group>/<name>_<width>x<height>.png;
// false when either picture could not be written.
inline bool SaveAtBothSizes(HeadlessHost& host, const std::string& group, const std::string& name) {
  bool saved = true;
  for (const int width : {540, 1080}) {
    const int height = width * 16 / 9;
    saved = host.SaveScreenshot(
                PictureFolder(group) / (name + "_" + std::to_string(width) + "x" + std::to_string(height) + ".png"),
                width, height) &&
            saved;
  }
  return saved;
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
