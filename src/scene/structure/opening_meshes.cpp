/*
 * Turns door and window instances into triangle meshes, one per material key, shared by all
 * openings that use that finish. Each opening is split into boxes, each box is appended to the
 * mesh of its material, and the index range the opening takes up in each mesh is recorded, so that
 * its triangles can be found again.
 */
#include "scene/build/builder.h"
#include "scene/structure/openings.h"

namespace qor::scene::detail {
namespace {

using geom::Vec3;

// The six faces of a box as corner quadruples; corner bit 0 is the larger x, bit 1 y, bit 2 z.
constexpr int kBoxFaces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};

Vec3 mean(std::initializer_list<Vec3> points)
{
    Vec3 sum;
    for (const Vec3& p : points) sum = sum + p;
    return sum * (1.0 / static_cast<double>(points.size()));
}

}  // namespace

void appendPieceBox(Mesh& mesh, geom::Vec2 origin, const model::OpeningPlacement& outline,
                    const model::OpeningPart& piece)
{
    std::array<Vec3, 8> c;
    for (std::size_t k = 0; k < 8; ++k) c[k] = model::placementToWorld(outline, piece.corners[k]);
    const Vec3 centre = mean({c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]});
    for (const auto& f : kBoxFaces) {
        Vec3 n = geom::cross(c[f[1]] - c[f[0]], c[f[3]] - c[f[0]]);
        const double len = geom::length(n);
        // A box flattened in some direction has faces without area; they are skipped, since their
        // normal cannot be normalised.
        if (len < 1e-9) continue;
        n = n * (1.0 / len);
        // Wound counter-clockwise seen from outside, the normal pointing away from the box centre.
        const bool flipped = geom::dot(n, mean({c[f[0]], c[f[1]], c[f[2]], c[f[3]]}) - centre) < 0.0;
        if (flipped) n = n * -1.0;
        // Two triangles share the diagonal f[0]–f[2]; swapping f[1] and f[3] reverses both. Face
        // {0, 1, 3, 2} gives 0, 1, 3, 0, 3, 2, or flipped 0, 2, 3, 0, 3, 1.
        const int order[6] = {f[0], flipped ? f[3] : f[1], f[2], f[0], f[2], flipped ? f[1] : f[3]};
        for (const int k : order) pushVertex(mesh, c[static_cast<std::size_t>(k)], origin, n, {0.0, 0.0});
    }
}

void buildOpeningMeshes(const std::vector<OpeningInstance>& instances, const std::map<std::string, double>* openAngles,
                        OpeningMeshes& out)
{
    for (const OpeningInstance& instance : instances) {
        // A copy, so an overriding angle leaves the instance as it was; an opening without an
        // override keeps its own angle.
        model::OpeningOptions style = instance.style;
        if (openAngles) {
            const auto angle = openAngles->find(openingKey(instance));
            if (angle != openAngles->end()) style.openAngle = angle->second;
        }
        // Where this opening's boxes start in each material's mesh.
        std::map<std::string, int> firsts;
        for (const model::OpeningPart& piece : model::openingParts(instance.outline, instance.kind, instance.doorType, style)) {
            const PieceMaterial material = pieceMaterial(static_cast<int>(piece.kind), style);
            auto entry = out.meshes.find(material.key);
            if (entry == out.meshes.end())
                entry = out.meshes.emplace(material.key, std::pair{materialOfPiece(material), Mesh{}}).first;
            Mesh& mesh = entry->second.second;
            // Must come before the box is appended. Later boxes of the same material leave the
            // first start in place.
            firsts.try_emplace(material.key, static_cast<int>(mesh.indices.size()));
            appendPieceBox(mesh, instance.origin, instance.outline, piece);
        }
        for (const auto& [key, first] : firsts) {
            // One range per material is enough because an opening's boxes are all appended before
            // the next opening starts: a mesh growing from 72 to 144 indices gives first 72, count
            // 72.
            const int count = static_cast<int>(out.meshes.at(key).second.indices.size()) - first;
            out.parts.push_back({instance.roomId, instance.openingId, instance.planOpeningId, key, first, count});
        }
    }
}

}  // namespace qor::scene::detail
