// The upload pump: decode jobs for the pictures a pending scene lacks on the GPU, uploads of finished
// ones within a time and byte budget, GL textures kept by key, and the staged landscape picture.
#include <QElapsedTimer>

#include "viewport/gl_access.h"
#include "viewport/gl_textures.h"

namespace qor::viewport {
namespace {

// Moves decoded pictures onto the GPU in small portions, so that a pending scene can load while
// frames go on. pumpUploads is called again and again until it returns true: it requests a job for
// each missing picture, uploads finished ones through uploadDecoded and createTexture, and stages
// the landscape. textureCache and failedTextures, both looked up by content key, tell what needs
// no more work. The budget counts four bytes a pixel plus a third for the smaller levels, about
// 5.6 million for 1024 x 1024.
double pictureBytes(const QImage& image) { return double(image.width()) * image.height() * 4.0 * 4.0 / 3.0; }

}  // namespace

// The levels below the picture come made from the decoding job: the driver's own generation would
// compile a program on this thread.
std::uint32_t GlBackend::createTexture(const QImage& picture, const std::vector<QImage>& levels, bool srgb)
{
    GLuint texture = 0;
    gl->glGenTextures(1, &texture);
    gl->glBindTexture(GL_TEXTURE_2D, texture);
    gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The sRGB format makes the GPU convert to linear light on sampling; data copies are read as
    // stored.
    const GLint internal = srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8;
    const auto upload = [&](const QImage& image, std::size_t level) {
        const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
        gl->glTexImage2D(GL_TEXTURE_2D, GLint(level), internal, rgba.width(), rgba.height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, rgba.constBits());
    };
    upload(picture, 0);
    for (std::size_t i = 0; i < levels.size(); ++i) upload(levels[i], i + 1);
    // Limits sampling to the levels supplied, level 0 plus the list. A shorter chain would
    // otherwise leave the texture incomplete.
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, GLint(levels.size()));
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    if (maxAnisotropy > 1.0F) gl->glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, std::min(8.0F, maxAnisotropy));
    // The texture is still bound here, and pumpUploads relies on that to change its wrapping.
    return texture;
}

bool GlBackend::isUploaded(const std::string& key, bool needsData) const
{
    // A picture that failed to decode counts as done, so it is neither tried again nor keeps the
    // pump waiting.
    if (failedTextures.count(key) != 0) return true;
    const auto found = textureCache.find(key);
    if (found == textureCache.end() || found->second.color == 0) return false;
    return !needsData || found->second.data != 0;
}

// Uploads what is missing and returns the bytes counted. The colour copy ignores the budget; only
// the linear copy is held back by it.
double GlBackend::uploadDecoded(const std::string& key, const TexResult& result, bool needsData, double byteBudget)
{
    if (result.image.isNull()) {
        failedTextures.insert(key);
        return 0.0;
    }
    const double x = pictureBytes(result.image);
    CachedTexture& entry = textureCache[key];
    double counted = 0.0;
    if (entry.color == 0) {
        entry.color = createTexture(result.image, result.colorLevels, true);
        entry.average = result.average;
        counted = x;
    }
    // With a budget of 8 million and a picture of 5.6 million, the colour copy goes up now, but
    // both would need 11.2 million, so the linear copy waits.
    if (needsData && entry.data == 0 && byteBudget >= counted + x) {
        entry.data = createTexture(result.image, result.dataLevels, false);
        counted += x;
    }
    return counted;
}

// Needs the GL context current. Keys in failedTextures stay, so those pictures remain given up.
void GlBackend::deleteTextures()
{
    for (auto& [key, entry] : textureCache) {
        deleteTexture(*this, entry.color);
        deleteTexture(*this, entry.data);
    }
    textureCache.clear();
}

std::shared_ptr<GlBackend::TexResult> GlBackend::takeLandscape(const std::string& path)
{
    if (!texJobs) return nullptr;
    const std::string key = "land:" + path;
    std::shared_ptr<TexResult> result = texJobs->find(key);
    if (!result) return nullptr;
    // Blocks until the job is done. The local pointer keeps the result alive after its key is
    // forgotten.
    texJobs->wait(*result);
    texJobs->forget(key);
    return result;
}

bool GlBackend::pumpUploads(const scene::Scene& scene, double budgetMs)
{
    if (!ready) return true;
    QElapsedTimer timer;
    timer.start();
    const double byteBudget = budgetMs * 4'000'000.0;
    double count = 0.0;
    bool allPresent = true;
    // False until something was uploaded, so even a budget of zero makes progress on each call
    // with a finished picture.
    const auto spent = [&] { return count > 0.0 && (count >= byteBudget || double(timer.elapsed()) > budgetMs); };
    TexJobs& jobs = textureJobs();
    const std::vector<TextureSlot> entries = textureSlots(scene);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const TextureSlot& slot = entries[i];
        if (isUploaded(slot.key, slot.needsData)) continue;
        allPresent = false;
        // Requested before the budget is checked, so that all missing pictures start decoding at
        // once. Textures with equal keys share one job.
        const std::shared_ptr<TexResult> result = jobs.request(slot.key, scene.textures[i]);
        if (!result->done || spent()) continue;
        // A linear copy left from an earlier call is, as this call's first upload, made whatever its size.
        const auto cached = textureCache.find(slot.key);
        // Without the lifted limit, a picture of 5.6 million bytes would never get its linear copy
        // under a budget of 4 million.
        const bool onlyLinear = cached != textureCache.end() && cached->second.color != 0;
        count += uploadDecoded(slot.key, *result, slot.needsData, count == 0.0 && onlyLinear ? 1e18 : byteBudget - count);
        // The result is kept while its linear copy is outstanding; forgetting it sooner would
        // decode the picture again.
        if (!slot.needsData || isUploaded(slot.key, true)) jobs.forget(slot.key);
    }

    const std::string path = resolveLandscapePath(scene.environment.landscapeView);
    // Skips a landscape that is already staged or in use.
    if (!path.empty() && path != stagedLandPath && !(path == landPath && landTexture != 0)) {
        const std::string key = "land:" + path;
        const std::shared_ptr<TexResult> result = jobs.requestFile(key, path);
        if (!result->done || spent()) return false;
        jobs.forget(key);
        deleteTexture(*this, stagedLandTexture);
        stagedLandScale = 1.0F;
        stagedLandPath.clear();
        if (!result->image.isNull()) {
            stagedLandTexture = createTexture(result->image, result->colorLevels, true);
            gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            stagedLandScale = result->scale;
            stagedLandPath = path;
            count += pictureBytes(result->image);
        }
    }
    // The time the uploads leave goes to the sky's lighting tables, which the first frame needs.
    if (iblStep >= 0 && double(timer.elapsed()) < budgetMs) stepIbl(budgetMs - double(timer.elapsed()));
    // A call that uploads anything returns false, even if it was the last picture; the next call
    // confirms that nothing is missing.
    return allPresent && count == 0.0;
}

}  // namespace qor::viewport
