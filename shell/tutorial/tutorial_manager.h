// The tutorial in the main scene: hears the screens' notices, plays the running tutorial's steps (the dim in
// its three modes, the bubble, the lifted objects, the arrows, the named calls) and ends a tutorial whose
// screen has gone without storing it.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/registered_instance.h"
#include "engine/platform/event.h"
#include "engine/scene/component.h"
#include "shell/tutorial/tutorial_progress.h"
#include "ui/tutorial/tutorial_notices.h"
#include "ui/tutorial/tutorial_operations.h"

namespace wg {

class Button;
class Image;
class Label;
class Node;
class TutorialHighlightObject;
class TutorialToastMessageViewModel;
struct GameContext;

class TutorialManager : public RegisteredInstance<TutorialManager>, public Component, public ITutorialNotices {
 public:
  // The dim sits above the screens and under the lifted objects, the bubble and the arrows; popups,
  // rewards and toasts are drawn above all of them.
  static constexpr int kDimSort = 160;
  static constexpr int kBubbleSort = 250;
  static constexpr int kArrowSort = 260;
  static constexpr const char* kTapToContinueKey = "TutorialTapToContinue";

  // Builds the tutorial under `parent` over the shipped "Tutorials" and makes it the context's tutorial.
  static TutorialManager* Build(Node& parent, GameContext& context);
  // The same over given records (tests); `operations` defaults to the shipped controllers' tables.
  static TutorialManager* Build(Node& parent, GameContext& context, std::vector<TutorialData> tutorials,
                                const TutorialOperationRegistry* operations = nullptr);

  void Awake() override;
  void OnDestroy() override;
  void Update(float deltaTime) override;

  // --- ITutorialNotices ---
  void OnEnterHome() override;
  void OnEnterGame(GameMode mode, GameType type) override;
  void OnNewDailyQuestStart() override;
  [[nodiscard]] bool HasActiveTutorial() const override { return _progress && _progress->HasActiveTutorial(); }
  [[nodiscard]] bool IsThisTutorialActive(std::string_view id) const override;
  void CompleteTutorialStep() override;
  void OverrideToastMessage(const std::string& text) override;
  void HighlightObjects(const std::vector<Node*>& objects, bool clickable) override;

  void OnGameWin() { TriggerTutorial(TutorialTriggerType::GAME_END_WIN); }
  void OnGameLose() { TriggerTutorial(TutorialTriggerType::GAME_END_LOSE); }
  void TriggerTutorial(TutorialTriggerType type);

  // --- what tests and the browser's test interface look at ---
  [[nodiscard]] const TutorialProgress& Progress() const { return *_progress; }
  [[nodiscard]] TutorialToastMessageViewModel* CurrentBubble() const { return currentToastMessageViewModel; }
  [[nodiscard]] std::vector<Node*> LiftedObjects() const;
  [[nodiscard]] Node* Dim() const { return _dim; }
  [[nodiscard]] bool DimShown() const;
  [[nodiscard]] bool DimTapContinues() const { return _dimTap.Active(); }
  [[nodiscard]] size_t ArrowCount() const { return arrowViewModels.size(); }

 private:
  void ProcessCurrentTutorial();
  void PlayTutorialStep(const TutorialActionData& step);
  void CompleteCurrentTutorial();
  void ToogleDim(bool show, TutorialDimDisplay display = TutorialDimDisplay::NONE);
  void ClearStepViews();
  void SendMessages(const TutorialActionData& step, TutorialMessageType when);
  // The bubble, the tap-to-go-on line and the arrows of the step where its screen now has what they point at.
  void PlaceStep(const TutorialActionData& step);
  void PlaceBubble(const TutorialToastMessageData& data, float column);
  // The middle of the column the bubble stands in.
  [[nodiscard]] float ColumnCentre() const;
  // Ends the running tutorial without storing it (its screen has gone).
  void InterruptTutorial();
  void Lift(Node& object, int index, bool clickable);

  GameContext* _context = nullptr;
  const TutorialOperationRegistry* _operations = nullptr;
  std::unique_ptr<TutorialProgress> _progress;
  Node* _dim = nullptr;
  Button* dimBackgroundButton = nullptr;
  Label* dimTapToContinueText = nullptr;
  Node* arrowParent = nullptr;
  Node* _bubbleParent = nullptr;
  TutorialToastMessageViewModel* currentToastMessageViewModel = nullptr;
  std::vector<TutorialHighlightObject*> highlightObjects;
  std::vector<Node*> arrowViewModels;
  Subscription _dimTap;
  Subscription _canvasResized;
  bool _placePending = false;
  // The screen the running tutorial was started on (compared, never used).
  const void* _ownerScreen = nullptr;
  std::set<std::string, std::less<>> _loggedOperations;
};

}  // namespace wg
