// Selection and picking: the id buffer drawn with the picture's geometry, picks read at once, probe
// points read back a frame later through a pack buffer and a fence, the selection outline over the
// finished frame and the overlay lines in a ghost layer.
#include <cmath>
#include <cstring>

#include "base/translation.h"
#include "viewport/gl_access.h"
#include "viewport/shaders.h"

namespace qor::viewport {
namespace {

// Width of the flag texture: an id sits at column id % 1024, row id / 1024, so id 2050 is at
// column 2, row 2.
constexpr int kFlagsWidth = 1024;
// Ten floats to a vertex: position at byte 0, colour at 12, normal at 28. setOverlayLines pushes
// them in this order, so the stride, the offsets and that loop change together.
constexpr GLsizei kOverlayStride = 40;

// Records into the bound vertex array and takes its data from the bound GL_ARRAY_BUFFER, so both
// must be bound before the call. The offset is in bytes, passed as a pointer because GL's
// signature wants one.
void attribute(QOpenGLFunctions_3_3_Core* gl, GLuint location, GLint floats, std::size_t offset)
{
    gl->glEnableVertexAttribArray(location);
    gl->glVertexAttribPointer(location, floats, GL_FLOAT, GL_FALSE, kOverlayStride, reinterpret_cast<const void*>(offset));
}

}  // namespace

// createSelectionPrograms matches these to its handles by index. It demands all three whatever
// their flags say.
std::vector<ProgramSource> selectionProgramSources()
{
    return {{"id", kDepthVs, kIdFs, true}, {"outline", kFullscreenVs, kOutlineFs, true}, {"ghost", kGhostVs, kGhostFs, true}};
}

bool GlBackend::createSelectionPrograms(std::string& error)
{
    std::uint32_t* const members[] = {&idProgram, &selectCompositeProgram, &ghostProgram};
    const std::vector<ProgramSource> sources = selectionProgramSources();
    for (std::size_t i = 0; i < sources.size(); ++i)
        *members[i] = linkProgram(sources[i].vertex, sources[i].fragment, sources[i].name);
    if (idProgram == 0 || selectCompositeProgram == 0 || ghostProgram == 0) {
        error = trArgs("Шейдеры выбора 3D не собрались на этом драйвере (%1)", deviceInfoText);
        return false;
    }
    // The buffer has no storage yet. The vertex array remembers the buffer's name, not its
    // contents, so setOverlayLines can replace the data later without describing the attributes
    // again.
    gl->glGenVertexArrays(1, &overlayVao);
    gl->glGenBuffers(1, &overlayVbo);
    gl->glBindVertexArray(overlayVao);
    gl->glBindBuffer(GL_ARRAY_BUFFER, overlayVbo);
    attribute(gl, 0, 3, 0);
    attribute(gl, 1, 4, 12);
    attribute(gl, 2, 3, 28);
    gl->glBindVertexArray(0);
    gl->glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

// Builds the framebuffer that drawIds and drawGhostLines share: ids in attachment 0, ghost lines
// in attachment 1, one depth buffer for both. A call with an unchanged size keeps everything; a
// new size discards the old contents, so the ids must be drawn again before they are read.
void GlBackend::ensureIdTarget(int width, int height)
{
    if (idTarget.framebuffer != 0 && idTarget.width == width && idTarget.height == height) return;
    deleteTexture(*this, idTarget.color);
    deleteTexture(*this, ghostTexture);
    deleteRenderbuffer(*this, idTarget.depth);
    deleteTarget(idTarget);
    const auto texture = [this, width, height](GLuint& name, GLenum internal, GLenum format, GLenum type) {
        gl->glGenTextures(1, &name);
        gl->glBindTexture(GL_TEXTURE_2D, name);
        gl->glTexImage2D(GL_TEXTURE_2D, 0, GLint(internal), width, height, 0, format, type, nullptr);
        // Integer textures can't be filtered linearly, and the default minifying filter expects
        // mipmaps that don't exist here; with either, the texture would be incomplete.
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    };
    // An integer internal format needs an _INTEGER pixel format even when no data is passed, or
    // glTexImage2D fails.
    texture(idTarget.color, GL_R32UI, GL_RED_INTEGER, GL_UNSIGNED_INT);
    texture(ghostTexture, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE);
    gl->glGenRenderbuffers(1, &idTarget.depth);
    gl->glBindRenderbuffer(GL_RENDERBUFFER, idTarget.depth);
    gl->glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    gl->glGenFramebuffers(1, &idTarget.framebuffer);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, idTarget.framebuffer);
    gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, idTarget.color, 0);
    gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, ghostTexture, 0);
    gl->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, idTarget.depth);
    idTarget.width = width;
    idTarget.height = height;
}

