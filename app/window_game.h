// The window's game without the window: its services over a save, and the shell it builds in the main scene.
// The window command and the pointer soak (tests/app/) start the game through these, so both run the same one.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/game_scenes.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/sqlite_key_value_store.h"
#include "game/game_services.h"
#include "services/analytics/analytics_sink.h"
#include "shell/shell_theme.h"
#include "ui/game_context.h"

namespace wg {
class Node;
}  // namespace wg

namespace wg::app {

// The managers over `store`, with the tutorial's records checked against the controllers' operations (which
// only the window's layers can see). Null with the reasons, one a line, when the data cannot be used. The
// chapters' verdict is kept in `proofFile` when one is given.
[[nodiscard]] std::unique_ptr<GameServices> StartWindowServices(const std::filesystem::path& dataFolder,
                                                                std::unique_ptr<KeyValueStore> store,
                                                                std::unique_ptr<AnalyticsSink> sink,
                                                                const std::string& adOptions, std::string* error,
                                                                const std::filesystem::path& proofFile = {});
// Tells the player why the game cannot start: in a message box when there is a window (`window`), and on the
// console when there is none or the box cannot be shown.
void TellStartFailure(const std::string& message, bool window);
// The words of that message for a save that cannot be used: a second copy is told the game is already open.
[[nodiscard]] std::string SaveProblemText(const StoreOpening& opening);
// After the quit save: 0, or 1 with a console line when that save failed (the progress since the last good
// save is lost, which the exit status must not hide).
[[nodiscard]] int ExitStatusAfterQuit(const GameServices& services);

// What the main scene builds under its content node: the context over the services and the scene's parts (kept
// in `context`, so it lives as long as the services), then the shell.
// `systemTheme` is the system's colour scheme where the front end can ask it (null: light).
[[nodiscard]] ContentBuilder ShellContentBuilder(GameServices& services, std::unique_ptr<GameContext>& context,
                                                 bool developerKeys, const SystemThemeQuery& systemTheme = {});

}  // namespace wg::app
