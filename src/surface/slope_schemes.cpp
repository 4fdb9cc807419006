/*
 * Names the slope schemes, works out which one a zone's drain amounts to, and relates the sides of
 * a zone to the room walls and objects around it. The scheme is derived from the zone on each
 * call: a linear drain may need the whole floor solved, a point drain only a count of nearby
 * sides. Side i runs from vertex i to the next one, wrapping at the end, and flags and labels use
 * the same index, so they fit only the outline they were made from.
 */
#include "surface/slope_schemes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/name_table.h"
#include "base/translation.h"
#include "geom/boolean.h"
#include "geom/polygon.h"
#include "model/catalog.h"
#include "model/room.h"
#include "room/object_geometry.h"
#include "surface/shower_geometry.h"
#include "surface/shower_helpers.h"

namespace qor::model {

using geom::Vec2;

namespace {

// The position in this table is the scheme's numeric value: parseSlopeScheme casts the index
// straight back to the enum. Reordering entries here or in the title tables without the enum would
// pair schemes with the wrong text.
constexpr std::array<const char*, 6> kSchemeNames{"envelope",       "wall",     "corner",
                                                  "linearEnvelope", "twoSlope", "oneSlope"};
constexpr std::array<const char*, 6> kSchemeTitles{"Конверт — трап в зоне",
                                                   "Трап у стены — три ската",
                                                   "Трап в углу — два ската",
                                                   "Конверт под линейный трап",
                                                   "Линейный трап посередине — два ската",
                                                   "Линейный трап у стены — один скат"};
constexpr std::array<const char*, 6> kSchemeShortTitles{"конверт",    "конверт у стены",
                                                        "угловой",    "конверт под линейный трап",
                                                        "двускатный", "односкатный"};
constexpr std::array<const char*, 3> kCoverTitles{"Решётка", "Сплошная крышка", "Под плитку"};

// A side counts as on a wall from 1 mm outside the room to this far inside it.
constexpr double kWallReach = 5.0;
// Width of the strip beside a free side in which standing objects are looked for.
constexpr double kObjectStrip = 30.0;

template <typename E, std::size_t N>
std::string titleOf(const std::array<const char*, N>& titles, E value)
{
    const std::size_t i = nameIndex<N>(value);
    return i < N ? tr(titles[i]) : std::string();
}

double sideLength(const geom::Polygon& outline, std::size_t i)
{
    const Vec2 d = outline[(i + 1) % outline.size()] - outline[i];
    return std::hypot(d.x, d.y);
}

// The index of the longest side among those the filter passes; −1 when it passes none.
template <typename Filter>
int longestSide(const geom::Polygon& outline, Filter passes)
{
    int best = -1;
    double bestLength = 0.0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        if (!passes(i)) continue;
        const double length = sideLength(outline, i);
        // The strict comparison keeps the first of equally long sides, and the test on best lets
        // even a side of zero length be chosen when it is the only one that passes.
        if (best < 0 || length > bestLength) {
            best = static_cast<int>(i);
            bestLength = length;
        }
    }
    return best;
}

// The name of the object whose footprint overlaps the strip outside side a–b the most, by more
// than 2 mm on average; empty when none does.
std::string objectAlongSide(const Room& room, const Catalog& catalog, Vec2 a, Vec2 b)
{
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    if (length < 1e-6) return {};
    const Vec2 d = (b - a) * (1.0 / length);
    // The right-hand normal points outwards only if the side comes from a counter-clockwise
    // outline: for (0, 0) to (100, 0) it gives (0, −30), below the side.
    const Vec2 out = Vec2{d.y, -d.x} * kObjectStrip;
    const geom::Polygon strip = geom::ccw({a, b, b + out, a + out});
    std::string name;
    double best = 0.0;
    for (const Object& object : room.objects) {
        const Asset* asset = catalog.findAsset(object.asset);
        if (!asset) continue;
        const geom::Polygon footprint = objectFootprint(object, *asset);
        if (footprint.size() < 3) continue;
        const double overlap = geom::overlapArea({geom::ccw(footprint), {}}, strip);
        // The threshold grows with the side: along 900 mm an object must cover more than 1800 mm²
        // of the strip. Of near-equal overlaps, the object earlier in the room's list keeps its
        // place.
        if (overlap > 2.0 * length && overlap > best + 1e-6) {
            best = overlap;
            name = asset->name;
        }
    }
    return name;
}

}  // namespace

const char* slopeSchemeName(SlopeScheme scheme) { return nameOf(kSchemeNames, scheme, SlopeScheme::Envelope); }

bool parseSlopeScheme(std::string_view text, SlopeScheme& scheme)
{
    // The match is exact, including case; on unknown text the caller's scheme keeps its value.
    for (std::size_t i = 0; i < kSchemeNames.size(); ++i) {
        if (text == kSchemeNames[i]) {
            scheme = static_cast<SlopeScheme>(i);
            return true;
        }
    }
    return false;
}

std::string slopeSchemeTitle(SlopeScheme scheme) { return titleOf(kSchemeTitles, scheme); }

std::string slopeSchemeShortTitle(const ShowerZone& zone)
{
    return titleOf(kSchemeShortTitles, effectiveSlopeScheme(zone));
}

