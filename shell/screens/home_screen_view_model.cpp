// The home screen.
#include "shell/screens/home_screen_view_model.h"

#include "engine/scene/node.h"
#include "engine/scene/widgets.h"
#include "game/game_services.h"
#include "shell/boot/game_logo.h"
#include "shell/screens/home_chapter_progress.h"
#include "shell/screens/home_look.h"
#include "shell/screens/level_buttons.h"
#include "shell/screens/screen_manager.h"
#include "shell/top_bar/top_bar_view_model.h"
#include "ui/assets/picture_names.h"
#include "ui/game_context.h"
#include "ui/look.h"
#include "ui/tutorial/tutorial_notices.h"
#include "ui/widgets/layout_helpers.h"
#include "ui/widgets/text_fit.h"
#include "ui/widgets/ui_builders.h"

namespace wg {
namespace {

// Builds the home screen, moves to the game screen when a play button reports a press, and runs a
// delayed entry step for the tutorial and the daily gift. BuildTemplate makes the nodes and Bind
// then hands the context to the buttons and refreshes them. A press runs through the button's own
// view model, whose EventClickPlay reaches the handlers subscribed in OnEnable. OnDisable drops
// those subscriptions together with an entry step still waiting.
void Click(const GameContext* context) {
  if (context) context->PlaySound(AudioDataReference::AudioID::BUTTON_CLICK);
}

// A big play button: a coloured face, its picture on a round badge at the left, and the press feedback.
Node* AddPlayButton(GameContext& context, Node* parent, const std::string& name, int row, Color color,
                    std::string_view picture) {
  // Rows go down from the first button by its height plus the gap: row 0 at -122, row 1 at -362,
  // row 2 at -602.
  const float y =
      HomeLook::kFirstPlayButtonY - static_cast<float>(row) * (HomeLook::kPlayButtonSize.y + HomeLook::kPlayButtonGap);
  Node* button = Ui::AddButton(parent, name, "", {0, y}, HomeLook::kPlayButtonSize, color, nullptr);
  Node* badge = button->AddChild("Badge");
  badge->SetSize({HomeLook::kBadgeSize, HomeLook::kBadgeSize});
  badge->SetLocalPosition({HomeLook::kBadgeX, 0});
  badge->AddComponent<Image>(HomeLook::kBadge)->SetShape(ImageShape::Ellipse);
  Ui::AddIcon(badge, "Icon", context.GeneralSprite(picture), {0, 0}, {HomeLook::kIconSize, HomeLook::kIconSize});
  return button;
}

// The button's main label, and above it the kind of game when it has one; a long text steps its font down.
Label* AddPlayLabels(GameContext& context, Node* button, const char* kindKey, Color color, float fontSize = 64) {
  if (kindKey) {
    Label* kind = Ui::AddLabel(button, "Kind", context.Text(kindKey), {HomeLook::kLabelX, 50},
                               {HomeLook::kLabelWidth, 56}, 40, color);
    Ui::FitFontToWidth(*kind, HomeLook::kLabelWidth, 36);
  }
  // With a kind line at y 50 the main text drops to -26; without one, as on the challenge button,
  // it is centred at 0. It starts empty because the button's view model writes it when it
  // refreshes.
  return Ui::AddLabel(button, "Text", "", {HomeLook::kLabelX, kindKey ? -26.0f : 0.0f}, {HomeLook::kLabelWidth, 90},
                      fontSize, color);
}

}  // namespace

std::unique_ptr<Node> HomeScreenViewModel::BuildTemplate(GameContext& context) {
  auto root = std::make_unique<Node>(ScreenManager::kHomeScreenTemplate);
  root->Stretch();
  // Added before its buttons exist, so an OnEnable that runs during the build finds null pointers
  // and returns before it subscribes. Bind runs it again once they are there.
  auto* home = root->AddComponent<HomeScreenViewModel>();
  home->context = &context;
  Node* scaled = root->AddChild("Scaled");
  scaled->Stretch();
  scaled->AddComponent<ResizeTransformBaseOnScreen>();
  GameLogo::Build(scaled, {0, HomeLook::kLogoY}, HomeLook::kLogoTile);
  home->chapterProgress = HomeChapterProgress::Build(context, scaled, {0, HomeLook::kChapterCardY});

  Node* level = AddPlayButton(context, scaled, "LevelButton", 0, Look::Colors().actionPrimary, Pictures::kWordSearch);
  home->btnLevelViewModel = level->AddComponent<ButtonLevelViewModel>();
  home->btnLevelViewModel->playText = AddPlayLabels(context, level, "Text_WordSearchKind", Look::Colors().textOnAction);
  // The press goes to the button's view model rather than straight to the home screen. The
  // word-stack and challenge models use this step to refuse a press before the home screen hears
  // of it.
  level->GetComponent<Button>()->AddListener([view = home->btnLevelViewModel] { view->OnClickPlay(); });

  Node* challenge =
      AddPlayButton(context, scaled, "ChallengeButton", 1, Look::Colors().actionSecondary, Pictures::kTimer);
  auto* challengeView = challenge->AddComponent<ButtonChallengeLevelViewModel>();
  home->btnChallengeLevelViewModel = challengeView;
  // The face is tinted over its own orange: darker with the lock, as built when open.
  challengeView->backgroundImage = challenge->FindChild("Face")->GetComponent<Image>();
  // This text colour is only a start: the button's OnEnable replaces it with one readable on the
  // tinted face.
  challengeView->buttonText = AddPlayLabels(context, challenge, nullptr, Look::Colors().textOnAction, 56);
  challengeView->lockIcon = Ui::AddIcon(challenge, "Lock", context.GeneralSprite(Pictures::kLock),
                                        {HomeLook::kLockX, 0}, {HomeLook::kLockSize, HomeLook::kLockSize})
                                ->GetNode();
  challenge->GetComponent<Button>()->AddListener([challengeView] { challengeView->OnClickPlay(); });

  Node* stack = AddPlayButton(context, scaled, "WordStackButton", 2, HomeLook::kWordStackFace, Pictures::kWordStack);
  auto* stackView = stack->AddComponent<ButtonWordStackLevelViewModel>();
  home->btnWordStackViewModel = stackView;
  stackView->playText = AddPlayLabels(context, stack, "Text_WordStackKind", Look::Colors().textOnBackdrop);
  stack->GetComponent<Button>()->AddListener([stackView] { stackView->OnClickPlay(); });
  return root;
}

// Needs the three buttons and the chapter card already built, as their pointers are used without a
// check. Every context is set before the first refresh, because a refresh without one returns and
// leaves the texts empty.
void HomeScreenViewModel::Bind(GameContext* gameContext) {
  context = gameContext;
  btnLevelViewModel->context = gameContext;
  btnChallengeLevelViewModel->context = gameContext;
  btnWordStackViewModel->context = gameContext;
  chapterProgress->context = gameContext;
  // The buttons refresh whenever they show; this first time they had no context yet.
  btnLevelViewModel->OnEnable();
  btnChallengeLevelViewModel->OnEnable();
  btnWordStackViewModel->OnEnable();
  chapterProgress->OnEnable();
  // Built before it had its buttons: the bindings and the entry step start now.
  if (IsActiveAndEnabled()) OnEnable();
}

void HomeScreenViewModel::OnEnable() {
  // OnEnable can run again on a screen already enabled, since Bind calls it directly. Without the
  // clearing, each button would hold two subscriptions and one press would run its handler twice.
  _buttons.Clear();
  if (btnLevelViewModel == nullptr || btnWordStackViewModel == nullptr || btnChallengeLevelViewModel == nullptr)
    return;  // still being built
  _buttons.Add(btnLevelViewModel->EventClickPlay.Subscribe([this] { OnClickPlay(); }));
  _buttons.Add(btnWordStackViewModel->EventClickPlay.Subscribe([this] { OnClickPlayWordStack(); }));
  _buttons.Add(btnChallengeLevelViewModel->EventClickPlay.Subscribe([this] { OnClickPlayChallenge(); }));
  // Restarts the wait, so a repeated OnEnable leaves one entry step pending and not two.
  _entry.Kill();
  _entry = Animate::Delay(GetNode(), kEntryDelaySeconds, [this] { OnEnterHomeScreen(); });
  if (TopBarViewModel* topBar = screenManager ? screenManager->TopBar() : nullptr) topBar->SetTitle("", false);
}

// Leaving home within the 0.2 s delay cancels the entry step; otherwise the gift popup could open
// over the next screen.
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
  // Of the three play handlers only this one asks for energy before it moves. A missing context
  // also ends in the energy offer, since the energy cannot be read without it.
  if (screens && context && context->services.account->HasEnergyToPlay()) {
    screens->MoveToScreen(ScreenType::SCREEN_GAME, ScreenData{GameType::WORD_SEARCH, GameMode::TIME_CHALLENGE});
  } else if (screens) {
    screens->ShowEnergyOffer();
  }
  Click(context);
}

void HomeScreenViewModel::OnEnterHomeScreen() {
  // The tutorial is told first: a lesson it starts here is already active when CheckDailyGift
  // asks, and so holds the gift back. In the other order the popup could open just before the
  // lesson.
  if (context && context->tutorial) context->tutorial->OnEnterHome();
  CheckDailyGift();
}

// Opens the popup only with a navigator present, a gift to claim and no active tutorial. A gift
// held back is not scheduled again here; a later call has to offer it.
void HomeScreenViewModel::CheckDailyGift() {
  if (context == nullptr || context->navigator == nullptr) return;
  if (!context->services.account->CanClaimDailyGift()) return;
  // A running tutorial holds the gift back.
  if (context->tutorial && context->tutorial->HasActiveTutorial()) return;
  context->navigator->OpenPopup(PopupType::POPUP_DAILY_GIFT, {});
}

}  // namespace wg
