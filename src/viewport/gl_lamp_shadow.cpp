// Soft shadows of up to four lamps: distance cubes of the brightest point-like lamps, redrawn only
// when a scene upload marks them, and the contact light the ambient occlusion pass traces towards.
#include <algorithm>
#include <numeric>

#include "viewport/gl_access.h"
#include "viewport/shaders.h"

namespace qor::viewport {
namespace {

// Shared by the cube faces, the depth buffer and the viewport, which have to agree. A cube takes
// 512 x 512 x 6 texels of 2 bytes, or 3 MiB.
constexpr int kCubeSize = 512;
// Serves as the far plane, as uFar when the cubes are drawn and as uLampFar when they are read, so
// both sides use the same range.
constexpr float kLampFar = 12.0F;

struct Face {
    Vec3 dir, up;
};
// The order is +X, -X, +Y, -Y, +Z, -Z, because the loop index is added to
// GL_TEXTURE_CUBE_MAP_POSITIVE_X. The up vectors follow GL's cube face orientation; changing one
// would turn or mirror that face against the lookup.
constexpr Face kFaces[6] = {{{1, 0, 0}, {0, -1, 0}},  {{-1, 0, 0}, {0, -1, 0}}, {{0, 1, 0}, {0, 0, 1}},
                            {{0, -1, 0}, {0, 0, -1}}, {{0, 0, 1}, {0, -1, 0}},  {{0, 0, -1}, {0, -1, 0}}};

float colourSum(const Float3& c) { return c[0] + c[1] + c[2]; }

}  // namespace

ProgramSource lampDistSource() { return {"lamp-dist", kLampDistVs, kLampDistFs, false}; }

// Fills lampShadowSlot, indexed by lamp, with the number of the lamp's cube or -1 for no shadow.
// With colour sums 3, 9 and 5 the lamps get slots 2, 0 and 1, so slot 0 is the brightest lamp that
// qualifies; contactLightIndex relies on that. The light arrays and lampShadowCount must be set
// before.
void GlBackend::chooseShadowLamps()
{
    lampShadowSlot.fill(-1.0F);
    lampCubeCount = 0;
    std::vector<int> order(static_cast<std::size_t>(std::min(lampShadowCount, kMaxLights)));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [this](int a, int b) {
        return colourSum(lightColor[std::size_t(a)]) > colourSum(lightColor[std::size_t(b)]);
    });
    for (const int i : order) {
        if (lampCubeCount >= 4) break;
        const auto k = std::size_t(i);
        // The fourth position value is the kind, so 1.5 separates strips (2) from the others (0
        // and 1). The fourth tangent value is the half length: a strip longer than 0.4 is too long
        // to be treated as a point.
        const bool longStrip = lightPos[k][3] > 1.5F && lightTangent[k][3] > 0.2F;
        if (longStrip || colourSum(lightColor[k]) <= 0.0F) continue;
        lampShadowSlot[k] = float(lampCubeCount++);
    }
    lampShadowsDirty = true;
}

void GlBackend::renderLampShadows()
{
    // Cleared before the early returns, so an empty list or a failed program is not tried again
    // until something raises the flag.
    lampShadowsDirty = false;
    if (lampCubeCount == 0 || drawList.empty()) return;
    if (lampDistProgram == 0) {
        const ProgramSource source = lampDistSource();
        lampDistProgram = linkProgram(source.vertex, source.fragment, source.name);
    }
    // Without the program no slot may point at a cube, or the shading programs would read
    // distances that were never drawn. The next chooseShadowLamps assigns slots again, and the
    // link is then retried.
    if (lampDistProgram == 0) {
        lampCubeCount = 0;
        lampShadowSlot.fill(-1.0F);
        return;
    }
    for (int slot = 0; slot < lampCubeCount; ++slot) {
        std::uint32_t& cube = lampCubes[std::size_t(slot)];
        // Cubes survive scene changes, since their size is constant and each face is cleared
        // before drawing.
        if (cube != 0) continue;
        gl->glGenTextures(1, &cube);
        gl->glBindTexture(GL_TEXTURE_CUBE_MAP, cube);
        for (int face = 0; face < 6; ++face)
            gl->glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + GLenum(face), 0, GL_R16F, kCubeSize, kCubeSize, 0, GL_RED,
                             GL_FLOAT, nullptr);
        // Only level 0 exists, and the default minifying filter expects mipmaps, so without this
        // the cube would be incomplete.
        gl->glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl->glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        for (const GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R})
            gl->glTexParameteri(GL_TEXTURE_CUBE_MAP, wrap, GL_CLAMP_TO_EDGE);
    }
    // One depth buffer serves all faces of all cubes, because it is cleared for each face.
    if (lampDepth == 0) {
        gl->glGenRenderbuffers(1, &lampDepth);
        gl->glBindRenderbuffer(GL_RENDERBUFFER, lampDepth);
        gl->glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kCubeSize, kCubeSize);
    }
    GLuint fbo = 0;
    gl->glGenFramebuffers(1, &fbo);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    gl->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, lampDepth);
    gl->glViewport(0, 0, kCubeSize, kCubeSize);
    gl->glEnable(GL_DEPTH_TEST);
    gl->glDepthFunc(GL_LESS);
    gl->glDepthMask(GL_TRUE);
    gl->glDisable(GL_BLEND);
    gl->glUseProgram(lampDistProgram);
    setUniform(*this, lampDistProgram, "uFar", kLampFar);
    // Six square views of 90 degrees meet edge to edge and cover all directions around the lamp.
    const Mat4 proj = perspective(90.0, 1.0, 0.02, kLampFar);
    // Texels that no item covers keep the value 1.
    gl->glClearColor(1.0F, 1.0F, 1.0F, 1.0F);
    for (int i = 0; i < std::min(lampShadowCount, kMaxLights); ++i) {
        const auto k = std::size_t(i);
        if (lampShadowSlot[k] < 0.0F) continue;
        const Vec3 pos{lightPos[k][0], lightPos[k][1], lightPos[k][2]};
        setUniform(*this, lampDistProgram, "uLight", Float3{lightPos[k][0], lightPos[k][1], lightPos[k][2]});
        // Point-like lamps have half length 0 and get 0.12; a strip of half length 0.1 gets 0.24.
        setUniform(*this, lampDistProgram, "uNear", 1.2F * lightTangent[k][3] + 0.12F);
        const GLuint cube = lampCubes[std::size_t(lampShadowSlot[k])];
        for (int face = 0; face < 6; ++face) {
            gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X + GLenum(face),
                                       cube, 0);
            gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            const Face& f = kFaces[face];
            const auto viewProj = proj.multiply(lookAtMatrix(pos, pos + f.dir, f.up)).toFloats();
            setUniform(*this, lampDistProgram, "uViewProj", viewProj);
            setCullMatrix(viewProj.data());
            // Only opaque items are drawn, so glass casts no lamp shadow.
            drawItems(lampDistProgram, true, false);
            // Otherwise a later drawItems call that sets no matrix of its own would cull against
            // this cube face.
            setCullMatrix(nullptr);
        }
    }
    // On return framebuffer 0 is bound, the viewport is still the size of a cube face and the
    // clear colour is white; the next pass has to set its own.
    gl->glBindFramebuffer(GL_FRAMEBUFFER, 0);
    gl->glDeleteFramebuffers(1, &fbo);
    gl->glDisable(GL_DEPTH_TEST);
}

