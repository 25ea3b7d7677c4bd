// The tutorial's arrow: a bobbing pointer, its tip at its pivot, pointing down until turned.
#pragma once

#include <memory>

#include "engine/scene/component.h"

namespace wg {

class Node;

class TutorialArrowViewModel : public Component {
 public:
  static constexpr const char* kTemplate = "TutorialArrow";
  static std::unique_ptr<Node> BuildTemplate();
  void Start() override;
};

}  // namespace wg
