// Mirrors: the flat mirror-like faces of a scene merged into planes at upload, and each frame the
// true reflection through the plane that covers most of the screen.
#include <algorithm>
#include <cmath>

#include "viewport/gl_access.h"

namespace qor::viewport {
namespace {

// The triangles of one item that share a plane. The normal has unit length, offset is the dot
// product of the normal with a point of the plane, and area is the sum over the triangles.
struct Group {
    Vec3 normal;
    double offset = 0.0;
    double area = 0.0;
    Box3 box;
};

// Only opaque, nearly pure metal with almost no roughness counts. A normal map rules an item out,
// because its normals vary over the face and a single plane cannot reflect them.
bool candidate(const DrawItem& item)
{
    return !item.blended && item.metallic >= 0.9F && item.roughness <= 0.05F && item.normalTexture == 0;
}

// Does no range check; the caller compares i with the vertex count first.
Vec3 vertex(const scene::Mesh& mesh, std::uint32_t i)
{
    return {mesh.positions[3 * i], mesh.positions[3 * i + 1], mesh.positions[3 * i + 2]};
}

// The screen rectangle (normalised device units) of a box, with edges crossing the eye plane clipped.
bool screenRect(const Box3& box, const Mat4& m, double rect[4])
{
    // The eight corners in clip space, before the division by w.
    double clip[8][4];
    for (int c = 0; c < 8; ++c) {
        // The bits of c choose the corner: c = 5 takes max x, min y and max z.
        const double p[4] = {(c & 1) ? box.max.x : box.min.x, (c & 2) ? box.max.y : box.min.y,
                             (c & 4) ? box.max.z : box.min.z, 1.0};
        for (int r = 0; r < 4; ++r) clip[c][r] = m.m[r] * p[0] + m.m[4 + r] * p[1] + m.m[8 + r] * p[2] + m.m[12 + r];
    }
    // The rectangle starts inside out. If no point is added, the clamp below turns it into 1, 1,
    // -1, -1 and the final test returns false.
    rect[0] = rect[1] = 1e300;
    rect[2] = rect[3] = -1e300;
    const auto add = [rect](const double* q) {
        const double x = q[0] / q[3], y = q[1] / q[3];
        rect[0] = std::min(rect[0], x), rect[1] = std::min(rect[1], y);
        rect[2] = std::max(rect[2], x), rect[3] = std::max(rect[3], y);
    };
    // Points with w at or below this are not divided: behind the eye the division would mirror
    // them to the wrong side of the screen.
    constexpr double kW = 0.001;
    for (int a = 0; a < 8; ++a) {
        if (clip[a][3] > kW) add(clip[a]);
        // Goes over all pairs of corners, not just the box's edges. The extra crossings lie inside
        // the cut through the box, so they cannot enlarge the rectangle.
        for (int b = a + 1; b < 8; ++b)
            if ((clip[a][3] > kW) != (clip[b][3] > kW)) {
                // Finds where the line between the corners reaches w = kW. With w of -1 and 3, t
                // is 1.001 / 4 = 0.25025, and q's w comes out as 0.001.
                const double t = (kW - clip[a][3]) / (clip[b][3] - clip[a][3]);
                double q[4];
                for (int r = 0; r < 4; ++r) q[r] = clip[a][r] + (clip[b][r] - clip[a][r]) * t;
                add(q);
            }
    }
    // A box wholly off the screen collapses here: x from 1.2 to 1.8 becomes 1 to 1, and the strict
    // comparison rejects it.
    for (int k = 0; k < 4; ++k) rect[k] = std::clamp(rect[k], -1.0, 1.0);
    return rect[2] > rect[0] && rect[3] > rect[1];
}

}  // namespace

// Maps p to p - 2(n·p - d)n, stored by columns; n must have unit length. With n = (0, 0, 1) and d
// = 2, a point at z = 5 goes to -5 + 4 = -1.
Mat4 reflectionMatrix(Vec3 n, double d)
{
    Mat4 r;
    r.m = {1 - 2 * n.x * n.x, -2 * n.x * n.y,    -2 * n.x * n.z,    0, -2 * n.x * n.y, 1 - 2 * n.y * n.y,
           -2 * n.y * n.z,    0,                 -2 * n.x * n.z,    -2 * n.y * n.z, 1 - 2 * n.z * n.z, 0,
           2 * d * n.x,       2 * d * n.y,       2 * d * n.z,       1};
    return r;
}

// Sorts each candidate's triangles into planes, then merges those planes across items into
// mirrors. The list is built anew on each call.
void GlBackend::findMirrorPlanes(const scene::Scene& scene)
{
    mirrors.clear();
    for (DrawItem& item : drawList) item.mirror = -1;
    for (DrawItem& item : drawList) {
        if (!candidate(item)) continue;
        const scene::Mesh& mesh = scene.meshes[std::size_t(item.mesh)];
        const auto vertices = std::uint32_t(mesh.positions.size() / 3);
        std::map<std::array<long long, 4>, Group> groups;
        for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            const std::uint32_t i0 = mesh.indices[t], i1 = mesh.indices[t + 1], i2 = mesh.indices[t + 2];
            if (i0 >= vertices || i1 >= vertices || i2 >= vertices) continue;
            const Vec3 p0 = vertex(mesh, i0), p1 = vertex(mesh, i1), p2 = vertex(mesh, i2);
            const Vec3 c = geom::cross(p1 - p0, p2 - p0);
            const double len = geom::length(c);
            // The cross product's length is twice the triangle's area. Slivers are dropped before
            // the division by len, which could be zero.
            if (len / 2 < 1e-8) continue;
            const Vec3 n = c * (1.0 / len);
            const double d = geom::dot(n, p0);
            // Rounding makes nearly equal planes share a key: normal (0, 0, 1) with offset 1.2344
            // gives 0, 0, 100, 1234. An offset of 1.2346 gives 1235 and a group of its own, which
            // the comparison with mirrors below can still join.
            const std::array<long long, 4> key{std::llround(100 * n.x), std::llround(100 * n.y), std::llround(100 * n.z),
                                               std::llround(1000 * d)};
            auto [it, fresh] = groups.try_emplace(key);
            // The first triangle fixes the plane; later ones add only their area and extent.
            if (fresh) it->second.normal = n, it->second.offset = d;
            it->second.area += len / 2;
            for (const Vec3& p : {p0, p1, p2}) it->second.box.extend(p);
        }
        for (const auto& keyed : groups) {
            const auto& g = keyed.second;
            // The limit applies to the summed area, so a finely divided face still counts.
            if (g.area < 0.01) continue;
            // Accepts normals within about 2.6 degrees and offsets within 0.002. Opposite sides of
            // a slab have a dot product of -1 and stay separate mirrors.
            const auto same = std::find_if(mirrors.begin(), mirrors.end(), [&g](const MirrorPlane& m) {
                return geom::dot(m.normal, g.normal) > 0.999 && std::abs(m.offset - g.offset) < 0.002;
            });
            if (same != mirrors.end()) {
                same->box.extend(g.box.min);
                same->box.extend(g.box.max);
            } else {
                mirrors.push_back({g.normal, g.offset, g.box});
            }
            // Zero only marks the item as having a mirror face; it is not an index into mirrors.
            item.mirror = 0;
        }
    }
}

