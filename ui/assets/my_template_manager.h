// The only door to view templates: registered names are loaded from the asset archive, others refused.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/node.h"

namespace wg {

struct GameContext;

class MyTemplateManager : public Component {
 public:
  // Every registered name, in registration order: the names of the factories the view layers registered.
  [[nodiscard]] static std::vector<std::string> RegisteredNames();
  [[nodiscard]] static bool IsRegistered(const std::string& name);
  // A new live copy of a registered template from the context's archive, built for that context, else null;
  // an unregistered name logs an error naming it. Works without a live manager.
  [[nodiscard]] static std::unique_ptr<Node> LoadTemplate(const std::string& name, GameContext& context);

 private:
};

}  // namespace wg
