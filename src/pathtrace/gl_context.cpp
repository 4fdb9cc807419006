// The offscreen surface and OpenGL 4.3 core context of the photo backend, refused with a reason
// the photo window shows when the application, thread or driver cannot give them.

#include <QCoreApplication>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions_4_3_Core>
#include <QOpenGLVersionFunctionsFactory>
#include <QThread>

#include "base/translation.h"
#include "pathtrace/gl_device.h"

namespace qor::pathtrace {

// Makes and releases the OpenGL objects of the photo backend. photoContext gives the caller a
// surface; createGlDevice then makes a context current on it and reads the function set,
// description and storage limit through that context. The destructor needs the context current
// once more to delete the program, so the context goes last, and the surface is left to its owner.
GlDevice::~GlDevice()
{
    if (context != nullptr) {
        if (functions != nullptr && program != 0 && context->makeCurrent(surface)) functions->glDeleteProgram(program);
        context->doneCurrent();
        delete context;
    }
}

QSurfaceFormat photoSurfaceFormat()
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(4, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    return format;
}

QOffscreenSurface* photoContext(std::string& error)
{
    // The offscreen surface needs the platform of a GUI application, not only a core one.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        error = tr("Видеокарта недоступна: нет QGuiApplication");
        return nullptr;
    }
    // Qt may back an offscreen surface with a hidden window, which has to be created on the main
    // thread.
    if (QCoreApplication::instance()->thread() != QThread::currentThread()) {
        error = tr("«Фото» на видеокарте запускается только из главного потока");
        return nullptr;
    }
    auto* surface = new QOffscreenSurface;
    surface->setFormat(photoSurfaceFormat());
    surface->create();
    if (!surface->isValid()) {
        error = tr("Не удалось создать поверхность OpenGL");
        delete surface;
        return nullptr;
    }
    return surface;
}

namespace {

std::string glString(QOpenGLFunctions_4_3_Core* f, unsigned name)
{
    // glGetString returns null on an error, and a std::string must not be built from null.
    const auto* text = reinterpret_cast<const char*>(f->glGetString(name));
    return text != nullptr ? std::string(text) : std::string();
}

}  // namespace

bool createGlDevice(GlDevice& device, QOffscreenSurface* surface, std::string& error)
{
    device.surface = surface;
    delete device.context;
    device.context = new QOpenGLContext;
    device.context->setFormat(photoSurfaceFormat());
    // On failure the context stays in the device, whose destructor deletes it.
    if (!device.context->create() || !device.context->makeCurrent(surface)) {
        error = tr("OpenGL недоступен: не удалось создать контекст — «Фото» будет считаться на процессоре");
        return false;
    }
    // The format set above is only a request, so the version is checked on what the driver gave:
    // 4.2 or any OpenGL ES is refused, 4.3 and 4.6 pass.
    const QSurfaceFormat actual = device.context->format();
    const int major = actual.majorVersion();
    const int minor = actual.minorVersion();
    if (actual.renderableType() == QSurfaceFormat::OpenGLES || major < 4 || (major == 4 && minor < 3)) {
        error = trArgs("Видеокарта не поддерживает OpenGL 4.3 (есть %1.%2) — «Фото» будет считаться на процессоре", major, minor);
        return false;
    }
    device.functions = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_4_3_Core>(device.context);
    if (device.functions == nullptr || !device.functions->initializeOpenGLFunctions()) {
        // Null tells the destructor that there is no function set to delete a program with.
        device.functions = nullptr;
        error = tr("Драйвер не дал функций OpenGL 4.3 — «Фото» будет считаться на процессоре");
        return false;
    }
    device.description = glString(device.functions, GL_RENDERER) + " · OpenGL " + std::to_string(major) + "." + std::to_string(minor);
    // The limit is read as 64 bits because 2 GiB already overflows a signed 32-bit value.
    GLint64 limit = 0;
    device.functions->glGetInteger64v(GL_MAX_SHADER_STORAGE_BLOCK_SIZE, &limit);
    device.storageLimit = limit;
    return true;
}

}  // namespace qor::pathtrace
