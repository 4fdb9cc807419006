// The viewport tests' own main: an application object on a real X display, which CTest provides
// through scripts/run-with-display (Xvfb and Mesa's software OpenGL). Without a display the program
// fails and says how it is meant to run, rather than skipping the OpenGL tests.
#include <clocale>
#include <cstdio>
#include <cstdlib>

#include <QGuiApplication>
#include <gmock/gmock.h>

#include "run_home.h"
#include "shader_cache_folder.h"
#include "viewport/gl/gl_fixture.h"

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "");
    // The user's folders of this run are its own.
    const RunHome home;
    testing::InitGoogleMock(&argc, argv);
    if (std::getenv("DISPLAY") == nullptr) {
        std::fprintf(stderr, "qor_viewport_gl_tests: no X display. Run them through ctest (test \"viewport_gl\"), "
                             "which starts them under scripts/run-with-display.\n");
        return 1;
    }
    // The driver's shader cache is a folder of this run's own, empty at the start, as on a machine
    // that never ran the tests.
    const qor::gltest::ShaderCacheFolder shaderCache;
    QGuiApplication app(argc, argv);
    const int result = RUN_ALL_TESTS();
    qor::viewport::test::releaseSharedGl();
    return result;
}
