// Checks the application's data files against their formats, through the loaders the game uses.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/resources.h"

namespace wg {

struct DataProblem {
  std::string file;
  std::string problem;
};

std::vector<DataProblem> CheckDictionaryFiles(const Resources& resources);
// The accepted word lists, and that every puzzle word is among them.
std::vector<DataProblem> CheckAcceptedWordFiles(const Resources& resources);
std::vector<DataProblem> CheckConfigurationFile(const Resources& resources);
std::vector<DataProblem> CheckLocalizationFile(const Resources& resources);
std::vector<DataProblem> CheckLevelTableFile(const Resources& resources);
// The prize boxes, against the box ids the shipped configuration names.
std::vector<DataProblem> CheckPrizeBoxFile(const Resources& resources);
std::vector<DataProblem> CheckWordStackChapterFiles(const Resources& resources);
// All of the above; empty when the data folder is sound.
std::vector<DataProblem> CheckShippedData(const Resources& resources);

}  // namespace wg
