// The photo renderer's graphics-card tests: an application object on a real X display, which CTest
// provides through scripts/run-with-display (Xvfb with Mesa's software OpenGL and Vulkan). Without a
// display the program fails and says how it is meant to run, rather than skipping the tests.
#include <clocale>
#include <cstdio>
#include <cstdlib>

#include <QCoreApplication>
#include <QGuiApplication>
#include <gmock/gmock.h>

#include "run_home.h"

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "");
    // The user's folders of this run are its own.
    const RunHome home;
    testing::InitGoogleMock(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    if (std::getenv("DISPLAY") == nullptr) {
        std::fprintf(stderr, "qor_pathtrace_gl_tests: no X display. Run them through ctest, which starts them "
                             "under scripts/run-with-display.\n");
        return 1;
    }
    // A child run of one test may ask for a plain core application (see runChildTest).
    if (qEnvironmentVariable("QOR_TEST_APP") == "core") {
        QCoreApplication app(argc, argv);
        return RUN_ALL_TESTS();
    }
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
