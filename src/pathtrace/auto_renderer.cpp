// The automatic photo renderer: ray query when the machine has it, otherwise OpenGL compute, and
// the same shot restarted on OpenGL by itself when a ray-query render fails at start or later.

#include <mutex>

#include "base/translation.h"
#include "pathtrace/backend_choice.h"
#include "scene/build/scene.h"

namespace qor::pathtrace {
namespace {

// The lock guards current and the fallback state, but calls that may take long, such as wait, run
// on a raw pointer outside it. That works across a fallback because the replaced backend is kept
// in retired.
class AutoRenderer final : public IPhotoRenderer {
public:
    AutoRenderer(ImageDecoder d, FileReader r, std::function<bool(std::string&)> probe, detail::BackendMaker ray,
                 detail::BackendMaker gl)
        : decoder(std::move(d)), reader(std::move(r)), probeRay(std::move(probe)), makeRay(std::move(ray)), makeGl(std::move(gl))
    {
    }
    // Releases both backends while all other members still exist; by default the members declared
    // after them would be destroyed first.
    ~AutoRenderer() override
    {
        retired.reset();
        current.reset();
    }

    std::string name() const override
    {
        const std::lock_guard<std::mutex> guard(lock);
        return current != nullptr ? current->name() : std::string();
    }

    bool start(const scene::Scene& s, const PhotoCamera& c, const PhotoSettings& settings, std::string& error) override
    {
        // Held for the whole start, so a cancel from another thread takes effect only after the
        // backend has started or failed.
        const std::lock_guard<std::mutex> guard(lock);
        // 1. A panorama is exactly twice as wide as high.
        if (c.isPanorama && settings.width != 2 * settings.height) {
            // Refused before current is touched, so an earlier render stays in place. 4096×2048
            // passes, 4096×2160 does not.
            error = tr("Панорама — кадр ровно 2:1 по ширине и высоте");
            return false;
        }
        // A renderer may be started again: an earlier stop must not keep this shot from falling back.
        userStopped = false;
        // 2. Ray query when allowed and present.
        std::string name;
        // When ray query is not allowed, the probe is not run at all.
        if (rayQueryAllowed() && probeRay(name)) {
            current = makeRay(decoder, reader);
            if (current->start(s, c, settings, error)) {
                // The shot is kept only once ray query has started, for a possible restart on
                // OpenGL.
                shotScene = s;
                shotCamera = c;
                shotSettings = settings;
                rayActive = true;
                return true;
            }
            markRayQueryFailed();
            // The caller should see only the error of the OpenGL attempt that follows.
            error.clear();
        }
        // 3. OpenGL compute.
        rayActive = false;
        current = makeGl(decoder, reader);
        return current->start(s, c, settings, error);
    }

    void cancel() override
    {
        const std::lock_guard<std::mutex> guard(lock);
        // Marks the stop as deliberate, so that a backend reporting failure afterwards does not
        // restart the shot on OpenGL.
        userStopped = true;
        if (current != nullptr) current->cancel();
    }
    void abort() override
    {
        const std::lock_guard<std::mutex> guard(lock);
        userStopped = true;
        if (current != nullptr) current->abort();
    }

    PhotoStatus status() const override
    {
        // Polling the status is what triggers the fallback during a render, so this const method
        // may replace the backend; hence the mutable members.
        fallBackIfFailed();
        IPhotoRenderer* r = backend();
        return r != nullptr ? r->status() : PhotoStatus{};
    }

    void wait() override
    {
        // The first check catches a failure that has already happened. The wait itself runs
        // without the lock, so status and cancel still get through, and the second check catches a
        // failure during it and waits for the OpenGL render too.
        fallBackIfFailed();
        if (IPhotoRenderer* r = backend()) r->wait();
        if (fallBackIfFailed())
            if (IPhotoRenderer* r = backend()) r->wait();
    }

    bool takePreview(PhotoImage& out) override
    {
        // The buffer getters do not check for failure themselves; they read whichever backend is
        // current.
        IPhotoRenderer* r = backend();
        return r != nullptr && r->takePreview(out);
    }
    bool frameBuffer(std::vector<float>& out, int& w, int& h) override
    {
        IPhotoRenderer* r = backend();
        return r != nullptr && r->frameBuffer(out, w, h);
    }
    bool displayBuffer(std::vector<float>& out, int& w, int& h) override
    {
        IPhotoRenderer* r = backend();
        return r != nullptr && r->displayBuffer(out, w, h);
    }
    bool depthBuffer(std::vector<float>& out, int& w, int& h) override
    {
        IPhotoRenderer* r = backend();
        return r != nullptr && r->depthBuffer(out, w, h);
    }
    bool coverageBuffer(std::vector<float>& out, int& w, int& h) override
    {
        IPhotoRenderer* r = backend();
        return r != nullptr && r->coverageBuffer(out, w, h);
    }

private:
    IPhotoRenderer* backend() const
    {
        const std::lock_guard<std::mutex> guard(lock);
        return current.get();
    }

    // Restarts the stored shot on OpenGL when the running ray-query render has failed.
    bool fallBackIfFailed() const
    {
        const std::lock_guard<std::mutex> guard(lock);
        // rayActive is tested first because it is set only after a successful ray-query start,
        // which guarantees that current is not null.
        if (!rayActive || userStopped || !current->status().failed) return false;
        // Cleared before OpenGL is tried, so a shot falls back at most once, even if that start
        // fails.
        rayActive = false;
        markRayQueryFailed();
        std::unique_ptr<IPhotoRenderer> gl = makeGl(decoder, reader);
        std::string error;
        // On failure current stays the failed ray-query backend, so status goes on reporting its
        // failure.
        if (!gl->start(shotScene, shotCamera, shotSettings, error)) return false;
        // Retired instead of destroyed, because another thread may still be inside a call on it,
        // such as wait.
        retired = std::move(current);
        current = std::move(gl);
        // No second fallback can follow, so the scene copy is released.
        shotScene = scene::Scene{};
        return true;
    }

    ImageDecoder decoder;
    FileReader reader;
    std::function<bool(std::string&)> probeRay;
    detail::BackendMaker makeRay;
    detail::BackendMaker makeGl;
    mutable std::mutex lock;
    mutable std::unique_ptr<IPhotoRenderer> current;
    mutable std::unique_ptr<IPhotoRenderer> retired;
    mutable scene::Scene shotScene;
    PhotoCamera shotCamera;
    PhotoSettings shotSettings;
    mutable bool rayActive = false;
    bool userStopped = false;
};

}  // namespace

std::unique_ptr<IPhotoRenderer> detail::makeAutoRenderer(ImageDecoder decoder, FileReader reader,
                                                         std::function<bool(std::string&)> probe, BackendMaker ray, BackendMaker gl)
{
    return std::make_unique<AutoRenderer>(std::move(decoder), std::move(reader), std::move(probe), std::move(ray), std::move(gl));
}

}  // namespace qor::pathtrace