std::string drainCoverTitle(DrainCover cover) { return titleOf(kCoverTitles, cover); }

SlopeScheme effectiveSlopeScheme(const ShowerZone& zone)
{
    if (zone.drain.kind == DrainKind::Linear) {
        if (zone.drain.envelope) return SlopeScheme::LinearEnvelope;
        // Only the break lines matter: a geometry that failed has none and reads as one slope.
        return showerGeometry(zone).breakLines.empty() ? SlopeScheme::OneSlope : SlopeScheme::TwoSlope;
    }
    // Two or more pressed sides all read as a corner, so a drain in a zone narrow enough to press
    // three sides still gets the corner scheme.
    const int pressed = drainPressedSides(zone);
    if (pressed == 0) return SlopeScheme::Envelope;
    return pressed == 1 ? SlopeScheme::Wall : SlopeScheme::Corner;
}

int drainPressedSides(const ShowerZone& zone)
{
    const geom::Polygon outline = geom::ccw(zone.polygon);
    // Half the grate plus 20 mm: a 100 mm grate gives 70 mm, so a centre 60 mm from a side presses
    // it and one 80 mm away does not. A zero or negative grate size is treated as 1 mm.
    const double limit = std::max(zone.drain.grate, 1.0) / 2.0 + 20.0;
    int count = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vec2 p = outline[i];
        const Vec2 q = outline[(i + 1) % outline.size()];
        const double length = sideLength(outline, i);
        // Inside a counter-clockwise outline is left of every side; a centre beyond a side counts too.
        if (length > 1e-6 && geom::cross(q - p, zone.drain.at - p) / length <= limit) ++count;
    }
    return count;
}

std::vector<bool> zoneSidesAtWalls(const Room& room, const geom::Polygon& outline)
{
    std::vector<bool> flags(outline.size(), false);
    if (room.contour.size() < 3) return flags;
    const geom::Polygon contour = geom::ccw(room.contour);
    for (std::size_t i = 0; i < outline.size(); ++i)
        flags[i] = wallOverlap(contour, outline[i], outline[(i + 1) % outline.size()], kWallReach).found;
    return flags;
}

int longestZoneSide(const geom::Polygon& outline, const std::vector<bool>& flags)
{
    const int flagged = longestSide(outline, [&](std::size_t i) { return i < flags.size() && flags[i]; });
    if (flagged >= 0) return flagged;
    // With no flagged side the longest of all is used. An empty outline gives 0 instead of −1,
    // which is then no valid index, so callers need an outline with sides.
    return std::max(longestSide(outline, [](std::size_t) { return true; }), 0);
}

int wallCornerOfZone(const geom::Polygon& outline, const std::vector<bool>& flags)
{
    const std::size_t n = outline.size();
    const auto flag = [&](std::size_t i) { return i < flags.size() && flags[i] ? 1 : 0; };
    int best = 0;
    int bestCount = -1;
    for (std::size_t i = 0; i < n; ++i) {
        // Corner i joins side i and the side before it; adding n first keeps the unsigned index
        // from wrapping below zero at i = 0. With four sides flagged 1, 0, 0, 1, corner 0 scores 2
        // and wins. Without flags the first corner is returned.
        const int count = flag(i) + flag((i + n - 1) % n);
        if (count > bestCount) {
            best = static_cast<int>(i);
            bestCount = count;
        }
    }
    return best;
}

Vec2 unitFromTo(Vec2 p, Vec2 q)
{
    const Vec2 d = q - p;
    const double length = std::hypot(d.x, d.y);
    return length > 1e-9 ? d * (1.0 / length) : Vec2{1.0, 0.0};
}

void boxAxis(const geom::Polygon& polygon, Vec2& centre, Vec2& axis, double& longSide, double& shortSide)
{
    const geom::Box box = geom::bounds(polygon);
    const double width = box.maxX - box.minX;
    const double height = box.maxY - box.minY;
    centre = {(box.minX + box.maxX) / 2.0, (box.minY + box.maxY) / 2.0};
    // The axis comes from the upright bounding box, so it is horizontal or vertical even for a
    // rotated polygon, and a square box counts as horizontal.
    axis = width >= height ? Vec2{1.0, 0.0} : Vec2{0.0, 1.0};
    longSide = std::max(width, height);
    shortSide = std::min(width, height);
}

std::vector<std::string> showerZoneSideLabels(const Room& room, const Catalog* catalog, const ShowerZone& zone)
{
    // Labels follow this counter-clockwise outline, which can run opposite to zone.polygon, so a
    // caller must index them by the same winding. A side with neither wall nor object still gets
    // an empty label, which keeps the positions aligned.
    const geom::Polygon outline = geom::ccw(zone.polygon);
    const geom::Polygon contour = geom::ccw(room.contour);
    std::vector<std::string> labels;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vec2 a = outline[i];
        const Vec2 b = outline[(i + 1) % outline.size()];
        const SegmentOnWall wall =
            contour.size() >= 3 ? wallOverlap(contour, a, b, kWallReach) : SegmentOnWall{};
        if (wall.found)
            labels.push_back(trArgs("стена %1", room.wallNumber(wall.wall)));
        else
            labels.push_back(catalog ? objectAlongSide(room, *catalog, a, b) : std::string());
    }
    return labels;
}

}  // namespace qor::model
