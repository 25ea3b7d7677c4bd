// The quit popup.
#include "shell/popup/popup_quit_game_view_model.h"

#include "core/localization_manager.h"
#include "engine/scene/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/widgets.h"
#include "game/game_services.h"
#include "shell/popup/popup_frame.h"
#include "ui/game_context.h"
#include "ui/look.h"
#include "ui/popup/popup_button.h"
#include "ui/popup/popup_column.h"
#include "ui/widgets/ui_builders.h"

namespace wg {

// Asks whether to leave the game. BuildTemplate sets all the texts when the popup is built, so
// Init has nothing to do, and the two buttons call the handlers through a pointer to the popup on
// the same root. Quitting saves the account and then tells the engine to stop; staying only closes
// the popup.
std::unique_ptr<Node> PopupQuitGameViewModel::BuildTemplate(GameContext& context) {
  auto root = std::make_unique<Node>("PopupQuitGameTemplate");
  auto* popup = root->AddComponent<PopupQuitGameViewModel>();
  popup->context = &context;
  auto text = [&context](const char* key) { return context.Text(key); };
  PopupFrame frame = BuildPopupFrame(root.get(), popup, text("Text_QuitTitle"), {900, 700});
  Label* body = Ui::AddLabel(frame.panel, "Description", text("Text_QuitDescription"), {0, 0}, {760, 0}, 50,
                             Look::Colors().textOnPanel);
  body->SetWordWrap(true);
  frame.column->AddText(body, 28);
  // Staying is the answer most want: the green one, on the right where the thumb rests.
  Node* answers = frame.panel->AddChild("Answers");
  answers->SetSize({780, 150});
  Ui::AddPopupButton(answers, "QuitButton", text("Text_Quit"), {-200, 0}, {360, 150}, Look::Colors().actionNo, nullptr,
                     [popup] { popup->OnClickQuit(); });
  Ui::AddPopupButton(answers, "StayButton", text("Text_Stay"), {200, 0}, {360, 150}, Look::Colors().actionPrimary,
                     nullptr, [popup] { popup->OnClickStay(); });
  frame.column->Add(answers, 158, 48);
  frame.column->Layout();
  return root;
}

// The click is played here because this path does not go through Close, which plays it for the
// other answer. Without a context there is nothing to save with, but the engine is still told to
// quit.
void PopupQuitGameViewModel::OnClickQuit() {
  if (context) context->PlaySound(AudioDataReference::AudioID::BUTTON_CLICK);
  // Everything is saved before the run ends, the level in progress with it.
  if (context) context->services.account->Save();
  if (Engine* engine = Engine::Current()) engine->Quit();
}

// The same call as the other popups' buttons make, so it needs no click sound of its own.
void PopupQuitGameViewModel::OnClickStay() { Close(false); }

}  // namespace wg
