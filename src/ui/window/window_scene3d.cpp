// The 3D view kept in step with the project: lazy rebuilds on the 3D tab from copies of what the
// builder reads, one low-priority worker, requests during a build merged into one follow-up build,
// the synchronous build of callers that need the view current at once, and builds finished for a
// project opened before the current one dropped.

#include <iostream>

#include <QCoreApplication>
#include <QRunnable>
#include <QSettings>
#include <QThread>
#include <QThreadPool>

#include "desktop/session/session.h"
#include "platform/crash_report.h"
#include "scene/build/scene.h"
#include "scene/build/scene_entry.h"
#include "ui/view3d/viewport.h"
#include "ui/window/main_window.h"
#include "ui/window/scene3d_job.h"

namespace qor::ui {
namespace {

// A build that failed keeps the scene shown; the failure goes to the crash ring and the log.
void noteBuildFailure(const std::string& error)
{
    platform::noteAction("3D scene build failed: " + error);
    std::cerr << "3D scene build failed: " << error << '\n';
}

// Runs the builder (the scene builder when empty); a thrown failure comes back as its text and no scene.
std::shared_ptr<scene::Scene> buildCaught(const std::function<scene::Scene(const Scene3DJob&)>& build,
                                          const Scene3DJob& job, std::string& error)
{
    try {
        return std::make_shared<scene::Scene>(build ? build(job) : buildJobScene(job));
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown error";
    }
    if (error.empty()) error = "unknown error";
    return nullptr;
}

}  // namespace

std::shared_ptr<const Scene3DJob> makeScene3DInput(desktop::Session& session)
{
    auto job = std::make_shared<Scene3DJob>();
    auto project = std::make_shared<const model::Project>(session.project);
    job->catalog = session.catalogSnapshot();
    scene::SceneOptions& options = job->options;
    options.contentFolders = session.contentRoots();
    options.ceilings = true;
    options.jointDepth = 1.0;
    options.tileTilt = 0.06;
    options.water = QSettings().value(QStringLiteral("view3d/water"), false).toBool();
    options.modelCache = session.modelCache;
    for (const model::Room& room : project->rooms) options.surfaces[room.id] = session.surfacesShared(room);
    job->project = std::move(project);
    return job;
}

scene::Scene buildJobScene(const Scene3DJob& job)
{
    return scene::buildScene(*job.project, job.catalog.get(), job.options);
}

void MainWindow::refresh3D(bool synchronous)
{
    if (!session.projectOpen || !viewport) return;
    if (!synchronous) {
        if (!scene3DDirty) return;
        scene3DDirty = false;
        if (scene3DRunning)
            scene3DPending = true;
        else
            startScene3DJob();
        return;
    }
    waitScene3DJobs();
    if (!scene3DDirty) return;
    scene3DDirty = false;
    const std::shared_ptr<const Scene3DJob> job = makeScene3DInput(session);
    std::string error;
    const std::shared_ptr<scene::Scene> built = buildCaught(buildScene3D, *job, error);
    if (!built) {
        scene3DDirty = true;
        noteBuildFailure(error);
        return;
    }
    viewport->setProject(*job->project);
    viewport->setScene(std::move(*built));
}

void MainWindow::startScene3DJob()
{
    if (!scene3DPool) {
        scene3DPool = std::make_unique<QThreadPool>();
        scene3DPool->setMaxThreadCount(1);
        scene3DPool->setThreadPriority(QThread::LowPriority);
    }
    scene3DRunning = true;
    const std::shared_ptr<const Scene3DJob> job = makeScene3DInput(session);
    // The worker holds its own copy of the builder: the window's member may go before the pool.
    scene3DPool->start(QRunnable::create([window = this, job, build = buildScene3D, project = scene3DProject] {
        std::string error;
        const std::shared_ptr<scene::Scene> built = buildCaught(build, *job, error);
        // Always delivered, so that a failed build never leaves the window waiting for it.
        QMetaObject::invokeMethod(
            window, [window, job, built, error, project] { window->deliverScene3D(job, built, error, project); },
            Qt::QueuedConnection);
    }));
}

void MainWindow::deliverScene3D(const std::shared_ptr<const Scene3DJob>& job, const std::shared_ptr<scene::Scene>& built,
                                const std::string& error, std::uint64_t project)
{
    scene3DRunning = false;
    const bool stale = project != scene3DProject;
    if (stale) {
        // The project opened since has marked the scene stale: nothing of this build is shown.
    } else if (!built) {
        scene3DDirty = true;
        noteBuildFailure(error);
    } else if (viewport && session.projectOpen) {
        viewport->setProject(*job->project);
        viewport->setScene(std::move(*built));
    }
    if (scene3DPending) {
        scene3DPending = false;
        startScene3DJob();
    } else if (stale && currentTab() == 2) {
        refresh3D(false);
    }
}

void MainWindow::waitScene3DJobs()
{
    while (scene3DRunning && scene3DPool) {
        scene3DPool->waitForDone(-1);
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    }
}

}  // namespace qor::ui
