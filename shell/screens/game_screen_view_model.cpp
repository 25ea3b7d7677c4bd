// The game screen.
#include "shell/screens/game_screen_view_model.h"

#include "core/word_search_utils.h"
#include "engine/platform/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/transform_extension.h"
#include "engine/scene/tween.h"
#include "engine/scene/widgets.h"
#include "game/game_services.h"
#include "shell/screens/level_end_view_model.h"
#include "shell/screens/screen_manager.h"
#include "shell/top_bar/safe_area.h"
#include "shell/top_bar/top_bar_view_model.h"
#include "ui/assets/atlas_binding.h"
#include "ui/assets/my_template_manager.h"
#include "ui/game_context.h"
#include "ui/look.h"
#include "ui/navigator.h"
#include "ui/widgets/layout_helpers.h"
#include "ui/widgets/ui_builders.h"
#include "wordsearch/view/word_search_game_view_model.h"

namespace wg {
namespace {

// The level sits a little lower and smaller than the canvas, so that the top bar's two rows stay clear.
constexpr float kLevelScale = 0.93f;
constexpr float kLevelOffsetY = -60;

std::string Format(std::string text, int value) {
  if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(value));
  return text;
}

}  // namespace

// --- the two boost buttons ---

void GameBoostButtons::Build(Node* root) {
  _hint = AddBoostButton(root, "HintButton", CommodityType::BOOST_HINT, {-130, 0});
  _clear = AddBoostButton(root, "ClearButton", CommodityType::BOOST_CLEAR, {130, 0});
  root->SetLocalScale(0.0f);
}

Node* GameBoostButtons::AddBoostButton(Node* root, const std::string& name, CommodityType type, Vector2 at) {
  Node* button = root->AddChild(name);
  button->SetSize({220, 150});
  button->SetLocalPosition(at);
  button->AddComponent<Image>(Colors::White)->SetShape(ImageShape::RoundedRectangle, 40);
  Ui::AddIcon(button, "Icon", type == CommodityType::BOOST_HINT ? "Hint-Icon" : "Fire-Icon", {0, 0}, {100, 100});
  button->AddComponent<Button>()->AddListener([this, type] { Press(type); });
  return button;
}

void GameBoostButtons::TransitionIn(Node* anchor) {
  Node* self = GetNode();
  const Vector2 bottom = anchor->WorldMatrix().Apply({0, -anchor->Size().y / 2});
  self->SetLayoutPosition(bottom + Vector2{0, -150 * kLevelScale});
  self->SetLocalScale(0.4f);
  Animate::ScaleTo(self, 1.0f, 0.2f).SetEase(Ease::OutBack);
  Animate::Delay(self, 0.4f, [this] { OnBoostViewTransitionInComplete.Invoke(); });
}

void GameBoostButtons::TransitionOut() { Animate::ScaleTo(GetNode(), 0.0f, 0.2f); }

Node* GameBoostButtons::GetBoostButton(CommodityType type) {
  return type == CommodityType::BOOST_HINT ? _hint : type == CommodityType::BOOST_CLEAR ? _clear : nullptr;
}

void GameBoostButtons::Press(CommodityType type) {
  Node* button = GetBoostButton(type);
  if (_game == nullptr || button == nullptr || context == nullptr) return;
  GameServices& services = context->services;
  UseBoostErrorCode result = services.flow->CheckBoost(type, GameType::WORD_SEARCH);
  if (result == UseBoostErrorCode::SUCCESS)
    result = type == CommodityType::BOOST_HINT ? _game->UseHintBoost() : _game->UseClearBoost();
  if (result == UseBoostErrorCode::SUCCESS) {
    Animate::PunchScale(button, {0.12f, 0.12f}, 0.3f, 6);
    return;
  }
  // Every refusal is told: a shake and the toast of its reason.
  Ui::ShakeFeedback(button);
  const LocalizationManager& texts = *services.localization;
  std::string title, description;
  switch (result) {
    case UseBoostErrorCode::LOCKED: {
      const auto& config = services.config->ConfigDataModel();
      const int unlock = type == CommodityType::BOOST_HINT ? config.UNLOCK_BOOST_HINT : config.UNLOCK_BOOST_CLEAR;
      title = texts.GetLocalizedValue("BoostLockedTitle");
      description = Format(texts.GetLocalizedValue("BoostLockedDescription"), unlock);
      break;
    }
    case UseBoostErrorCode::ALREADY_USED:
      title = texts.GetLocalizedValue("MaxBoostCapTitle");
      description = texts.GetLocalizedValue("MaxBoostCapDescription");
      break;
    case UseBoostErrorCode::CANT_FIND_WORD:
    case UseBoostErrorCode::CANT_SHUFFLE:
      title = texts.GetLocalizedValue("CantFindWordBoostTitle");
      description = texts.GetLocalizedValue("CantFindWordBoostDescription");
      break;
    default:
      title = texts.GetLocalizedValue("NotEnoughBoostTitle");
      description = texts.GetLocalizedValue("NotEnoughBoostDescription");
      break;
  }
  if (context->navigator) {
    context->navigator->ShowToastNotification(
        type == CommodityType::BOOST_HINT ? NotificationToastType::HINT_NOTIF : NotificationToastType::CLEAR_NOTIF,
        title, description);
  }
}

// --- the game screen ---