void GlBackend::renderMirror(const FrameInput& frame, const Mat4& proj, const Mat4& view)
{
    if (mirrors.empty()) return;
    const Vec3 e = frame.camera.eye();
    const Mat4 m = proj.multiply(view);
    int best = -1;
    double bestArea = 0.0, bestRect[4] = {};
    for (std::size_t i = 0; i < mirrors.size(); ++i) {
        const MirrorPlane& plane = mirrors[i];
        double rect[4];
        // The eye must be at least 0.01 in front of the plane, and part of the plane's box must be
        // on the screen.
        if (geom::dot(plane.normal, e) - plane.offset < 0.01 || !screenRect(plane.box, m, rect)) continue;
        const double area = (rect[2] - rect[0]) * (rect[3] - rect[1]);
        if (area <= bestArea) continue;
        best = int(i), bestArea = area;
        std::copy(rect, rect + 4, bestRect);
    }
    if (best < 0) return;
    // The target keeps the full frame size even when only half is drawn, so a change of
    // mirrorScale needs no new storage. The depth attachment relies on makeColorTarget leaving the
    // framebuffer bound.
    if (mirrorTarget.framebuffer == 0 || mirrorTarget.width != frame.width || mirrorTarget.height != frame.height) {
        releaseMirrorTarget();
        makeColorTarget(mirrorTarget, frame.width, frame.height, GL_RGBA16F, GL_RGBA, GL_FLOAT);
        gl->glGenRenderbuffers(1, &mirrorTarget.depth);
        gl->glBindRenderbuffer(GL_RENDERBUFFER, mirrorTarget.depth);
        gl->glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, frame.width, frame.height);
        gl->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, mirrorTarget.depth);
    }
    const MirrorPlane& plane = mirrors[std::size_t(best)];
    FrameMatrices mm;
    // The scene is reflected first and then seen by the normal camera. Points on the mirror do not
    // move, so the reflection lands on the same screen position as the mirror itself.
    mm.viewProj = m.multiply(reflectionMatrix(plane.normal, plane.offset)).toFloats();
    // Moves the eye by twice its distance along the normal: from 3 in front of the plane to 3
    // behind it.
    mm.eye = e - plane.normal * (2.0 * (geom::dot(plane.normal, e) - plane.offset));
    // The whole screen has an area of 4 in these units, so a mirror over more than a quarter of it
    // is drawn at half size, such as 960 × 540 for 1920 × 1080.
    mirrorScale = bestArea > 1.0 ? 0.5F : 1.0F;
    const int vw = std::max(1, int(frame.width * mirrorScale)), vh = std::max(1, int(frame.height * mirrorScale));
    gl->glBindFramebuffer(GL_FRAMEBUFFER, mirrorTarget.framebuffer);
    gl->glViewport(0, 0, vw, vh);
    // Turns -1..1 into pixels and adds a margin: v = 0 at size 960 gives 480, so 478 as a left
    // edge and 483 as a right one.
    const auto edge = [](double v, int size, int pad) { return int(std::floor((v * 0.5 + 0.5) * size)) + pad; };
    const int x0 = std::max(0, edge(bestRect[0], vw, -2)), y0 = std::max(0, edge(bestRect[1], vh, -2));
    const int x1 = std::min(vw, edge(bestRect[2], vw, 3)), y1 = std::min(vh, edge(bestRect[3], vh, 3));
    // The scissor limits the clear as well as the drawing; the rest of the target keeps its former
    // contents.
    gl->glEnable(GL_SCISSOR_TEST);
    gl->glScissor(x0, y0, x1 - x0, y1 - y0);
    gl->glDepthMask(GL_TRUE);
    gl->glClearColor(mirrorClearColor[0], mirrorClearColor[1], mirrorClearColor[2], 1.0F);
    gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl->glUseProgram(mainProgram);
    const Vec3 n = plane.normal;
    // As a plane equation this is positive only for points more than 0.001 in front of the mirror,
    // which leaves out the mirror's own face and everything behind it.
    setUniform(*this, mainProgram, "uClip", Float4{float(n.x), float(n.y), float(n.z), float(-plane.offset - 0.001)});
    gl->glEnable(GL_CLIP_DISTANCE0);
    // A reflection reverses the winding of each triangle, so front faces are clockwise during this
    // pass.
    gl->glFrontFace(GL_CW);
    // The copy carries the scaled size, so that uScreen agrees with the viewport.
    FrameInput reflected = frame;
    reflected.width = vw;
    reflected.height = vh;
    drawMainPass(reflected, mm, false, false, false);
    gl->glFrontFace(GL_CCW);
    gl->glDisable(GL_CLIP_DISTANCE0);
    gl->glUseProgram(mainProgram);
    setUniform(*this, mainProgram, "uClip", Float4{0.0F, 0.0F, 0.0F, 1.0F});
    const Float4 planeUniform{float(n.x), float(n.y), float(n.z), float(plane.offset)};
    // Both programs get the plane, as the view may be drawn with either.
    setUniform(*this, mainProgram, "uMirrorPlane", planeUniform);
    if (mainEqProgram != 0) {
        gl->glUseProgram(mainEqProgram);
        setUniform(*this, mainEqProgram, "uMirrorPlane", planeUniform);
    }
    gl->glDisable(GL_SCISSOR_TEST);
    // Set after the pass, because setMirrorUniforms runs inside it and binds mirrorTarget once
    // this is not negative; the target would then be read while being drawn.
    activeMirror = best;
}

void GlBackend::setMirrorUniforms(std::uint32_t program)
{
    // Without a mirror in sight, a texture of the mirror's own kind and size stands in (the
    // resolved scene, not read): a software renderer compiles a program for each kind of texture
    // bound, and the view's frames with the mirror and without would need two.
    const std::uint32_t standIn = resolveTarget.color != 0 ? resolveTarget.color : whiteTexture;
    bindUnit(*this, 10, GL_TEXTURE_2D, activeMirror >= 0 ? mirrorTarget.color : standIn);
    setUniform(*this, program, "uMirrorTex", 10);
    setUniform(*this, program, "uMirrorScale", mirrorScale);
}

void GlBackend::releaseMirrorTarget()
{
    deleteTexture(*this, mirrorTarget.color);
    deleteRenderbuffer(*this, mirrorTarget.depth);
    deleteTarget(mirrorTarget);
}

}  // namespace qor::viewport
