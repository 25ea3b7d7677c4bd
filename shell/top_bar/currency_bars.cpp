// The energy and coin bars.
#include "shell/top_bar/currency_bars.h"

#include <cstdio>

#include "core/word_search_utils.h"
#include "engine/scene/node.h"
#include "engine/scene/tween.h"
#include "engine/scene/widgets.h"

namespace wg {
namespace {

void Pulse(Node* node) {
  if (node == nullptr) return;
  node->KillTweens(true);
  node->SetLocalScale(1.0f);
  Animate::PunchScale(node, {0.15f, 0.15f}, 0.35f, 4);
}

}  // namespace

std::string EnergyBarViewModel::CountdownText(int64_t millis) {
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
  lastEnergy = energyModel->quantity();
  energyValueText->SetText(std::to_string(lastEnergy) + " / " + std::to_string(energyModel->maxQuantity));
}

void EnergyBarViewModel::Update(float) {
  if (energyModel == nullptr) return;
  tempInt = energyModel->quantity();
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
  if (tempInt != lastEnergy) Refresh();
}

void EnergyBarViewModel::OnCollisionEvent() {
  Refresh();
  Pulse(GetNode());
}

void GoldBarViewModel::Bind(InventoryManager& inventory) {
  _inventory = &inventory;
  _change = inventory.OnCommodityChange.Subscribe([this](CommodityModel& model, int32_t, bool) {
    if (model.type == CommodityType::COIN) Refresh();
  });
  Refresh();
}

void GoldBarViewModel::OnDestroy() { _change.Reset(); }

void GoldBarViewModel::Refresh() {
  if (_inventory == nullptr) return;
  goldText->SetText(WordSearch::Utils::FormatNumber(_inventory->GetQuantity(CommodityType::COIN)));
}

void GoldBarViewModel::OnCollisionEvent() {
  Refresh();
  Pulse(GetNode());
}

}  // namespace wg
