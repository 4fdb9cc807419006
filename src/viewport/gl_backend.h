#pragma once
// The OpenGL 3.3 core implementation of the render backend. One object per widget; every GL object
// it makes is a plain name it owns, 0 when absent, deleted only by release with the context current.
// Its functions are defined over the gl_*.cpp files by concern (start-up, frame, programs, image-based
// light, upload, items, targets, ambient occlusion, sun shadow, tone, timing).

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "scene/build/scene.h"
#include "scene/light/lighting_environment.h"
#include "viewport/draw_item.h"
#include "viewport/frame_pace.h"
#include "viewport/pick_index.h"
#include "viewport/render_backend.h"

class QImage;
class QOpenGLFunctions_3_3_Core;

namespace qor::viewport {

/// The nine GPU timing stages, in frame order.
inline constexpr int kStageCount = 9;
/// Edge of the sun shadow map in texels.
inline constexpr int kSunShadowSize = 2048;
/// Lights of the light list, lamps first.
inline constexpr int kMaxLights = 32;
/// Room bounce boxes.
inline constexpr int kMaxBounce = 8;
/// Samples of a lamp's angular profile, one a degree.
inline constexpr int kProfileSamples = 181;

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
/// The selection programs "id", "outline" and "ghost".
std::vector<ProgramSource> selectionProgramSources();
/// The "lamp-dist" program of the lamp distance cubes.
ProgramSource lampDistSource();
/// The optional programs of air, glow and their mix.
std::vector<ProgramSource> postProgramSources();
/// The image-based lighting programs "env", "prefilter", "irradiance" and "brdf".
std::vector<ProgramSource> iblProgramSources();
/// The sun shadow view for the bounds and the key light direction.
SunShadowFit fitSunShadow(const Box3& bounds, const Float3& sunDir);
/// Appends one horizontal quad at height y as two triangles (18 floats).
void appendCapQuad(std::vector<float>& out, float x0, float x1, float z0, float z1, float y);
/// The roof caps over the room boxes, or over the bounds when there are none.
std::vector<float> sunCapVertices(const std::vector<std::pair<scene::Float3, scene::Float3>>& roomBoxes,
                                  const Box3& bounds);
/// Appends each doorway's quad as two triangles (18 floats), closing it to the sun at the wall face away
/// from it.
void appendDoorwayQuads(std::vector<float>& out, const std::vector<scene::Doorway>& doorways, const Float3& sunDir);

struct GlBackend final : IRenderBackend {
    struct TexJobs;    ///< the decode pool and its results (gl_textures.h)
    struct TexResult;  ///< one decoded picture (gl_textures.h)
    struct BounceBake;  ///< a bounce-light bake shared with its thread (gl_bounce.cpp)
    /// One entry of the scene's textures: its key and whether a copy without sRGB decoding is needed.
    struct TextureSlot {
        std::string key;
        bool needsData = false;
    };
    /// The GPU side of one texture key.
    struct CachedTexture {
        std::uint32_t color = 0;
        std::uint32_t data = 0;
        Float3 average{1.0F, 1.0F, 1.0F};
    };
    /// The content key of encoded bytes, kept with the bytes so that their address stays theirs.
    struct KeyEntry {
        std::shared_ptr<const std::vector<std::uint8_t>> bytes;
        std::string key;
    };
    /// A flat mirror: unit normal n, offset d (n·p = d) and the box of its faces.
    struct MirrorPlane {
        Vec3 normal;
        double offset = 0.0;
        Box3 box;
    };

    ~GlBackend() override;
    bool initialize(std::string& error) override;
    void setScene(const scene::Scene& scene) override;
    bool updateGeometry(const scene::Scene& scene) override;
    void render(const FrameInput& frame) override;
    bool renderSlice(const FrameInput& frame, bool restart, double budgetMs) override;
    void release() override;
    std::string deviceInfo() const override { return deviceInfoText; }
    void setGpuTiming(bool on) override;
    std::vector<StageTiming> timings() const override;
    bool pumpUploads(const scene::Scene& scene, double budgetMs) override;
    std::uint32_t pickAt(int x, int y) override;
    std::array<int, 2> pickSize() const override
    {
        return idValid ? std::array<int, 2>{idTarget.width, idTarget.height} : std::array<int, 2>{0, 0};
    }
    bool readPick(std::vector<std::uint32_t>& ids) override;
    void setOverlayLines(const std::vector<std::array<double, 3>>& points, const std::vector<float>& colors,
                         const std::vector<float>& normals) override;
    void setEnvironment(const scene::Environment& environment) override;
    bool wantsRefine() const override;
    bool isBusy() const override;
    bool refine() override;
    void waitBounceBake() override;

