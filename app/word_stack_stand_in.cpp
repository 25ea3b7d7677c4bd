// Temporary word-stack screen: backdrop, title, the level's controller, three boost buttons and the end card.
// The game screen and its boost panel replace it; keep it small.
#include "app/word_stack_stand_in.h"

#include <string>

#include "engine/platform/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/routine.h"
#include "engine/scene/transform_extension.h"
#include "engine/scene/tween.h"
#include "engine/scene/widgets.h"
#include "game/game_services.h"
#include "ui/assets/atlas_binding.h"
#include "ui/assets/my_template_manager.h"
#include "ui/game_context.h"
#include "ui/look.h"
#include "ui/widgets/layout_helpers.h"
#include "wordstack/view/word_stack_game_view_model.h"
#include "wordstack/view/word_stack_look.h"
#include "wordstack/view/word_stack_templates.h"

namespace wg::app {
namespace {

// Three boost buttons under the board, so that every boost can be tried before the real panel exists.
class StandInStackBoostPanel : public Component, public IBoostPanelSlot {
 public:
  // The centres are 260 apart and each button is 220 wide, which leaves gaps of 40. The panel
  // starts at scale zero and is unseen until TransitionIn.
  void Build(Node* root) {
    _hint = AddButton(root, "HintButton", "Hint-Icon", CommodityType::BOOST_HINT, {-260, 0});
    _clear = AddButton(root, "ClearButton", "Fire-Icon", CommodityType::BOOST_CLEAR, {0, 0});
    _shuffle = AddButton(root, "ShuffleButton", "Shuffle-Icon", CommodityType::BOOST_SHUFFLE, {260, 0});
    root->SetLocalScale(0.0f);
  }
  void Init(IGameViewModel* game) override { _game = game; }
  // The anchor is ignored: the panel stays where the screen's Build placed it, at
  // WordStackLook::kBoostPanelY, and only its scale is animated.
  void TransitionIn(Node*) override {
    GetNode()->SetLocalScale(0.4f);
    Animate::ScaleTo(GetNode(), 1.0f, 0.2f).SetEase(Ease::OutBack);
    // Raised 0.4 s after the start, when the 0.2 s growth is long over, so listeners find the
    // buttons at full size.
    Animate::Delay(GetNode(), 0.4f, [this] { OnBoostViewTransitionInComplete.Invoke(); });
  }
  void TransitionOut() override { Animate::ScaleTo(GetNode(), 0.0f, 0.2f); }
  // Gives null for a commodity without a button here. Use relies on this to turn such types away.
  Node* GetBoostButton(CommodityType type) override {
    return type == CommodityType::BOOST_HINT      ? _hint
           : type == CommodityType::BOOST_CLEAR   ? _clear
           : type == CommodityType::BOOST_SHUFFLE ? _shuffle
                                                  : nullptr;
  }
  // The developer keys come in here and share the path of a tap, including the punch animation and
  // the log line.
  void Press(CommodityType type) { Use(type, GetBoostButton(type)); }

 private:
  Node* AddButton(Node* root, const std::string& name, const std::string& icon, CommodityType type, Vector2 at) {
    Node* button = root->AddChild(name);
    button->SetSize({220, 150});
    button->SetLocalPosition(at);
    button->AddComponent<Image>(Colors::White)->SetShape(ImageShape::RoundedRectangle, 40);
    Node* picture = button->AddChild("Icon");
    picture->SetSize({100, 100});
    auto* image = picture->AddComponent<Image>();
    // Without an atlas the image simply gets no sprite; the button still works.
    if (GeneralAtlasBinding* atlas = GeneralAtlasBinding::Instance()) image->SetSprite(atlas->GetSprite(icon));
    image->SetPreserveAspect(true);
    button->AddComponent<Button>()->AddListener([this, type, button] { Use(type, button); });
    return button;
  }
  // Asks the game directly for the boost and logs a refusal. The last branch treats anything but a
  // hint or a clear as a shuffle. That holds because taps carry one of the three button types, and
  // Press passes a null button for other types, which returns on the first line.
  void Use(CommodityType type, Node* button) {
    if (_game == nullptr || button == nullptr) return;
    Animate::PunchScale(button, {0.12f, 0.12f}, 0.3f, 6);
    const UseBoostErrorCode result = type == CommodityType::BOOST_HINT    ? _game->UseHintBoost()
                                     : type == CommodityType::BOOST_CLEAR ? _game->UseClearBoost()
                                                                          : _game->UseShuffleBoost();
    // The toasts come with the game screen; until then the log says why.
    if (result != UseBoostErrorCode::SUCCESS) Log::Info("Boost refused: " + EnumName(result));
  }

  // Null until Init hands over the game; presses before that are dropped.
  IGameViewModel* _game = nullptr;
  Node* _hint = nullptr;
  Node* _clear = nullptr;
  Node* _shuffle = nullptr;
};

// Hosts the word-stack controller and keeps levels coming: a finished level starts EndOfLevel,
// which starts the next one, until the controller has none to start.
class WordStackStandIn : public Component, public IGameScreenHost {
 public:
  WordStackStandIn(GameServices& services, bool developerKeys) : _services(services), _developerKeys(developerKeys) {}

