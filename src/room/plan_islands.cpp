#include "room/plan_islands.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "base/number_format.h"
#include "geom/polygon.h"
#include "model/anchor_ref.h"
#include "model/project.h"
#include "room/plan_walls.h"

namespace qor::model {
namespace {

constexpr std::string_view kIslandPrefix = "plan:island:";
constexpr std::string_view kSolidKeyPrefix = "solid:";

using Renames = std::vector<std::pair<std::string, std::string>>;

// The lowest point, the leftmost of several as low.
std::size_t lowestPoint(const geom::Polygon& p)
{
    std::size_t best = 0;
    for (std::size_t i = 1; i < p.size(); ++i)
        if (p[i].y < p[best].y || (p[i].y == p[best].y && p[i].x < p[best].x)) best = i;
    return best;
}

// Whether the solid stands in a hole of its room: an island, or a column or a full-height wall of
// the plan (what else the plan puts in a room, the parts of low walls, stands on its floor).
bool isHoleSolid(const Solid& s, const FloorPlan& plan)
{
    if (s.id.starts_with(kIslandPrefix)) return true;
    if (!isPlanKey(s.id)) return false;
    const std::string_view id = std::string_view(s.id).substr(5);
    for (const Column& column : plan.columns)
        if (column.id == id) return true;
    for (const Wall& wall : plan.walls)
        if (wall.id == id && wall.isFullHeight(plan)) return true;
    return false;
}

// The room's hole solids as stored and in the order of their holes, with the islands' new ids.
struct IslandPlan {
    std::vector<std::size_t> stored;  ///< indices into the room's solids, ascending
    std::vector<std::size_t> ordered;  ///< the same in hole order
    Renames renames;                  ///< old island id to new, only those that change

