// Checking the tutorial records.
#include "shell/tutorial/tutorial_data_check.h"

#include <string>

#include "shell/tutorial/tutorial_manager.h"
#include "shell/tutorial/tutorial_operation_tables.h"

namespace wg {
namespace {

// Finds names in the tutorial records that nothing answers to. CheckTutorialFile loads and parses
// the text, and a missing file or a parse fault comes back as the single problem, since there are
// no records to look at then. Otherwise CheckTutorialRecords goes through the steps and collects
// all the problems instead of stopping at the first.
constexpr const char* kFile = "Tutorials.json";

}  // namespace

std::vector<DataProblem> CheckTutorialRecords(const std::vector<TutorialData>& tutorials,
                                              const TutorialOperationRegistry& operations,
                                              const LocalizationManager& texts) {
  std::vector<DataProblem> problems;
  // This key belongs to no record: the manager shows it on the dim, so it is checked once, even
  // for an empty list.
  if (!texts.HasKey(TutorialManager::kTapToContinueKey))
    problems.push_back({kFile, std::string("the text key ") + TutorialManager::kTapToContinueKey + " is missing"});
  for (const TutorialData& tutorial : tutorials) {
    for (size_t i = 0; i < tutorial.Actions.size(); ++i) {
      const TutorialActionData& step = tutorial.Actions[i];
      const std::string where = "tutorial " + tutorial.Id + " step " + std::to_string(i) + ": ";
      if (step.toastMessageData && !texts.HasKey(step.toastMessageData->localizationKey))
        problems.push_back({kFile, where + "unknown text key " + step.toastMessageData->localizationKey});
      for (const TutorialSendMessageData& message : step.SendMessageData) {
        // Only the operation's name is looked up; whether the named object can take the call is
        // not tested here.
        if (!operations.Has(message.functionName))
          problems.push_back({kFile, where + "unknown operation " + message.functionName});
      }
    }
  }
  return problems;
}

std::vector<DataProblem> CheckTutorialFile(const Resources& resources, const LocalizationManager& texts) {
  const auto text = resources.LoadText("Tutorials");
  if (!text) return {{kFile, "missing"}};
  std::string error;
  const auto tutorials = ParseTutorialData(*text, &error);
  if (!tutorials) return {{kFile, error}};
  return CheckTutorialRecords(*tutorials, ShippedTutorialOperations(), texts);
}

}  // namespace wg
