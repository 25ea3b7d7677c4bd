// The daily-quest button.
#include "shell/top_bar/daily_quest_button_view_model.h"

#include <algorithm>

#include "engine/scene/animator.h"
#include "engine/scene/node.h"
#include "engine/scene/widgets.h"
#include "features/rules/daily_quest_manager.h"
#include "game/game_services.h"
#include "shell/screens/screen_manager.h"
#include "ui/game_context.h"
#include "ui/look.h"
#include "ui/navigator.h"
#include "ui/widgets/ui_builders.h"

namespace wg {

// Builds the button hidden, then keeps its visibility, ring and star in step with the quest and
// the current screen. Build has to come before Bind, since Bind refreshes at once through the
// pointers Build fills in. Quest events, screen changes and the expiry check in Update all go
// through Refresh, which alone decides what shows; just the quest events animate.
DailyQuestButtonViewModel* DailyQuestButtonViewModel::Build(GameContext& context, Node* parent, Vector2 position,
                                                            Vector2 size) {
  Node* button = Ui::AddButton(parent, kNodeName, "", position, size, Look::Colors().actionPrimary, nullptr);
  // Drawn small under the bonus-word button, but a finger's target all the same.
  button->SetSize({std::max(size.x, Look::kMinTouchTarget), std::max(size.y, Look::kMinTouchTarget)});
  auto* view = button->AddComponent<DailyQuestButtonViewModel>();
  view->_context = &context;
  view->button = button;
  button->GetComponent<Button>()->AddListener([view] { view->OnClick(); });
  // The progress: a ring round the button that fills as the quest advances, over a dark track.
  Node* ring = button->AddChild("DailyQuestRing");
  // Measured from the drawn size, not the enlarged touch size: a 92 unit button gets a 116 unit
  // ring, 12 units out on each side.
  ring->SetSize(size + Vector2{24, 24});
  ring->SetAsFirstSibling();
  Node* track = button->AddChild("DailyQuestRingTrack");
  track->SetSize(size + Vector2{24, 24});
  track->AddComponent<Image>(Color::Hex(0x000000, 0.45f))->SetShape(ImageShape::Ellipse);
  // Moved to the front of the child list after the ring was, so the track lies behind the ring and
  // both lie behind the star.
  track->SetAsFirstSibling();
  view->fillImage = ring->AddComponent<Image>(Look::Colors().coin);
  view->fillImage->SetShape(ImageShape::Ellipse);
  view->fillImage->SetFillMethod(FillMethod::Radial360);
  view->fillImage->SetFillAmount(0);
  view->starImage = Ui::AddIcon(button, "Star", context.GeneralSprite(kStarSprite), {0, 0}, size * 0.72f);
  view->starAnimator = view->starImage->GetNode()->AddComponent<Animator>();
  view->starAnimator->AddState("Active", [](Node& star) {
    // Each trigger starts from normal size, even if an earlier pop was cut short.
    star.SetLocalScale(1.0f);
    return Animate::Sequence(&star)
        .Append(Animate::ScaleTo(&star, 1.2f, 0.15f))
        .Append(Animate::ScaleTo(&star, 1.0f, 0.15f));
  });
  view->starAnimator->AddState(
      "Deactive", [](Node& star) { return Animate::Sequence(&star).Append(Animate::ScaleTo(&star, 1.0f, 0.1f)); });
  button->SetActive(false);
  return view;
}

void DailyQuestButtonViewModel::Bind(GameContext& gameContext, ScreenType currentScreen) {
  _context = &gameContext;
  _questUpdate = gameContext.services.dailyQuests->OnDailyQuestUpdate.Subscribe([this] { Refresh(true); });
  if (gameContext.navigator) {
    _screenChanged = gameContext.navigator->OnScreenChanged.Subscribe([this](ScreenType type) {
      _onGameScreen = type == ScreenType::SCREEN_GAME;
      Refresh(false);
    });
  }
  // The subscription reports later changes only, so the screen already showing is taken from the
  // argument.
  _onGameScreen = currentScreen == ScreenType::SCREEN_GAME;
  Refresh(false);
}

// The subscriptions call back into this object and the tweens work on its nodes, so none may
// outlive it.
void DailyQuestButtonViewModel::OnDestroy() {
  _questUpdate.Reset();
  _screenChanged.Reset();
  _fillTween.Kill();
  _pulse.Kill();
}

void DailyQuestButtonViewModel::Update(float) {
  // A quest whose end time passes sends no event: the shown button notices and goes.
  if (IsShown() && !HasQuestToShow()) Refresh(false);
}

// A finished quest counts until its reward is claimed, so the button stays up after the progress
// is full.
bool DailyQuestButtonViewModel::HasQuestToShow() const {
  if (_context == nullptr || !_context->services.dailyQuests) return false;
  const DailyQuestManager& quests = *_context->services.dailyQuests;
  return quests.HasPendingRewardToClaim() || quests.HasDailyQuestInProgress();
}

bool DailyQuestButtonViewModel::IsShown() const { return button->ActiveSelf(); }

void DailyQuestButtonViewModel::Refresh(bool animate) {
  // Only in a level: the home screen keeps its row for its own buttons.
  const bool show = _onGameScreen && HasQuestToShow();
  button->SetActive(show);
  // Nothing below may run without a quest, as the current quest is dereferenced. With a quest but
  // outside a level it does run, so the hidden button is already up to date.
  if (!HasQuestToShow()) return;
  const DailyQuestManager& quests = *_context->services.dailyQuests;
  const auto definition = quests.GetCurrentActiveDailyQuestModel();
  const int required = definition ? definition->requireQuantity : 0;
  const int current = quests.CurrentDailyQuest()->currentQuantity;
  _fill = std::min(DailyQuestButtonFill(current, required), 1.0f);
  // A fill tween still running would overwrite the amount set below.
  _fillTween.Kill();
  if (animate && show) {
    _fillTween = Animate::FillTo(fillImage, _fill, 0.2f).SetEase(Ease::InQuad);
    _pulse.Kill(true);
    // Back to normal size before the next pulse, which takes 0.3 seconds: up, a pause and down.
    button->SetLocalScale(1.0f);
    _pulse = Animate::Sequence(button)
                 .Append(Animate::ScaleTo(button, Vector2{1.1f, 1.1f}, 0.1f))
                 .AppendInterval(0.1f)
                 .Append(Animate::ScaleTo(button, 1.0f, 0.1f));
  } else {
    fillImage->SetFillAmount(_fill);
  }
  // Judged by the target fill, not the ring's tweened amount, so the star changes while the ring
  // is still closing.
  const bool done = _fill >= 1;
  starImage->SetColor(done ? fillColor : Colors::White);
  starImage->SetSprite(_context->GeneralSprite(done ? kDoneSprite : kStarSprite));
  // The star's animation is left alone while the button is hidden.
  if (show) starAnimator->SetTrigger(done ? "Active" : "Deactive");
}

void DailyQuestButtonViewModel::OnClick() {
  if (_context) _context->PlaySound(AudioDataReference::AudioID::BUTTON_CLICK);
  if (_context && _context->navigator) _context->navigator->OpenPopup(PopupType::POPUP_DAILY_QUEST, {});
}

}  // namespace wg
