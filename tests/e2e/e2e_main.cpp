// The road's program entry: a home of its own (settings, documents, caches and the runtime folder
// under a temporary folder), the application object named and prepared as the program prepares it.
#include <clocale>
#include <cstdlib>
#include <filesystem>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include "ui/kit/theme.h"
#include "viewport/gl_format.h"

int main(int argc, char** argv)
{
    // The locale comes from the environment, so a run under a locale with a decimal comma shows any
    // number handling that depends on it.
    std::setlocale(LC_ALL, "");
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/qor_e2e_home_XXXXXX"));
    const QByteArray root = home.path().toUtf8();
    for (const char* folder : {"/config", "/data", "/cache", "/runtime", "/Documents", "/Pictures"})
        QDir().mkpath(home.path() + QString::fromLatin1(folder));
    QFile::setPermissions(home.path() + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ::setenv("HOME", root.constData(), 1);
    ::setenv("XDG_CONFIG_HOME", (root + "/config").constData(), 1);
    ::setenv("XDG_DATA_HOME", (root + "/data").constData(), 1);
    ::setenv("XDG_CACHE_HOME", (root + "/cache").constData(), 1);
    ::setenv("XDG_RUNTIME_DIR", (root + "/runtime").constData(), 1);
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
