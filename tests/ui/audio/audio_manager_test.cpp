// The audio manager over a recording device and over SDL_mixer's dummy driver.
#include "ui/audio/audio_manager.h"

#include <gtest/gtest.h>

#include "account/account_manager.h"
#include "engine/backend/headless/headless_host.h"
#include "engine/backend/sdl/sdl_audio_device.h"
#include "engine/platform/log.h"
#include "engine/platform/memory_key_value_store.h"
#include "services/analytics/recording_analytics_sink.h"
#include "tests/support/test_paths.h"
#include "ui/assets/asset_bundle_service.h"

namespace wg {
namespace {

using ID = AudioDataReference::AudioID;
using Group = AudioManager::GameAudioType;

// A player record in memory, for its sound and music switches.
struct PlayerSwitches {
  // The members are built in the order they are declared, so the account comes last, after the
  // store, config, inventory and boxes its constructor is given. Moving it up would hand it
  // objects not yet built. Load runs in the body, when all of them stand.
  PlayerSwitches() { account.Load(); }
  MemoryKeyValueStore store;
  // An empty JSON object is enough of a config here. The pointer is dereferenced for the inventory
  // and the account below, so it has to be set before them.
  std::unique_ptr<GameConfigManager> config = GameConfigManager::FromJsonText("{}");
  RecordingAnalyticsSink sink;
  AnalyticManager analytics{sink, Clock::Global()};
  PrizeBoxManager boxes{std::vector<PrizeBoxDataModel>{}, Random::Engine()};
  InventoryManager inventory{store, *config, analytics, Clock::Global()};
  AccountManager account{store, *config, inventory, boxes, Clock::Global()};
};

// Each test gets a fresh host, so the recording device's list of started clips begins empty. The
// manager is first bound with no account, and a test about the player's switches binds it again
// with one.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bundle = host.Root().AddChild("Assets")->AddComponent<AssetBundleService>(
        AssetBundleService::ArchivePath(test::ShippedDataDir()));
    // A failed assertion here keeps the test body from running, so no body meets the audio pointer
    // while it is still null.
    ASSERT_TRUE(bundle->LoadNow());
    audio = host.Root().AddChild("AudioManager")->AddComponent<AudioManager>();
    // With no account there are no switches to ask, and sounds play.
    audio->Bind(bundle, nullptr);
  }
  HeadlessHost host;
  AssetBundleService* bundle = nullptr;
  AudioManager* audio = nullptr;
};

// Checks the table by itself, with no host or manager, so a wrong row shows up here apart from any
// fault in playing.
TEST(AudioTable, IdsNamesAndVolumes) {
  EXPECT_EQ(AudioDataReference::GetAudioData(ID::LEVEL_WIN).nameWithExt, "Level_Win.mp3");
  EXPECT_EQ(AudioDataReference::GetAudioData(ID::LEVEL_WIN).volume, 0.5f);
  EXPECT_EQ(AudioDataReference::GetAudioData(ID::BACKGROUND_MUSIC).volume, 0.4f);
  // TileConnect counts from 1 and lands on consecutive ids: 1 gives id 5 and "soundA", 12 gives id
  // 16 and "soundL". Inserting an id before or among these shifts the numbers and fails the check.
  for (int n = 1; n <= 12; ++n) {
    const auto& e = AudioDataReference::GetAudioData(AudioDataReference::TileConnect(n));
    EXPECT_EQ(static_cast<int>(e.id), 4 + n);
    EXPECT_EQ(e.name, std::string("sound") + static_cast<char>('A' + n - 1));
    EXPECT_EQ(e.volume, 0.2f);
  }
  EXPECT_EQ(AudioDataReference::GetAudioData(ID::SOLVED_WORD).name, "tile_connect_6");
  // The size is pinned, so a new entry in the table needs this number raised with it.
  EXPECT_EQ(AudioDataReference::AudioReference().size(), 26u);
}

