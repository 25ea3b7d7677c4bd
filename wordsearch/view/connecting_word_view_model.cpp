// Letters label: follows the board's selected-letters event; invisible with no letters.
#include "wordsearch/view/connecting_word_view_model.h"

#include <cctype>

#include "engine/scene/node.h"
#include "engine/scene/routine.h"
#include "engine/scene/tween.h"
#include "engine/scene/widgets.h"
#include "ui/game_context.h"
#include "ui/widgets/ui_builders.h"
#include "wordsearch/view/board_view_model.h"
#include "wordsearch/view/connect_line_sprite_view_model.h"
#include "wordsearch/view/word_search_look.h"

namespace wg {
namespace {

Routine PlaceNextFrame(ConnectingWordViewModel* view) {
  co_await NextFrame();
  view->PlaceAboveBoard();
}

}  // namespace

std::unique_ptr<Node> ConnectingWordViewModel::BuildTemplate(GameContext& context) {
  auto root = std::make_unique<Node>(kTemplate);
  root->SetSize({900, BACKGROUND_HEIGHT});
  root->SetPivot({0.5f, 0});
  Node* background = root->AddChild("Background");
  background->SetSize({0, BACKGROUND_HEIGHT});
  Node* text = root->AddChild("Text");
  text->SetSize({900, BACKGROUND_HEIGHT});
  auto* view = root->AddComponent<ConnectingWordViewModel>();
  view->_context = &context;
  view->backgroundRectTransform = background;
  view->backgroundImage = background->AddComponent<Image>(ConnectLineSpriteViewModel::GetConnectingLineColor(0));
  view->backgroundImage->SetShape(ImageShape::Pill);
  view->wordText = text->AddComponent<Label>("", 52, WordSearchLook::BoardColors().bubbleText);
  return root;
}

void ConnectingWordViewModel::Awake() {
  backgroundSize = {0, BACKGROUND_HEIGHT};
  if (backgroundRectTransform) backgroundRectTransform->SetSize(backgroundSize);
}

void ConnectingWordViewModel::Follow(BoardViewModel& board) {
  _board = &board;
  _letters = board.OnUpdateSelectedLetters.Subscribe(
      [this](const std::string& letters, int index) { OnUpdateSelectedLetters(letters, index); });
  _wrong = board.OnWrongSelection.Subscribe([this](const std::string&) { OnWrongSelection(); });
}

void ConnectingWordViewModel::Start() { GetNode()->StartRoutine(PlaceNextFrame(this)); }

void ConnectingWordViewModel::PlaceAboveBoard() {
  // A shake in progress would put the label back where it stood before: its miss has been shown, it goes.
  if (_shakingWrongWord) {
    StopWrongWordShake();
    ShowLetters("", 0);
  }
  if (_place) {
    GetNode()->SetLayoutPosition(*_place);
    return;
  }
  // Its own board, not the one registered last: another level's board may live in the same process.
  if (_board == nullptr) return;
  GetNode()->SetLayoutPosition({0, _board->TopEdgeLayoutY() + 16});
}

void ConnectingWordViewModel::SetPlace(std::optional<Vector2> layoutPosition) {
  _place = layoutPosition;
  PlaceAboveBoard();
}

void ConnectingWordViewModel::OnUpdateSelectedLetters(const std::string& letters, int wordIndex) {
  // The end of the missed drag leaves its letters shaking; a new drag takes the label back at once.
  if (_shakingWrongWord && letters.empty()) return;
  StopWrongWordShake();
  ShowLetters(letters, wordIndex);
}

void ConnectingWordViewModel::OnWrongSelection() {
  if (wordText->Text().empty()) return;
  StopWrongWordShake();
  _shakingWrongWord = true;
  _restPosition = GetNode()->LocalPosition();
  Ui::ShakeFeedback(GetNode(), _context != nullptr && _context->ReduceMotion());
  // The shake (0.3 s) has ended by then; only the place is made exact again.
  Animate::Delay(GetNode(), kWrongWordHoldSeconds, [this] {
    _shakingWrongWord = false;
    GetNode()->SetLocalPosition(_restPosition);
    ShowLetters("", 0);
  });
}

void ConnectingWordViewModel::StopWrongWordShake() {
  if (!_shakingWrongWord) return;
  _shakingWrongWord = false;
  GetNode()->KillTweens();
  GetNode()->SetLocalPosition(_restPosition);
}

void ConnectingWordViewModel::ShowLetters(const std::string& letters, int wordIndex) {
  std::string shown = letters;
  for (char& c : shown) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  wordText->SetText(shown);
  if (letters.empty()) {
    backgroundSize = {0, BACKGROUND_HEIGHT};
  } else {
    backgroundSize = {wordText->PreferredWidth() + kTextPadding, BACKGROUND_HEIGHT};
    if (wordIndex != lastWordIndex) {
      backgroundImage->SetColor(ConnectLineSpriteViewModel::GetConnectingLineColor(wordIndex));
      lastWordIndex = wordIndex;
    }
  }
  backgroundRectTransform->SetSize(backgroundSize);
}

}  // namespace wg
