// Angular, radial and level annotations.

#include <cmath>
#include <string>
#include <vector>

#include "model/anchor_ref.h"
#include "model/annotation.h"
#include "sheet/annotations.h"
#include "sheet/stroke_font.h"
#include "surface/annotation_values.h"

namespace qor::sheet {
namespace {

// Draws angles, radii, diameters and level marks from mapped points, while the numbers shown come
// from the model helpers. Angular and radial dimensions ask for their values first and draw
// nothing if there are none. Their text direction passes through readable(), and perp() of the
// result tells which side is up for the text. A level mark takes its form from the kind of view it
// is anchored to. unitOr gives +x for a zero vector, so a ray whose point falls on the vertex
// still has a direction.
geom::Vec2 unitOr(geom::Vec2 v)
{
    const double l = geom::length(v);
    return l > 0.0 ? v * (1.0 / l) : geom::Vec2{1, 0};
}

geom::Vec2 pointAt(const View& view, const model::Annotation& a, std::size_t i) { return mapPoint(view, a.points[i].at); }

}  // namespace

void drawAngularDimension(Sheet& sheet, const View& view, const model::Annotation& a, double x,
                          const AnnotationStyle& style)
{
    if (a.points.size() < 3) return;
    const std::vector<double> values = model::annotationValues(a);
    if (values.empty() || values[0] < 1e-6) return;
    const geom::Vec2 v = pointAt(view, a, 0);
    // The offset serves as the arc's radius in sheet mm; zero or a negative offset gives 10.
    const double r = a.offset > 0 ? a.offset : 10.0;
    const geom::Vec2 rays[2] = {unitOr(pointAt(view, a, 1) - v), unitOr(pointAt(view, a, 2) - v)};
    // Extension lines where the arc lies beyond the ray's point.
    for (std::size_t k = 0; k < 2; ++k) {
        const geom::Vec2 p = pointAt(view, a, k + 1);
        // For r = 10 and a point 6 mm from the vertex, the default style draws this line from 7 to
        // 12 mm along the ray.
        if (r > geom::distance(p, v))
            annotationLine(sheet, p + rays[k] * style.extensionGap, v + rays[k] * (r + style.extensionOvershoot),
                           style.lineWidth);
    }
    // The arc starts on the first ray and turns counterclockwise by the value, so the order of the
    // points matters. The second ray only serves its extension line.
    const double alpha = std::atan2(rays[0].y, rays[0].x);
    const double delta = values[0] * geom::kDegree;
    const int third = static_cast<int>(std::floor(values[0] / 3.0));
    // One chord covers about 3°, with no fewer than 8 chords: 90° gives 30, while 20° would give 6
    // and so gets 8.
    const int n = third >= 9 ? third : 8;
    Path arc;
    arc.rings.emplace_back();
    for (int i = 0; i <= n; ++i) {
        const double phi = alpha + i * delta / n;
        arc.rings[0].push_back(v + geom::Vec2{std::cos(phi), std::sin(phi)} * r);
    }
    arc.stroke = {kAnnotationColour, style.lineWidth, 0};
    // Both ends are copied before the path is moved into the sheet, because arc may not be read
    // after that.
    const geom::Vec2 first = arc.rings[0].front();
    const geom::Vec2 last = arc.rings[0].back();
    addPath(sheet, std::move(arc));
    // The arrows follow the tangents outward from the arc: with alpha = 0 the first points along
    // -y, against the turn.
    arrowhead(sheet, first, {std::sin(alpha), -std::cos(alpha)}, style.arrowLength);
    arrowhead(sheet, last, {-std::sin(alpha + delta), std::cos(alpha + delta)}, style.arrowLength);
    // The text outside the arc, reading along it.
    const double mu = alpha + delta / 2.0;
    const geom::Vec2 c{std::cos(mu), std::sin(mu)};
    const geom::Vec2 rd = readable(perp(c));
    const geom::Vec2 q = perp(rd);
    // Where the text's up side faces the vertex, the baseline must also clear the text's own
    // height: 3.5 mm beyond the arc instead of 1 for x = 2.5.
    const geom::Vec2 pos = geom::dot(q, c) >= 0 ? v + c * r + q * style.textGap : v + c * r - q * (x + style.textGap);
    annotationLabel(sheet, pos, model::annotationText(a, values[0]), x, 1, angleOf(rd));
}

void drawRadialDimension(Sheet& sheet, const View& view, const model::Annotation& a, double x,
                         const AnnotationStyle& style)
{
    if (a.points.size() < 2) return;
    const std::vector<double> values = model::annotationValues(a);
    const geom::Vec2 c = pointAt(view, a, 0);
    const geom::Vec2 e = pointAt(view, a, 1);
    if (values.empty() || geom::distance(c, e) < 1e-6) return;
    const geom::Vec2 u = unitOr(e - c);
    const bool diameter = a.kind == model::AnnotationKind::Diameter;
    // A diameter's second end is the rim point mirrored through the centre: c = 0 and e = 5 give s
    // = -5.
    const geom::Vec2 s = diameter ? c - (e - c) : c;
    annotationLine(sheet, s, e, style.lineWidth);
    arrowhead(sheet, e, u, style.arrowLength);
    if (diameter) arrowhead(sheet, s, u * -1.0, style.arrowLength);
    const geom::Vec2 r = readable(u);
    // The value stands halfway between centre and rim for a diameter too, which keeps it off the
    // centre point.
    annotationLabel(sheet, (c + e) * 0.5 + perp(r) * style.textGap, model::annotationText(a, values[0]), x, 1,
                    angleOf(r));
}

void drawLevelAnnotation(Sheet& sheet, const View& view, const model::Annotation& a, double x,
                         const AnnotationStyle& style)
{
    if (a.points.empty()) return;
    const geom::Vec2 p = pointAt(view, a, 0);
    const model::AnchorKind kind = model::parseAnchorRef(a.view).kind;
    const std::string text = model::levelMarkText(model::levelMarkValue(a, kind));
    const double w = textWidth(text, x);
    // On a plan the value is centred on the point in a frame 1 mm clear of it: a text 8 wide and
    // 2.5 high gets a frame of 10 × 4.5.
    if (kind == model::AnchorKind::Plan) {
        annotationLabel(sheet, {p.x, p.y - 0.5 * x}, text, x, 1, 0);
        Path frame;
        frame.rings.push_back(geom::Polygon{{p.x - w / 2 - 1, p.y - 0.5 * x - 1}, {p.x + w / 2 + 1, p.y - 0.5 * x - 1},
                                            {p.x + w / 2 + 1, p.y + 0.5 * x + 1}, {p.x - w / 2 - 1, p.y + 0.5 * x + 1}});
        frame.closed = true;
        frame.stroke = {kAnnotationColour, style.lineWidth, 0};
        addPath(sheet, std::move(frame));
        return;
    }
    const double sigma = a.below ? -1.0 : 1.0;
    const double rho = a.align == model::TextAlign::Right ? -1.0 : 1.0;
    const geom::Vec2 left{p.x - 2.5, p.y + 2.5 * sigma};
    const geom::Vec2 right{p.x + 2.5, p.y + 2.5 * sigma};
    Path tip;
    tip.rings.push_back({left, p, right});
    tip.stroke = {kAnnotationColour, style.lineWidth, 0};
    addPath(sheet, std::move(tip));
    annotationLine(sheet, left, right, style.lineWidth);
    // The height leaves room for the text between triangle and shelf when the mark points down.
    // With x = 2.5 the shelf is at -7, the text fills -6 to -3.5 and the triangle's base is at
    // -2.5.
    const double h = p.y + (x + 4.5) * sigma;
    annotationLine(sheet, p, {p.x, h}, style.lineWidth);
    annotationLine(sheet, {p.x, h}, {p.x + (w + 1.5) * rho, h}, style.lineWidth);
    annotationLabel(sheet, {p.x + 0.75 * rho, h + style.textGap}, text, x, rho > 0 ? 0 : 2, 0);
}

}  // namespace qor::sheet
