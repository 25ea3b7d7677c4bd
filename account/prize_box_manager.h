// Owns the prize boxes defined in the shipped data and opens them by id.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "account/prize_box_model.h"
#include "core/config_data_model.h"
#include "core/registered_instance.h"
#include "engine/platform/resources.h"

namespace wg {

class PrizeBoxManager : public RegisteredInstance<PrizeBoxManager> {
 public:
  static constexpr const char* kResourcePath = "PrizeBoxes";
  // The member of the shipped file that holds the array of definitions.
  static constexpr const char* kListMember = "predefinedPrizeBox";

  // Becomes Instance over these definitions (kept in their order); boxes open with draws from `random`.
  PrizeBoxManager(std::vector<PrizeBoxDataModel> predefinedPrizeBox, RandomSource& random);
  // Becomes Instance over the shipped "PrizeBoxes" resource; with a missing or
  // malformed file it holds no boxes and LoadError says why.
  PrizeBoxManager(const Resources& resources, RandomSource& random);
  ~PrizeBoxManager();
  PrizeBoxManager(const PrizeBoxManager&) = delete;
  PrizeBoxManager& operator=(const PrizeBoxManager&) = delete;

  // Reads the definitions from a "PrizeBoxes" text; nullopt and the reason when it is unusable.
  static std::optional<std::vector<PrizeBoxDataModel>> ParsePrizeBoxes(std::string_view text, std::string* error);
  static std::optional<std::vector<PrizeBoxDataModel>> LoadPrizeBoxes(const Resources& resources, std::string* error);
  // What is wrong with a set of definitions for this configuration: a box for
  // every configured id, entries with sane bounds and weights, and the wheel's
  // six distinct fixed-quantity entries in the daily-gift box.
  static std::vector<std::string> ValidatePrizeBoxes(const std::vector<PrizeBoxDataModel>& boxes,
                                                     const ConfigDataModel& config);

  // One opened item, or none when no box has that id.
  [[nodiscard]] std::optional<std::vector<RewardItemModel>> OpenPrizeBox(std::string_view boxId) const;
  // The first box with that id, or null (logged).
  [[nodiscard]] const PrizeBoxModel* GetBox(std::string_view boxId) const;

  [[nodiscard]] const std::vector<PrizeBoxModel>& PrizeBoxes() const { return _prizeBoxes; }
  [[nodiscard]] const std::optional<std::string>& LoadError() const { return _loadError; }

 private:
  // Built once; never resized afterwards, so pointers to boxes stay valid.
  RandomSource& _random;
  std::vector<PrizeBoxModel> _prizeBoxes;
  std::optional<std::string> _loadError;
};

}  // namespace wg
