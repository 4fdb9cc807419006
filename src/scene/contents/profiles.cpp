// Edge and corner profiles: every piece of the room's trim runs with a catalogue article becomes a
// rectangular bar in the material of its article, and a cutaway item of its own.
#include "estimate/estimate_profiles.h"
#include "model/catalog.h"
#include "model/sku.h"
#include "scene/build/builder.h"
#include "scene/build/materials.h"

namespace qor::scene::detail {
namespace {

using geom::Vec3;

// The vector divided by its length; the vector itself when its length is 0.
Vec3 unit(Vec3 v)
{
    const double l = geom::length(v);
    return l > 0.0 ? v * (1.0 / l) : v;
}

// Skirting is painted like the wall; other profiles are bright metal unless the article gives a
// colour without saying it is metal.
Material profileMaterial(const model::Sku& sku, bool skirting)
{
    Material m;
    m.name = sku.name;
    m.color = rgbColor(hexColor(sku.color, skirting ? 0xF2F0EB : 0xC9CBCD));
    m.roughness = skirting ? 0.6F : 0.35F;
    if (!skirting) m.metallic = sku.material == "metal" || sku.color.empty() ? 0.9F : 0.0F;
    m.doubleSided = true;
    return m;
}

}  // namespace

void Builder::profiles(const model::Room& room)
{
    if (!catalog) return;  // no article can be found
    for (const model::ProfilePiece& piece : model::profilesWithSku(room, *catalog)) {
        const model::Sku* sku = model::findSku(*catalog, piece.sku);
        if (!sku) continue;
        const std::int32_t kind = model::profileKindOf(*sku);
        const bool skirting = kind == model::kProfileSkirting;
        const int m = material("profile:" + sku->id, [&] { return profileMaterial(*sku, skirting); });
        // Thresholds and skirting stand on the floor finish.
        const Vec3 lift{0.0, 0.0, skirting || kind == model::kProfileThreshold ? floorFinish : 0.0};
        const Vec3 a = piece.a + lift;
        const Vec3 b = piece.b + lift;
        const Vec3 u = piece.depth;
        const Vec3 v = piece.width;
        const Vec3 nu = unit(u);
        const Vec3 nv = unit(v);
        const Vec3 nd = unit(b - a);
        const std::size_t first = scene.meshes[static_cast<std::size_t>(m)].indices.size();
        addQuad(m, {a, b, b + v, a + v}, nu * -1.0);
        addQuad(m, {a + u, a + u + v, b + u + v, b + u}, nu);
        addQuad(m, {a, a + u, b + u, b}, nv * -1.0);
        addQuad(m, {a + v, b + v, b + u + v, a + u + v}, nv);
        addQuad(m, {a, a + v, a + u + v, a + u}, nd * -1.0);
        addQuad(m, {b, b + u, b + u + v, b + v}, nd);
        CutRange range;
        range.mesh = m;
        range.firstIndex = static_cast<int>(first);
        range.indexCount = static_cast<int>(scene.meshes[static_cast<std::size_t>(m)].indices.size() - first);
        range.group = -1;
        range.grouped = true;
        scene.cutRanges.push_back(range);
    }
}

}  // namespace qor::scene::detail
