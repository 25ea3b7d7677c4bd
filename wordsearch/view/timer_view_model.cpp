// Timer view: the model's time as mm:ss with warning colours, placed on the board's top-right corner.
#include "wordsearch/view/timer_view_model.h"

#include <cmath>
#include <cstdio>

#include "engine/scene/node.h"
#include "engine/scene/routine.h"
#include "engine/scene/tween.h"
#include "engine/scene/widgets.h"
#include "ui/effects/effects_look.h"
#include "ui/effects/floating_text.h"
#include "ui/game_context.h"
#include "wordsearch/model/base_game_play_model.h"
#include "wordsearch/view/word_search_look.h"

namespace wg {
namespace {

// Shows a model's remaining time as a clock with warning colours, ticks and a roll-up for added
// time. Init subscribes to the model, shows the first value at once and starts Enter, which places
// and fades in the clock a frame later. Each time change then updates the text, colour and tick
// together. Two values drive the text: the time left and the part of it still rolling in. Colours
// are compared with a small tolerance, so rounding does not start new tweens.
bool Same(Color a, Color b) {
  return std::fabs(a.r - b.r) < 1e-3f && std::fabs(a.g - b.g) < 1e-3f && std::fabs(a.b - b.b) < 1e-3f &&
         std::fabs(a.a - b.a) < 1e-3f;
}

// Waits a frame so that layout changes made after Init in the same frame count towards the
// position. The null argument means the anchor stored by Init.
Routine Enter(TimerViewModel* self, CanvasGroup* group, float fade) {
  co_await NextFrame();
  self->PlaceBy(nullptr);
  Animate::Fade(group, 1, fade);
}

}  // namespace

std::unique_ptr<Node> TimerViewModel::BuildTemplate(GameContext& context) {
  auto root = std::make_unique<Node>(kTemplate);
  root->SetSize({250, 84});
  root->SetPivot({1, 0});
  Node* face = root->AddChild("Face");
  face->Stretch();
  face->AddComponent<Image>(WordSearchLook::kClockFace)->SetShape(ImageShape::Pill);
  Node* clock = root->AddChild("Clock");
  clock->SetSize({56, 56});
  clock->SetLocalPosition({-88, 0});
  auto* view = root->AddComponent<TimerViewModel>();
  view->_context = &context;
  view->clockImage = clock->AddComponent<Image>(NORMAL_TIME_COLOR);
  view->clockImage->SetShape(ImageShape::Ellipse);
  // The clock's hands, in the backdrop's colour.
  Node* hand = clock->AddChild("Hand");
  hand->SetSize({8, 22});
  hand->SetLocalPosition({0, 8});
  hand->AddComponent<Image>(Look::Colors().backdropBottom)->SetShape(ImageShape::Pill);
  Node* hand2 = clock->AddChild("Hand2");
  hand2->SetSize({18, 8});
  hand2->SetLocalPosition({7, 0});
  hand2->AddComponent<Image>(Look::Colors().backdropBottom)->SetShape(ImageShape::Pill);
  Node* text = root->AddChild("Text");
  text->SetSize({170, 84});
  text->SetLocalPosition({30, 0});
  view->timerText = text->AddComponent<Label>("00:00", 56, NORMAL_TIME_COLOR);
  view->canvasGroup = root->AddComponent<CanvasGroup>(0.0f);
  return root;
}

// Fractions are cut off, not rounded: 65.9 gives 01:05. Minutes are not wrapped into hours, so
// 6000 seconds give 100:00.
std::string TimerViewModel::FormatTime(float timeLeftSeconds) {
  const auto total = static_cast<long>(std::fabs(timeLeftSeconds));
  char text[32];
  std::snprintf(text, sizeof text, "%02ld:%02ld", total / 60, total % 60);
  return text;
}

// The lower limit is tested first, because a time of 5 also passes the test for 10. Both limits
// are inclusive.
Color TimerViewModel::ColorFor(float timeLeftSeconds) {
  if (timeLeftSeconds <= 5) return ALERT_TIME_COLOR;
  if (timeLeftSeconds <= 10) return WARNING_TIME_COLOR;
  return NORMAL_TIME_COLOR;
}

std::string TimerViewModel::AddedText(float seconds) {
  return "+" + std::to_string(static_cast<long>(std::lround(seconds))) + " s";
}

// Cuts fractions as FormatTime does, so a tick falls on the change of digits. Times below zero
// count as 0, which never ticks.
int TimerViewModel::ShownSecond(float timeLeftSeconds) {
  return timeLeftSeconds > 0 ? static_cast<int>(timeLeftSeconds) : 0;
}

void TimerViewModel::Init(BaseGamePlayModel* model, Node* anchor) {
  gamePlayModel = model;
  isInTutorial = false;
  // A level that resumes in its last seconds does not tick for the second it resumes on.
  _shownSecond = ShownSecond(model->GetTimeLeftSeconds());
  _timeChanged = model->OnTimeChangedEvent.Subscribe([this](float t) { OnTimerChangedEvent(t); });
  _timeAdded = model->OnTimeAddedEvent.Subscribe([this](float added) { OnTimeAdded(added); });
  _rollingIn = 0;
  // A roll left from the previous level would keep writing its own value into _rollingIn after the
  // reset.
  GetNode()->KillTweens();
  canvasGroup->SetAlpha(0);
  timerText->GetNode()->KillTweens();
  clockImage->GetNode()->KillTweens();
  // Set directly, without a tween, so the first OnTimerChangedEvent below finds the colour already
  // current and starts no fade.
  currentColorCode = ColorFor(model->GetTimeLeftSeconds());
  timerText->SetColor(currentColorCode);
  clockImage->SetColor(currentColorCode);
  OnTimerChangedEvent(model->GetTimeLeftSeconds());
  _anchor = anchor;
  GetNode()->StartRoutine(Enter(this, canvasGroup, FADE_DURATION));
}

void TimerViewModel::PlaceBy(Node* anchor) {
  if (anchor != nullptr) _anchor = anchor;
  if (_anchor == nullptr) return;
  // Half the size in each direction is the top-right corner when the anchor's origin is its
  // centre. The world matrix brings in the anchor's scale and position.
  const Vector2 corner = _anchor->WorldMatrix().Apply({_anchor->Size().x / 2, _anchor->Size().y / 2});
  GetNode()->SetLayoutPosition(corner + Vector2{16, 16});
}

void TimerViewModel::OnTimerChangedEvent(float timeLeftSeconds) {
  if (isInTutorial) return;
  _timeLeft = timeLeftSeconds;
  ShowTime();
  ChangeColor(ColorFor(timeLeftSeconds));
  const int second = ShownSecond(timeLeftSeconds);
  // Going from 6.0 to 5.9 changes the shown second from 6 to 5 and ticks once; 5.9 to 5.8 stays
  // silent. Added time raises the stored second without a tick, so the same seconds can tick again
  // on the way down.
  if (second < _shownSecond && second >= 1 && second <= kTickingSeconds) {
    _context->PlaySound(AudioDataReference::AudioID::TIMER_TICK);
  }
  _shownSecond = second;
}

void TimerViewModel::ShowTime() { timerText->SetText(FormatTime(_timeLeft - _rollingIn)); }

void TimerViewModel::OnTimeAdded(float seconds) {
  if (isInTutorial || _context == nullptr) return;
  // The model's clock already holds the new time; the text catches up with it over the roll. The roll is the
  // timer's own tween, not the text's, whose colour changes kill the text's tweens.
  Node* self = GetNode();
  // With 20 seconds left and 8 added, the time becomes 28 and the rolling part 8, so the text
  // still reads 00:20 and climbs to 00:28 as that part falls to 0. The next time change sets
  // _timeLeft outright.
  _timeLeft += seconds;
  _rollingIn += seconds;
  Animate::Float(self, _rollingIn, 0, EffectsLook::kCountRollSeconds, [this](float left) {
    _rollingIn = left;
    ShowTime();
  }).SetEase(Ease::OutCubic);
  ShowTime();
  // Beside the clock, on its left, where the board's corner leaves room and the word list is not.
  const Rect rect = self->LocalRect();
  const Vector2 left = self->WorldMatrix().Apply({rect.x, rect.y + rect.height / 2});
  Effects::FloatText(self->Parent(), left + Vector2{-kAddedTextGap, 0}, AddedText(seconds),
                     Effects::MotionFor(_context));
}

void TimerViewModel::ChangeColor(Color color) {
  // Time changes call this repeatedly with the same colour; returning here lets a running fade
  // finish instead of restarting it.
  if (Same(color, currentColorCode)) return;
  currentColorCode = color;
  if (!Same(timerText->GetColor(), color)) {
    timerText->GetNode()->KillTweens();
    Animate::ColorTo(timerText, color, COLOR_DURATION);
  }
  if (!Same(clockImage->GetColor(), color)) {
    clockImage->GetNode()->KillTweens();
    Animate::ColorTo(clockImage, color, COLOR_DURATION);
  }
}

// While the flag is set, time changes and added time are ignored, so text, colour and ticks stand
// still. After StopTutorial the next time change brings them up to date.
void TimerViewModel::StartTutorial() {
  isInTutorial = true;
  ChangeColor(TUTORIAL_TIME_COLOR);
}

void TimerViewModel::TransitionOut() { Animate::Fade(canvasGroup, 0, FADE_DURATION); }

// Dropping both subscriptions detaches the clock from its model. Show only makes the node active
// again, so Init must follow before the clock runs.
void TimerViewModel::Hide() {
  _timeChanged.Reset();
  _timeAdded.Reset();
  GetNode()->SetActive(false);
}

void TimerViewModel::Show() { GetNode()->SetActive(true); }

}  // namespace wg
