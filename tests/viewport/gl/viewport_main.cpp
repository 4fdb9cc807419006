// The viewport tests' own main: an application object on a real X display, which CTest provides
// through scripts/run-with-display (Xvfb and Mesa's software OpenGL). Without a display the program
// fails and says how it is meant to run, rather than skipping the OpenGL tests.
#include <clocale>
#include <cstdio>
#include <cstdlib>

#include <QGuiApplication>
#include <QOpenGLContext>
#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "");
    testing::InitGoogleMock(&argc, argv);
    if (std::getenv("DISPLAY") == nullptr) {
        std::fprintf(stderr, "qor_viewport_gl_tests: no X display. Run them through ctest (test \"viewport_gl\"), "
                             "which starts them under scripts/run-with-display.\n");
        return 1;
    }
    QGuiApplication app(argc, argv);
    const int result = RUN_ALL_TESTS();
    // The shared context stays current through the tests. Released here, before the application
    // object goes: a context still current then makes Qt's thread clean-up record the thread's
    // context once more, a record nothing frees.
    if (QOpenGLContext* current = QOpenGLContext::currentContext()) current->doneCurrent();
    return result;
}
