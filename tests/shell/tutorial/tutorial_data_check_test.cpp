// The shipped-data check of the tutorial records: the shipped file passes; a record naming an operation no
// controller offers, or a text that does not exist, fails naming the tutorial and the step.
#include "shell/tutorial/tutorial_data_check.h"

#include <gtest/gtest.h>

#include "engine/platform/resources.h"
#include "shell/tutorial/tutorial_operation_tables.h"
#include "tests/support/test_paths.h"

namespace wg::test {
namespace {

// Runs the tutorial data check against the real English texts: once on the shipped file, expecting
// no problems, and once on records written in the test, expecting exactly the faults planted in
// them. Each test gets its own resources and texts.
class TutorialDataCheckTest : public ::testing::Test {
 protected:
  void SetUp() override { texts.LoadLocalizedText(LocalizationManager::kEnglishTable); }
  Resources resources{ShippedDataDir()};
  // Built from resources, so it must stay declared after it: members are initialised in
  // declaration order.
  LocalizationManager texts{resources};
};

TEST_F(TutorialDataCheckTest, TheShippedRecordsNameOnlyOperationsAndTextsThatExist) {
  EXPECT_EQ(CheckTutorialFile(resources, texts).size(), 0u);
  // Looked up directly, so losing one of these fails here even if no shipped record names it.
  for (const char* name :
       {"OnFirstTutorialStep1Start", "OnFirstTutorialStep2Start", "OnTutorialGameModeButterflyStart"})
    EXPECT_TRUE(ShippedTutorialOperations().Has(name)) << name;
}

TEST_F(TutorialDataCheckTest, AnUnknownOperationOrTextFailsNamingTheTutorialAndStep) {
  // Good pairs a known text with a known operation and must add nothing. Broken's empty first
  // action is step 0, so both faults are reported at step 1.
  const auto records = ParseTutorialData(R"({"tutorials": [
      {"id": "Good", "triggerData": {"type": "ENTER_HOME"},
       "actions": [{"toastMessageData": {"localizationKey": "TutorialHomeMes1"},
                    "SendMessageData": [{"objectName": "WordSearchGameTemplate",
                                         "functionName": "OnFirstTutorialStep2Start"}]}]},
      {"id": "Broken", "triggerData": {"type": "ENTER_HOME"},
       "actions": [{}, {"toastMessageData": {"localizationKey": "NoSuchText"},
                        "SendMessageData": [{"objectName": "WordSearchGameTemplate",
                                             "functionName": "OnNoSuchOperation"}]}]}]})");
  ASSERT_TRUE(records.has_value());
  const auto problems = CheckTutorialRecords(*records, ShippedTutorialOperations(), texts);
  // The order matters too: within a step the text's problem comes before the operation's.
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0].file, "Tutorials.json");
  EXPECT_EQ(problems[0].problem, "tutorial Broken step 1: unknown text key NoSuchText");
  EXPECT_EQ(problems[1].problem, "tutorial Broken step 1: unknown operation OnNoSuchOperation");
}

}  // namespace
}  // namespace wg::test
