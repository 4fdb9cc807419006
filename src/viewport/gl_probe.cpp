// The local reflection probe: placed at eye height in the middle of the lamps (or the scene), with a
// parallax box to the surfaces around it, captured a face (or a band of a face's rows) a step and
// prefiltered like the sky, a face a step.
#include <algorithm>
#include <chrono>
#include <cmath>

#include "viewport/gl_access.h"

namespace qor::viewport {
namespace {

// The side of a face in pixels. makeProbeCube's nine levels go with it: 256 halves down to 1 in
// eight steps.
constexpr int kProbeSize = 256;
/// The fewest rows of a face's band.
constexpr int kMinProbeRows = 8;
/// The steps of a capture: six faces, and two prefilter steps for each face.
constexpr int kProbeSteps = 18;

struct Face {
    Vec3 dir, up;
};
// In the order of GL's cube face constants (+X, -X, +Y, -Y, +Z, -Z), since renderProbeFace adds
// the index to GL_TEXTURE_CUBE_MAP_POSITIVE_X. The up vectors follow the cube map's own
// orientation of each face.
constexpr Face kFaces[6] = {{{1, 0, 0}, {0, -1, 0}},  {{-1, 0, 0}, {0, -1, 0}}, {{0, 1, 0}, {0, 0, 1}},
                            {{0, -1, 0}, {0, 0, -1}}, {{0, 0, 1}, {0, -1, 0}},  {{0, 0, -1}, {0, -1, 0}}};

// A mesh without positions leaves the box as constructed; placeReflectionProbe asks valid() before
// it uses one.
Box3 meshBox(const scene::Mesh& mesh)
{
    Box3 box;
    for (std::size_t i = 0; i + 2 < mesh.positions.size(); i += 3)
        box.extend({mesh.positions[i], mesh.positions[i + 1], mesh.positions[i + 2]});
    return box;
}

Vec3 meshVertex(const scene::Mesh& mesh, std::uint32_t i)
{
    return {mesh.positions[3 * i], mesh.positions[3 * i + 1], mesh.positions[3 * i + 2]};
}

double axis(Vec3 v, int a) { return a == 0 ? v.x : a == 1 ? v.y : v.z; }

}  // namespace

// The Möller–Trumbore test, for both sides of the triangle. Returns the distance in lengths of
// direction, or -1 for a miss. A triangle behind the origin also gives a negative value, so
// callers must compare with a positive limit. A ray along +z from (0.25, 0.25, 0) meets the
// triangle (0, 0, 2), (1, 0, 2), (0, 1, 2) with u = w = 0.25 and returns 2.
double rayTriangle(Vec3 a, Vec3 b, Vec3 c, Vec3 origin, Vec3 direction)
{
    const Vec3 e1 = b - a, e2 = c - a;
    const Vec3 p = geom::cross(direction, e2);
    const double det = geom::dot(e1, p);
    // The ray runs along the triangle's plane, or the triangle has no area; dividing by det would
    // be meaningless.
    if (std::abs(det) < 1e-12) return -1.0;
    const Vec3 s = origin - a;
    const double u = geom::dot(s, p) / det;
    if (u < 0.0 || u > 1.0) return -1.0;
    const Vec3 q = geom::cross(s, e1);
    const double w = geom::dot(direction, q) / det;
    if (w < 0.0 || u + w > 1.0) return -1.0;
    return geom::dot(e2, q) / det;
}

// Works out the new position and box on the CPU and stores them in the probeNext members. The
// probe in use keeps its own values until updateReflectionProbe has finished the capture.
void GlBackend::placeReflectionProbe(const scene::Scene& scene, const Box3& lampBox)
{
    probeDirty = true;
    std::vector<Box3> boxes(scene.meshes.size());
    for (std::size_t m = 0; m < scene.meshes.size(); ++m) boxes[m] = meshBox(scene.meshes[m]);
    // An item's bounds replace its mesh's own box; meshes that are not drawn keep theirs.
    for (const DrawItem& item : drawList)
        if (item.mesh >= 0 && std::size_t(item.mesh) < boxes.size())
            boxes[std::size_t(item.mesh)] = Box3{{item.boundsMin[0], item.boundsMin[1], item.boundsMin[2]},
                                                 {item.boundsMax[0], item.boundsMax[1], item.boundsMax[2]}};
    Box3 bounds;
    for (const Box3& b : boxes)
        if (b.valid()) bounds.extend(b.min), bounds.extend(b.max);
    // With nothing to surround the probe there is no place for it. Clearing probeValid also makes
    // the next capture count as a whole one.
    if (!bounds.valid()) {
        probeValid = false;
        return;
    }
    const Box3& centre = hasLamps && lampBox.valid() ? lampBox : bounds;
    // At 55% of the scene's height, but never above y = 1.4: from a floor at 0, a top at 2.4 gives
    // 1.32, while a top at 3 would give 1.65 and is held at 1.4.
    const Vec3 p{(centre.min.x + centre.max.x) / 2, std::min(bounds.min.y + 0.55 * (bounds.max.y - bounds.min.y), 1.4),
                 (centre.min.z + centre.max.z) / 2};
    // The nearest hit each way, at index 2 * axis + sign: +x, -x, +y, -y, +z, -z.
    double dist[6];
    std::fill(dist, dist + 6, 1e30);
    for (std::size_t m = 0; m < scene.meshes.size(); ++m) {
        const Box3& b = boxes[m];
        int inside = 0;
        // A ray along one axis can meet a box only if its start lies within the box on the other
        // two, so a mesh with fewer than two matches is skipped whole.
        for (int a = 0; a < 3; ++a) inside += axis(b.min, a) <= axis(p, a) && axis(p, a) <= axis(b.max, a) ? 1 : 0;
        if (!b.valid() || inside < 2) continue;
        const scene::Mesh& mesh = scene.meshes[m];
        const std::uint32_t vertices = std::uint32_t(mesh.positions.size() / 3);
        for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            const std::uint32_t i0 = mesh.indices[t], i1 = mesh.indices[t + 1], i2 = mesh.indices[t + 2];
            if (i0 >= vertices || i1 >= vertices || i2 >= vertices) continue;
            const Vec3 a = meshVertex(mesh, i0), bb = meshVertex(mesh, i1), c = meshVertex(mesh, i2);
            // The same test for a single triangle, which spares most of the ray tests.
            bool within[3];
            for (int k = 0; k < 3; ++k) {
                const double lo = std::min({axis(a, k), axis(bb, k), axis(c, k)});
                const double hi = std::max({axis(a, k), axis(bb, k), axis(c, k)});
                within[k] = lo <= axis(p, k) && axis(p, k) <= hi;
            }
            for (int k = 0; k < 3; ++k) {
                if (!within[(k + 1) % 3] || !within[(k + 2) % 3]) continue;
                for (int sign = 0; sign < 2; ++sign) {
                    Vec3 d{0, 0, 0};
                    (k == 0 ? d.x : k == 1 ? d.y : d.z) = sign == 0 ? 1.0 : -1.0;
                    const double hit = rayTriangle(a, bb, c, p, d);
                    double& best = dist[2 * k + sign];
                    // Hits nearer than 0.02 are ignored, and with them the negative results for
                    // misses and for triangles behind.
                    if (hit > 0.02 && hit < best) best = hit;
                }
            }
        }
    }
    // A direction that met no surface gets a wall 5 units away.
    for (double& d : dist)
        if (d >= 1e29) d = 5.0;
    const Float3 next{float(p.x), float(p.y), float(p.z)};
    // The box is 0.03 larger than the distances found: from x = 1 with a wall 2 away, hi's x is
    // 3.03.
    const Float3 hi{float(p.x + dist[0] + 0.03), float(p.y + dist[2] + 0.03), float(p.z + dist[4] + 0.03)};
    const Float3 lo{float(p.x - dist[1] - 0.03), float(p.y - dist[3] - 0.03), float(p.z - dist[5] - 0.03)};
    const auto moved = [](const Float3& a, const Float3& b) {
        for (int k = 0; k < 3; ++k)
            if (std::abs(a[k] - b[k]) > 0.01F) return true;
        return false;
    };
    // Compared with the probe in use. A shift of more than 0.01 in any component asks for a whole
    // capture, which updateReflectionProbe makes in one call if its budget is infinite.
    if (moved(next, probePos) || moved(lo, probeBoxMin) || moved(hi, probeBoxMax)) probeAllFaces = true;
    probeNextPos = next;
    probeNextBoxMin = lo;
    probeNextBoxMax = hi;
}

