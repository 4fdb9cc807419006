// The render run of the photo window: from "Снять" through the polls of the progressive renderer
// to the finished picture, with the move to the processor when the graphics card fails.

#include <algorithm>
#include <cmath>
#include <cstring>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>

#include "base/number_format.h"
#include "desktop/session/session.h"
#include "pathtrace/backend_choice.h"
#include "pathtrace/cpu_renderer.h"
#include "scene/build/scene.h"
#include "scene/light/studio_lights.h"
#include "scene/view/cutaway.h"
#include "ui/kit/typed_text.h"
#include "ui/photo/photo_camera.h"
#include "ui/photo/photo_quality_panel.h"
#include "ui/photo/photo_view.h"
#include "ui/photo/photo_window.h"
#include "ui/tr_qt.h"
#include "ui/window/scene3d_job.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

QString countText(std::int64_t n) { return QString::fromStdString(integerText(n)); }

// The name's beginning is what tells the two kinds apart: rfind() from position 0 can match only
// there. pollRender() relies on it to decide whether a failed run may move to the processor.
bool isGpu(const pathtrace::IPhotoRenderer& r) { return r.name().rfind("GPU", 0) == 0; }

// A picture without the text, such as the null one before the first preview, counts as 0 samples.
int storedSamples(const QImage& image) { return image.text(QStringLiteral("spp")).toInt(); }

// The cut-open rooms of a scene without window daylight, lit as the 3D view lights them: by the
// studio lights and the ambient from above, which no ceiling shades there, so the ceilings cut away
// above the camera go from the light's paths too.
void openToStudioLights(scene::Scene& scene)
{
    scene.environment.studioLights = true;
    for (scene::Mesh& mesh : scene.meshes) {
        const scene::Material* m = scene::detail::materialOf(scene, mesh);
        // Both marks are required, so cut parts that are not overhead keep their geometry.
        if (!m || !m->cut || !m->overhead) continue;
        // The mesh is emptied but stays in the list, so the positions of the others do not shift.
        // Its hash is reset too, so that it does not keep the value of its full form.
        mesh.indices.clear();
        mesh.hash = 0;
    }
}

}  // namespace

// Leaves the outputs untouched when the bytes are no readable image. Otherwise the result is four
// bytes per pixel in the order R, G, B, A, with no gaps between rows.
bool decodePhotoImage(const std::vector<std::uint8_t>& bytes, int& width, int& height, std::vector<std::uint8_t>& rgba)
{
    const QImage decoded = QImage::fromData(bytes.data(), static_cast<int>(bytes.size()));
    if (decoded.isNull()) return false;
    const QImage image = decoded.convertToFormat(QImage::Format_RGBA8888);
    width = image.width();
    height = image.height();
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    rgba.resize(row * static_cast<std::size_t>(height));
    // Copied row by row through constScanLine(), so the packed result does not depend on how the
    // image spaces its rows in memory.
    for (int y = 0; y < height; ++y) std::memcpy(rgba.data() + row * static_cast<std::size_t>(y), image.constScanLine(y), row);
    return true;
}

RendererFactory& gpuRendererFactory()
{
    // Built once and handed out by reference: assigning through it changes the maker for every
    // later run in the process.
    static RendererFactory make = [] { return pathtrace::makePhotoRenderer(decodePhotoImage, {}, 0); };
    return make;
}

RendererFactory& cpuRendererFactory()
{
    static RendererFactory make = [] { return pathtrace::makeCpuRenderer(decodePhotoImage, {}); };
    return make;
}

QString elapsedText(double seconds)
{
    // Rounding comes before the split, so 59.6 s reads as 1 minute 00 and never as 60 seconds. 125
    // s gives 2 minutes and 05, padded to two digits.
    const std::int64_t s = std::llround(seconds);
    if (s < 60) return trq1("%1 с", countText(s));
    return trq2("%1 мин %2 с", countText(s / 60), QStringLiteral("%1").arg(s % 60, 2, 10, QLatin1Char('0')));
}

