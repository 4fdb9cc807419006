// The project's annotations drawn on a room's plan, wall elevations or wall faces carried through
// the room's wall map: views renumbered, positions shifted, corner references renumbered or cut,
// plan points drawn on a wall's face carried with the face.

#include <algorithm>
#include <cstdint>

#include "base/ids.h"
#include "base/translation.h"
#include "model/anchor_ref.h"
#include "room/contour_walls.h"
#include "room/wall_map.h"
#include "surface/annotation_values.h"

namespace qor::model {
namespace {

// What re-anchoring one annotation needs besides the annotation itself.
struct Reanchor {
    const WallMap& map;
    const std::string& roomLabel;
    std::vector<std::string>& messages;
};

std::int64_t oneBased(int index) { return static_cast<std::int64_t>(index) + 1; }

int oldWallCount(const WallMap& map) { return static_cast<int>(map.pieces.size()); }

// The new corner of an old corner, or -1 when the corner is gone or was never there.
int newCorner(const WallMap& map, int oldCorner)
{
    if (oldCorner < 0 || static_cast<std::size_t>(oldCorner) >= map.cornerMap.size()) return -1;
    return map.cornerMap[oldCorner];
}

// Frees a point from its corner where it stands and says why.
void unhook(AnnotationPoint& point, const std::string& reason, const Annotation& a, const Reanchor& r)
{
    point.ref = AnnotationRef{};
    r.messages.push_back(trArgs("Помещение %1: %2 — %3 оторван от угла и оставлен по прежним координатам",
                                r.roomLabel, reason, annotationLabel(a)));
}

std::string goneReason(int oldCorner) { return trArgs("угол %1 больше не существует", oneBased(oldCorner)); }

// A point drawn on a wall's face goes with the face, as far from the end of the wall that stayed; it
// stays free where it was when its wall is gone.
void carryFacePoint(AnnotationPoint& p, const WallMap& map)
{
    const WallFrame from = contourWallFrame(map.oldContour, p.wall);
    const WallPiece* piece = from.valid && map.hasPieces(p.wall) ? map.pieceAt(p.wall, from.position(p.at)) : nullptr;
    const WallFrame to = piece ? contourWallFrame(map.newContour, piece->newWall) : WallFrame{};
    if (!to.valid) {
        p.wall = -1;
        return;
    }
    p.at = carryOnWall(from, to, piece->shift, p.at);
    p.wall = piece->newWall;
}

void reanchorPlan(Annotation& a, const Reanchor& r)
{
    for (AnnotationPoint& p : a.points) {
        if (p.ref.kind == RefKind::None && p.wall >= 0) carryFacePoint(p, r.map);
        if (p.ref.kind != RefKind::Corner) continue;
        const int corner = newCorner(r.map, p.ref.index);
        if (corner >= 0)
            p.ref.index = corner;
        else
            unhook(p, goneReason(p.ref.index), a, r);
    }
}

// The main piece for an annotation without points, else the piece under the middle of its points.
const WallPiece* pieceFor(const Annotation& a, const WallMap& map, int oldWall)
{
    if (a.points.empty()) return map.mainPiece(oldWall);
    double lo = a.points.front().at.x;
    double hi = lo;
    for (const AnnotationPoint& p : a.points) {
        lo = std::min(lo, p.at.x);
        hi = std::max(hi, p.at.x);
    }
    return map.pieceAt(oldWall, (lo + hi) / 2.0);
}

void shiftPoints(Annotation& a, double shift)
{
    for (AnnotationPoint& p : a.points) p.at.x += shift;
}

// A corner on an elevation must be one of the two ends of the wall the elevation now shows.
void checkWallCorners(Annotation& a, int newWall, const Reanchor& r)
{
    const int count = r.map.newWallCount;
    for (AnnotationPoint& p : a.points) {
        if (p.ref.kind != RefKind::Corner) continue;
        const int corner = newCorner(r.map, p.ref.index);
        if (corner < 0)
            unhook(p, goneReason(p.ref.index), a, r);
        else if (count <= 0 || corner == newWall || corner == (newWall + 1) % count)
            p.ref.index = corner;
        else
            unhook(p, trArgs("угол %1 больше не на этой стене", oneBased(p.ref.index)), a, r);
    }
}

void reanchorWall(Annotation& a, const AnchorRef& view, const Reanchor& r)
{
    if (view.wall >= oldWallCount(r.map)) return;
    const WallPiece* piece = pieceFor(a, r.map, view.wall);
    if (!piece) {
        // Wall -1 is shown by no elevation, so the annotation is hidden rather than deleted.
        a.view = wallAnchorRef(view.roomId, -1);
        r.messages.push_back(trArgs("Помещение %1: стены %2 больше нет — %3 с её развёртки скрыт", r.roomLabel,
                                    oneBased(view.wall), annotationLabel(a)));
        return;
    }
    a.view = wallAnchorRef(view.roomId, piece->newWall);
    shiftPoints(a, piece->shift);
    checkWallCorners(a, piece->newWall, r);
}

void reanchorSurface(Annotation& a, const AnchorRef& view, const Reanchor& r)
{
    std::string prefix;
    int oldWall = 0;
    if (!parseWallKey(view.surfaceKey, prefix, oldWall) || oldWall >= oldWallCount(r.map)) return;
    const WallPiece* piece = pieceFor(a, r.map, oldWall);
    if (!piece) {
        r.messages.push_back(trArgs("Помещение %1: стены %2 больше нет — %3 на её грани оставлен как был",
                                    r.roomLabel, oneBased(oldWall), annotationLabel(a)));
        return;
    }
    a.view = surfaceAnchorRef(view.roomId, prefix + wallKey(piece->newWall));
    shiftPoints(a, piece->shift);
}

}  // namespace

void reanchorRoomAnnotations(std::vector<Annotation>& annotations, const WallMap& map,
                             const std::string& roomLabel, std::vector<std::string>& messages)
{
    if (map.isIdentity()) return;
    const Reanchor r{map, roomLabel, messages};
    for (Annotation& a : annotations) {
        const AnchorRef view = parseAnchorRef(a.view);
        if (view.roomId != map.roomId) continue;
        switch (view.kind) {
        case AnchorKind::Plan: reanchorPlan(a, r); break;
        case AnchorKind::Wall: reanchorWall(a, view, r); break;
        case AnchorKind::Surface: reanchorSurface(a, view, r); break;
        case AnchorKind::Sheet:
        case AnchorKind::None: break;
        }
    }
}

}  // namespace qor::model
