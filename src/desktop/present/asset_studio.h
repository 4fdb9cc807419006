#pragma once
// A catalogue object staged for its catalogue picture: its model built through the scene builder
// in a throw-away room, lifted into a studio scene with a neutral backdrop chosen by its kind, lit by
// the built-in studio environment, with a camera framed on it; and, for the quick thumbnails, its
// triangles with their colours.

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "geom/vec3.h"
#include "scene/build/scene.h"

namespace qor::model {
struct Asset;
struct Catalog;
}  // namespace qor::model

namespace qor::scene {
struct ModelCache;
}

namespace qor::desktop {

/// The studio of one object; scene coordinates are metres with +Y up.
struct AssetStudio {
    scene::Scene scene;     ///< the object's meshes, the backdrop and the studio environment
    scene::Scene backdrop;  ///< the same backdrop and environment without the object
    geom::Vec3 eye;
    geom::Vec3 target;
    double fovDeg = 20.0;  ///< vertical field of view; the framing uses it horizontally too
    bool wall = false;     ///< the backdrop has a back wall
    bool floor = false;    ///< the backdrop has a floor
    std::vector<std::array<float, 3>> points;  ///< three corners per object triangle; empty: nothing to draw

    /// Frames the camera on the points so that their projection is centred with a margin.
    void fitCamera(geom::Vec3 lo, geom::Vec3 hi);
    /// The same framing over corners given as x, y, z floats one after another in one or more lists:
    /// the camera depends only on which corners there are, not on their order or repetition.
    void fitCamera(geom::Vec3 lo, geom::Vec3 hi, const std::vector<std::span<const float>>& corners);
};

/// One object triangle for the quick thumbnail.
struct PreviewTriangle {
    std::array<float, 3> p0{}, p1{}, p2{};
    std::array<float, 3> normal{};  ///< unit face normal
    std::array<float, 3> color{};   ///< linear RGB of the material's base colour
    float metallic = 0.0F;
};

/// Which backdrop walls an object gets.
struct StudioBackdrop {
    bool wall = false;
    bool floor = false;
};

/// The studio of the asset; a default studio when it has no readable model. Any thread; models
/// come through the cache when one is given.
AssetStudio assetStudio(const model::Asset& asset, const model::Catalog& catalog, const std::vector<std::string>& folders,
                        std::shared_ptr<scene::ModelCache> models = {});
/// The asset's triangles with their colours; empty when it has no usable model. Any thread.
std::vector<PreviewTriangle> assetPreviewTriangles(const model::Asset& asset, const model::Catalog& catalog,
                                                   const std::vector<std::string>& folders,
                                                   std::shared_ptr<scene::ModelCache> models = {});
/// The triangles of the "preview" parts of an asset's preview scene, with their colours; a part
/// whose indices leave its mesh is left out whole.
std::vector<PreviewTriangle> previewSceneTriangles(const scene::Scene& preview);

/// False when a folder holds the model file and it cannot be read; true when no folder has it.
bool modelReadable(const std::string& model, const std::vector<std::string>& folders);
/// The asset alone in a room sized after it, built without walls, slab or lights; without
/// `meshHashes` its meshes are left unhashed, for a scene read once and dropped.
scene::Scene assetPreviewScene(const model::Asset& asset, const model::Catalog& catalog,
                               const std::vector<std::string>& folders, std::shared_ptr<scene::ModelCache> models = {},
                               bool meshHashes = true);
/// The backdrop of the asset's kind.
StudioBackdrop studioBackdrop(const model::Asset& asset);
/// The lowest and highest corner of the points' box; (1e9, …) and (−1e9, …) for none.
std::array<geom::Vec3, 2> pointBounds(const std::vector<std::array<float, 3>>& points);
/// The same box over corners given as x, y, z floats one after another in one or more lists.
std::array<geom::Vec3, 2> pointBounds(const std::vector<std::span<const float>>& corners);
/// The points as one list of x, y, z floats.
std::span<const float> pointFloats(const std::vector<std::array<float, 3>>& points);
/// The forward, right and up directions of a camera at the eye looking at the target.
std::array<geom::Vec3, 3> lookAtBasis(geom::Vec3 eye, geom::Vec3 target);

}  // namespace qor::desktop