    bool changes() const { return !renames.empty() || stored != ordered; }
};

IslandPlan planIslands(const Room& room, const FloorPlan& plan)
{
    IslandPlan out;
    bool islands = false;
    for (std::size_t i = 0; i < room.solids.size(); ++i) {
        if (!isHoleSolid(room.solids[i], plan)) continue;
        out.stored.push_back(i);
        islands = islands || room.solids[i].id.starts_with(kIslandPrefix);
    }
    if (!islands) return {};
    std::vector<geom::Polygon> outlines(room.solids.size());
    for (const std::size_t i : out.stored) outlines[i] = geom::ccw(room.solids[i].footprint);
    out.ordered = out.stored;
    std::stable_sort(out.ordered.begin(), out.ordered.end(),
                     [&outlines](std::size_t a, std::size_t b) { return holeComesFirst(outlines[a], outlines[b]); });
    for (std::size_t k = 0; k < out.ordered.size(); ++k) {
        const std::string& id = room.solids[out.ordered[k]].id;
        if (!id.starts_with(kIslandPrefix)) continue;
        std::string renamed = std::string(kIslandPrefix) + integerText(static_cast<std::int64_t>(k));
        if (renamed != id) out.renames.emplace_back(id, std::move(renamed));
    }
    return out;
}

// The renamed solid id, or null when the id keeps its name.
const std::string* renamedId(const Renames& renames, const std::string& id)
{
    for (const auto& [from, to] : renames)
        if (from == id) return &to;
    return nullptr;
}

// The face key under a renamed solid ("solid:<id>:..."), or the key itself.
std::string renamedKey(const Renames& renames, const std::string& key)
{
    if (!key.starts_with(kSolidKeyPrefix)) return key;
    const std::string_view rest = std::string_view(key).substr(kSolidKeyPrefix.size());
    for (const auto& [from, to] : renames)
        if (rest.starts_with(from) && rest.size() > from.size() && rest[from.size()] == ':')
            return std::string(kSolidKeyPrefix) + to + std::string(rest.substr(from.size()));
    return key;
}

std::map<std::string, SurfaceFinish> renamedFinishes(const Renames& renames, std::map<std::string, SurfaceFinish> finishes)
{
    std::map<std::string, SurfaceFinish> out;
    for (auto& [key, finish] : finishes) out.insert_or_assign(renamedKey(renames, key), std::move(finish));
    return out;
}

void applyIslandPlan(Room& room, const IslandPlan& islands)
{
    const Renames& renames = islands.renames;
    std::vector<Solid> holes;
    holes.reserve(islands.ordered.size());
    for (const std::size_t i : islands.ordered) holes.push_back(room.solids[i]);
    for (std::size_t k = 0; k < holes.size(); ++k) {
        if (const std::string* to = renamedId(renames, holes[k].id)) holes[k].id = *to;
        room.solids[islands.stored[k]] = std::move(holes[k]);
    }
    room.finishes = renamedFinishes(renames, std::move(room.finishes));
    for (EdgeProfile& profile : room.profiles) {
        if (!profile.edge.starts_with(kSolidKeyPrefix)) continue;
        if (const std::string* to = renamedId(renames, profile.edge.substr(kSolidKeyPrefix.size())))
            profile.edge = std::string(kSolidKeyPrefix) + *to;
    }
    for (Niche& niche : room.niches)
        if (const std::string* to = renamedId(renames, niche.solid)) niche.solid = *to;
}

// The annotations drawn on the room's views follow the renamed solids and faces.
void renameInAnnotations(std::vector<Annotation>& annotations, const std::string& roomId, const Renames& renames)
{
    for (Annotation& a : annotations) {
        const AnchorRef view = parseAnchorRef(a.view);
        if (view.kind == AnchorKind::None || view.kind == AnchorKind::Sheet || view.roomId != roomId) continue;
        if (view.kind == AnchorKind::Surface) a.view = surfaceAnchorRef(roomId, renamedKey(renames, view.surfaceKey));
        for (AnnotationPoint& p : a.points)
            if (p.ref.kind == RefKind::Solid)
                if (const std::string* to = renamedId(renames, p.ref.target)) p.ref.target = *to;
    }
}

}  // namespace

bool holeComesFirst(const geom::Polygon& a, const geom::Polygon& b)
{
    if (a.empty() || b.empty()) return !a.empty() && b.empty();
    const std::size_t ia = lowestPoint(a), ib = lowestPoint(b);
    const geom::Vec2 pa = a[ia], pb = b[ib];
    if (pa.y != pb.y) return pa.y < pb.y;
    if (pa.x != pb.x) return pa.x < pb.x;
    const double areaA = geom::absArea(a), areaB = geom::absArea(b);
    if (areaA != areaB) return areaA > areaB;
    for (std::size_t k = 1; k < std::min(a.size(), b.size()); ++k) {
        const geom::Vec2 qa = a[(ia + k) % a.size()], qb = b[(ib + k) % b.size()];
        if (qa.y != qb.y) return qa.y < qb.y;
        if (qa.x != qb.x) return qa.x < qb.x;
    }
    return a.size() < b.size();
}

void orderRoomHoles(std::vector<geom::Polygon>& holes)
{
    std::stable_sort(holes.begin(), holes.end(), holeComesFirst);
}

bool renumberRoomIslands(Room& room, const FloorPlan& plan)
{
    const IslandPlan islands = planIslands(room, plan);
    if (!islands.changes()) return false;
    applyIslandPlan(room, islands);
    return true;
}

int renumberPlanIslands(Project& project)
{
    int changed = 0;
    for (std::size_t r = 0; r < project.rooms.size(); ++r) {
        // Read through const access: only a room that changes is taken for change.
        const IslandPlan islands = planIslands(std::as_const(project.rooms)[r], project.floorPlan);
        if (!islands.changes()) continue;
        Room& room = project.rooms.edit(r);
        applyIslandPlan(room, islands);
        ++changed;
        if (islands.renames.empty()) continue;
        for (Variant& variant : project.variants) {
            const auto it = variant.finishes.find(room.id);
            if (it != variant.finishes.end()) it->second = renamedFinishes(islands.renames, std::move(it->second));
        }
        renameInAnnotations(project.annotations, room.id, islands.renames);
    }
    return changed;
}

}  // namespace qor::model