PhotoWindow::~PhotoWindow()
{
    if (!renderer) return;
    // The wait after the abort ends the run before the window's members are destroyed.
    renderer->abort();
    renderer->wait();
}

void PhotoWindow::closeEvent(QCloseEvent* event)
{
    // Closing only asks the run to end and does not wait; the destructor or the next start does.
    // The signal is sent just when the timer was active, so listeners hear of an end only if a run
    // was on.
    if (renderer) renderer->abort();
    if (pollTimer.isActive()) {
        pollTimer.stop();
        Q_EMIT runningChanged(false);
    }
    QWidget::closeEvent(event);
}

void PhotoWindow::shoot()
{
    // The photo is taken with what is typed in the fields, as the fields show it.
    finishTypedText();
    startRender(quality->settings());
}

void PhotoWindow::restartRender() { startRender(lastQuality); }

bool PhotoWindow::isRendering() const { return renderer && renderer->status().running; }

void PhotoWindow::startRender(const PhotoQuality& q)
{
    desktop::Session& session = workspace->session;
    if (!session.projectOpen) {
        // "Снять" without a project does nothing; the restart after a lost graphics card, whose run
        // is over, ends here and must not leave the poll restarting it again and again.
        if (pollTimer.isActive() && !isRendering()) refuseStart(trq("Проект не открыт"));
        return;
    }
    const PhotoQuality framed = framedQuality(q);
    // The quality is remembered as it was before framing, since restartRender() passes it through
    // here and it is framed again.
    lastQuality = q;
    // The old run has to be over before startRenderer() puts another renderer in its place.
    if (renderer) {
        renderer->abort();
        renderer->wait();
    }
    const std::shared_ptr<const Scene3DJob> job = makeScene3DInput(session);
    pathtrace::PhotoCamera camera;
    QString caption;
    // The dark-room check has put its own text in the status line.
    if (!chooseCamera(*job->project, job->options, framed.width, framed.height, camera, caption)) {
        refuseStart({});
        return;
    }
    darkNotice->hide();
    scene::Scene scene = buildJobScene(*job);
    // The cut depends on where the camera stands, so it follows chooseCamera(). Daylight is
    // checked afterwards, and only a cutaway scene without it gets the studio lights.
    if (cutaway) {
        scene::applyCutaway(scene, camera.eye[0], camera.eye[1], camera.eye[2], true);
        if (!scene::windowDaylight(scene.environment, !scene.portals.empty())) openToStudioLights(scene);
    }
    pathtrace::PhotoSettings settings;
    fillSettings(framed, *job->project, job->options, settings);
    // Cleared before the start, because startRenderer() may put the reason for a move to the
    // processor here and showRunning() displays it.
    notice.clear();
    lastCamera = camera;
    if (!startRenderer(scene, camera, settings)) {
        refuseStart({});
        return;
    }
    showRunning(caption, framed);
}

void PhotoWindow::refuseStart(const QString& reason)
{
    // Whatever ran before was aborted or is over: the window goes idle, the reason stays on show
    // (no poll overwrites it), and the next shot tries the graphics card again.
    gpuFailure.clear();
    if (!reason.isEmpty()) status->setText(reason);
    finishRun();
}

void PhotoWindow::fillSettings(const PhotoQuality& framed, const model::Project& project,
                               const scene::SceneOptions& options, pathtrace::PhotoSettings& settings) const
{
    quality->applyTo(framed, settings);
    settings.exposureComp = exposure->value();
    settings.adaptiveThreshold = adaptive->isChecked() ? 0.025F : 0.0F;
    settings.lutPath = QSettings().value(QStringLiteral("photo/lut")).toString().toStdString();
    settings.haze = haze->isChecked() ? 1.0 : 0.0;
    // An index beyond the rooms leaves the outline and height in the settings as they were. The
    // height is scaled down by 1000, so 2700 becomes 2.7.
    if (shotRoom < project.rooms.size()) {
        settings.roomContour = roomOutlineForShot(project, options, static_cast<int>(shotRoom));
        settings.roomHeight = project.rooms[shotRoom].height / 1000.0;
    }
}