    // Bounce-light volume.
    void startBounceBake(const scene::Scene& scene);
    void collectBounceBake();
    void uploadBounceVolume();
    void fillBounceVolume(int nx, int ny, int nz, const float* values);
    void bindBounceVolume(std::uint32_t program);
    void releaseBounce();

    // Textures.
    TexJobs& textureJobs();
    std::string textureKey(const scene::Texture& texture);
    std::vector<TextureSlot> textureSlots(const scene::Scene& scene);
    bool isUploaded(const std::string& key, bool needsData) const;
    double uploadDecoded(const std::string& key, const TexResult& result, bool needsData, double byteBudget);
    std::uint32_t createTexture(const QImage& picture, const std::vector<QImage>& levels, bool srgb);
    void deleteTextures();
    std::shared_ptr<TexResult> takeLandscape(const std::string& path);
    void bindSceneTextures(const scene::Scene& scene);
    // Lights.
    void setupLights(const scene::Scene& scene);
    bool addLight(const Float3& position, const Float3& axis, float kind, float halfAngle, const Float3& color,
                  const Float3* boxMin, const Float3* boxMax, float tangentX);
    void setRoomBounce(const scene::Scene& scene);
    void uploadLampProfiles();
    void updateDaylight();
    void lampExposure();
    void setLightUniforms(std::uint32_t program, bool probe);
    void updateDaylightLights();
    void addWindowLights(const Float3& sun, float sunLevel, float skyFactor);
    // Reflection probe.
    void placeReflectionProbe(const scene::Scene& scene, const Box3& lampBox);
    /// Captures the probe: every face and the prefilter at once while no valid probe is shown and
    /// no budget is given, otherwise one step a call; with a budget, a face goes in bands of rows
    /// that fit it.
    void updateReflectionProbe(double budgetMs = std::numeric_limits<double>::infinity());
    /// The expected time of the capture's next step (a face's least band, or a prefilter step).
    double probeStepMs(double budgetMs) const;
    /// Runs a step of the capture, or its next band; true once the step is done.
    bool runProbeStep(int step, double budgetMs);
    void renderProbeFace(int face, int row, int rows);
    void prefilterProbe(int face, int firstLevel, int lastLevel);
    void setProbeUniforms(std::uint32_t program);
    void ensureProbeTargets();
    void makeProbeCube(std::uint32_t& texture, bool mips);
    // Selection.
    bool createSelectionPrograms(std::string& error);
    void ensureIdTarget(int width, int height);
    void drawIds(const FrameInput& frame, const FrameMatrices& m);
    void requestProbeIds(const std::vector<std::array<std::int32_t, 2>>& points);
    void drawGhostLines(const FrameInput& frame, const FrameMatrices& m);
    bool updateSelectionFlags(const ViewOptions& view);
    /// Draws the selection over the frame; false when nothing is selected, hovered or ghosted.
    bool compositeSelection(const FrameInput& frame);
    void releaseSelection();
    // Lamp shadows.
    void chooseShadowLamps();
    void renderLampShadows();
    void setLampShadowUniforms(std::uint32_t program);
    int contactLightIndex() const;
    void releaseLampShadows();
    // Mirrors.
    void findMirrorPlanes(const scene::Scene& scene);
    void renderMirror(const FrameInput& frame, const Mat4& proj, const Mat4& view);
    void setMirrorUniforms(std::uint32_t program);
    void releaseMirrorTarget();
    // Landscape and glass.
    void setLandscapeUniforms(std::uint32_t program);
    bool loadLandscapePicture(const std::string& name);
    void releaseLandscape();
    void captureBehindGlass(const FrameInput& frame, std::uint32_t program);
    // Air, glow and post mix.
    void buildPostPrograms();
    void ensurePostTargets(int width, int height);
    void makePostTarget(RenderTarget& target, int width, int height, bool mipmapped);
    void renderAir(const FrameInput& frame, const FrameMatrices& m, bool aoDone);
    void renderBright(const FrameInput& frame);
    void renderPostMix(const FrameInput& frame);
    void setPostUniforms(std::uint32_t program);
    void releasePostTargets();
    void releasePostPrograms();