  // H, C and S press the three boosts, so S is a shuffle here, and W solves a single word. The
  // controller is tested before it is asked whether the level has ended.
  void Update(float) override {
    if (!_developerKeys || _controller == nullptr || _controller->LevelEnded()) return;
    const Input& input = Engine::Current()->GetInput();
    if (input.KeyPressed('h')) _panel->Press(CommodityType::BOOST_HINT);
    if (input.KeyPressed('c')) _panel->Press(CommodityType::BOOST_CLEAR);
    if (input.KeyPressed('s')) _panel->Press(CommodityType::BOOST_SHUFFLE);
    if (input.KeyPressed('w')) _controller->CheatSolveOneWord();
  }

  // Creates the title, the game, the panel and the card, then starts the first level. The
  // controller is tested only after everything else is built, so a missing template leaves a
  // screen with an empty title and an error in the log.
  void Build(Node* root) {
    Engine::Current()->SetClearColor(Look::kBackdropBottom);
    Node* content = root->AddChild("Scaled");
    content->Stretch();
    content->AddComponent<ResizeTransformBaseOnScreen>();
    Node* title = content->AddChild("Title");
    title->SetSize({900, 100});
    title->SetLocalPosition({0, 880});
    _title = title->AddComponent<Label>("", 64, Look::kTextOnBlue);
    Node* controllerNode = TransformExtension::InstantiateElement(
        content, MyTemplateManager::LoadTemplate(WordStackGameViewModel::kTemplate));
    _controller = controllerNode ? controllerNode->GetComponent<WordStackGameViewModel>() : nullptr;
    Node* panelNode = content->AddChild("StandInBoostPanel");
    // The panel's place is fixed here once, since its TransitionIn does not move it.
    panelNode->SetLocalPosition({0, WordStackLook::kBoostPanelY});
    _panel = panelNode->AddComponent<StandInStackBoostPanel>();
    _panel->Build(panelNode);
    _card = content->AddChild("EndCard");
    _card->SetSize({760, 300});
    _card->AddComponent<Image>(Colors::White)->SetShape(ImageShape::RoundedRectangle, 60);
    // The card stays active all the time and is hidden by this group's zero alpha alone.
    // EndOfLevel raises it to 1 and lowers it again.
    _cardGroup = _card->AddComponent<CanvasGroup>(0.0f);
    Node* text = _card->AddChild("Text");
    text->SetSize({700, 200});
    // The words are fixed, because the level's end callback passes no result on to the card.
    text->AddComponent<Label>("Level complete", 84, Look::kBackdropBottom);
    _quit = Engine::Current()->OnApplicationQuit.Subscribe([this] { _services.account->Save(); });
    if (_controller == nullptr) {
      Log::Error("The word-stack screen cannot be built: its template is missing");
      return;
    }
    // The panel must be handed over before the first level starts.
    _controller->SetBoostPanel(_panel);
    StartNextLevel();
  }

  GameServices& Services() override { return _services; }
  bool IsAnyPopupOpen() const override { return false; }
  void OnGameTransitionInComplete() override {}
  // Requests to block input are accepted and ignored; this screen has no blocker node.
  void SetInputBlocked(bool) override {}
  // With no currency counter on this screen, the title is the target for every type.
  Node* GetCurrencyTarget(CommodityType) override { return _title->GetNode(); }

 private:
  void StartNextLevel() {
    // The end callback only starts the routine on this node. The waiting happens there, so the
    // controller's call returns without being held up by the animations.
    if (!_controller->StartLevel(this, [this](const LevelEndResult&) { GetNode()->StartRoutine(EndOfLevel()); })) {
      // A failed start ends the loop: no callback will come, so this text stays up.
      _title->SetText("Every word-stack level is won");
      return;
    }
    // Read after the start, since the title belongs to the level just loaded.
    _title->SetText(_controller->GetGameTitle());
  }

  // Waits for the board to leave, then shows the card for 1.4 s and fades it for another 0.2 s.
  // The pop of 0.25 s and the fade-in of 0.2 s run inside the first wait, not before it.
  Routine EndOfLevel() {
    co_await WaitFor(_controller->TransitionOut());
    // The last showing left the card at full size, so the pop needs its starting scale again.
    _card->SetLocalScale(0.6f);
    Animate::ScaleTo(_card, 1.0f, 0.25f).SetEase(Ease::OutBack);
    Animate::Fade(_cardGroup, 1, 0.2f);
    co_await Wait(1.4f);
    Animate::Fade(_cardGroup, 0, 0.2f);
    // Matches the fade-out, so the next level starts only when the card has gone.
    co_await Wait(0.2f);
    StartNextLevel();
  }

  GameServices& _services;
  bool _developerKeys;
  WordStackGameViewModel* _controller = nullptr;
  StandInStackBoostPanel* _panel = nullptr;
  Label* _title = nullptr;
  Node* _card = nullptr;
  CanvasGroup* _cardGroup = nullptr;
  Subscription _quit;
};

}  // namespace

// Registration comes first because Build loads the controller's template. The component sits on a
// stretched root of its own and builds its children under that node.
void BuildWordStackStandIn(Node& content, GameContext& context, bool developerKeys) {
  RegisterWordStackTemplates();
  Node* root = content.AddChild("WordStackStandIn");
  root->Stretch();
  root->AddComponent<WordStackStandIn>(context.services, developerKeys)->Build(root);
}

}  // namespace wg::app
