// Checks the application's data files against their formats, through the loaders the game uses.
#pragma once

#include <string>
#include <vector>

#include "core/dictionary_manager.h"
#include "engine/platform/resources.h"
#include "game/chapter_proof_file.h"
#include "wordstack/model/ws_chapter_manager.h"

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
// Both of the above, on lists read already.
std::vector<DataProblem> CheckWordListFiles(const Resources& resources, const WordListFiles& lists);
std::vector<DataProblem> CheckWordStackChapterFiles(const Resources& resources);
// What a chapters' verdict is kept for: the chapter files from 1 to the first missing, and the proof's version.
[[nodiscard]] uint64_t ChapterContentDigest(WSChapterManager& chapters);
// The same, on what `chapters` reads; every level is played to a win unless `proofs` holds the verdict of an
// earlier run for these very files, and a sound content's verdict is kept there.
std::vector<DataProblem> CheckWordStackChapters(const Resources& resources, WSChapterManager& chapters,
                                                const ChapterProofFile* proofs);
// All of the above; empty when the data folder is sound.
std::vector<DataProblem> CheckShippedData(const Resources& resources);
// The same at start-up: the word lists and chapters as the game's loaders read them, so no file is read twice.
std::vector<DataProblem> CheckShippedData(const Resources& resources, const WordListFiles& lists,
                                          WSChapterManager& chapters, const ChapterProofFile* proofs);

}  // namespace wg
