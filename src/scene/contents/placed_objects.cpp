// One placed catalogue object into the scene: its context for the material choices, its geometry
// (furniture boxes, its model, or a substitute box) and the ranges that picking and the cutaway use.
#include "estimate/material_library.h"
#include "model/asset.h"
#include "model/object.h"
#include "room/object_geometry.h"
#include "scene/build/builder.h"
#include "scene/model/loaded_model.h"
#include "scene/build/materials.h"
#include "scene/model/model_materials.h"

namespace qor::scene::detail {
namespace {

using Vec = std::array<double, 3>;

// The faces of the substitute box: normal and corners as (x sign, y at back, z at top) selectors.
struct BoxSide {
    Vec normal;
    int corners[4][3];  ///< x: −1 left, 1 right; y: 0 front, 1 back; z: 0 bottom, 1 top
};

constexpr BoxSide kSides[] = {
    {{0, 0, 1}, {{-1, 0, 1}, {1, 0, 1}, {1, 1, 1}, {-1, 1, 1}}},   // top
    {{0, 0, -1}, {{-1, 1, 0}, {1, 1, 0}, {1, 0, 0}, {-1, 0, 0}}},  // bottom
    {{0, -1, 0}, {{-1, 0, 0}, {1, 0, 0}, {1, 0, 1}, {-1, 0, 1}}},  // front
    {{0, 1, 0}, {{1, 1, 0}, {-1, 1, 0}, {-1, 1, 1}, {1, 1, 1}}},   // back
    {{-1, 0, 0}, {{-1, 1, 0}, {-1, 0, 0}, {-1, 0, 1}, {-1, 1, 1}}},  // left
    {{1, 0, 0}, {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}}},     // right
};

// The object's context for the material factories: surface option, lift, finish, metal and paint key.
void setObjectContext(Builder& b, const model::Object& object, const model::Asset& asset)
{
    b.objectPaintKey.clear();
    b.objectSurface = object.surface;
    b.objectLift = object.pos[2] < 1.0 && model::standsOnFloor(object, asset) ? b.floorFinish : 0.0;
    b.objectFinish = b.finishMaterial(object.finishMaterial, object.finishColor);
    b.objectMetal = b.finishMaterial(object.metalMaterial, object.metalColor);
    const model::LibraryMaterial* lib =
        b.catalog && !object.finishMaterial.empty() ? model::findMaterial(*b.catalog, object.finishMaterial) : nullptr;
    if (lib && lib->category == "paint")
        b.objectPaintKey = object.finishMaterial + "#" + (object.finishColor.empty() ? lib->color : object.finishColor);
}

// Whether the asset's model loads and adds triangles.
bool drawModel(Builder& b, const model::Object& object, const model::Asset& asset)
{
    if (asset.model.empty()) return false;
    std::filesystem::path path;
    if (!b.texturePath(model::TextureRef{asset.model, {}, {}, {}}, path)) return false;
    const std::shared_ptr<const LoadedModel> loaded = b.models->model(path);
    return loaded && b.addModel(object, asset, *loaded);
}

}  // namespace

void Builder::addObject(const model::Object& object)
{
    const model::Asset* asset = catalog ? catalog->findAsset(object.asset) : nullptr;
    if (!asset) return;
    std::vector<std::size_t> before;
    before.reserve(scene.meshes.size());
    for (const Mesh& mesh : scene.meshes) before.push_back(mesh.indices.size());
    setObjectContext(*this, object, *asset);
    if (asset->kind == "furniture")
        addFurniture(object, *asset);
    else if (!drawModel(*this, object, *asset))
        addBox(object, *asset);
    // Records: one range per mesh the object drew into; wall-hung objects hide together in the cutaway,
    // what stands on the floor or on a solid that stays drawn stays.
    const bool stays = model::standsOnFloor(object, *asset) || objectGroup == kObjectStays;
    const int group = objectGroup >= 0 ? objectGroup : static_cast<int>(scene.cutRanges.size());
    objectGroups[object.id] = stays ? kObjectStays : group;
    for (std::size_t i = 0; i < scene.meshes.size(); ++i) {
        const std::size_t from = i < before.size() ? before[i] : 0;
        const std::size_t to = scene.meshes[i].indices.size();
        if (to <= from) continue;
        const int mesh = static_cast<int>(i);
        const int first = static_cast<int>(from);
        const int count = static_cast<int>(to - from);
        scene.objectParts.push_back({roomId, object.id, mesh, first, count});
        if (stays) continue;
        CutRange range;
        range.mesh = mesh;
        range.firstIndex = first;
        range.indexCount = count;
        range.group = group;
        range.grouped = true;
        scene.cutRanges.push_back(range);
    }
}

void Builder::addBox(const model::Object& object, const model::Asset& asset)
{
    int body = objectFinish >= 0 ? objectFinish : objectMetal;
    if (body < 0)
        body = material("asset:" + asset.id, [&] {
            Material m;
            m.name = asset.name;
            m.skuId = asset.id;
            m.color = rgbColor(hexColor(asset.color, 0xF5F5F2));
            m.roughness = 0.25F;
            return m;
        });
    body = surfaced(body);
    const bool mirror = asset.kind == "mirror";
    const int glass =
        mirror ? material("asset:" + asset.id + ":mirror", [&] { return modelMirrorMaterial(asset); }) : -1;
    const double w = asset.size[0] / 2.0;
    const double d = asset.size[1];
    const double h = asset.size[2];
    static constexpr int kOrder[2][6] = {{0, 1, 2, 0, 2, 3}, {0, 2, 1, 0, 3, 2}};
    const int* order = kOrder[object.mirrored ? 1 : 0];
    for (const BoxSide& side : kSides) {
        Mesh& mesh = scene.meshes[static_cast<std::size_t>(mirror && side.normal[1] < -0.5 ? glass : body)];
        for (int j = 0; j < 6; ++j) {
            const int* c = side.corners[order[j]];
            addObjectCorner(mesh, object, asset, {c[0] * w, c[1] ? 0.0 : -d, c[2] ? h : 0.0}, side.normal, 0.0F, 0.0F);
        }
    }
}

}  // namespace qor::scene::detail
