// Starting the window's game.
#include "app/window_game.h"

#include <SDL.h>

#include <iostream>

#include "account/account_manager.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "shell/shell_scene.h"
#include "shell/tutorial/tutorial_data_check.h"

namespace wg::app {

// Prepares what the windowed game needs before its main scene exists, and reports what goes wrong
// at either end of a run. The services come first and are handed out only when the tutorial
// records pass a check against them. The content builder then joins them to the scene's assets and
// audio, which it gets only when it is called. The services and the context pointer must outlive
// that builder, since it holds references to both.
std::unique_ptr<GameServices> StartWindowServices(const std::filesystem::path& dataFolder,
                                                  std::unique_ptr<KeyValueStore> store,
                                                  std::unique_ptr<AnalyticsSink> sink, const std::string& adOptions,
                                                  std::string* error, const std::filesystem::path& proofFile) {
  auto services = GameServices::Start(dataFolder, {Clock::Global(), Random::Engine()}, std::move(store),
                                      std::move(sink), adOptions, error, true, proofFile);
  if (!services) return nullptr;
  const auto problems = CheckTutorialFile(services->resources, *services->localization);
  if (!problems.empty()) {
    // The reasons are optional. When wanted, they replace whatever the string held, one "file:
    // problem" line for each.
    if (error) {
      error->clear();
      for (const auto& p : problems) *error += p.file + ": " + p.problem + "\n";
    }
    return nullptr;
  }
  return services;
}

void TellStartFailure(const std::string& message, bool window) {
  // SDL returns 0 when the box was shown. Any other result, or no window, falls through to the
  // console.
  if (window && SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Word Game", message.c_str(), nullptr) == 0) return;
  std::cerr << "wordgame: " << message << "\n";
}

std::string SaveProblemText(const StoreOpening& opening) {
  if (opening.error == StoreResult::ALREADY_OPEN) {
    return "The game is already open in another window. Close it there, or go on playing there; this copy "
           "has not touched your progress. (" +
           opening.message + ")";
  }
  return opening.message;
}

int ExitStatusAfterQuit(const GameServices& services) {
  const StoreResult result = services.account->LastSaveResult();
  if (result == StoreResult::OK) return 0;
  Log::Error("Progress could not be saved at quit: " + std::string(StoreResultReason(result)));
  return 1;
}

ContentBuilder ShellContentBuilder(GameServices& services, std::unique_ptr<GameContext>& context, bool developerKeys,
                                   const SystemThemeQuery& systemTheme) {
  // The builder runs after this function has returned, so `systemTheme` is captured by copy, while
  // `services` and `context` stay the caller's objects.
  return [&services, &context, developerKeys, systemTheme](Node& content, const MainSceneParts& parts) {
    // The context must be in place before BuildShell, which receives a reference to it. Running
    // the builder again would destroy the previous context here.
    context = std::make_unique<GameContext>(GameContext{services, &parts.assets, &parts.audio});
    BuildShell(content, *context, developerKeys, systemTheme);
  };
}

}  // namespace wg::app
