#include <clocale>
#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include "run_home.h"
#include "shader_cache_folder.h"
#include "ui/kit/theme.h"

namespace {

// Holds that every test puts back the theme it switched to: a test after it would otherwise run in a
// theme it does not name. A test that leaves another theme fails the run, and the theme is put back.
class ThemeKept : public testing::EmptyTestEventListener {
public:
    bool leaked = false;

private:
    void OnTestStart(const testing::TestInfo&) override { before_ = qor::ui::Theme::instance().mode(); }
    void OnTestEnd(const testing::TestInfo& test) override
    {
        const int after = qor::ui::Theme::instance().mode();
        if (after == before_) return;
        std::fprintf(stderr, "%s.%s left the theme at mode %d (it began at %d)\n", test.test_suite_name(),
                     test.name(), after, before_);
        leaked = true;
        qor::ui::Theme::instance().apply(before_);
    }
    int before_ = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    // The locale comes from the environment as in the program, so a run under a locale with a
    // decimal comma shows any number handling that depends on it.
    std::setlocale(LC_ALL, "");
    // The property tests run a fixed seed and a bounded count unless the caller asks otherwise, as in
    // the other test programs.
    setenv("RC_PARAMS", "seed=20270102 max_success=200 max_size=60 verbose_progress=0", 0);
    // Widgets are built and painted without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The home of this run is a folder of its own, the user's folders of the XDG variables and the
    // caches and data folders of QStandardPaths' test mode under it, so test programs run side by side
    // (ctest -j) never share or clear each other's files, and no test reaches the user's own.
    const RunHome home;
    // So is its temporary folder: a test that counts the program's temporary files there sees only
    // its own, not those of a test program running beside it.
    QTemporaryDir temp;
    qputenv("TMPDIR", temp.path().toLocal8Bit());
    // The OpenGL driver's shader cache too, empty at the start: the timed tests of the 3D view run
    // the same on a machine that ran them before as on a fresh one.
    const qor::gltest::ShaderCacheFolder shaderCache;
    QApplication app(argc, argv);
    // The application's settings go to a folder of this run, never to the user's.
    QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    testing::InitGoogleMock(&argc, argv);
    // Every test begins in the light theme; one that switches it puts it back.
    qor::ui::Theme::instance().apply(1);
    auto* themeKept = new ThemeKept;
    testing::UnitTest::GetInstance()->listeners().Append(themeKept);
    const int failed = RUN_ALL_TESTS();
    return failed != 0 || themeKept->leaked ? 1 : 0;
}
