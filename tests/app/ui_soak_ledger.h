// The pointer soak's ledger: every commodity must equal its start plus the credits minus the debits that the
// analytics item events report, plus the energy the clock lets recharge; nothing goes below zero, and no
// advertisement's reward is paid more often than the network paid out.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "account/inventory_manager.h"
#include "core/game_types.h"
#include "engine/platform/json.h"
#include "services/ads/simulated_ad_network.h"
#include "services/analytics/analytics_sink.h"

namespace wg::test {

// Hands every event to a function: the game owns its sink, the soak keeps its ledger across restarts.
class ForwardingAnalyticsSink : public AnalyticsSink {
 public:
  explicit ForwardingAnalyticsSink(std::function<void(const AnalyticsEvent&)> to) : _to(std::move(to)) {}
  void Send(const AnalyticsEvent& event) override { _to(event); }

 private:
  std::function<void(const AnalyticsEvent&)> _to;
};

class SoakLedger {
 public:
  static constexpr int kTypes = static_cast<int>(CommodityType::TOTAL);

  // The balances the run starts from, and the energy's recharge rules.
  void Start(InventoryManager& inventory, int64_t utcMillis) {
    for (int t = 0; t < kTypes; ++t) _tally[t] = inventory.GetQuantity(static_cast<CommodityType>(t));
    const CommodityModel* energy = inventory.GetCommodityModel(CommodityType::ENERGY);
    _energyMax = energy ? energy->maxQuantity : -1;
    _energyPeriod = energy && energy->isRechargeable ? energy->rechargeTimeForOneItemMilli : 0;
    _startMillis = utcMillis;
  }

  // One event the game sent, in the frame it was sent.
  void Record(const AnalyticsEvent& event, int64_t frame) {
    if (event.name == "item_acquired" || event.name == "item_spent") {
      RecordItem(event, event.name == "item_acquired", frame);
    } else if (event.name.rfind("ads_", 0) == 0 && event.name.size() > 6 &&
               event.name.compare(event.name.size() - 6, 6, "_watch") == 0) {
      ++_watches[event.name];
    }
  }

  // After a step: the live quantities against the tally, and the payments against what was watched and paid.
  // Each finding is one line; the tally then follows the game, so one fault is told once.
  std::vector<std::string> Check(InventoryManager& inventory, const SimulatedAdNetwork& network, int64_t utcMillis) {
    for (int t = 0; t < kTypes; ++t) {
      const auto type = static_cast<CommodityType>(t);
      const int32_t live = inventory.GetQuantity(type);
      if (type == CommodityType::ENERGY) {
        Recharge(live, "the energy bar");
      } else if (live != _tally[t]) {
        Find(std::string(EnumName(type)) + " is " + std::to_string(live) + ", the events add up to " +
             std::to_string(_tally[t]));
        _tally[t] = live;
      }
      if (live < 0) Find(std::string(EnumName(type)) + " is negative: " + std::to_string(live));
    }
    if (_energyPeriod > 0) {
      const int64_t allowed = (utcMillis - _startMillis) / _energyPeriod;
      if (_recharged > allowed) {
        Find("energy recharged " + std::to_string(_recharged) + " units, the clock allows " + std::to_string(allowed));
        _startMillis = utcMillis - _recharged * _energyPeriod;
      }
    }
    const int rewards = _rewardsBefore + NetworkRewards(network);
    int adPayments = 0;
    for (const auto& [context, watch] : kAdContexts) {
      const int paid = _payments[context];
      adPayments += paid;
      if (paid > _watches[watch] + _toldOver[context]) {
        Find(std::string(context) + " paid " + std::to_string(paid) + " times for " + std::to_string(_watches[watch]) +
             " advertisements chosen (" + watch + ")");
        _toldOver[context] = paid - _watches[watch];
      }
    }
    if (adPayments > rewards + _toldOverNetwork) {
      Find("advertisement rewards paid " + std::to_string(adPayments) + " times, the network paid " +
           std::to_string(rewards));
      _toldOverNetwork = adPayments - rewards;
    }
    return std::exchange(_findings, {});
  }

  // The game is started again with a new network: what the old one paid still counts.
  void Restarting(const SimulatedAdNetwork& network) { _rewardsBefore += NetworkRewards(network); }

  [[nodiscard]] const std::array<int32_t, kTypes>& Tally() const { return _tally; }
  [[nodiscard]] int Payments(const std::string& context) const {
    const auto it = _payments.find(context);
    return it == _payments.end() ? 0 : it->second;
  }
  [[nodiscard]] int64_t Recharged() const { return _recharged; }