// The answers to a press that are not a reward, and the coin landing: each has its entry, a short clip in the
// shipped archive, plays that clip at the table's volume, and stays silent with the sound switched off.
TEST_F(AudioTest, EveryFeedbackSoundHasItsEntryAndAShortClipInTheArchive) {
  // The name serves three times: as the entry's name, as the clip's name in the archive and, with
  // ".wav" added, as the file's name. The idName is the id's own spelling.
  const struct {
    ID id;
    const char* name;
    const char* idName;
  } cases[] = {{ID::REFUSAL, "Refusal", "REFUSAL"},
               {ID::WRONG_WORD, "Wrong_Word", "WRONG_WORD"},
               {ID::COIN_LAND, "Coin_Land", "COIN_LAND"},
               {ID::POPUP_OPEN, "Popup_Open", "POPUP_OPEN"},
               {ID::TIMER_TICK, "Timer_Tick", "TIMER_TICK"}};
  PlayerSwitches switches;
  AccountManager& account = switches.account;
  // Binding again with the account is what lets ToggleSound below reach the manager.
  audio->Bind(bundle, &account);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto& entry = AudioDataReference::GetAudioData(c.id);
    EXPECT_EQ(entry.id, c.id);
    EXPECT_EQ(entry.name, c.name);
    EXPECT_EQ(entry.nameWithExt, std::string(c.name) + ".wav");
    EXPECT_EQ(AudioDataReference::IdName(c.id), c.idName);
    EXPECT_GT(entry.volume, 0.0f);
    EXPECT_LE(entry.volume, 0.6f);  // soft: under the button click
    const auto clip = AssetBundleService::Instance()->LoadAudioClip(c.name);
    // A missing clip ends the whole test, since the lines after it read the clip. The remaining
    // cases are then not run.
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->lengthSeconds, 0.05f);
    EXPECT_LT(clip->lengthSeconds, 0.5f);  // short: an answer, not a tune
    // The device's list grows over the whole loop, so each case counts from where it stands. It is
    // 0 for the first case and 1 for the second, because the muted play adds nothing.
    const size_t before = host.Audio().Started().size();
    audio->PlayAudioSFX(c.id);
    ASSERT_EQ(host.Audio().Started().size(), before + 1);
    EXPECT_EQ(host.Audio().Started().back(), c.name);
    // The host has not been stepped since the play, so the player is still registered and its
    // voice can be read.
    const AudioInfo* player = audio->GetAudioInfo(Group::SFX, c.id);
    ASSERT_NE(player, nullptr);
    EXPECT_FLOAT_EQ(host.Audio().Get(player->GetAudioSource())->volume, entry.volume);
    account.ToggleSound();  // off
    audio->PlayAudioSFX(c.id);
    EXPECT_EQ(host.Audio().Started().size(), before + 1);
    // The toggle flips the switch, so it has to be called in pairs for the next case to begin with
    // the sound on.
    account.ToggleSound();  // on again
  }
}

TEST_F(AudioTest, EveryPlayMakesItsOwnPlayerThatRemovesItselfWhenItsClipEnds) {
  audio->PlayAudioSFX(ID::BUTTON_CLICK);
  audio->PlayAudioSFX(ID::BUTTON_CLICK);  // two quick presses: two overlapping clicks
  // No time has passed yet, so both clicks still sound: a second play of an id neither cuts off
  // the first nor is dropped.
  EXPECT_EQ(host.Audio().PlayingCount(), 2);
  EXPECT_EQ(audio->GetNode()->ChildCount(), 2u);
  EXPECT_EQ(audio->GetNode()->Child(0)->Name(), "SFX_BUTTON_CLICK");
  AudioInfo* second = audio->GetAudioInfo(Group::SFX, ID::BUTTON_CLICK);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetNode(), audio->GetNode()->Child(1));  // the register holds the later player
  EXPECT_TRUE(audio->IsAudioPlaying(ID::BUTTON_CLICK));
  // Even with the extra tenth the click would be over at 0.12 + 0.1 = 0.22 s, so 0.3 s is past its
  // end either way.
  host.StepSeconds(0.3f);  // the click is 0.12 s: removed after its length (+0.1 s when shorter than that)
  EXPECT_EQ(audio->GetNode()->ChildCount(), 0u);
  EXPECT_EQ(host.Audio().PlayingCount(), 0);
  EXPECT_FALSE(audio->IsAudioPlaying(ID::BUTTON_CLICK));
  // The register lets go of the player along with its node, so asking for it gives null and not a
  // pointer to something destroyed.
  EXPECT_EQ(audio->GetAudioInfo(Group::SFX, ID::BUTTON_CLICK), nullptr);
}