    // Programs.
    bool buildPrograms(std::string& error);
    std::uint32_t linkProgram(const std::string& vertex, const std::string& fragment, const char* name);
    std::uint32_t compileShader(std::uint32_t stage, const std::string& source, const char* name);
    int uniformLocation(std::uint32_t program, const char* name) const;
    void drawFullscreenTriangle();
    // Image-based light.
    /// Makes the lighting tables' textures; their contents follow in steps.
    void startIbl();
    /// Draws steps of the lighting tables within the budget (all of them for an infinite one, at
    /// least one otherwise); true once they are complete.
    bool stepIbl(double budgetMs);
    /// Runs one step; false when there is no such step.
    bool runIblStep(int step);
    void finishIbl();
    void releaseIbl();
    void makeCubeTexture(std::uint32_t& texture, int size, bool mipmaps);
    void bakeBrdfLut();
    void drawCubeFace(std::uint32_t program, std::uint32_t cube, int size, int level, int face);
    void prefilterFace(int level, int face);
    void irradianceFace(int face);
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
    /// The scene target resolved into the resolve target, one colour a pixel; the depth test,
    /// blending, culling and stencil stay as they were, the program and framebuffer do not.
    void resolveScene();
    // Mipmaps drawn by the backend's own programs (gl_mipmaps.cpp).
    /// Gives a 16-bit float texture its levels below the first, left undefined.
    void allocateMipLevels(std::uint32_t texture, int width, int height);
    /// Draws the levels below the first of a mipmapped 2D target.
    void drawMipmaps(const RenderTarget& target);
    /// Draws the levels below the first of a cube on the bound framebuffer.
    void drawCubeMipmaps(std::uint32_t cube, int size);
    void deleteTarget(RenderTarget& target);
    void deleteFrameTargets();
    FrameMatrices frameMatrices(const FrameInput& frame);
    void renderDepthNormals(const FrameInput& frame, const FrameMatrices& m);
    void renderOcclusion(const FrameInput& frame, const FrameMatrices& m);
    void blurOcclusion(const FrameMatrices& m);
    void setContactUniform(std::uint32_t program, const std::array<float, 16>& view);
    void sceneOpaquePass(const FrameInput& frame, const FrameMatrices& m, bool ao);
    void sceneBlendedPass(const FrameInput& frame, const FrameMatrices& m, bool ao);
    void drawMainPass(const FrameInput& frame, const FrameMatrices& m, bool ao, bool cutaway, bool prez);
    std::uint32_t useMainProgram(const FrameInput& frame, const FrameMatrices& m, bool ao, bool cutaway, bool prez);
    void drawOpaque(const FrameInput& frame, const FrameMatrices& m, bool ao, bool cutaway, bool prez);
    void drawBlended(const FrameInput& frame, const FrameMatrices& m, bool ao, bool cutaway, bool prez);
    void measureLuminance(const FrameInput& frame);
    void toneMap(const FrameInput& frame);
    // The frame in steps (gl_frame.cpp).
    void startFrame(const FrameInput& frame);
    /// The time the step is expected to take at once: a band's least rows, the probe's next step,
    /// the budget for a step not yet measured.
    double expectedStepMs(int step, double budgetMs) const;
    bool runFrameStep(int step, double budgetMs);
    void runWholeStep(int step);
    bool stageRuns(int stage) const;
    void finishFrame();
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
    /// The rows a band draws, as the clip space's y from bottom to top: a band skips what lies
    /// wholly above or below it.
    std::array<float, 2> cullRows{-1.0F, 1.0F};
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
    std::uint32_t mipProgram = 0;
    std::uint32_t mipCubeProgram = 0;
    std::uint32_t resolveProgram = 0;
    std::uint32_t envCube = 0;
    std::uint32_t prefilterCube = 0;
    std::uint32_t irradianceCube = 0;
    std::uint32_t brdfLut = 0;
    int prefilterLods = 5;
    int iblStep = -1;  ///< the next step of the lighting tables, −1 when they are complete
    std::array<std::uint32_t, 4> iblPrograms{};  ///< "env", "prefilter", "irradiance", "brdf" while they are made
    std::uint32_t iblFramebuffer = 0;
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
    std::vector<scene::Doorway> doorways;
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
    /// The opaque passes draw a depth pre-pass first. Not on a processor renderer: there most of a
    /// frame is the setup of its triangles, which the pre-pass doubles, and the shading it saves on
    /// hidden surfaces is the smaller share (the bathroom's main pass 1.1 s with it, 0.6-0.7 s without).
    bool prezPays = true;
    bool volumeSupported = false;  ///< more than 16 texture units: the main programs sample the bounce volume
    std::shared_ptr<BounceBake> bounceBake;  ///< running, or finished and not yet collected
    std::uint32_t bounceVolume = 0;
    bool volumeReady = false;  ///< the volume holds a finished bake the shader uses
    Float3 volumeOrigin{0.0F, 0.0F, 0.0F};
    Float3 volumeSize{0.0F, 0.0F, 0.0F};  ///< probe counts
    float volumeCell = 0.25F;
    int activeMirror = -1;  ///< the mirror rendered this frame, −1 none
    PickIndex pickIndex;
    bool gpuTimingOn = false;
    int timingSlot = 0;
    std::array<std::array<std::uint32_t, kStageCount>, 3> timerQueries{};
    std::array<std::array<bool, kStageCount>, 3> timerPending{};
    std::array<double, kStageCount> stageMs{};