// A negative probeFace means that no capture is under way; probeDirty means that one is waiting to
// start.
bool GlBackend::wantsRefine() const { return probeFace >= 0 || probeDirty; }


// Does nothing for a cube that exists already. A new one stays bound on return, and
// ensureProbeTargets relies on that to set its largest level.
void GlBackend::makeProbeCube(std::uint32_t& texture, bool mips)
{
    if (texture != 0) return;
    gl->glGenTextures(1, &texture);
    gl->glBindTexture(GL_TEXTURE_CUBE_MAP, texture);
    const int levels = mips ? 9 : 1;
    for (int level = 0; level < levels; ++level)
        for (int face = 0; face < 6; ++face)
            gl->glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + GLenum(face), level, GL_RGBA16F,
                             std::max(kProbeSize >> level, 1), std::max(kProbeSize >> level, 1), 0, GL_RGBA, GL_FLOAT,
                             nullptr);
    gl->glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    for (const GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R})
        gl->glTexParameteri(GL_TEXTURE_CUBE_MAP, wrap, GL_CLAMP_TO_EDGE);
}

void GlBackend::ensureProbeTargets()
{
    makeProbeCube(probeCaptureCube, true);
    for (std::uint32_t* cube : {&probeCube, &probeCubeNext})
        if (*cube == 0) {
            makeProbeCube(*cube, true);
            // prefilterProbe fills levels 0 to prefilterLods only; without this limit the undrawn
            // levels beyond could be sampled.
            gl->glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAX_LEVEL, prefilterLods);
        }
    if (probeDepth == 0) {
        gl->glGenRenderbuffers(1, &probeDepth);
        gl->glBindRenderbuffer(GL_RENDERBUFFER, probeDepth);
        // One depth and stencil buffer serves all six faces, as they are drawn in turn and each
        // band is cleared first.
        gl->glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kProbeSize, kProbeSize);
    }
}

