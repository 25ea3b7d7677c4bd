// Loading overlay.
#include "shell/boot/loading_view_model.h"

#include "engine/scene/node.h"
#include "engine/scene/widgets.h"

namespace wg {
namespace {

Routine DotCycle(LoadingViewModel* model) {
  while (true) {
    co_await Wait(0.5f);
    model->UpdateLoadingText();
  }
}

}  // namespace

void LoadingViewModel::Awake() {
  RegisterInstance();
  GetNode()->SetActive(false);
}

void LoadingViewModel::OnDestroy() { UnregisterInstance(); }

void LoadingViewModel::Show(std::optional<std::string> text) {
  GetNode()->SetActive(true);
  currentLoadingText = text && !text->empty() ? *text : defaultText;
  _cycle.Stop();
  UpdateLoadingText();
  _cycle = GetNode()->StartRoutine(DotCycle(this));
}

void LoadingViewModel::Hide() {
  currentDotCount = 0;
  _cycle.Stop();
  GetNode()->SetActive(false);
}

void LoadingViewModel::UpdateLoadingText() {
  static const char* const dots[] = {dotCount0, dotCount1, dotCount2, dotCount3};
  if (loadingText) loadingText->SetText(currentLoadingText + dots[currentDotCount]);
  currentDotCount = (currentDotCount + 1) % 4;
}

LoadingViewModel* BuildLoadingOverlay(Node& parent) {
  auto node = std::make_unique<Node>("LoadingViewModel");
  node->Stretch();
  node->SetTouchTarget(true);         // the overlay takes the touches it covers
  node->SetSortingOverride(0, 1100);  // above the shell's popups, toasts and the tutorial
  node->AddComponent<Image>(Color(0, 0, 0, 0.6f));
  Node* label = node->AddChild("LoadingText");
  label->SetSize({800, 160});
  auto* text = label->AddComponent<Label>(LoadingViewModel::defaultText, 80, Colors::White);
  auto* model = node->AddComponent<LoadingViewModel>();
  model->loadingText = text;
  return parent.AddChild(std::move(node))->GetComponent<LoadingViewModel>();
}

}  // namespace wg
