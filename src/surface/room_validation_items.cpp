#include "surface/room_validation.h"

#include <cstddef>
#include <utility>

#include "base/translation.h"
#include "geom/boolean.h"
#include "geom/polygon.h"
#include "room/surface_kinds.h"
#include "room/wall_runs.h"
#include "surface/niche_faces.h"
#include "surface/surface.h"

namespace qor::model {

namespace {

// A solid sticking out of the room by up to this area (mm²) is rounding of the polygon booleans.
constexpr double kOutsideArea = 1.0;
// The least material a niche cut into a solid leaves behind it, mm.
constexpr double kMinSolidBack = 10.0;
// The tolerance of the right, lower and upper edges of a niche in a solid, mm.
constexpr double kSolidEdgeTolerance = 0.5;

// A niche less than this many mm shallower than its wall leaves no back: a hole through the wall.
constexpr double kThroughTolerance = 0.5;

std::string sizesMessage(const std::string& label)
{
    return trArgs("%1: ширина, высота и глубина должны быть больше нуля", label);
}

std::string nicheLabel(const Niche& niche) { return nicheTitle(niche); }

// The openings of the niche's wall whose rectangle the niche's rectangle overlaps with some area:
// the niche would cut their jambs.
void checkNicheOverOpenings(const Room& room, const Niche& n, const std::string& label, std::vector<std::string>& out)
{
    for (const Opening& o : room.openings)
        if (o.wall == n.wall && n.x < o.x + o.w && n.x + n.w > o.x && n.y < o.y + o.h && n.y + n.h > o.y)
            out.push_back(trArgs("%1 и %2 на стене %3 пересекаются — разведите их", label, openingKindTitle(o.kind),
                                 room.wallNumber(n.wall)));
}

// Two niches of one wall whose rectangles overlap with some area cut the same wall twice: the faces,
// the sheets and the estimate would count the shared part twice.
void checkNichePairs(const Room& room, const std::vector<const Niche*>& onWalls, std::vector<std::string>& out)
{
    for (std::size_t k = 0; k < onWalls.size(); ++k)
        for (std::size_t j = k + 1; j < onWalls.size(); ++j) {
            const Niche& a = *onWalls[k];
            const Niche& b = *onWalls[j];
            if (a.wall == b.wall && a.x < b.x + b.w && a.x + a.w > b.x && a.y < b.y + b.h && a.y + a.h > b.y)
                out.push_back(trArgs("%1 и %2 на стене %3 пересекаются — разведите их", nicheLabel(a), nicheLabel(b),
                                     room.wallNumber(a.wall)));
        }
}

// Size, position, cover and depth of a niche on an existing straight wall of length `length`.
void checkWallNiche(const Room& room, const geom::Polygon& contour, const Niche& n, const std::string& label,
                    double length, std::vector<std::string>& out)
{
    if (n.w <= 0.0 || n.h <= 0.0 || n.depth <= 0.0) out.push_back(sizesMessage(label));
    if (n.x < 0.0) out.push_back(trArgs("%1 выходит за левый край стены на %2 мм — сдвиньте вправо", label, mmText(-n.x)));
    if (n.x + n.w > length)
        out.push_back(trArgs("%1 выходит за стену на %2 мм — сдвиньте влево или уменьшите ширину", label,
                             mmText(n.x + n.w - length)));
    if (std::string over = nicheOverCeiling(room, n); !over.empty()) out.push_back(std::move(over));
    if (const Solid* solid = room.solidOverNiche(contour, n))
        out.push_back(trArgs("%1 закрыта объёмом «%2» — её не видно; поставьте нишу на грань короба", label,
                             solid->name.empty() ? solidKindTitle(solid->kind) : solid->name));
    checkNicheOverOpenings(room, n, label, out);
    const double thickness = room.wallThicknessAt(n.wall);
    if (n.depth > thickness)
        out.push_back(trArgs("%1 глубже стены (%2 мм) на %3 мм — уменьшите глубину или укажите толщину стены", label,
                             mmText(thickness), mmText(n.depth - thickness)));
}

}  // namespace

std::string nicheOverCeiling(const Room& room, const Niche& niche)
{
    if (!niche.solid.empty() || niche.y + niche.h <= room.height) return {};
    return trArgs("%1 выше потолка на %2 мм", nicheLabel(niche), mmText(niche.y + niche.h - room.height));
}

void checkRoomNiches(const Room& room, const geom::Polygon& contour, std::vector<std::string>& out)
{
    const std::vector<WallRun> runs = wallRuns(room);
    std::vector<const Niche*> onWalls;
    for (const Niche& n : room.niches) {
        const std::string label = nicheLabel(n);
        if (!n.solid.empty()) {
            checkSolidNiche(room, n, label, out);
        } else if (n.wall < 0 || n.wall >= static_cast<int>(contour.size())) {
            out.push_back(trArgs("%1: стена %2 не существует", label, n.wall + 1LL));
        } else if (findWallRun(runs, n.wall)) {
            out.push_back(trArgs("%1: ниши в радиусной стене пока не строятся — поставьте её на прямую стену", label));
        } else {
            checkWallNiche(room, contour, n, label, contourWallFrame(contour, n.wall).length, out);
            onWalls.push_back(&n);
        }
    }
    checkNichePairs(room, onWalls, out);
}

std::string nicheThroughWall(const Room& room, const Niche& niche)
{
    if (!niche.solid.empty() || niche.wall < 0 || niche.wall >= static_cast<int>(room.contour.size())) return {};
    const double thickness = room.wallThicknessAt(niche.wall);
    // A deeper niche is refused by the room check.
    if (thickness <= 0.0 || niche.depth < thickness - kThroughTolerance || niche.depth > thickness) return {};
    return trArgs("%1 проходит стену (%2 мм) насквозь — проверьте глубину или толщину стены", nicheLabel(niche),
                  mmText(thickness));
}

std::vector<std::string> checkRoomWarnings(const Room& room)
{
    std::vector<std::string> out;
    for (const Niche& niche : room.niches)
        if (std::string message = nicheThroughWall(room, niche); !message.empty()) out.push_back(std::move(message));
    return out;
}

void checkSolidNiche(const Room& room, const Niche& niche, const std::string& label, std::vector<std::string>& out)
{
    const FaceFrame face = nicheHostFrame(room, niche);
    if (!face.valid) {
        out.push_back(trArgs("%1: грань короба не найдена или закрыта стеной — поставьте нишу на открытую грань", label));
        return;
    }
    if (niche.w <= 0.0 || niche.h <= 0.0 || niche.depth <= 0.0) out.push_back(sizesMessage(label));
    // The left edge is where the face starts; the other edges allow for rounding of typed sizes.
    if (niche.x < 0.0 || niche.x + niche.w > face.width + kSolidEdgeTolerance)
        out.push_back(trArgs("%1 выходит за грань короба (%2 мм) — сдвиньте или уменьшите ширину", label,
                             mmText(face.width)));
    if (niche.y < face.bottom - kSolidEdgeTolerance || niche.y + niche.h > face.top + kSolidEdgeTolerance)
        out.push_back(trArgs("%1 выходит за короб по высоте (%2…%3 мм от пола)", label, mmText(face.bottom),
                             mmText(face.top)));
    if (niche.depth > face.depth - kMinSolidBack)
        out.push_back(trArgs("%1 глубже короба (%2 мм): оставьте хотя бы 10 мм — уменьшите глубину", label,
                             mmText(face.depth)));
}

void checkRoomSolids(const Room& room, const geom::Polygon& contour, std::vector<std::string>& out)
{
    for (const Solid& solid : room.solids) {
        const std::string title = solidKindTitle(solid.kind);
        const std::string label = title + quotedName(solid.name, title);
        const double area = geom::absArea(solid.footprint);
        if (solid.footprint.size() < 3 || area < 1.0) {
            out.push_back(trArgs("%1: нет следа на полу", label));
            continue;
        }
        if (solid.height <= 0.0) out.push_back(trArgs("%1: высота должна быть больше нуля", label));
        const double inside = geom::area(geom::intersect({{geom::ccw(solid.footprint), {}}}, {{contour, {}}}));
        if (area - inside > kOutsideArea) out.push_back(trArgs("%1 выходит за стены помещения — сдвиньте его внутрь", label));
    }
}

}  // namespace qor::model
