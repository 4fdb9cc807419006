#pragma once
// The texture jobs of the backend: a small pool of low-priority threads that decode scene pictures
// and landscape files, with the results the GUI thread collects, and the decoding functions.

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <QImage>
#include <QThreadPool>

#include "viewport/gl_backend.h"

namespace qor::viewport {

/// One decoded picture, shared between its job and the GUI thread.
struct GlBackend::TexResult {
    QImage image;  ///< RGBA8888; null when decoding failed
    std::vector<QImage> colorLevels;  ///< the mip chain below `image` for its sRGB texture
    std::vector<QImage> dataLevels;   ///< the mip chain below `image` for its linear copy (none for a landscape)
    Float3 average{1.0F, 1.0F, 1.0F};
    float scale = 1.0F;  ///< brightness normalisation of a landscape
    std::atomic<bool> done{false};
};

/// The decode pool and the results by key ("land:" + path for landscape files).
struct GlBackend::TexJobs {
    std::mutex mutex;
    std::condition_variable finished;
    std::map<std::string, std::shared_ptr<TexResult>> results;
    QThreadPool pool;

    /// A pool of hardware threads − 1, clamped to 1..4, at low priority.
    explicit TexJobs(unsigned hardwareThreads);
    /// Waits for every queued and running job first.
    ~TexJobs();
    std::shared_ptr<TexResult> request(const std::string& key, const scene::Texture& texture);
    std::shared_ptr<TexResult> requestFile(const std::string& key, const std::string& path);
    std::shared_ptr<TexResult> find(const std::string& key);
    void forget(const std::string& key);
    void wait(const TexResult& result);
    /// Stores the job's result as done and wakes the waiters.
    void finish(TexResult& result);
};

/// The picture of a texture as RGBA8888, reduced to its size limit, derived and tinted; null on failure.
QImage decodeTexture(const scene::Texture& texture);
/// The mean linear RGB over an 8 × 8 reduction.
Float3 averageColor(const QImage& picture);
/// Decodes a scene picture into the result: the picture, its average and both mip chains.
void decodeScenePicture(const scene::Texture& texture, GlBackend::TexResult& result);
/// Loads a landscape file: the full picture and the brightness scale of its 512-wide linear copy.
void decodeLandscape(const std::string& path, GlBackend::TexResult& result);
/// The given thread count, or the processors the program may use when 0.
unsigned threadCount(unsigned hardwareThreads);

}  // namespace qor::viewport
