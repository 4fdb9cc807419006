// Free texts, leaders, marks and section lines.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "model/annotation.h"
#include "sheet/annotations.h"
#include "sheet/stroke_font.h"

namespace qor::sheet {
namespace {

// Turns text, leader, mark and section annotations into lines, leader ends and labels on the
// sheet. The draw functions first map the model points they need through the view, so the offsets
// added afterwards are sheet millimetres. Too few points means nothing is drawn: a text or mark
// needs one, a leader or section two. That check has to come before at(), which indexes points
// without a test of its own. No state is kept between calls; the result is what is added to the
// sheet.
geom::Vec2 at(const View& view, const model::Annotation& a, std::size_t i) { return mapPoint(view, a.points[i].at); }

int textAnchor(model::TextAlign align)
{
    return align == model::TextAlign::Center ? 1 : align == model::TextAlign::Right ? 2 : 0;
}

}  // namespace

void drawTextAnnotation(Sheet& sheet, const View& view, const model::Annotation& a, double x)
{
    if (a.points.empty()) return;
    const geom::Vec2 p = at(view, a, 0);
    const double theta = a.angle * geom::kDegree;
    const std::vector<std::string> lines = splitLines(a.text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Lines follow each other 1.6 text heights apart, across the reading direction. With x =
        // 2.5 the second line lies 4 mm lower at angle 0, and 4 mm to the right at 90°.
        const double step = 1.6 * x * static_cast<double>(i);
        annotationLabel(sheet, p + geom::Vec2{step * std::sin(theta), -step * std::cos(theta)}, lines[i], x,
                        textAnchor(a.align), a.angle);
    }
}

void drawLeaderAnnotation(Sheet& sheet, const View& view, const model::Annotation& a, double x,
                          const AnnotationStyle& style)
{
    if (a.points.size() < 2) return;
    const geom::Vec2 t = at(view, a, 0);
    const geom::Vec2 k = at(view, a, 1);
    const std::vector<std::string> lines = splitLines(a.text);
    double w = 0.0;
    for (const std::string& line : lines) w = std::max(w, textWidth(line, x));
    // The shelf runs away from the target so that it does not double back over the leader; equal x
    // counts as rightward.
    const double rho = t.x <= k.x ? 1.0 : -1.0;
    annotationLine(sheet, t, k, style.lineWidth);
    annotationLine(sheet, k, {k.x + (w + 1.5) * rho, k.y}, style.lineWidth);
    drawLeaderEnd(sheet, static_cast<int>(a.leaderEnd), t, t - k, style);
    const int anchor = rho > 0 ? 0 : 2;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The first line stands on the shelf and the rest hang below it. For x = 2.5 and a gap of
        // 1 the baselines are at k.y + 1, k.y - 3.5 and k.y - 7.5.
        const double y = i == 0 ? k.y + style.textGap : k.y - (x + style.textGap) - 1.6 * x * static_cast<double>(i - 1);
        annotationLabel(sheet, {k.x + 0.75 * rho, y}, lines[i], x, anchor, 0);
    }
}

void drawMarkAnnotation(Sheet& sheet, const View& view, const model::Annotation& a, double x,
                        const AnnotationStyle& style)
{
    if (a.points.empty()) return;
    // With two points the first is the target and the second carries the label; a single point
    // carries the label without a leader.
    const geom::Vec2 l = at(view, a, a.points.size() >= 2 ? 1 : 0);
    const double w = textWidth(a.text, x);
    double rho = 1.0;
    if (a.points.size() >= 2) {
        const geom::Vec2 t = at(view, a, 0);
        rho = l.x >= t.x ? 1.0 : -1.0;
        // A label this close to its target gets no leader, which also keeps a zero direction from
        // reaching drawLeaderEnd.
        if (geom::distance(l, t) > 0.5) {
            annotationLine(sheet, l, t, style.lineWidth);
            drawLeaderEnd(sheet, static_cast<int>(a.leaderEnd), t, t - l, style);
        }
    }
    annotationLine(sheet, l, {l.x + rho * (w + 1.5), l.y}, style.lineWidth);
    annotationLabel(sheet, {l.x + rho * (w + 1.5) / 2, l.y + style.textGap}, a.text, x, 1, 0);
}

void drawSectionAnnotation(Sheet& sheet, const View& view, const model::Annotation& a, double x,
                           const AnnotationStyle& style)
{
    if (a.points.size() < 2) return;
    const geom::Vec2 pa = at(view, a, 0);
    const geom::Vec2 pb = at(view, a, 1);
    const double length = geom::distance(pa, pb);
    if (length < 1e-6) return;
    const geom::Vec2 u = (pb - pa) * (1.0 / length);
    const geom::Vec2 v = a.below ? perp(u) * -1.0 : perp(u);
    // The thick end strokes are 12 mm long, or half the line when it is short: an 18 mm line gets
    // two of 9 mm that meet.
    const double tau = std::min(length / 2.0, 12.0);
    annotationLine(sheet, pa, pa + u * tau, 0.75);
    annotationLine(sheet, pb - u * tau, pb, 0.75);
    for (const auto& [end, inward] : {std::pair{pa, u}, {pb, u * -1.0}}) {
        const geom::Vec2 s = end + inward * 2.0;
        const geom::Vec2 e = s + v * 6.0;
        annotationLine(sheet, s, e, style.lineWidth);
        arrowhead(sheet, e, v, style.arrowLength);
        // The letter's middle goes 0.8x + 1 past the arrow tip, 3 mm for x = 2.5; half a text
        // height is then taken off because the position is the baseline.
        annotationLabel(sheet, e + v * (0.8 * x + 1.0) - geom::Vec2{0, 0.5 * x}, a.text, x, 1, 0);
    }
}

}  // namespace qor::sheet
