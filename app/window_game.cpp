// Starting the window's game.
#include "app/window_game.h"

#include "engine/platform/clock.h"
#include "engine/platform/random.h"
#include "shell/shell_scene.h"
#include "shell/tutorial/tutorial_data_check.h"

namespace wg::app {

std::unique_ptr<GameServices> StartWindowServices(const std::filesystem::path& dataFolder,
                                                  std::unique_ptr<KeyValueStore> store,
                                                  std::unique_ptr<AnalyticsSink> sink, const std::string& adOptions,
                                                  std::string* error, const std::filesystem::path& proofFile) {
  auto services = GameServices::Start(dataFolder, {Clock::Global(), Random::Engine()}, std::move(store),
                                      std::move(sink), adOptions, error, true, proofFile);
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

ContentBuilder ShellContentBuilder(GameServices& services, std::unique_ptr<GameContext>& context, bool developerKeys,
                                   const SystemThemeQuery& systemTheme) {
  return [&services, &context, developerKeys, systemTheme](Node& content, const MainSceneParts& parts) {
    context = std::make_unique<GameContext>(GameContext{services, &parts.assets, &parts.audio});
    BuildShell(content, *context, developerKeys, systemTheme);
  };
}

}  // namespace wg::app
