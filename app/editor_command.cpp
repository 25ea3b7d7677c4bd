// The layout editor command: services over a throw-away store (the player's save is never touched), the
// main scene with the editor as its content, in a window or stepped headless.
#include "app/editor_command.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>

#include "app/game_scenes.h"
#include "app/word_stack_layout_editor.h"
#include "engine/backend/headless/headless_host.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/platform/clock.h"
#include "engine/platform/json.h"
#include "engine/platform/memory_key_value_store.h"
#include "engine/platform/random.h"
#include "engine/platform/screen.h"
#include "game/game_services.h"
#include "ui/assets/asset_bundle_service.h"
#include "ui/game_context.h"
#include "ui/widgets/layout_helpers.h"
#include "wordstack/view/word_stack_game_view_model.h"

namespace wg::app {

// Declares the editor subcommand and runs it. AddEditorCommand binds the flags to the fields of
// the options struct, which must therefore outlive the parsing; RunEditor then checks the window
// size, loads the font and starts the services before any scene exists. One build callback fills
// the main scene for both modes, and after that the windowed and the headless path part. The
// result is 2 for a bad window size and 1 for a failure to start, build, find the level, save or
// write the screenshot.
CLI::App* AddEditorCommand(CLI::App& app, EditorCommandOptions& editor) {
  editor.command = app.add_subcommand("editor", "word-stack layout editor: reshape a level's board and save it");
  editor.command->add_option("--level", editor.level, "level number (line of the table)")->check(CLI::PositiveNumber);
  editor.command->add_option("--table", editor.table, "level table (default: data/WordStackLevels/Levels.tsv)");
  editor.command->add_option("--window", editor.window, "window size WxH");
  editor.command->add_flag("--headless", editor.headless, "run without a window, print the label and the board");
  editor.command->add_option("--frames", editor.frames, "headless: frames of 1/60 s to run")
      ->check(CLI::PositiveNumber);
  editor.command->add_flag("--shuffle", editor.shuffle, "headless: shuffle once the board is in");
  editor.command->add_flag("--save", editor.save, "headless: save the board into the table at the end");
  editor.command->add_option("--screenshot", editor.screenshot, "headless: write the last frame to this PNG file");
  return editor.command;
}

int RunEditor(const AppOptions& options, const EditorCommandOptions& editor) {
  int width = 0, height = 0;
  char x = 0;
  // The %c takes the separator, so "540x960" fills all three values; "540" alone fills one and is
  // refused, as is a zero or negative side.
  if (std::sscanf(editor.window.c_str(), "%d%c%d", &width, &x, &height) != 3 || width <= 0 || height <= 0) {
    std::cerr << "wordgame editor: --window wants WxH\n";
    return 2;
  }
  const std::filesystem::path table = editor.table.empty() ? options.dataFolder / "WordStackLevels" / "Levels.tsv"
                                                           : std::filesystem::path(editor.table);
  if (std::string error; !LoadFontForSplash(&error)) {
    std::cerr << "wordgame editor: the asset archive cannot be loaded: " << error << "\n";
    return 1;
  }
  std::string error;
  auto services = GameServices::Start(options.dataFolder, {Clock::Global(), Random::Engine()},
                                      std::make_unique<MemoryKeyValueStore>(), nullptr, &error);
  if (!services) {
    std::cerr << "wordgame editor: " << error;
    return 1;
  }
  // Stays null until the scene calls build, which the headless path relies on to tell whether the
  // editor came up. The callback captures these locals by reference, so it may only run while
  // RunEditor is still on the stack.
  WordStackLayoutEditorViewModel* editorView = nullptr;
  std::unique_ptr<GameContext> context;
  auto build = [&](Node& content, const MainSceneParts& parts) {
    context = std::make_unique<GameContext>(GameContext{*services, &parts.assets, &parts.audio});
    Node* root = content.AddChild("LayoutEditor");
    root->Stretch();
    root->AddComponent<ResizeTransformBaseOnScreen>();
    editorView = root->AddComponent<WordStackLayoutEditorViewModel>();
    editorView->Build(root, *context, table, editor.level);
  };

  if (!editor.headless) {
    if (!SdlWindow::Init()) {
      std::cerr << "wordgame editor: no display; try --headless\n";
      return 1;
    }
    Engine engine;
    RegisterGameScenes(engine, services->ads.get(), build, /*waitForArchive=*/true);
    engine.Scenes().LoadSceneNow(kMainScene);
    WindowOptions window;
    window.width = width;
    window.height = height;
    window.title = "Word Stack layout editor";
    const int result = SdlWindow::Run(engine, window);
    // Empties both trees while the engine, the context and the services they were built with are
    // still alive.
    engine.Root().DestroyChildren();
    engine.PersistentRoot().DestroyChildren();
    return result;
  }

  HeadlessHost host;
  AssetBundleService::SetBackgroundLoading(false);
  // The size is set before the scene loads, so the layout is built for the requested screen from
  // the start.
  ScreenInfo::Current().Set(width, height);
  RegisterGameScenes(host.GetEngine(), services->ads.get(), build, /*waitForArchive=*/true);
  host.GetEngine().Scenes().LoadSceneNow(kMainScene);
  // At 1/60 s a frame, the default of 120 frames steps two seconds.
  host.StepFrames(editor.frames);
  int status = 0;
  // If the frames run out before the scene has called build, editorView is still null and the run
  // ends here with status 1.
  if (editorView == nullptr || editorView->Game() == nullptr) {
    std::cerr << "wordgame editor: the editor could not be built\n";
    status = 1;
  } else if (editorView->Game()->LevelModel() == nullptr) {
    std::cerr << "wordgame editor: no level " << editor.level << " in " << table.string() << "\n";
    status = 1;
  } else {
    if (editor.shuffle) {
      editorView->OnClickShuffleButton();
      // Gives the shuffle a further second, on top of the requested frames, before the board is
      // saved or printed.
      host.StepSeconds(1.0f);
    }
    // A failed save sets the status but does not stop the run: the label and the layout are still
    // printed.
    if (editor.save && !editorView->OnClickSaveButton()) status = 1;
    std::cout << editorView->LevelText() << "\n" << Json(editorView->Game()->SaveCurrentLayout()).dump() << "\n";
  }
  // Tried whatever the status so far, so a run that failed above can still leave a picture.
  // Success does not reset an earlier failure.
  if (!editor.screenshot.empty() && !host.SaveScreenshot(editor.screenshot, width, height)) status = 1;
  host.Root().DestroyChildren();
  return status;
}

}  // namespace wg::app