TEST_F(AudioTest, TheAccountSwitchesAreHonouredWhenPlaying) {
  PlayerSwitches switches;
  AccountManager& account = switches.account;
  audio->Bind(bundle, &account);
  account.ToggleSound();
  account.ToggleMusic();
  // Both toggles above count on the switches starting on. If the sound had started off, the toggle
  // would have turned it on, and this stops the test before it misleads.
  ASSERT_FALSE(account.EnableSound());
  audio->PlayAudioSFX(ID::LEVEL_WIN);
  audio->PlayAudioBGM(ID::BACKGROUND_MUSIC, true, 1);
  // A play that is switched off makes no player node at all, so there is nothing silent to clean
  // up.
  EXPECT_EQ(audio->GetNode()->ChildCount(), 0u);
  EXPECT_TRUE(host.Audio().Started().empty());
  account.ToggleSound();
  audio->PlayAudioSFX(ID::LEVEL_WIN);
  // The list holds the new effect alone: what was asked for while switched off is dropped and not
  // caught up on later.
  EXPECT_EQ(host.Audio().Started(), std::vector<std::string>{"Level_Win"});
}

TEST_F(AudioTest, MusicFadesInPausesDuringARewardedAdvertisementAndRestartsAfterStopAll) {
  audio->PlayAudioBGM(ID::BACKGROUND_MUSIC, true, 1.0f);
  AudioInfo* music = audio->GetAudioInfo(Group::BGM, ID::BACKGROUND_MUSIC);
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->GetNode()->Name(), "BGM_BACKGROUND_MUSIC");
  const int voice = music->GetAudioSource();
  // The fade begins at zero, before any frame has run. The entry's volume of 0.4 is the target,
  // reached over the 1 s passed above: half way through it is 0.4 × 0.5 = 0.2.
  EXPECT_EQ(host.Audio().Get(voice)->volume, 0);
  EXPECT_TRUE(host.Audio().Get(voice)->loop);
  host.StepSeconds(0.5f);
  EXPECT_NEAR(host.Audio().Get(voice)->volume, 0.2f, 0.01f);
  // This makes 1.1 s in all, past the fade's end, so the volume has to rest at the target and not
  // climb beyond it.
  host.StepSeconds(0.6f);
  EXPECT_NEAR(host.Audio().Get(voice)->volume, 0.4f, 1e-4);

  // An effect is started beside the music to show that the advertisement's pause touches the music
  // group only.
  audio->PlayAudioSFX(ID::REWARD_BOX_OPEN);
  const int effect = audio->GetAudioInfo(Group::SFX, ID::REWARD_BOX_OPEN)->GetAudioSource();
  audio->OnRewardAdsShowing(AdsPlacement::REWARD_COIN);
  EXPECT_TRUE(audio->IsAudioPausing(ID::BACKGROUND_MUSIC));
  EXPECT_TRUE(host.Audio().IsPaused(voice));
  EXPECT_FALSE(host.Audio().IsPaused(effect));  // effects go on
  audio->OnRewardAdsClosed(AdsPlacement::REWARD_COIN);
  EXPECT_FALSE(host.Audio().IsPaused(voice));  // resumed where it was: the same voice
  EXPECT_TRUE(audio->IsAudioPlaying(ID::BACKGROUND_MUSIC));

  // With a fade of 0 the voice ends within the call, with no frame needed.
  audio->StopAllAudioBGM(0);
  EXPECT_FALSE(host.Audio().IsPlaying(voice));
  EXPECT_FALSE(audio->IsAudioPlaying(ID::BACKGROUND_MUSIC));
  // The player is looked up anew after the restart, since the one found earlier belonged to the
  // stopped voice.
  audio->PlayAudioBGM(ID::BACKGROUND_MUSIC, true, 1.0f);
  const int again = audio->GetAudioInfo(Group::BGM, ID::BACKGROUND_MUSIC)->GetAudioSource();
  EXPECT_NE(again, voice);
  EXPECT_EQ(host.Audio().Get(again)->volume, 0);  // from the start, fading in again
}

