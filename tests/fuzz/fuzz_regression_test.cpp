// Every seed and every input the fuzzers once failed on, fed again to the same entry points in the
// ordinary test run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>

#include "tests/fuzz/fuzz_entries.h"

namespace wg::fuzz {

// Names the target in test listings (found by argument-dependent lookup, so not in the unnamed namespace).
void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> FilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

class FuzzRegression : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzRegression, SeedsAndFoundInputsRunCleanly) {
  const fs::path folder = fs::path(WG_SOURCE_DIR) / "tests" / "fuzz" / GetParam().name;
  const auto regressions = FilesIn(folder / "regressions");
  const auto corpus = FilesIn(folder / "corpus");
  EXPECT_FALSE(regressions.empty()) << folder;
  EXPECT_FALSE(corpus.empty()) << folder;
  for (const auto& list : {regressions, corpus}) {
    for (const fs::path& file : list) {
      SCOPED_TRACE(file.string());
      std::ifstream in(file, std::ios::binary);
      const std::string input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      GetParam().run(input);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegression, ::testing::ValuesIn(Targets()),
                         [](const ::testing::TestParamInfo<Target>& caseInfo) {
                           return std::string(caseInfo.param.name);
                         });

}  // namespace
}  // namespace wg::fuzz