// Repeats the frame's draw list with flat ids as the output, so the buffer holds the id of the
// nearest surface at each pixel. It has to come before drawGhostLines, which tests against the
// depth left here, and before compositeSelection, which reads both colour layers.
void GlBackend::drawIds(const FrameInput& frame, const FrameMatrices& m)
{
    ensureIdTarget(frame.width, frame.height);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, idTarget.framebuffer);
    const GLenum both[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    // Both attachments are enabled for the clears alone. They are cleared separately because one
    // is unsigned integer and the other normalized, and glClear leaves an integer buffer
    // undefined.
    gl->glDrawBuffers(2, both);
    gl->glViewport(0, 0, frame.width, frame.height);
    const GLuint zero[4] = {0, 0, 0, 0};
    const GLfloat clear[4] = {0.0F, 0.0F, 0.0F, 0.0F};
    // The depth clear obeys the write mask, so an earlier pass that left it off would keep stale
    // depth.
    gl->glDepthMask(GL_TRUE);
    gl->glClearBufferuiv(GL_COLOR, 0, zero);
    gl->glClearBufferfv(GL_COLOR, 1, clear);
    gl->glClear(GL_DEPTH_BUFFER_BIT);
    // From here the geometry writes ids only, and the ghost layer stays transparent.
    gl->glDrawBuffer(GL_COLOR_ATTACHMENT0);
    gl->glEnable(GL_DEPTH_TEST);
    gl->glDepthFunc(GL_LESS);
    gl->glDisable(GL_BLEND);
    gl->glUseProgram(idProgram);
    setUniform(*this, idProgram, "uViewProj", m.viewProj);
    setUniform(*this, idProgram, "uView", m.view);
    setUniform(*this, idProgram, "uCamPos", Float3{float(m.eye.x), float(m.eye.y), float(m.eye.z)});
    setUniform(*this, idProgram, "uCutaway", frame.view.cutaway ? 1 : 0);
    // Value of attribute 4 for meshes whose vertex array doesn't enable it; otherwise they would
    // see whatever was set last.
    gl->glVertexAttribP4ui(4, GL_INT_2_10_10_10_REV, GL_FALSE, 0);
    setCullMatrix(m.viewProj.data());
    const GLint shell = uniformLocation(idProgram, "uShell");
    const GLint overhead = uniformLocation(idProgram, "uOverhead");
    const GLint id = uniformLocation(idProgram, "uId");
    std::uint32_t boundVao = 0;
    for (const DrawItem& item : drawList) {
        if (item.indexCount <= 0 || isCulled(item)) continue;
        // Blended items are drawn from both sides, so a pane can be picked from behind too.
        if (item.cullBackFaces && !item.blended)
            gl->glEnable(GL_CULL_FACE);
        else
            gl->glDisable(GL_CULL_FACE);
        gl->glUniform1i(shell, item.shell ? 1 : 0);
        gl->glUniform1i(overhead, item.overhead ? 1 : 0);
        // A mesh is split into index ranges with one id each, hence one draw per range. An opaque
        // range with id 0 is still drawn: it writes 0 and depth, and so blocks picks of what is
        // behind it.
        for (const PickRun& run : pickIndex.runs(item.mesh)) {
            // Glass without an id does not hide what lies behind it.
            const auto first = static_cast<std::int64_t>(run.first);
            if ((item.blended && run.id == 0) || first >= item.indexCount) continue;
            // Cuts the range to the item's indices: with indexCount 300, a run from 240 of length
            // 90 draws 60. The 64-bit arithmetic keeps large values from wrapping before the cut.
            const auto count = static_cast<int>(std::min<std::int64_t>(run.count, item.indexCount - first));
            if (count <= 0) continue;
            gl->glUniform1ui(id, run.id);
            drawItem(item, boundVao, int(first), count);
        }
    }
    setCullMatrix(nullptr);
    gl->glDisable(GL_CULL_FACE);
    gl->glDisable(GL_DEPTH_TEST);
    // Opens the gate for picking, probes, ghost lines and the outline, which all refuse to work
    // until ids have been drawn.
    idValid = true;
}

