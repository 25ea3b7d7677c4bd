// The include check over the layer table: run on small trees it refuses each kind of forbidden include and
// a file outside every layer, naming the file; it passes allowed includes and the real tree.
#include <gtest/gtest.h>

#include "tests/cmake/check_script_cases.h"

namespace wg {
namespace {

// Describes each case as data, a set of source files and the text that a refusal of them must
// contain, and hands the whole table to a shared runner together with the scripts to copy and the
// general heading of a refusal. The refusing cases each plant one bad file, so an expected message
// can come from that file alone. The passing cases carry nullptr instead of a message. The last
// case supplies no files and sets the flag that selects the real tree.
TEST(LayerCheck, RefusesForbiddenIncludesAndStrayFilesAndPassesAllowedOnesAndTheRealTree) {
  // A case reads as name, real-tree flag, files as path and content, and expected text. The
  // expected text may be a part of the message, as where only the bracketed reason is given. The
  // scene engine case spells its directive with spaces before and after the hash, so matching only
  // the plain spelling would miss it. A test under tests/wordsearch/model is held to the limits of
  // wordsearch/model, yet the allowed case lets it use tests/support and the headless backend.
  test::ExpectCheckCases(
      {"check_layers.cmake", "layers.cmake"}, "Layer rule broken",
      {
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
      });
}

}  // namespace
}  // namespace wg
