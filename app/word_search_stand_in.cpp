// Temporary word-search screen: backdrop, title, the level's controller, two boost buttons and the end card.
// The game screen, home screen and boost panel replace it; keep it small.
#include "app/word_search_stand_in.h"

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
#include "ui/widgets/layout_helpers.h"
#include "wordsearch/view/board_view_model.h"
#include "wordsearch/view/word_search_game_view_model.h"
#include "wordsearch/view/word_search_look.h"
#include "wordsearch/view/word_search_templates.h"

namespace wg::app {
namespace {

// Runs word-search levels in a loop on one screen, acting as the host that the level's controller
// calls back. Build creates the backdrop, controller, boost panel and end card, then starts a
// level. When the level ends, a routine shows the card, unblocks input and starts the next one, so
// control circles between StartNextLevel, OnGameEnd and EndOfLevel. Boosts from buttons and keys
// meet in one method of the panel, which asks the flow before the game. The blocker node is shared
// state: while it is active, the developer keys and the challenge button do nothing.
Label* AddLabel(Node* parent, const std::string& name, const std::string& text, Vector2 position, Vector2 size,
                float fontSize, Color color) {
  Node* node = parent->AddChild(name);
  node->SetSize(size);
  node->SetLocalPosition(position);
  return node->AddComponent<Label>(text, fontSize, color);
}

// Two boost buttons under the board, so that hints and clears can be tried before the real panel exists.
class StandInBoostPanel : public Component, public IBoostPanelSlot {
 public:
  StandInBoostPanel(GameServices& services) : _services(services) {}

  // Creates both buttons and leaves the panel at scale zero, so it stays out of sight until
  // TransitionIn grows it.
  void Build(Node* root) {
    _hint = AddButton(root, "HintButton", "Hint-Icon", CommodityType::BOOST_HINT, {-130, 0});
    _clear = AddButton(root, "ClearButton", "Fire-Icon", CommodityType::BOOST_CLEAR, {130, 0});
    root->SetLocalScale(0.0f);
  }
  void Init(IGameViewModel* game) override { _game = game; }
  void TransitionIn(Node* anchor) override {
    Node* self = GetNode();
    // The middle of the anchor's bottom edge, in world space. For an anchor 800 high the local
    // point is (0, -400), and the panel is then placed 150 below the result.
    const Vector2 bottom = anchor->WorldMatrix().Apply({0, -anchor->Size().y / 2});
    self->SetLayoutPosition(bottom + Vector2{0, -150});
    self->SetLocalScale(0.4f);
    Animate::ScaleTo(self, 1.0f, 0.2f).SetEase(Ease::OutBack);
    // The growth takes 0.2 s, so completion is signalled 0.2 s after the panel has reached full
    // size.
    Animate::Delay(self, 0.4f, [this] { OnBoostViewTransitionInComplete.Invoke(); });
  }
  void TransitionOut() override { Animate::ScaleTo(GetNode(), 0.0f, 0.2f); }
  // Gives null for a type without a button here, which Use takes as nothing to do.
  Node* GetBoostButton(CommodityType type) override {
    return type == CommodityType::BOOST_HINT ? _hint : type == CommodityType::BOOST_CLEAR ? _clear : nullptr;
  }
  // The button's action, also reached by the developer keys.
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
    if (GeneralAtlasBinding* atlas = GeneralAtlasBinding::Instance()) image->SetSprite(atlas->GetSprite(icon));
    image->SetPreserveAspect(true);
    // The listener keeps the panel and the button by pointer, so a tap goes through the same Use
    // as a developer key.
    button->AddComponent<Button>()->AddListener([this, type, button] { Use(type, button); });
    return button;
  }
  void Use(CommodityType type, Node* button) {
    // There is no game until Init has been called, so earlier presses are dropped.
    if (_game == nullptr || button == nullptr) return;
    Animate::PunchScale(button, {0.12f, 0.12f}, 0.3f, 6);
    // Two checks in order: the flow must allow the boost before the game is asked to use it. After
    // a refusal by the flow the game is not called, and `result` still holds the flow's reason for
    // the log. Otherwise it holds the game's own answer.
    UseBoostErrorCode result = _services.flow->CheckBoost(type, GameType::WORD_SEARCH);
    if (result == UseBoostErrorCode::SUCCESS) {
      result = type == CommodityType::BOOST_HINT ? _game->UseHintBoost() : _game->UseClearBoost();
    }
    if (result != UseBoostErrorCode::SUCCESS) Log::Info("Boost refused: " + EnumName(result));
  }