// Uploads the whole table whatever the lamp count, and with shadows off or no cubes each entry is
// -1.
void GlBackend::setLampShadowUniforms(std::uint32_t program)
{
    std::array<float, kMaxLights> table{};
    table.fill(-1.0F);
    if (lampShadowsOn && lampCubeCount > 0) table = lampShadowSlot;
    gl->glUniform1fv(uniformLocation(program, "uLShadow"), kMaxLights, table.data());
    setUniform(*this, program, "uLampFar", kLampFar);
    setUniform(*this, program, "uContactLight", contactLightIndex());
    const char* const names[4] = {"uLampCube0", "uLampCube1", "uLampCube2", "uLampCube3"};
    for (int slot = 0; slot < 4; ++slot) {
        const bool used = slot < lampCubeCount;
        bindUnit(*this, 11 + slot, GL_TEXTURE_CUBE_MAP, used ? lampCubes[std::size_t(slot)] : 0);
        // Unused samplers get their unit too: left at unit 0 they would share it with a 2D
        // sampler, and GL rejects a draw where two sampler types use one unit.
        setUniform(*this, program, names[slot], 11 + slot);
    }
}

// Returns the lamp that owns cube 0, else -2 for the sun, else -1 for no contact light. A shadowed
// lamp therefore wins over the sun.
int GlBackend::contactLightIndex() const
{
    if (lampShadowsOn)
        for (int i = 0; i < std::min(lampShadowCount, kMaxLights); ++i)
            if (lampShadowSlot[std::size_t(i)] == 0.0F && lampCubeCount > 0) return i;
    return colourSum(sunColor) > 0.002F ? -2 : -1;
}

// Passes the contact light in view space, with the fourth value as its type: 1 for a position, 0
// for a direction, -1 for none. With an unrotated view shifted by (0, 0, -5), a lamp at (1, 2, 3)
// becomes (1, 2, -2, 1), while a sun direction keeps its values because the translation column is
// left out.
void GlBackend::setContactUniform(std::uint32_t program, const std::array<float, 16>& view)
{
    const int index = contactLightIndex();
    Float4 contact{0.0F, 0.0F, 0.0F, -1.0F};
    const float* v = view.data();
    if (index == -2) {
        for (int r = 0; r < 3; ++r) contact[std::size_t(r)] = v[r] * sunDir[0] + v[4 + r] * sunDir[1] + v[8 + r] * sunDir[2];
        contact[3] = 0.0F;
    } else if (index >= 0) {
        const Float4& p = lightPos[std::size_t(index)];
        for (int r = 0; r < 3; ++r)
            contact[std::size_t(r)] = v[r] * p[0] + v[4 + r] * p[1] + v[8 + r] * p[2] + v[12 + r];
        contact[3] = 1.0F;
    }
    setUniform(*this, program, "uContact", contact);
}

// The flag is raised because the drawn distances go with the cubes; slots and cube count stay, so
// the next renderLampShadows can rebuild them for the same lamps.
void GlBackend::releaseLampShadows()
{
    for (std::uint32_t& cube : lampCubes) deleteTexture(*this, cube);
    deleteRenderbuffer(*this, lampDepth);
    deleteProgram(*this, lampDistProgram);
    lampShadowsDirty = true;
}

}  // namespace qor::viewport