void PhotoWindow::showRunning(const QString& caption, const PhotoQuality& framed)
{
    // The device is read from the renderer that did start, not from the user's choice, so a shot
    // that fell back names the processor.
    const QString device = isGpu(*renderer) ? trq1("видеокарта %1", shortGpuName(quality->gpuName())) : trq("процессор");
    hint->setText(caption + fillArgs(QStringLiteral(" · %1 × %2 · %3"), {countText(framed.width), countText(framed.height), device}));
    status->setText(notice.isEmpty() ? trq("Подготовка сцены…") : notice);
    shootButton->setEnabled(false);
    stopping = false;
    stopButton->setText(trq("Остановить"));
    stopButton->setEnabled(true);
    saveButton->setEnabled(false);
    offerButton->setEnabled(false);
    progress->setValue(0);
    // The active timer is the window's mark of a run in progress: closeEvent(), finishRun() and
    // the check for an open project read it.
    pollTimer.start();
    Q_EMIT runningChanged(true);
}

bool PhotoWindow::startRenderer(const scene::Scene& scene, const pathtrace::PhotoCamera& camera,
                                const pathtrace::PhotoSettings& settings)
{
    std::string error;
    // The processor is reached in two ways. A card that refuses to start is reported to the panel,
    // which gives it up for the rest of its life. A card that failed during a run has left its
    // text in gpuFailure; that skips it for this start only, and clearing the text lets the next
    // shot try it again.
    if (gpuFailure.isEmpty()) {
        if (!quality->usesCpu() && quality->canUseGpu()) {
            renderer = gpuRendererFactory()();
            if (renderer->start(scene, camera, settings, error)) return true;
            notice = trq1("Видеокарта не запустила кадр, считаю на процессоре: %1", QString::fromStdString(error));
            quality->gpuFailed(QString::fromStdString(error));
        }
    } else {
        notice = trq1("Видеокарта не запустила кадр, считаю на процессоре: %1", gpuFailure);
        gpuFailure.clear();
    }
    renderer = cpuRendererFactory()();
    error.clear();
    if (renderer->start(scene, camera, settings, error)) return true;
    status->setText(QString::fromStdString(error));
    return false;
}

void PhotoWindow::pollRender()
{
    if (!renderer) return;
    // The picture is taken before the status: a final picture that lands in between is then shown by
    // the poll that sees the run finished, which takes it once more.
    pathtrace::PhotoImage preview;
    bool fresh = renderer->takePreview(preview);
    const pathtrace::PhotoStatus st = renderer->status();
    // Moves to the processor only when the card failed before completing a pass and the user had
    // not asked to stop. With passes done, the picture gathered so far is kept. A failed processor
    // run is not restarted, so this cannot loop.
    if (st.finished && st.failed && st.passes == 0 && !stopping && isGpu(*renderer)) {
        // Set before the restart, because startRenderer() recognises the lost card by it. The
        // return is needed since the status read above belongs to the old run.
        gpuFailure = QString::fromStdString(st.text);
        restartRender();
        return;
    }
    // The call stands on the left so that it is made even when the first one already brought a
    // picture; the other way round, || would skip it and the final picture could be missed.
    if (st.finished) fresh = renderer->takePreview(preview) || fresh;
    // A preview with the same pass count as the shown picture is not copied again. The finished
    // one is taken regardless, as its count may equal that of the last preview.
    if (fresh && (st.passes != storedSamples(picture) || st.finished)) {
        // The QImage only wraps the preview's buffer, which dies with this call; copy() gives the
        // picture its own pixels.
        picture = QImage(preview.rgba.data(), preview.width, preview.height, preview.width * 4,
                         QImage::Format_RGBA8888)
                      .copy();
        picture.setText(QStringLiteral("spp"), countText(st.passes));
        view->setImage(picture);
    }
    const double total = st.elapsed + st.remaining;
    // The bar counts in thousandths: 30 s done with 90 s left gives 250. A total of 0, before any
    // estimate, shows 0 instead of dividing by it.
    progress->setValue(st.finished ? 1000 : total > 0.0 ? static_cast<int>(st.elapsed * 1000.0 / total) : 0);
    status->setText(pollText(st));
    // Comes after the text is made, because it clears the notice pollText() puts in front. It does
    // not touch the status line, so the final text stays on show.
    if (st.finished) finishRun();
}