 private:
  // Each advertisement's reward context and the event of choosing to watch it.
  static constexpr std::array<std::pair<const char*, const char*>, 5> kAdContexts = {{
      {"ads_energy", "ads_noenergy_watch"},
      {"ads_coin", "ads_coin_watch"},
      {"episode_ads", "ads_episode_watch"},
      {"dailygift_ads", "ads_dailygift_watch"},
      {"dailyquest_ads", "ads_dailyquest_watch"},
  }};

  static int NetworkRewards(const SimulatedAdNetwork& network) {
    int rewards = 0;
    for (const SimulatedAdRecord& record : network.History()) rewards += record.what == "reward" ? 1 : 0;
    return rewards;
  }
  static std::string Text(const AnalyticsEvent& event, const char* name) {
    const AnalyticsValue* value = event.Find(name);
    return value && std::holds_alternative<std::string>(*value) ? std::get<std::string>(*value) : std::string();
  }
  static std::optional<int32_t> Number(const AnalyticsEvent& event, const char* name) {
    const AnalyticsValue* value = event.Find(name);
    if (value && std::holds_alternative<int32_t>(*value)) return std::get<int32_t>(*value);
    return std::nullopt;
  }

  void RecordItem(const AnalyticsEvent& event, bool credit, int64_t frame) {
    const std::string item = Text(event, "item_id");
    const std::string context = Text(event, "transaction_context");
    const auto type = EnumFromName<CommodityType>(item);
    const auto amount = Number(event, "amount");
    const auto balance = Number(event, "balance");
    if (!type || *type == CommodityType::TOTAL || !amount || !balance) {
      Find(event.name + " without a commodity, an amount or a balance (item_id \"" + item + "\")");
      return;
    }
    if (*amount < 0) Find(event.name + " of a negative amount " + std::to_string(*amount) + " (" + context + ")");
    const int t = static_cast<int>(*type);
    const int32_t change = credit ? *amount : -*amount;
    if (*type == CommodityType::ENERGY) {
      Recharge(*balance - change, "the " + event.name + " of " + context);
      _tally[t] += change;
    } else {
      _tally[t] += change;
      if (*balance != _tally[t]) {
        Find(event.name + " " + item + " " + std::to_string(change) + " (" + context + ") reports balance " +
             std::to_string(*balance) + ", the events add up to " + std::to_string(_tally[t]));
        _tally[t] = *balance;
      }
    }
    if (credit) CountPayment(context, item, frame);
  }

  // The energy seen before a change (or now): anything above the tally is recharge, which only ever adds,
  // and only up to the maximum.
  void Recharge(int32_t seen, const std::string& where) {
    int32_t& tally = _tally[static_cast<int>(CommodityType::ENERGY)];
    const int32_t gained = seen - tally;
    if (gained < 0) {
      Find("energy at " + where + " is " + std::to_string(seen) + ", the events add up to " + std::to_string(tally));
    } else if (gained > 0 && (_energyPeriod <= 0 || (_energyMax >= 0 && seen > _energyMax))) {
      Find("energy at " + where + " grew from " + std::to_string(tally) + " to " + std::to_string(seen) +
           " with no credit and no recharge left (maximum " + std::to_string(_energyMax) + ")");
    } else {
      _recharged += gained;
    }
    tally = seen;
  }

  // One payment of a reward is a run of credits of one context in one frame, each commodity once: the same
  // commodity again is a second payment.
  void CountPayment(const std::string& context, const std::string& item, int64_t frame) {
    if (frame != _paymentFrame || context != _paymentContext || _paymentItems.contains(item)) {
      ++_payments[context];
      _paymentFrame = frame;
      _paymentContext = context;
      _paymentItems.clear();
    }
    _paymentItems.insert(item);
  }

  void Find(std::string finding) { _findings.push_back(std::move(finding)); }

  std::array<int32_t, kTypes> _tally{};
  int32_t _energyMax = -1;
  int64_t _energyPeriod = 0;
  int64_t _startMillis = 0;
  int64_t _recharged = 0;
  std::map<std::string, int, std::less<>> _watches;
  std::map<std::string, int, std::less<>> _payments;
  std::map<std::string, int, std::less<>> _toldOver;
  int _toldOverNetwork = 0;
  int _rewardsBefore = 0;
  int64_t _paymentFrame = -1;
  std::string _paymentContext;
  std::set<std::string> _paymentItems;
  std::vector<std::string> _findings;
};

}  // namespace wg::test
