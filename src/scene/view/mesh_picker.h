#pragma once
// The ray caster over all meshes of a built scene that picking, hovering and placing in the 3D view
// use on every mouse move. It honours the cutaway, back faces of closed meshes and overhead faces.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "scene/build/scene.h"

namespace qor::scene {

/// A ray in scene metres; distances are multiples of the direction, which need not be unit length.
struct Ray {
    std::array<double, 3> origin{};
    std::array<double, 3> direction{};
};

/// The nearest hit of a ray; mesh −1 and all else 0 when nothing was hit.
struct RayHit {
    int mesh = -1;
    std::uint64_t triangle = 0;  ///< index position / 3
    double distance = 0.0;
    std::array<double, 3> point{};
    std::array<double, 3> normal{};  ///< unit geometric normal, turned to face the ray's origin
};

/// An axis-aligned box in scene metres; starts empty.
struct PickBox {
    std::array<double, 3> min{1e300, 1e300, 1e300};
    std::array<double, 3> max{-1e300, -1e300, -1e300};

    bool empty() const { return max[0] < min[0]; }
    void expand(double x, double y, double z);
};

/// The ray-casting index of one scene.
struct MeshPicker {
    /// What the ray caster needs of one mesh.
    struct Entry {
        const std::vector<float>* positions = nullptr;
        const std::vector<std::uint32_t>* indices = nullptr;
        const std::vector<float>* shellNormals = nullptr;  ///< per vertex the wall's outward (x, z); wall shells only
        PickBox box;
        bool oriented = false;  ///< closed and consistently wound: back faces may be culled
        bool wallShell = false;
        bool overhead = false;
        std::vector<CutRange> cuts;  ///< the scene's cut ranges of this mesh, in scene order
        std::vector<PickBox> chunks;  ///< boxes of consecutive runs of triangles, to skip them whole
        std::vector<std::int32_t> cutOf;  ///< per triangle the first of `cuts` holding it, −1 none
    };

    std::vector<Entry> entries;  ///< one per mesh, in mesh order
    PickBox bounds;              ///< of all meshes with a non-empty box
    std::shared_ptr<const std::vector<Mesh>> meshes;  ///< keeps the meshes alive

    /// Shares the scene and rebuilds the entries from its meshes.
    void setScene(const std::shared_ptr<const Scene>& scene);
    /// Keeps a private copy of the scene's meshes and rebuilds the entries from it.
    void setScene(const Scene& scene);
    /// The nearest accepted hit of the ray.
    RayHit raycastMeshes(const Ray& ray, bool cullBackFaces, bool cutaway) const;
};

}  // namespace qor::scene
