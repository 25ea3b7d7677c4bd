// `wordgame` in a window or headless, and `wordgame gallery`.
#include "app/window_command.h"

#include <SDL.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <sstream>

#include "app/gallery_scene.h"
#include "app/game_scenes.h"
#include "app/window_game.h"
#include "engine/backend/headless/headless_host.h"
#include "engine/backend/sdl/sdl_audio_device.h"
#include "engine/backend/sdl/sdl_font.h"
#include "engine/backend/sdl/sdl_picture.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/platform/file_url.h"
#include "engine/platform/log.h"
#include "engine/platform/screen.h"
#include "engine/platform/sqlite_key_value_store.h"
#include "engine/platform/user_folder.h"
#include "game/chapter_proof_file.h"
#include "services/analytics/json_lines_analytics_sink.h"
#include "shell/shell_theme.h"
#include "ui/assets/asset_bundle_service.h"

#ifdef __EMSCRIPTEN__
// The browser build: saves in the page's IndexedDB and the page's test interface (web/), and a game that
// outlives RunWindow, since the page keeps calling its frames after main() has handed them over.
#include "web/src/browser_front_end.h"
namespace wg::app {
constexpr bool kBrowser = true;
using web::ExposeToTestInterface;
using web::KeepInBrowser;
// The page's colour scheme, followed until the player picks a theme.
inline SystemThemeQuery SystemTheme() {
  return [] { return web::SystemPrefersDark() ? Look::Theme::Dark : Look::Theme::Light; };
}
// The page's prefers-reduced-motion, held until the player sets reduced motion.
inline bool SystemReducesMotion() { return web::SystemPrefersReducedMotion(); }
}  // namespace wg::app
#else
namespace wg::app {
constexpr bool kBrowser = false;
inline std::unique_ptr<KeyValueStore> KeepInBrowser(std::unique_ptr<KeyValueStore> store) { return store; }
inline void ExposeToTestInterface(GameServices&, Engine&) {}
// SDL2 cannot ask the system for its colour scheme: the window starts light until the player picks a theme.
inline SystemThemeQuery SystemTheme() { return {}; }
inline bool SystemReducesMotion() { return false; }
}  // namespace wg::app
#endif