// Carries the capture forward. An infinite budget with a new or moved probe runs every step now;
// in other cases a call does one step, and a finite budget may do only a band of a face. The new
// probe replaces the old one after the last step.
void GlBackend::updateReflectionProbe(double budgetMs)
{
    const bool stepwise = budgetMs != std::numeric_limits<double>::infinity();
    // Starts over even in the middle of a capture, because the faces already drawn belong to the
    // former position or scene.
    if (probeDirty) {
        probeDirty = false;
        probeFace = 0;
        probeRow = 0;
    }
    if (probeFace < 0) return;
    // Gives up the capture without touching the probe in use.
    if (prefilterProgram == 0 || drawList.empty()) {
        probeFace = -1;
        return;
    }
    ensureProbeTargets();
    // The framebuffer lives for this call only; the steps attach the colour face or level they
    // draw.
    GLuint fbo = 0;
    gl->glGenFramebuffers(1, &fbo);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    gl->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, probeDepth);
    const bool all = !probeValid || probeAllFaces;
    // A probe made whole at once takes every step in this call, otherwise one step a call.
    do {
        // A step that returns false is taken up again at its next band. After step 17, probeFace
        // becomes -1 and the capture is complete.
        if (runProbeStep(probeFace, budgetMs)) probeFace = probeFace + 1 < kProbeSteps ? probeFace + 1 : -1;
    } while (all && !stepwise && probeFace >= 0);
    if (probeFace < 0) {
        // The cube, its position and its box change together, so reflections never mix the old
        // picture with the new box. The old cube becomes the target of the next capture.
        std::swap(probeCube, probeCubeNext);
        probePos = probeNextPos;
        probeBoxMin = probeNextBoxMin;
        probeBoxMax = probeNextBoxMax;
        probeValid = true;
        probeAllFaces = false;
    }
    gl->glBindFramebuffer(GL_FRAMEBUFFER, 0);
    gl->glDeleteFramebuffers(1, &fbo);
}

// Estimates the next step without running it. A waiting restart counts as face 0 at row 0, as
// updateReflectionProbe will begin there.
double GlBackend::probeStepMs(double budgetMs) const
{
    const int face = probeDirty ? 0 : probeFace;
    if (face < 0) return 0.0;
    if (face < kProbeFaces)
        return probeCosts[std::size_t(face)].cost(probeDirty ? 0 : probeRow, kMinProbeRows, kProbeSize, kProbeSize);
    // Until a prefilter step has been timed, it is assumed to take the whole budget.
    return probePrefilterMs == 0.0 ? budgetMs : probePrefilterMs;
}

