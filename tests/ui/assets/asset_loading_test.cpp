// The asset archive, templates by name, atlas bindings and the pictures.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/backend/headless/headless_host.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/platform/memory_key_value_store.h"
#include "engine/platform/random.h"
#include "game/game_services.h"
#include "tests/support/test_paths.h"
#include "ui/assets/asset_bundle_service.h"
#include "ui/assets/atlas_binding.h"
#include "ui/assets/my_template_manager.h"
#include "ui/assets/sprite_painter.h"
#include "ui/game_context.h"

namespace wg {
namespace {

// Runs asset lookups against the shipped archive. The fixture registers templates, hangs an
// AssetBundleService in a headless host's tree, starts the game services and joins both in a
// GameContext. Its tests load the archive either over stepped frames (LoadInBackground) or at once
// (LoadNow), then ask the bundle, the template manager or the atlas bindings for things by name.
// The last two tests need no fixture: one paints sprites directly, the other opens small
// hand-written archives.
std::filesystem::path ShippedArchive() { return AssetBundleService::ArchivePath(test::ShippedDataDir()); }

// Members die in reverse order: the host with its nodes goes first, then the context, then the
// services the context was built from. Keep that order when adding members.
class AssetLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAtlasBindingTemplates();
    // Registration is static, so it needs no bundle and can run before one exists.
    AssetBundleService::RegisterTemplate("DebugMenu", [](GameContext&) {
      auto menu = std::make_unique<Node>("DebugMenu");
      menu->AddChild("CheatWinLevel");
      return menu;
    });
    bundle = host.Root().AddChild("AssetBundleService")->AddComponent<AssetBundleService>(ShippedArchive());
    std::string error;
    services = GameServices::Start(test::ShippedDataDir(), {Clock::Global(), Random::Engine()},
                                   std::make_unique<MemoryKeyValueStore>(), nullptr, &error);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use the context
    // without checking it.
    ASSERT_NE(services, nullptr) << error;
    context = std::make_unique<GameContext>(GameContext{*services, bundle});
  }
  // The wait alone is not enough: MainAssetBundleLoaded turns true only in a frame stepped after
  // the data is there.
  void LoadInBackground() {
    host.Step();  // the first frame starts the load
    bundle->WaitForLoading();
    host.Step();  // the frame after it arrived sets the flag
  }
  std::unique_ptr<GameServices> services;
  std::unique_ptr<GameContext> context;
  HeadlessHost host;
  AssetBundleService* bundle = nullptr;
};

TEST_F(AssetLoading, TheArchiveLoadsInTheBackgroundFromItsFirstFrameAndHoldsEverySound) {
  EXPECT_FALSE(bundle->MainAssetBundleLoaded());
  EXPECT_EQ(bundle->LoadAudioClip("Button_Sound"), nullptr);  // before it has arrived
  LoadInBackground();
  ASSERT_TRUE(bundle->MainAssetBundleLoaded()) << bundle->LoadError();
  for (const char* name : {"Button_Sound", "Level_Win", "Level_Lose", "backgroundMusic", "soundA", "soundL",
                           "tile_fadeout", "Reward_Box_Open", "tile_connect_6", "ui_menu_popup_01"}) {
    auto clip = bundle->LoadAudioClip(name);
    ASSERT_NE(clip, nullptr) << name;
    // Being found is not enough: a clip whose length came out as 0 fails here too.
    EXPECT_GT(clip->lengthSeconds, 0.05f) << name;
  }
  EXPECT_GE(bundle->LoadAudioClip("backgroundMusic")->lengthSeconds, 30.0f);
  EXPECT_EQ(bundle->LoadAudioClip("NoSuchClip"), nullptr);
  ASSERT_NE(bundle->GameFont(), nullptr);
  EXPECT_NE(bundle->GameFont()->Find(U'W'), nullptr);
}

TEST_F(AssetLoading, RegisteredTemplatesLoadAsIndependentCopiesAndOthersAreRefusedWithAnError) {
  ASSERT_TRUE(bundle->LoadNow());
  // Capturing starts after the load, so the error count below covers template lookups alone.
  LogCapture log;
  auto a = MyTemplateManager::LoadTemplate("DebugMenu", *context);
  auto b = MyTemplateManager::LoadTemplate("DebugMenu", *context);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a.get(), b.get());
  // Renaming a child of the first copy shows that the copies are separate all the way down;
  // different root pointers alone would not rule out shared children.
  a->FindChild("CheatWinLevel")->SetName("Changed");
  EXPECT_NE(b->FindChild("CheatWinLevel"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);

  // The refused name must not be registered by the attempt either, which the count of 0 below
  // checks.
  EXPECT_EQ(MyTemplateManager::LoadTemplate("PopupShopTemplate", *context), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "PopupShopTemplate"));
  // Registering a factory is what registers a name; registering it again keeps one name.
  AssetBundleService::RegisterTemplate("DebugMenu", [](GameContext&) { return std::make_unique<Node>("DebugMenu"); });
  const std::vector<std::string> names = MyTemplateManager::RegisteredNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "DebugMenu"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "PopupShopTemplate"), 0);
  EXPECT_TRUE(MyTemplateManager::IsRegistered("DebugMenu"));
  EXPECT_FALSE(MyTemplateManager::IsRegistered("PopupShopTemplate"));
}

