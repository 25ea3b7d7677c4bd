// The check that rule code reads no globals: on small trees it refuses each of the four reads in each kind of
// rule folder, naming the file and the read; it passes registrations, comments, code outside the rule folders,
// the mechanism's own header and the real tree.
#include <gtest/gtest.h>

#include "tests/cmake/check_script_cases.h"

namespace wg {
namespace {

// Runs the check over one-file and two-file trees in which a line of rule code reaches for a
// global, and compares the refusal with the expected file and read. The reads appear at the start
// of a line, inside a condition, in an inline function and after another statement, so the place
// in the line must not matter. One larger tree gathers look-alikes that have to pass together, and
// the final case turns to the real tree.
TEST(RuleGlobalsCheck, RefusesEachGlobalReadInRuleCodeAndPassesRegistrationsCommentsViewsAndTheRealTree) {
  // RegisterInstance() and UnregisterInstance() contain the text Instance(), so a bare text search
  // would refuse the passing tree, while the unqualified Instance() of the account case must still
  // be caught. The core/x.cpp case ends in a comment: dropping comments must leave the code before
  // them. The first case also fixes that the message quotes the offending line.
  test::ExpectCheckCases(
      {"check_rule_globals.cmake"}, "Rule code reads a global",
      {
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
            {"core/registered_instance.h",
             "  [[nodiscard]] static T* Instance() { return static_cast<T*>(_current); }\n"},
            {"wordsearch/view/x.cpp", "auto* a = AudioManager::Instance(); auto n = Clock::Global().UtcMillis();\n"},
            {"harness/x.cpp", "Random::Engine().Seed(7);\n"},
            {"tests/core/x_test.cpp", "ScopedFixedClock c(0); Clock::Global().Advance(1);\n"}},
           nullptr},
          {"the real tree", true, {}, nullptr},
      });
}

}  // namespace
}  // namespace wg
