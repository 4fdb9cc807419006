// Linear, chain and baseline dimensions: extension lines, 45° slash ticks, values above the line
// (which may slide along it or turn over to its other side where something takes their place), a
// single tight value moved past the end, and tight chain values lifted onto stacked leaders.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "model/annotation.h"
#include "sheet/annotations.h"
#include "sheet/position_marks.h"
#include "sheet/stroke_font.h"
#include "sheet/text_clearance.h"
#include "surface/annotation_values.h"

namespace qor::sheet {
namespace {

// The interval a text occupies along the reading direction and its stacking level.
struct LabelSpan {
    double lo = 0.0;
    double hi = 0.0;
    int level = 0;
};

// A segment whose text does not fit between its extension lines.
struct TightSegment {
    geom::Vec2 middle;
    double along = 0.0;
    std::size_t text = 0;
};

geom::Vec2 chainDirection(const model::Annotation& a, geom::Vec2 first, geom::Vec2 last)
{
    const geom::Vec2 span = last - first;
    if (a.orient == model::DimOrient::Horizontal) return {span.x < 0 ? -1.0 : 1.0, 0};
    if (a.orient == model::DimOrient::Vertical) return {0, span.y < 0 ? -1.0 : 1.0};
    const double l = geom::length(span);
    return l > 0 ? span * (1.0 / l) : geom::Vec2{1, 0};
}

bool collides(const std::vector<LabelSpan>& spans, int j, double u, double w)
{
    for (const LabelSpan& s : spans) {
        if (s.level == j && s.hi > u - 1 && s.lo < u + w + 2) return true;
        if (s.level > 0 && s.level < j && s.lo - 0.5 < u && u < s.hi + 0.5) return true;
    }
    return false;
}

// Whether a leader's value at the knee would be crossed by an annotation line already drawn or
// overlap an annotation text.
bool labelBlocked(const Sheet& sheet, geom::Vec2 knee, geom::Vec2 r, geom::Vec2 q, const std::string& text, double x,
                  double theta, const AnnotationStyle& style)
{
    const geom::Box box = textBox({knee + r * 0.5 + q * style.textGap, text, x, 0, theta, false, kAnnotationColour});
    if (boxCrossesStrokes(box, sheet, kAnnotationColour)) return true;
    return std::any_of(sheet.texts.begin(), sheet.texts.end(), [&](const Text& other) {
        return other.colour == kAnnotationColour && boxesOverlap(box, textBox(other));
    });
}

// Marks the value just written as one the sheet's settling may slide along its line, as far as
// `slack` either way, or turn over to the line's other side (across `across`), where lines or texts
// take its place.
void placeOnItsLine(Sheet& sheet, geom::Vec2 middle, geom::Vec2 along, geom::Vec2 across, double slack)
{
    notePlacedText(sheet, sheet.paths.size(), middle, false);
    std::vector<geom::Vec2>& spots = sheet.placed.back().spots;
    for (const geom::Vec2 side : {geom::Vec2{}, across * -1.0})
        for (double u = 0; u <= slack + 1e-9; u += 0.5)
            for (const double sign : {1.0, -1.0}) {
                if (u == 0 && sign < 0) continue;
                spots.push_back(side + along * (sign * u));
            }
    std::stable_sort(spots.begin(), spots.end(),
                     [](geom::Vec2 a, geom::Vec2 b) { return geom::length(a) < geom::length(b); });
}

}  // namespace

void drawDimensionChain(Sheet& sheet, const std::vector<geom::Vec2>& points, geom::Vec2 d, double m,
                        const std::vector<std::string>& texts, double x, const AnnotationStyle& style)
{
    if (points.size() < 2) return;
    const geom::Vec2 n = perp(d);
    const geom::Vec2 base = points[0] + n * m;
    std::vector<double> t;
    std::vector<geom::Vec2> feet;
    for (geom::Vec2 p : points) {
        t.push_back(geom::dot(p - points[0], d));
        feet.push_back(base + d * t.back());
    }
    const auto [tmin, tmax] = std::minmax_element(t.begin(), t.end());
    if (*tmax - *tmin < 1e-6) return;
    // Extension lines, except for points on (or within 1.2 mm of) the dimension line.
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double reach = geom::dot(feet[i] - points[i], n);
        if (std::abs(reach) <= style.extensionGap + 0.2) continue;
        const double sigma = reach > 0 ? 1.0 : -1.0;
        annotationLine(sheet, points[i] + n * (sigma * style.extensionGap),
                       feet[i] + n * (sigma * style.extensionOvershoot), style.lineWidth);
    }
    annotationLine(sheet, base + d * (*tmin - style.dimensionOvershoot), base + d * (*tmax + style.dimensionOvershoot),
                   style.lineWidth);
    const geom::Vec2 r = readable(d);
    const geom::Vec2 q = perp(r);
    const double theta = angleOf(r);
    const geom::Vec2 tick = (r + q) * (style.tickLength * 0.5 / std::sqrt(2.0));
    for (geom::Vec2 f : feet) annotationLine(sheet, f - tick, f + tick, style.tickWidth);
    const double e = m >= 0 ? 1.0 : -1.0;
    const double side = geom::dot(n * e, q) >= 0 ? 1.0 : -1.0;