  GameServices& _services;
  IGameViewModel* _game = nullptr;
  Node* _hint = nullptr;
  Node* _clear = nullptr;
};

// The screen's root component and the host the controller talks to. It owns the order of levels,
// while the controller runs the level itself.
class WordSearchStandIn : public Component, public IGameScreenHost {
 public:
  WordSearchStandIn(GameServices& services, bool developerKeys) : _services(services), _developerKeys(developerKeys) {}

  // The developer keys: H hint, C clear, S solve one word, W win, L lose.
  void Update(float) override {
    // The controller is tested first because the other tests need it. Keys are also ignored while
    // the blocker is up, so that they cannot act on a board whose end card is showing.
    if (!_developerKeys || _controller == nullptr || _controller->LevelEnded() || _blocker->ActiveSelf()) return;
    const Input& input = Engine::Current()->GetInput();
    if (input.KeyPressed('h')) _panel->Press(CommodityType::BOOST_HINT);
    if (input.KeyPressed('c')) _panel->Press(CommodityType::BOOST_CLEAR);
    if (input.KeyPressed('s')) _controller->CheatSolveOneWord();
    if (input.KeyPressed('w')) _controller->CheatWinLevel();
    if (input.KeyPressed('l')) _controller->CheatLooseLevel();
  }

  // Builds the whole screen, then starts the first level. The controller is looked up before the
  // card is built, but tested only at the end, so a missing template still leaves a backdrop and
  // an empty title.
  void Build(Node* root) {
    Engine* engine = Engine::Current();
    engine->SetClearColor(WordSearchLook::kBackdropBottom);
    // A soft glow from the top: rings of the lighter colour, each adding a little.
    for (int i = 0; i < 7; ++i) {
      Node* glow = root->AddChild("BackdropGlow");
      // The heights run from 2600 down to 1040 in steps of 260, all around the same centre. The
      // rings overlap, so the middle gets all seven layers: at alpha 0.16 they cover about 1 -
      // 0.84^7, or 70 percent, against 16 percent at the outer rim.
      const float size = 2600.0f - static_cast<float>(i) * 260.0f;
      glow->SetSize({size * 1.1f, size});
      glow->SetLocalPosition({0, 960});
      glow->AddComponent<Image>(WordSearchLook::kBackdropTop.WithAlpha(0.16f))->SetShape(ImageShape::Ellipse);
    }
    // The glow stays directly under the root, so the resizing component on this node applies to
    // the playable content and not to the backdrop.
    Node* content = root->AddChild("Scaled");
    content->Stretch();
    content->AddComponent<ResizeTransformBaseOnScreen>();
    _title = AddLabel(content, "Title", "", {0, WordSearchLook::kTitleY}, {900, 110}, 76, WordSearchLook::kTitle);
    Node* controllerNode = TransformExtension::InstantiateElement(
        content, MyTemplateManager::LoadTemplate(WordSearchGameViewModel::kTemplate));
    _controller = controllerNode ? controllerNode->GetComponent<WordSearchGameViewModel>() : nullptr;
    Node* panelNode = content->AddChild("StandInBoostPanel");
    _panel = panelNode->AddComponent<StandInBoostPanel>(_services);
    _panel->Build(panelNode);
    Node* challenge = content->AddChild("ChallengeButton");
    challenge->SetSize({130, 130});
    challenge->SetLocalPosition({-440, WordSearchLook::kTitleY});
    challenge->AddComponent<Image>(Colors::White.WithAlpha(0.9f))->SetShape(ImageShape::Ellipse);
    Node* bolt = challenge->AddChild("Icon");
    bolt->SetSize({80, 80});
    auto* boltImage = bolt->AddComponent<Image>();
    if (GeneralAtlasBinding* atlas = GeneralAtlasBinding::Instance())
      boltImage->SetSprite(atlas->GetSprite("Bolt-Icon"));
    boltImage->SetPreserveAspect(true);
    challenge->AddComponent<Button>()->AddListener([this] { StartChallenge(); });
    // Built after the board, the panel and the challenge button, so that the blocker follows them
    // among the children and covers them.
    BuildCard(content);
    // Progress is saved at quit and also when the application is paused, though not when it
    // resumes.
    _quit = engine->OnApplicationQuit.Subscribe([this] { _services.account->Save(); });
    _pause = engine->OnApplicationPause.Subscribe([this](bool paused) {
      if (paused) _services.account->Save();
    });
    if (_controller == nullptr) {
      Log::Error("The word-search screen cannot be built: its template is missing");
      return;
    }
    // The controller must know its panel before a level starts.
    _controller->SetBoostPanel(_panel);
    StartNextLevel();
  }

