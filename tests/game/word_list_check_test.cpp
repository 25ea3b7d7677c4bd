// The word lists are checked as start-up read them: a sorted clean list and one in any other order are judged
// alike, and a puzzle word missing from the accepted words is named either way.
#include <gtest/gtest.h>

#include <string>

#include "game/shipped_data_check.h"
#include "tests/support/test_paths.h"

namespace wg {
namespace {

TEST(WordListCheck, OrderDoesNotChangeTheVerdict) {
  const struct {
    const char* file;
    const char* text;
    const char* problem;  // empty: sound
  } cases[] = {
      {"Dictionary/EN_3.txt", "owl\ncat\ndog\n", ""},
      {"Dictionary/EN_3.txt", "cat\ndog\ncat\n", "\"cat\" appears twice"},
      {"Dictionary/accepted/EN_3.txt", "cat\ndog\n", "puzzle word \"ace\" is not an accepted word"},
      {"Dictionary/accepted/EN_3.txt", "dog\ncat\n", "puzzle word \"ace\" is not an accepted word"},
  };
  for (const auto& c : cases) {
    test::TempDir data;
    std::filesystem::copy(test::ShippedDataDir() / "Dictionary", data / "Dictionary",
                          std::filesystem::copy_options::recursive);
    data.Write(c.file, c.text);
    const Resources resources(data.Path());
    const WordListFiles lists = DictionaryManager::ReadWordLists(resources);
    std::string reported;
    for (const auto& p : CheckWordListFiles(resources, lists)) reported += p.file + ": " + p.problem + "\n";
    if (std::string(c.problem).empty()) {
      EXPECT_EQ(reported, "") << c.file << " " << c.text;
    } else {
      EXPECT_NE(reported.find(std::string(c.file) + ": " + c.problem), std::string::npos) << reported;
    }
  }
}

}  // namespace
}  // namespace wg