QString PhotoWindow::pollText(const pathtrace::PhotoStatus& st) const
{
    const QString text = QString::fromStdString(st.text);
    const QString base = notice.isEmpty() ? text : notice + '\n' + text;
    QString out;
    if (stopping && !st.finished) {
        out = trq("Останавливаю — дочищаю накопленный кадр");
    } else if (!st.finished) {
        out = base + fillArgs(trq(" · %1 отсч./пиксель · %2 · осталось ≈ %3"),
                              {countText(st.passes), elapsedText(st.elapsed), elapsedText(st.remaining)});
        // Shown only while part of the points is still being worked on; a fraction of 0.25 reads
        // as 25 %.
        if (st.activeFraction < 1.0F)
            out += trq1(" · досчитывается %1 % точек", countText(std::llround(st.activeFraction * 100.0)));
    } else {
        out = base + fillArgs(trq(" · %1 отсч./пиксель за %2 · EV %3"),
                              {countText(st.passes), elapsedText(st.elapsed), QString::fromStdString(formatDecimal(st.ev, 1))});
    }
    if (st.scale > 1) out += trq(" · кадр 2× с уменьшением");
    return out;
}

void PhotoWindow::finishRun()
{
    // Read before the timer is stopped. refuseStart() also comes here when no run was on, and then
    // no end is announced.
    const bool ran = pollTimer.isActive();
    pollTimer.stop();
    if (ran) Q_EMIT runningChanged(false);
    stopping = false;
    stopButton->setText(trq("Остановить"));
    stopButton->setEnabled(false);
    notice.clear();
    shootButton->setEnabled(true);
    // The picture may come from an earlier run, so a refused start still leaves it ready to save
    // or offer.
    saveButton->setEnabled(!picture.isNull());
    offerButton->setEnabled(!picture.isNull());
}

void PhotoWindow::stopRender()
{
    if (!renderer || !isRendering() || stopping) return;
    // Set before the cancel, so that polls from here on show the stopping text and a failure no
    // longer moves the run to the processor.
    stopping = true;
    // The timer is left running: the polls go on until the renderer reports the end, and the last
    // one shows the picture and calls finishRun().
    renderer->cancel();
    stopButton->setEnabled(false);
    stopButton->setText(trq("Останавливаю…"));
    status->setText(trq("Останавливаю — дочищаю накопленный кадр"));
}

void PhotoWindow::focusAt(QPointF p)
{
    // Without a positive f-number there is nothing to focus, so the click is ignored, as it is
    // before the first run.
    if (!renderer || fNumber->currentData().toDouble() <= 0.0) return;
    std::vector<float> depth;
    int w = 0, h = 0;
    if (!renderer->depthBuffer(depth, w, h) || w <= 0 || h <= 0) return;
    // Guards the index below against a buffer shorter than the size reported with it.
    if (depth.size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) return;
    // The point is given as fractions of the picture: 0.5 of 200 columns is column 100, and 1.0
    // would be column 200, which the clamp turns into 199.
    const int x = std::clamp(static_cast<int>(w * p.x()), 0, w - 1);
    const int y = std::clamp(static_cast<int>(h * p.y()), 0, h - 1);
    const float t = depth[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
    // Measured with the camera of the last start, because the depth buffer belongs to that run and
    // the window's camera may have been changed since.
    const double d = pathtrace::focusDistanceAt(lastCamera, w, h, x, y, t);
    // A result that is not positive leaves the earlier focus distance in force. A valid one is
    // kept and shown in the caption, without starting a new render.
    if (d <= 0.0) return;
    focusDistance = d;
    updateFocusCaption();
}

}  // namespace qor::ui
