// Background loading of the asset archive and look-ups by name.
#include "ui/assets/asset_bundle_service.h"

#include <chrono>

#include "core/game_constants.h"
#include "engine/platform/log.h"
#include "engine/platform/resources.h"
#include "ui/assets/sprite_painter.h"

namespace wg {
namespace {
// The kind under which pictures are filed in the archive; the look-up by name and the listing for
// the general atlas must use the same one.
constexpr const char* kPictureKind = "picture";
// Guards both the factory map and the order list. Their accessors hand out bare references without
// locking, so a caller takes this lock first and holds it while using them.
std::mutex g_templatesMutex;
// A function-local static is built on first use, so a registration made during static
// initialisation of another source file finds a live map.
std::map<std::string, AssetBundleService::TemplateFactory>& Templates() {
  static std::map<std::string, AssetBundleService::TemplateFactory> templates;
  return templates;
}
// Kept beside the map because a std::map iterates by key and would lose the order of registration.
std::vector<std::string>& TemplateOrder() {
  static std::vector<std::string> order;
  return order;
}

// Nine-slice borders of the button and panel faces.
SliceBorder BorderOf(const std::string& name) {
  // rfind with position 0 matches only at the start of the name, so this is a prefix test; "Panel"
  // must match in full.
  if (name.rfind("Button_", 0) == 0 || name == "Panel") return SliceBorder{40, 40, 40, 40};
  return {};
}
}  // namespace

// Registering a name again replaces its factory but keeps its first place in the order.
void AssetBundleService::RegisterTemplate(const std::string& name, TemplateFactory factory) {
  std::lock_guard lock(g_templatesMutex);
  // Must come before the assignment below, which inserts the name and would make it look already
  // known.
  if (Templates().find(name) == Templates().end()) TemplateOrder().push_back(name);
  Templates()[name] = std::move(factory);
}

std::vector<std::string> AssetBundleService::RegisteredTemplateNames() {
  std::lock_guard lock(g_templatesMutex);
  return TemplateOrder();
}

bool AssetBundleService::HasTemplate(const std::string& name) {
  std::lock_guard lock(g_templatesMutex);
  return Templates().find(name) != Templates().end();
}

std::filesystem::path AssetBundleService::ArchivePath(const std::filesystem::path& dataFolder) {
  return dataFolder / kArchiveFolder / kArchiveFile;
}

AssetBundleService::AssetBundleService(std::optional<std::filesystem::path> archive)
    : _archive(archive ? *archive : ArchivePath(Resources::Global().DataFolder())) {}

// Waits for a running read before the members go away.
AssetBundleService::~AssetBundleService() {
  if (_loading.valid()) _loading.wait();
  UnregisterInstance();
}

void AssetBundleService::Awake() { RegisterInstance(); }

void AssetBundleService::OnDestroy() { UnregisterInstance(); }

// Starts at most one load. A valid future means a read is still pending or its result has not been
// taken yet.
void AssetBundleService::Start() {
  if (GameConstants::BundleLoadType != AssetBundleLoadType::STREAMING_ASSETS) return;
  if (mainAssetBundleLoaded || _loading.valid()) return;
  if (!_background) {
    LoadNow();
    return;
  }
  // The path is captured by copy and Read is static, so the worker thread touches no member of the
  // service.
  _loading = std::async(std::launch::async, [path = _archive] { return Read(path); });
}

void AssetBundleService::Update(float) {
  // Waiting zero seconds only polls, so the frame never blocks here. Taking the result with get()
  // makes the future invalid, and later frames leave at the first test.
  if (!_loading.valid() || _loading.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  Take(_loading.get());
}

// Does nothing once the archive is loaded; after a failure another call reads the file again.
bool AssetBundleService::LoadNow() {
  if (!mainAssetBundleLoaded) Take(Read(_archive));
  return mainAssetBundleLoaded;
}

// May run on the worker thread, so the error travels with the result and is stored and logged
// later by Take.
AssetBundleService::Loaded AssetBundleService::Read(const std::filesystem::path& archive) {
  Loaded out;
  out.pack = AssetPack::Open(archive, &out.error);
  return out;
}

void AssetBundleService::Take(Loaded loaded) {
  if (!loaded.pack) {
    // The boot waits for the archive without limit; say why it will not come.
    _loadError = loaded.error;
    Log::Error("The asset archive cannot be loaded: " + loaded.error);
    return;
  }
  // The pack is stored first because the font look-up reads it, and the loaded flag is set last. A
  // missing or undecodable font leaves the default font alone and does not fail the load.
  mainAssetBundle = std::move(loaded.pack);
  // The font is rasterised here, on the main thread: the TrueType library keeps per-thread state.
  if (const auto* font = mainAssetBundle->Find(kFontName, "font")) _font = Font::Decode(*font->bytes);
  if (_font) Font::SetDefault(_font);
  mainAssetBundleLoaded = true;
}

std::unique_ptr<Node> AssetBundleService::LoadTemplateAsset(const std::string& name, GameContext& context) const {
  if (!mainAssetBundleLoaded) return nullptr;
  TemplateFactory factory;
  {
    std::lock_guard lock(g_templatesMutex);
    auto it = Templates().find(name);
    if (it == Templates().end()) return nullptr;
    // The factory is copied so that it runs after the lock is released. A factory that asked for
    // or registered a template while the lock was held would deadlock, as the mutex is not
    // recursive.
    factory = it->second;
  }
  auto node = factory(context);
  if (node && node->Name() != name) node->SetName(name);
  return node;
}

std::shared_ptr<AudioClip> AssetBundleService::LoadAudioClip(const std::string& name) const {
  if (!mainAssetBundleLoaded) return nullptr;
  const auto* entry = mainAssetBundle->Find(name, "audio");
  if (entry == nullptr) return nullptr;
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->bytes = entry->bytes;
  clip->lengthSeconds = ClipLengthSeconds(*entry->bytes);
  return clip;
}

// Tries the cache, then the archive's picture, then the painter. An archive picture therefore
// takes precedence over a painted one of the same name. Before the archive is loaded nothing is
// cached, so an early null does not stick.
std::shared_ptr<Sprite> AssetBundleService::LoadSprite(const std::string& name) {
  if (!mainAssetBundleLoaded || name.empty()) return nullptr;
  // The current theme goes into the key along with the name, as a painted picture may differ
  // between themes.
  const std::string key = SpritePainter::CacheKey(name, Look::CurrentTheme());
  auto it = _sprites.find(key);
  if (it != _sprites.end()) return it->second;
  // Kept even when null, so a picture that cannot be decoded is tried (and logged) once.
  auto& sprite = _sprites[key];
  sprite = DecodePicture(name);
  if (!sprite) {
    // Only painted pictures get nine-slice borders here; decoded ones are made without them.
    if (auto picture = SpritePainter::Paint(name))
      sprite = MakeSprite(name, std::make_shared<Texture>(std::move(*picture)), BorderOf(name));
  }
  return sprite;
}

// Dereferences the archive unchecked, so callers must first make sure it is loaded. A missing
// entry is normal and is not logged, since the painter may supply the picture.
std::shared_ptr<Sprite> AssetBundleService::DecodePicture(const std::string& name) const {
  const auto* entry = mainAssetBundle->Find(name, kPictureKind);
  if (entry == nullptr) return nullptr;
  auto bitmap = Bitmap::Decode(*entry->bytes);
  if (!bitmap) {
    // The build checks every picture; this is a damaged archive or a front end without a decoder.
    Log::Error("The picture \"" + name + "\" of the asset archive cannot be decoded");
    return nullptr;
  }
  return MakeSprite(name, std::make_shared<Texture>(std::move(*bitmap), Texture::WithHalvings{}));
}

std::string AssetBundleService::LoadText(const std::string& name) const {
  if (!mainAssetBundleLoaded) return {};
  const auto* entry = mainAssetBundle->Find(name, "text");
  return entry ? std::string(entry->bytes->begin(), entry->bytes->end()) : std::string();
}

std::shared_ptr<Texture> AssetBundleService::LoadTexture(const std::string& name) {
  auto sprite = LoadSprite(name);
  return sprite ? sprite->texture : nullptr;
}

// Built on the first call after the archive is loaded and then reused. Earlier calls return null
// and build nothing, so a later call can still succeed.
std::shared_ptr<SpriteAtlas> AssetBundleService::GeneralAtlas() {
  if (!_general && mainAssetBundleLoaded) {
    _general = std::make_shared<SpriteAtlas>("General");
    for (const auto& n : SpritePainter::GeneralSpriteNames()) _general->Add(LoadSprite(n));
    // A name that is also in the painter's list yields the same cached sprite, not a second
    // decode.
    for (const auto& n : mainAssetBundle->Names(kPictureKind)) {
      if (auto sprite = LoadSprite(n)) _general->Add(std::move(sprite));
    }
  }
  return _general;
}

std::shared_ptr<SpriteAtlas> AssetBundleService::SlicesAtlas() {
  if (!_slices && mainAssetBundleLoaded) {
    _slices = std::make_shared<SpriteAtlas>("Slices");
    for (const auto& n : SpritePainter::SliceSpriteNames()) _slices->Add(LoadSprite(n));
  }
  return _slices;
}

}  // namespace wg
