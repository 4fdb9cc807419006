// The right-hand column of a shower detail sheet: the notes on slope, drain, levels, recess,
// podium, curb and slope mix, the table of the zone's faces, and section 1–1 through the drain
// with its heights ten times exaggerated and its level marks.
#include <algorithm>
#include <string>
#include <vector>

#include "base/translation.h"
#include "estimate/estimate_model.h"
#include "geom/polygon.h"
#include "model/catalog.h"
#include "model/room.h"
#include "sheet/hatches.h"
#include "sheet/sheet_set.h"
#include "sheet/shower_detail.h"
#include "sheet/shower_draw.h"
#include "sheet/stroke_font.h"
#include "surface/annotation_values.h"
#include "surface/drains.h"
#include "surface/shower_slopes.h"
#include "surface/slope_schemes.h"

namespace qor::sheet {

namespace {

// The first entry is the headline, which drawShowerNotes sets larger and bold, so the scheme note
// must stay in front. A drain missing from the catalogue and a recess, podium or curb of zero
// simply leave their notes out.
std::vector<std::string> noteTexts(const ShowerColumn& c)
{
    const model::ShowerZone& zone = c.zone;
    const model::ShowerGeometry& g = c.geometry;
    const bool point = zone.drain.kind == model::DrainKind::Point;
    std::vector<std::string> notes{trArgs("Схема уклона: %1 — %2", model::slopeSchemeShortTitle(zone),
                                          point ? tr("точечный трап") : tr("линейный трап"))};
    const model::Asset* drain = zone.drain.asset.empty() ? nullptr : c.catalog.findAsset(zone.drain.asset);
    if (drain)
        notes.push_back(trArgs("Трап: %1%2", drain->name, drain->article.empty() ? "" : " (" + drain->article + ")"));
    notes.push_back(trArgs("Уклон %1, перепад %2 мм", model::slopeValueText(zone.slopePct), formatNumber(g.rise, 1)));
    notes.push_back(trArgs("Верх трапа %1, верх краёв зоны %2", model::levelMarkText(g.drainTop),
                           model::levelMarkText(g.topHeight)));
    if (zone.recess > 0) notes.push_back(trArgs("Заглубление зоны %1 мм", formatNumber(zone.recess, 0)));
    if (zone.podium > 0)
        notes.push_back(trArgs("Подиум %1 мм над полом, борта облицованы плиткой пола", formatNumber(zone.podium, 0)));
    if (zone.curb.height > 0)
        notes.push_back(trArgs("Бортик %1 × %2 мм%3", formatNumber(zone.curb.height, 0),
                               formatNumber(zone.curb.width, 0), zone.curb.tiled ? tr(", облицовка плиткой пола") : ""));
    // The wedge volume is in m²·mm and the rate in kg per m² and mm, so their product is
    // kilograms: 4 m²·mm at 1.5 gives 6 kg.
    const double mix = c.options.salonRules.rules.slopeMixKgPerM2PerMm;
    notes.push_back(trArgs("Клиновидный слой %1 м²·мм → смесь для уклона %2 кг (%3 кг/м² на 1 мм)",
                           formatNumber(g.screedVolume, 2), formatNumber(g.screedVolume * mix, 1),
                           formatNumber(mix, 1)));
    // The figure follows from the slope length: at 2 % one metre of plan measures 1000·√(1 +
    // 0.02²) ≈ 1000.2 mm along the face.
    notes.push_back(tr("Грани — в натуральную величину: при уклоне до 2 % искажение плана < 0,2 мм на 1 м"));
    return notes;
}

// The height is linear over a plane, so its extremes lie at corners and visiting the ring is
// enough. With gx = 0.02, gy = 0 and a ring from x = 0 to 500 the range is 10 mm; h0 cancels out.
double heightRange(const model::SlopePlane& plane)
{
    const geom::Polygon& ring = plane.outline.empty() ? plane.polygon : plane.outline;
    double lo = 1e300, hi = -1e300;
    for (geom::Vec2 p : ring) {
        const double z = plane.h0 + plane.gx * p.x + plane.gy * p.y;
        lo = std::min(lo, z), hi = std::max(hi, z);
    }
    return ring.empty() ? 0.0 : hi - lo;
}

void drawSectionLevelMark(Sheet& sheet, geom::Vec2 p, const std::string& text, bool left, bool down)
{
    const Stroke thin{0, 0.18, 0};
    const double k = down ? -1 : 1;
    // A mark pointing down stands its text clear under the arrow's legs.
    const double h = down ? 5.5 : 4;
    const double r = left ? -1 : 1;
    addLine(sheet, p, {p.x - 1.8, p.y + 1.8 * k}, thin);
    addLine(sheet, p, {p.x + 1.8, p.y + 1.8 * k}, thin);
    addLine(sheet, p, {p.x, p.y + h * k}, thin);
    addLine(sheet, {p.x, p.y + h * k}, {p.x + r * (textWidth(text, 2.5) + 0.6), p.y + h * k}, thin);
    addText(sheet, {p.x + 0.5 * r, p.y + h * k + 0.5}, text, 2.5, left ? 2 : 0, 0, false, 0);
}

}  // namespace

// Steps 6 mm after the headline and 4.6 mm after every other note. The shortest column has five
// notes, so it takes 6 + 4·4.6 + 2 = 26.4 mm, and each optional note pushes the table and section
// further down.
double drawShowerNotes(Sheet& sheet, const ShowerColumn& column, double x, double y)
{
    bool first = true;
    for (const std::string& note : noteTexts(column)) {
        addText(sheet, {x, y}, note, first ? 3.5 : 2.8, 0, 0, first, 0);
        y -= first ? 6 : 4.6;
        first = false;
    }
    return y - 2;
}

double drawFacesTable(Sheet& sheet, const ShowerColumn& column, double x, double y)
{
    const std::vector<TableColumn> columns{{tr("Грань"), 16}, {tr("Площадь, м²"), 28}, {tr("Уклон, %"), 22},
                                           {tr("Перепад, мм"), 28}, {tr("Подрезок"), 22}};
    std::vector<std::vector<std::string>> rows;
    const std::string prefix = "shower:" + column.zone.id + ":face:";
    for (const model::SlopePlane& plane : column.geometry.planes) {
        // The key carries the zero-based plane index while the table shows it plus one. It has to
        // match the surface keys of the estimate's cuts exactly, or the count drops to 0.
        const std::string key = prefix + std::to_string(plane.index);
        const auto cuts = std::count_if(column.estimate.cuts.begin(), column.estimate.cuts.end(),
                                        [&](const model::CutPiece& p) {
                                            return p.roomId == column.room.id && p.surfaceKey == key;
                                        });
        rows.push_back({std::to_string(plane.index + 1), formatNumber(geom::area({plane.polygon, plane.holes}) / 1e6, 3),
                        formatNumber(plane.slopePct, 2), formatNumber(heightRange(plane), 1), std::to_string(cuts)});
    }
    return y - addTable(sheet, x, y, columns, rows, 5.5) - 10;
}

void drawSection(Sheet& sheet, const ShowerColumn& column, geom::Vec2 a, geom::Vec2 b, double x, double y,
                 const geom::Box& area)
{
    const double length = geom::distance(a, b);
    // Written as negated comparisons so that a NaN is rejected too. A section collapsed to one
    // point also ends here, as does a column with 30 mm or less left under the table.
    if (!(length > 1) || !(y - area.minY > 30)) return;
    const model::ShowerGeometry& g = column.geometry;
    const double s2 = chooseScale(length, 1, (area.maxX - x) - 30, 1);
    const geom::Vec2 o{x + 12, y - 14};
    const geom::Vec2 u = unitVector(b - a);
    std::vector<double> heights;
    // Samples 201 heights at 200 equal steps, both ends included; the loop that builds the profile
    // must use the same steps.
    for (int j = 0; j <= 200; ++j) heights.push_back(model::slopeHeightAt(g, a + u * (j * length / 200)));
    const double hmin = *std::min_element(heights.begin(), heights.end());
    // Decides which height sits at o.y. Heights from 85 to 100 give base 85, so a raised zone is
    // not drawn far above its place: at s2 = 10 its top is 15 mm over o.y. Heights from −20 to 0
    // give base 0, and the profile reaches 20 mm below o.y.
    const double base = std::max(hmin, 0.0);
    const auto at = [&](double t, double h) { return geom::Vec2{o.x + t / s2, o.y + (h - base) * 10 / s2}; };
    std::vector<geom::Vec2> top;
    for (int j = 0; j <= 200; ++j) top.push_back(at(j * length / 200, heights[j]));
    const double yb = o.y + (hmin - base) * 10 / s2;
    geom::Polygon wedge = top;
    wedge.push_back({o.x + length / s2, yb});
    wedge.push_back({o.x, yb});
    // The white fill comes first, then the hatch, then the profile line, so that the line stays on
    // top.
    addPath(sheet, {{wedge}, true, {}, false, {0xFFFFFF, true}});
    drawHatch(sheet, {wedge}, 5, 1.2);
    // Marks the zero level, which o.y stands for only when the lowest height is not above 0.
    if (hmin <= 0) addLine(sheet, {o.x + length / s2, o.y}, o, {0, 0.25, 1});
    addPath(sheet, {{top}, false, {0, 0.5, 0}, true, {}});
    addText(sheet, {o.x, o.y + 8}, trArgs("1–1 (по вертикали ×10), М 1:%1", formatNumber(s2, 0)), 3.5, 0, 0, true, 0);
    drawSectionLevelMark(sheet, top.front(), model::levelMarkText(heights.front()), true, false);
    drawSectionLevelMark(sheet, top.back(), model::levelMarkText(heights.back()), false, false);
    // The drain's distance along the cut. Without marks it is 0, and a drain within 1 mm of either
    // end is left out as well, since the end marks already stand there.
    const double p = geom::dot((g.marks.empty() ? a : g.marks.front().at) - a, u);
    if (p > 1 && p < length - 1) {
        const geom::Vec2 drain = at(p, g.drainTop);
        drawSectionLevelMark(sheet, drain, model::levelMarkText(g.drainTop), false, true);
        addText(sheet, drain + geom::Vec2{0.3, -8.8}, tr("трап"), 2.5, 0, 0, false, 0x555555);
    }
    addText(sheet, {o.x + 0.2 * length / s2, yb - 4}, tr("клиновидный слой"), 2.5, 1, 0, false, 0x555555);
}

}  // namespace qor::sheet
