// Letters bubble: follows the board's selection event; 80 units wider than its text, gone with no letters.
#include "wordstack/view/ws_connecting_word_view_model.h"

#include <cctype>

#include "engine/scene/node.h"
#include "engine/scene/widgets.h"
#include "ui/game_context.h"
#include "wordstack/view/word_stack_look.h"
#include "wordstack/view/ws_letter_board_view_model.h"

namespace wg {

// Draws the bubble behind the letters being selected and keeps its width fitted to them.
// BuildTemplate wires the nodes, Follow subscribes to the board's event, and each event replaces
// the text and then the width. Until the first event, Start leaves the bubble empty.
std::unique_ptr<Node> WSConnectingWordViewModel::BuildTemplate(GameContext&) {
  auto root = std::make_unique<Node>(kTemplate);
  root->SetSize({900, BACKGROUND_HEIGHT});
  Node* background = root->AddChild("Background");
  Node* text = root->AddChild("Text");
  text->SetSize({900, BACKGROUND_HEIGHT});
  auto* view = root->AddComponent<WSConnectingWordViewModel>();
  view->backgroundRectTransform = background;
  view->backgroundImage = background->AddComponent<Image>(WordStackLook::StackColors().bubble);
  view->backgroundImage->SetShape(ImageShape::Pill);
  view->wordText = text->AddComponent<Label>("", 54, WordStackLook::StackColors().bubbleText);
  background->SetSize({0, BACKGROUND_HEIGHT});
  return root;
}

void WSConnectingWordViewModel::Follow(WSLetterBoardViewModel& board) {
  _letters = board.OnUpdateSelectedLetters.Subscribe(
      [this](const std::string& letters, ConnectActionStatus status, const std::string& word) {
        OnUpdateSelectedLetters(letters, status, word);
      });
}

void WSConnectingWordViewModel::Start() {
  backgroundSize = {0, backgroundSize.y};
  backgroundRectTransform->SetSize(backgroundSize);
  wordText->SetText("");
}

// The subscription's callback holds a bare this, so it must end before the component does.
void WSConnectingWordViewModel::OnDestroy() { _letters.Reset(); }

void WSConnectingWordViewModel::OnUpdateSelectedLetters(const std::string& letters, ConnectActionStatus,
                                                        const std::string&) {
  std::string shown = letters;
  // toupper is undefined for negative values, hence the step through unsigned char.
  for (char& c : shown) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  wordText->SetText(shown);
  // The new text must be set first, since PreferredWidth measures it: 200 units of text give a
  // bubble of 280. No letters give zero width, not the bare padding of 80.
  backgroundSize.x = letters.empty() ? 0 : wordText->PreferredWidth() + BACKGROUND_PADDING;
  backgroundRectTransform->SetSize(backgroundSize);
}

}  // namespace wg
