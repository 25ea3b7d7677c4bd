// Starting the window's game.
#include "app/window_game.h"

#include "engine/platform/clock.h"
#include "engine/platform/random.h"
#include "shell/shell_scene.h"
#include "shell/tutorial/tutorial_data_check.h"
#include "ui/assets/asset_bundle_service.h"
#include "ui/audio/audio_manager.h"

namespace wg::app {

std::unique_ptr<GameServices> StartWindowServices(const std::filesystem::path& dataFolder,
                                                  std::unique_ptr<KeyValueStore> store,
                                                  std::unique_ptr<AnalyticsSink> sink, const std::string& adOptions,
                                                  std::string* error) {
  auto services = GameServices::Start(dataFolder, {Clock::Global(), Random::Engine()}, std::move(store),
                                      std::move(sink), adOptions, error);
  if (!services) return nullptr;
  const auto problems = CheckTutorialFile(services->resources, *services->localization);
  if (!problems.empty()) {
    if (error) {
      error->clear();
      for (const auto& p : problems) *error += p.file + ": " + p.problem + "\n";
    }
    return nullptr;
  }
  return services;
}

std::function<void(Node&)> ShellContentBuilder(GameServices& services, std::unique_ptr<GameContext>& context,
                                               bool developerKeys) {
  return [&services, &context, developerKeys](Node& content) {
    context =
        std::make_unique<GameContext>(GameContext{services, AssetBundleService::Instance(), AudioManager::Instance()});
    BuildShell(content, *context, developerKeys);
  };
}

}  // namespace wg::app
