// The home screen.
#include "shell/screens/home_screen_view_model.h"

#include "engine/scene/node.h"
#include "engine/scene/widgets.h"
#include "game/game_services.h"
#include "shell/screens/level_buttons.h"
#include "shell/screens/screen_manager.h"
#include "shell/top_bar/top_bar_view_model.h"
#include "ui/game_context.h"
#include "ui/look.h"
#include "ui/tutorial/tutorial_notices.h"
#include "ui/widgets/layout_helpers.h"
#include "ui/widgets/ui_builders.h"

namespace wg {
namespace {

void Click(const GameContext* context) {
  if (context) context->PlaySound(AudioDataReference::AudioID::BUTTON_CLICK);
}

// A big play button: a coloured face, its label, and the press feedback.
Node* AddPlayButton(Node* parent, const std::string& name, Vector2 at, Color color) {
  Node* button = Ui::AddButton(parent, name, "", at, {720, 190}, color, nullptr);
  return button;
}

}  // namespace

std::unique_ptr<Node> HomeScreenViewModel::BuildTemplate(GameContext& context) {
  auto root = std::make_unique<Node>(ScreenManager::kHomeScreenTemplate);
  root->Stretch();
  auto* home = root->AddComponent<HomeScreenViewModel>();
  home->context = &context;
  Node* scaled = root->AddChild("Scaled");
  scaled->Stretch();
  scaled->AddComponent<ResizeTransformBaseOnScreen>();
  Label* logo = Ui::AddLabel(scaled, "Logo", "WORD GAME", {0, 430}, {900, 170}, 120, Look::kTextOnBlue);
  (void)logo;
  Ui::AddLabel(scaled, "Tagline", "Search. Stack. Spell.", {0, 320}, {900, 80}, 52, Look::kTextOnBlue);

  Node* level = AddPlayButton(scaled, "LevelButton", {0, 60}, Look::kActionPrimary);
  home->btnLevelViewModel = level->AddComponent<ButtonLevelViewModel>();
  home->btnLevelViewModel->playText = Ui::AddLabel(level, "Text", "", {0, 0}, {660, 150}, 72, Look::kTextOnBlue);
  level->GetComponent<Button>()->AddListener([view = home->btnLevelViewModel] { view->OnClickPlay(); });

  Node* challenge = AddPlayButton(scaled, "ChallengeButton", {0, -190}, Look::kActionSecondary);
  auto* challengeView = challenge->AddComponent<ButtonChallengeLevelViewModel>();
  home->btnChallengeLevelViewModel = challengeView;
  // The face is tinted over its own orange: darker with the lock, as built when open.
  challengeView->backgroundImage = challenge->FindChild("Face")->GetComponent<Image>();
  challengeView->buttonText = Ui::AddLabel(challenge, "Text", "", {0, 0}, {460, 150}, 56, Look::kTextOnBlue);
  Ui::AddIcon(challenge, "Bolt", context.GeneralSprite("Bolt-Icon"), {-295, 0}, {100, 100});
  Node* lock = challenge->AddChild("Lock");
  lock->SetSize({90, 90});
  lock->SetLocalPosition({295, 0});
  // White: the lock only shows on the face the lock's grey has darkened.
  lock->AddComponent<Image>(Look::kTextOnBlue)->SetShape(ImageShape::RoundedRectangle, 16);
  Node* shackle = lock->AddChild("Shackle");
  shackle->SetSize({60, 70});
  shackle->SetLocalPosition({0, 50});
  shackle->AddComponent<Image>(Look::kTextOnBlue.WithAlpha(0.8f))->SetShape(ImageShape::Pill);
  shackle->SetAsFirstSibling();
  challengeView->lockIcon = lock;
  challenge->GetComponent<Button>()->AddListener([challengeView] { challengeView->OnClickPlay(); });

  Node* stack = AddPlayButton(scaled, "WordStackButton", {0, -440}, Look::kActionNeutral);
  auto* stackView = stack->AddComponent<ButtonWordStackLevelViewModel>();
  home->btnWordStackViewModel = stackView;
  Ui::AddLabel(stack, "Kind", "WORD STACK", {0, 48}, {660, 60}, 40, Look::kTextOnBlue.WithAlpha(0.85f));
  stackView->playText = Ui::AddLabel(stack, "Text", "", {0, -22}, {660, 110}, 64, Look::kTextOnBlue);
  stack->GetComponent<Button>()->AddListener([stackView] { stackView->OnClickPlay(); });
  Ui::AddLabel(level, "Kind", "WORD SEARCH", {0, 70}, {660, 50}, 36, Look::kTextOnBlue.WithAlpha(0.85f));
  return root;
}

void HomeScreenViewModel::Bind(GameContext* gameContext) {
  context = gameContext;
  btnLevelViewModel->context = gameContext;
  btnChallengeLevelViewModel->context = gameContext;
  btnWordStackViewModel->context = gameContext;
  // The buttons refresh whenever they show; this first time they had no context yet.
  btnLevelViewModel->OnEnable();
  btnChallengeLevelViewModel->OnEnable();
  btnWordStackViewModel->OnEnable();
  // Built before it had its buttons: the bindings and the entry step start now.
  if (IsActiveAndEnabled()) OnEnable();
}

void HomeScreenViewModel::OnEnable() {
  _buttons.Clear();
  if (btnLevelViewModel == nullptr || btnWordStackViewModel == nullptr || btnChallengeLevelViewModel == nullptr)
    return;  // still being built
  _buttons.Add(btnLevelViewModel->EventClickPlay.Subscribe([this] { OnClickPlay(); }));
  _buttons.Add(btnWordStackViewModel->EventClickPlay.Subscribe([this] { OnClickPlayWordStack(); }));
  _buttons.Add(btnChallengeLevelViewModel->EventClickPlay.Subscribe([this] { OnClickPlayChallenge(); }));
  _entry.Kill();
  _entry = Animate::Delay(GetNode(), kEntryDelaySeconds, [this] { OnEnterHomeScreen(); });
  if (TopBarViewModel* topBar = screenManager ? screenManager->TopBar() : nullptr) topBar->SetTitle("", false);
}

void HomeScreenViewModel::OnDisable() {
  _buttons.Clear();
  _entry.Kill();
}

void HomeScreenViewModel::OnClickPlay() {
  if (screenManager) screenManager->MoveToScreen(ScreenType::SCREEN_GAME, ScreenData{GameType::WORD_SEARCH});
  Click(context);
}

void HomeScreenViewModel::OnClickPlayWordStack() {
  // The button itself says "coming soon" past the last shipped level and does not get here then.
  if (screenManager) screenManager->MoveToScreen(ScreenType::SCREEN_GAME, ScreenData{GameType::WORD_STACK});
  Click(context);
}

void HomeScreenViewModel::OnClickPlayChallenge() {
  ScreenManager* screens = screenManager;
  if (screens && context && context->services.account->HasEnergyToPlay()) {
    screens->MoveToScreen(ScreenType::SCREEN_GAME, ScreenData{GameType::WORD_SEARCH, GameMode::TIME_CHALLENGE});
  } else if (screens) {
    screens->ShowEnergyOffer();
  }
  Click(context);
}

void HomeScreenViewModel::OnEnterHomeScreen() {
  if (context && context->tutorial) context->tutorial->OnEnterHome();
  CheckDailyGift();
}

void HomeScreenViewModel::CheckDailyGift() {
  if (context == nullptr || context->navigator == nullptr) return;
  if (!context->services.account->CanClaimDailyGift()) return;
  // A running tutorial holds the gift back.
  if (context->tutorial && context->tutorial->HasActiveTutorial()) return;
  context->navigator->OpenPopup(PopupType::POPUP_DAILY_GIFT, {});
}

}  // namespace wg
