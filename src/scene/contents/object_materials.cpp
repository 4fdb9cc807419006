// Materials chosen for a whole placed object: the polished, satin or brushed variant of its metal
// parts, and library finishes drawn on objects.
#include <string_view>

#include "estimate/material_library.h"
#include "scene/build/builder.h"

namespace qor::scene::detail {
namespace {

struct SurfaceRow {
    std::string_view option;
    float roughness;
    float aniso;
};

constexpr SurfaceRow kSurfaces[] = {{"polished", 0.06F, 0.0F}, {"satin", 0.38F, 0.0F}, {"brushed", 0.16F, 0.4F}};

}  // namespace

int Builder::surfaced(int materialIndex)
{
    if (objectSurface.empty()) return materialIndex;
    if (scene.materials[static_cast<std::size_t>(materialIndex)].metallic < 0.5F) return materialIndex;
    for (const SurfaceRow& row : kSurfaces) {
        if (row.option != objectSurface) continue;
        // The factory runs before the table grows, so the source is still in place.
        return material("surface:" + std::to_string(materialIndex) + ":" + objectSurface, [&] {
            Material variant = scene.materials[static_cast<std::size_t>(materialIndex)];
            variant.roughness = row.roughness;
            variant.aniso = row.aniso;
            return variant;
        });
    }
    return materialIndex;
}

int Builder::finishMaterial(const std::string& id, const std::string& color)
{
    if (id.empty()) return -1;
    const model::LibraryMaterial* lib = catalog ? model::findMaterial(*catalog, id) : nullptr;
    const std::string text = !color.empty() ? color : lib ? lib->color : std::string();
    model::FaceMaterial face;
    face.material = id;
    face.color = text;
    face.library = lib;
    TileFrame unused;
    const int faceIndex = pbr(face, unused);
    return material("object:" + id + "#" + text, [&] {
        Material copy = scene.materials[static_cast<std::size_t>(faceIndex)];
        copy.doubleSided = true;
        return copy;
    });
}

}  // namespace qor::scene::detail
