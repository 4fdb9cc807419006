// The hand-off of the photo's shot to Blender: the scene as GLB with the camera and a set-up script
// beside it, and Blender started with that script when it is installed.

#include <QDir>
#include <QDirIterator>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>

#include "desktop/session/session.h"
#include "scene/build/scene.h"
#include "scene/export/glb_export.h"
#include "scene/view/cutaway.h"
#include "ui/file_names.h"
#include "ui/kit/typed_text.h"
#include "ui/photo/photo_quality_panel.h"
#include "ui/photo/photo_window.h"
#include "ui/tr_qt.h"
#include "ui/user_file_qt.h"
#include "ui/window/scene3d_job.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

// openInBlender() starts the program through this variable, so assigning another function replaces
// the real start. A detached process keeps running after this program quits, and the result only
// says whether it could be started.
PhotoWindow::Starter PhotoWindow::startDetached = [](const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments, QString());
};

QStringList blenderInstallFolders()
{
    // Where Linux installs of Blender usually unpack: the system-wide and the user's own folders.
    return {QStringLiteral("/opt"), QStringLiteral("/usr/local"), QDir::homePath() + QStringLiteral("/.local/opt"),
            QDir::homePath() + QStringLiteral("/Applications")};
}

QString findBlender(const QStringList& installFolders)
{
    // A blender on the PATH wins, and the folders are not searched at all then.
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("blender"));
    if (!onPath.isEmpty()) return onPath;
    QStringList found;
    for (const QString& folder : installFolders) {
        // Looks through every subfolder for plain files with exactly this name; a directory called
        // "blender" does not count, and a folder that does not exist adds nothing.
        QDirIterator it(folder, {QStringLiteral("blender")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) found << it.next();
    }
    // The whole paths are compared as text and the last one is taken: of /opt/blender-4.1/blender
    // and /opt/blender-4.2/blender it is the second. With nothing found the result is an empty
    // string, which the caller tests for.
    found.sort(Qt::CaseSensitive);
    return found.isEmpty() ? QString() : found.last();
}

void PhotoWindow::openInBlender()
{
    finishTypedText();
    desktop::Session& session = workspace->session;
    if (!session.projectOpen) return;
    // The same framed width and height go to the camera choice and to the shot, so both describe
    // one picture format.
    const PhotoQuality framed = framedQuality(quality->settings());
    const std::shared_ptr<const Scene3DJob> job = makeScene3DInput(session);
    pathtrace::PhotoCamera camera;
    QString caption;
    // Without a camera the hand-off ends here, before the user is asked for a file name.
    if (!chooseCamera(*job->project, job->options, framed.width, framed.height, camera, caption)) return;
    const QString proposed = existingUserFolder(QStandardPaths::DocumentsLocation) + '/' +
                             sanitizeFileName(QString::fromStdString(session.project.name)) + QStringLiteral(".glb");
    const QString path = askSaveFile(this, trq("Открыть в Blender"), proposed, QStringLiteral("glTF (*.glb)"), nullptr);
    if (path.isEmpty()) return;
    scene::BlenderShot shot;
    // The last value is the aspect ratio. The cast keeps the fraction, so 1920 by 1080 gives about
    // 1.78 and not 1; a height below 2 counts as 1, which rules out a division by zero.
    shot.camera = {{camera.eye[0], camera.eye[1], camera.eye[2]},
                   {camera.target[0], camera.target[1], camera.target[2]},
                   camera.fovDeg,
                   static_cast<double>(framed.width) / (framed.height < 2 ? 1 : framed.height)};
    shot.width = framed.width;
    shot.height = framed.height;
    shot.level = camera.keepVerticals;
    shot.shift = camera.shift;
    shot.shiftX = camera.shiftX;
    shot.samples = 512;
    shot.whiteBalance = 0.0;
    // The renderer's reading is used when there is one above zero. Without a renderer, or with a
    // reading of 0, the value comes from the exposure control and runs against it: an exposure of
    // 1.5 gives 7.5 - 1.5 = 6, and a higher exposure gives a lower `ev`.
    const double metered = renderer ? renderer->status().ev : 0.0;
    shot.ev = metered > 0.0 ? metered : 7.5 - exposure->value();
    scene::Scene scene = buildJobScene(*job);
    // Changes the scene just built, for the eye of this very shot, and has to run before the scene
    // is written.
    if (cutaway) scene::applyCutaway(scene, camera.eye[0], camera.eye[1], camera.eye[2], false);
    std::string script, error;
    if (!scene::writeBlenderScene(scene, shot, path.toStdString(), script, error)) {
        // Told in the window's status line and in the banner every failed write of the user's uses.
        const QString failure =
            trq1("Не удалось сохранить сцену для Blender: %1", causeNamingFileQ(path, QString::fromStdString(error)));
        status->setText(failure);
        workspace->tellWriteFailed(failure);
        return;
    }
    const QString scriptPath = QString::fromStdString(script);
    const QString blender = findBlender();
    // An empty path is never started. Not found and failed to start both end in the second
    // message, which tells how to open the saved script by hand, since the files are already
    // written.
    const bool started = !blender.isEmpty() && startDetached(blender, {QStringLiteral("--python"), scriptPath});
    const QString glbName = QFileInfo(path).fileName(), scriptName = QFileInfo(scriptPath).fileName();
    status->setText(started ? trq2("Blender открывается с кадром: F12 — рендер. Файлы: %1, %2", glbName, scriptName)
                            : trq2("Сохранено: %1 и %2. Blender не найден: откройте в нём скрипт .py (Scripting → "
                                   "Open → Run Script), F12 — рендер.",
                                   glbName, scriptName));
}

}  // namespace qor::ui
