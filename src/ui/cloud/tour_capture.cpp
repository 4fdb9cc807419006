// The capture of a room tour: a 360° panorama per queued room from one scene of the project,
// previewed while it renders, kept as three JPEG files, resumed where a stopped capture ended.

#include <algorithm>

#include <QBuffer>
#include <QCoreApplication>
#include <QPointer>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>

#include "base/number_format.h"
#include "desktop/session/session.h"
#include "ui/cloud/pano_strip.h"
#include "ui/cloud/room_tour_window.h"
#include "ui/cloud/tour_plan_view.h"
#include "ui/cloud/tour_upload.h"
#include "ui/kit/form_widgets.h"
#include "ui/photo/photo_camera.h"
#include "ui/photo/photo_quality.h"
#include "ui/photo/photo_renderers.h"
#include "ui/tr_qt.h"
#include "ui/window/scene3d_job.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

// The flags are in the order of the points, not of the queue, as the plan shows all points.
std::vector<bool> capturedFlags(const std::vector<RoomTourWindow::Panorama>& panoramas)
{
    std::vector<bool> flags;
    for (const RoomTourWindow::Panorama& p : panoramas) flags.push_back(!p.jpeg.isEmpty());
    return flags;
}

}  // namespace

QString panoramaFileName(const QString& base, const QByteArray& jpeg)
{
    // The name follows the content: a picture shot anew with other bytes gets another name, while
    // identical bytes keep theirs.
    const QByteArray hash = QCryptographicHash::hash(jpeg, QCryptographicHash::Sha1).toHex().left(10);
    return base + '-' + QString::fromLatin1(hash) + QStringLiteral(".jpg");
}

QByteArray encodeJpeg(const QImage& image, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", quality);
    return bytes;
}

// Checks the index and the id together, because after rooms are reordered an index can be in range
// and yet mean another room.
bool RoomTourWindow::pointValid(std::size_t index) const
{
    const desktop::Session& session = workspace->session;
    if (index >= points.size()) return false;
    const TourPoint& p = points[index];
    return p.room >= 0 && p.room < static_cast<int>(session.project.rooms.size()) &&
           session.project.rooms[static_cast<std::size_t>(p.room)].id == p.roomId;
}

void RoomTourWindow::startCapture()
{
    desktop::Session& session = workspace->session;
    // encoding is tested too, so that a new capture cannot start while the worker still holds a
    // picture of the last one.
    if (current >= 0 || encoding || !session.projectOpen) return;
    queue = checkedPoints();
    if (queue.empty()) return;
    const std::shared_ptr<const Scene3DJob> job = makeScene3DInput(session);
    // Built once for the whole queue and kept in a member, since captureNext starts a renderer on
    // it for point after point.
    scene = buildJobScene(*job);
    // With equal sizes the earlier panoramas stay, which is how a stopped capture resumes.
    // Otherwise the reset makes the queue's indices valid for panoramas.
    if (panoramas.size() != points.size()) clearPanoramas();
    const TourQuality& q = tourQuality(quality->current());
    secondsBudget = prefersGpu() ? q.gpuSeconds : q.cpuSeconds;
    current = 0;
    ++captureRun;
    setBusy(true);
    captureNext();
}

