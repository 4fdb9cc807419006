// The landscape behind the windows: the picture of the environment's landscape (staged by the
// upload pump, taken from its job or loaded here), else its panorama file, drawn by the tonemap
// program when the eye stands inside a room; names open only inside the landscape folders.
#include <filesystem>
#include <mutex>

#include "scene/build/scene_options.h"
#include "scene/picture/radiance_hdr.h"
#include "viewport/gl_access.h"
#include "viewport/gl_textures.h"

namespace qor::viewport {
namespace {

namespace fs = std::filesystem;

// Guards landscapeFolders, which setLandscapeFolders replaces and resolveLandscapePath reads.
std::mutex foldersMutex;
std::vector<fs::path> landscapeFolders;

// Compares whole path components, not characters: /data/land does not contain
// /data/landscape/a.hdr, although the text starts the same. Both paths must be canonical, or links
// and ".." would make the answer meaningless.
bool inside(const fs::path& file, const fs::path& folder)
{
    const auto mismatch = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
    return mismatch.first == folder.end();
}

// Resolves links and ".." and returns the real path, or an empty one if the file is missing, is
// not a regular file or cannot be examined. The error_code overloads report such failures without
// throwing.
fs::path canonicalFile(const fs::path& path)
{
    std::error_code error;
    const fs::path real = fs::canonical(path, error);
    if (error || !fs::is_regular_file(real, error) || error) return {};
    return real;
}

}  // namespace

// Replaces the whole list. Folders that do not exist or cannot be resolved are dropped silently,
// and the order of the rest is kept because lookups try them in turn.
void setLandscapeFolders(const std::vector<std::string>& folders)
{
    std::vector<fs::path> resolved;
    for (const std::string& folder : folders) {
        std::error_code error;
        const fs::path real = fs::canonical(fs::u8path(folder), error);
        if (!error && fs::is_directory(real, error)) resolved.push_back(real);
    }
    // Taken only for the swap, so the disk access above does not block lookups.
    const std::lock_guard lock(foldersMutex);
    landscapeFolders = std::move(resolved);
}

// Returns the canonical UTF-8 path of the first match, or an empty string. A relative name is
// tried under each folder in order; an absolute one must already lie in one of them. The inside
// test runs on the resolved path, so a link that leads out of the folder is refused.
std::string resolveLandscapePath(const std::string& name)
{
    if (name.empty()) return {};
    const fs::path given = fs::u8path(name);
    const std::lock_guard lock(foldersMutex);
    for (const fs::path& folder : landscapeFolders) {
        fs::path file;
        if (given.is_absolute())
            file = canonicalFile(given);
        else if (scene::isSafeRelativePath(name))
            file = canonicalFile(folder / given);
        if (!file.empty() && inside(file, folder)) {
            // In C++20 u8string holds char8_t, which does not convert to std::string, hence the
            // copy by character.
            const std::u8string text = file.u8string();
            return {text.begin(), text.end()};
        }
    }
    return {};
}

// Tries the cheapest source first: the staged texture, then a decoded result from takeLandscape,
// then decoding right here, which holds up the calling thread. False means no texture was set and
// the caller turns to the panorama. The old landTexture must be deleted before the call, since its
// handle is overwritten.
bool GlBackend::loadLandscapePicture(const std::string& name)
{
    if (name.empty()) return false;
    const std::string path = resolveLandscapePath(name);
    // Set even on failure, to the name as given, so landPath still tells what was asked for.
    landPath = path.empty() ? name : path;
    if (path.empty()) return false;
    if (stagedLandTexture != 0 && stagedLandPath == path) {
        landTexture = stagedLandTexture;
        landScale = stagedLandScale;
        // Ownership moves to landTexture; with both handles set, releaseLandscape would delete the
        // same texture twice.
        stagedLandTexture = 0;
        stagedLandScale = 1.0F;
        stagedLandPath.clear();
        return true;
    }
    std::shared_ptr<TexResult> result = takeLandscape(path);
    if (!result) {
        result = std::make_shared<TexResult>();
        decodeLandscape(path, *result);
    }
    if (result->image.isNull()) return false;
    landScale = result->scale;
    landTexture = createTexture(result->image, result->colorLevels, true);
    // Acts on the bound texture, so it relies on createTexture leaving the new one bound. Clamping
    // stops the top and bottom rows from blending into each other.
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

// Reloads only when the wanted panorama name changes, and a landGain[1] of zero or less counts as
// an empty name, which frees the texture.
void GlBackend::setLandscapeUniforms(std::uint32_t program)
{
    const std::string wanted = landGain[1] > 0.0F ? environment.landscapePanorama : std::string();
    if (wanted != landName) {
        // Stored before loading, so a picture that fails to load is not tried again on each call.
        landName = wanted;
        deleteTexture(*this, landTexture);
        landScale = 1.0F;
        landPath.clear();
        if (!wanted.empty() && !loadLandscapePicture(environment.landscapeView)) {
            const std::string path = resolveLandscapePath(wanted);
            scene::LinearImage image;
            std::string error;
            if (!path.empty() && scene::findPanorama(path, image, error)) {
                scene::shrinkLinearImage(image, 1024);
                gl->glGenTextures(1, &landTexture);
                gl->glBindTexture(GL_TEXTURE_2D, landTexture);
                // A pixel is three floats, 12 bytes, so rows of any width fit an alignment of 4
                // without padding.
                gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
                gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB16F, image.width, image.height, 0, GL_RGB, GL_FLOAT,
                                 image.pixels.data());
                gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
                gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
                // A panorama closes on itself sideways but not from top to bottom.
                gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
                gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            }
        }
    }
    bindUnit(*this, 2, GL_TEXTURE_2D, landTexture != 0 ? landTexture : whiteTexture);
    setUniform(*this, program, "uLand", 2);
    // One room box around the eye is enough. The comparison is strict, so an eye exactly on a wall
    // counts as outside.
    bool eyeInside = false;
    for (const auto& [lo, hi] : roomBoxes)
        eyeInside = eyeInside || (lo[0] < eye.x && eye.x < hi[0] && lo[1] < eye.y && eye.y < hi[1] && lo[2] < eye.z &&
                                  eye.z < hi[2]);
    setUniform(*this, program, "uLandOn", landTexture != 0 && eyeInside ? 1 : 0);
    setUniform(*this, program, "uLandGain", Float3{landScale * landGain[0], landScale * landGain[1], landScale * landGain[2]});
    // Degrees become turns: 90 gives 0.25.
    setUniform(*this, program, "uLandRot", environment.landscapeRotation / 360.0F);
    setUniform(*this, program, "uInvVp", invViewProj);
}

// Clearing landName matters as much as deleting the textures: the next setLandscapeUniforms then
// sees a changed name and loads the picture again.
void GlBackend::releaseLandscape()
{
    deleteTexture(*this, landTexture);
    deleteTexture(*this, stagedLandTexture);
    landName.clear();
    landPath.clear();
    stagedLandPath.clear();
    stagedLandScale = 1.0F;
    if (landVao != 0) gl->glDeleteVertexArrays(1, &landVao);
    if (landVbo != 0) gl->glDeleteBuffers(1, &landVbo);
    if (shadowRawSampler != 0) gl->glDeleteSamplers(1, &shadowRawSampler);
    landVao = landVbo = shadowRawSampler = 0;
}

// Copies the opaque picture so that rough glass can show a blurred view of what lies behind it. It
// must run after the opaque items and before the blended ones. uBehindOn starts at 0, so each
// early exit leaves the effect off.
void GlBackend::captureBehindGlass(const FrameInput& frame, std::uint32_t program)
{
    behindCopied = false;
    setUniform(*this, program, "uBehindOn", 0);
    // Clear glass needs no copy: transmission 0.9 with roughness 0.05 does not count, with
    // roughness 0.3 it does.
    const bool frosted = std::any_of(drawList.begin(), drawList.end(), [](const DrawItem& i) {
        return i.blended && i.indexCount > 0 && i.transmission > 0.5F && i.roughness > 0.15F;
    });
    GLint drawFramebuffer = 0;
    gl->glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    // Only the frame's own scene target has an opaque picture to copy (not the mirror view).
    if (!frosted || behindTarget.framebuffer == 0 || GLuint(drawFramebuffer) != sceneTarget.framebuffer) return;
    resolveScene();
    // Made current again in case the resolve switched programs.
    gl->glUseProgram(program);
    gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveTarget.framebuffer);
    gl->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, behindTarget.framebuffer);
    // Reads the resolved picture because GL does not allow a blit that changes the size of a
    // multisampled one.
    gl->glBlitFramebuffer(0, 0, frame.width, frame.height, 0, 0, behindTarget.width, behindTarget.height,
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
    bindUnit(*this, 10, GL_TEXTURE_2D, behindTarget.color);
    // glGenerateMipmap works on the texture of the active unit, so unit 10 has to be selected
    // first.
    gl->glActiveTexture(GL_TEXTURE10);
    gl->glGenerateMipmap(GL_TEXTURE_2D);
    gl->glActiveTexture(GL_TEXTURE0);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, GLuint(drawFramebuffer));
    setUniform(*this, program, "uBehind", 10);
    setUniform(*this, program, "uBehindOn", 1);
    setUniform(*this, program, "uBehindTexel", Float2{1.0F / float(behindTarget.width), 1.0F / float(behindTarget.height)});
    behindCopied = true;
}

}  // namespace qor::viewport