std::unique_ptr<Node> GameScreenViewModel::BuildTemplate() {
  auto root = std::make_unique<Node>(ScreenManager::kGameScreenTemplate);
  root->Stretch();
  auto* screen = root->AddComponent<GameScreenViewModel>();
  Node* scaled = root->AddChild("Scaled");
  scaled->Stretch();
  scaled->AddComponent<ResizeTransformBaseOnScreen>();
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

void GameScreenViewModel::OnDestroy() { UnregisterInstance(); }

GameServices& GameScreenViewModel::Services() { return context->services; }

bool GameScreenViewModel::IsAnyPopupOpen() const {
  return context && context->navigator && context->navigator->HasOpeningPopup();
}

Node* GameScreenViewModel::GetCurrencyTarget(CommodityType type) {
  return context && context->navigator ? context->navigator->GetCurrencyTarget(type) : nullptr;
}

GameMode GameScreenViewModel::ForcedMode() const {
  if (Data.size() > 1) {
    if (const auto* mode = std::any_cast<GameMode>(&Data[1])) return *mode;
  }
  return GameMode::TOTAL;
}

void GameScreenViewModel::Show(const ScreenData& data) {
  BaseScreenViewModel::Show(data);
  // The level's top edge follows the top bar down by the screen's top inset; its bottom edge stays.
  const float inset = TopInsetOnCanvas() / WordSearch::Utils::GetScaleBaseScreenHeight().y;
  _content->SetLocalScale(kLevelScale - inset / Engine::kCanvasHeight);
  _content->SetLocalPosition({0, kLevelOffsetY - inset / 2});
  gameType = GameType::WORD_SEARCH;
  if (!Data.empty()) {
    if (const auto* type = std::any_cast<GameType>(&Data[0])) gameType = *type;
  }
  if (!_started) {
    _started = true;
    GetNode()->StartRoutine(StartRoutine());
  }
}

Routine GameScreenViewModel::StartRoutine() {
  co_await WaitUntil([this] { return context && context->services.account->IsReady(); });
  StartGame(true);
}

void GameScreenViewModel::Hide() { GetNode()->Destroy(); }

void GameScreenViewModel::ToggleBlockInput(bool block) { blockInputBackground->SetActive(block); }

void GameScreenViewModel::Update(float) {
  if (!(developerKeys || developerKeysForAll) || _wordSearch == nullptr || _wordSearch->LevelEnded() ||
      blockInputBackground->ActiveSelf())
    return;
  if (IsAnyPopupOpen()) return;
  const Input& input = Engine::Current()->GetInput();
  if (input.KeyPressed('h')) _boosts->Press(CommodityType::BOOST_HINT);
  if (input.KeyPressed('c')) _boosts->Press(CommodityType::BOOST_CLEAR);
  if (input.KeyPressed('s')) _wordSearch->CheatSolveOneWord();
  if (input.KeyPressed('w')) _wordSearch->CheatWinLevel();
  if (input.KeyPressed('l')) _wordSearch->CheatLooseLevel();
}

void GameScreenViewModel::StartGame(bool checkOldData) {
  if (context == nullptr) return;
  if (gameType != GameType::WORD_SEARCH) {
    Log::Warning("The word-stack screen is not in this build; back to home");
    if (ScreenManager* screens = ScreenManager::Instance()) screens->MoveToScreen(ScreenType::SCREEN_HOME, {});
    return;
  }
  if (_wordSearch == nullptr) {
    Node* node = TransformExtension::InstantiateElement(
        _content, MyTemplateManager::LoadTemplate(WordSearchGameViewModel::kTemplate));
    _wordSearch = node ? node->GetComponent<WordSearchGameViewModel>() : nullptr;
    if (_wordSearch == nullptr) {
      Log::Error("The word-search screen cannot be built: its template is missing");
      return;
    }
    Node* boosts = _content->AddChild("BoostButtons");
    _boosts = boosts->AddComponent<GameBoostButtons>();
    _boosts->context = context;
    _boosts->Build(boosts);
    _wordSearch->SetBoostPanel(_boosts);
    gameViewModel = _wordSearch;
  }
  // A saved level comes back only for a plain start: a forced challenge always gets a fresh board, and the
  // next level after an end never resumes (the end removed the saved one anyway).
  GameMode forced = ForcedMode();
  (void)checkOldData;
  const StartRefusal refusal =
      _wordSearch->StartLevel(this, forced, [this](const LevelEndResult& result) { OnWordSearchGameEndEvent(result); });
  if (refusal != StartRefusal::NONE) {
    ScreenManager* screens = ScreenManager::Instance();
    if (screens) screens->MoveToScreen(ScreenType::SCREEN_HOME, {});
    if (screens && refusal == StartRefusal::NOT_ENOUGH_ENERGY) screens->ShowEnergyOffer();
    return;
  }
  if (TopBarViewModel* topBar = TopBarViewModel::Instance()) topBar->SetTitle(_wordSearch->GetGameTitle(), false);
  ToggleBlockInput(false);
}

void GameScreenViewModel::OnWordSearchGameEndEvent(const LevelEndResult& result) {
  // The session has already told the account (the level advance, the saved level gone).
  GetNode()->StartRoutine(LevelEndRoutine(result));
}

Routine GameScreenViewModel::LevelEndRoutine(LevelEndResult result) {
  if (TopBarViewModel* topBar = TopBarViewModel::Instance()) topBar->SetTitle("", false);
  co_await WaitFor(_wordSearch->TransitionOut());
  // Over the blocked board until play is pressed; the chapter change starts the next level itself.
  LevelEndViewModel* levelEnd = LevelEndViewModel::Build(GetNode(), *context);
  levelEnd->onPlayAccepted = [this] { StartGame(false); };
  levelEnd->Init(result.status, result.rewards, gameType, ForcedMode());
}

}  // namespace wg
