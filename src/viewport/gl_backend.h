#pragma once
// The OpenGL 3.3 core implementation of the render backend. One object per widget; every GL object
// it makes is a plain name it owns, 0 when absent, deleted only by release with the context current.
// Its functions are defined over the gl_*.cpp files by concern (start-up, frame, programs, image-based
// light, upload, items, targets, ambient occlusion, sun shadow, tone, timing).

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "scene/build/scene.h"
#include "scene/light/lighting_environment.h"
#include "viewport/draw_item.h"
#include "viewport/pick_index.h"
#include "viewport/render_backend.h"

class QOpenGLFunctions_3_3_Core;

namespace qor::viewport {

/// The nine GPU timing stages, in frame order.
inline constexpr int kStageCount = 9;
/// Edge of the sun shadow map in texels.
inline constexpr int kSunShadowSize = 2048;

/// One program as the backend assembles it.
struct ProgramSource {
    const char* name;
    std::string vertex;
    std::string fragment;
    bool required;
};

/// The values the exposure uniforms get for a frame.
struct ToneValues {
    bool autoExposure = true;
    float key = 0.3F;
    float shoulder = 0.76F;
    float exposure = 1.0F;
    Float3 white{1.0F, 1.0F, 1.0F};
};

/// The orthographic view of the sun shadow map fitted to the scene.
struct SunShadowFit {
    Mat4 viewProj;
    float texel = 0.005F;  ///< metres per texel
    float depth = 10.0F;   ///< depth range, metres
};

/// The programs built at start-up, in build order: the main set, then the optional pre-pass pair.
std::vector<ProgramSource> programSources(const std::string& header);
/// The image-based lighting programs "env", "prefilter", "irradiance" and "brdf".
std::vector<ProgramSource> iblProgramSources();
/// The sun shadow view for the bounds and the key light direction.
SunShadowFit fitSunShadow(const Box3& bounds, const Float3& sunDir);
/// Appends one horizontal quad at height y as two triangles (18 floats).
void appendCapQuad(std::vector<float>& out, float x0, float x1, float z0, float z1, float y);
/// The roof caps over the room boxes, or over the bounds when there are none.
std::vector<float> sunCapVertices(const std::vector<std::pair<scene::Float3, scene::Float3>>& roomBoxes,
                                  const Box3& bounds);

struct GlBackend final : IRenderBackend {
    ~GlBackend() override;
    bool initialize(std::string& error) override;
    void setScene(const scene::Scene& scene) override;
    bool updateGeometry(const scene::Scene& scene) override;
    void render(const FrameInput& frame) override;
    void release() override;
    std::string deviceInfo() const override { return deviceInfoText; }
    void setGpuTiming(bool on) override;
    std::vector<StageTiming> timings() const override;

    // Programs.
    bool buildPrograms(std::string& error);
    std::uint32_t linkProgram(const std::string& vertex, const std::string& fragment, const char* name);
    std::uint32_t compileShader(std::uint32_t stage, const std::string& source, const char* name);
    int uniformLocation(std::uint32_t program, const char* name) const;
    void drawFullscreenTriangle();
    // Image-based light.
    void precomputeIbl();
    void makeCubeTexture(std::uint32_t& texture, int size, bool mipmaps);
    void bakeBrdfLut(std::uint32_t program);
    void renderCubeFaces(std::uint32_t program, std::uint32_t cube, int size, int level);
    void prefilterPass(std::uint32_t program, std::uint32_t cube, int size, int level);
    void irradiancePass(std::uint32_t program, std::uint32_t cube, int size, int level);
    // Upload.
    GpuMesh& meshBuffers(const scene::Scene& scene, int mesh, std::map<std::uint64_t, GpuMesh>& table);
    void deleteMeshes(std::map<std::uint64_t, GpuMesh>& table);
    // Items.
    void setCullMatrix(const float* viewProj);
    bool isCulled(const DrawItem& item) const;
    void drawItems(std::uint32_t program, bool depthOnly, bool blended);
    void drawItem(const DrawItem& item, std::uint32_t& boundVao, int firstIndex, int indexCount);
    void drawDepthPrepass(const FrameMatrices& m, bool cutaway);
    // Targets and passes of the frame.
    void resizeTargets(int width, int height, int samples, bool ssao);
    void makeColorTarget(RenderTarget& target, int width, int height, std::uint32_t internal, std::uint32_t format,
                         std::uint32_t type);
    void makeDepthNormalTarget(int width, int height);
    void makeLuminanceTarget();
    void deleteTarget(RenderTarget& target);
    void deleteFrameTargets();
    FrameMatrices frameMatrices(const FrameInput& frame);
    void renderSsao(const FrameInput& frame, const FrameMatrices& m);
    void setContactLight(std::uint32_t program, const FrameMatrices& m);
    void sceneColorPass(const FrameInput& frame, const FrameMatrices& m, bool ao);
    void drawMainPass(const FrameInput& frame, const FrameMatrices& m, bool ao, bool cutaway, bool prez);
    void setUnlitDefaults(std::uint32_t program);
    void composeFrame(const FrameInput& frame);
    ToneValues toneValues(const FrameInput& frame) const;
    void setToneUniforms(std::uint32_t program, const FrameInput& frame);
    // Sun shadow.
    void makeSunShadowMap();
    void renderSunShadow(const Box3& bounds);
    void drawSunCaps(const Box3& bounds);
    void setSunShadowUniforms(std::uint32_t program, bool shadows);
    // Timing.
    void beginStage(int stage);
    void endStage();
    void collectTimings();

