// The widget-free rules of the door and window rows: the front view's mapping and opening marks,
// the door position icon's lines, the slider conversions, the sash edits and the direction in which a
// plan opening's position runs.
#include <algorithm>
#include <cmath>

#include "geom/polygon.h"
#include "room/opening_options.h"
#include "ui/properties/panel_logic.h"
#include "ui/tr_qt.h"

namespace qor::ui::detail {
namespace {

using model::SashKind;

// Writes all three sashes, including those beyond the window's count, so a hidden sash keeps its
// settings when another one is edited.
nlohmann::json sashList(const std::array<model::Sash, 3>& sashes)
{
    nlohmann::json list = nlohmann::json::array();
    for (const model::Sash& s : sashes)
        list.push_back({{"kind", model::windowOpeningName(s.kind)}, {"hingeRight", s.hingeRight}});
    return list;
}

// Looks at the shown sashes alone: with a count of 2 a tilting third one is ignored. The clamp
// keeps the index inside the array and checks at least the first sash.
bool anyTiltShown(const std::array<model::Sash, 3>& sashes, int count)
{
    for (int i = 0; i < std::clamp(count, 1, 3); ++i)
        if (sashes[std::size_t(i)].kind == SashKind::TiltTurn) return true;
    return false;
}

// The turn mark away from the hinge side, or the tilt mark from the lower corners to the top middle.
OpeningMark turnMark(const model::ElevationRect& r, bool hingeRight, const PreviewMapping& m)
{
    // The lines start and end at the corners of the free side and meet halfway up the hinge side:
    // with hingeRight the tip lies at x1.
    const double yMid = (r.z0 + r.z1) / 2;
    if (hingeRight) return {false, {m.map(r.x0, r.z0), m.map(r.x1, yMid), m.map(r.x0, r.z1)}};
    return {false, {m.map(r.x1, r.z0), m.map(r.x0, yMid), m.map(r.x1, r.z1)}};
}

OpeningMark tiltMark(const model::ElevationRect& r, const PreviewMapping& m)
{
    // The leading true marks this as the tilt line; turn marks carry false.
    return {true, {m.map(r.x0, r.z0), m.map((r.x0 + r.x1) / 2, r.z1), m.map(r.x1, r.z0)}};
}

}  // namespace

// Fits the opening into the preview with one scale for both axes, a margin of 5 on each side and
// 80 of extra width in the opening's own units.
PreviewMapping previewMapping(double w, double h, bool sillBand, double width, double height)
{
    PreviewMapping m;
    m.band = sillBand ? 5 : 0;
    // The sill band takes its 5 on top of the bottom margin: a height of 100 gives 90 with the
    // band and 95 without.
    m.base = height - 5 - m.band;
    // Written as negated tests so that NaN is caught as well as zero and negative sizes; scale and
    // left then keep their defaults and nothing is divided by zero.
    if (!(h > 0) || !(w + 80 > 0)) return m;
    // The tighter direction wins. With w 920, h 2000 and a preview of 110 by 110 without a band,
    // the height gives 0.05 and the width 0.1, so the scale is 0.05 and left becomes (110 - 46) /
    // 2 = 32.
    m.scale = std::min((height - 10 - m.band) / h, (width - 10) / (w + 80));
    m.left = (width - m.scale * w) / 2;
    return m;
}

// Draws marks for windows and for swing and folding doors; other doors return an empty list. The
// parts do not say which sash they are, so a window's leaf is matched to its sash by position.
std::vector<OpeningMark> openingMarks(model::OpeningKind kind, model::DoorType doorType, const model::OpeningOptions& style,
                                      double w, const std::vector<model::ElevationRect>& parts, const PreviewMapping& mapping)
{
    std::vector<OpeningMark> marks;
    const bool window = kind == model::OpeningKind::Window;
    if (!window && doorType != model::DoorType::Swing && doorType != model::DoorType::Folding) return marks;
    const int n = std::clamp(style.sashes, 1, 3);
    const double f = model::frameWidth(model::OpeningKind::Window, style, w);
    const double m = 0.9 * f;
    // The distance from one sash to the next. With w 1400, f 50 and two sashes, m is 45 and the
    // pitch is (1400 - 100 - 45) / 2 + 45 = 672.5, cut to 672.
    const auto pitch = static_cast<long long>(std::trunc((w - 2 * f - (n - 1) * m) / n + m));
    // The pitch is the divisor below, so a window too narrow to give a whole unit gets no marks.
    if (window && pitch == 0) return marks;
    for (const model::ElevationRect& r : parts) {
        if (r.kind != model::OpeningPartKind::Leaf) continue;
        const double centre = (r.x0 + r.x1) / 2;
        bool hingeRight = false;
        if (window) {
            // With the pitch of 672, a leaf centred at 363 gives 313 / 672 = 0 and one centred at
            // 1036 gives 986 / 672 = 1. The clamp keeps a leaf near the edge from reaching past
            // the last sash.
            const long long index = std::clamp(static_cast<long long>(std::trunc(centre - f)) / pitch, 0LL, n - 1LL);
            const model::Sash& sash = style.sash[std::size_t(index)];
            if (sash.kind == SashKind::Fixed) continue;
            hingeRight = sash.hingeRight;
            marks.push_back(turnMark(r, hingeRight, mapping));
            // A tilt and turn sash carries both marks, the turn mark first; a fixed one has been
            // skipped above.
            if (sash.kind == SashKind::TiltTurn) marks.push_back(tiltMark(r, mapping));
            continue;
        }
        // In a swing door with more than one leaf, those right of the middle hinge on the right:
        // at w 1600 a centre of 1200 does and 400 does not. Single and folding leaves are drawn
        // hinged on the left.
        const bool several = doorType == model::DoorType::Swing && style.leaves != model::LeafCount::Single;
        hingeRight = several && centre > w / 2;
        marks.push_back(turnMark(r, hingeRight, mapping));
    }
    return marks;
}

DoorIconGeometry doorIconGeometry(bool opensOutward, bool leftHanded)
{
    DoorIconGeometry g;
    g.bandTop = opensOutward ? 34 : 22;
    // Opening outward swaps the sides: a left handed door has its hinge at 22 when it opens inward
    // and at 62 when it opens outward, and a right handed one the reverse.
    const bool hingeLeft = leftHanded != opensOutward;
    g.hingeX = hingeLeft ? 22 : 62;
    g.freeX = hingeLeft ? 62 : 22;
    g.hingeY = opensOutward ? 34 : 30;
    g.direction = opensOutward ? -1 : 1;
    return g;
}

// Turns a value into whole percent of the largest: 90 of 180 is position 50. A largest value of 0
// or less gives 0 and avoids the division.
int sliderPosition(double value, double largest) { return largest > 0 ? int(std::llround(value * 100 / largest)) : 0; }

// The way back is exact just for whole percents: 91 of 180 becomes position 51, which reads back
// as 91.8.
double sliderValue(int position, double largest) { return position * largest / 100; }

QString openingValueText(double shown, bool percent)
{
    const QString number = QString::fromStdString(std::to_string(std::llround(shown)));
    return percent ? trq1("%1 %", number) : trq1("%1°", number);
}

// Edits a copy and sends the whole list, since the three sashes travel as one value. An empty
// optional leaves that property as it was, and an index outside 0 to 2 goes to the nearest sash.
nlohmann::json sashEdit(const model::OpeningOptions& style, int index, std::optional<SashKind> kind, std::optional<bool> hingeRight)
{
    std::array<model::Sash, 3> sashes = style.sash;
    model::Sash& edited = sashes[std::size_t(std::clamp(index, 0, 2))];
    if (kind) edited.kind = *kind;
    if (hingeRight) edited.hingeRight = *hingeRight;
    nlohmann::json edit{{"sash", sashList(sashes)}};
    // The tilt of the window is switched off together with the last shown sash that can tilt;
    // "tilt" is left out when it is already off or still possible.
    if (style.tilt && !anyTiltShown(sashes, style.sashes)) edit["tilt"] = false;
    return edit;
}

// Fewer sashes can hide the tilting one: if just the third tilts, going from 3 to 2 sends
// {"sashes": 2, "tilt": false}. The sash settings are not touched.
nlohmann::json sashCountEdit(const model::OpeningOptions& style, int count)
{
    nlohmann::json edit{{"sashes", count}};
    if (style.tilt && !anyTiltShown(style.sash, count)) edit["tilt"] = false;
    return edit;
}

// Gives 1 when the wall segment runs against the room's contour edge or square to it, and -1 when
// both run the same way.
int planOpeningDirection(const model::Room& room, const model::Opening& opening, const model::PlanOpening& planOpening,
                         const model::Wall* wall)
{
    // The wall index is applied to the counterclockwise contour, so the edge's direction does not
    // depend on how the room was drawn.
    const geom::Polygon contour = geom::ccw(room.contour);
    const int n = int(contour.size());
    const int i = opening.wall;
    const int k = planOpening.segment;
    // Segment k needs points k and k + 1, hence the test on k + 1. An empty contour also stops
    // here, before the remainder by n; each of these cases falls back to 1.
    if (!wall || i < 0 || i >= n || k < 0 || k + 1 >= int(wall->points.size())) return 1;
    // d runs backwards, from the edge's end to its start. For an edge from (0, 0) to (4000, 0) it
    // is (-4000, 0); a segment with the same direction has e = (4000, 0), the product is negative
    // and the result is -1.
    const geom::Vec2 d{contour[i].x - contour[(i + 1) % n].x, contour[i].y - contour[(i + 1) % n].y};
    const geom::Vec2 e{wall->points[k + 1].x - wall->points[k].x, wall->points[k + 1].y - wall->points[k].y};
    return d.x * e.x + d.y * e.y < 0 ? -1 : 1;
}

}  // namespace qor::ui::detail