// Returns true when the step is finished and false when a face has rows left. Needs the
// framebuffer that updateReflectionProbe binds.
bool GlBackend::runProbeStep(int step, double budgetMs)
{
    // The six faces captured, then each face's sharpest two levels prefiltered (the capture's
    // mipmaps made first), then each face's other levels.
    if (step < kProbeFaces && budgetMs == std::numeric_limits<double>::infinity()) {
        renderProbeFace(step, 0, kProbeSize);
        return true;
    }
    if (step < kProbeFaces) {
        // A face's rows cost as unevenly as the view's (the floor's face most), so a face that
        // overruns a turn of the event loop goes in bands measured like the view's.
        BandCosts& costs = probeCosts[std::size_t(step)];
        // The last band's size is passed on only within a face; at row 0, probeBandRows still
        // belongs to an earlier face.
        const int rows = costs.fit(probeRow, kProbeSize, kProbeSize, budgetMs, probeRow == 0 ? 0 : probeBandRows,
                                   kMinProbeRows);
        const auto start = std::chrono::steady_clock::now();
        renderProbeFace(step, probeRow, rows);
        // GL only queues its commands, so without waiting here the clock would measure the
        // queueing and not the drawing.
        gl->glFinish();
        costs.record(probeRow, rows, kProbeSize, kProbeSize,
                     std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        probeBandRows = rows;
        probeRow += rows;
        // With bands of 128 rows, the first call leaves probeRow at 128 and returns false; the
        // second reaches 256, sets it back to 0 and returns true.
        if (probeRow < kProbeSize) return false;
        probeRow = 0;
        return true;
    }
    // Steps 6 to 11 do the sharp levels of faces 0 to 5, and steps 12 to 17 their other levels:
    // step 14 is face (14 - 6) % 6 = 2.
    const int face = (step - kProbeFaces) % kProbeFaces;
    const bool sharp = step < 2 * kProbeFaces;
    const auto start = std::chrono::steady_clock::now();
    // Once per capture, when all six faces are complete. The depth buffer detached here is not
    // needed by the steps that follow, and the next call attaches it to a new framebuffer.
    if (step == kProbeFaces) {
        for (const GLenum cap : {GL_DEPTH_TEST, GL_STENCIL_TEST, GL_CULL_FACE, GL_BLEND, GL_SCISSOR_TEST})
            gl->glDisable(cap);
        // Without the capture's depth, as the sky's mipmaps are drawn: a depth attachment makes the
        // software renderer compile the mipmap program anew on every start, 100 ms at once.
        gl->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        drawCubeMipmaps(probeCaptureCube, kProbeSize);
    }
    // Levels 0 and 1 in the sharp step, 2 to prefilterLods in the other.
    prefilterProbe(face, sharp ? 0 : 2, sharp ? 1 : prefilterLods);
    // Timed only when there is a budget to keep; a capture made in one go is spared the wait.
    if (budgetMs != std::numeric_limits<double>::infinity()) {
        gl->glFinish();
        probePrefilterMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    return true;
}

// Draws the given rows of one face into level 0 of the capture cube.
void GlBackend::renderProbeFace(int face, int row, int rows)
{
    gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X + GLenum(face),
                               probeCaptureCube, 0);
    gl->glViewport(0, 0, kProbeSize, kProbeSize);
    // The clear, too, keeps to the band.
    gl->glEnable(GL_SCISSOR_TEST);
    // Only the scissor follows the band; the viewport and projection stay those of the whole face,
    // so the bands join without a seam.
    gl->glScissor(0, row, kProbeSize, rows);
    cullRows = bandRows(row, rows, kProbeSize);
    gl->glDisable(GL_BLEND);
    gl->glDepthMask(GL_TRUE);
    gl->glClearColor(0.05F, 0.05F, 0.05F, 1.0F);
    gl->glClearStencil(0);
    gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // The position being captured, not probePos, which still describes the probe in use.
    const Vec3 pos{probeNextPos[0], probeNextPos[1], probeNextPos[2]};
    const Face& f = kFaces[face];
    // At 90 degrees and a square aspect each face covers exactly one side of the cube, so the six
    // meet at their edges.
    const Mat4 viewProj = perspective(90.0, 1.0, 0.02, 60.0).multiply(lookAtMatrix(pos, pos + f.dir, f.up));
    FrameMatrices m;
    m.viewProj = viewProj.toFloats();
    m.eye = pos;
    gl->glEnable(GL_DEPTH_TEST);
    gl->glDepthFunc(GL_LESS);
    const bool prez = prezProgram != 0 && prezPays;
    if (prez) drawDepthPrepass(m, false);
    const GLuint program = prez ? mainEqProgram : mainProgram;
    gl->glUseProgram(program);
    setLightUniforms(program, true);
    setProbeUniforms(program);
    setUniform(*this, program, "uClip", Float4{0.0F, 0.0F, 0.0F, 1.0F});
    setUniform(*this, program, "uCamPos", probeNextPos);
    setUniform(*this, program, "uViewProj", m.viewProj);
    setCullMatrix(m.viewProj.data());
    drawItems(program, false, false);
    setCullMatrix(nullptr);
    // Back to all rows, so that culling after this call is not held to the band.
    cullRows = bandRows(0, kProbeSize, kProbeSize);
    gl->glDisable(GL_SCISSOR_TEST);
    gl->glDisable(GL_STENCIL_TEST);
    gl->glDepthFunc(GL_LESS);
    gl->glDepthMask(GL_TRUE);
}

// Sets what useMainProgram would set for the view, with the cutaway, the occlusion and the picture
// behind glass turned off. Reflections inside the capture come from prefilterCube, not from the
// probe cubes, one of which is still being made. The program must be in use, as the light arrays
// go through glUniform3fv.
void GlBackend::setProbeUniforms(std::uint32_t program)
{
    setUniform(*this, program, "uCutaway", 0);
    setUniform(*this, program, "uUseAo", 0);
    setUniform(*this, program, "uAlbedo", 0);
    bindUnit(*this, 1, GL_TEXTURE_CUBE_MAP, prefilterCube);
    setUniform(*this, program, "uPrefilter", 1);
    setUniform(*this, program, "uPrefilterLods", float(prefilterLods));
    bindUnit(*this, 2, GL_TEXTURE_CUBE_MAP, irradianceCube);
    setUniform(*this, program, "uIrradiance", 2);
    bindUnit(*this, 3, GL_TEXTURE_2D, brdfLut);
    setUniform(*this, program, "uBrdfLut", 3);
    // Shadows are left out while their map is out of date, so that old ones are not captured into
    // the probe.
    setSunShadowUniforms(program, outdoor && !sunShadowDirty);
    bindUnit(*this, 5, GL_TEXTURE_2D, whiteTexture);
    setUniform(*this, program, "uAo", 5);
    setUniform(*this, program, "uScreen", Float2{float(kProbeSize), float(kProbeSize)});
    const float dirs[6] = {sunDir[0], sunDir[1], sunDir[2], fillDir[0], fillDir[1], fillDir[2]};
    const float colours[6] = {sunColor[0], sunColor[1], sunColor[2], fillColor[0], fillColor[1], fillColor[2]};
    gl->glUniform3fv(uniformLocation(program, "uLightDir"), 2, dirs);
    gl->glUniform3fv(uniformLocation(program, "uLightColor"), 2, colours);
    setMirrorUniforms(program);
    setUniform(*this, program, "uBehindOn", 0);
    setUniform(*this, program, "uBehind", 10);
}

// Draws levels firstLevel to lastLevel of one face into probeCubeNext, stopping at prefilterLods.
// It reads the capture's mipmaps, so those have to exist by then.
void GlBackend::prefilterProbe(int face, int firstLevel, int lastLevel)
{
    for (const GLenum cap : {GL_DEPTH_TEST, GL_STENCIL_TEST, GL_CULL_FACE, GL_BLEND, GL_SCISSOR_TEST}) gl->glDisable(cap);
    // A channel masked off by an earlier draw would otherwise be missing from the result.
    gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl->glUseProgram(prefilterProgram);
    bindUnit(*this, 0, GL_TEXTURE_CUBE_MAP, probeCaptureCube);
    setUniform(*this, prefilterProgram, "uEnv", 0);
    setUniform(*this, prefilterProgram, "uEnvSize", float(kProbeSize));
    setUniform(*this, prefilterProgram, "uFace", face);
    for (int level = firstLevel; level <= std::min(prefilterLods, lastLevel); ++level) {
        const int size = std::max(kProbeSize >> level, 1);
        gl->glViewport(0, 0, size, size);
        // Roughness rises evenly from 0 at level 0 to 1 at prefilterLods: with prefilterLods at 5,
        // level 2 gets 0.4.
        setUniform(*this, prefilterProgram, "uRoughness", float(level) / float(prefilterLods));
        gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X + GLenum(face),
                                   probeCubeNext, level);
        drawFullscreenTriangle();
    }
    // Frees the unit of the capture cube, whose faces the next capture draws into.
    bindUnit(*this, 0, GL_TEXTURE_CUBE_MAP, 0);
}

}  // namespace qor::viewport
