/*
 * Writes mesh vertices in scene coordinates and records which index ranges belong to which face or
 * host. pushVertex converts each point through scenePosition, and collapsedTriangle tests the same
 * converted values. FaceScope and recordHost compare a mesh's index count with one taken earlier,
 * so indices may only be appended in between; a material number is the position of its mesh in
 * scene.meshes.
 */
#include "scene/build/builder.h"

namespace qor::scene::detail {

geom::Vec2 TileFrame::uv(geom::Vec2 p) const
{
    // Without a frame one texture unit is a metre of plan; with one, the origin maps to (0, 1) and
    // the second coordinate falls by 1 per repeatV.
    if (!valid) return {p.x / 1000.0, -p.y / 1000.0};
    const geom::Vec2 d = p - origin;
    return {geom::dot(d, u) / repeatU, 1.0 - geom::dot(d, v) / repeatV};
}

Builder::Builder(const model::Catalog* catalog, const SceneOptions& options)
    : catalog(catalog), options(options), models(options.modelCache ? options.modelCache : makeModelCache())
{
    models->nextBuild();
}

void Builder::recordHost(int material, std::size_t firstIndex)
{
    if (hostId.empty() || material < 0 || static_cast<std::size_t>(material) >= scene.meshes.size()) return;
    const std::size_t count = scene.meshes[static_cast<std::size_t>(material)].indices.size();
    if (count <= firstIndex) return;
    const int first = static_cast<int>(firstIndex);
    const int added = static_cast<int>(count - firstIndex);
    if (hostKind == "solid") {
        const auto group = solidGroups.find(hostId);
        if (group != solidGroups.end()) {
            CutRange range;
            range.mesh = material;
            range.firstIndex = first;
            range.indexCount = added;
            range.group = group->second;
            range.grouped = true;
            scene.cutRanges.push_back(range);
        }
    }
    // A host's faces drawn one after another into one mesh form one range.
    const auto record = hostRecords.find({material, hostId});
    if (record != hostRecords.end()) {
        HostPart& part = scene.hostParts[static_cast<std::size_t>(record->second)];
        // A part at 30 with 12 indices grows if the next draw starts at 42; if another host filled
        // 42 to 47 first, a new part starts at 48.
        if (part.firstIndex + part.indexCount == first) {
            part.indexCount += added;
            return;
        }
    }
    // The record then names the newest part, so later draws are tested against that one.
    hostRecords[{material, hostId}] = static_cast<int>(scene.hostParts.size());
    scene.hostParts.push_back({roomId, hostKind, hostId, material, first, added});
}

FaceScope::FaceScope(Builder& builder, std::string key) : builder_(builder), key_(std::move(key))
{
    counts_.reserve(builder_.scene.meshes.size());
    for (const Mesh& mesh : builder_.scene.meshes) counts_.push_back(mesh.indices.size());
}

FaceScope::~FaceScope()
{
    std::vector<Mesh>& meshes = builder_.scene.meshes;
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        // A mesh added while the scope was open has no earlier count and is taken from index 0.
        const std::uint64_t before = i < counts_.size() ? counts_[i] : 0;
        const std::uint64_t now = meshes[i].indices.size();
        if (now <= before) continue;
        builder_.scene.faceParts.push_back({builder_.roomId, key_, static_cast<int>(i), static_cast<int>(before),
                                            static_cast<int>(now - before)});
    }
}

std::array<float, 3> scenePosition(geom::Vec3 point, geom::Vec2 roomOrigin)
{
    // Millimetres become metres and plan y becomes -z: with a room origin of zero, (1000, 2000,
    // 500) gives (1, 0.5, -2).
    return {static_cast<float>((point.x + roomOrigin.x) / 1000.0), static_cast<float>(point.z / 1000.0),
            static_cast<float>(-(point.y + roomOrigin.y) / 1000.0)};
}

bool collapsedTriangle(const std::array<geom::Vec3, 3>& corners, geom::Vec2 roomOrigin)
{
    // Compared as stored floats: near 10 m these lie about 0.001 mm apart, so corners distinct as
    // doubles can coincide.
    const std::array<float, 3> a = scenePosition(corners[0], roomOrigin);
    const std::array<float, 3> b = scenePosition(corners[1], roomOrigin);
    const std::array<float, 3> c = scenePosition(corners[2], roomOrigin);
    if (a == b || b == c || a == c) return true;
    const double u[3] = {double(b[0]) - a[0], double(b[1]) - a[1], double(b[2]) - a[2]};
    const double v[3] = {double(c[0]) - a[0], double(c[1]) - a[1], double(c[2]) - a[2]};
    // Corners on one line have a zero cross product; a thin triangle whose product is not exactly
    // zero does not count as collapsed.
    return u[1] * v[2] - u[2] * v[1] == 0.0 && u[2] * v[0] - u[0] * v[2] == 0.0 && u[0] * v[1] - u[1] * v[0] == 0.0;
}

void pushVertex(Mesh& mesh, geom::Vec3 point, geom::Vec2 roomOrigin, geom::Vec3 normal, geom::Vec2 uv)
{
    // One value at a time: a range insert of three floats costs a library copy call each time.
    const auto index = static_cast<std::uint32_t>(mesh.positions.size() / 3);
    const std::array<float, 3> p = scenePosition(point, roomOrigin);
    mesh.positions.push_back(p[0]);
    mesh.positions.push_back(p[1]);
    mesh.positions.push_back(p[2]);
    mesh.normals.push_back(static_cast<float>(normal.x));
    mesh.normals.push_back(static_cast<float>(normal.z));
    mesh.normals.push_back(static_cast<float>(-normal.y));
    mesh.uvs.push_back(static_cast<float>(uv.x));
    mesh.uvs.push_back(static_cast<float>(uv.y));
    // Each call adds its own vertex, so three calls make a triangle and corners are not shared.
    mesh.indices.push_back(index);
}

}  // namespace qor::scene::detail
