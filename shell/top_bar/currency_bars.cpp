// The energy and coin bars.
#include "shell/top_bar/currency_bars.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/word_search_utils.h"
#include "engine/scene/node.h"
#include "engine/scene/tween.h"
#include "engine/scene/widgets.h"

namespace wg {
namespace {

// Feeds the energy and coin labels from the inventory through a count that can lag behind the
// stored amount. Change events, landings, new holds and the per-frame Update all end in a bar's
// Show, which steps its ShownCount and rewrites the label when the number moved. The label
// pointers must be filled in before Bind, because Bind draws at once. Releasing a hold needs no
// call here: the next Step sees the held amount drop and starts the roll.
void Pulse(Node* node) {
  if (node == nullptr) return;
  node->KillTweens(true);
  // A landing in the middle of an earlier punch starts from full size again, so punches do not add
  // up.
  node->SetLocalScale(1.0f);
  Animate::PunchScale(node, {0.15f, 0.15f}, 0.35f, 4);
}

}  // namespace

// Zero or a negative amount gives an empty hold and leaves the count alone.
RewardHold ShownCount::Hold(int amount) {
  if (amount <= 0) return {};
  _held->amount += amount;
  return RewardHold(_held, amount);
}

// With 150 stored and 50 held the target is 100. When the hold goes, the target becomes 150 and
// the roll starts from 100; 0.2 of the 0.4 seconds later it shows 125.
void ShownCount::Step(int stored, float deltaSeconds) {
  const int target = stored - _held->amount;
  if (!_started) {
    _started = true;
    _shown = target;
    _lastHeld = _held->amount;
    return;
  }
  // A hold let go: what it kept back rolls in rather than jumping.
  if (_held->amount < _lastHeld && target > _shown && !_rolling) {
    _rolling = true;
    _rollFrom = _shown;
    _rollTime = 0;
  }
  _lastHeld = _held->amount;
  if (!_rolling) {
    _shown = target;
    return;
  }
  _rollTime += deltaSeconds;
  // Spending during a roll can bring the target down to the start or below it; the number then
  // snaps instead of rolling backwards.
  if (target <= _rollFrom || _rollTime >= ROLL_SECONDS) {
    _rolling = false;
    _shown = target;
    return;
  }
  const float t = _rollTime / ROLL_SECONDS;
  _shown = std::min(target, _rollFrom + static_cast<int>(std::lround(static_cast<float>(target - _rollFrom) * t)));
}

std::string EnergyBarViewModel::CountdownText(int64_t millis) {
  // Rounded up, so the last millisecond still reads 00:01 and 00:00 means no time is left; 244001
  // ms gives 245 seconds, "04:05".
  const int64_t seconds = millis <= 0 ? 0 : (millis + 999) / 1000;
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(seconds / 60),
                static_cast<long long>(seconds % 60));
  return text;
}

void EnergyBarViewModel::Bind(InventoryManager& inventory) {
  energyModel = inventory.GetCommodityModel(CommodityType::ENERGY);
  _change = inventory.OnCommodityChange.Subscribe([this](CommodityModel& model, int32_t, bool) {
    if (model.type == CommodityType::ENERGY) Refresh();
  });
  Refresh();
  Update(0);
}

void EnergyBarViewModel::OnDestroy() { _change.Reset(); }

void EnergyBarViewModel::Refresh() {
  if (energyModel == nullptr) return;
  lastEnergy = energyModel->Quantity();
  Show(0);
}

void EnergyBarViewModel::Show(float deltaSeconds) {
  const int before = _count.Shown();
  // The count starts at 0, so a stored 0 is no change; the empty label is what gets it written.
  const bool first = energyValueText->Text().empty();
  _count.Step(lastEnergy, deltaSeconds);
  if (first || _count.Shown() != before)
    energyValueText->SetText(std::to_string(_count.Shown()) + " / " + std::to_string(energyModel->maxQuantity));
}

void EnergyBarViewModel::Update(float deltaTime) {
  if (energyModel == nullptr) return;
  tempInt = energyModel->Quantity();
  if (energyModel->rechargeTimeLeftMilli > 0) {
    if (!timeCooldownGo->ActiveSelf()) {
      timeCooldownGo->SetActive(true);
      energyValueText->GetNode()->SetLocalPosition(ENERGY_POS_WITH_TIMER);
    }
    timeCooldownText->SetText(CountdownText(energyModel->rechargeTimeLeftMilli));
  } else if (timeCooldownGo->ActiveSelf()) {
    timeCooldownGo->SetActive(false);
    energyValueText->GetNode()->SetLocalPosition(ENERGY_POS_NO_TIMER);
  }
  lastEnergy = tempInt;
  Show(deltaTime);
}

void EnergyBarViewModel::OnCollisionEvent() {
  Refresh();
  Pulse(GetNode());
}

RewardHold EnergyBarViewModel::Hold(int amount) {
  RewardHold hold = _count.Hold(amount);
  Refresh();
  return hold;
}

void GoldBarViewModel::Bind(InventoryManager& inventory) {
  _inventory = &inventory;
  _change = inventory.OnCommodityChange.Subscribe([this](CommodityModel& model, int32_t, bool) {
    if (model.type == CommodityType::COIN) Refresh();
  });
  Refresh();
}

void GoldBarViewModel::OnDestroy() { _change.Reset(); }

void GoldBarViewModel::Refresh() { Show(0); }

void GoldBarViewModel::Update(float deltaTime) { Show(deltaTime); }

void GoldBarViewModel::Show(float deltaSeconds) {
  if (_inventory == nullptr) return;
  const int before = _count.Shown();
  const bool first = goldText->Text().empty();
  _count.Step(_inventory->GetQuantity(CommodityType::COIN), deltaSeconds);
  if (first || _count.Shown() != before) goldText->SetText(WordSearch::Utils::FormatNumber(_count.Shown()));
}

void GoldBarViewModel::OnCollisionEvent() {
  Refresh();
  Pulse(GetNode());
}

RewardHold GoldBarViewModel::Hold(int amount) {
  RewardHold hold = _count.Hold(amount);
  Refresh();
  return hold;
}

}  // namespace wg
