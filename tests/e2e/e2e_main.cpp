// The road's program entry: a home of its own (settings, documents, pictures, caches and the runtime
// folder under a temporary folder), the application object named and prepared as the program
// prepares it.
#include <clocale>
#include <cstdlib>
#include <filesystem>

#include <QApplication>

#include <gmock/gmock.h>

#include "run_home.h"
#include "ui/kit/theme.h"
#include "viewport/gl_format.h"

int main(int argc, char** argv)
{
    // The locale comes from the environment, so a run under a locale with a decimal comma shows any
    // number handling that depends on it.
    std::setlocale(LC_ALL, "");
    const RunHome home;
    for (const char* folder : {"/Documents", "/Pictures"}) std::filesystem::create_directories(home.path() + folder);
    ::unsetenv("QOR_CATALOG_DIR");
    ::unsetenv("QOR_DATA_DIR");

    QCoreApplication::setOrganizationName(QStringLiteral("QORVANE3D"));
    QCoreApplication::setApplicationName(QStringLiteral("QORVANE 3D"));
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    qor::viewport::installDefaultGlFormat();
    QApplication app(argc, argv);
    qor::ui::Theme::instance().apply(1);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
