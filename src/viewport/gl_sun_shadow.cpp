// The sun shadow map: one orthographic depth map fitted to the scene, with roof caps over the rooms
// and the doorways closed when daylight enters through windows, and the uniforms with which lit
// programs sample it.
#include <algorithm>
#include <array>

#include "viewport/gl_access.h"

namespace qor::viewport {

// Draws the scene's depth as seen from the sun and hands the map to lit programs. renderSunShadow
// fits an orthographic view around the bounding sphere, stores its matrix, texel size and depth
// range in the backend, then draws the solid items and, when outdoor is set, caps over rooms and
// quads over doorways. setSunShadowUniforms later passes on those stored values, so it needs a map
// made by makeSunShadowMap and filled by renderSunShadow.
SunShadowFit fitSunShadow(const Box3& bounds, const Float3& sunDir)
{
    Vec3 centre;
    double radius = 5.0;
    if (bounds.valid()) {
        centre = bounds.centre();
        radius = std::max(0.5, bounds.radius());
    }
    // sunDir points towards the sun, since the eye is placed along it from the centre.
    const Vec3 dir = geom::normalise(Vec3{sunDir[0], sunDir[1], sunDir[2]});
    // A sun nearly overhead is parallel to the y axis, which would leave the view matrix without a
    // sideways direction, so z serves as up instead.
    const Vec3 up = std::abs(dir.y) > 0.99 ? Vec3{0.0, 0.0, -1.0} : Vec3{0.0, 1.0, 0.0};
    const Mat4 view = lookAtMatrix(centre + dir * (2.0 * radius), centre, up);
    // The eye stands 2 radii from the centre, so the sphere covers distances of 1 to 3 radii and
    // the planes leave half a radius spare at both ends. With radius 5 they lie at 2.5 and 17.5,
    // and the returned depth is 15.
    const Mat4 proj = ortho(-radius, radius, -radius, radius, 0.5 * radius, 3.5 * radius);
    return {proj.multiply(view), float(2.0 * radius / kSunShadowSize), float(3.0 * radius)};
}

void appendCapQuad(std::vector<float>& out, float x0, float x1, float z0, float z1, float y)
{
    out.insert(out.end(), {x0, y, z0, x1, y, z0, x1, y, z1, x0, y, z0, x1, y, z1, x0, y, z1});
}

std::vector<float> sunCapVertices(const std::vector<std::pair<scene::Float3, scene::Float3>>& roomBoxes,
                                  const Box3& bounds)
{
    std::vector<float> out;
    constexpr float kMargin = 0.25F;
    // The margin carries the cap past the walls so that slanting light does not slip in at the
    // edge. A room over x 0 to 4 with its top at 2.5 gets a cap from -0.25 to 4.25 at height
    // 2.505.
    for (const auto& [lo, hi] : roomBoxes)
        appendCapQuad(out, lo[0] - kMargin, hi[0] + kMargin, lo[2] - kMargin, hi[2] + kMargin, hi[1] + 0.005F);
    // Without room boxes one cap covers the whole scene; with invalid bounds as well, the result
    // is empty.
    if (roomBoxes.empty() && bounds.valid())
        appendCapQuad(out, float(bounds.min.x), float(bounds.max.x), float(bounds.min.z), float(bounds.max.z),
                      float(bounds.max.y) + 0.005F);
    return out;
}

void appendDoorwayQuads(std::vector<float>& out, const std::vector<scene::Doorway>& doorways, const Float3& sunDir)
{
    for (const scene::Doorway& d : doorways) {
        const scene::Float3 centre = scene::doorwayFaceAwayFromSun(d, sunDir);
        std::array<scene::Float3, 4> corner;
        for (int k = 0; k < 4; ++k) {
            // The signs walk round the rectangle as (-,-), (+,-), (+,+), (-,+), so u and v act as
            // half extents and the triangles 0 1 2 and 0 2 3 fill it without overlap.
            const float a = (k == 1 || k == 2) ? 1.0F : -1.0F;
            const float b = k >= 2 ? 1.0F : -1.0F;
            for (int i = 0; i < 3; ++i) corner[std::size_t(k)][std::size_t(i)] = centre[i] + a * d.u[i] + b * d.v[i];
        }
        for (const int k : {0, 1, 2, 0, 2, 3}) out.insert(out.end(), corner[std::size_t(k)].begin(), corner[std::size_t(k)].end());
    }
}

void GlBackend::makeSunShadowMap()
{
    gl->glGenTextures(1, &sunShadowMap);
    gl->glBindTexture(GL_TEXTURE_2D, sunShadowMap);
    gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSunShadowSize, kSunShadowSize, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
    // With the comparison mode set below, linear filtering blends the results of neighbouring
    // depth tests, not the depths themselves.
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    // A border depth of 1 passes the GL_LEQUAL test for any reference, so points beside the map
    // count as lit.
    const float border[4] = {1.0F, 1.0F, 1.0F, 1.0F};
    gl->glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl->glGenFramebuffers(1, &sunShadowFbo);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, sunShadowFbo);
    gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, sunShadowMap, 0);
    // The framebuffer has no colour attachment; with a draw or read buffer still selected, OpenGL
    // 3.3 would report it incomplete.
    gl->glDrawBuffer(GL_NONE);
    gl->glReadBuffer(GL_NONE);
}