    Float3 sectionColor{0.33F, 0.31F, 0.28F};
    bool cullOn = false;
    std::array<float, 16> cullViewProj{};
    QOpenGLFunctions_3_3_Core* gl = nullptr;
    std::string deviceInfoText;
    bool ready = false;
    float maxAnisotropy = 0.0F;
    int maxSamples = 0;
    std::uint32_t fullscreenVao = 0;
    std::uint32_t whiteTexture = 0;
    std::map<std::uint64_t, GpuMesh> meshCache;
    std::vector<std::uint32_t> colorTextures;
    std::vector<std::uint32_t> dataTextures;
    std::vector<DrawItem> drawList;  ///< the draw list, door and window parts last
    bool sunShadowDirty = true;
    int highlightMesh = -1;
    std::uint32_t prezProgram = 0;
    std::uint32_t mainEqProgram = 0;
    std::uint32_t mainProgram = 0;
    std::uint32_t shadowProgram = 0;
    std::uint32_t depthNormalProgram = 0;
    std::uint32_t luminanceProgram = 0;
    std::uint32_t ssaoProgram = 0;
    std::uint32_t blurProgram = 0;
    std::uint32_t tonemapProgram = 0;
    std::uint32_t envCube = 0;
    std::uint32_t prefilterCube = 0;
    std::uint32_t irradianceCube = 0;
    std::uint32_t brdfLut = 0;
    int prefilterLods = 5;
    std::uint32_t sunShadowFbo = 0;
    std::uint32_t sunShadowMap = 0;
    Mat4 sunViewProj;
    float sunShadowTexel = 0.005F;
    float sunShadowDepth = 10.0F;
    RenderTarget sceneTarget;
    RenderTarget resolveTarget;
    RenderTarget depthNormalTarget;
    RenderTarget ssaoTarget;
    RenderTarget ssaoBlurTarget;
    bool ssaoTargets = false;
    float envIntensity = 0.8F;
    float lampGain = 1.0F;
    scene::Daylight daylight;
    bool autoExposure = true;
    float exposureComp = 0.0F;
    float ev = 7.0F;
    RenderTarget luminanceTarget;
    Float3 whiteBalance{1.0F, 1.0F, 1.0F};
    Float3 envTint{1.0F, 1.0F, 1.0F};
    std::uint32_t prefilterProgram = 0;
    scene::Environment environment;
    std::vector<std::pair<scene::Float3, scene::Float3>> roomBoxes;
    bool outdoor = false;  ///< daylight enters through windows: the sun map gets roof caps
    Float3 sunDir{0.0F, 1.0F, 0.0F};
    Float3 fillDir{0.0F, 1.0F, 0.0F};
    Float3 sunColor{0.0F, 0.0F, 0.0F};
    Float3 fillColor{0.0F, 0.0F, 0.0F};
    float sunSoft = 0.05F;
    std::uint32_t landVao = 0;  ///< roof cap geometry of the sun shadow
    std::uint32_t landVbo = 0;
    std::uint32_t shadowRawSampler = 0;
    std::array<float, 16> invViewProj{};
    Vec3 eye;
    bool volumeSupported = false;  ///< more than 16 texture units: the main programs sample the bounce volume
    int activeMirror = -1;  ///< the mirror rendered this frame, −1 none
    PickIndex pickIndex;
    bool gpuTimingOn = false;
    int timingSlot = 0;
    std::array<std::array<std::uint32_t, kStageCount>, 3> timerQueries{};
    std::array<std::array<bool, kStageCount>, 3> timerPending{};
    std::array<double, kStageCount> stageMs{};
};

}  // namespace qor::viewport
