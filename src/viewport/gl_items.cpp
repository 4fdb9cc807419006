// Drawing the item list with any program: the frustum test, per-item culling and material uniforms,
// and the depth pre-pass that lets the shading pass shade every pixel once.
#include "viewport/gl_access.h"

namespace qor::viewport {
namespace {

// Uniform locations of the material inputs, looked up once per list.
struct MaterialLocations {
    // Finding a uniform by name is a string lookup, so drawItems builds this struct once per call
    // and not per item. GL reports -1 for a uniform the program lacks and ignores writes to that
    // location.
    GLint baseColor, roughness, metallic, transmission, aniso, relief, sheen, hasTex, uvMeters, highlight, emissive,
        hasNormalMap, hasRoughMap, mirror;

    MaterialLocations(const GlBackend& b, GLuint p)
        : baseColor(b.uniformLocation(p, "uBaseColor")), roughness(b.uniformLocation(p, "uRoughness")),
          metallic(b.uniformLocation(p, "uMetallic")), transmission(b.uniformLocation(p, "uTransmission")),
          aniso(b.uniformLocation(p, "uAniso")), relief(b.uniformLocation(p, "uRelief")),
          sheen(b.uniformLocation(p, "uSheen")), hasTex(b.uniformLocation(p, "uHasTex")),
          uvMeters(b.uniformLocation(p, "uUvMeters")), highlight(b.uniformLocation(p, "uHighlight")),
          emissive(b.uniformLocation(p, "uEmissive")), hasNormalMap(b.uniformLocation(p, "uHasNormalMap")),
          hasRoughMap(b.uniformLocation(p, "uHasRoughMap")), mirror(b.uniformLocation(p, "uMirror"))
    {
    }
};

}  // namespace

// Null switches culling off and leaves the old matrix unused. The 16 floats are copied, so the
// caller's array may go away afterwards. The setting outlives the call: the depth pre-pass leaves
// its view matrix active, while the lamp cubes go back to null after each face.
void GlBackend::setCullMatrix(const float* viewProj)
{
    cullOn = viewProj != nullptr;
    if (cullOn) std::copy(viewProj, viewProj + 16, cullViewProj.begin());
}

// Gives a box corner a six-bit code, one bit per clip plane it lies beyond, and ANDs the codes. A
// bit that survives means all eight corners are beyond the same plane, so the box cannot be
// visible. Corner codes of 2 and 10 leave 2 and the item is skipped; one corner with code 0 keeps
// it. A box that misses the view without lying wholly beyond a single plane is still drawn.
bool GlBackend::isCulled(const DrawItem& item) const
{
    if (!cullOn) return false;
    const float* m = cullViewProj.data();
    unsigned common = 0x3F;
    for (int corner = 0; corner < 8 && common != 0; ++corner) {
        const float x = (corner & 1) != 0 ? item.boundsMax[0] : item.boundsMin[0];
        const float y = (corner & 2) != 0 ? item.boundsMax[1] : item.boundsMin[1];
        const float z = (corner & 4) != 0 ? item.boundsMax[2] : item.boundsMin[2];
        float c[4];
        // The matrix is column-major, and the last column is added unscaled because a corner is a
        // point with w = 1.
        for (int r = 0; r < 4; ++r) c[r] = m[r] * x + m[4 + r] * y + m[8 + r] * z + m[12 + r];
        const float w = c[3];
        // Comparing against w, without dividing by it, keeps the test valid for corners behind the
        // eye, where w is negative. The vertical limits come from cullRows: -1 and 1 cover the
        // full height, closer values keep only a band of it.
        const unsigned code = (c[0] < -w ? 1U : 0U) | (c[0] > w ? 2U : 0U) | (c[1] < cullRows[0] * w ? 4U : 0U) |
                              (c[1] > cullRows[1] * w ? 8U : 0U) | (c[2] < -w ? 16U : 0U) | (c[2] > w ? 32U : 0U);
        common &= code;
    }
    return common != 0;
}

// boundVao carries the last bound array from call to call, so neighbouring items that share one
// skip the bind. firstIndex counts indices, not bytes: 300 becomes byte offset 1200.
void GlBackend::drawItem(const DrawItem& item, std::uint32_t& boundVao, int firstIndex, int indexCount)
{
    if (item.vao != boundVao) {
        gl->glBindVertexArray(item.vao);
        boundVao = item.vao;
    }
    gl->glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::size_t>(firstIndex) * sizeof(std::uint32_t)));
}

