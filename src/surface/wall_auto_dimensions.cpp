// The automatic dimensions of a wall elevation. Vertical dimensions run from top to bottom with a
// negative offset so that all of them lie on one side; horizontal ones run from left to right, the
// length and the cut widths along the floor, the opening chain and the niche widths along the tops.

#include <algorithm>
#include <cmath>
#include <utility>

#include "layout/layout_result.h"
#include "model/room.h"
#include "surface/annotation_anchors.h"
#include "surface/auto_dimensions.h"

namespace qor::model {
namespace {

using geom::Vec2;

// One shown wall: its index, left end e, length and where its dimensions go.
struct Elevation {
    const Room& room;
    const std::string& view;
    const AutoDimOptions& options;
    int wall = 0;
    int e = 0;
    double length = 0.0;
    std::vector<Annotation>& out;

    void add(AnnotationKind kind, const std::string& key, DimOrient orient, double offset,
             std::vector<AnnotationPoint> points) const
    {
        out.push_back(makeAutoAnnotation(kind, view, key, orient, offset, std::move(points), 0.0));
    }
};

// Distinct opening heads and sills from the top down, between the top and the foot of the left end.
void addLevels(const Elevation& w)
{
    std::vector<std::pair<double, AnnotationPoint>> levels;
    for (const Opening& o : w.room.openings) {
        if (o.wall != w.wall) continue;
        levels.emplace_back(o.y + o.h, openingRef(o.id, 3));
        if (o.y > 0.0) levels.emplace_back(o.y, openingRef(o.id, 0));
    }
    std::stable_sort(levels.begin(), levels.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<AnnotationPoint> points = {cornerRef(w.e, 1)};
    double last = -1.0;
    for (const auto& [level, point] : levels) {
        if (std::fabs(level - last) <= 0.5) continue;
        points.push_back(point);
        last = level;
    }
    points.push_back(cornerRef(w.e, 0));
    w.add(AnnotationKind::Chain, "wall:levels", DimOrient::Vertical, -10.0, std::move(points));
}

// The chain along the tops: openings and, with ties, niches, then the far top corner.
void addOpeningChain(const Elevation& w)
{
    struct Span {
        double x;
        AnnotationPoint left;
        AnnotationPoint right;
    };
    std::vector<Span> spans;
    if (w.options.wallOpenings)
        for (const Opening& o : w.room.openings)
            if (o.wall == w.wall) spans.push_back({o.x, openingRef(o.id, 3), openingRef(o.id, 4)});
    if (w.options.wallNiches && w.options.wallTies)
        for (const Niche& n : w.room.niches)
            if (n.wall == w.wall) spans.push_back({n.x, nicheRef(n.id, 3), nicheRef(n.id, 4)});
    if (spans.empty()) return;
    std::stable_sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.x < b.x; });
    std::vector<AnnotationPoint> points = {cornerRef(w.e, 1)};
    for (const Span& s : spans) {
        points.push_back(s.left);
        points.push_back(s.right);
    }
    if (w.options.wallTies) points.push_back(cornerRef(w.wall, 1));
    w.add(AnnotationKind::Chain, "wall:openings", DimOrient::Horizontal, 10.0, std::move(points));
}

void addNiches(const Elevation& w)
{
    for (const Niche& n : w.room.niches) {
        if (n.wall != w.wall) continue;
        const std::string key = "wall:niche:" + n.id;
        w.add(AnnotationKind::Linear, key + ":w", DimOrient::Horizontal, 10.0, {nicheRef(n.id, 3), nicheRef(n.id, 4)});
        std::vector<AnnotationPoint> height = {nicheRef(n.id, 3), nicheRef(n.id, 0)};
        // Tied to the floor, the height chain also gives the niche's sill above the floor.
        if (w.options.wallTies && n.y > 0.0) height.push_back(nicheRef(n.id, 6));
        const AnnotationKind kind = height.size() == 3 ? AnnotationKind::Chain : AnnotationKind::Linear;
        w.add(kind, key + ":h", DimOrient::Vertical, -10.0, std::move(height));
    }
}

// The cut widths of the outermost tiles of the bottom row; 0 for a whole tile.
void addCuts(const Elevation& w, const layout::LayoutResult& layout)
{
    double runMin = w.length;
    double runMax = 0.0;
    double first = 0.0;
    double last = 0.0;
    for (const layout::LaidTile& tile : layout.pieces) {
        if (tile.bounds.minY > 0.5) continue;
        const double width = tile.whole ? 0.0 : tile.bounds.maxX - tile.bounds.minX;
        if (tile.bounds.minX < runMin) {
            runMin = tile.bounds.minX;
            first = width;
        }
        if (tile.bounds.maxX > runMax) {
            runMax = tile.bounds.maxX;
            last = width;
        }
    }
    if (first > 0.0)
        w.add(AnnotationKind::Linear, "wall:cut:first", DimOrient::Horizontal, -10.0,
              {freeAnchorRef({0.0, 0.0}), freeAnchorRef({first, 0.0})});
    if (last > 0.0)
        w.add(AnnotationKind::Linear, "wall:cut:last", DimOrient::Horizontal, -10.0,
              {freeAnchorRef({w.length - last, 0.0}), freeAnchorRef({w.length, 0.0})});
}

}  // namespace

void wallAutoDimensions(const Room& room, const AnchorRef& anchor, const std::string& view,
                        const AutoDimContext& context, std::vector<Annotation>& out)
{
    const int wall = anchor.wall;
    const WallFrame axis = wallElevationAxis(room, wall);
    if (!axis.valid) return;
    const int n = static_cast<int>(room.contour.size());
    const AutoDimOptions& options = context.options;
    const Elevation w{room, view, options, wall, (wall + 1) % n, room.runLength(wall), out};
    const bool levels = options.wallOpenings && std::any_of(room.openings.begin(), room.openings.end(),
                                                            [&](const Opening& o) { return o.wall == wall; });
    const bool cuts = options.wallCuts && context.wallLayout;
    if (options.wallSize) {
        w.add(AnnotationKind::Linear, "wall:length", DimOrient::Horizontal, cuts ? -18.0 : -10.0,
              {cornerRef(w.e, 0), cornerRef(wall, 0)});
        w.add(AnnotationKind::Linear, "wall:height", DimOrient::Vertical, levels ? -18.0 : -10.0,
              {cornerRef(w.e, 1), cornerRef(w.e, 0)});
    }
    if (levels) addLevels(w);
    addOpeningChain(w);
    if (options.wallNiches) addNiches(w);
    if (cuts) addCuts(w, *context.wallLayout);
}

}  // namespace qor::model
