// The include check over the layer table: run on small trees it refuses each kind of forbidden include and
// a file outside every layer, naming the file; it passes allowed includes and the real tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/cmake/cmake_script_run.h"
#include "tests/support/test_paths.h"

namespace wg {
namespace {

// Runs the check script of `root`'s cmake/ folder over `root`, as the build does.
test::CheckRun RunLayerCheck(const std::filesystem::path& root) {
  return test::RunCheckScript(root, "check_layers.cmake");
}

struct Case {
  const char* name;
  bool realTree;                                           // the source tree itself instead of `files`
  std::vector<std::pair<std::string, std::string>> files;  // path below the tree, text
  const char* expectedFailure;                             // a line of the refusal, or null when the tree passes
};

TEST(LayerCheck, RefusesForbiddenIncludesAndStrayFilesAndPassesAllowedOnesAndTheRealTree) {
  const Case cases[] = {
      {"a rule including a view helper",
       false,
       {{"wordsearch/model/x.cpp", "#include \"ui/widgets/button.h\"\n"}},
       "wordsearch/model/x.cpp: #include \"ui/widgets/button.h\" (wordsearch/model may not use ui)"},
      {"a rule including the scene engine",
       false,
       {{"wordsearch/model/x.cpp", "#include <vector>\n  #  include \"engine/scene/node.h\"\n"}},
       "(wordsearch/model may not use engine/scene)"},
      {"a view including a screen",
       false,
       {{"wordsearch/view/x.cpp", "#include \"ui/widgets/button.h\"\n#include \"shell/boot/boot.h\"\n"}},
       "wordsearch/view/x.cpp: #include \"shell/boot/boot.h\" (wordsearch/view may not use shell)"},
      {"a file outside every layer",
       false,
       {{"misc/x.cpp", "int x;\n"}},
       "misc/x.cpp: in no layer of cmake/layers.cmake"},
      {"a rule including SDL",
       false,
       {{"account/x.cpp", "#include <SDL2/SDL.h>\n"}},
       "account/x.cpp: #include <SDL2/SDL.h> (SDL belongs to engine/backend/sdl and app/)"},
      {"game code including a test helper",
       false,
       {{"game/x.cpp", "#include \"tests/support/test_paths.h\"\n"}},
       "game/x.cpp: #include \"tests/support/test_paths.h\" (test code)"},
      {"a rule's test including a view helper",
       false,
       {{"tests/wordsearch/model/x_test.cpp", "#include \"ui/widgets/button.h\"\n"}},
       "(wordsearch/model may not use ui)"},
      {"allowed includes",
       false,
       {{"wordsearch/model/x.cpp",
         "#include <vector>\n#include \"core/a.h\"\n#include \"engine/platform/b.h\"\n#include "
         "\"wordsearch/model/y.h\"\n"},
        {"wordsearch/model/y.h", "#pragma once\n"},
        {"wordsearch/view/x.cpp", "#include \"ui/w.h\"\n#include \"engine/scene/n.h\"\n#include \"game/g.h\"\n"},
        {"shell/boot/x.cpp", "#include \"wordsearch/view/v.h\"\n#include \"ui/w.h\"\n"},
        {"app/main.cpp", "#include <SDL.h>\n#include \"shell/s.h\"\n#include \"harness/h.h\"\n"},
        {"tests/wordsearch/model/x_test.cpp",
         "#include \"tests/support/test_paths.h\"\n#include \"engine/backend/headless/h.h\"\n"},
        {"tests/cmake/x_test.cpp", "#include \"tests/support/test_paths.h\"\n"},
        {"bench/x.cpp", "#include \"shell/s.h\"\n"},
        {"tools/x.cpp", "#include \"shell/s.h\"\n"},
        {"build-any/x.cpp", "#include \"shell/s.h\"\n"}},
       nullptr},
      {"the real tree", true, {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir tree;
    for (const char* script : {"layers.cmake", "check_layers.cmake"}) {
      std::filesystem::create_directories(tree / "cmake");
      std::filesystem::copy_file(test::SourceDir() / "cmake" / script, tree.Path() / "cmake" / script);
    }
    for (const auto& file : c.files) tree.Write(file.first, file.second);
    const test::CheckRun run = RunLayerCheck(c.realTree ? test::SourceDir() : tree.Path());
    if (c.expectedFailure) {
      EXPECT_NE(run.exitStatus, 0) << run.output;
      EXPECT_NE(run.output.find("Layer rule broken"), std::string::npos) << run.output;
      EXPECT_NE(run.output.find(c.expectedFailure), std::string::npos) << run.output;
    } else {
      EXPECT_EQ(run.exitStatus, 0) << run.output;
    }
  }
}

}  // namespace
}  // namespace wg
