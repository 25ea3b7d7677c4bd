// The notice popup.
#include "shell/popup/popup_notice_view_model.h"

#include <sstream>
#include <string>

#include "engine/scene/node.h"
#include "engine/scene/widgets.h"
#include "shell/popup/popup_frame.h"
#include "ui/game_context.h"
#include "ui/look.h"
#include "ui/popup/popup_button.h"
#include "ui/popup/popup_column.h"
#include "ui/widgets/text_fit.h"
#include "ui/widgets/ui_builders.h"

namespace wg {
namespace {
// Shows a message with a single OK button and runs an optional action when the popup closes.
// BuildTemplate leaves the title and message empty; Init fills them from the popup data by
// position, shrinks their letters where they would not fit, and lays the card out last, as its
// height follows from the texts. The action is kept until OnClosing, so OK and the back key lead
// to the same end.
constexpr float kTitleSize = 72;
constexpr float kMessageSize = 46;
// Both the label's wrapping width and the limit for a single word, so the two have to stay the
// same value.
constexpr float kMessageWidth = 760;

// Null when the element is absent or is not exactly a std::string; a string literal stored as
// const char* does not match. The pointer leads into the data and is good only as long as the data
// is.
const std::string* TextAt(const PopupData& data, std::size_t index) {
  return index < data.size() ? std::any_cast<std::string>(&data[index]) : nullptr;
}

// Wrapping breaks only at spaces, so the longest word (a file's name) must fit the width on its own.
bool EveryWordFits(const Label& label, float width) {
  // A separate label does the measuring, so the real one keeps its text. It takes the label's font
  // size at the time of the call, which lets the same check be asked again for each size tried.
  Label word("", label.FontSize());
  word.SetFont(label.GetFont());
  std::istringstream words(label.Text());
  // Reading with >> splits at line breaks as well as spaces; an empty message has no words and
  // fits.
  for (std::string each; words >> each;) {
    word.SetText(each);
    if (word.PreferredWidth() > width) return false;
  }
  return true;
}
}  // namespace

std::unique_ptr<Node> PopupNoticeViewModel::BuildTemplate(GameContext& context) {
  auto root = std::make_unique<Node>("PopupNoticeTemplate");
  auto* popup = root->AddComponent<PopupNoticeViewModel>();
  popup->context = &context;
  PopupFrame frame = BuildPopupFrame(root.get(), popup, "", {900, 640});
  popup->column = frame.column;
  popup->titleText = frame.title;
  popup->messageText =
      Ui::AddLabel(frame.panel, "Message", "", {0, 0}, {kMessageWidth, 0}, kMessageSize, Look::Colors().textOnPanel);
  popup->messageText->SetWordWrap(true);
  frame.column->AddText(popup->messageText, 28);
  Node* answers = frame.panel->AddChild("Answers");
  answers->SetSize({780, 150});
  Ui::AddPopupButton(answers, "OkButton", context.Text("Text_Ok"), {0, 0}, {360, 150}, Look::Colors().actionNeutral,
                     nullptr, [popup] { popup->Close(false); });
  frame.column->Add(answers, 158, 48);
  frame.column->Layout();
  return root;
}

void PopupNoticeViewModel::Init(const PopupData& data) {
  if (const std::string* title = TextAt(data, 0); title && titleText) {
    titleText->SetText(*title);
    // Back to full size before fitting, so that a size shrunk for an earlier title does not stay
    // with a shorter one.
    titleText->SetFontSize(kTitleSize);
    Ui::FitFontToWidth(*titleText, titleText->GetNode()->Size().x, 48);
  }
  if (const std::string* message = TextAt(data, 1)) {
    messageText->SetText(*message);
    Label& label = *messageText;
    Ui::FitFontSize(label, kMessageSize, 24, [&label] { return EveryWordFits(label, kMessageWidth); });
  }
  // Cleared first, so data without an action cannot leave one from an earlier Init to run.
  _onClosed = nullptr;
  if (data.size() > 2) {
    if (const auto* action = std::any_cast<Action>(&data[2])) _onClosed = *action;
  }
  if (column) column->Layout();
}

// The action is moved out and the member emptied before the call, so it runs at most once even if
// closing is reached again from inside it. The explicit null matters because a moved-from
// std::function may still hold something.
void PopupNoticeViewModel::OnClosing() {
  const Action action = std::move(_onClosed);
  _onClosed = nullptr;
  if (action) action();
}

}  // namespace wg