namespace wg::app {
namespace {

bool ParseSize(const std::string& text, int& w, int& h) {
  char x = 0;
  return std::sscanf(text.c_str(), "%d%c%d", &w, &x, &h) == 3 && (x == 'x' || x == 'X') && w > 0 && h > 0 &&
         w <= 8192 && h <= 8192;
}

// The save file: --store, else "wordgame.db" in the user data folder.
std::filesystem::path StorePath(const AppOptions& options) {
  return options.store.empty() ? UserDataFolder() / "wordgame.db" : std::filesystem::path(options.store);
}

// Beside the program, what the build made from the shipped data (cmake/first_launch.cmake): the chapters' verdict
// and the font's atlas, which a first launch would otherwise make itself.
constexpr const char* kFirstLaunchFolder = "first-launch";

// The save file's folder, made if need be, where the chapters' verdict and the font's built atlas are kept; a
// folder that has neither yet is given the build's. Each is checked as if this launch had made it: the verdict
// names the digest of the chapters it proved, and the atlas that of its font, so another data folder or font is
// proved or built here as ever. None for a store in memory.
void PrepareSaveFolder(const AppOptions& options) {
  const std::filesystem::path proof = ChapterProofFile::Beside(StorePath(options));
  if (proof.empty()) return;
  const std::filesystem::path folder = proof.parent_path().empty() ? "." : proof.parent_path();
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const auto built = std::filesystem::absolute(options.executable, error).parent_path() / kFirstLaunchFolder;
  for (const char* name : {ChapterProofFile::kFileName, SdlFont::kCacheFileName}) {
    // A copy cut short is only a bad file, which is not trusted.
    if (!std::filesystem::exists(folder / name, error) && std::filesystem::exists(built / name, error)) {
      std::filesystem::copy_file(built / name, folder / name, error);
    }
  }
  SdlFont::SetCacheFolder(folder);
}

// The game's managers over the save file.
std::unique_ptr<GameServices> StartServices(const AppOptions& options, bool window) {
  const std::filesystem::path path = StorePath(options);
  std::error_code ignored;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
  // A save file that cannot be used stops the game: playing on would lose whatever is won.
  StoreOpening opening = SqliteKeyValueStore::OpenStore(path);
  if (!opening.store) {
    TellStartFailure(SaveProblemText(opening), window);
    return nullptr;
  }
  std::string error;
  auto services = StartWindowServices(options.dataFolder, KeepInBrowser(std::move(opening.store)),
                                      std::make_unique<JsonLinesAnalyticsSink>(JsonLinesAnalyticsSink::DefaultFile()),
                                      "", &error, ChapterProofFile::Beside(path));
  if (!services) {
    std::istringstream lines(error);
    for (std::string line; std::getline(lines, line);) std::cerr << "wordgame: " << line << "\n";
  }
  return services;
}

// What the window's game keeps while it runs: on the heap, since in the browser it outlives RunWindow.
// Destroyed in this order after the window closes: audio, engine, then the services.
struct WindowGame {
  std::unique_ptr<GameServices> services;
  std::unique_ptr<GameContext> context;  // handed to the screens; lives as long as the services
  std::unique_ptr<Engine> engine;
  std::unique_ptr<SdlMixerAudioDevice> audio;
  ~WindowGame() {
    audio.reset();
    engine.reset();
  }
};

}  // namespace

void AddWindowOptions(CLI::App& app, WindowCommandOptions& window) {
  app.add_option("--window", window.window, "window size WxH (also the size of --screenshot)");
  app.add_flag("--headless", window.headless, "run without a window or sound device");
  app.add_flag("--developer-keys", window.developerKeys,
               "developer keys: in a level H hint, C clear, F shuffle, S solve a word, W win, L lose, Q complete "
               "the daily quest; anywhere D moves the clock a day forward");
  app.add_option("--frames", window.frames, "headless: number of frames of 1/60 s to run")->check(CLI::PositiveNumber);
  app.add_option("--screenshot", window.screenshot, "headless: write the last frame to this PNG file");
  app.add_flag("--verbose", window.verbose, "show info lines on the console, not only warnings and errors");
  window.gallery = app.add_subcommand("gallery", "show every widget, picture, easing curve, text size and sound");
}

int RunWindow(const AppOptions& appOptions, const WindowCommandOptions& window) {
  int width = 0, height = 0;
  if (!ParseSize(window.window, width, height)) {
    std::cerr << "wordgame: --window wants WxH, for example 540x960, not \"" << window.window << "\"\n";
    return 2;
  }
  const bool gallery = window.gallery && *window.gallery;
  // A player's console shows what went wrong, not the game's running commentary.
  Log::SetMinimumLevel(window.verbose ? LogLevel::Info : LogLevel::Warning);
  const int startScene = gallery ? kMainScene : kSplashScene;
  auto game = std::make_unique<WindowGame>();
  std::unique_ptr<GameServices>& services = game->services;
  ContentBuilder buildContent = [](Node& content, const MainSceneParts& parts) { BuildGallery(content, parts); };
  if (!window.headless && !SdlWindow::Init()) {
    std::cerr << "wordgame: no display; try --headless\n";
    return 1;
  }
  // The save's folder: keep both names for ever, or players lose their progress.
  if (!gallery && !window.headless) {
    if (char* pref = SDL_GetPrefPath("WordGame", "wordgame")) {
      SetUserDataFolder(pref);
      SDL_free(pref);
    }
  }
  // Not in the browser: its files vanish with the page, so keeping the atlas would only cost its writing.
  if (!gallery && !kBrowser) PrepareSaveFolder(appOptions);
  // Checked before anything is shown: the boot would otherwise wait for it on a blank window for ever.
  if (std::string archiveError; !LoadFontForSplash(&archiveError)) {
    std::cerr << "wordgame: the asset archive cannot be loaded: " << archiveError << "\n";
    return 1;
  }
  if (!gallery) {
    services = StartServices(appOptions, !window.headless);
    if (!services) return 1;
    // What the game stores, shipped with it: beside the page in the browser, in the data folder elsewhere.
    services->ads->privacyPolicyUrl = kBrowser
                                          ? std::string("privacy.html")
                                          : FileUrl(std::filesystem::absolute(appOptions.dataFolder / "privacy.html"));
    const SystemThemeQuery systemTheme = SystemTheme();
    services->settings->SetSystemReduceMotion(SystemReducesMotion());
    // Before the splash: it shows the theme the game will be in.
    Look::SetTheme(EffectiveTheme(services->settings->ChosenTheme(), systemTheme ? systemTheme() : Look::Theme::Light));
    buildContent = ShellContentBuilder(*services, game->context, window.developerKeys, systemTheme);
  }

  if (window.headless) {
    // The canvas the window of that size would have.
    HeadlessHost host({SdlWindow::CanvasWidthFor(width, height), Engine::kCanvasHeight});
    AssetBundleService::SetBackgroundLoading(false);  // frame N must not depend on the disk's speed
    ScreenInfo::Current().Set(width, height);
    RegisterGameScenes(host.GetEngine(), services ? services->ads.get() : nullptr, buildContent, gallery);
    host.GetEngine().Scenes().LoadSceneNow(startScene);
    host.StepFrames(window.frames);
    if (!window.screenshot.empty()) {
      if (!host.SaveScreenshot(window.screenshot, width, height)) {
        std::cerr << "wordgame: cannot write " << window.screenshot << "\n";
        return 1;
      }
      std::cout << "wrote " << window.screenshot << " (frame " << window.frames << " of scene "
                << host.GetEngine().Scenes().ActiveSceneName() << ")\n";
    }
    host.GetEngine().OnApplicationQuit.Invoke();
    host.Root().DestroyChildren();
    return services ? ExitStatusAfterQuit(*services) : 0;
  }

  game->engine = std::make_unique<Engine>();
  game->audio = std::make_unique<SdlMixerAudioDevice>();
  Engine& engine = *game->engine;
  engine.SetAudio(game->audio.get());
  RegisterGameScenes(engine, services ? services->ads.get() : nullptr, buildContent, gallery);
  engine.Scenes().LoadSceneNow(startScene);
  if (services) ExposeToTestInterface(*services, engine);
  WindowOptions options;
  options.width = width;
  options.height = height;
  if (kBrowser) (void)game.release();  // the page's frames go on using it after Run has handed them over
  const int result = SdlWindow::Run(engine, options);
  engine.Root().DestroyChildren();
  engine.PersistentRoot().DestroyChildren();
  // In the browser the game goes on after Run has returned; its saves are the page's to report.
  if (!kBrowser && result == 0 && services) return ExitStatusAfterQuit(*services);
  return result;
}

}  // namespace wg::app
