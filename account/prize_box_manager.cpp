// Loading, checking and opening prize boxes.
#include "account/prize_box_manager.h"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/platform/log.h"

namespace wg {

// Turns prize box definitions into live boxes, finds them by id and opens them with the shared
// random source. The resource constructor goes through LoadPrizeBoxes, which reads the file and
// passes its text to ParsePrizeBoxes, and a failure on that path leaves the manager registered but
// empty. ValidatePrizeBoxes stands apart: loading does not call it, and it only lists problems.
PrizeBoxManager::PrizeBoxManager(std::vector<PrizeBoxDataModel> predefinedPrizeBox, RandomSource& random)
    : _random(random) {
  RegisterInstance();
  _prizeBoxes.reserve(predefinedPrizeBox.size());
  for (auto& data : predefinedPrizeBox) _prizeBoxes.emplace_back(std::move(data));
}

// Delegates with an empty list so that registration happens in one place. Once the delegated
// constructor returns, the object counts as constructed, so the destructor unregisters it even if
// the loading below throws.
PrizeBoxManager::PrizeBoxManager(const Resources& resources, RandomSource& random)
    : PrizeBoxManager(std::vector<PrizeBoxDataModel>{}, random) {
  std::string error;
  auto boxes = LoadPrizeBoxes(resources, &error);
  if (!boxes) {
    _loadError = error;
    Log::Error("PrizeBoxManager: " + error);
    return;
  }
  _prizeBoxes.reserve(boxes->size());
  for (auto& data : *boxes) _prizeBoxes.emplace_back(std::move(data));
}

PrizeBoxManager::~PrizeBoxManager() { UnregisterInstance(); }

std::optional<std::vector<PrizeBoxDataModel>> PrizeBoxManager::ParsePrizeBoxes(std::string_view text,
                                                                               std::string* error) {
  std::string reason;
  auto json = ParseJsonObject(text, &reason);
  if (!json) {
    // The caller may pass null for error when it does not want the reason, so it is tested before
    // each write.
    if (error) *error = reason;
    return std::nullopt;
  }
  auto list = json->find(kListMember);
  if (list == json->end() || !list->is_array()) {
    if (error) *error = std::string("\"") + kListMember + "\" is missing or not an array";
    return std::nullopt;
  }
  std::vector<PrizeBoxDataModel> boxes;
  for (const Json& entry : *list) {
    // One entry of the wrong kind rejects the whole list, so a caller gets either a full set of
    // boxes or none.
    if (!entry.is_object()) {
      if (error) *error = std::string("an entry of \"") + kListMember + "\" is not an object";
      return std::nullopt;
    }
    PrizeBoxDataModel box;
    from_json(entry, box);
    boxes.push_back(std::move(box));
  }
  return boxes;
}

std::optional<std::vector<PrizeBoxDataModel>> PrizeBoxManager::LoadPrizeBoxes(const Resources& resources,
                                                                              std::string* error) {
  auto path = resources.Find(kResourcePath);
  auto text = path ? ReadTextFile(*path) : std::nullopt;
  // The message needs a file name even when the resource was not found, so the expected place in
  // the data folder stands in.
  const std::string file = path ? path->string() : (resources.DataFolder() / "PrizeBoxes.json").string();
  if (!text) {
    if (error) *error = file + ": file is missing";
    return std::nullopt;
  }
  std::string reason;
  auto boxes = ParsePrizeBoxes(*text, &reason);
  if (!boxes && error) *error = file + ": " + reason;
  return boxes;
}

std::vector<std::string> PrizeBoxManager::ValidatePrizeBoxes(const std::vector<PrizeBoxDataModel>& boxes,
                                                             const ConfigDataModel& config) {
  std::vector<std::string> problems;
  auto find = [&](const std::string& id) -> const PrizeBoxDataModel* {
    for (const auto& box : boxes) {
      if (box.id == id) return &box;
    }
    return nullptr;
  };
  std::set<std::string> seen;
  for (const auto& box : boxes) {
    const std::string name = "box \"" + box.id + "\"";
    // insert returns false in second when the id was already in the set, so the first box of a
    // pair passes and the later one is reported.
    if (!seen.insert(box.id).second) problems.push_back(name + " is defined twice (the first is used)");
    if (box.items.empty()) problems.push_back(name + " has no entries");
    int totalWeight = 0;
    for (const auto& item : box.items) {
      const int type = static_cast<int>(item.type);
      if (type < 0 || type >= static_cast<int>(CommodityType::TOTAL)) {
        problems.push_back(name + " has an entry of unknown commodity type " + std::to_string(type));
      }
      if (item.minQuantity < 1 || item.minQuantity > item.maxQuantity) {
        problems.push_back(name + " has an entry whose bounds are not 1 <= minQuantity <= maxQuantity");
      }
      if (item.weight < 0) problems.push_back(name + " has an entry with a negative weight");
      // Negative weights count as zero here so they cannot cancel positive ones: weights -5 and 5
      // total 5, and only the negative weight is reported.
      totalWeight += std::max(item.weight, 0);
    }
    // An empty box was already reported above, so it is left out of this test.
    if (!box.items.empty() && totalWeight <= 0) problems.push_back(name + " has no entry with a positive weight");
  }

  std::vector<std::string> required = {config.EPISODE_REWARD_PRIZEBOX_ID, config.BUTTERFLY_REWARD_PRIZEBOX_ID,
                                       config.DAILY_GIFT_PRIZEBOX_ID};
  // The quest configuration is optional; without it no quest box is required.
  if (config.DAILY_QUEST_CONFIG) required.push_back(config.DAILY_QUEST_CONFIG->prizeBoxId);
  for (const auto& id : required) {
    if (!find(id)) problems.push_back("no box \"" + id + "\", which the configuration names");
  }

  // The daily-gift wheel draws one wedge per entry and finds the won wedge by its type and quantity.
  if (const PrizeBoxDataModel* gift = find(config.DAILY_GIFT_PRIZEBOX_ID)) {
    const std::string name = "box \"" + gift->id + "\"";
    if (gift->items.size() != 6) {
      problems.push_back(name + " must hold exactly six entries for the wheel, not " +
                         std::to_string(gift->items.size()));
    }
    std::set<std::pair<int, int>> wedges;
    for (const auto& item : gift->items) {
      if (item.minQuantity != item.maxQuantity) {
        problems.push_back(name + " needs minQuantity equal to maxQuantity in every entry");
      }
      // Weight plays no part in the comparison: two entries of the same type and quantity clash
      // even when their chances differ.
      if (!wedges.insert({static_cast<int>(item.type), item.minQuantity}).second) {
        problems.push_back(name + " has two entries alike (" + EnumName(item.type) + " " +
                           std::to_string(item.minQuantity) + ")");
      }
    }
  }
  return problems;
}

// The pointer leads into _prizeBoxes, so it is good only as long as the manager lives.
const PrizeBoxModel* PrizeBoxManager::GetBox(std::string_view boxId) const {
  for (const PrizeBoxModel& box : _prizeBoxes) {
    if (box.data.id == boxId) return &box;
  }
  Log::Error("GetBox failed: " + std::string(boxId));
  return nullptr;
}

// An unknown id gives nullopt, while a known box without entries gives an empty list, so callers
// can tell the two apart. The method is const although a draw advances the random source, because
// _random is a reference.
std::optional<std::vector<RewardItemModel>> PrizeBoxManager::OpenPrizeBox(std::string_view boxId) const {
  const PrizeBoxModel* box = GetBox(boxId);
  if (!box) return std::nullopt;
  return box->Open(_random);
}

}  // namespace wg
