// The play buttons.
#include "shell/screens/level_buttons.h"

#include <string>

#include "engine/scene/node.h"
#include "engine/scene/widgets.h"
#include "game/game_services.h"
#include "ui/game_context.h"
#include "ui/navigator.h"
#include "ui/widgets/face_tint.h"
#include "ui/widgets/ui_builders.h"

namespace wg {
namespace {

// Decides what the three play buttons show and whether a press goes through. Each OnEnable
// rewrites its button from the account, the levels or the configuration, and does nothing until
// the context is set. OnClickPlay then either raises EventClickPlay for its subscribers or calls
// Refuse, which answers with a toast. Format puts a number in place of the first {0} and returns a
// text without that mark unchanged.
std::string Format(std::string text, int value) {
  if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(value));
  return text;
}

// Plays the click itself, because a refused press raises no EventClickPlay and so never reaches
// the home handler that would play it. Without a context the button still shakes, but there is no
// sound or toast.
void Refuse(GameContext* context, Node* button, NotificationToastType type, const std::string& title,
            const std::string& description) {
  if (context) context->PlaySound(AudioDataReference::AudioID::BUTTON_CLICK);
  Ui::ShakeFeedback(button, context != nullptr && context->ReduceMotion());
  if (context && context->navigator) context->navigator->ShowToastNotification(type, title, description);
}

}  // namespace

void ButtonLevelViewModel::OnEnable() {
  if (context == nullptr || playText == nullptr) return;
  playText->SetText(
      Format(context->services.localization->GetLocalizedValue("TextPlay"), context->services.account->Level()));
}

void ButtonLevelViewModel::OnClickPlay() { EventClickPlay.Invoke(); }

void ButtonWordStackLevelViewModel::OnEnable() {
  if (context == nullptr || playText == nullptr) return;
  GameServices& services = context->services;
  // A level number with no level behind it means the player has finished what there is to play.
  if (services.chapters->GetLevel(services.account->WordStackLevel()).has_value()) {
    playText->SetText(Format(services.localization->GetLocalizedValue("TextPlay"), services.account->WordStackLevel()));
  } else {
    playText->SetText(services.localization->GetLocalizedValue("Text_ComingSoon"));
    // Kept for OnClickPlay, which refuses by this flag and does not look the level up again.
    isComingSoon = true;
  }
}

void ButtonWordStackLevelViewModel::OnClickPlay() {
  if (isComingSoon) {
    const LocalizationManager& texts = *context->services.localization;
    Refuse(context, GetNode(), NotificationToastType::COMING_SOON, texts.GetLocalizedValue("ComingSoonTitle"),
           texts.GetLocalizedValue("ComingSoonDescription"));
    return;
  }
  EventClickPlay.Invoke();
}

bool ButtonChallengeLevelViewModel::IsLocked() const {
  if (context == nullptr) return true;
  const auto& challenge = context->services.config->ConfigDataModel().TIME_CHALLENGE_CONFIG;
  // The unlock level itself is open: with unlockLevel 10, level 9 is locked and level 10 is not.
  // Without a challenge configuration the threshold is 0.
  return context->services.account->Level() < (challenge ? challenge->unlockLevel : 0);
}

void ButtonChallengeLevelViewModel::OnEnable() {
  if (context == nullptr) return;
  const bool locked = IsLocked();
  if (lockIcon) lockIcon->SetActive(locked);
  if (backgroundImage) {
    // The tint multiplies the face's own colour: white keeps the button's look, grey darkens it.
    const Color face = FaceTint::Of(*backgroundImage).SetTint(locked ? BACKGROUND_LOCK_COLOR : BACKGROUND_UNLOCK_COLOR);
    // The text colour is chosen from the tinted face, so it changes along with the lock.
    if (buttonText) buttonText->SetColor(Ui::ReadableTextOn(face));
  }
  UpdateUI();
}

void ButtonChallengeLevelViewModel::UpdateUI() {
  if (context == nullptr || buttonText == nullptr) return;
  const char* key = !isFromLevelEnd ? "Text_ChallengeMode" : isWin ? "Text_NextChallenge" : "Text_TryAgain";
  buttonText->SetText(context->services.localization->GetLocalizedValue(key));
}

// The flags stay set, so a later OnEnable keeps the level end's text instead of going back to the
// home one.
void ButtonChallengeLevelViewModel::SetLevelEndData(bool win) {
  isFromLevelEnd = true;
  isWin = win;
  UpdateUI();
}

void ButtonChallengeLevelViewModel::OnClickPlay() {
  if (context == nullptr) return;
  // The lock is worked out again at the press, so a level gained since the last OnEnable counts
  // even if the button still looks locked.
  if (IsLocked()) {
    const auto& challenge = context->services.config->ConfigDataModel().TIME_CHALLENGE_CONFIG;
    const LocalizationManager& texts = *context->services.localization;
    Refuse(context, GetNode(), NotificationToastType::CHALLENGE_MODE_LOCKED,
           texts.GetLocalizedValue("ChallengeModeLockedTitle"),
           Format(texts.GetLocalizedValue("ChallengeModeLockedDescription"), challenge ? challenge->unlockLevel : 0));
    return;
  }
  EventClickPlay.Invoke();
}

}  // namespace wg
