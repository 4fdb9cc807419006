#pragma once
// One OpenGL 3.3 core debug context on an offscreen surface for the whole test program, one backend
// initialised on it (start-up renders the image-based light, so the tests share it), Mesa's debug
// messages collected, and frames rendered into a framebuffer object and read back.

#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLDebugLogger>
#include <QOpenGLFramebufferObject>
#include <gtest/gtest.h>

#include "viewport/gl_access.h"

namespace qor::viewport::test {

/// The process's context, made current; fails the calling test when there is none.
struct GlContext {
    QOffscreenSurface surface;
    QOpenGLContext context;
    QOpenGLDebugLogger logger;
    std::vector<std::string> errors;  ///< GL errors reported by the driver since the last take

    GlContext()
    {
        QSurfaceFormat format;
        format.setVersion(3, 3);
        format.setProfile(QSurfaceFormat::CoreProfile);
        format.setOption(QSurfaceFormat::DebugContext);
        format.setDepthBufferSize(24);
        format.setStencilBufferSize(8);
        surface.setFormat(format);
        surface.create();
        context.setFormat(format);
        if (!context.create() || !context.makeCurrent(&surface)) return;
        if (logger.initialize()) {
            QObject::connect(&logger, &QOpenGLDebugLogger::messageLogged, [this](const QOpenGLDebugMessage& m) {
                if (m.type() == QOpenGLDebugMessage::ErrorType) errors.push_back(m.message().toStdString());
            });
            logger.startLogging(QOpenGLDebugLogger::SynchronousLogging);
        }
    }

    bool current() { return context.isValid() && context.makeCurrent(&surface); }
};

// Made once, on first use, and released only by releaseSharedGl: the context must outlive every
// backend, and the application object goes away before static objects would.
inline GlContext*& sharedContextSlot()
{
    static GlContext* instance = nullptr;
    return instance;
}

inline GlBackend*& sharedBackendSlot()
{
    static GlBackend* backend = nullptr;
    return backend;
}

inline GlContext& glContext()
{
    GlContext*& instance = sharedContextSlot();
    if (!instance) instance = new GlContext;
    return *instance;
}

/// The shared backend, initialised once; null (and the test failed) when that is impossible.
inline GlBackend* sharedBackend()
{
    GlBackend*& backend = sharedBackendSlot();
    static std::string error;
    if (!glContext().current()) {
        ADD_FAILURE() << "no OpenGL 3.3 core context on this display";
        return nullptr;
    }
    if (!backend) {
        backend = new GlBackend;
        if (!backend->initialize(error)) ADD_FAILURE() << "initialize failed: " << error;
    }
    return backend->ready ? backend : nullptr;
}

/// Frees the shared backend with its context current, then the context and its surface, so the
/// driver frees whatever the tests left in the context. The program calls it once, after the tests
/// and before the application object goes (closing the display would otherwise orphan the context).
inline void releaseSharedGl()
{
    GlContext*& context = sharedContextSlot();
    GlBackend*& backend = sharedBackendSlot();
    if (!context || !context->current()) return;
    if (backend) backend->release();
    delete backend;
    backend = nullptr;
    // Still current here: the debug logger stops with it, and the context leaves the thread as it goes.
    delete context;
    context = nullptr;
}

/// A frame of the given size looking at the bounds' centre from the camera angles.
inline FrameInput frameOf(int width, int height, const Box3& bounds)
{
    FrameInput frame;
    frame.width = width;
    frame.height = height;
    frame.sceneBounds = bounds;
    frame.view.idPass = false;
    if (bounds.valid()) {
        frame.camera.target = bounds.centre();
        frame.camera.distance = 3.0 * bounds.radius();
    }
    return frame;
}

/// Renders the frame into a framebuffer object of its size and reads it back.
inline QImage renderImage(GlBackend& backend, FrameInput frame)
{
    QOpenGLFramebufferObject target(frame.width, frame.height);
    frame.framebuffer = target.handle();
    backend.render(frame);
    return target.toImage();
}

}  // namespace qor::viewport::test