// Starts an asynchronous read that readPick collects later. A new request replaces the pending
// one, and an empty list simply cancels it. Points count y from the top row.
void GlBackend::requestProbeIds(const std::vector<std::array<std::int32_t, 2>>& points)
{
    // Reset before the early return, so that readPick reports nothing instead of an older answer.
    pickCount = 0;
    if (pickFence != nullptr) gl->glDeleteSync(static_cast<GLsync>(pickFence));
    pickFence = nullptr;
    if (points.empty() || !idValid) return;
    if (pickBuffer == 0) gl->glGenBuffers(1, &pickBuffer);
    gl->glBindBuffer(GL_PIXEL_PACK_BUFFER, pickBuffer);
    // Fresh storage of four bytes per point; the driver needn't wait for a transfer still using
    // the old storage.
    gl->glBufferData(GL_PIXEL_PACK_BUFFER, GLsizeiptr(points.size() * 4), nullptr, GL_STREAM_READ);
    GLint readFramebuffer = 0;
    gl->glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, idTarget.framebuffer);
    gl->glReadBuffer(GL_COLOR_ATTACHMENT0);
    pickOutside.assign(points.size(), 0);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const int x = points[i][0], y = points[i][1];
        if (x < 0 || y < 0 || x >= idTarget.width || y >= idTarget.height) {
            // No pixel is read for this point, so its slot in the buffer stays undefined. The mark
            // lets readPick put 0 there and keeps the results in step with the points.
            pickOutside[i] = 1;
            continue;
        }
        // GL rows count from the bottom: at height 600, y = 0 reads row 599. With a pack buffer
        // bound the last argument is a byte offset, so point 3 lands at byte 12.
        gl->glReadPixels(x, idTarget.height - y - 1, 1, 1, GL_RED_INTEGER, GL_UNSIGNED_INT,
                         reinterpret_cast<void*>(4 * i));
    }
    gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(readFramebuffer));
    gl->glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    // Placed after the reads, so its signal means that they have finished too.
    pickFence = gl->glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    pickCount = points.size();
}

// Returns false and leaves ids untouched when there is no request or the result isn't ready. The
// request survives a timeout, so the caller can ask again.
bool GlBackend::readPick(std::vector<std::uint32_t>& ids)
{
    if (!ready || pickCount == 0 || pickFence == nullptr || !idValid) return false;
    // Waits at most 100,000,000 ns, a tenth of a second. The flush bit submits the fence; without
    // it the wait could be for a command still queued on this side.
    const GLenum wait = gl->glClientWaitSync(static_cast<GLsync>(pickFence), GL_SYNC_FLUSH_COMMANDS_BIT, 100'000'000);
    if (wait == GL_TIMEOUT_EXPIRED || wait == GL_WAIT_FAILED) return false;
    gl->glBindBuffer(GL_PIXEL_PACK_BUFFER, pickBuffer);
    const void* data = gl->glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, GLsizeiptr(4 * pickCount), GL_MAP_READ_BIT);
    if (data != nullptr) {
        ids.resize(pickCount);
        std::memcpy(ids.data(), data, 4 * pickCount);
        for (std::size_t i = 0; i < pickCount; ++i)
            if (pickOutside[i] != 0) ids[i] = 0;
        gl->glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
    }
    gl->glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    return data != nullptr;
}