  // The time challenge, until the home screen offers it: the level in progress is saved and comes back after.
  void StartChallenge() {
    // A challenge cannot begin once the level has ended or while the end card is up, because
    // EndOfLevel is about to start a level itself.
    if (_controller == nullptr || _controller->LevelEnded() || _blocker->ActiveSelf()) return;
    if (_controller->GetGameMode() == GameMode::TIME_CHALLENGE) return;
    _services.flow->LeaveToHome();
    // The challenge reports its end through the same callback as a normal level. EndOfLevel then
    // calls StartNextLevel, which asks for GameMode::TOTAL, and that is how play returns from the
    // challenge.
    if (_controller->StartLevel(this, GameMode::TIME_CHALLENGE,
                                [this](const LevelEndResult& result) { OnGameEnd(result); }) != StartRefusal::NONE) {
      Log::Info("The time challenge is not open yet (level or energy)");
      return;
    }
    _title->SetText(_controller->GetGameTitle());
  }

  // --- IGameScreenHost ---
  GameServices& Services() override { return _services; }
  bool IsAnyPopupOpen() const override { return false; }
  void OnGameTransitionInComplete() override {}
  // The end card is a child of the blocker, so clearing the block hides the card as well.
  void SetInputBlocked(bool blocked) override { _blocker->SetActive(blocked); }
  // This screen has no currency counters, so the title serves as the target for every type.
  Node* GetCurrencyTarget(CommodityType) override { return _title->GetNode(); }

 private:
  void BuildCard(Node* content) {
    // Full-screen and a touch target while shown, so no tap reaches the board under it.
    _blocker = content->AddChild("InputBlocker");
    _blocker->Stretch();
    _blocker->SetTouchTarget(true);
    _blocker->SetActive(false);
    _card = _blocker->AddChild("EndCard");
    _card->SetSize({760, 300});
    _card->AddComponent<Image>(Colors::White)->SetShape(ImageShape::RoundedRectangle, 60);
    // The group starts at zero and EndOfLevel fades it in and out, so the card's image and text
    // appear together.
    _cardGroup = _card->AddComponent<CanvasGroup>(0.0f);
    _cardText = AddLabel(_card, "Text", "", {0, 0}, {700, 200}, 84, WordSearchLook::kBackdropBottom);
  }

  // Starts a level in the normal mode. The title is read only after a successful start, since it
  // belongs to the level just loaded; a refusal leaves the old title standing.
  void StartNextLevel() {
    const StartRefusal refusal =
        _controller->StartLevel(this, GameMode::TOTAL, [this](const LevelEndResult& result) { OnGameEnd(result); });
    if (refusal != StartRefusal::NONE) {
      Log::Error("No word-search level could be started");
      return;
    }
    _title->SetText(_controller->GetGameTitle());
  }

  // The ending has to wait for animations, so it runs as a routine on this node. Any status other
  // than WIN counts as not won.
  void OnGameEnd(const LevelEndResult& result) {
    GetNode()->StartRoutine(EndOfLevel(result.status == GameStatus::WIN));
  }

  // Lets the board leave, shows the card, then moves on. The first wait runs alongside the pop and
  // the fade-in, so the card is up for 1.4 s plus 0.2 s of fading out, 1.6 s in all. A lost level
  // takes the same path with other words and colour.
  Routine EndOfLevel(bool won) {
    co_await WaitFor(_controller->TransitionOut());
    _cardText->SetText(won ? "Level complete" : "Try again");
    _cardText->SetColor(won ? WordSearchLook::kBackdropBottom : Color::Hex(0xD84315));
    // The card was left at full size by the previous ending, so it is set back before it pops
    // again.
    _card->SetLocalScale(0.6f);
    Animate::ScaleTo(_card, 1.0f, 0.25f).SetEase(Ease::OutBack);
    Animate::Fade(_cardGroup, 1, 0.2f);
    co_await Wait(1.4f);
    Animate::Fade(_cardGroup, 0, 0.2f);
    // As long as the fade-out. Unblocking sooner would hide the card in the middle of its fade,
    // because the blocker is its parent.
    co_await Wait(0.2f);
    SetInputBlocked(false);
    StartNextLevel();
  }

  GameServices& _services;
  bool _developerKeys;
  WordSearchGameViewModel* _controller = nullptr;
  StandInBoostPanel* _panel = nullptr;
  Label* _title = nullptr;
  Node* _blocker = nullptr;
  Node* _card = nullptr;
  CanvasGroup* _cardGroup = nullptr;
  Label* _cardText = nullptr;
  Subscription _quit;
  Subscription _pause;
};

}  // namespace

// The templates must be registered before Build, which loads the controller's template by name.
void BuildWordSearchStandIn(Node& content, GameContext& context, bool developerKeys) {
  RegisterWordSearchTemplates();
  Node* root = content.AddChild("WordSearchStandIn");
  root->Stretch();
  root->AddComponent<WordSearchStandIn>(context.services, developerKeys)->Build(root);
}

}  // namespace wg::app
