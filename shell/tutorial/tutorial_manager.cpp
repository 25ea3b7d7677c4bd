// The tutorial in the main scene.
#include "shell/tutorial/tutorial_manager.h"

#include <algorithm>

#include "core/word_search_utils.h"
#include "engine/platform/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/widgets.h"
#include "game/game_services.h"
#include "shell/screens/screen_manager.h"
#include "shell/tutorial/tutorial_arrow_view_model.h"
#include "shell/tutorial/tutorial_highlight_object.h"
#include "shell/tutorial/tutorial_operation_tables.h"
#include "shell/tutorial/tutorial_toast_message_view_model.h"
#include "ui/game_context.h"
#include "ui/look.h"
#include "ui/screen_layout.h"
#include "ui/widgets/ui_builders.h"

namespace wg {
namespace {

// Runs the tutorials over the main scene. A notice such as OnEnterHome asks TutorialProgress
// whether a tutorial starts, and PlayTutorialStep then shows the step as a dim with a bubble,
// lifted objects and arrows. A tap on the dim or on a clickable lifted object leads to
// CompleteTutorialStep, which advances the progress, clears the views and plays the next step,
// until none is left and the tutorial is completed. Update interrupts a tutorial whose screen is
// no longer the current one and places the step again after a canvas resize. Build has to fill in
// the context, the progress and the child nodes before a step can play.
constexpr float kTapLabelY = -780;

// A missing or faulty file is logged and gives an empty list, so the manager is still built and
// has nothing to start.
std::vector<TutorialData> LoadShippedTutorials(const Resources& resources) {
  const auto text = resources.LoadText("Tutorials");
  if (!text) {
    Log::Error("Tutorials.json: missing; no tutorial will run");
    return {};
  }
  std::string error;
  auto data = ParseTutorialData(*text, &error);
  if (!data) {
    Log::Error("Tutorials.json: " + error + "; no tutorial will run");
    return {};
  }
  return std::move(*data);
}

// The shell's navigator is its screen manager (set after the tutorial is built, so asked each time).
const void* CurrentScreen(const GameContext* context) {
  // A navigator that is null or no ScreenManager gives null. The result is an untyped address
  // because it is only compared, to notice that the screen has changed.
  const auto* screens = context ? dynamic_cast<const ScreenManager*>(context->navigator) : nullptr;
  return screens ? static_cast<const void*>(screens->CurrentScreen()) : nullptr;
}

}  // namespace

TutorialManager* TutorialManager::Build(Node& parent, GameContext& context) {
  return Build(parent, context, LoadShippedTutorials(context.services.resources));
}

// Takes the records ready made; a null `operations` stands for the shipped tables. The manager
// keeps plain pointers to the context and the registry, so both must outlive it.
TutorialManager* TutorialManager::Build(Node& parent, GameContext& context, std::vector<TutorialData> tutorials,
                                        const TutorialOperationRegistry* operations) {
  Node* root = parent.AddChild("TutorialManager");
  root->Stretch();
  auto* manager = root->AddComponent<TutorialManager>();
  manager->_context = &context;
  manager->_operations = operations ? operations : &ShippedTutorialOperations();
  manager->_progress = std::make_unique<TutorialProgress>(*context.services.store, std::move(tutorials));
  manager->_progress->Load();

  manager->_dim = root->AddChild("TutorialDim");
  manager->_dim->Stretch(-400, -400, -400, -400);
  manager->_dim->SetSortingOverride(0, kDimSort);
  manager->_dim->AddComponent<Image>(Look::Colors().dim);
  manager->dimBackgroundButton = manager->_dim->AddComponent<Button>();
  manager->dimTapToContinueText =
      Ui::AddLabel(manager->_dim, "TapToContinue", context.services.localization->GetLocalizedValue(kTapToContinueKey),
                   {0, kTapLabelY}, {900, 60}, 48, Look::Colors().textOnBackdrop);
  manager->_bubbleParent = root->AddChild("TutorialBubbles");
  manager->_bubbleParent->Stretch();
  manager->_bubbleParent->SetSortingOverride(0, kBubbleSort);
  manager->arrowParent = root->AddChild("TutorialArrows");
  manager->arrowParent->Stretch();
  manager->arrowParent->SetSortingOverride(0, kArrowSort);
  manager->ToogleDim(false);
  // Published last, when the nodes and the progress are in place, so whoever finds the manager
  // through the context can use it at once.
  context.tutorial = manager;
  return manager;
}

void TutorialManager::Awake() {
  RegisterInstance();
  // Placed again on the next frame, once the screens under the step have laid themselves out for the new shape.
  if (Engine* engine = Engine::Current())
    _canvasResized = engine->OnCanvasResized.Subscribe([this](Vector2) { _placePending = true; });
}

void TutorialManager::OnDestroy() {
  _dimTap.Reset();
  _canvasResized.Reset();
  // What is still lifted goes back down: its tap would otherwise call a tutorial that is gone.
  for (TutorialHighlightObject* h : highlightObjects) {
    // The component stays on its object after this manager is gone, and onGone captures the
    // manager, so it is cut before the drop.
    h->onGone = nullptr;
    h->Drop();
  }
  highlightObjects.clear();
  // Only its own entry is cleared: if another manager has been built on the same context since,
  // that one stays.
  if (_context && _context->tutorial == this) _context->tutorial = nullptr;
  UnregisterInstance();
}

void TutorialManager::Update(float) {
  // Checked here, after the frame's taps: a tap that completes the last step and changes the screen (the
  // home screen's play button) has finished the tutorial before this looks.
  if (HasActiveTutorial() && CurrentScreen(_context) != _ownerScreen) InterruptTutorial();
  // Comes after the check above, so an interrupted tutorial is not placed again. However many
  // resizes came in since the last frame, the step is placed once.
  if (_placePending) {
    _placePending = false;
    if (const TutorialActionData* step = HasActiveTutorial() ? _progress->CurrentAction() : nullptr) PlaceStep(*step);
  }
}

// --- notices ---

void TutorialManager::OnEnterHome() { TriggerTutorial(TutorialTriggerType::ENTER_HOME); }

void TutorialManager::OnNewDailyQuestStart() { TriggerTutorial(TutorialTriggerType::NEW_DAILY_QUEST_START); }

void TutorialManager::OnEnterGame(GameMode mode, GameType type) {
  // The general trigger goes first, and the ones for a type or mode are tried only if no tutorial
  // is running after it.
  TriggerTutorial(TutorialTriggerType::ENTER_GAME_SCREEN);
  if (HasActiveTutorial()) return;
  if (type == GameType::WORD_STACK) {
    TriggerTutorial(TutorialTriggerType::ENTER_WORD_STACK_GAME);
    return;
  }
  switch (mode) {
    case GameMode::NORMAL:
      TriggerTutorial(TutorialTriggerType::ENTER_NORMAL_GAME);
      break;
    case GameMode::BUTTERFLY:
      TriggerTutorial(TutorialTriggerType::ENTER_BUTTERFLY_GAME);
      break;
    case GameMode::TIME_PER_WORD:
      TriggerTutorial(TutorialTriggerType::ENTER_TIME_PER_WORD_GAME);
      break;
    case GameMode::TIME_PER_LEVEL:
      TriggerTutorial(TutorialTriggerType::ENTER_TIME_PER_LEVEL_GAME);
      break;
    case GameMode::HIDDEN_LETTER:
      TriggerTutorial(TutorialTriggerType::ENTER_HIDDEN_LETTER_GAME);
      break;
    case GameMode::TIME_CHALLENGE:
      TriggerTutorial(TutorialTriggerType::ENTER_TIME_CHALLENGE_GAME);
      break;
    default:
      break;
  }
}

void TutorialManager::TriggerTutorial(TutorialTriggerType type) {
  if (_progress == nullptr || _context == nullptr) return;
  AccountManager& account = *_context->services.account;
  // The progress gets both levels, the ordinary and the word stack one, and decides; null means
  // that nothing starts now.
  if (_progress->TriggerTutorial(type, account.Level(), account.WordStackLevel()) == nullptr) return;
  // Set before the first step plays: Update interrupts a tutorial whose owner is not the current
  // screen, and the step's calls may already end the tutorial, which clears this again.
  _ownerScreen = CurrentScreen(_context);
  Log::Info("Tutorial " + _progress->CurrentTutorial()->Id + " starts");
  ProcessCurrentTutorial();
}

bool TutorialManager::IsThisTutorialActive(std::string_view id) const {
  return HasActiveTutorial() && _progress->CurrentTutorial()->Id == id;
}

// --- steps ---

void TutorialManager::ProcessCurrentTutorial() {
  if (const TutorialActionData* step = _progress->CurrentAction()) {
    PlayTutorialStep(*step);
  } else {
    CompleteCurrentTutorial();
  }
}

void TutorialManager::PlayTutorialStep(const TutorialActionData& step) {
  ToogleDim(true, step.dimDisplay);
  if (step.toastMessageData) {
    if (currentToastMessageViewModel == nullptr) {
      Node* bubble = _bubbleParent->AddChild(TutorialToastMessageViewModel::BuildTemplate());
      currentToastMessageViewModel = bubble->GetComponent<TutorialToastMessageViewModel>();
    }
    currentToastMessageViewModel->SetText(
        _context->services.localization->GetLocalizedValue(step.toastMessageData->localizationKey));
  }
  if (!step.highlightData.empty()) {
    for (TutorialHighlightObject* h : highlightObjects) h->Drop();
    highlightObjects.clear();
    int index = 0;
    for (const TutorialHighlightData& entry : step.highlightData) {
      Node* object = Node::Find(entry.objectName);
      if (object == nullptr) {
        Log::Error("Can't find object " + entry.objectName);
      } else {
        Lift(*object, index, entry.clickable);
      }
      // Counts missing objects too, so the drawing order follows the record: with the second of
      // three absent, the others get 180 and 182.
      ++index;
    }
    // A step that waits for a tap on objects none of which is here would hold the player for ever.
    if (highlightObjects.empty() && step.dimDisplay == TutorialDimDisplay::ACTIVE_NON_CLICKABLE) {
      Log::Warning("Nothing of this tutorial step is on screen; a tap on the dim goes on");
      ToogleDim(true, TutorialDimDisplay::ACTIVE_CLICKABLE);
    }
  }
  if (!step.arrows.empty()) {
    for (Node* arrow : arrowViewModels) arrow->Destroy();
    arrowViewModels.clear();
    for (const TutorialArrowData& entry : step.arrows) {
      Node* target = Node::Find(entry.targetObject);
      if (target == nullptr) continue;
      Node* arrow = arrowParent->AddChild(TutorialArrowViewModel::BuildTemplate());
      arrow->GetComponent<TutorialArrowViewModel>()->Follow(target, entry.offset);
      if (entry.rotation != 0) arrow->SetLocalRotation(entry.rotation);
      arrowViewModels.push_back(arrow);
    }
  }
  PlaceStep(step);
  // Last, so that a called operation which changes the bubble's text or lifts more objects finds
  // the step already on screen.
  SendMessages(step, TutorialMessageType::TUTORIAL_STEP_START);
}

float TutorialManager::ColumnCentre() const {
  const auto* screens = _context ? dynamic_cast<const ScreenManager*>(_context->navigator) : nullptr;
  const bool inLevel = screens != nullptr && screens->CurrentScreenType() == ScreenType::SCREEN_GAME;
  const Engine* engine = Engine::Current();
  const Vector2 canvas = engine ? engine->CanvasSize() : Vector2{Engine::kCanvasWidth, Engine::kCanvasHeight};
  // The top bar's column: the portrait one, or over a landscape level's side panel, clear of its board.
  const Rect column = ScreenLayout::TopBarColumn(canvas, inLevel);
  return column.x + column.width / 2;
}

// Changes positions only, so Update can repeat it after a resize without lifting objects or
// sending calls again.
void TutorialManager::PlaceStep(const TutorialActionData& step) {
  const float column = ColumnCentre();
  Node* tapLabel = dimTapToContinueText->GetNode();
  tapLabel->SetLocalPosition({column, tapLabel->LocalPosition().y});
  // The arrows follow their targets by themselves (TutorialArrowViewModel::Follow).
  if (step.toastMessageData && currentToastMessageViewModel) PlaceBubble(*step.toastMessageData, column);
}

void TutorialManager::PlaceBubble(const TutorialToastMessageData& data, float column) {
  Node* bubble = currentToastMessageViewModel->GetNode();
  // Smaller on a narrow screen, as the screens under it are.
  const float scale = WordSearch::Utils::GetScaleBaseScreenHeight().x;
  bubble->SetLocalScale(scale);
  if (data.relativeObject.empty()) {
    // With localPosition {0, 200}, a scale of 0.8 and a column centred at 300 the bubble lands at
    // {300, 160}: the offset shrinks with the bubble, the column does not.
    bubble->SetLocalPosition(data.localPosition * scale + Vector2{column, 0});
    return;
  }
  Node* relative = Node::Find(data.relativeObject);
  if (relative == nullptr) return;  // it stays where it was
  // Only the height comes from the object; sideways the bubble keeps to the column. Setting the
  // position anew each time also keeps the offset added below from piling up when the step is
  // placed again.
  bubble->SetLayoutPosition({column, relative->LayoutPosition().y});
  bubble->SetLocalPosition(bubble->LocalPosition() + data.localPosition * scale);
}

void TutorialManager::Lift(Node& object, int index, bool clickable) {
  auto* highlight = object.GetOrAddComponent<TutorialHighlightObject>();
  // Runs when an object is destroyed while lifted; without it the list would keep a dangling
  // pointer.
  highlight->onGone = [this](TutorialHighlightObject* gone) {
    highlightObjects.erase(std::remove(highlightObjects.begin(), highlightObjects.end(), gone), highlightObjects.end());
  };
  highlight->Lift(index, clickable, [this] { CompleteTutorialStep(); });
  // An object lifted a second time is already listed, and a second entry would show it twice in
  // LiftedObjects.
  if (std::find(highlightObjects.begin(), highlightObjects.end(), highlight) == highlightObjects.end())
    highlightObjects.push_back(highlight);
}

// Adds to what the step has lifted, counting from 0 again, so orders may be shared with the step's
// own objects. A null entry is passed over but uses up its index.
void TutorialManager::HighlightObjects(const std::vector<Node*>& objects, bool clickable) {
  if (!HasActiveTutorial()) return;
  int index = 0;
  for (Node* object : objects) {
    if (object) Lift(*object, index, clickable);
    ++index;
  }
}

// The text lasts as long as the bubble, which goes when the step ends; without a bubble the call
// does nothing.
void TutorialManager::OverrideToastMessage(const std::string& text) {
  if (currentToastMessageViewModel) currentToastMessageViewModel->SetText(text);
}

void TutorialManager::SendMessages(const TutorialActionData& step, TutorialMessageType when) {
  for (const TutorialSendMessageData& message : step.SendMessageData) {
    if (message.triggerType != when) continue;
    Node* object = Node::Find(message.objectName);
    if (object == nullptr) continue;
    // insert gives true in `second` only for a name not seen before, so a failing operation is
    // logged once and not each time a step asks for it.
    if (!_operations->Call(*object, message.functionName) && _loggedOperations.insert(message.functionName).second)
      Log::Error("The tutorial cannot call " + message.functionName + " on " + message.objectName);
  }
}

void TutorialManager::CompleteTutorialStep() {
  if (!HasActiveTutorial()) return;
  // Fetched before AdvanceStep, which moves the progress off this step. The views are cleared
  // before the closing calls, so these find the objects back in their own drawing order.
  const TutorialActionData* ending = _progress->CurrentAction();
  _progress->AdvanceStep();
  ClearStepViews();
  if (ending) SendMessages(*ending, TutorialMessageType::TUTORIAL_STEP_COMPLETE);
  // A call at the step's end may have ended the tutorial itself.
  if (HasActiveTutorial()) ProcessCurrentTutorial();
}

// After the last step CompleteTutorialStep has already cleared the views, so only the dim is left
// to hide. The id is logged first, while the tutorial is still the current one.
void TutorialManager::CompleteCurrentTutorial() {
  Log::Info("Tutorial " + _progress->CurrentTutorial()->Id + " completed");
  _progress->CompleteCurrentTutorial();
  _ownerScreen = nullptr;
  ToogleDim(false);
}

// Breaks off in the middle of a step, so the views are cleared here, and the step's closing calls
// are not sent.
void TutorialManager::InterruptTutorial() {
  Log::Info("Tutorial " + _progress->CurrentTutorial()->Id + " left before its end; it will run again");
  ClearStepViews();
  _progress->Interrupt();
  _ownerScreen = nullptr;
  ToogleDim(false);
}

void TutorialManager::ClearStepViews() {
  if (currentToastMessageViewModel) currentToastMessageViewModel->GetNode()->Destroy();
  currentToastMessageViewModel = nullptr;
  // The list is emptied before the drops, which walk a vector of their own, so a change to the
  // member meanwhile cannot upset the loop.
  const std::vector<TutorialHighlightObject*> lifted = std::move(highlightObjects);
  highlightObjects.clear();
  for (TutorialHighlightObject* h : lifted) h->Drop();
  for (Node* arrow : arrowViewModels) arrow->Destroy();
  arrowViewModels.clear();
}

void TutorialManager::ToogleDim(bool show, TutorialDimDisplay display) {
  _dim->SetActive(show);
  // A dim that goes on by no tap is no button to focus: the keys go to what the lesson lifted (the board).
  dimBackgroundButton->SetInteractable(display != TutorialDimDisplay::ACTIVE_NON_CLICKABLE);
  if (!show) {
    _dimTap.Reset();
    return;
  }
  switch (display) {
    case TutorialDimDisplay::ACTIVE_CLICKABLE:
      // One tap, one step: the earlier step's tap action goes first.
      _dimTap.Reset();
      _dimTap = dimBackgroundButton->OnClick.Subscribe([this] {
        _context->PlaySound(AudioDataReference::AudioID::BUTTON_CLICK);
        CompleteTutorialStep();
      });
      dimTapToContinueText->GetNode()->SetActive(true);
      break;
    case TutorialDimDisplay::ACTIVE_NON_CLICKABLE:
      // The dim stays up but its tap does nothing; the step ends by a tap on a clickable lifted
      // object or by another call to CompleteTutorialStep.
      _dimTap.Reset();
      dimTapToContinueText->GetNode()->SetActive(false);
      break;
    case TutorialDimDisplay::NONE:
      break;
  }
}

// --- looks ---

std::vector<Node*> TutorialManager::LiftedObjects() const {
  std::vector<Node*> out;
  for (const TutorialHighlightObject* h : highlightObjects) out.push_back(h->GetNode());
  return out;
}

// False too as long as Build has not made the dim.
bool TutorialManager::DimShown() const { return _dim && _dim->ActiveSelf(); }

}  // namespace wg