void GlBackend::renderSunShadow(const Box3& bounds)
{
    const SunShadowFit fit = fitSunShadow(bounds, sunDir);
    sunViewProj = fit.viewProj;
    sunShadowTexel = fit.texel;
    sunShadowDepth = fit.depth;
    gl->glBindFramebuffer(GL_FRAMEBUFFER, sunShadowFbo);
    gl->glViewport(0, 0, kSunShadowSize, kSunShadowSize);
    gl->glEnable(GL_DEPTH_TEST);
    // glClear obeys the depth mask, so writing must be on before the clear or the old depths would
    // stay.
    gl->glDepthMask(GL_TRUE);
    gl->glClear(GL_DEPTH_BUFFER_BIT);
    gl->glEnable(GL_POLYGON_OFFSET_FILL);
    // Stored depths are pushed away from the sun, more on steep faces, so that a lit surface does
    // not shadow itself through rounding. The offset stays on for the caps too.
    gl->glPolygonOffset(1.5F, 2.0F);
    gl->glUseProgram(shadowProgram);
    setUniform(*this, shadowProgram, "uLightViewProj", sunViewProj.toFloats());
    // Ceilings and glass cast no sun shadow.
    std::uint32_t boundVao = 0;
    for (const DrawItem& item : drawList)
        if (item.indexCount > 0 && !item.blended && !item.overhead) drawItem(item, boundVao, 0, item.indexCount);
    // The caps stand in for the overhead items skipped above. They are drawn with the program and
    // matrix already set here, so this call must stay after both.
    if (outdoor) drawSunCaps(bounds);
    gl->glDisable(GL_POLYGON_OFFSET_FILL);
    sunShadowDirty = false;
}

void GlBackend::drawSunCaps(const Box3& bounds)
{
    // Made on first use. The vertex array remembers the buffer and the layout of three tightly
    // packed floats, so later calls need only refill the buffer.
    if (landVao == 0) {
        gl->glGenVertexArrays(1, &landVao);
        gl->glGenBuffers(1, &landVbo);
        gl->glBindVertexArray(landVao);
        gl->glBindBuffer(GL_ARRAY_BUFFER, landVbo);
        gl->glEnableVertexAttribArray(0);
        gl->glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 12, nullptr);
    }
    std::vector<float> caps = sunCapVertices(roomBoxes, bounds);
    // A doorway leads into the rest of the home: the sun comes in through the windows only.
    appendDoorwayQuads(caps, doorways, sunDir);
    if (caps.empty()) return;
    gl->glBindVertexArray(landVao);
    gl->glBindBuffer(GL_ARRAY_BUFFER, landVbo);
    gl->glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(caps.size() * sizeof(float)), caps.data(),
                     GL_DYNAMIC_DRAW);
    // Three floats make a vertex: one quad is 18 floats, hence 6 vertices.
    gl->glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(caps.size() / 3));
    gl->glBindVertexArray(0);
}

void GlBackend::setSunShadowUniforms(std::uint32_t program, bool shadows)
{
    // A sampler object overrides the texture's own parameters on its unit. This one turns the
    // comparison off, so the same map can be read as plain depths on unit 7 and as a filtered
    // depth test on unit 4.
    if (shadowRawSampler == 0) {
        gl->glGenSamplers(1, &shadowRawSampler);
        gl->glSamplerParameteri(shadowRawSampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl->glSamplerParameteri(shadowRawSampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl->glSamplerParameteri(shadowRawSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl->glSamplerParameteri(shadowRawSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl->glSamplerParameteri(shadowRawSampler, GL_TEXTURE_COMPARE_MODE, GL_NONE);
    }
    bindUnit(*this, 4, GL_TEXTURE_2D, sunShadowMap);
    setUniform(*this, program, "uShadow", 4);
    bindUnit(*this, 7, GL_TEXTURE_2D, sunShadowMap);
    gl->glBindSampler(7, shadowRawSampler);
    setUniform(*this, program, "uShadowRaw", 7);
    setUniform(*this, program, "uLightViewProj", sunViewProj.toFloats());
    setUniform(*this, program, "uShadows", shadows ? 1 : 0);
    // uShadowTexel is the width of a map texel in scene units, while uShadowUv is the same step in
    // texture coordinates.
    setUniform(*this, program, "uShadowTexel", sunShadowTexel);
    setUniform(*this, program, "uShadowUv", 1.0F / kSunShadowSize);
    // Depth is linear in an orthographic view, so a difference between two map depths times this
    // range is a distance: 0.01 of a range of 15 is 0.15.
    setUniform(*this, program, "uShadowDepthM", sunShadowDepth);
    setUniform(*this, program, "uSunSoft", sunSoft);
}

}  // namespace qor::viewport
