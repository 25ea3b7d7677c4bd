// The registered-instance check: on small trees it refuses a read of Instance() outside the listed files,
// qualified or not, naming the file and the line; it passes the registrations themselves, comments, tests,
// the listed files and the real tree.
#include <gtest/gtest.h>

#include "tests/cmake/check_script_cases.h"

namespace wg {
namespace {

TEST(InstanceCheck, RefusesReadsOutsideTheListedFilesAndPassesRegistrationsCommentsTestsAndTheRealTree) {
  test::ExpectCheckCases(
      {"check_instances.cmake"}, "Instance() read outside the listed files",
      {
          {"a view reaching for the audio manager",
           false,
           {{"wordsearch/view/x.cpp", "void F() {\n  if (auto* a = AudioManager::Instance()) a->Play();\n}\n"}},
           "wordsearch/view/x.cpp: if (auto* a = AudioManager::Instance()) a->Play();"},
          {"a header's inline read, spaced",
           false,
           {{"shell/x.h", "inline bool Live() { return ScreenManager::Instance () != nullptr; }\n"}},
           "shell/x.h: inline bool Live()"},
          {"an unqualified read inside the class",
           false,
           {{"ui/audio/x.cpp", "void X::Awake() {\n  if (Instance() != this) return;\n}\n"}},
           "ui/audio/x.cpp: if (Instance() != this) return;"},
          {"a read in the app",
           false,
           {{"app/x.cpp", "int main() { return wg::AssetBundleService::Instance() ? 0 : 1; }\n"}},
           "app/x.cpp:"},
          {"what is allowed",
           false,
           {{"ui/x.cpp",
             "void X::Awake() { RegisterInstance(); }\nvoid X::OnDestroy() { UnregisterInstance(); }\n"
             "bool X::Second() const { return AnotherIsLive(); }\n  // AudioManager::Instance() is not read here\n"},
            {"core/registered_instance.h", "static T* Instance() { return _current; }\n"},
            {"web/src/browser_store.cpp", "auto* a = wg::AccountManager::Instance();\n"},
            {"ui/assets/atlas_binding.cpp", "if (auto* live = Instance()) return live;\n"},
            {"tests/shell/x_test.cpp", "EXPECT_NE(ScreenManager::Instance(), nullptr);\n"},
            {"bench/x.cpp", "auto* s = ScreenManager::Instance();\n"},
            {"build-any/x.cpp", "auto* s = ScreenManager::Instance();\n"}},
           nullptr},
          {"the real tree", true, {}, nullptr},
      });
}

}  // namespace
}  // namespace wg
