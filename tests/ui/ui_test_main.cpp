#include <clocale>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    // The locale comes from the environment as in the program, so a run under a locale with a
    // decimal comma shows any number handling that depends on it.
    std::setlocale(LC_ALL, "");
    // Widgets are built and painted without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The home of this run is a folder of its own: the caches and data folders of QStandardPaths' test
    // mode lie under it, so test programs run side by side (ctest -j) never share or clear each
    // other's files, and no test reaches the user's own.
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    // So is its temporary folder: a test that counts the program's temporary files there sees only
    // its own, not those of a test program running beside it.
    QTemporaryDir temp;
    qputenv("TMPDIR", temp.path().toLocal8Bit());
    QApplication app(argc, argv);
    // The application's settings go to a folder of this run, never to the user's.
    QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
