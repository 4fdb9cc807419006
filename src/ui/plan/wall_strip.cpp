// The wall strip: built from the room contour, walls in falling index order so that the band reads
// as the room seen turning from the inside, each wall as high as its top profile reaches.
#include "ui/plan/wall_strip.h"

#include <algorithm>

#include "desktop/interact/plan_drawing.h"
#include "geom/boolean.h"
#include "geom/polygon.h"
#include "room/room_walls.h"

namespace qor::ui {

namespace {

int wrapIndex(int index, int n)
{
    return (n + index % n) % n;
}

double wallHeight(const model::Room& room, int wall)
{
    double top = 0.0;
    for (geom::Vec2 p : model::wallTopProfile(room, wall)) top = std::max(top, p.y);
    return top > 0.0 ? top : room.height;
}

}  // namespace

WallStrip buildWallStrip(const model::Room& room, int firstWall)
{
    WallStrip strip;
    const int n = static_cast<int>(room.contour.size());
    if (n < 3) return strip;
    // A curved wall is one wall on the band: begun inside one, the strip begins at its left end,
    // so that its sides follow each other and the wrap never cuts it in two.
    int k = room.wallRunStart(wrapIndex(firstWall, n));
    double s = 0.0;
    for (int i = 0; i < n; ++i, --k) {
        const int wall = wrapIndex(k, n);
        const WallStrip::Entry entry{wall, s, desktop::roomSideLength(room, wall), wallHeight(room, wall)};
        strip.entries.push_back(entry);
        strip.maxHeight = std::max(strip.maxHeight, entry.height);
        s += entry.length;
    }
    return strip;
}

double WallStrip::totalLength() const
{
    return entries.empty() ? 0.0 : entries.back().start + entries.back().length;
}

std::vector<double> WallStrip::joints() const
{
    std::vector<double> out;
    if (entries.empty()) return out;
    out.push_back(0.0);
    for (const Entry& e : entries) out.push_back(e.start + e.length);
    return out;
}

int WallStrip::indexOf(int wall) const
{
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].wall == wall) return static_cast<int>(i);
    return -1;
}

const WallStrip::Entry* WallStrip::entryOf(int wall) const
{
    const int i = indexOf(wall);
    return i < 0 ? nullptr : &entries[static_cast<std::size_t>(i)];
}

std::optional<WallStrip::Location> WallStrip::locate(double x) const
{
    if (entries.empty() || x < 0.0 || x > totalLength()) return std::nullopt;
    for (const Entry& e : entries)
        if (x < e.start + e.length) return Location{e.wall, x - e.start};
    return Location{entries.back().wall, entries.back().length};
}

WallStrip::Location WallStrip::locateClamped(double x) const
{
    if (entries.empty()) return {};
    return *locate(std::clamp(x, 0.0, totalLength()));
}

std::vector<WallStrip::Piece> WallStrip::clipByWalls(const geom::Polygon& polygon, double minArea) const
{
    std::vector<Piece> pieces;
    if (polygon.size() < 3) return pieces;
    const geom::Box box = geom::bounds(polygon);
    const geom::Shape shape{polygon, {}};
    for (const Entry& e : entries) {
        // A polygon that only touches a wall's end line gives that wall nothing.
        if (!(e.start < box.maxX && box.minX < e.start + e.length)) continue;
        const geom::Polygon column = geom::rect(e.start, box.minY - 1.0, e.length, box.maxY - box.minY + 2.0);
        for (const geom::Shape& part : geom::clipTo(shape, column)) {
            if (geom::area(part) < minArea) continue;
            Piece piece{e.wall, part.outer};
            for (geom::Vec2& p : piece.outline) p.x -= e.start;
            pieces.push_back(std::move(piece));
        }
    }
    return pieces;
}

}  // namespace qor::ui
