#pragma once
// The OpenGL backend over a real driver for the tests: a cache folder of the test's own, and the lit
// corner prepared once for the graphics card and the processor with the same camera and settings.

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include "pathtrace/cpu_renderer.h"
#include "pathtrace/gpu_renderer.h"
#include "pathtrace/photo_scene_fixture.h"
#include "pathtrace/trace_prepare.h"

namespace qor::pathtrace::test {

/// Points the program binary cache at a fresh temporary folder for the test's lifetime.
struct CacheFolder {
    QTemporaryDir dir;
    CacheFolder() { qputenv("QOR_SHADER_CACHE", dir.path().toLocal8Bit()); }
    ~CacheFolder() { qunsetenv("QOR_SHADER_CACHE"); }
    std::string path() const { return dir.path().toStdString(); }
};

/// Runs one disabled test of this program in a child process with extra environment variables
/// (driver switches read at start-up, the kind of application object); its exit code.
inline int runChildTest(const char* name, const QStringList& environment)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& pair : environment) env.insert(pair.section('=', 0, 0), pair.section('=', 1));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=") + name});
    child.waitForFinished(120000);
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}

/// One pass of the lit corner (or another scene) at width × height, on either backend.
struct CornerPass {
    TraceScene scene;
    detail::CameraFrame camera;
    PhotoSettings settings;
    std::atomic<bool> stop{false};
    int width;
    int height;

    CornerPass(int w, int h) : CornerPass(w, h, litCorner(), cornerCamera()) {}
    /// Another scene seen through another camera.
    CornerPass(int w, int h, const scene::Scene& source, const PhotoCamera& shot) : width(w), height(h)
    {
        std::string warning;
        prepareTraceScene(source, {}, {}, scene, warning);
        camera = detail::makeCameraFrame(shot, w, h);
    }
    static PhotoCamera cornerCamera()
    {
        PhotoCamera shot;
        shot.eye[1] = 1.0;
        shot.eye[2] = 1.0;
        shot.target[2] = -3.0;
        return shot;
    }
    detail::PassInfo info(int sampleIndex, const std::vector<std::uint8_t>* mask = nullptr, bool maskChanged = false) const
    {
        return {&scene, &camera, &settings, sampleIndex, 1e30F, 1, &stop, mask, maskChanged};
    }
    detail::Accum cpu(int sampleIndex)
    {
        detail::Accum a;
        a.allocate(width, height);
        CpuRenderer renderer({}, {});
        renderer.tracePass(info(sampleIndex), a);
        return a;
    }
};

}  // namespace qor::pathtrace::test
