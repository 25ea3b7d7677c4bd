// The screen manager: moves, the chapter picture, the energy offer, the boot routine, the navigator.
#include "shell/screens/screen_manager.h"

#include "engine/platform/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/transform_extension.h"
#include "engine/scene/tween.h"
#include "engine/scene/widgets.h"
#include "game/game_services.h"
#include "shell/popup/notification_manager.h"
#include "shell/popup/popup_manager.h"
#include "shell/screens/game_screen_view_model.h"
#include "shell/screens/home_screen_view_model.h"
#include "shell/top_bar/currency_bars.h"
#include "shell/top_bar/top_bar_view_model.h"
#include "ui/assets/asset_bundle_service.h"
#include "ui/assets/chapter_backdrop_painter.h"
#include "ui/assets/my_template_manager.h"
#include "ui/audio/audio_manager.h"
#include "ui/game_context.h"
#include "ui/look.h"

namespace wg {

// Runs the two game screens and what goes with them: the boot, the chapter picture and the calls
// other views make as navigator. A routine started in Start waits until the archive and the
// account are ready, then Boot builds the top bar, moves to home, starts the music and sets the
// picture; BootAgain does the same at once. Later moves go through MoveToScreen, which builds a
// missing screen from its template, shows it, hides the one before and raises OnScreenChanged.
// Screens and top bar are looked up among the children of `screens` each time they are needed,
// while currentScreen and currentScreenType hold the state shared between moves.
void ScreenManager::Awake() {
  RegisterInstance();
  // The callback captures this object, so the subscription is kept in a member and OnDestroy
  // resets it before the object goes.
  if (Engine* engine = Engine::Current())
    _canvasResized = engine->OnCanvasResized.Subscribe([this](Vector2) { FitChapterImage(); });
}

void ScreenManager::Start() {
  if (Engine* engine = Engine::Current()) engine->SetTargetFrameRate(60);
  if (fadeBackground) fadeBackground->GetNode()->SetActive(false);
  GetNode()->StartRoutine(BootRoutine());
}

void ScreenManager::OnDestroy() {
  _canvasResized.Reset();
  UnregisterInstance();
}

void ScreenManager::Update(float) {
  // Real time: an advertisement on screen runs its own clock whatever the game's time scale.
  if (Engine* engine = Engine::Current(); engine && context) context->services.Update(engine->UnscaledDeltaTime());
}

// A load error counts as ready, so that the waiting routine wakes up and can quit instead of
// waiting for an archive that will not come. Callers must therefore still test
// MainAssetBundleLoaded before building anything. With no context or no archive service yet the
// answer is false.
bool ScreenManager::ReadyToBoot() const {
  const AssetBundleService* bundle = context ? context->assets : nullptr;
  if (bundle && !bundle->LoadError().empty()) return true;
  return bundle && bundle->MainAssetBundleLoaded() && context->services.account->IsReady();
}

Routine ScreenManager::BootRoutine() {
  // Whichever comes last, the archive or the player record; the time scale of the consent panel does not
  // stop this frame-by-frame test.
  // The archive's loader may come after the shell (a test holding it back): it is read from the context.
  if (_booted) co_return;
  co_await WaitUntil([this] { return _booted || ReadyToBoot(); });
  // Tested again after the wait, because BootAgain may have booted the shell in the meantime; a
  // second Boot would add a second top bar.
  if (_booted) co_return;
  if (!context->assets->MainAssetBundleLoaded()) {
    // Gone since start-up checked it: end the run rather than wait on a blank window for ever.
    Log::Error("The asset archive could not be loaded: " + context->assets->LoadError());
    if (Engine* engine = Engine::Current()) engine->Quit();
    co_return;
  }
  Boot(false);
}

void ScreenManager::BootAgain() {
  // ReadyToBoot is also true after a failed load, hence the separate test that the archive is
  // really there. The `_booted` flag makes a repeated call do nothing.
  if (_booted || !ReadyToBoot() || !context->assets->MainAssetBundleLoaded()) return;
  Boot(true);
}

void ScreenManager::Boot(bool again) {
  // The top bar is built before the first move, so that MoveToScreen already finds it and can put
  // it above the new screen.
  Node* topBarNode =
      TransformExtension::InstantiateElement(screens, MyTemplateManager::LoadTemplate(kTopBarTemplate, *context));
  if (auto* topBar = topBarNode ? topBarNode->GetComponent<TopBarViewModel>() : nullptr) topBar->Bind(*context, *this);
  MoveToScreen(ScreenType::SCREEN_HOME, {});
  if (auto* home = dynamic_cast<HomeScreenViewModel*>(currentScreen); home && again) home->SkipEntry();
  AudioManager* audio = context->audio;
  // On a first boot the music is started whatever is playing; on a repeated one only if it is not
  // playing already, so a rebuild of the views does not restart the track.
  if (audio && !(again && audio->IsAudioPlaying(AudioDataReference::AudioID::BACKGROUND_MUSIC)))
    audio->PlayAudioBGM(AudioDataReference::AudioID::BACKGROUND_MUSIC, true, 1.0f);
  if (background) background->SetSprite(GetChapterImage(context->services.account->GetCurrentChapter(false)));
  // Set last: until here the back key is ignored and Booted() is false, so nobody acts on a
  // half-built shell.
  _booted = true;
}

// The screens and the top bar are children of `screens`; a destroyed one is no longer there for the mover.
template <typename View>
View* LiveChild(const Node* screens) {
  // Searches direct children only and returns the first live match, or null, which callers take as
  // "not built".
  if (screens == nullptr) return nullptr;
  for (const auto& child : screens->Children()) {
    if (auto* view = child->GetComponent<View>(); view && !child->IsDestroyed()) return view;
  }
  return nullptr;
}

BaseScreenViewModel* ScreenManager::HomeScreen() const { return LiveChild<HomeScreenViewModel>(screens); }

GameScreenViewModel* ScreenManager::GameScreen() const { return LiveChild<GameScreenViewModel>(screens); }

TopBarViewModel* ScreenManager::TopBar() const { return LiveChild<TopBarViewModel>(screens); }

// An existing live screen is reused and a missing one is built first. Moving to the screen already
// shown calls Show again with the new data and skips Hide, because prevScreen and currentScreen
// are then the same.
void ScreenManager::MoveToScreen(ScreenType screenType, const ScreenData& data) {
  prevScreen = currentScreen;
  currentScreenType = screenType;
  BaseScreenViewModel* target = nullptr;
  if (screenType == ScreenType::SCREEN_HOME) {
    target = HomeScreen();
    if (target == nullptr) {
      Node* node = TransformExtension::InstantiateElement(
          screens, MyTemplateManager::LoadTemplate(kHomeScreenTemplate, *context));
      auto* home = node ? node->GetComponent<HomeScreenViewModel>() : nullptr;
      if (home) {
        // Home gets its manager before Bind, so it is already set while Bind runs; the common
        // assignment further down comes too late for that.
        home->screenManager = this;
        home->Bind(context);
      }
      target = home;
    }
  } else {
    target = GameScreen();
    if (target == nullptr) {
      Node* node = TransformExtension::InstantiateElement(
          screens, MyTemplateManager::LoadTemplate(kGameScreenTemplate, *context));
      target = node ? node->GetComponent<GameScreenViewModel>() : nullptr;
    }
  }
  if (target == nullptr) {
    Log::Error("MoveToScreen: the screen's template is missing");
    return;
  }
  target->screenManager = this;
  // The top bar stays above every screen.
  if (TopBarViewModel* topBar = TopBar()) topBar->GetNode()->SetAsLastSibling();
  currentScreen = target;
  // The new screen is shown before the old one is hidden. Listeners of OnScreenChanged come last,
  // when currentScreen is the new screen and prevScreen is cleared.
  currentScreen->Show(data);
  if (prevScreen && prevScreen != currentScreen) prevScreen->Hide();
  prevScreen = nullptr;
  OnScreenChanged.Invoke(currentScreenType);
}

std::string ScreenManager::ChapterImageName(int chapter) {
  // Wraps any chapter into 1 to 10. Chapter 10 gives 9 + 1 = 10 and chapter 11 gives 0 + 1 = 1.
  // The extra + 10 is for numbers below 1, as the remainder of a negative number is not positive
  // in C++: chapter 0 gives -1, then 9, then picture 10.
  const int wrapped = ((chapter - 1) % 10 + 10) % 10 + 1;
  return ChapterBackdropPainter::PictureName(wrapped, Look::CurrentTheme());
}

std::shared_ptr<Sprite> ScreenManager::GetChapterImage(int chapter) const {
  AssetBundleService* bundle = context ? context->assets : nullptr;
  const Engine* engine = Engine::Current();
  // The width is part of how the picture is chosen, so the same chapter can give another sprite
  // after a resize. Without an engine the standard canvas width is used.
  const float width = engine ? engine->CanvasSize().x : Engine::kCanvasWidth;
  return bundle ? bundle->LoadSprite(ChapterBackdropPainter::NameForCanvas(ChapterImageName(chapter), width)) : nullptr;
}

void ScreenManager::FitChapterImage() {
  // Before Boot has set a first picture there is nothing to refit, and the account is not asked
  // for a chapter.
  if (background == nullptr || background->GetSprite() == nullptr || context == nullptr) return;
  std::shared_ptr<Sprite> fitted = GetChapterImage(context->services.account->GetCurrentChapter(false));
  // The same sprite means the new width needs no other picture. Stopping here also keeps the
  // picture on screen from being dropped from the cache.
  if (fitted == nullptr || fitted == background->GetSprite()) return;
  ForgetWidePicture(background->GetSprite());
  background->SetSprite(std::move(fitted));
}

void ScreenManager::ForgetWidePicture(const std::shared_ptr<Sprite>& picture) const {
  // The portrait pictures stay in the archive's cache; one painted for a wider canvas is let go once it is off
  // the screen, or a window dragged through many widths would keep them all.
  if (picture && context && context->assets &&
      picture->name.find(ChapterBackdropPainter::kWidthMark) != std::string::npos)
    context->assets->ForgetSprite(picture->name);
}

void ScreenManager::ChangeChapterImage() {
  if (background == nullptr || fadeBackground == nullptr) return;
  ForgetWidePicture(background->GetSprite());
  // The old picture must be handed to the fade image before the background takes the new one. The
  // fade image then covers the background at full opacity and thins out to reveal it.
  fadeBackground->SetSprite(background->GetSprite());
  fadeBackground->GetNode()->SetActive(true);
  // The previous fade left the alpha at 0, so it is put back to 1 or the next fade would show
  // nothing.
  fadeBackground->SetColor(Color{1, 1, 1, 1});
  background->SetSprite(GetChapterImage(context->services.account->GetCurrentChapter(false)));
  Animate::Fade(fadeBackground, 0, kChapterFadeSeconds).OnComplete([this] {
    fadeBackground->GetNode()->SetActive(false);
  });
}

void ScreenManager::OnChapterChange() { GetNode()->StartRoutine(ChapterChangeRoutine()); }

Routine ScreenManager::ChapterChangeRoutine() {
  ChangeChapterImage();
  // Longer than the one-second fade, so the new picture is fully visible before the level starts.
  // The game screen is looked up only after the wait, as the player may have gone home by then.
  co_await Wait(2.0f);
  if (GameScreenViewModel* game = GameScreen()) game->StartGame();
}

void ScreenManager::ShowEnergyOffer() {
  GameServices& services = context->services;
  const ConfigDataModel& config = services.config->ConfigDataModel();
  // The daily cap comes from the configuration, and the popup is given the same configured amount
  // of energy that it offers as the reward.
  if (services.ads->IsRewardAdsAvailable(AdsPlacement::REWARD_ENERGY, config.REWARD_ADS_ENERGY_CAP_PER_DAY)) {
    OpenPopup(PopupType::POPUP_REWARD_ADS, PopupData{RewardItemModel(CommodityType::ENERGY, config.REWARD_ADS_ENERGY)});
    return;
  }
  ShowToast(NotificationToastType::NOT_ENOUGH_ENERGY, "");
}

void ScreenManager::OnBackWithoutPopup() {
  if (!_booted) return;
  if (currentScreenType == ScreenType::SCREEN_GAME) {
    LeaveGameForHome();
    return;
  }
  OpenPopup(PopupType::POPUP_QUIT_GAME, {});
}

void ScreenManager::LeaveGameForHome() {
  // Saved first: leaving by the home button or the back key must not lose the board.
  if (auto* game = dynamic_cast<GameScreenViewModel*>(currentScreen)) game->LeaveLevel();
  MoveToScreen(ScreenType::SCREEN_HOME, {});
}

// --- INavigator ---

void ScreenManager::OpenPopup(PopupType type, const PopupData& data) {
  if (popupManager) popupManager->OpenPopup(type, data);
}

bool ScreenManager::HasOpeningPopup() const { return popupManager && popupManager->HasOpeningPopup(); }

void ScreenManager::MoveToScreen(ScreenType screen, GameType gameType) {
  // The game type is passed on only for a move to the game screen; home gets empty data whatever
  // the caller gave.
  MoveToScreen(screen, screen == ScreenType::SCREEN_GAME ? ScreenData{gameType} : ScreenData{});
}

void ScreenManager::ShowToast(NotificationToastType type, const std::string& text) {
  if (notificationManager) notificationManager->ShowToastOfType(type, *context->services.localization, text);
}

void ScreenManager::ShowToastNotification(NotificationToastType type, const std::string& title,
                                          const std::string& description) {
  if (notificationManager) notificationManager->ShowToastNotification(type, title, description);
}

Node* ScreenManager::GetCurrencyTarget(CommodityType type) {
  TopBarViewModel* topBar = TopBar();
  // Callers must accept null: there is no target before the top bar is built, nor for a commodity
  // other than energy and coins.
  if (topBar == nullptr) return nullptr;
  if (type == CommodityType::ENERGY) return topBar->energyBarViewModel->GetNode();
  if (type == CommodityType::COIN) return topBar->GoldViewModel->GetNode();
  return nullptr;
}

const std::vector<std::string>* ScreenManager::CurrentBonusWords() const {
  if (CurrentScreenType() != ScreenType::SCREEN_GAME) return nullptr;
  GameScreenViewModel* game = GameScreen();
  return game && game->gameViewModel ? game->gameViewModel->GetBonusWordList() : nullptr;
}

}  // namespace wg