// The program has to be current already, because the plain glUniform calls below write to the
// current one. Items go out in drawList order with no sorting here.
void GlBackend::drawItems(std::uint32_t program, bool depthOnly, bool blended)
{
    // Meshes without a cut buffer read the constant (0, 0, 0, 0), so the cutaway never hides them; Qt's
    // 3.3 core table has no glVertexAttrib4f, and a packed zero sets the same four zeros.
    gl->glVertexAttribP4ui(4, GL_INT_2_10_10_10_REV, GL_FALSE, 0);
    const GLint shell = uniformLocation(program, "uShell");
    const GLint overhead = uniformLocation(program, "uOverhead");
    const MaterialLocations loc(*this, program);
    if (!depthOnly) {
        setUniform(*this, program, "uSection", sectionColor);
        // Units 8 and 9 must match the bindUnit calls in the loop.
        setUniform(*this, program, "uNormalMap", 8);
        setUniform(*this, program, "uRoughMap", 9);
    }
    std::uint32_t boundVao = 0;
    for (const DrawItem& item : drawList) {
        // One call draws either the opaque or the blended items, so a full picture takes two
        // calls.
        if (item.indexCount <= 0 || item.blended != blended || isCulled(item)) continue;
        // Blended items show both faces even when they ask for culling.
        if (item.cullBackFaces && !blended)
            gl->glEnable(GL_CULL_FACE);
        else
            gl->glDisable(GL_CULL_FACE);
        gl->glUniform1i(shell, item.shell ? 1 : 0);
        gl->glUniform1i(overhead, item.overhead ? 1 : 0);
        if (!depthOnly) {
            gl->glUniform4f(loc.baseColor, item.baseColor[0], item.baseColor[1], item.baseColor[2], item.opacity);
            gl->glUniform1f(loc.roughness, item.roughness);
            gl->glUniform1f(loc.metallic, item.metallic);
            gl->glUniform1f(loc.transmission, item.transmission);
            gl->glUniform1f(loc.aniso, item.anisotropy);
            gl->glUniform2f(loc.relief, item.relief[0], item.relief[1]);
            gl->glUniform4f(loc.sheen, item.sheen[0], item.sheen[1], item.sheen[2], item.sheen[3]);
            gl->glUniform1i(loc.hasTex, item.colorTexture != 0 ? 1 : 0);
            gl->glUniform1i(loc.uvMeters, item.uvMeters ? 1 : 0);
            gl->glUniform1f(loc.highlight, item.mesh == highlightMesh ? 1.0F : 0.0F);
            gl->glUniform3f(loc.emissive, item.emissive[0], item.emissive[1], item.emissive[2]);
            gl->glUniform1i(loc.hasNormalMap, item.normalTexture != 0 ? 1 : 0);
            gl->glUniform1i(loc.hasRoughMap, item.roughnessTexture != 0 ? 1 : 0);
            gl->glUniform1i(loc.mirror, item.mirror >= 0 && activeMirror >= 0 ? 1 : 0);
            const auto orWhite = [this](std::uint32_t t) { return t != 0 ? t : whiteTexture; };
            bindUnit(*this, 8, GL_TEXTURE_2D, orWhite(item.normalTexture));
            bindUnit(*this, 9, GL_TEXTURE_2D, orWhite(item.roughnessTexture));
            bindUnit(*this, 0, GL_TEXTURE_2D, orWhite(item.colorTexture));
        }
        drawItem(item, boundVao, 0, item.indexCount);
    }
    gl->glDisable(GL_CULL_FACE);
}

// Lays down the depth of the opaque items with colour writes off, then leaves the state the
// shading pass needs: equal depth, no depth writes, stencil test on. That pass must compute
// exactly the same positions, or its fragments fail GL_EQUAL. The caller has to undo this state
// afterwards.
void GlBackend::drawDepthPrepass(const FrameMatrices& m, bool cutaway)
{
    gl->glUseProgram(prezProgram);
    setUniform(*this, prezProgram, "uViewProj", m.viewProj);
    setUniform(*this, prezProgram, "uCutaway", cutaway ? 1 : 0);
    setUniform(*this, prezProgram, "uCamPos", Float3{float(m.eye.x), float(m.eye.y), float(m.eye.z)});
    setUniform(*this, prezProgram, "uClip", Float4{0.0F, 0.0F, 0.0F, 1.0F});
    gl->glEnable(GL_DEPTH_TEST);
    gl->glDepthFunc(GL_LESS);
    gl->glDepthMask(GL_TRUE);
    gl->glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    setCullMatrix(m.viewProj.data());
    drawItems(prezProgram, true, false);
    gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl->glDepthFunc(GL_EQUAL);
    gl->glDepthMask(GL_FALSE);
    // Every pixel is shaded once even where coplanar faces tie in depth.
    gl->glEnable(GL_STENCIL_TEST);
    // The stencil must be 0 beforehand. The first fragment that passes raises it to 1, so a second
    // one at the same depth finds 1 instead of 0 and is dropped.
    gl->glStencilFunc(GL_EQUAL, 0, 0xFF);
    gl->glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
}

}  // namespace qor::viewport