// current is a position in queue, and queue[current] is an index into points and panoramas. With
// the queue {0, 2, 3} and point 0 already captured, current moves to 1 and point 2 is shot.
void RoomTourWindow::captureNext()
{
    // A point whose room is gone or moved is left out, as one already captured.
    while (current < static_cast<int>(queue.size()) &&
           (!panoramas[queue[current]].jpeg.isEmpty() || !pointValid(queue[current])))
        ++current;
    // Also reached at once when every queued point is already captured, so starting again after a
    // failed upload sends the tour without rendering. current stays at queue.size(), which still
    // counts as busy.
    if (current >= static_cast<int>(queue.size())) {
        uploadTour();
        return;
    }
    const TourPoint& point = points[queue[current]];
    const model::Project& project = workspace->session.project;
    const scene::SceneOptions options;
    pathtrace::PhotoCamera camera;
    tourCamera(project, options, point, camera);
    camera.isPanorama = true;
    const TourQuality& q = tourQuality(quality->current());
    pathtrace::PhotoSettings settings;
    settings.width = q.width;
    settings.height = q.width / 2;
    settings.samples = q.samples;
    settings.seconds = secondsBudget;
    settings.bounces = 12;
    settings.supersample = 0;
    settings.exposureComp = project.lighting.exposureComp;
    settings.haze = 0.0;
    settings.roomContour = roomOutlineForShot(project, options, point.room);
    settings.roomHeight = project.rooms[static_cast<std::size_t>(point.room)].height / 1000.0;
    std::string error;
    // The previous renderer is released before the next one is created, so the two do not hold
    // their resources at the same time.
    renderer.reset();
    if (prefersGpu()) {
        renderer = gpuRendererFactory()();
        if (!renderer->start(scene, camera, settings, error)) renderer.reset();
    }
    // Reached with no renderer either because the CPU is preferred or because the GPU one did not
    // start. If the CPU one fails as well, the capture ends with its error and the finished
    // panoramas remain.
    if (!renderer) {
        renderer = cpuRendererFactory()();
        error.clear();
        if (!renderer->start(scene, camera, settings, error)) {
            renderer.reset();
            finish(QString::fromStdString(error));
            return;
        }
    }
    plan->setProgress(static_cast<int>(queue[current]), capturedFlags(panoramas));
    statusLabel->setText(fillArgs(trq("Снимаю «%1» — %2 из %3"),
                                  {QString::fromStdString(point.name), QString::fromStdString(integerText(current + 1)),
                                   QString::fromStdString(integerText(static_cast<std::int64_t>(queue.size())))}));
    timer.start();
}

void RoomTourWindow::pollCapture()
{
    if (!renderer) return;
    const pathtrace::PhotoStatus st = renderer->status();
    const double s = st.targetSamples >= 1 ? static_cast<double>(st.passes) / st.targetSamples : 0.0;
    const double t = std::clamp(st.elapsed / std::max(1.0, secondsBudget), 0.0, 1.0);
    // Rendering ends by samples or by time, so the larger share counts: 128 of 512 passes is 0.25,
    // 120 of 240 s is 0.5, and 0.5 is used. For the second of four points the bar then shows (0.5
    // + 1) × 1000 / 4 = 375.
    const double f = std::min(1.0, std::max(s, t));
    progress->setValue(static_cast<int>((f + current) * 1000.0 / std::max<std::size_t>(1, queue.size())));
    // The picture of this poll: after a finished status it is the final one, which savePanorama keeps.
    pathtrace::PhotoImage preview;
    QImage picture;
    // QImage only wraps the preview's buffer, which ends with this call. The deep copy lets the
    // strip and the encoding worker keep the picture.
    if (renderer->takePreview(preview) && preview.width > 0)
        picture = QImage(preview.rgba.data(), preview.width, preview.height, preview.width * 4, QImage::Format_RGBA8888)
                      .copy();
    if (!picture.isNull()) strip->setImage(picture);
    if (!st.finished) return;
    timer.stop();
    // A GPU failure during rendering stores the CPU as the device. current has not moved and the
    // point has no jpeg, so captureNext takes the same point again.
    if (st.failed && renderer->name().rfind("GPU", 0) == 0) {
        QSettings().setValue(QStringLiteral("photo/device"), QStringLiteral("cpu"));
        renderer.reset();
        captureNext();
    } else if (st.failed) {
        finish(QString::fromStdString(st.text));
    } else if (st.interrupted) {
        finish(trq("Съёмка тура остановлена"));
    } else if (picture.isNull()) {
        finish(QString::fromStdString(st.text));  // no finished picture: the point stays uncaptured
    } else {
        savePanorama(picture);
    }
}

