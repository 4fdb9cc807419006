// Parametric furniture drawn as closed boxes: carcass, fronts, mirror fronts, worktop and metal
// fittings, each kind with its material and pictures running along the longer side of each face.
#include <cmath>

#include "estimate/material_library.h"
#include "model/asset.h"
#include "model/object.h"
#include "room/furniture.h"
#include "room/furniture_price.h"
#include "room/object_geometry.h"
#include "scene/build/builder.h"
#include "scene/build/materials.h"

namespace qor::scene::detail {
namespace {

using Vec = std::array<double, 3>;

// One face of a part box: outward normal, the two in-plane axes and corner selectors (0 low, 1 high
// per axis) for the corners 0-3.
struct BoxFace {
    Vec normal;
    int a;
    int b;
    int corners[4][3];
};

constexpr BoxFace kFaces[] = {
    {{0, 0, 1}, 0, 1, {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}},     // top
    {{0, 0, -1}, 0, 1, {{0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}}},    // bottom
    {{0, -1, 0}, 0, 2, {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}},    // front
    {{0, 1, 0}, 0, 2, {{1, 1, 0}, {0, 1, 0}, {0, 1, 1}, {1, 1, 1}}},     // back
    {{-1, 0, 0}, 1, 2, {{0, 1, 0}, {0, 0, 0}, {0, 0, 1}, {0, 1, 1}}},    // left
    {{1, 0, 0}, 1, 2, {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}}},     // right
};

// The picture repeat of a library material in mm; 1000 when it has none that can be used.
double textureSize(const model::Catalog* catalog, const std::string& id)
{
    const model::LibraryMaterial* lib = catalog && !id.empty() ? model::findMaterial(*catalog, id) : nullptr;
    return lib && std::isfinite(lib->textureSizeMm) && lib->textureSizeMm > 0.0 ? lib->textureSizeMm : 1000.0;
}

// The materials and picture sizes of the part kinds of one object.
struct FurnitureLook {
    int carcass = -1;
    int front = -1;
    int top = -1;
    int fittings = -1;
    int mirror = -1;
    double sObject = 1000.0;
    double sFront = 1000.0;
    double sTop = 1000.0;
};

FurnitureLook furnitureLook(Builder& b, const model::Object& object, const model::Furniture& options)
{
    FurnitureLook look;
    look.carcass = b.objectFinish >= 0
                       ? b.objectFinish
                       : b.flat("furniture:carcass", "Корпус мебели · белый мат", 0xEEEBE5, 0.6F, 0.0F);
    look.front = options.frontMaterial.empty() ? look.carcass
                                               : b.finishMaterial(options.frontMaterial, options.frontColor);
    look.top = options.topMaterial.empty() ? look.carcass : b.finishMaterial(options.topMaterial, options.topColor);
    const int metal = b.objectMetal >= 0
                          ? b.objectMetal
                          : b.flat("furniture:metal", "Ручки · сталь сатин", 0xC4C6C8, 0.32F, 1.0F);
    look.fittings = b.surfaced(metal);
    look.mirror = b.flat("furniture:mirror", "Зеркало", 0xE4E8EA, 0.02F, 1.0F);
    look.sObject = textureSize(b.catalog, object.finishMaterial);
    look.sFront = textureSize(b.catalog, options.frontMaterial);
    look.sTop = textureSize(b.catalog, options.topMaterial);
    // Laundry columns and counters without their own finish take the look of their fronts or top.
    if (object.finishMaterial.empty()) {
        if (options.type == "laundry" && !options.frontMaterial.empty()) {
            look.carcass = look.front;
            look.sObject = look.sFront;
        }
        if (options.type == "laundry_counter" && !options.topMaterial.empty()) {
            look.carcass = look.top;
            look.sObject = look.sTop;
        }
    }
    return look;
}

}  // namespace

void Builder::addFurniture(const model::Object& object, const model::Asset& asset)
{
    const model::Furniture options = model::effectiveFurniture(object, asset);
    const std::array<double, 3> size = model::objectSize(object, asset);
    if (size[0] <= 0.0 || size[1] <= 0.0 || size[2] <= 0.0) return;
    const FurnitureLook look = furnitureLook(*this, object, options);
    const Vec k{asset.size[0] > 0.0 ? asset.size[0] / size[0] : 1.0, asset.size[1] > 0.0 ? asset.size[1] / size[1] : 1.0,
                asset.size[2] > 0.0 ? asset.size[2] / size[2] : 1.0};
    static constexpr int kOrder[2][6] = {{0, 1, 2, 0, 2, 3}, {0, 2, 1, 0, 3, 2}};
    const int* order = kOrder[object.mirrored ? 1 : 0];
    for (const model::FurniturePart& part : model::furnitureParts(options, size)) {
        int id = look.carcass;
        double repeat = look.sObject;
        switch (part.kind) {
        case model::FurniturePartKind::Front:
            id = look.front;
            repeat = options.frontMaterial.empty() ? look.sObject : look.sFront;
            break;
        case model::FurniturePartKind::Top:
            id = look.top;
            repeat = options.topMaterial.empty() ? look.sObject : look.sTop;
            break;
        case model::FurniturePartKind::Metal: id = look.fittings; break;
        case model::FurniturePartKind::Mirror: id = look.mirror; break;
        default: break;
        }
        Mesh& mesh = scene.meshes[static_cast<std::size_t>(id)];
        const std::size_t firstVertex = mesh.positions.size() / 3;
        const std::size_t firstIndex = mesh.indices.size();
        const Vec lo{part.x0, part.y0, part.z0};
        const Vec hi{part.x1, part.y1, part.z1};
        for (const BoxFace& face : kFaces) {
            // Pictures run along the longer of the face's two sides.
            const bool alongA = hi[face.a] - lo[face.a] >= hi[face.b] - lo[face.b];
            const int uAxis = alongA ? face.a : face.b;
            const int vAxis = alongA ? face.b : face.a;
            for (int j = 0; j < 6; ++j) {
                const int* sel = face.corners[order[j]];
                const Vec c{sel[0] ? hi[0] : lo[0], sel[1] ? hi[1] : lo[1], sel[2] ? hi[2] : lo[2]};
                addObjectCorner(mesh, object, asset, {c[0] * k[0], c[1] * k[1], c[2] * k[2]}, face.normal,
                                static_cast<float>(c[static_cast<std::size_t>(uAxis)] / repeat),
                                static_cast<float>(c[static_cast<std::size_t>(vAxis)] / repeat));
            }
        }
        if (scene.materials[static_cast<std::size_t>(id)].normalTex >= 0) mesh.computeTangents(firstVertex, firstIndex);
    }
}

}  // namespace qor::scene::detail