    // Textures.
    unsigned hardwareThreads = 0;  ///< sizes the decode pool and the binding batches; 0 = ask the system
    std::shared_ptr<TexJobs> texJobs;
    std::map<std::string, CachedTexture> textureCache;
    std::map<const std::uint8_t*, KeyEntry> textureKeys;
    std::set<std::string> failedTextures;
    std::vector<Float3> textureAverages;
    std::uint32_t stagedLandTexture = 0;
    float stagedLandScale = 1.0F;
    std::string stagedLandPath;
    std::uint32_t landTexture = 0;
    float landScale = 1.0F;   ///< brightness normalisation of the landscape on show
    std::string landPath;     ///< the landscape picture name last asked for
    std::string landName;     ///< the panorama path the landscape texture was made for
    Float3 landGain{0.0F, 0.0F, 0.0F};  ///< landscape colour from the daylight, 0 = none wanted
    // Lights.
    std::array<Float4, kMaxLights> lightPos{};
    std::array<Float4, kMaxLights> lightDir{};
    std::array<Float3, kMaxLights> lightColor{};
    std::array<Float4, kMaxLights> lightTangent{};
    std::array<Float3, kMaxLights> lightBoxMin{};
    std::array<Float3, kMaxLights> lightBoxMax{};
    int lightCount = 0;
    int lampShadowCount = 0;
    std::vector<float> lampProfiles;
    std::uint32_t lampProfileTexture = 0;
    int bounceCount = 0;
    std::array<Float3, kMaxBounce> bounceMin{};
    std::array<Float3, kMaxBounce> bounceMax{};
    std::array<Float3, kMaxBounce> bounceColor{};
    std::array<float, kMaxBounce> bounceSky{};
    bool hasLamps = false;
    double lampLumens = 0.0;
    double lampKelvin = 6500.0;
    Float3 lampTint{1.0F, 1.0F, 1.0F};
    Box3 lampBounds;
    std::vector<scene::Portal> windows;
    Float3 mirrorClearColor{0.05F, 0.05F, 0.05F};
    // Reflection probe.
    std::uint32_t probeCaptureCube = 0;
    std::uint32_t probeCube = 0;
    std::uint32_t probeCubeNext = 0;
    std::uint32_t probeDepth = 0;
    bool probeDirty = true;
    bool probeValid = false;
    bool probeAllFaces = false;
    int probeFace = -1;
    static constexpr int kProbeFaces = 6;
    double probePrefilterMs = 0.0;  ///< the last prefilter step's time, 0 = not yet measured
    int probeRow = 0;        ///< rows of the face under way captured so far
    int probeBandRows = 0;   ///< rows of its last band
    std::array<BandCosts, 6> probeCosts{};  ///< what the rows of each face cost in the captures before
    Float3 probeNextPos{};
    Float3 probeNextBoxMin{};
    Float3 probeNextBoxMax{};
    Float3 probePos{};
    Float3 probeBoxMin{};
    Float3 probeBoxMax{};
    // Selection.
    std::uint32_t idProgram = 0;
    std::uint32_t selectCompositeProgram = 0;
    std::uint32_t ghostProgram = 0;
    RenderTarget idTarget;  ///< colour = the id texture, depth = its renderbuffer
    std::uint32_t ghostTexture = 0;
    std::uint32_t flagsTexture = 0;
    std::vector<std::uint8_t> idFlags;
    bool idValid = false;
    std::uint32_t pickBuffer = 0;
    void* pickFence = nullptr;  ///< GLsync
    std::vector<std::uint8_t> pickOutside;
    std::uint64_t pickCount = 0;
    std::uint32_t overlayVao = 0;
    std::uint32_t overlayVbo = 0;
    std::int32_t overlayCount = 0;
    // Lamp shadows.
    std::array<float, kMaxLights> lampShadowSlot{};
    int lampCubeCount = 0;
    bool lampShadowsDirty = true;
    bool lampShadowsOn = true;
    std::array<std::uint32_t, 4> lampCubes{};
    std::uint32_t lampDepth = 0;
    std::uint32_t lampDistProgram = 0;
    // Mirrors.
    std::vector<MirrorPlane> mirrors;
    float mirrorScale = 1.0F;
    RenderTarget mirrorTarget;
    // Glass, air, glow and post mix.
    RenderTarget behindTarget;
    bool behindCopied = false;
    std::uint32_t airProgram = 0;
    std::uint32_t airBlurProgram = 0;
    std::uint32_t brightProgram = 0;
    std::uint32_t postMixProgram = 0;
    RenderTarget airTarget;
    RenderTarget airBlurTarget;
    RenderTarget glowTarget;
    RenderTarget postTarget;
    bool airDone = false;
    bool glowDone = false;
    bool postOn = false;
    // The frame being drawn, in slices or whole.
    FrameInput sliceInput;
    FrameMatrices sliceMatrices;
    bool sliceAo = false;
    bool sliceActive = false;  ///< a sliced frame has steps left
    int sliceStep = 0;         ///< the step under way
    int sliceRow = 0;          ///< rows of the step's band pass drawn so far
    int sliceBandRows = 0;     ///< rows of its last band
    bool stageTimed = false;   ///< the timing stage under way has begun its query
    std::array<BandCosts, 32> stepCosts{};  ///< what the rows of each band step cost in the frames before
    std::array<double, 32> stepMs{};     ///< measured ms of each whole step
};

/// Landscape folders: a landscape or panorama name is opened only when it resolves inside one of them.
void setLandscapeFolders(const std::vector<std::string>& folders);
/// The canonical path of a regular file inside a landscape folder that the name names (relative
/// names are looked up under the folders, absolute ones must lie inside one); empty for anything else.
std::string resolveLandscapePath(const std::string& name);
/// Decimal byte count, ":" and the 64-bit word hash of the bytes.
std::string contentKey(const std::vector<std::uint8_t>& bytes);
/// 4 × 4 reflection across the plane n·p = d.
Mat4 reflectionMatrix(Vec3 n, double d);
/// The clip space's y range (bottom, top) of a band of `rows` rows from `row` up in a picture
/// `height` rows high, half a pixel wider each way.
std::array<float, 2> bandRows(int row, int rows, int height);
/// Möller–Trumbore distance along the ray, −1 for a miss.
double rayTriangle(Vec3 a, Vec3 b, Vec3 c, Vec3 origin, Vec3 direction);

}  // namespace qor::viewport