TEST_F(AudioTest, FadingOutStopsAfterTheFadeAndAMissingClipIsLogged) {
  audio->PlayAudio(Group::BGM, ID::BACKGROUND_MUSIC, 1, true, 0);
  AudioInfo* music = audio->GetAudioInfo(Group::BGM, ID::BACKGROUND_MUSIC);
  const int voice = music->GetAudioSource();
  audio->StopAllAudioBGM(1.0f);
  // Two states part here: the manager reports the music as stopped from the call on, while the
  // device goes on sounding it until the fade has run out.
  EXPECT_FALSE(audio->IsAudioPlaying(ID::BACKGROUND_MUSIC));  // stopped at once as far as the game is concerned
  host.StepSeconds(0.5f);
  EXPECT_TRUE(host.Audio().IsPlaying(voice));
  // Half of the 1 s fade has passed, so the table's 0.4 has come down to 0.2.
  EXPECT_NEAR(host.Audio().Get(voice)->volume, 0.2f, 0.01f);
  host.StepSeconds(0.6f);
  EXPECT_FALSE(host.Audio().IsPlaying(voice));

  // The capture has to exist before the failing play, or the message would go by unrecorded.
  LogCapture log;
  audio->PlayAudio(Group::SFX, ID::NONE, 1, false, 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "SoundManager.TryLoadAudio error load audio type: SFX id: NONE"));
  // Zero children shows two things: the failed play left no player behind, and the faded music's
  // player has been removed as well.
  EXPECT_EQ(audio->GetNode()->ChildCount(), 0u);
}

TEST_F(AudioTest, ASecondManagerDestroysItselfAndTheFirstSurvivesSceneLoads) {
  auto* second = host.Root().AddChild("Another")->AddComponent<AudioManager>();
  EXPECT_EQ(AudioManager::Instance(), audio);
  EXPECT_TRUE(second->GetNode()->IsDestroyed());
  // SetUp added the manager under the ordinary root, so finding it under the persistent root shows
  // that it moved there by itself.
  EXPECT_EQ(audio->GetNode()->Parent(), &host.GetEngine().PersistentRoot());
}

TEST(SdlMixerAudio, PlaysPausesAndStopsOnTheDummyDriver) {
  HeadlessHost host;
  // Declared after the host, the device is destroyed before it. The host therefore must have let
  // go of the device by the end of the test.
  SdlMixerAudioDevice device;
  // A machine where the device cannot open skips the test and does not fail it.
  if (!device.IsOpen()) GTEST_SKIP() << "no audio driver at all";
  host.GetEngine().SetAudio(&device);
  auto* bundle = host.Root().AddChild("Assets")->AddComponent<AssetBundleService>(
      AssetBundleService::ArchivePath(test::ShippedDataDir()));
  ASSERT_TRUE(bundle->LoadNow());
  auto* audio = host.Root().AddChild("AudioManager")->AddComponent<AudioManager>();
  audio->Bind(bundle, nullptr);
  audio->PlayAudioBGM(ID::BACKGROUND_MUSIC, true, 0);
  const int voice = audio->GetAudioInfo(Group::BGM, ID::BACKGROUND_MUSIC)->GetAudioSource();
  EXPECT_TRUE(device.IsPlaying(voice));
  audio->PauseAllAudioBGM();
  EXPECT_TRUE(device.IsPaused(voice));
  audio->UnPauseAllAudioBGM();
  EXPECT_FALSE(device.IsPaused(voice));
  audio->StopAudioBGM(ID::BACKGROUND_MUSIC);
  EXPECT_FALSE(device.IsPlaying(voice));
  // The order matters: the nodes of both roots go first, then a step lets the removal run while
  // the device is still attached, and only then is the device detached. The persistent root needs
  // its own call because the manager lives there.
  host.GetEngine().Root().DestroyChildren();
  host.GetEngine().PersistentRoot().DestroyChildren();
  host.Step();
  host.GetEngine().SetAudio(nullptr);
}

}  // namespace
}  // namespace wg