// Reads straight into client memory, so it stalls until the GPU has caught up. Suited to single
// clicks; 0 means no id, no valid buffer or a point outside it.
std::uint32_t GlBackend::pickAt(int x, int y)
{
    if (!ready || !idValid || x < 0 || y < 0 || x >= idTarget.width || y >= idTarget.height) return 0;
    GLint readFramebuffer = 0;
    gl->glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, idTarget.framebuffer);
    gl->glReadBuffer(GL_COLOR_ATTACHMENT0);
    GLuint id = 0;
    gl->glReadPixels(x, idTarget.height - y - 1, 1, 1, GL_RED_INTEGER, GL_UNSIGNED_INT, &id);
    gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(readFramebuffer));
    return id;
}

// Segment s takes points 2s and 2s + 1, four colour floats and three normal floats, the last two
// shared by both ends. Surplus input is dropped: 6 points with 8 colour floats give min(2, 3) = 2
// segments, hence 4 vertices.
void GlBackend::setOverlayLines(const std::vector<std::array<double, 3>>& points, const std::vector<float>& colors,
                                const std::vector<float>& normals)
{
    const std::size_t n = std::min(colors.size() / 4, points.size() / 2);
    std::vector<float> vertices;
    vertices.reserve(n * 20);
    for (std::size_t e = 0; e < 2 * n; ++e) {
        const std::size_t s = e / 2;
        for (const double c : points[e]) vertices.push_back(float(c));
        for (std::size_t k = 0; k < 4; ++k) vertices.push_back(colors[4 * s + k]);
        // A missing normal becomes zeros, which keeps the vertex at ten floats.
        for (std::size_t k = 0; k < 3; ++k) vertices.push_back(3 * s + k < normals.size() ? normals[3 * s + k] : 0.0F);
    }
    overlayCount = std::int32_t(2 * n);
    if (overlayVbo == 0 || gl == nullptr) return;
    gl->glBindBuffer(GL_ARRAY_BUFFER, overlayVbo);
    gl->glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(), GL_DYNAMIC_DRAW);
    gl->glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// Runs after drawIds in the same frame, as the depth test uses the depth of that geometry.
void GlBackend::drawGhostLines(const FrameInput& frame, const FrameMatrices& m)
{
    if (overlayCount <= 0 || !idValid) return;
    gl->glBindFramebuffer(GL_FRAMEBUFFER, idTarget.framebuffer);
    // Only the ghost layer is written: the line program's one output goes to attachment 1 (Mesa refuses
    // a draw whose output 1 lands on buffer 1 while buffer 0 is none).
    gl->glDrawBuffer(GL_COLOR_ATTACHMENT1);
    gl->glViewport(0, 0, frame.width, frame.height);
    gl->glEnable(GL_DEPTH_TEST);
    // Lets lines at exactly the stored depth pass. With depth writes off, the lines neither hide
    // one another nor alter the depth of the ids.
    gl->glDepthFunc(GL_LEQUAL);
    gl->glDepthMask(GL_FALSE);
    gl->glUseProgram(ghostProgram);
    setUniform(*this, ghostProgram, "uViewProj", m.viewProj);
    setUniform(*this, ghostProgram, "uCamPos", Float3{float(m.eye.x), float(m.eye.y), float(m.eye.z)});
    gl->glBindVertexArray(overlayVao);
    gl->glDrawArrays(GL_LINES, 0, overlayCount);
    gl->glBindVertexArray(0);
    gl->glDepthMask(GL_TRUE);
    gl->glDepthFunc(GL_LESS);
    gl->glDisable(GL_DEPTH_TEST);
    gl->glDrawBuffer(GL_COLOR_ATTACHMENT0);
}

