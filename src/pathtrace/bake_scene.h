#pragma once
// The lean scene of the 3D view's bounce-light bake: the opaque triangles with their normals and
// materials, the lit lamps inside room boxes, and those rooms.

#include <cstdint>
#include <memory>
#include <vector>

#include "pathtrace/bvh.h"

namespace qor::scene {
struct Scene;
}

namespace qor::pathtrace {

/// One lit lamp inside one kept room box.
struct BounceLight {
    V3 position;
    V3 direction{0.0F, 1.0F, 0.0F};
    V3 power;  ///< luminance-weighted power, the same in all three components
    V3 axis;   ///< rectangles: the long axis times its half length; else zero
    std::int32_t type = 0;
    std::vector<float> profile;
    std::int32_t room = 0;
};

/// What the bounce bake traces.
struct BakeScene {
    std::vector<TriGeo> triangles;  ///< emptied (capacity kept) once the hierarchy is built
    Bvh bvh;
    std::vector<V3> triNormals;
    std::vector<std::int32_t> triMaterials;
    std::vector<std::uint8_t> doubleSided;
    std::vector<V3> materialAlbedo;
    std::vector<BounceLight> lights;
    std::vector<Box> roomBoxes;  ///< the rooms holding a lit lamp, in scene order
    float maxDistance = 10.0F;
};

/// The bake scene of a 3D scene; albedo holds three linear floats per material (it may be
/// shorter). Null when no room box holds a lit lamp.
std::unique_ptr<BakeScene> buildTraceScene(const scene::Scene& scene, const std::vector<float>& albedo);

}  // namespace qor::pathtrace
