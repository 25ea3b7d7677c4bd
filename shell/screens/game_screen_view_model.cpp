// The game screen.
#include "shell/screens/game_screen_view_model.h"

#include <memory>

#include "core/word_search_utils.h"
#include "engine/platform/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/transform_extension.h"
#include "engine/scene/tween.h"
#include "engine/scene/widgets.h"
#include "game/game_services.h"
#include "shell/ads/simulated_ad_panel.h"
#include "shell/screens/level_end_view_model.h"
#include "shell/screens/screen_manager.h"
#include "shell/top_bar/safe_area.h"
#include "shell/top_bar/top_bar_view_model.h"
#include "ui/assets/my_template_manager.h"
#include "ui/boost/boost_item_view_model.h"
#include "ui/boost/boost_view_model.h"
#include "ui/game_context.h"
#include "ui/look.h"
#include "ui/navigator.h"
#include "ui/reward/reward_choice.h"
#include "ui/tutorial/tutorial_notices.h"
#include "ui/widgets/layout_helpers.h"
#include "ui/widgets/ui_builders.h"
#include "wordsearch/view/board_view_model.h"
#include "wordsearch/view/word_search_game_view_model.h"
#include "wordstack/view/word_stack_game_view_model.h"
#include "wordstack/view/word_stack_look.h"

