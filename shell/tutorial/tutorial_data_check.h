// Checks the tutorial records against what they may name: the operations of the controllers' tables and the
// texts. Object names exist only in a live scene; the scene tests walk the shipped tutorials for those.
#pragma once

#include <vector>

#include "core/localization_manager.h"
#include "engine/platform/resources.h"
#include "game/shipped_data_check.h"
#include "shell/tutorial/tutorial_data.h"
#include "ui/tutorial/tutorial_operations.h"

namespace wg {

// One problem per unknown operation or text key, naming the tutorial and the step.
std::vector<DataProblem> CheckTutorialRecords(const std::vector<TutorialData>& tutorials,
                                              const TutorialOperationRegistry& operations,
                                              const LocalizationManager& texts);
// "Tutorials.json" of the data folder, read and checked against the shipped controllers' tables.
std::vector<DataProblem> CheckTutorialFile(const Resources& resources, const LocalizationManager& texts);

}  // namespace wg
