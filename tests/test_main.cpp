// The main() of every test program: headless SDL and the build's resources unless the caller
// chose otherwise, so a suite runs the same from ctest, a shell or a debugger.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("BLOCKGAME_RESOURCES", BLOCKGAME_TEST_RESOURCES, 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