TEST_F(AssetLoading, AtlasBindingsAreCreatedOnFirstUseAndThenReused) {
  ASSERT_TRUE(bundle->LoadNow());
  GeneralAtlasBinding* first = GeneralAtlasBinding::Of(*context);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(GeneralAtlasBinding::Of(*context), first);
  EXPECT_EQ(GeneralAtlasBinding::Instance(), first);
  // Two calls of Of and one of Instance have left a single node under the persistent root, so the
  // later ones created nothing.
  EXPECT_EQ(host.GetEngine().PersistentRoot().ChildCount(), 1u);
  for (const auto& name : {"Hint-Icon", "Fire-Icon", "Shuffle-Icon", "Coin-Icon", "Bolt-Icon", "Music-Icon",
                           "Music-Off", "SoundOn", "SoundOff", "popup_btn_89", "Tx_star_02"}) {
    EXPECT_NE(first->GetSprite(name), nullptr) << name;
  }
  EXPECT_EQ(first->GetSprite(""), nullptr);
  // This sprite belongs to the slices atlas; the general binding must not answer for it.
  EXPECT_EQ(first->GetSprite("BIG_SLICE_60_RED"), nullptr);
  ASSERT_NE(SlicesAtlasBinding::Of(*context), nullptr);
  EXPECT_NE(SlicesAtlasBinding::Of(*context)->GetSprite("BIG_SLICE_60_RED"), nullptr);
  first->GetNode()->Destroy();
  // The step lets the destruction take effect. From here on the pointer in first must not be
  // followed, and comparing it with the new one would prove nothing, since a new object may get
  // the old address.
  host.Step();
  GeneralAtlasBinding* again = GeneralAtlasBinding::Of(*context);
  EXPECT_NE(again, nullptr);  // made anew once the old one is gone
}

TEST_F(AssetLoading, ChapterPicturesAndSpritesAreSharedAndAMissingArchiveIsReported) {
  ASSERT_TRUE(bundle->LoadNow());
  auto one = bundle->LoadSprite("chapter_10");
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(bundle->LoadSprite("chapter_10"), one);
  // The texture lookup and the sprite lookup must end at the same texture object, not at two
  // copies of the picture.
  EXPECT_EQ(bundle->LoadTexture("chapter_10"), one->texture);
  EXPECT_EQ(bundle->LoadSprite("chapter_11"), nullptr);

  LogCapture log;
  // The temporary TempDir removes its folder at the end of this statement, while the path made
  // from it is a separate value. LoadNow therefore gets a path with neither file nor folder behind
  // it.
  auto* broken = host.Root().AddChild("Broken")->AddComponent<AssetBundleService>(test::TempDir().Path() / "none");
  EXPECT_FALSE(broken->LoadNow());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "The asset archive cannot be loaded"));
}

TEST(SpritePainter, EveryNamedPictureIsDrawnWithVisibleAndTransparentPixels) {
  std::vector<std::string> names = SpritePainter::GeneralSpriteNames();
  for (const auto& n : SpritePainter::SliceSpriteNames()) names.push_back(n);
  for (const auto& name : names) {
    const auto picture = SpritePainter::Paint(name);
    ASSERT_TRUE(picture.has_value()) << name;
    int opaque = 0, clear = 0;
    // Pixels are four bytes with alpha last, so the walk starts at 3. Alpha from 1 to 200, as on
    // soft edges, counts as neither opaque nor clear.
    for (size_t i = 3; i < picture->rgba.size(); i += 4) {
      opaque += picture->rgba[i] > 200;
      clear += picture->rgba[i] == 0;
    }
    // Size / 4 is the pixel count and / 10 a tenth of it: a 128 by 128 picture has 65536 bytes,
    // 16384 pixels, and needs more than 1638 opaque ones.
    EXPECT_GT(opaque, static_cast<int>(picture->rgba.size() / 4 / 10)) << name;
    // A result of 0 from rfind with position 0 means the name starts with the prefix. Buttons and
    // the panel may fill their whole picture, so they need no clear pixels.
    if (name.rfind("Button_", 0) != 0 && name != "Panel") {
      EXPECT_GT(clear, 100) << name;
    }
  }
  // The coin reads as gold, the bolt as yellow.
  const Color coin = SpritePainter::Paint("Coin-Icon")->At(64, 40);
  EXPECT_GT(coin.r, 0.85f);
  EXPECT_GT(coin.r - coin.b, 0.3f);
  EXPECT_FALSE(SpritePainter::Paint("NoSuchSprite").has_value());
}

TEST(AssetPackFormat, MalformedArchivesAreRefusedWithAReason) {
  test::TempDir dir;
  struct Case {
    const char* content;
    const char* why;
  };
  // Each row breaks one thing: the leading mark, the end of the index, an entry claiming 99 bytes
  // where 3 follow, and a name that is a number.
  const Case cases[] = {
      {"PNG....", "not an asset archive"},
      {"WGPACK1\n{\"entries\":[", "index line"},
      {"WGPACK1\n{\"entries\":[{\"name\":\"a\",\"kind\":\"audio\",\"offset\":0,\"size\":99}]}\nabc", "past the end"},
      {"WGPACK1\n{\"entries\":[{\"name\":1}]}\n", "malformed index entry"}};
  for (const Case& c : cases) {
    // Opening the file for writing truncates it, so each case replaces the one before under the
    // same name.
    dir.Write("pack", c.content);
    std::string error;
    EXPECT_FALSE(AssetPack::Open(dir / "pack", &error).has_value()) << c.content;
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace wg
