#pragma once
// Turning the immutable 3D scene into the trace scene of one photo render: decoded textures with
// their mip chains, materials, split triangles with their hierarchy, lamps, mesh lights and the
// environment with its sun disc, landscape backdrop and window portals.

#include <cstdint>
#include <string>
#include <vector>

#include "pathtrace/photo_records.h"
#include "pathtrace/trace_scene.h"

namespace qor::scene {
struct Environment;
struct LinearImage;
}  // namespace qor::scene

namespace qor::pathtrace {

/// A vertex while long triangles are split.
struct TraceVertex {
    V3 p;
    V3 n;
    float uv[2] = {0.0F, 0.0F};
    V3 tangent;
    float sign = 0.0F;  ///< tangent handedness; 0 without a tangent frame
};

/// The whole preparation; only the environment step writes the warning.
void prepareTraceScene(const scene::Scene& scene, const ImageDecoder& decoder, const FileReader& reader,
                       TraceScene& out, std::string& warning);

/// Decodes every texture once as colour and once more as data where a material uses it so; the
/// two maps give the trace texture of each scene texture (−1 for none).
void decodeTextures(const scene::Scene& scene, const ImageDecoder& decoder, TraceScene& out,
                    std::vector<int>& colorIndex, std::vector<int>& dataIndex);
/// Index of the new trace texture, −1 when the picture cannot be used.
int decodeTexture(const scene::Scene& scene, const ImageDecoder& decoder, std::size_t index, bool colour,
                  TraceScene& out);
void convertMaterials(const scene::Scene& scene, const std::vector<int>& colorIndex,
                      const std::vector<int>& dataIndex, TraceScene& out);
/// Triangles of every usable mesh, split to edges of at most 0.35 m, and the hierarchy over them.
void convertMeshes(const scene::Scene& scene, TraceScene& out);
void splitTriangle(const TraceVertex& a, const TraceVertex& b, const TraceVertex& c, V3 ng, int material,
                   float density, TraceScene& out, int depth);
TraceVertex midVertex(const TraceVertex& a, const TraceVertex& b);
void convertLights(const scene::Scene& scene, TraceScene& out);
/// The studio key and fill lights of the environment, in proportion to its sky as in the 3D view.
void addStudioLights(const scene::Environment& env, TraceScene& out);
/// The colour and radiance of the wall bodies' sawn ends, after the environment and lights are in.
void lightSections(const scene::Environment& env, TraceScene& out);

/// Environment map, sun disc, backdrop, selection weight and portals; never fails.
void assembleEnvironment(const scene::Scene& scene, const ImageDecoder& decoder, const FileReader& reader,
                         TraceScene& out, std::string& warning);
void loadBackdrop(const scene::Environment& env, const ImageDecoder& decoder, const FileReader& reader,
                  TraceScene& out, std::string& warning);
bool loadViewPicture(const scene::Environment& env, const ImageDecoder& decoder, const FileReader& reader,
                     scene::LinearImage& picture);
/// The window portals, largest first, at most 16.
void buildPortals(const scene::Scene& scene, TraceScene& out);

}  // namespace qor::pathtrace
