// The check that rule code reads no globals: on small trees it refuses each of the four reads in each kind of
// rule folder, naming the file and the read; it passes registrations, comments, code outside the rule folders,
// the mechanism's own header and the real tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/cmake/cmake_script_run.h"
#include "tests/support/test_paths.h"

namespace wg {
namespace {

struct Case {
  const char* name;
  bool realTree;                                           // the source tree itself instead of `files`
  std::vector<std::pair<std::string, std::string>> files;  // path below the tree, text
  const char* expectedFailure;                             // a line of the refusal, or null when the tree passes
};

TEST(RuleGlobalsCheck, RefusesEachGlobalReadInRuleCodeAndPassesRegistrationsCommentsViewsAndTheRealTree) {
  const Case cases[] = {
      {"a registered instance read by a word-search rule",
       false,
       {{"wordsearch/model/x.cpp", "const auto* d = DictionaryManager::Instance();\n"}},
       "wordsearch/model/x.cpp: Instance() in \"const auto* d = DictionaryManager::Instance();\""},
      {"the global clock in the advertising policy",
       false,
       {{"services/ads/x.cpp", "  const int64_t now = Clock::Global().UtcMillis();\n"}},
       "services/ads/x.cpp: Clock::Global()"},
      {"the engine random source in a word-stack rule's header",
       false,
       {{"wordstack/model/x.h", "inline int Draw() { return Random::Engine().Range(0, 2); }\n"}},
       "wordstack/model/x.h: Random::Engine()"},
      {"the running engine in the mid-end",
       false,
       {{"game/x.cpp", "void F() { Engine::Current()->Step(); }\n"}},
       "game/x.cpp: Engine::Current()"},
      {"a read after code on the same line as a semicolon",
       false,
       {{"core/x.cpp", "int a = 1; auto* c = GameConfigManager::Instance(); // config\n"}},
       "core/x.cpp: Instance()"},
      {"an unqualified read in the account",
       false,
       {{"account/x.cpp", "  if (Instance()) return;\n"}},
       "account/x.cpp: Instance()"},
      {"every rule folder is read",
       false,
       {{"features/rules/x.cpp", "auto t = Clock::Global();\n"}, {"services/analytics/y.cpp", "auto t = 1;\n"}},
       "features/rules/x.cpp: Clock::Global()"},
      {"registrations, comments, the mechanism and code outside the rule folders",
       false,
       {{"account/x.cpp", "X::X() { RegisterInstance(); }\nX::~X() { UnregisterInstance(); }\n"},
        {"core/y.h", "// Where a caller cannot be handed one, T::Instance() answers; never Clock::Global().\n"},
        {"core/registered_instance.h", "  [[nodiscard]] static T* Instance() { return static_cast<T*>(_current); }\n"},
        {"wordsearch/view/x.cpp", "auto* a = AudioManager::Instance(); auto n = Clock::Global().UtcMillis();\n"},
        {"harness/x.cpp", "Random::Engine().Seed(7);\n"},
        {"tests/core/x_test.cpp", "ScopedFixedClock c(0); Clock::Global().Advance(1);\n"}},
       nullptr},
      {"the real tree", true, {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir tree;
    std::filesystem::create_directories(tree / "cmake");
    std::filesystem::copy_file(test::SourceDir() / "cmake" / "check_rule_globals.cmake",
                               tree / "cmake" / "check_rule_globals.cmake");
    for (const auto& file : c.files) tree.Write(file.first, file.second);
    const test::CheckRun run =
        test::RunCheckScript(c.realTree ? test::SourceDir() : tree.Path(), "check_rule_globals.cmake");
    if (c.expectedFailure) {
      EXPECT_NE(run.exitStatus, 0) << run.output;
      EXPECT_NE(run.output.find("Rule code reads a global"), std::string::npos) << run.output;
      EXPECT_NE(run.output.find(c.expectedFailure), std::string::npos) << run.output;
    } else {
      EXPECT_EQ(run.exitStatus, 0) << run.output;
    }
  }
}

}  // namespace
}  // namespace wg