    // Values that fit stand on the line; the others wait.
    std::vector<LabelSpan> spans;
    std::vector<TightSegment> tight;
    for (std::size_t i = 0; i + 1 < feet.size() && i < texts.size(); ++i) {
        const double length = geom::distance(feet[i], feet[i + 1]);
        const double w = textWidth(texts[i], x);
        if (length < 1e-6 || texts[i].empty()) continue;
        const geom::Vec2 middle = (feet[i] + feet[i + 1]) * 0.5;
        const double c = geom::dot(middle - base, r);
        // A value fits where it keeps 0.5 mm from the ends of its segment and clear of their
        // slanted ticks, which reach half their length past a foot on either side of the line.
        if (length >= w + 1 + style.tickLength) {
            annotationLabel(sheet, middle + q * style.textGap, texts[i], x, 1, theta);
            placeOnItsLine(sheet, middle, r, q * (2 * style.textGap + x), (length - w - 1) / 2);
            spans.push_back({c - w / 2, c + w / 2, 0});
        } else {
            tight.push_back({middle, c, i});
        }
    }
    if (tight.empty()) return;

    // A single two-point dimension moves its value past its second point.
    if (points.size() == 2 && tight.size() == 1) {
        const double v = t[1] >= t[0] ? 1.0 : -1.0;
        const double w = textWidth(texts[tight[0].text], x);
        const geom::Vec2 from = base + d * (t[1] + style.dimensionOvershoot * v);
        const geom::Vec2 to = base + d * (t[1] + (style.dimensionOvershoot + w + 1) * v);
        annotationLine(sheet, from, to, style.lineWidth);
        annotationLabel(sheet, (from + to) * 0.5 + q * style.textGap, texts[tight[0].text], x, 1, theta);
        return;
    }

    // Stacked leaders, furthest along the reading direction first, each on the lowest level free of
    // the other values and of the lines and texts of the dimensions drawn before.
    std::stable_sort(tight.begin(), tight.end(), [](const TightSegment& a, const TightSegment& b) { return a.along > b.along; });
    for (const TightSegment& s : tight) {
        const double w = textWidth(texts[s.text], x);
        const auto kneeAt = [&](int level) { return s.middle + q * ((x + style.textGap + 1.5 + (level - 1) * (x + 2)) * side); };
        int j = 1;
        while (j <= 12 && (collides(spans, j, s.along, w) || labelBlocked(sheet, kneeAt(j), r, q, texts[s.text], x, theta, style)))
            ++j;
        spans.push_back({s.along, s.along + w + 1, j});
        const geom::Vec2 knee = kneeAt(j);
        const int leader = static_cast<int>(sheet.paths.size());
        annotationLine(sheet, s.middle, knee, style.lineWidth);
        const std::size_t shelf = sheet.paths.size();
        annotationLine(sheet, knee, knee + r * (w + 1), style.lineWidth);
        annotationLabel(sheet, knee + r * 0.5 + q * style.textGap, texts[s.text], x, 0, theta);
        // Where lines drawn later (another dimension's) take its place, the value moves with its
        // shelf, its leader following from the segment's middle.
        notePlacedText(sheet, shelf, s.middle, true, leader);
    }
}

void drawDimensions(Sheet& sheet, const View& view, const model::Annotation& a, double x, const AnnotationStyle& style)
{
    if (a.points.size() < 2) return;
    std::vector<geom::Vec2> points;
    for (const model::AnnotationPoint& p : a.points) points.push_back(mapPoint(view, p.at));
    const geom::Vec2 d = chainDirection(a, points.front(), points.back());
    const bool bare = a.kind == model::AnnotationKind::Chain && !a.text.empty() && a.text.find("<>") == std::string::npos;
    std::vector<std::string> texts;
    for (double value : model::annotationValues(a))
        texts.push_back(bare ? model::dimensionText(value) : model::annotationText(a, value));
    const double m = a.offset + a.offsetModel / view.scale;
    if (a.kind != model::AnnotationKind::Baseline) {
        drawDimensionChain(sheet, points, d, m, texts, x, style);
        return;
    }
    const double s = m < 0 ? -1.0 : 1.0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const std::vector<std::string> one = i < texts.size() ? std::vector<std::string>{texts[i]} : std::vector<std::string>{};
        drawDimensionChain(sheet, {points[0], points[i + 1]}, d, s * a.spacing * static_cast<double>(i) + m, one, x, style);
    }
}

}  // namespace qor::sheet
