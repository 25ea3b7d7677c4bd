// The confirm popup.
#include "shell/popup/popup_confirm_view_model.h"

#include <string>

#include "core/localization_manager.h"
#include "engine/scene/node.h"
#include "engine/scene/widgets.h"
#include "shell/popup/popup_frame.h"
#include "ui/game_context.h"
#include "ui/look.h"
#include "ui/popup/popup_button.h"
#include "ui/popup/popup_column.h"
#include "ui/widgets/ui_builders.h"

namespace wg {
namespace {

// Asks the player a yes-or-no question and runs the caller's action for the button pressed.
// BuildTemplate puts an empty question label and two buttons into the shared frame; Init then
// takes both actions and an optional question from the popup data, read by position, and lays the
// card out again. An element counts as an action only when it holds exactly a
// std::function<void()>: a bare lambda stored in the data does not match and reads as none. Each
// click handler runs its action first and closes afterwards.
PopupConfirmViewModel::Action ActionAt(const PopupData& data, size_t index) {
  if (index >= data.size()) return nullptr;
  if (const auto* action = std::any_cast<PopupConfirmViewModel::Action>(&data[index])) return *action;
  return nullptr;
}

}  // namespace

std::unique_ptr<Node> PopupConfirmViewModel::BuildTemplate(GameContext& context) {
  auto root = std::make_unique<Node>("PopupConfirmTemplate");
  auto* popup = root->AddComponent<PopupConfirmViewModel>();
  popup->context = &context;
  auto text = [&context](const char* key) { return context.Text(key); };
  PopupFrame frame = BuildPopupFrame(root.get(), popup, text("Text_ConfirmTitle"), {900, 640});
  popup->column = frame.column;
  popup->questionText = Ui::AddLabel(frame.panel, "Question", "", {0, 0}, {760, 0}, 50, Look::Colors().textOnPanel);
  popup->questionText->SetWordWrap(true);
  frame.column->AddText(popup->questionText, 28);
  Node* answers = frame.panel->AddChild("Answers");
  answers->SetSize({780, 150});
  // Each button is 360 wide and centred 200 off the middle, so they span -380 to -20 and 20 to
  // 380: a gap of 40 inside the 780 row.
  Ui::AddPopupButton(answers, "RedButton", text("Text_No"), {-200, 0}, {360, 150}, Look::Colors().actionNo, nullptr,
                     [popup] { popup->OnClickRed(); });
  Ui::AddPopupButton(answers, "BlueButton", text("Text_Yes"), {200, 0}, {360, 150}, Look::Colors().actionNeutral,
                     nullptr, [popup] { popup->OnClickBlue(); });
  frame.column->Add(answers, 158, 48);
  frame.column->Layout();
  return root;
}

void PopupConfirmViewModel::Init(const PopupData& data) {
  redButtonEvent = ActionAt(data, 0);
  blueButtonEvent = ActionAt(data, 1);
  if (data.size() > 2) {
    if (const auto* question = std::any_cast<std::string>(&data[2])) questionText->SetText(*question);
  }
  // The card grows or shrinks to the question it asks; without one the title asks alone.
  if (column) {
    column->Keep(questionText->GetNode(), !questionText->Text().empty());
    if (!questionText->Text().empty()) questionText->GetNode()->SetActive(true);
    column->Layout();
  }
}

// The action is copied to a local, so it outlives a change to the member while it runs. It runs
// before Close, when the popup manager still lists this popup, so an action cannot open another
// confirm popup through the manager.
void PopupConfirmViewModel::OnClickRed() {
  const Action action = redButtonEvent;
  if (action) action();
  Close(false);  // plays the click
}

void PopupConfirmViewModel::OnClickBlue() {
  const Action action = blueButtonEvent;
  if (action) action();
  Close(false);
}

}  // namespace wg
