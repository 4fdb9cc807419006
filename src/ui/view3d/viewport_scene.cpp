// Scene hand-over of the 3D view: a new scene waits while the backend uploads its pictures in small
// slices and is then swapped in whole with its picking data; the lighting override, the eye height
// and the photo frame drawn over the live view, which also drives the camera's field of view.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFunctions>
#include <QPainter>
#include <QThread>

#include "base/number_format.h"
#include "scene/build/scene.h"
#include "ui/tr_qt.h"
#include "ui/view3d/viewport_widget.h"
#include "viewport/view_presets.h"

namespace qor::viewport {

namespace {

constexpr double kSliceMs = 6.0;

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

/// What the photo frame lays over the picture outside it.
const QColor kFrameDim(20, 19, 18, 150);

}  // namespace

bool framebufferInMemory(const char* renderer)
{
    return renderer != nullptr && (std::strstr(renderer, "llvmpipe") != nullptr || std::strstr(renderer, "softpipe") != nullptr);
}

void dimFramePixels(std::uint8_t* rgba, std::size_t pixels)
{
    // The fill's colour premultiplied and rounded, then level · (255 − alpha) / 255 rounded as
    // 8-bit blending rounds it: (t + t / 256) / 256 with t = product + 128; at most 255 in all.
    const int inverse = 255 - kFrameDim.alpha();
    const int colour[4] = {kFrameDim.red(), kFrameDim.green(), kFrameDim.blue(), 255};
    alignas(16) std::uint8_t source[16];
    for (int k = 0; k < 16; ++k)
        source[k] = static_cast<std::uint8_t>((colour[k % 4] * kFrameDim.alpha() * 2 + 255) / 510);
    const std::size_t bytes = pixels * 4;
    std::size_t i = 0;
#if defined(__SSE2__)
    // Sixteen channels at a time in 16-bit lanes; the sum stays below 256 (the opacity's share
    // plus the level's), so the saturating add never saturates.
    const __m128i zero = _mm_setzero_si128();
    const __m128i factor = _mm_set1_epi16(static_cast<short>(inverse));
    const __m128i half = _mm_set1_epi16(128);
    const __m128i base = _mm_load_si128(reinterpret_cast<const __m128i*>(source));
    const auto scaled = [&](__m128i lanes) {
        const __m128i t = _mm_add_epi16(_mm_mullo_epi16(lanes, factor), half);
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    for (; i + 16 <= bytes; i += 16) {
        auto* at = reinterpret_cast<__m128i*>(rgba + i);
        const __m128i levels = _mm_loadu_si128(at);
        const __m128i dimmed = _mm_packus_epi16(scaled(_mm_unpacklo_epi8(levels, zero)),
                                                scaled(_mm_unpackhi_epi8(levels, zero)));
        _mm_storeu_si128(at, _mm_adds_epu8(dimmed, base));
    }
#endif
    for (; i < bytes; ++i) {
        const int t = rgba[i] * inverse + 128;
        rgba[i] = static_cast<std::uint8_t>(std::min(255, source[i % 4] + ((t + (t >> 8)) >> 8)));
    }
}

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

void ViewportWidget::dropScene()
{
    uploadTimer_.stop();
    pendingScene_.reset();
    pendingIndex_ = {};
    shownScene_.reset();
    raycastIndex_ = {};
    pickIndex_ = PickIndex();
    viewOptions_.selectedIds.clear();
    viewOptions_.hoveredIds.clear();
    viewOptions_.highlightMesh = -1;
    sceneBounds_ = {};
    meshNames_.clear();
    environmentOverride_.reset();
    warmupPictureOnView_ = false;
    warmupPicture_.reset();
    // The backend still holds the scene that went; no frame is drawn with it until another is applied,
    // and no picture it kept of it is shown while the next one's first frame is drawn.
    sceneApplied_ = false;
    sceneDropped_ = true;
    if (glReady_) {
        makeBackendCurrent();
        backend_->forgetPicture();
        doneBackendCurrent();
    } else if (shaderWarmup_) {
        warmupPictureDropped_ = true;
    }
    update();
}

void ViewportWidget::pumpScene(bool blocking)
{
    if (!pendingScene_) {
        uploadTimer_.stop();
        return;
    }
    if (glReady_) {
        makeBackendCurrent();
        bool ready = backend_->pumpUploads(*pendingScene_, kSliceMs);
        while (blocking && !ready) {
            QThread::msleep(2);
            ready = backend_->pumpUploads(*pendingScene_, 1e9);
        }
        doneBackendCurrent();
        // The loading page, or the picture before, stays until the uploads are done.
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
        if (pendingIndex_.meshes.get() == &taken->meshes)
            raycastIndex_ = std::move(pendingIndex_);
        else
            raycastIndex_.setScene(taken);
        pendingIndex_ = {};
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
    sceneDropped_ = false;
    warmupPictureOnView_ = false;
    warmupPicture_.reset();
    if (glReady_) {
        makeBackendCurrent();
        backend_->setScene(*shownScene_);
        if (environmentOverride_) backend_->setEnvironment(*environmentOverride_);
        doneBackendCurrent();
        sceneApplied_ = true;
    }
    if (first) resetCamera();
    update();
    lastApplyMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!same) Q_EMIT sceneApplied();
}

Box3 ViewportWidget::pendingSceneBounds()
{
    if (!pendingScene_) return {};
    if (pendingIndex_.meshes.get() != &pendingScene_->meshes) pendingIndex_.setScene(pendingScene_);
    return boxOf(pendingIndex_.bounds);
}

void ViewportWidget::setEnvironment(const scene::Environment& environment)
{
    environmentOverride_ = environment;
    ++environmentChanges_;
    if (!glReady_) return;
    makeBackendCurrent();
    backend_->setEnvironment(environment);
    doneBackendCurrent();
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

void ViewportWidget::setViewPart(std::function<QRectF()> part)
{
    viewPart_ = std::move(part);
    update();
}

ViewPart ViewportWidget::seenPart() const
{
    const QRectF part = viewPart_ ? viewPart_() : QRectF();
    if (!part.isValid()) return {};
    return {part.left(), part.top(), part.right(), part.bottom()};
}

ViewPart ViewportWidget::framingArea() const
{
    return framingPart(frame_, std::max(1, width()), std::max(1, height()), seenPart());
}

FrameRect ViewportWidget::shownFrame() const
{
    return laidFrame(frame_, std::max(1, width()), std::max(1, height()), seenPart());
}

void ViewportWidget::applyFrameTo(OrbitCamera& camera) const
{
    applyFrame(camera, frame_, std::max(1, width()), std::max(1, height()), seenPart());
}

void ViewportWidget::syncFrameCamera() { applyFrameTo(camera_); }

void ViewportWidget::paintFrameOverlay()
{
    if (!frame_.enabled || navMode_ == 1) return;
    const FrameRect fr = shownFrame();
    // The frame on whole pixels, so that its bands, border and thirds are drawn without antialiasing:
    // on a software renderer antialiased lines cost several times a crisp one, every frame.
    const QRect box(QPoint(static_cast<int>(std::lround(fr.x)), static_cast<int>(std::lround(fr.y))),
                    QPoint(static_cast<int>(std::lround(fr.x + fr.width)) - 1,
                           static_cast<int>(std::lround(fr.y + fr.height)) - 1));
    // The dim outside the frame as four bands: a path with a hole costs a stencil fill per frame.
    const QRect all = rect();
    const std::array<QRect, 4> bands{QRect(QPoint(all.left(), all.top()), QPoint(all.right(), box.top() - 1)),
                                     QRect(QPoint(all.left(), box.bottom() + 1), QPoint(all.right(), all.bottom())),
                                     QRect(QPoint(all.left(), box.top()), QPoint(box.left() - 1, box.bottom())),
                                     QRect(QPoint(box.right() + 1, box.top()), QPoint(all.right(), box.bottom()))};
    const bool dimmed = dimOnProcessor_ && dimBandsOnProcessor(bands);
    QPainter painter(this);
    if (!dimmed)
        for (const QRect& band : bands) painter.fillRect(band, kFrameDim);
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

bool ViewportWidget::dimBandsOnProcessor(const std::array<QRect, 4>& bands)
{
    // Whole device pixels only: a fractional scale would leave band edges to the fill's coverage.
    const double ratio = devicePixelRatioF();
    const int scale = static_cast<int>(std::lround(ratio));
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (scale < 1 || std::abs(ratio - scale) > 1e-9 || context == nullptr) return false;
    QOpenGLFunctions* gl = context->functions();
    const auto framebuffer = static_cast<GLuint>(defaultFramebufferObject());
    gl->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // The colour is written back into the texture the framebuffer draws into, which a multisampled
    // framebuffer (a renderbuffer resolved later) has not.
    GLint type = GL_NONE, name = 0, samples = 0;
    gl->glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
    gl->glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
    gl->glGetIntegerv(GL_SAMPLES, &samples);
    if (type != GL_TEXTURE || name == 0 || samples > 0) return false;
    GLint texture = 0, format = 0, packBuffer = 0, unpackBuffer = 0;
    gl->glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    gl->glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(name));
    // Eight bits a channel, which read back and written again are the stored values exactly.
    context->extraFunctions()->glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    if (format != GL_RGBA8) {
        gl->glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
        return false;
    }
    const int deviceHeight = height() * scale;
    // Rows tightly packed in client memory, whatever the renderer or Qt left set.
    const GLenum storeNames[4] = {GL_PACK_ALIGNMENT, GL_UNPACK_ALIGNMENT, GL_PACK_ROW_LENGTH, GL_UNPACK_ROW_LENGTH};
    GLint stores[4] = {4, 4, 0, 0};
    for (int k = 0; k < 4; ++k) {
        gl->glGetIntegerv(storeNames[k], &stores[k]);
        gl->glPixelStorei(storeNames[k], k < 2 ? 4 : 0);
    }
    gl->glGetIntegerv(GL_PIXEL_PACK_BUFFER_BINDING, &packBuffer);
    gl->glGetIntegerv(GL_PIXEL_UNPACK_BUFFER_BINDING, &unpackBuffer);
    gl->glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    gl->glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    for (const QRect& band : bands) {
        if (band.isEmpty()) continue;
        // Rows count from the bottom in OpenGL.
        const int x = band.x() * scale, w = band.width() * scale, h = band.height() * scale;
        const int y = deviceHeight - (band.y() + band.height()) * scale;
        dimPixels_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
        gl->glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, dimPixels_.data());
        dimFramePixels(dimPixels_.data(), dimPixels_.size() / 4);
        gl->glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, dimPixels_.data());
    }
    gl->glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
    gl->glBindBuffer(GL_PIXEL_PACK_BUFFER, static_cast<GLuint>(packBuffer));
    gl->glBindBuffer(GL_PIXEL_UNPACK_BUFFER, static_cast<GLuint>(unpackBuffer));
    for (int k = 0; k < 4; ++k) gl->glPixelStorei(storeNames[k], stores[k]);
    return true;
}

}  // namespace qor::viewport
