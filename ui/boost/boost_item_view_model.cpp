// A boost button of the panel.
#include "ui/boost/boost_item_view_model.h"

#include "account/account_manager.h"
#include "account/inventory_manager.h"
#include "core/game_config_manager.h"
#include "core/localization_manager.h"
#include "core/word_search_utils.h"
#include "engine/scene/node.h"
#include "engine/scene/tween.h"
#include "engine/scene/widgets.h"
#include "game/game_services.h"
#include "game/level_session.h"
#include "ui/boost/boost_view_model.h"
#include "ui/effects/count_roll.h"
#include "ui/game_context.h"
#include "ui/look.h"
#include "ui/navigator.h"
#include "ui/widgets/ui_builders.h"

namespace wg {
namespace {

void PlaySound(const GameContext* context, AudioDataReference::AudioID id) {
  if (context) context->PlaySound(id);
}

// A null context gives a null sprite, so the icon nodes are still built and only their picture is
// absent.
std::shared_ptr<Sprite> IconSprite(GameContext* context, const std::string& name) {
  return context ? context->GeneralSprite(name) : nullptr;
}

// Replaces the first "{0}" only: with value "5", "a {0} b" becomes "a 5 b". A text without the
// mark comes back unchanged, and an empty value just removes the mark.
std::string Format(std::string text, const std::string& value) {
  if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
  return text;
}

}  // namespace

Color BoostItemViewModel::UnlockedFaceColor() { return Look::Colors().panel; }

// Looks for an item on the node before adding one, so a derived button that has attached itself
// first is found through its base type and filled in here. The other components and child nodes
// are added on each call, so this runs once per node. The node ends up inactive;
// TransitionInRoutine activates it later and asks for the lock state then, because the panel has
// no level session until its Init.
BoostItemViewModel* BoostItemViewModel::Build(Node* node, CommodityType type, GameType gameType, BoostViewModel* panel,
                                              GameContext* context) {
  node->SetSize({kWidth, kHeight});
  auto* item = node->GetComponent<BoostItemViewModel>();
  if (item == nullptr) item = node->AddComponent<BoostItemViewModel>();
  item->type = type;
  item->gameType = gameType;
  item->boostViewModel = panel;
  item->context = context;
  item->backgroundImage = node->AddComponent<Image>(UnlockedFaceColor());
  item->backgroundImage->SetShape(ImageShape::RoundedRectangle, Look::kPanelCornerRadius);
  // Alpha 0 is where the fade of TransitionInRoutine starts.
  item->canvasGroup = node->AddComponent<CanvasGroup>(0.0f);
  item->boostIcon = Ui::AddIcon(node, "Icon", IconSprite(context, WordSearch::Utils::GetCommoditySpriteName(type)),
                                {0, 14}, {100, 100});
  // The count sits in a blue disc on the top-right corner.
  item->boostQuantityGo = node->AddChild("Quantity");
  item->boostQuantityGo->SetSize({76, 76});
  // The centre lands at (80, 65). With a radius of 38 the disc reaches 118 by 103, so it sticks
  // out 18 units past the button's right and top edges.
  item->boostQuantityGo->SetLocalPosition({kWidth / 2 - 20, kHeight / 2 - 20});
  item->quantityBackgroundImage = item->boostQuantityGo->AddComponent<Image>(QUANTITY_UNLOCK_COLOR);
  item->quantityBackgroundImage->SetShape(ImageShape::Ellipse);
  item->boostQuantityText = Ui::AddLabel(item->boostQuantityGo, "Text", "", {0, 0}, {70, 60}, 44, Colors::White);
  // The price: a gold pill under the icon, with the coin.
  item->goldCostView = node->AddChild("GoldCost");
  item->goldCostView->SetSize({170, 60});
  // The centre is at y = -65 and the pill is 60 high, so it hangs 10 units below the button's
  // lower edge at -85.
  item->goldCostView->SetLocalPosition({0, -kHeight / 2 + 20});
  item->goldCostView->AddComponent<Image>(Look::Colors().coin)->SetShape(ImageShape::Pill);
  Ui::AddIcon(item->goldCostView, "Coin", IconSprite(context, "Coin-Icon"), {-55, 0}, {50, 50});
  // Dark ink on the gold, which is the same in both themes; so is the lock on its grey badge.
  const Color ink = Look::kLightPalette.textOnPanel;
  item->goldText = Ui::AddLabel(item->goldCostView, "Text", "", {22, 0}, {110, 54}, 40, ink);
  // The lock: a body and its shackle over the badge's corner.
  Node* lock = item->boostQuantityGo->AddChild("Lock");
  lock->SetSize({44, 36});
  lock->SetLocalPosition({0, -6});
  Node* shackle = lock->AddChild("Shackle");
  shackle->SetSize({30, 36});
  // The shackle spans 0 to 36 and the body -18 to 18, so the lower half merges with the body in
  // the same ink. Being a child of the lock node, it is shown and hidden with it.
  shackle->SetLocalPosition({0, 18});
  shackle->AddComponent<Image>(ink)->SetShape(ImageShape::Pill);
  item->lockIcon = lock->AddComponent<Image>(ink);
  item->lockIcon->SetShape(ImageShape::RoundedRectangle, 8);
  node->AddComponent<Button>()->AddListener([item] {
    // Not while the panel scales it in or out.
    if (item->GetNode()->LocalScale().x >= Look::kButtonPressScale - 0.01f) Ui::PressFeedback(item->GetNode());
    item->OnClick();
  });
  // FollowsInventory and the OnClick above are virtual, so a derived button must be attached
  // before Build to have its own answers used. Subscribe needs the context set earlier.
  if (item->FollowsInventory()) item->Subscribe();
  node->SetActive(false);
  return item;
}

// Subscribes at most once. The callback holds a raw pointer to this item, so the handle is kept in
// _commodityChange for OnDestroy to release.
void BoostItemViewModel::Subscribe() {
  if (_subscribed || context == nullptr) return;
  _subscribed = true;
  _commodityChange = context->services.inventory->OnCommodityChange.Subscribe(
      [this](CommodityModel& model, int32_t preVal, bool wait) { OnCommodityChangeEvent(model, preVal, wait); });
}

// Catches up with the inventory when the button is enabled, whatever was last drawn on it.
void BoostItemViewModel::OnEnable() { OnCommodityChange(false); }

void BoostItemViewModel::OnDestroy() { _commodityChange.Reset(); }

// The changed commodity is not compared with this button's type: UpdateCostUI reads this button's
// own count again, whichever one changed. When the change waits for a flying reward,
// OnCollisionEvent does the refresh instead.
void BoostItemViewModel::OnCommodityChangeEvent(CommodityModel&, int32_t, bool waitForCollisionAnim) {
  // A reward still flying refreshes the button when it lands.
  if (!waitForCollisionAnim) OnCommodityChange(false);
}

void BoostItemViewModel::OnCommodityChange(bool) {
  // If OnEnable runs while Build is still attaching the item, context is null and so are the
  // widget pointers; this check keeps UpdateCostUI away from them.
  if (context != nullptr) UpdateCostUI();
}

// Null without a context, without a panel, or before the panel has its game. Callers take null as
// locked or not payable.
ILevelSession* BoostItemViewModel::LevelSession() const {
  return context != nullptr && boostViewModel != nullptr ? boostViewModel->LevelSession() : nullptr;
}

bool BoostItemViewModel::IsUnlocked() const {
  const ILevelSession* session = LevelSession();
  return session != nullptr && session->IsBoostUnlocked(type);
}

// Switches between the locked and unlocked looks. The flag is set before UpdateCostUI because that
// method reads it to choose between lock and price when the count is 0.
void BoostItemViewModel::UpdateUI(bool isUnlocked) {
  if (isUnlocked) {
    isLocked = false;
    lockIcon->GetNode()->SetActive(false);
    backgroundImage->SetColor(UnlockedFaceColor());
    quantityBackgroundImage->SetColor(QUANTITY_UNLOCK_COLOR);
    UpdateCostUI();
    return;
  }
  isLocked = true;
  // The disc stays on although its number is hidden: the lock is its child and would vanish with
  // it.
  boostQuantityGo->SetActive(true);
  boostQuantityText->GetNode()->SetActive(false);
  lockIcon->GetNode()->SetActive(true);
  goldCostView->SetActive(false);
  backgroundImage->SetColor(BACKGROUND_LOCK_COLOR);
  quantityBackgroundImage->SetColor(BACKGROUND_LOCK_COLOR);
}

// Shows one of three states: the count when some are held, otherwise the lock when locked,
// otherwise the price.
void BoostItemViewModel::UpdateCostUI() {
  if (context == nullptr) return;
  GameServices& services = context->services;
  const int32_t count = services.inventory->GetQuantity(type);
  // With 3 on the badge and 2 now held, the number rolls from 3 to 2. With _shownCount at 0, a
  // count of 5 rolls from 5 to 5, so it simply appears.
  if (count > 0) {
    boostQuantityText->GetNode()->SetActive(true);
    boostQuantityGo->SetActive(true);
    goldCostView->SetActive(false);
    // A count already in front of the player rolls to the new one (a boost used, a reward landed).
    Effects::RollCount(boostQuantityText, _shownCount > 0 ? _shownCount : count, count);
    _shownCount = count;
    return;
  }
  // Forgets the old number, so going from 3 to 0 and later to 2 shows 2 directly instead of
  // rolling down from 3.
  _shownCount = 0;
  boostQuantityText->GetNode()->SetActive(false);
  if (isLocked) {
    boostQuantityGo->SetActive(true);
    lockIcon->GetNode()->SetActive(true);
    goldCostView->SetActive(false);
  } else {
    boostQuantityGo->SetActive(false);
    goldCostView->SetActive(true);
  }
  // A price of 0 or less leaves the label's previous text, which is empty after Build.
  const int32_t price = services.config->ConfigDataModel().BoostCost(type);
  if (price > 0) goldText->SetText(std::to_string(price));
}

bool BoostItemViewModel::HasResourceToUseBoost() const {
  const ILevelSession* session = LevelSession();
  return session != nullptr && session->CanPayForBoost(type) == UseBoostErrorCode::SUCCESS;
}

// Checks run in the order lock, means, use, so a locked boost reports its lock even when the
// player could not pay either. The panel pointer needs no check of its own below: a non-null
// session implies a panel.
void BoostItemViewModel::OnClick() {
  PlaySound(context, AudioDataReference::AudioID::BUTTON_CLICK);
  ILevelSession* session = LevelSession();
  if (session == nullptr || !session->IsBoostUnlocked(type)) {
    ShowLockedToast();
    return;
  }
  // The session decides whether the boost can be paid; the button only tells a refusal.
  if (const UseBoostErrorCode means = session->CanPayForBoost(type); means != UseBoostErrorCode::SUCCESS) {
    ShowRefusal(means);
    return;
  }
  UseBoostErrorCode result = UseBoostErrorCode::LOCKED;
  switch (type) {
    case CommodityType::BOOST_SHUFFLE:
      result = boostViewModel->UseShuffleBoost();
      break;
    case CommodityType::BOOST_CLEAR:
      result = boostViewModel->UseClearBoost();
      if (result == UseBoostErrorCode::SUCCESS) {
        // The word-search board plays its own fade-out sound with the cleared letters.
        if (gameType == GameType::WORD_STACK) PlaySound(context, AudioDataReference::AudioID::TILE_FADEOUT);
        OnCommodityChange(false);
        return;
      }
      break;
    case CommodityType::BOOST_HINT:
      result = boostViewModel->UseHintBoost();
      break;
    // Only a type that is not one of the three boosts gets here; the COIN button overrides
    // OnClick.
    default:
      ShowToast("MaxBoostCapTitle", "MaxBoostCapDescription");
      return;
  }
  if (result == UseBoostErrorCode::SUCCESS) {
    OnCommodityChange(false);
    return;
  }
  ShowRefusal(result);
}

// Turns a refusal into its toast, both for the check before use and for the result of the use
// itself. There is no default case, so a code added to the enum shows nothing until it has a case
// here.
void BoostItemViewModel::ShowRefusal(UseBoostErrorCode refusal) {
  switch (refusal) {
    case UseBoostErrorCode::SUCCESS:
      break;
    case UseBoostErrorCode::NOT_ENOUGH:
      ShowToast("NotEnoughBoostTitle", "NotEnoughBoostDescription");
      break;
    case UseBoostErrorCode::ALREADY_USED:
      ShowToast("MaxBoostCapTitle", "MaxBoostCapDescription");
      break;
    case UseBoostErrorCode::LOCKED:
      ShowLockedToast();
      break;
    case UseBoostErrorCode::CANT_FIND_WORD:
      ShowToast("CantFindWordBoostTitle", "CantFindWordBoostDescription");
      break;
    case UseBoostErrorCode::CANT_SHUFFLE:
      break;  // the board already shows it cannot move
  }
}

void BoostItemViewModel::ShowLockedToast() {
  int unlock = 1;
  if (context != nullptr) {
    const auto& config = context->services.config->ConfigDataModel();
    unlock = type == CommodityType::BOOST_HINT ? config.UNLOCK_BOOST_HINT : config.UNLOCK_BOOST_CLEAR;
  }
  ShowToast("BoostLockedTitle", "BoostLockedDescription", std::to_string(unlock));
}

// The shake comes before the navigator check, so a refused press still gets its feedback when no
// toast can be shown. Types other than hint use the CLEAR_NOTIF kind.
void BoostItemViewModel::ShowToast(const std::string& titleKey, const std::string& descriptionKey,
                                   const std::string& value) {
  Refuse();
  if (context == nullptr || context->navigator == nullptr) return;
  const LocalizationManager& texts = *context->services.localization;
  context->navigator->ShowToastNotification(
      type == CommodityType::BOOST_HINT ? NotificationToastType::HINT_NOTIF : NotificationToastType::CLEAR_NOTIF,
      texts.GetLocalizedValue(titleKey), Format(texts.GetLocalizedValue(descriptionKey), value));
}

void BoostItemViewModel::Refuse() {
  Ui::ShakeFeedback(boostIcon ? boostIcon->GetNode() : nullptr, context != nullptr && context->ReduceMotion());
}

RoutineHandle BoostItemViewModel::TransitionIn(float delay) {
  // Run on the panel: the button itself is inactive until it comes in.
  Node* owner = boostViewModel ? boostViewModel->GetNode() : GetNode();
  return owner->StartRoutine(TransitionInRoutine(delay));
}

// Owned by the panel as in TransitionIn, so the routine does not belong to the node it switches
// off at its end.
RoutineHandle BoostItemViewModel::TransitionOut(float delay) {
  Node* owner = boostViewModel ? boostViewModel->GetNode() : GetNode();
  return owner->StartRoutine(TransitionOutRoutine(delay));
}

// Activates the node and sets the start values in the same step, so the button is not left at full
// size before the tweens take it from scale 0.4 and alpha 0 to 1 in 0.2 seconds. A delay of 0
// skips the wait.
Routine BoostItemViewModel::TransitionInRoutine(float delay) {
  if (delay > 0) co_await Wait(delay);
  Node* node = GetNode();
  node->SetActive(true);
  node->SetLocalScale(TRANSITION_IN_SCALE);
  canvasGroup->SetAlpha(0);
  Animate::ScaleTo(node, 1.0f, BACKGROUND_IN_DURATION);
  Animate::Fade(canvasGroup, 1, BACKGROUND_IN_DURATION);
  // Comes after activation, whose OnEnable may have drawn the count with an outdated lock flag;
  // this asks the session afresh and redraws.
  UpdateUI(IsUnlocked());
}

Routine BoostItemViewModel::TransitionOutRoutine(float delay) {
  if (delay > 0) co_await Wait(delay);
  Node* node = GetNode();
  Animate::ScaleTo(node, TRANSITION_IN_SCALE, BACKGROUND_IN_DURATION);
  Animate::Fade(canvasGroup, 0, BACKGROUND_IN_DURATION);
  // Both tweens need this time; deactivating sooner would cut the button off mid-fade.
  co_await Wait(BACKGROUND_IN_DURATION);
  node->SetActive(false);
}

}  // namespace wg
