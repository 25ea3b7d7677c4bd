// The main() of every test program: no test may need a display or a sound card.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  // Kept when set already, so a person can watch a test on a real display.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
