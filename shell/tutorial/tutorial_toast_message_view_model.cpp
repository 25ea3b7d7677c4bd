// The tutorial's text bubble.
#include "shell/tutorial/tutorial_toast_message_view_model.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"
#include "engine/scene/widgets.h"
#include "ui/look.h"

namespace wg {
namespace {

constexpr float kPadding = 44;
constexpr float kLineHeight = 1.3f;
constexpr float kMinHeight = 150;

}  // namespace

std::unique_ptr<Node> TutorialToastMessageViewModel::BuildTemplate() {
  auto root = std::make_unique<Node>(kTemplate);
  root->SetSize({kWidth, kMinHeight});
  auto* view = root->AddComponent<TutorialToastMessageViewModel>();
  view->shadow = root->AddChild("Shadow");
  view->shadow->Stretch();
  view->shadow->SetLocalPosition({0, -Look::kShadowOffset});
  view->shadow->AddComponent<Image>(Look::Colors().shadow)
      ->SetShape(ImageShape::RoundedRectangle, Look::kPanelCornerRadius);
  Node* card = root->AddChild("Background");
  card->Stretch();
  view->background = card->AddComponent<Image>(Look::Colors().panel);
  view->background->SetShape(ImageShape::RoundedRectangle, Look::kPanelCornerRadius);
  Node* text = root->AddChild("Message");
  text->Stretch(kPadding, kPadding, kPadding / 2, kPadding / 2);
  view->messageText = text->AddComponent<Label>("", kFontSize, Look::Colors().textOnPanel);
  view->messageText->SetWordWrap(true);
  return root;
}

void TutorialToastMessageViewModel::SetText(const std::string& text) {
  messageText->SetText(text);
  // As wide as the canvas allows within the side margins: a phone narrower than 9:16 has a narrower canvas.
  float width = kWidth;
  if (const Node* parent = GetNode()->Parent(); parent && parent->Size().x > 0)
    width = std::min(kWidth, parent->Size().x - 2 * Look::kSideMargin);
  // Lines are counted from the unwrapped width: not exact where a long word wraps early, so a spare
  // twelfth of a line is kept.
  const float textWidth = width - 2 * kPadding;
  const float lines = std::max(1.0f, std::ceil(messageText->PreferredWidth() * 1.08f / textWidth));
  const float height = std::max(kMinHeight, lines * kFontSize * kLineHeight + kPadding * 1.2f);
  GetNode()->SetSize({width, height});
}

const std::string& TutorialToastMessageViewModel::Text() const { return messageText->Text(); }

}  // namespace wg
