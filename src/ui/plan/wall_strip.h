#pragma once
// The walls of one room laid side by side as one long elevation, unrolled from the inside: which
// wall lies where along the band, how long and how high each is, locating a strip distance on a wall
// and cutting an outline drawn across the band into one outline per wall. A plain value, no widgets.

#include <optional>
#include <vector>

#include "geom/geometry.h"

namespace qor::model {
struct Room;
}

namespace qor::ui {

/// The band of a room's walls: strip x runs from 0 at the left end to the total length.
struct WallStrip {
    /// One wall on the band; within it strip x = `start` + the wall's own x.
    struct Entry {
        int wall = 0;
        double start = 0.0;
        double length = 0.0;
        double height = 0.0;
    };
    /// A strip distance as a wall and a distance from that wall's origin.
    struct Location {
        int wall = -1;
        double along = 0.0;
    };
    /// The part of a cut outline on one wall, in that wall's own coordinates.
    struct Piece {
        int wall = 0;
        geom::Polygon outline;
    };

    std::vector<Entry> entries;
    double maxHeight = 0.0;

    /// The sum of the walls' lengths.
    double totalLength() const;
    /// 0 and the right end of every wall; empty for an empty strip.
    std::vector<double> joints() const;
    /// The position of the first entry of the wall; -1 when it has none.
    int indexOf(int wall) const;
    const Entry* entryOf(int wall) const;
    /// The wall at a strip distance: a joint belongs to the wall that begins there, the far end to
    /// the last wall; none outside [0, total length].
    std::optional<Location> locate(double x) const;
    /// `locate` of the distance clamped into the strip; {-1, 0} for an empty strip.
    Location locateClamped(double x) const;
    /// The polygon cut at the walls' ends into one outline per wall it enters; pieces under
    /// `minArea` are dropped, wall by wall in strip order.
    std::vector<Piece> clipByWalls(const geom::Polygon& polygon, double minArea) const;
};

/// The room's strip from wall `firstWall` (any integer, wrapped), then the walls of falling index.
WallStrip buildWallStrip(const model::Room& room, int firstWall);

}  // namespace qor::ui
