// Scene hand-over of the 3D view: a new scene waits while the backend uploads its pictures in small
// slices and is then swapped in whole with its picking data; the lighting override, the eye height
// and the photo frame drawn over the live view, which also drives the camera's field of view.

#include <chrono>
#include <cmath>

#include <QPainter>
#include <QThread>

#include "base/number_format.h"
#include "scene/build/scene.h"
#include "ui/tr_qt.h"
#include "ui/view3d/viewport_widget.h"

namespace qor::viewport {

namespace {

constexpr double kSliceMs = 6.0;
constexpr double kFrameMargin = 0.07;

Box3 boxOf(const scene::PickBox& box)
{
    Box3 out;
    if (box.empty()) return out;
    out.min = Vec3{box.min[0], box.min[1], box.min[2]};
    out.max = Vec3{box.max[0], box.max[1], box.max[2]};
    return out;
}

/// The photo frame's light ink at the given opacity: its border, thirds and caption.
QColor frameInk(int alpha) { return QColor(236, 232, 225, alpha); }

}  // namespace

QString frameCaption(const FrameSettings& frame, double eyeHeight)
{
    const double fov = frameFieldOfView(frame.focalMm, frameAspect(frame));
    return ui::trq3("%1 мм · %2° · высота %3 м", QString::fromStdString(integerText(std::llround(frame.focalMm))),
                    QString::fromStdString(integerText(std::llround(fov))),
                    QString::fromStdString(formatDecimal(eyeHeight, 2)));
}

void ViewportWidget::setScene(std::shared_ptr<const scene::Scene> scene)
{
    if (!scene) return;
    pendingScene_ = std::move(scene);
    environmentOverride_.reset();
    if (glReady_) {
        pumpScene(false);
    } else {
        applyPendingScene();
    }
}

void ViewportWidget::pumpScene(bool blocking)
{
    if (!pendingScene_) {
        uploadTimer_.stop();
        return;
    }
    if (glReady_) {
        makeCurrent();
        bool ready = backend_->pumpUploads(*pendingScene_, kSliceMs);
        while (blocking && !ready) {
            QThread::msleep(2);
            ready = backend_->pumpUploads(*pendingScene_, 1e9);
        }
        doneCurrent();
        if (!ready) {
            if (!uploadTimer_.isActive()) uploadTimer_.start();
            if (!sceneApplied_) update();
            return;
        }
    }
    uploadTimer_.stop();
    applyPendingScene();
}

void ViewportWidget::applyPendingScene()
{
    const auto start = std::chrono::steady_clock::now();
    std::shared_ptr<const scene::Scene> taken = std::move(pendingScene_);
    pendingScene_.reset();
    const bool same = taken == shownScene_;
    const bool first = !shownScene_;
    if (!same) {
        raycastIndex_.setScene(taken);
        pickIndex_.build(*taken);
        viewOptions_.selectedIds.clear();
        viewOptions_.hoveredIds.clear();
        viewOptions_.highlightMesh = -1;
        sceneBounds_ = boxOf(raycastIndex_.bounds);
        meshNames_.clear();
        meshNames_.reserve(static_cast<qsizetype>(taken->meshes.size()));
        for (const scene::Mesh& mesh : taken->meshes) meshNames_ << QString::fromStdString(mesh.name);
    }
    shownScene_ = std::move(taken);
    if (glReady_) {
        makeCurrent();
        backend_->setScene(*shownScene_);
        if (environmentOverride_) backend_->setEnvironment(*environmentOverride_);
        doneCurrent();
        sceneApplied_ = true;
    }
    if (first) resetCamera();
    update();
    lastApplyMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!same) Q_EMIT sceneApplied();
}

void ViewportWidget::setEnvironment(const scene::Environment& environment)
{
    environmentOverride_ = environment;
    if (!glReady_) return;
    makeCurrent();
    backend_->setEnvironment(environment);
    doneCurrent();
    update();
}

void ViewportWidget::setEyeHeight(double metres)
{
    animating_ = false;
    const double top = sceneBounds_.valid() ? sceneBounds_.max.y - 0.05 : 3.0;
    const double h = std::min(std::max(metres, 0.2), std::max(0.3, top));
    camera_.target.y += h - camera_.eye().y;
    update();
}

void ViewportWidget::setFrame(const FrameSettings& frame, double eyeHeight)
{
    if (eyeHeight > 0.0) setEyeHeight(eyeHeight);
    const bool wasOn = frame_.enabled;
    if (frame.enabled && !wasOn) savedFov_ = camera_.fov;
    frame_ = frame;
    if (wasOn && !frame.enabled) {
        camera_.fov = savedFov_;
        camera_.shift = 0.0;
        camera_.level = false;
    }
    syncFrameCamera();
    update();
}

void ViewportWidget::syncFrameCamera()
{
    applyFrame(camera_, frame_, std::max(1, width()), std::max(1, height()));
}

void ViewportWidget::paintFrameOverlay()
{
    if (!frame_.enabled || navMode_ == 1) return;
    const FrameRect fr = frameRect(frame_, std::max(1, width()), std::max(1, height()), kFrameMargin);
    // The frame on whole pixels, so that its bands, border and thirds are drawn without antialiasing:
    // on a software renderer antialiased lines cost several times a crisp one, every frame.
    const QRect box(QPoint(static_cast<int>(std::lround(fr.x)), static_cast<int>(std::lround(fr.y))),
                    QPoint(static_cast<int>(std::lround(fr.x + fr.width)) - 1,
                           static_cast<int>(std::lround(fr.y + fr.height)) - 1));
    QPainter painter(this);
    // The dim outside the frame as four bands: a path with a hole costs a stencil fill per frame.
    const QColor dim(20, 19, 18, 150);
    const QRect all = rect();
    painter.fillRect(QRect(QPoint(all.left(), all.top()), QPoint(all.right(), box.top() - 1)), dim);
    painter.fillRect(QRect(QPoint(all.left(), box.bottom() + 1), QPoint(all.right(), all.bottom())), dim);
    painter.fillRect(QRect(QPoint(all.left(), box.top()), QPoint(box.left() - 1, box.bottom())), dim);
    painter.fillRect(QRect(QPoint(box.right() + 1, box.top()), QPoint(all.right(), box.bottom())), dim);
    // The thirds and the border as one-pixel bars, filled as the bands are.
    if (frame_.thirds) {
        const QColor guide = frameInk(90);
        for (const double c : {1.0 / 3.0, 2.0 / 3.0}) {
            const int x = box.left() + static_cast<int>(box.width() * c);
            const int y = box.top() + static_cast<int>(box.height() * c);
            painter.fillRect(QRect(x, box.top(), 1, box.height()), guide);
            painter.fillRect(QRect(box.left(), y, box.width(), 1), guide);
        }
    }
    const QColor edge = frameInk(225);
    painter.fillRect(QRect(box.left(), box.top(), box.width(), 1), edge);
    painter.fillRect(QRect(box.left(), box.bottom(), box.width(), 1), edge);
    painter.fillRect(QRect(box.left(), box.top() + 1, 1, box.height() - 2), edge);
    painter.fillRect(QRect(box.right(), box.top() + 1, 1, box.height() - 2), edge);
    painter.setPen(edge);
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    painter.drawText(QPointF(box.left(), std::max(box.top() - 7.0, 14.0)), frameCaption(frame_, camera_.eye().y));
}

}  // namespace qor::viewport