// Hands the finished picture to the worker; the capture goes on in encoded. Until then the timer
// is stopped and there is no renderer, but current stays set, so the window remains busy.
void RoomTourWindow::savePanorama(const QImage& picture)
{
    renderer.reset();
    const std::size_t index = queue[static_cast<std::size_t>(current)];
    const QString base = QString::fromStdString(points[index].id);
    // The encoding of a large panorama takes longer than the GUI thread may wait: a worker does it.
    encoding = true;
    QPointer<RoomTourWindow> self(this);
    const std::uint64_t run = captureRun;
    encoder.start([self, index, base, picture, run] {
        const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
        Panorama p;
        p.width = rgb.width();
        p.jpeg = encodeJpeg(rgb, 90);
        p.name = panoramaFileName(base, p.jpeg);
        // A width of 4096 needs no medium picture and leaves its name empty; 6144 gets one of 4096
        // × 2048.
        if (rgb.width() > 4096) {
            p.medium = encodeJpeg(rgb.scaled(4096, 2048, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), 88);
            p.mediumName = panoramaFileName(base + 'm', p.medium);
        }
        p.preview = encodeJpeg(rgb.scaled(1024, 512, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), 80);
        p.previewName = panoramaFileName(base + 's', p.preview);
        // Posted to the application object because the window may be gone by then. The pointer is
        // tested and used on the GUI thread, where the window is destroyed, so it cannot vanish
        // between the two.
        QMetaObject::invokeMethod(
            qApp, [self, index, p, run] { if (self) self->encoded(index, p, run); }, Qt::QueuedConnection);
    });
}

void RoomTourWindow::encoded(std::size_t index, const Panorama& panorama, std::uint64_t run)
{
    // Must come before encoding is cleared, as the flag may already belong to a newer capture.
    if (run != captureRun) return;  // of a capture stopped meanwhile: the picture is dropped
    encoding = false;
    // finish ends a capture without raising captureRun, so the run number alone does not show that
    // it is over.
    if (current < 0) return;
    if (index < panoramas.size()) panoramas[index] = panorama;
    ++current;
    captureNext();
}

// Returns the window to idle for success, failure and stop alike. Panoramas are kept, and current
// is reset before updateEstimate, which enables the start button by it.
void RoomTourWindow::finish(const QString& message)
{
    timer.stop();
    renderer.reset();
    current = -1;
    plan->setProgress(-1, {});
    setBusy(false);
    progress->hide();
    updateEstimate();
    statusLabel->setText(message);
}

void RoomTourWindow::stopCapture()
{
    // Noted before the state is reset. For an idle window, as on a plain close, finish is skipped
    // and the last status text stays.
    const bool running = current >= 0 || upload->isBusy();
    timer.stop();
    upload->cancel();
    if (renderer) {
        // Abort only asks the renderer to end; waiting makes sure it no longer works when it is
        // destroyed.
        renderer->abort();
        renderer->wait();
        renderer.reset();
    }
    // Blocks until the worker is done, but its result may already be queued for the GUI thread.
    // Raising captureRun below, say from 4 to 5, makes encoded drop that result of run 4.
    encoder.waitForDone();
    encoding = false;
    ++captureRun;
    current = -1;
    if (running) finish(trq("Съёмка тура остановлена"));
}

void RoomTourWindow::setBusy(bool busy)
{
    startButton->setVisible(!busy);
    stopButton->setVisible(busy);
    titleEdit->setEnabled(!busy);
    quality->setEnabled(!busy);
    for (QCheckBox* box : roomBoxes) box->setEnabled(!busy);
    // Going idle leaves the link and the bar alone: finish hides the bar itself, and a link on
    // show is not hidden until the next start.
    if (!busy) return;
    linkBox->hide();
    progress->setValue(0);
    progress->show();
}

}  // namespace qor::ui
