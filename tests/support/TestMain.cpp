// Entry point of every test program: real Qt widgets run on the offscreen
// platform unless a display platform was chosen explicitly, and the leak
// checker stays off because Qt keeps process-wide caches until exit.
#include <gtest/gtest.h>

#include <cstdlib>

extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
