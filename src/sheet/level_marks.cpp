// The boxed level labels of a shower zone: the drain and every corner, each placed at the nearest
// spot that stays inside the zone and off what is already drawn.
#include <cmath>

#include "geom/polygon.h"
#include "sheet/position_marks.h"
#include "sheet/shower_draw.h"
#include "sheet/stroke_font.h"
#include "sheet/text_clearance.h"
#include "surface/annotation_values.h"
#include "surface/shower_slopes.h"

namespace qor::sheet {

namespace {

geom::Polygon boxRing(const geom::Box& b) { return geom::rect(b.minX, b.minY, b.maxX - b.minX, b.maxY - b.minY); }

// How far a label's frame keeps from the zone's outline and what is drawn around it: the printed gap
// of 0.3 mm past the frame's half width and the outline's.
constexpr double kLabelClearance = 0.65;

geom::Box grownBox(const geom::Box& b, double by) { return {b.minX - by, b.minY - by, b.maxX + by, b.maxY + by}; }

struct Spot {
    double cost = 1e300;
    geom::Vec2 point;
    bool left = false;
    bool below = false;
};

// The cheapest label spot along the directions, nearest distances first, further out only while
// every nearer spot overlaps what is drawn or leaves the zone by more than a sliver.
Spot bestSpot(geom::Vec2 v, const std::string& text, const std::vector<geom::Vec2>& directions,
              const geom::Polygon& zone, const std::vector<geom::Polygon>& occupied)
{
    Spot best;
    bool clear = false;
    for (double r : {3.0, 4.5, 6.0, 8.0, 10.0, 12.0, 14.0}) {
        for (geom::Vec2 u : directions) {
            const geom::Vec2 q = v + u * r;
            const bool left = u.x < -1e-9;
            const bool below = u.y < -1e-9;
            const geom::Polygon box = boxRing(grownBox(levelLabelBox(q, text, left, below), kLabelClearance));
            const double overlap = overlapArea(box, occupied);
            const double outside = outsideArea(zone, box);
            const double cost = outside + 10 * overlap + 0.01 * r;
            if (cost < best.cost) {
                best = {cost, q, left, below};
                clear = overlap < 1e-9 && outside < 0.5;
            }
        }
        if (clear) break;
    }
    return best;
}

}  // namespace

geom::Box levelLabelBox(geom::Vec2 p, const std::string& text, bool left, bool below)
{
    const double e = textWidth(text, 2.5) + 1;
    geom::Box box;
    box.minX = left ? p.x - e : p.x;
    box.maxX = left ? p.x : p.x + e;
    box.minY = below ? p.y - 3.2 : p.y;
    box.maxY = below ? p.y : p.y + 3.2;
    return box;
}

void drawLevelLabel(Sheet& sheet, geom::Vec2 anchor, geom::Vec2 point, const std::string& text, bool left, bool below)
{
    const Stroke thin{0, 0.18, 0};
    int leader = -1;
    if (geom::distance(anchor, point) > 0.5) {
        leader = static_cast<int>(sheet.paths.size());
        addLine(sheet, anchor, point, thin);
        addPath(sheet, {{geom::rect(anchor.x - 0.35, anchor.y - 0.35, 0.7, 0.7)}, true, thin, false, {0, true}});
    }
    const geom::Box box = levelLabelBox(point, text, left, below);
    const std::size_t firstPath = sheet.paths.size();
    addPath(sheet, {{boxRing(box)}, true, thin, true, {0xFFFFFF, true}});
    // The 2.5 mm capitals centred in the 3.2 mm box: its top line clears them.
    addText(sheet, {(box.minX + box.maxX) / 2, box.minY + 0.35}, text, 2.5, 1, 0, false, 0);
    notePlacedText(sheet, firstPath, anchor, true, leader);
}

void drawLevelMarks(Sheet& sheet, const PointMap& map, const model::ShowerGeometry& geometry, bool detail,
                    std::vector<geom::Polygon>& occupied)
{
    const geom::Polygon zone = mapPoints(map, geometry.outline);
    const geom::Vec2 g = centroid(zone);
    // Besides what the caller lists, every text already on the sheet (the numbers of the faces
    // around the zone, a solid's title) keeps the labels off.
    std::vector<geom::Polygon> taken = occupied;
    for (const Text& text : sheet.texts) taken.push_back(boxRing(textBox(text)));
    // The drain's four diagonals as unit vectors, like the corner directions, so that every distance
    // of the search is the distance it names.
    const double h = std::sqrt(0.5);
    const std::vector<geom::Vec2> drainDirections{{h, h}, {-h, h}, {h, -h}, {-h, -h}};
    std::vector<double> labelled;
    for (std::size_t i = 0; i < geometry.marks.size(); ++i) {
        const double level = geometry.marks[i].z;
        if (i > 0) {
            bool near = false;
            for (double z : labelled) near = near || std::fabs(z - level) < 0.5;
            if (!detail && near) continue;
            labelled.push_back(level);
        }
        const geom::Vec2 v = map(geometry.marks[i].at);
        const std::string text = model::levelMarkText(level);
        std::vector<geom::Vec2> directions = drainDirections;
        if (i > 0) {
            const geom::Vec2 d0 = unitVector(g - v);
            directions = {unitVector({2 * d0.x, d0.y}), unitVector({d0.x, 2 * d0.y}), d0};
        }
        const Spot best = bestSpot(v, text, directions, zone, taken);
        drawLevelLabel(sheet, v, best.point, text, best.left, best.below);
        occupied.push_back(boxRing(levelLabelBox(best.point, text, best.left, best.below)));
        taken.push_back(occupied.back());
    }
}

}  // namespace qor::sheet
