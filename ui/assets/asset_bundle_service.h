// The main asset archive: loaded in the background on the service's first frame, then handing out
// templates, audio clips, textures and sprites by name.
#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/registered_instance.h"
#include "engine/scene/audio_device.h"
#include "engine/scene/component.h"
#include "engine/scene/font.h"
#include "engine/scene/node.h"
#include "engine/scene/texture.h"
#include "ui/assets/asset_pack.h"

namespace wg {

struct GameContext;

class AssetBundleService : public RegisteredInstance<AssetBundleService>, public Component {
 public:
  // The view templates of the archive are C++ factories, registered by the view layers. Registering a
  // factory registers its name: there is no other list of templates. A factory is handed the context the
  // view will use, so the view never reaches for a global.
  using TemplateFactory = std::function<std::unique_ptr<Node>(GameContext&)>;
  static void RegisterTemplate(const std::string& name, TemplateFactory factory);
  // The names of the registered factories, in the order they were first registered.
  [[nodiscard]] static std::vector<std::string> RegisteredTemplateNames();
  [[nodiscard]] static bool HasTemplate(const std::string& name);

  static constexpr const char* kArchiveFolder = "Android";
  static constexpr const char* kArchiveFile = "mainab.hirez";
  static constexpr const char* kFontName = "GameFont";
  // The archive of a data folder: <data>/Android/mainab.hirez.
  static std::filesystem::path ArchivePath(const std::filesystem::path& dataFolder);

  // Reads the archive at `archive` (default: the global data folder's).
  explicit AssetBundleService(std::optional<std::filesystem::path> archive = std::nullopt);
  ~AssetBundleService() override;

  void Awake() override;
  void Start() override;
  void Update(float deltaTime) override;
  void OnDestroy() override;

  [[nodiscard]] bool MainAssetBundleLoaded() const { return mainAssetBundleLoaded; }
  // A new live copy of the template, else null (also before the archive is loaded).
  [[nodiscard]] std::unique_ptr<Node> LoadTemplateAsset(const std::string& name, GameContext& context) const;
  // A new copy of the clip, else null.
  [[nodiscard]] std::shared_ptr<AudioClip> LoadAudioClip(const std::string& name) const;
  // Shared, not copied; made on first request: the archive's picture of that name if it has one
  // (decoded once), else the one drawn in code.
  [[nodiscard]] std::shared_ptr<Texture> LoadTexture(const std::string& name);
  [[nodiscard]] std::shared_ptr<Sprite> LoadSprite(const std::string& name);
  // Lets go of a picture no longer needed here (a backdrop painted for a canvas of another shape); whoever
  // still holds it keeps it, and the next LoadSprite makes it again.
  void ForgetSprite(const std::string& name) { _sprites.erase(name); }
  // A text entry of the archive (the licences shipped beside the pictures and the font), else empty.
  [[nodiscard]] std::string LoadText(const std::string& name) const;
  static constexpr const char* kPicturesLicense = "PicturesLicense";
  static constexpr const char* kPicturesAttribution = "PicturesAttribution";
  static constexpr const char* kFontLicense = "FontLicense";
  [[nodiscard]] std::shared_ptr<Font> GameFont() const { return _font; }
  // The atlases the bindings hold.
  [[nodiscard]] std::shared_ptr<SpriteAtlas> GeneralAtlas();
  [[nodiscard]] std::shared_ptr<SpriteAtlas> SlicesAtlas();
  // Why the archive could not be loaded, if it could not.
  [[nodiscard]] const std::string& LoadError() const { return _loadError; }

  // Blocks until a background load started by Start has finished; the next Update takes its result.
  void WaitForLoading() const {
    if (_loading.valid()) _loading.wait();
  }
  // Loads now, on this thread (tests and tools).
  bool LoadNow();
  // Off: the first frame loads the archive on the main thread, so that stepped
  // headless runs see it on their first frame. On by default.
  static void SetBackgroundLoading(bool background) { _background = background; }

 private:
  struct Loaded {
    std::optional<AssetPack> pack;
    std::string error;
  };
  static Loaded Read(const std::filesystem::path& archive);
  void Take(Loaded loaded);
  // The archive's picture of that name decoded, else null.
  [[nodiscard]] std::shared_ptr<Sprite> DecodePicture(const std::string& name) const;
#ifdef __EMSCRIPTEN__
  static inline bool _background = false;  // no threads in the browser: the first frame loads the archive
#else
  static inline bool _background = true;
#endif

  std::filesystem::path _archive;
  std::future<Loaded> _loading;
  std::optional<AssetPack> mainAssetBundle;
  bool mainAssetBundleLoaded = false;
  std::shared_ptr<Font> _font;
  std::string _loadError;
  std::map<std::string, std::shared_ptr<Sprite>> _sprites;
  std::shared_ptr<SpriteAtlas> _general;
  std::shared_ptr<SpriteAtlas> _slices;
};

}  // namespace wg
