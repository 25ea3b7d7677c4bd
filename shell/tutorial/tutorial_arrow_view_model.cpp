// The tutorial's arrow.
#include "shell/tutorial/tutorial_arrow_view_model.h"

#include "engine/scene/node.h"
#include "engine/scene/tween.h"
#include "engine/scene/widgets.h"
#include "ui/look.h"

namespace wg {

std::unique_ptr<Node> TutorialArrowViewModel::BuildTemplate() {
  auto root = std::make_unique<Node>(kTemplate);
  root->SetSize({10, 10});
  root->AddComponent<TutorialArrowViewModel>();
  // The art bobs inside the root, so the root stays where the tutorial put it.
  Node* art = root->AddChild("Art");
  Node* shaft = art->AddChild("Shaft");
  shaft->SetSize({44, 110});
  shaft->SetLocalPosition({0, 150});
  shaft->AddComponent<Image>(Look::Colors().coin)->SetShape(ImageShape::Pill);
  Node* head = art->AddChild("Head");
  head->SetSize({76, 76});
  head->SetLocalPosition({0, 90});
  head->SetLocalRotation(45);
  head->AddComponent<Image>(Look::Colors().coin)->SetShape(ImageShape::RoundedRectangle, 10);
  return root;
}

void TutorialArrowViewModel::Start() {
  Node* art = GetNode()->FindChild("Art");
  if (art == nullptr) return;
  // It bobs for a few seconds, then rests where it points: bobbing for ever redraws the screen for ever.
  constexpr int kBobs = 12;
  Animate::MoveLocal(art, {0, 30}, 0.45f).SetEase(Ease::InOutQuad).SetLoops(kBobs, LoopType::Yoyo);
}

void TutorialArrowViewModel::Follow(Node* target, Vector2 offset) {
  _target = NodeRef(target);
  _offset = offset;
  Place();
}

void TutorialArrowViewModel::Update(float) { Place(); }

void TutorialArrowViewModel::Place() {
  const Node* target = _target.Get();
  if (target == nullptr) return;
  Node* self = GetNode();
  self->SetLayoutPosition(target->LayoutPosition());
  self->SetLocalPosition(self->LocalPosition() + _offset);
}

}  // namespace wg
