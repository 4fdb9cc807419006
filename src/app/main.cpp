// The program entry: prepares the application, settles the user folder, the crash report and the
// single running copy, builds the session behind the splash, runs the program and tears everything
// down in a fixed order.

#include <clocale>
#include <memory>
#include <string>

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QLockFile>
#include <QProcess>
#include <QSettings>
#include <QThread>
#include <QThreadPool>
#include <QTranslator>

#include "app/app_folders.h"
#include "app/entry_steps.h"
#include "app/instance_lock.h"
#include "app/salon_price_import.h"
#include "app/session_task.h"
#include "app/ui_language.h"
#include "desktop/session/session.h"
#include "layout/search_cache.h"
#include "platform/build_info.h"
#include "platform/crash_report.h"
#include "platform/memory_tuning.h"
#include "platform/processor_count.h"
#include "ui/cloud/account_service.h"
#include "ui/catalog/catalog_install.h"
#include "ui/catalog/catalog_mirror.h"
#include "ui/catalog/catalog_startup.h"
#include "ui/kit/chrome_dialog.h"
#include "ui/kit/screen_fit.h"
#include "ui/kit/splash.h"
#include "ui/view3d/viewport.h"
#include "ui/kit/theme.h"
#include "ui/tr_qt.h"
#include "ui/window/catalog_hooks.h"
#include "ui/window/main_window.h"
#include "ui/window/restart_request.h"
#include "ui/window/start_refusals.h"
#include "ui/cloud/terms_of_use.h"
#include "ui/cloud/update_ui.h"
#include "ui/ui_scale.h"
#include "viewport/gl_format.h"

namespace {

using namespace qor;

// The locked part of the run: the data folder, the translations and the session behind the splash,
// the catalogue services, the main window, the terms of use and the event loop, then the caches
// written back, a restart if one was asked for, and the teardown. The objects are declared in the
// order they are made, so that they are destroyed in the reverse order: the window first, then the
// catalogue services, the session, the account service, the translator and the configuration.
int runLocked(const QCommandLineParser& parser, const QString& userDir)
{
    const QString dataDir = app::findDataDir(parser.value(QStringLiteral("data")));
    QTranslator translator;
    app::installTranslator(dataDir.toStdString(), translator);
    desktop::SessionConfig config;
    app::fillSessionConfig(dataDir, userDir, config);
    ui::AccountService account(userDir, QCoreApplication::applicationVersion());
    ui::AccountService::setInstance(&account);

    // The splash deletes itself once it has faded out; the event loop ends with the main window.
    auto* splash = new ui::Splash;
    splash->show();
    const std::string cachePath = app::layoutCachePath(userDir);
    const std::string cacheKey = app::layoutCacheKey();
    const std::unique_ptr<desktop::Session> session = app::buildSession(config, cachePath, cacheKey);
    app::reportStartupMessages(session->messages);

    const std::unique_ptr<ui::CatalogMirror> mirror = ui::makeCatalogMirror(*session, userDir);
    ui::CatalogMirror::setInstance(mirror.get());
    const std::unique_ptr<ui::CatalogInstall> installer = ui::makeCatalogInstall(*session);
    ui::CatalogInstall::setInstance(installer.get());

    // The program's window shows the OpenGL 3D view (its tests make the window without one).
    desktop::viewportFactory() = desktop::makeViewport;
    const auto window = std::make_unique<ui::MainWindow>(*session);
    QObject::connect(&account, &ui::AccountService::salonPrices, window.get(), [&window, &session](const QByteArray& json) {
        const QString warning = app::importSalonPrices(*session, json);
        if (warning.isEmpty())
            window->onCatalogChanged();
        else
            window->showStatus(warning, 1);
    });
    ui::restoreWindowGeometry(window.get(), QSettings().value(QStringLiteral("window/geometry")).toByteArray());
    window->show();
    splash->finish();
    ui::connectCatalogInstall(*installer, window.get(), *session);

    // Declining the terms ends the run at once: nothing is written back and nothing restarts.
    if (!ui::acceptEula(window.get(), dataDir)) return 0;
    // Besides the start-up stream: a refused catalogue folder or own file is said where the user
    // looks at start.
    ui::showStartRefusals(window.get(), *session);
    if (platform::crashedLastTime())
        window->showStatus(ui::trq("Прошлый сеанс завершился сбоем. Проект восстановлен из черновика, отчёт — "
                                   "crash.log в папке программы"),
                           2);
    if (const QStringList files = parser.positionalArguments(); !files.isEmpty()) window->openProjectFile(files.front());
    ui::startCatalogMirror(*mirror, window.get(), *session);
    ui::UpdateUi::scheduleStartupCheck(window.get());
    // A window closed before the loop runs (during the terms or the opening) has already asked to
    // quit, which only a running loop would hear.
    const int exitCode = window->isVisible() ? QApplication::exec() : 0;
    layout::saveLayoutCache(cachePath, cacheKey);
    ui::CatalogMirror::setInstance(nullptr);
    ui::CatalogInstall::setInstance(nullptr);
    ui::AccountService::setInstance(nullptr);
    return exitCode;
}

}  // namespace

int main(int argc, char** argv)
{
    // Before any thread exists, so that every allocation follows the same rules.
    platform::keepFreedMemory();
    QCoreApplication::setOrganizationName(QStringLiteral("QORVANE3D"));
    QCoreApplication::setApplicationName(QStringLiteral("QORVANE 3D"));
    // What Qt reads when it makes the application object.
    ui::applyUiScale();
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    viewport::installDefaultGlFormat();

    QApplication application(argc, argv);
    // Qt takes the locale from the environment; numbers are read and written in the C form.
    std::setlocale(LC_NUMERIC, "C");
    QThreadPool::globalInstance()->setThreadPriority(QThread::LowPriority);
    // Qt's own count of processors leaves out a container's CPU quota: the pool takes the program's.
    QThreadPool::globalInstance()->setMaxThreadCount(platform::usableProcessorCount());
    ui::installScreenFitFilter();
    QCoreApplication::setApplicationVersion(QString::fromLatin1(platform::buildVersion()));

    // The help text stays Russian: the translations are loaded only once the user folder is locked.
    QCommandLineParser parser;
    app::setUpCommandLine(parser);
    parser.process(application);
    const QString userDir = app::userDataDir(parser.value(QStringLiteral("user")));
    QDir().mkpath(userDir);
    platform::installCrashHandler(userDir.toStdString());
    const QString theme = QSettings().value(QStringLiteral("theme"), QStringLiteral("system")).toString();
    ui::Theme::instance().apply(app::themeModeOf(theme));

    QLockFile lock(app::instanceLockPath(userDir));
    const app::LockResult locked = app::lockInstance(lock);
    if (locked != app::LockResult::Locked) {
        const app::LockNotice notice = app::lockNotice(locked, userDir);
        ui::ChromeDialog::inform(nullptr, notice.title, notice.text);
        return notice.exitCode;
    }
    // A restart asked for starts the new copy once this one's teardown has let go of the lock.
    return app::runLockedThen(lock, [&parser, &userDir] { return runLocked(parser, userDir); }, [] {
        if (ui::pendingRestart())
            QProcess::startDetached(QCoreApplication::applicationFilePath(), ui::restartArguments(), QString());
    });
}
