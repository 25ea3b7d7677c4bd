// Crediting a reward's items.
#include "account/reward_credit.h"

#include "account/inventory_manager.h"

namespace wg {

// Looks up the source's rule once and adjusts the inventory item by item under it; an empty list
// changes nothing.
void CreditRewardItems(InventoryManager& inventory, RewardSource source, const std::vector<RewardItemModel>& items) {
  const RewardCreditRule rule = CreditRuleOf(source);
  for (const RewardItemModel& item : items)
    inventory.AdjustCommodity(item.type, item.quantity, rule.context, rule.waitForAnimation);
}

}  // namespace wg
