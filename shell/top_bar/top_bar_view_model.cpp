// The top bar and its title.
#include "shell/top_bar/top_bar_view_model.h"

#include <cmath>

#include "core/word_search_utils.h"
#include "engine/scene/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/tween.h"
#include "engine/scene/widgets.h"
#include "game/game_services.h"
#include "shell/screens/screen_manager.h"
#include "shell/top_bar/currency_bars.h"
#include "shell/top_bar/daily_quest_button_view_model.h"
#include "shell/top_bar/safe_area.h"
#include "ui/assets/picture_names.h"
#include "ui/game_context.h"
#include "ui/look.h"
#include "ui/navigator.h"
#include "ui/screen_layout.h"
#include "ui/widgets/layout_helpers.h"
#include "ui/widgets/ui_builders.h"

namespace wg {
namespace {

// Builds the top bar's node tree, ties it to the services and keeps it placed over the right
// column of the window. BuildTemplate makes the nodes and fills in the child views' pointers; Bind
// then needs those pointers to subscribe and draw the first state. Screen changes and canvas
// resizes both lead to Place, which works out the bar's position, its band and the title's dim
// afresh. Clicks play their sound first and are then passed to the navigator or the screen
// manager, doing nothing more when that one is not set.
void Click(const GameContext* context) {
  if (context) context->PlaySound(AudioDataReference::AudioID::BUTTON_CLICK);
}

// A pill with an icon at its left end and a label in the rest.
Node* AddPill(GameContext& context, Node* parent, const std::string& name, const std::string& icon, Vector2 at,
              float width) {
  Node* pill = parent->AddChild(name);
  pill->SetSize({width, Look::kMinTouchTarget});  // the energy pill is a button
  pill->SetLocalPosition(at);
  pill->AddComponent<Image>(Color::Hex(0x000000, 0.35f))->SetShape(ImageShape::Pill);
  // The icon's centre is 55 units in from the left end: in a 320 wide pill that is x = -105, so
  // the 96 unit icon covers -153 to -57.
  Ui::AddIcon(pill, "Icon", context.GeneralSprite(icon), {-width / 2 + 55, 0}, {96, 96});
  return pill;
}

}  // namespace

void TopBarTitleViewModel::SetTitle(const std::string& text, bool animate) {
  _title->SetText(text);
  // A running entrance is stopped before either path, or it would wake from its wait and move the
  // new title.
  _entrance.Stop();
  if (!animate) {
    // Without an entrance, everything TransitionIn changes is put straight to its resting state,
    // since an entrance stopped halfway may have left the dim up or the title enlarged.
    titleDim->SetColor(disableColor);
    titleDim->GetNode()->SetActive(false);
    _title->SetColor(Look::Colors().textOnBackdrop);
    _title->GetNode()->SetLocalScale(1.0f);
    _title->GetNode()->SetLocalPosition({0, 0});
    return;
  }
  _entrance = GetNode()->StartRoutine(TransitionIn());
}

// The title fades in enlarged over the dim for 0.5 seconds and holds until 1.5 seconds have
// passed. Then the dim goes in 0.2 seconds while the title shrinks and moves to its place in the
// bar over 1 second, about 2.5 seconds in all.
Routine TopBarTitleViewModel::TransitionIn() {
  Node* title = _title->GetNode();
  titleDim->GetNode()->SetActive(true);
  titleDim->SetColor(disableColor);
  Animate::Fade(titleDim, 0.67f, 0.5f);
  // Starts from a layout position; the closing MoveLocal brings it back to its own origin in the
  // title row.
  title->SetLayoutPosition({0, 0});
  _title->SetColor(titleDisableColor);
  Animate::Fade(_title, 1, 0.5f);
  title->SetLocalScale(1.3f);
  co_await Wait(1.5f);
  // Switched off only once the fade has ended, so the dim does not vanish in one frame.
  Animate::Fade(titleDim, 0, 0.2f).OnComplete([this] { titleDim->GetNode()->SetActive(false); });
  Animate::ScaleTo(title, 1.0f, 1.0f);
  Animate::MoveLocal(title, {0, 0}, 1.0f);
}

// The caller owns the whole tree. The button callbacks keep a raw pointer to the view on the root,
// so they are valid only as long as the root is.
std::unique_ptr<Node> TopBarViewModel::BuildTemplate(GameContext& context) {
  auto root = std::make_unique<Node>(ScreenManager::kTopBarTemplate);
  root->Stretch();
  auto* bar = root->AddComponent<TopBarViewModel>();
  bar->context = &context;
  // Hung from the canvas top over its column (Place) and scaled with a narrow screen, so the buttons stay on it.
  Node* holder = root->AddChild("Bar");
  // Anchor and pivot are both the top centre, so a local position of zero puts the bar's top edge
  // on the canvas top and a negative y lowers it.
  holder->SetAnchor({0.5f, 1});
  holder->SetPivot({0.5f, 1});
  holder->SetSize({1080, kBarHeight});
  holder->AddComponent<ResizeTransformBaseOnScreen>();
  // A soft band behind the bar so its texts read on any chapter picture.
  Node* band = holder->AddChild("Band");
  band->SetSize({1080 + 2 * kBandOverhang, kBandHeight + kBandCorner});
  // This centre puts the band's lower edge kBandHeight below the bar's top and its upper edge
  // kBandCorner above it, which is what takes the upper corners out of sight. Place repeats the
  // same height and y, so change them together.
  band->SetLocalPosition({0, kBarHeight / 2 - (kBandHeight - kBandCorner) / 2});
  // Its top corners lie above the window; a lower one shows where it ends beside a landscape level's board.
  band->AddComponent<Image>(Look::Colors().backdropBottom.WithAlpha(0.55f))
      ->SetShape(ImageShape::RoundedRectangle, kBandCorner);

  // White keys: the grey gear and the pale house read on white, not on the bar's blue.
  bar->settingButton = Ui::AddButton(holder, "SettingButton", "", {-450, kRowY - kBarCentre}, {130, 130},
                                     Look::Colors().panel, [bar] { bar->OpenSettingPopup(); });
  Ui::AddIcon(bar->settingButton, "Gear", context.GeneralSprite(Pictures::kSettings), {0, 0}, {96, 96});
  // Shares the gear's spot; OnScreenChanged shows at most one of the two.
  bar->homeButton = Ui::AddButton(holder, "HomeButton", "", {-450, kRowY - kBarCentre}, {130, 130},
                                  Look::Colors().panel, [bar] { bar->BackToHome(); });
  Ui::AddIcon(bar->homeButton, "House", context.GeneralSprite(Pictures::kHome), {0, 0}, {96, 96});
  bar->homeButton->SetActive(false);

  Node* energy = AddPill(context, holder, "EnergyBar", "Bolt-Icon", {-190, kRowY - kBarCentre}, 320);
  auto* energyView = energy->AddComponent<EnergyBarViewModel>();
  bar->energyBarViewModel = energyView;
  Node* energyText = energy->AddChild("Value");
  energyText->SetSize({200, 70});
  energyText->SetLocalPosition({40, 0});
  Node* value = energyText->AddChild("Text");
  // Clear of the cooldown under it at any text size.
  value->SetSize({200, 56});
  energyView->energyValueText = value->AddComponent<Label>("", 52, Look::Colors().textOnBackdrop);
  energyView->timeCooldownGo = energyText->AddChild("Cooldown");
  // With the timer on, the value is raised by 18 and its 56 unit box covers -10 to 46, while this
  // one covers -50 to -10. They just touch, so a change to either size or position needs the other
  // checked.
  energyView->timeCooldownGo->SetLocalPosition({0, -30});
  energyView->timeCooldownGo->SetSize({200, 40});
  energyView->timeCooldownText = energyView->timeCooldownGo->AddComponent<Label>("", 38, Color::Hex(0xD4F57A));
  energyView->timeCooldownGo->SetActive(false);
  // The whole pill is the button, not just its icon.
  energy->AddComponent<Button>()->AddListener([bar, energy] {
    Ui::PressFeedback(energy);
    bar->OnClickEnergy();
  });
  // The value label moves as a child of the value holder.
  energyView->energyValueText->GetNode()->SetLocalPosition(EnergyBarViewModel::ENERGY_POS_NO_TIMER);

  Node* gold = AddPill(context, holder, "GoldBar", "Coin-Icon", {170, kRowY - kBarCentre}, 300);
  bar->GoldViewModel = gold->AddComponent<GoldBarViewModel>();
  // Must be set before the bar's Bind, which writes the first amount into it.
  bar->GoldViewModel->goldText = Ui::AddLabel(gold, "Text", "", {40, 0}, {190, 70}, 52, Look::Colors().textOnBackdrop);

  bar->bonusWordButton = Ui::AddButton(holder, "BonusWordButton", "", {450, kRowY - kBarCentre}, {130, 130},
                                       Look::Colors().actionSecondary, [bar] { bar->OnClickBonusWord(); });
  // The meter: a ring that fills as bonus words come in.
  Node* ring = bar->bonusWordButton->AddChild("BonusWordRing");
  // Reaches 10 units past the 130 unit button on each side.
  ring->SetSize({150, 150});
  bar->bonusWordRing = ring->AddComponent<Image>(Look::Colors().coin);
  bar->bonusWordRing->SetShape(ImageShape::Ellipse);
  bar->bonusWordRing->SetFillMethod(FillMethod::Radial360);
  bar->bonusWordRing->SetFillAmount(0);
  Ui::AddIcon(bar->bonusWordButton, "Star", context.GeneralSprite("Tx_star_02"), {0, 0}, {100, 100});
  // Under the bonus-word button, at the end of the title's row, above the level's word panel.
  bar->dailyQuestButton = DailyQuestButtonViewModel::Build(context, holder, {450, kTitleY - kBarCentre - 40}, {92, 92});

  Node* titleNode = holder->AddChild("Title");
  titleNode->SetSize({900, 100});
  titleNode->SetLocalPosition({0, kTitleY - kBarCentre});
  bar->titleViewModel = titleNode->AddComponent<TopBarTitleViewModel>();
  Node* dim = titleNode->AddChild("TitleDim");
  // A starting size only: Place sets the width. The dim is centred on the bar, so a bar hung 300
  // units off the middle of a 1920 canvas needs 1920 + 2 * 300 = 2520 units, before scale and
  // overhang, to reach both edges.
  dim->SetSize({3000, 4000});
  dim->SetActive(false);
  bar->titleViewModel->titleDim = dim->AddComponent<Image>(TopBarTitleViewModel::disableColor);
  // Added after the dim so that the title is drawn over it.
  Node* text = titleNode->AddChild("Text");
  text->SetSize({900, 100});
  bar->titleViewModel->_title = text->AddComponent<Label>("", 68, Look::Colors().textOnBackdrop);
  return root;
}

// The context and the screen manager are stored first because Place and BonusWordFill read them.
void TopBarViewModel::Bind(GameContext& gameContext, ScreenManager& screenManager) {
  context = &gameContext;
  screens = &screenManager;
  Place();
  if (Engine* engine = Engine::Current())
    _canvasResized = engine->OnCanvasResized.Subscribe([this](Vector2) { Place(); });
  energyBarViewModel->Bind(*gameContext.services.inventory);
  GoldViewModel->Bind(*gameContext.services.inventory);
  dailyQuestButton->Bind(gameContext, screenManager.CurrentScreenType());
  AccountManager& account = *gameContext.services.account;
  // The first amount is set directly; later counts tween to their value.
  bonusWordRing->SetFillAmount(BonusWordFill(account.BonusWordCount()));
  _bonusCount = account.OnBonusWordCountChange.Subscribe([this](int32_t count) {
    // Two quick counts would otherwise leave two tweens driving the same ring.
    _ringFill.Kill();
    _ringFill = Animate::FillTo(bonusWordRing, BonusWordFill(count), 0.2f).SetEase(Ease::InQuad);
  });
  if (gameContext.navigator) {
    _screenChanged =
        gameContext.navigator->OnScreenChanged.Subscribe([this](ScreenType type) { OnScreenChanged(type); });
  }
  // Called by hand for the screen already showing, as the subscription only brings later changes.
  OnScreenChanged(screenManager.CurrentScreenType());
}

float TopBarViewModel::BonusWordFill(int32_t count) const {
  // No context or a quantity of zero gives an empty ring instead of a division by zero; 3 words of
  // 10 give 0.3.
  const int32_t quantity = context ? context->services.config->ConfigDataModel().BONUS_WORD_CONFIG.WordQuantity : 0;
  return quantity > 0 ? static_cast<float>(count) / static_cast<float>(quantity) : 0.0f;
}

// Each of these callbacks holds this object's pointer, so they are dropped before it goes.
void TopBarViewModel::OnDestroy() {
  _bonusCount.Reset();
  _screenChanged.Reset();
  _canvasResized.Reset();
  UnregisterInstance();
}

void TopBarViewModel::OnScreenChanged(ScreenType screenType) {
  settingButton->SetActive(screenType == ScreenType::SCREEN_HOME);
  homeButton->SetActive(screenType == ScreenType::SCREEN_GAME);
  // The column and the band differ between a level and the other screens. Place asks the screen
  // manager for the current type, not this argument, so the manager must have switched by the time
  // the event is sent.
  Place();
}

void TopBarViewModel::Place() {
  // The bar, and the band below, are found by node name, so the names here and in BuildTemplate
  // have to match.
  Node* holder = GetNode()->FindChild("Bar");
  const Engine* engine = Engine::Current();
  if (holder == nullptr || engine == nullptr) return;
  const Vector2 canvas = engine->CanvasSize();
  const bool inLevel = screens != nullptr && screens->CurrentScreenType() == ScreenType::SCREEN_GAME;
  const Rect column = ScreenLayout::TopBarColumn(canvas, inLevel);
  // Canvas x runs from the middle of the window, so a centred column gives 0.
  const float x = column.x + column.width / 2;
  // Below a notch or a status bar, when the screen has one.
  holder->SetLocalPosition({x, -TopInsetOnCanvas()});
  // The band reaches past both edges of the window; in a landscape level it stays over the side panel, off
  // the board. The bar's own units are scaled on a narrow screen.
  const float scale = WordSearch::Utils::GetScaleBaseScreenHeight().x;
  float left = -canvas.x / 2 - kBandOverhang, right = canvas.x / 2 + kBandOverhang;
  // The band then starts half a margin left of the side panel instead of past the window's left
  // edge.
  if (inLevel && ScreenLayout::IsLandscape(canvas)) {
    const Rect panel = ScreenLayout::LevelSidePanel(canvas);
    left = panel.x - ScreenLayout::kMargin / 2;
    right = canvas.x / 2 + kBandOverhang;
  }
  if (Node* band = holder->FindChild("Band")) {
    // Window units are divided by the scale the bar is drawn at: a span of 800 at scale 0.8 is set
    // as 1000.
    band->SetSize({(right - left) / scale, kBandHeight + kBandCorner});
    // The x is relative to the bar: a span from 200 to 1000 has its centre at 600, and with the
    // bar at 500 and scale 0.8 that is 100 / 0.8 = 125.
    band->SetLocalPosition({((left + right) / 2 - x) / scale, kBarHeight / 2 - (kBandHeight - kBandCorner) / 2});
  }
  // The title's dim covers the whole window wherever the bar hangs.
  if (Node* dim = titleViewModel->titleDim ? titleViewModel->titleDim->GetNode() : nullptr)
    dim->SetSize({(canvas.x + 2 * std::abs(x)) / scale + 2 * kBandOverhang, 4000});
}

void TopBarViewModel::OpenSettingPopup() {
  Click(context);
  if (context && context->navigator) context->navigator->OpenPopup(PopupType::POPUP_SETTING, {});
}

void TopBarViewModel::BackToHome() {
  Click(context);
  if (screens == nullptr) return;
  // A level is left through its own call on the screen manager, not by a plain move to the home
  // screen.
  if (screens->CurrentScreenType() == ScreenType::SCREEN_GAME) {
    screens->LeaveGameForHome();
    return;
  }
  screens->MoveToScreen(ScreenType::SCREEN_HOME, {});
}

void TopBarViewModel::OnClickEnergy() {
  Click(context);
  if (screens) screens->ShowEnergyOffer();
}

void TopBarViewModel::OnClickBonusWord() {
  Click(context);
  if (context && context->navigator)
    context->navigator->OpenPopup(PopupType::POPUP_BONUS_WORD,
                                  {context->services.config->ConfigDataModel().BONUS_WORD_CONFIG, false});
}

void TopBarViewModel::SetTitle(const std::string& text, bool animate) { titleViewModel->SetTitle(text, animate); }

// Flies a copy, so the source label is left as it is; without a source there is nowhere to start
// from and nothing plays.
void TopBarViewModel::ShowBonusWordAnim(const std::string& word, Label* source) {
  if (source == nullptr) return;
  Node* copy = GetNode()->AddChild("BonusWordFlight");
  copy->SetSize(source->GetNode()->Size());
  // The copy hangs under the bar's root, not the source's parent, so it is placed by layout
  // position rather than local position.
  copy->SetLayoutPosition(source->GetNode()->LayoutPosition());
  std::string upper = word;
  // Only a to z are raised; other bytes, such as those of accented letters in UTF-8, pass
  // unchanged.
  for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  auto* label = copy->AddComponent<Label>(upper, source->FontSize(), source->GetColor());
  // Shrinks for as long as the flight lasts, so both end together; a 60 unit font lands at 40.
  Animate::FontSizeTo(label, source->FontSize() / 1.5f, BONUS_WORD_FLY_DURATION);
  Animate::MoveLayout(copy, bonusWordButton->LayoutPosition(), BONUS_WORD_FLY_DURATION)
      .SetEase(Ease::OutCubic)
      .OnComplete([this, copy] {
        // The copy lives until it lands, and the button's punch then answers the landing.
        copy->Destroy();
        Animate::PunchScale(bonusWordButton, {0.2f, 0.2f}, 0.4f, 5);
      });
}

void TopBarViewModel::ShowBonusWordDuplicateAnim() {
  // Without a context the player's reduced motion setting cannot be read, and the shake plays as
  // if it were off.
  Ui::ShakeFeedback(bonusWordButton, context != nullptr && context->ReduceMotion());
}

}  // namespace wg
