// Sorting a built scene's triangles into cut ranges: the builder's pending ranges and the room faces,
// doors and windows are grouped, each group takes the wall plane most of its area stands against,
// and the wall shell itself is split into runs of triangles that share an outer plane.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "scene/view/cutaway.h"

namespace qor::scene {
namespace {

constexpr int kWallFaces = 0;
constexpr int kOpenings = 1;
constexpr int kOther = 2;

// Voting looks at about this many triangles of a range, however large it is.
constexpr std::size_t kVoteSamples = 256;
// As in the plane search: planes up to this far behind a triangle, with this tolerance.
constexpr float kBehindLimit = 0.55F;
constexpr float kTolerance = 0.05F;

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The group of a room face: the room and its key, niche keys cut before their second colon so that
// all faces of one niche hide together.
std::string faceGroupKey(const ScenePart& part)
{
    std::string key = part.id;
    if (startsWith(key, "niche:")) {
        const std::size_t second = key.find(':', 6);
        if (second != std::string::npos) key.resize(second);
    }
    return "s|" + part.roomId + "|" + key;
}

std::string openingGroupKey(const OpeningPart& part, std::size_t number)
{
    if (part.openingId.empty() && part.planOpeningId.empty()) return "o#" + std::to_string(number);
    return "o|" + part.roomId + "|" + part.openingId + "|" + part.planOpeningId;
}

CutRange pendingRange(int mesh, int firstIndex, int indexCount)
{
    CutRange range;
    range.mesh = mesh;
    range.firstIndex = firstIndex;
    range.indexCount = indexCount;
    range.group = -1;
    range.grouped = true;
    return range;
}

// The plane with the largest weight above 0, the first on ties; −1 for none.
int winningPlane(const std::vector<WallPlane>& planes, const CutGroup& group)
{
    int winner = -1;
    float most = 0.0F;
    for (std::size_t i = 0; i < group.weights.size() && i < planes.size(); ++i)
        if (group.weights[i] > most) {
            most = group.weights[i];
            winner = static_cast<int>(i);
        }
    return winner;
}

// For every wall plane the plane its shell hides with: its own, or, for a plane that no room face
// chose but a wall face voted for, the plane that face hides with. A curved wall's body is many flat
// pieces with a plane each while its room face is one, which hides with one of them: the pieces go
// with it, so that none of them stands as a sliver where the face has gone.
std::vector<int> shellPlanes(const std::vector<WallPlane>& planes, const std::map<std::string, CutGroup>& groups)
{
    std::vector<int> chosen(planes.size(), -1);
    std::vector<float> weight(planes.size(), 0.0F);
    std::vector<bool> winner(planes.size(), false);
    for (const auto& [key, group] : groups) {
        if (group.mode != kWallFaces) continue;
        const int won = winningPlane(planes, group);
        if (won < 0) continue;
        winner[static_cast<std::size_t>(won)] = true;
        for (std::size_t i = 0; i < group.weights.size() && i < planes.size(); ++i)
            if (group.weights[i] > weight[i]) {
                weight[i] = group.weights[i];
                chosen[i] = won;
            }
    }
    for (std::size_t i = 0; i < planes.size(); ++i)
        if (winner[i] || chosen[i] < 0) chosen[i] = static_cast<int>(i);
    return chosen;
}

// The plane of a shell triangle facing (u, v): the nearest within reach behind it whose extent along
// the wall holds it; −1 for none.
int runPlane(const std::vector<WallPlane>& planes, const TriangleFrame& frame, float u, float v)
{
    int found = -1;
    float best = kBehindLimit;
    for (std::size_t i = 0; i < planes.size(); ++i) {
        const WallPlane& plane = planes[i];
        if (std::abs(plane.normalX - u) > 0.001F || std::abs(plane.normalZ - v) > 0.001F) continue;
        const float behind = plane.offset - (u * frame.centre[0] + v * frame.centre[2]);
        const float along = u * frame.centre[2] - v * frame.centre[0];
        if (behind < -kTolerance || behind > best) continue;
        if (along < plane.minAlong - kTolerance || along > plane.maxAlong + kTolerance) continue;
        best = behind;
        found = static_cast<int>(i);
    }
    return found;
}

// The plane of a shell triangle facing (u, v) in a direction no plane has: a curved wall's inner side
// is drawn of other pieces than its outer side. The plane within 10° of it, nearest in direction,
// behind it within reach and whose extent along the wall holds it; −1 for none.
int nearPlane(const std::vector<WallPlane>& planes, const TriangleFrame& frame, float u, float v)
{
    constexpr float kNearDirection = 0.985F;
    // A straight wall's piece past its plane's extent has a plane of its direction: it stays without.
    for (const WallPlane& plane : planes)
        if (std::abs(plane.normalX - u) <= 0.001F && std::abs(plane.normalZ - v) <= 0.001F) return -1;
    int found = -1;
    float closest = kNearDirection;
    for (std::size_t i = 0; i < planes.size(); ++i) {
        const WallPlane& plane = planes[i];
        const float facing = plane.normalX * u + plane.normalZ * v;
        if (facing < closest) continue;
        const float behind = plane.offset - (plane.normalX * frame.centre[0] + plane.normalZ * frame.centre[2]);
        const float along = plane.normalX * frame.centre[2] - plane.normalZ * frame.centre[0];
        if (behind < -kTolerance || behind > kBehindLimit) continue;
        if (along < plane.minAlong - kTolerance || along > plane.maxAlong + kTolerance) continue;
        closest = facing;
        found = static_cast<int>(i);
    }
    return found;
}

// Writes a run of triangles [first, end) (index positions) of one plane; nothing without a plane.
void writeRun(const std::vector<WallPlane>& planes, int mesh, std::size_t first, std::size_t end, int plane,
              std::vector<CutRange>& out)
{
    if (plane < 0 || end <= first) return;
    CutRange range = pendingRange(mesh, static_cast<int>(first), static_cast<int>(end - first));
    range.dirX = planes[static_cast<std::size_t>(plane)].normalX;
    range.dirZ = planes[static_cast<std::size_t>(plane)].normalZ;
    range.offset = planes[static_cast<std::size_t>(plane)].offset;
    out.push_back(range);
}

// The wall runs of one shell mesh.
void addMeshRuns(const Scene& scene, const std::vector<WallPlane>& planes, const std::vector<int>* hidesWith,
                 int meshIndex, std::vector<CutRange>& out)
{
    const Mesh& mesh = scene.meshes[static_cast<std::size_t>(meshIndex)];
    std::size_t runStart = 0;
    int runPlaneIndex = -1;
    std::size_t at = 0;
    for (; at + 2 < mesh.indices.size(); at += 3) {
        TriangleFrame frame;
        int plane = -1;
        if (triangleFrame(mesh, at, frame)) {
            const std::size_t first = static_cast<std::size_t>(mesh.indices[at]);
            const float u = mesh.uvs[2 * first];
            const float v = mesh.uvs[2 * first + 1];
            if (u * u + v * v > 0.5F) plane = runPlane(planes, frame, u, v);
            if (hidesWith && plane < 0 && u * u + v * v > 0.5F) plane = nearPlane(planes, frame, u, v);
            if (plane >= 0 && hidesWith) plane = (*hidesWith)[static_cast<std::size_t>(plane)];
        }
        if (plane != runPlaneIndex) {
            writeRun(planes, meshIndex, runStart, at, runPlaneIndex, out);
            runStart = at;
            runPlaneIndex = plane;
        }
    }
    writeRun(planes, meshIndex, runStart, at, runPlaneIndex, out);
}

}  // namespace

void addCutRange(const Scene& scene, const std::vector<WallPlane>& planes, const CutRange& range, CutGroup& group)
{
    if (range.mesh < 0 || static_cast<std::size_t>(range.mesh) >= scene.meshes.size() || range.firstIndex < 0) return;
    const Mesh& mesh = scene.meshes[static_cast<std::size_t>(range.mesh)];
    const std::size_t first = static_cast<std::size_t>(range.firstIndex);
    const std::size_t end =
        std::min(mesh.indices.size(), first + static_cast<std::size_t>(std::max(range.indexCount, 0)));
    if (end <= first) return;
    const std::size_t triangles = (end - first) / 3;
    const std::size_t step = std::max<std::size_t>(1, triangles / kVoteSamples);
    if (group.weights.size() < planes.size()) group.weights.resize(planes.size(), 0.0F);
    TriangleFrame frame;
    for (std::size_t s = 0; s < triangles; s += step) {
        if (!triangleFrame(mesh, first + 3 * s, frame)) continue;
        const int plane = findWallPlane(planes, frame, group.mode);
        if (plane >= 0) group.weights[static_cast<std::size_t>(plane)] += frame.area;
    }
    group.ranges.push_back(range);
}

void flushCutGroup(const std::vector<WallPlane>& planes, const CutGroup& group, std::vector<CutRange>& out)
{
    const int winner = winningPlane(planes, group);
    for (CutRange range : group.ranges) {
        if (winner >= 0) {
            const WallPlane& plane = planes[static_cast<std::size_t>(winner)];
            range.dirX = plane.normalX;
            range.dirZ = plane.normalZ;
            range.offset = plane.offset;
        } else if (range.above <= 0.0F) {
            continue;  // stands free of every wall: never hidden by a plane
        }
        out.push_back(range);
    }
}

void addWallRuns(const Scene& scene, const std::vector<WallPlane>& planes, std::vector<CutRange>& out,
                 const std::vector<int>* hidesWith)
{
    for (std::size_t m = 0; m < scene.meshes.size(); ++m) {
        const Mesh& mesh = scene.meshes[m];
        const Material* material = detail::materialOf(scene, mesh);
        if (!material || !material->wallShell || !detail::hasShellUvs(mesh) || mesh.indices.size() < 3) continue;
        addMeshRuns(scene, planes, hidesWith, static_cast<int>(m), out);
    }
}

void indexCutaways(Scene& scene, bool reindex)
{
    const std::vector<WallPlane> planes = collectWallPlanes(scene);
    std::vector<CutRange> out;
    std::map<std::string, CutGroup> groups;
    const auto add = [&](const std::string& key, int mode, const CutRange& range) {
        CutGroup& group = groups[key];
        group.mode = mode;
        addCutRange(scene, planes, range, group);
    };
    // The ranges the builder and the room lights left.
    for (const CutRange& range : scene.cutRanges) {
        if (reindex) {
            if (!isOpeningPartMesh(scene, range.mesh)) out.push_back(range);
        } else if (!range.grouped) {
            out.push_back(range);
        } else if (range.group >= 0) {
            CutGroup& group = groups["c|" + std::to_string(range.group)];
            addCutRange(scene, planes, range, group);
        } else {
            CutGroup alone;
            addCutRange(scene, planes, range, alone);
            flushCutGroup(planes, alone, out);
        }
    }
    // Wall faces with their tiles, reveals and niches.
    if (!reindex)
        for (const ScenePart& part : scene.faceParts) {
            const bool wall = startsWith(part.id, "wall:");
            if (!wall && !startsWith(part.id, "reveal:") && !startsWith(part.id, "niche:")) continue;
            if (part.cutWithSolid) continue;  // hides with its solid, as the builder filed it
            add(faceGroupKey(part), wall ? kWallFaces : kOther,
                pendingRange(part.mesh, part.firstIndex, part.indexCount));
        }
    // Doors and windows.
    for (std::size_t n = 0; n < scene.openingParts.size(); ++n) {
        const OpeningPart& part = scene.openingParts[n];
        add(openingGroupKey(part, n), kOpenings, pendingRange(part.mesh, part.firstIndex, part.indexCount));
    }
    for (const auto& [key, group] : groups) flushCutGroup(planes, group, out);
    if (!reindex) {
        const std::vector<int> hidesWith = shellPlanes(planes, groups);
        addWallRuns(scene, planes, out, &hidesWith);
    }
    scene.cutRanges = std::move(out);
}

}  // namespace qor::scene
