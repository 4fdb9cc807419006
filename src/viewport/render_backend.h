#pragma once
// The renderer under the 3D view, as the OpenGL widget sees it: one frame's input, the switches of a
// frame, and the operations the widget calls with its context current. GL names are plain integers
// here, so this header needs no OpenGL header.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "geom/orbit_camera.h"

namespace qor::scene {
struct Environment;
struct Scene;
}  // namespace qor::scene

namespace qor::viewport {

/// The GPU time of one stage of a frame.
struct StageTiming {
    std::string name;
    double ms = 0.0;
};

/// The switches of one frame, at the values the 3D view starts from.
struct ViewOptions {
    bool sunShadows = true;
    bool ssao = true;
    bool lampShadows = true;
    float air = 1.0F;  ///< air density, 0 = off
    bool glow = true;
    int samples = 4;   ///< requested multisampling
    bool draft = false;  ///< the camera is moving: ambient occlusion is skipped
    double exposure = 1.1;  ///< manual exposure factor
    int highlightMesh = -1;
    bool cutaway = true;
    std::array<float, 3> studioKey{0.965F, 0.953F, 0.933F};    ///< sRGB
    std::array<float, 3> studioFloor{0.72F, 0.70F, 0.66F};     ///< sRGB
    bool idPass = true;  ///< draw the id buffer, the selection and the probes
    std::vector<std::uint32_t> selectedIds;
    std::vector<std::uint32_t> hoveredIds;
    std::array<float, 3> selectColor{0.18F, 0.43F, 0.92F};
    std::array<float, 3> haloColor{0.957F, 0.949F, 0.933F};

    friend bool operator==(const ViewOptions&, const ViewOptions&) = default;
};

/// What the widget hands over for every frame.
struct FrameInput {
    std::uint64_t framebuffer = 0;  ///< where the finished frame goes
    int width = 0;                  ///< device pixels
    int height = 0;
    OrbitCamera camera;
    Box3 sceneBounds;               ///< metres; empty when min x > max x
    ViewOptions view;
    std::vector<std::array<std::int32_t, 2>> probePoints;  ///< device pixels read back from the id buffer
    /// A frame of the view on screen: on a renderer too slow for the window's thread it may be drawn
    /// in slices, or at a lower scale while moving. Snapshots and offer frames leave it off.
    bool live = false;
    bool moving = false;  ///< the camera or a dragged object moves
};

/// The matrices of one rendered view, column-major as glUniformMatrix4fv takes them untransposed.
struct FrameMatrices {
    std::array<float, 16> viewProj{};
    std::array<float, 16> proj{};
    std::array<float, 16> invProj{};
    std::array<float, 16> view{};
    Vec3 eye;
    double nearPlane = 0.02;
    double farPlane = 100.0;
};

/// A framebuffer with its attachments; 0 = none.
struct RenderTarget {
    std::uint32_t framebuffer = 0;
    std::uint32_t color = 0;
    std::uint32_t depth = 0;
    int width = 0;
    int height = 0;
    int samples = 0;
};

/// The picture a live frame put on the view: the camera and size in device pixels of the frame it
/// was drawn for, stretched over the view when the sizes differ. A width of 0: the frame's own.
struct ShownPicture {
    OrbitCamera camera;
    int width = 0;
    int height = 0;
};

/// The renderer interface; every operation but the destructor runs with the widget's context current.
class IRenderBackend {
public:
    virtual ~IRenderBackend() = default;
    /// Checks the driver and builds what frames need; false with the reason in error.
    virtual bool initialize(std::string& error) = 0;
    /// Uploads a scene for drawing from the next frame on.
    virtual void setScene(const scene::Scene& scene) = 0;
    /// Lets any picture kept of the scenes before go: the view gets none until a frame of the next
    /// scene is drawn, as when another project's scene comes, which no picture of the last may stand for.
    virtual void forgetPicture() {}
    /// Decodes and uploads the scene's pictures within a budget; true when nothing is left.
    virtual bool pumpUploads(const scene::Scene& scene, double budgetMs) { return true; }
    /// Re-binds the draw list to new geometry of the same meshes; false when it does not fit.
    virtual bool updateGeometry(const scene::Scene& scene) = 0;
    /// Draws one frame into the input's framebuffer.
    virtual void render(const FrameInput& frame) = 0;
    /// Draws the next slices of a frame (bands of the screen, pass by pass) into the input's
    /// framebuffer for about the budget; restart begins the frame anew, as does any other call that
    /// changes what it draws. True when the frame is finished: the same picture render() draws.
    virtual bool renderSlice(const FrameInput& frame, bool restart, double budgetMs)
    {
        (void)restart;
        (void)budgetMs;
        render(frame);
        return true;
    }
    /// The pick id at a device pixel of the last frame (y from the top); 0 for nothing or outside.
    virtual std::uint32_t pickAt(int x, int y) = 0;
    /// The size in device pixels of the frame whose id buffer pickAt() reads, which may be a frame of
    /// a lower scale than the view; 0 × 0 when there is none or the backend does not say.
    virtual std::array<int, 2> pickSize() const { return {0, 0}; }
    /// The pick ids read back at the last frame's probe points; false when none are available.
    virtual bool readPick(std::vector<std::uint32_t>& ids) { return false; }
    /// Replaces the overlay lines: two points a segment, four colour and three normal floats a segment.
    virtual void setOverlayLines(const std::vector<std::array<double, 3>>& points, const std::vector<float>& colors,
                                 const std::vector<float>& normals) = 0;
    /// Replaces the lighting environment when only the lighting settings changed.
    virtual void setEnvironment(const scene::Environment& environment) = 0;
    /// Deletes every GL object; the backend can be initialised again afterwards.
    virtual void release() = 0;
    /// The driver's renderer and version text.
    virtual std::string deviceInfo() const = 0;
    /// Frames of a moving view are drawn at a lower scale: the view draws again once it rests.
    virtual bool scalesMotion() const { return false; }
    /// Background work still changes the picture.
    virtual bool isBusy() const { return false; }
    /// The view's framebuffer gets a picture of the scene, perhaps an older or a lower-scale one,
    /// rather than a blank while the first frame is drawn in slices.
    virtual bool showsPicture() const { return true; }
    /// The picture the last live frame put on the view: an older frame's while that one is drawn in
    /// slices, which the view's overlays are drawn with.
    virtual ShownPicture shownPicture() const { return {}; }
    /// Another frame is wanted at once.
    virtual bool wantsRefine() const { return false; }
    /// Does a slice of the background work between frames, with the context current; true when the
    /// next frame may draw a picture other than the last one's.
    virtual bool refine() { return true; }
    /// Blocks until the bounce-light bake of the current scene is finished and uploaded.
    virtual void waitBounceBake() {}
    /// Switches the GPU stage timing on or off.
    virtual void setGpuTiming(bool on) {}
    /// The nine stage times in stage order; empty while timing is off.
    virtual std::vector<StageTiming> timings() const { return {}; }
};

/// A new OpenGL 3.3 backend, not yet initialised; makes no GL call.
std::unique_ptr<IRenderBackend> makeGlBackend();

}  // namespace qor::viewport