namespace wg {
namespace {

// The level sits a little lower and smaller than the canvas, so that the top bar's two rows stay clear.
constexpr float kLevelScale = 0.93f;
constexpr float kLevelOffsetY = -60;
// The word-stack boost panel's row, between the board's floor and the advertisement banner's band at the
// bottom of the canvas (80 units).
constexpr float kStackBoostPanelY = -763;

}  // namespace

// --- the game screen ---

std::unique_ptr<Node> GameScreenViewModel::BuildTemplate(GameContext& context) {
  auto root = std::make_unique<Node>(ScreenManager::kGameScreenTemplate);
  root->Stretch();
  auto* screen = root->AddComponent<GameScreenViewModel>();
  screen->context = &context;
  Node* scaled = root->AddChild("Scaled");
  scaled->Stretch();
  scaled->AddComponent<ResizeTransformBaseOnScreen>();
  screen->_scaled = scaled;
  screen->_content = scaled->AddChild("Level");
  screen->_content->Stretch();
  screen->_content->SetLocalScale(kLevelScale);
  screen->_content->SetLocalPosition({0, kLevelOffsetY});
  // Full-screen and a touch target while shown: no tap reaches the board during the exit or the card.
  screen->blockInputBackground = root->AddChild("BlockInput");
  screen->blockInputBackground->Stretch();
  screen->blockInputBackground->SetTouchTarget(true);
  screen->blockInputBackground->SetActive(false);
  return root;
}

void GameScreenViewModel::Awake() {
  RegisterInstance();
  // A window turned or resized mid-level lays the level out again at once, as it stands.
  if (Engine* engine = Engine::Current())
    _canvasResized = engine->OnCanvasResized.Subscribe([this](Vector2) { LayOutLevel(); });
}

void GameScreenViewModel::OnDestroy() {
  _canvasResized.Reset();
  UnregisterInstance();
}

TopBarViewModel* GameScreenViewModel::TopBar() const { return screenManager ? screenManager->TopBar() : nullptr; }

GameServices& GameScreenViewModel::Services() { return context->services; }

bool GameScreenViewModel::IsAnyPopupOpen() const {
  return context && context->navigator && context->navigator->HasOpeningPopup();
}

Node* GameScreenViewModel::GetCurrencyTarget(CommodityType type) {
  return context && context->navigator ? context->navigator->GetCurrencyTarget(type) : nullptr;
}

Node* GameScreenViewModel::RewardLayer() {
  return context && context->navigator ? context->navigator->RewardLayer() : nullptr;
}

ITutorialNotices* GameScreenViewModel::Tutorial() { return context ? context->tutorial : nullptr; }

bool GameScreenViewModel::IsTutorialRunning() const {
  return context && context->tutorial && context->tutorial->HasActiveTutorial();
}

void GameScreenViewModel::OnGameTransitionInComplete() {
  if (gameViewModel && Tutorial()) Tutorial()->OnEnterGame(gameViewModel->GetGameMode(), gameType);
  if (context == nullptr || context->navigator == nullptr) return;
  if (context->services.dailyQuests->ShouldAutoSurfaceDailyQuest() && !IsTutorialRunning())
    context->navigator->OpenPopup(PopupType::POPUP_DAILY_QUEST, {});
}

void GameScreenViewModel::TellTutorialOfNewDailyQuest() {
  const ILevelSession* session = gameViewModel ? gameViewModel->LevelSession() : nullptr;
  if (session && session->StartedNewDailyQuest() && Tutorial()) Tutorial()->OnNewDailyQuestStart();
}

GameMode GameScreenViewModel::ForcedMode() const {
  if (Data.size() > 1) {
    if (const auto* mode = std::any_cast<GameMode>(&Data[1])) return *mode;
  }
  return GameMode::TOTAL;
}

void GameScreenViewModel::Show(const ScreenData& data) {
  BaseScreenViewModel::Show(data);
  gameType = GameType::WORD_SEARCH;
  if (!Data.empty()) {
    if (const auto* type = std::any_cast<GameType>(Data.data())) gameType = *type;
  }
  LayOutLevel();
  if (!_started) {
    _started = true;
    GetNode()->StartRoutine(StartRoutine());
  }
}

Routine GameScreenViewModel::StartRoutine() {
  co_await WaitUntil([this] { return context && context->services.account->IsReady(); });
  StartGame();
}

void GameScreenViewModel::Hide() { GetNode()->Destroy(); }

void GameScreenViewModel::ToggleBlockInput(bool block) { blockInputBackground->SetActive(block); }

void GameScreenViewModel::Update(float) {
  if (!(developerKeys || developerKeysForAll) || gameViewModel == nullptr || LevelEnded() ||
      blockInputBackground->ActiveSelf())
    return;
  if (IsAnyPopupOpen()) return;
  // A lesson holds the level as the player's fingers find it: a key must not end the level under its dim.
  if (context && context->tutorial && context->tutorial->HasActiveTutorial()) return;
  const Input& input = Engine::Current()->GetInput();
  auto press = [this](CommodityType type) {
    if (BoostItemViewModel* item = _boosts ? _boosts->GetBoostViewMode(type) : nullptr) item->OnClick();
  };
  if (input.KeyPressed('h')) press(CommodityType::BOOST_HINT);
  if (input.KeyPressed('c')) press(CommodityType::BOOST_CLEAR);
  if (input.KeyPressed('f')) press(CommodityType::BOOST_SHUFFLE);
  if (input.KeyPressed('s')) gameViewModel->CheatSolveOneWord();
  if (input.KeyPressed('w')) gameViewModel->CheatWinLevel();
  if (input.KeyPressed('l')) gameViewModel->CheatLooseLevel();
  if (input.KeyPressed('q')) CheatCompleteDailyQuest();
}

void GameScreenViewModel::CheatCompleteDailyQuest() {
  DailyQuestManager& quests = *context->services.dailyQuests;
  std::string what = "The daily quest is complete";
  if (!quests.HasDailyQuestInProgress() && !quests.HasPendingRewardToClaim()) {
    quests.CheatGenerateQuest();
    what = "A daily quest was made and completed";
  }
  if (quests.HasDailyQuestInProgress()) {
    const auto definition = quests.GetCurrentActiveDailyQuestModel();
    const int left = definition ? definition->requireQuantity - quests.CurrentDailyQuest()->currentQuantity : 0;
    quests.CheatUpdateProgress(left > 0 ? left : 1);
  } else if (!quests.HasPendingRewardToClaim()) {
    what = "No daily quest can be made at this level";
  } else {
    what = "The daily quest is already complete";
  }
  if (context->navigator)
    context->navigator->ShowToastNotification(NotificationToastType::HINT_NOTIF, "Developer", what);
}

bool GameScreenViewModel::LevelEnded() const {
  return _wordSearch ? _wordSearch->LevelEnded() : _wordStack ? _wordStack->LevelEnded() : true;
}

bool GameScreenViewModel::BuildGame() {
  if (gameViewModel != nullptr) return true;
  const bool stack = gameType == GameType::WORD_STACK;
  Node* node = TransformExtension::InstantiateElement(
      _content, MyTemplateManager::LoadTemplate(
                    stack ? WordStackGameViewModel::kTemplate : WordSearchGameViewModel::kTemplate, *context));
  if (stack) {
    _wordStack = node ? node->GetComponent<WordStackGameViewModel>() : nullptr;
    gameViewModel = _wordStack;
  } else {
    _wordSearch = node ? node->GetComponent<WordSearchGameViewModel>() : nullptr;
    gameViewModel = _wordSearch;
  }
  if (gameViewModel == nullptr) {
    Log::Error(stack ? "The word-stack screen cannot be built: its template is missing"
                     : "The word-search screen cannot be built: its template is missing");
    return false;
  }
  Node* panel = _content->AddChild("BoostPanel");
  _boosts = BoostViewModel::Build(panel, gameType, context);
  _boosts->Hide();
  gameViewModel->SetBoostPanel(_boosts);
  LayOutLevel();
  return true;
}

void GameScreenViewModel::LayOutLevel() {
  const Engine* engine = Engine::Current();
  const Vector3 k = WordSearch::Utils::GetScaleBaseScreenHeight();
  const Vector2 canvas = (engine ? engine->CanvasSize() : Vector2{Engine::kCanvasWidth, Engine::kCanvasHeight}) / k.y;
  _scaled->SetLocalScale(Vector2{k.x, k.y});
  const float inset = TopInsetOnCanvas() / k.y;
  const LevelFrame frame = LevelFrame::Of(canvas, TopBarViewModel::kBarHeight + inset, SimulatedAdPanel::kBannerHeight,
                                          BoostItemViewModel::kHeight);
  if (frame.landscape) {
    // Drawn full size: the frame's rectangles are the level's own units.
    _content->SetLocalScale(1.0f);
    _content->SetLocalPosition({0, 0});
  } else {
    // The level's top edge follows the top bar down by the screen's top inset; its bottom edge stays.
    _content->SetLocalScale(kLevelScale - inset / Engine::kCanvasHeight);
    _content->SetLocalPosition({0, kLevelOffsetY - inset / 2});
  }
  if (gameViewModel == nullptr) return;
  gameViewModel->LayOut(frame);
  Node* panel = _boosts ? _boosts->GetNode() : nullptr;
  if (panel == nullptr) return;
  if (frame.landscape) {
    panel->SetLocalPosition(frame.BoostsCentre());
  } else if (gameType == GameType::WORD_STACK) {
    // The word-stack board leaves the panel its band. On a tall screen it sinks with the board's floor into the
    // band the smaller level leaves above the banner.
    panel->SetLocalPosition(
        {0, kStackBoostPanelY - WordStackLook::TallScreenFreedBelow(k.y) / (k.y * _content->LocalScale().y)});
  } else if (_wordSearch) {
    // The word-search board places the panel under itself.
    _boosts->SetPosition(_wordSearch->boardViewModel->BoostPanelAnchor());
  }
}

void GameScreenViewModel::StartGame() {
  if (context == nullptr) return;
  if (!BuildGame()) return;
  LevelHandlers handlers;
  // The session has already told the account (the level advance, the saved level gone).
  handlers.onGameEnd = [this](const LevelEndResult& result) { GetNode()->StartRoutine(LevelEndRoutine(result)); };
  handlers.onFoundWord = [this](ConnectActionStatus status, const std::string& word) { OnFoundWord(status, word); };
  handlers.onBonusPayout = [this](const BonusWordConfigModel& config) {
    if (context && context->navigator) context->navigator->OpenPopup(PopupType::POPUP_BONUS_WORD, {config, true});
  };
  const StartRefusal refusal = gameViewModel->StartLevel(this, ForcedMode(), std::move(handlers));
  if (refusal != StartRefusal::NONE) {
    // Past the last shipped word-stack level the home button says what comes; no energy offers the energy.
    ScreenManager* screens = screenManager;
    if (screens) screens->MoveToScreen(ScreenType::SCREEN_HOME, {});
    if (screens && refusal == StartRefusal::NOT_ENOUGH_ENERGY) screens->ShowEnergyOffer();
    return;
  }
  if (TopBarViewModel* topBar = TopBar()) topBar->SetTitle(gameViewModel->GetGameTitle(), false);
  ToggleBlockInput(false);
  TellTutorialOfNewDailyQuest();
}

void GameScreenViewModel::LeaveLevel() {
  if (context == nullptr) return;
  const ILevelSession* session = gameViewModel ? gameViewModel->LevelSession() : nullptr;
  const bool inProgress = session && session->InProgress();
  if (gameViewModel) gameViewModel->Leave();
  // An ended level's session has nothing more to save; the account still saves what its end credited.
  if (!inProgress) context->services.flow->LeaveToHome();
}

void GameScreenViewModel::OnFoundWord(ConnectActionStatus status, const std::string& word) {
  // The meter and its payout are the level session's; here the player sees the word reach the button.
  TopBarViewModel* topBar = TopBar();
  if (topBar == nullptr || gameViewModel == nullptr) return;
  if (status == ConnectActionStatus::CORRECT_BONUS_WORD) {
    topBar->ShowBonusWordAnim(word, gameViewModel->GetConnectWordTextUI());
  } else if (status == ConnectActionStatus::ALREADY_FOUND_BONUS_WORD) {
    topBar->ShowBonusWordDuplicateAnim();
  }
}

Routine GameScreenViewModel::LevelEndRoutine(LevelEndResult result) {
  // The episode's items were credited as the level ended, just now: the bars count them when they land.
  std::vector<RewardHold> holds = RewardChoice::HoldAtBars(*context, result.rewards);
  if (TopBarViewModel* topBar = TopBar()) topBar->SetTitle("", false);
  // From the last word on, a tap anywhere skips the wait to the next-level button.
  _levelEndSkipped = false;
  Node* skip = GetNode()->AddChild("LevelEndSkip");
  skip->Stretch();
  skip->AddComponent<Button>()->AddListener([this] {
    _levelEndSkipped = true;
    if (gameViewModel) gameViewModel->HurryTransitionOut();
  });
  _exit = gameViewModel->TransitionOut();
  co_await WaitUntil([this] { return _levelEndSkipped || !_exit.IsRunning(); });
  skip->Destroy();
  // Over the blocked board until play is pressed; the chapter change starts the next level itself.
  LevelEndViewModel* levelEnd = LevelEndViewModel::Build(GetNode(), *context);
  levelEnd->screenManager = screenManager;
  levelEnd->onPlayAccepted = [this] { GetNode()->StartRoutine(StartNextLevel()); };
  levelEnd->TakeHolds(std::move(holds));
  levelEnd->SetStars(result.stars);
  levelEnd->SetRelaxedTimer(result.relaxedTimer);
  levelEnd->Init(result.status, result.rewards, gameType, ForcedMode());
  if (_levelEndSkipped) levelEnd->SkipToEnd();
}

Routine GameScreenViewModel::StartNextLevel() {
  // Skipped to the button, the old level may still be on its way out under the level end.
  co_await WaitFor(_exit);
  StartGame();
}

}  // namespace wg