// Turns the selected and hovered lists into one byte per id: 1 selected, 2 hovered, 3 both.
// Returns whether there is anything to composite, and overlay lines alone are enough.
bool GlBackend::updateSelectionFlags(const ViewOptions& view)
{
    const std::size_t n = std::max<std::size_t>(pickIndex.entryCount(), 1);
    // Rounds up to whole rows: 1024 entries take one row, 1025 take two. The minimum of one entry
    // above avoids a texture without rows.
    const std::size_t rows = (n + kFlagsWidth - 1) / kFlagsWidth;
    std::vector<std::uint8_t> flags(rows * kFlagsWidth, 0);
    bool any = false;
    for (const auto& [list, bit] : {std::pair{&view.selectedIds, 1}, std::pair{&view.hoveredIds, 2}})
        for (const std::uint32_t id : *list)
            if (id > 0 && id < n) {
                flags[id] |= std::uint8_t(bit);
                any = true;
            }
    // Uploads on the first call or when a flag or the row count has changed; a steady selection
    // costs just the comparison.
    if (flags != idFlags || flagsTexture == 0) {
        if (flagsTexture == 0) gl->glGenTextures(1, &flagsTexture);
        gl->glBindTexture(GL_TEXTURE_2D, flagsTexture);
        gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_R8UI, kFlagsWidth, GLsizei(rows), 0, GL_RED_INTEGER, GL_UNSIGNED_BYTE,
                         flags.data());
        gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        idFlags = std::move(flags);
    }
    return any || overlayCount > 0;
}

// Draws over the finished frame, so it comes last, after drawIds and drawGhostLines. Returns
// false, with the framebuffer untouched, when there is nothing to show.
bool GlBackend::compositeSelection(const FrameInput& frame)
{
    if (!idValid || !updateSelectionFlags(frame.view)) return false;
    gl->glBindFramebuffer(GL_FRAMEBUFFER, GLuint(frame.framebuffer));
    gl->glDisable(GL_DEPTH_TEST);
    gl->glViewport(0, 0, frame.width, frame.height);
    gl->glEnable(GL_BLEND);
    // Expects colour already multiplied by alpha: a pixel with alpha 0.25 keeps 75% of the picture
    // and adds its colour unscaled.
    gl->glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl->glUseProgram(selectCompositeProgram);
    bindUnit(*this, 0, GL_TEXTURE_2D, idTarget.color);
    bindUnit(*this, 1, GL_TEXTURE_2D, flagsTexture);
    bindUnit(*this, 2, GL_TEXTURE_2D, ghostTexture);
    setUniform(*this, selectCompositeProgram, "uIds", 0);
    setUniform(*this, selectCompositeProgram, "uFlags", 1);
    setUniform(*this, selectCompositeProgram, "uGhost", 2);
    setUniform(*this, selectCompositeProgram, "uColor", frame.view.selectColor);
    setUniform(*this, selectCompositeProgram, "uHalo", frame.view.haloColor);
    drawFullscreenTriangle();
    gl->glDisable(GL_BLEND);
    return true;
}

// Needs the context current, as it deletes GL names. Zeroed names and counts make a later call
// skip them, and a pending probe is dropped with its fence.
void GlBackend::releaseSelection()
{
    for (std::uint32_t* p : {&idProgram, &selectCompositeProgram, &ghostProgram}) deleteProgram(*this, *p);
    deleteTexture(*this, idTarget.color);
    deleteTexture(*this, flagsTexture);
    deleteTexture(*this, ghostTexture);
    deleteRenderbuffer(*this, idTarget.depth);
    deleteTarget(idTarget);
    if (overlayVbo != 0) gl->glDeleteBuffers(1, &overlayVbo);
    if (overlayVao != 0) gl->glDeleteVertexArrays(1, &overlayVao);
    overlayVbo = overlayVao = 0;
    overlayCount = 0;
    idFlags.clear();
    // Blocks picks and compositing until drawIds has filled a new target.
    idValid = false;
    if (pickBuffer != 0) gl->glDeleteBuffers(1, &pickBuffer);
    pickBuffer = 0;
    if (pickFence != nullptr) gl->glDeleteSync(static_cast<GLsync>(pickFence));
    pickFence = nullptr;
    pickCount = 0;
}

}  // namespace qor::viewport
