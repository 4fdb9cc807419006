/*
 * Turns the points of an annotation into measured values and the values into text.
 * annotationDirection gives the unit direction that annotationValues projects lengths on, and
 * annotationText formats one value with prefix, suffix and custom wording. Level marks take a path
 * of their own through levelMarkValue and levelMarkText. Nothing here changes the annotation, and
 * lengths and levels that are not finite or are too large print as a question mark.
 */
#include "surface/annotation_values.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "base/length_format.h"
#include "base/number_format.h"
#include "room/surface_kinds.h"

namespace qor::model {
namespace {

using geom::Vec2;

// The direction has to be of unit length. From (0, 0) to (300, 400) along (1, 0) the result is
// 300, not the straight distance 500.
double distanceAlong(Vec2 a, Vec2 b, Vec2 direction) { return std::fabs(geom::dot(b - a, direction)); }

double angleAt(Vec2 apex, Vec2 from, Vec2 to)
{
    const Vec2 u = from - apex;
    const Vec2 v = to - apex;
    // atan2 gives a signed angle, and a negative one is turned into the rest of the circle. The
    // order of the arms matters: (1, 0) to (0, 1) is 90 degrees, the reverse is 270.
    const double degrees = std::atan2(geom::cross(u, v), geom::dot(u, v)) * 180.0 / std::numbers::pi;
    return degrees < 0.0 ? degrees + 360.0 : degrees;
}

std::string digits(std::int64_t value)
{
    // Room for the longest 64-bit number with its sign, 20 characters. to_chars writes no
    // terminating zero, hence the end pointer.
    char buf[24];
    const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    return std::string(buf, end);
}

// The radius and diameter signs stand in for an empty prefix.
std::string defaultPrefix(AnnotationKind kind)
{
    if (kind == AnnotationKind::Radius) return "R";
    if (kind == AnnotationKind::Diameter) return "\u00D8";
    return {};
}

}  // namespace

Vec2 annotationDirection(const Annotation& annotation)
{
    if (annotation.points.size() < 2) return {1.0, 0.0};
    // Runs from the first to the last point, so all parts of a chain are measured in one direction
    // whatever the points between do.
    const Vec2 d = annotation.points.back().at - annotation.points.front().at;
    if (annotation.orient == DimOrient::Horizontal) return {d.x < 0.0 ? -1.0 : 1.0, 0.0};
    if (annotation.orient == DimOrient::Vertical) return {0.0, d.y < 0.0 ? -1.0 : 1.0};
    const double length = std::hypot(d.x, d.y);
    // Coinciding points have no direction; the x axis stands in, which avoids dividing by zero.
    return length > 1e-12 ? d * (1.0 / length) : Vec2{1.0, 0.0};
}

std::vector<double> annotationValues(const Annotation& annotation)
{
    const auto& p = annotation.points;
    const Vec2 d = annotationDirection(annotation);
    std::vector<double> values;
    switch (annotation.kind) {
    case AnnotationKind::Linear:
        if (p.size() >= 2) values.push_back(distanceAlong(p[0].at, p[1].at, d));
        break;
    case AnnotationKind::Chain:
        // Measures between neighbours, while a baseline measures from the first point: points at
        // 0, 1000 and 2500 give 1000 and 1500 here, but 1000 and 2500 there.
        for (std::size_t i = 1; i < p.size(); ++i) values.push_back(distanceAlong(p[i - 1].at, p[i].at, d));
        break;
    case AnnotationKind::Baseline:
        for (std::size_t i = 1; i < p.size(); ++i) values.push_back(distanceAlong(p[0].at, p[i].at, d));
        break;
    case AnnotationKind::Angular:
        // The first point is the apex, the other two lie on the arms.
        if (p.size() >= 3) values.push_back(angleAt(p[0].at, p[1].at, p[2].at));
        break;
    case AnnotationKind::Radius:
    case AnnotationKind::Diameter:
        if (p.size() >= 2) {
            const Vec2 r = p[1].at - p[0].at;
            // The two points span a radius, so a diameter counts it twice.
            const double factor = annotation.kind == AnnotationKind::Diameter ? 2.0 : 1.0;
            values.push_back(factor * std::hypot(r.x, r.y));
        }
        break;
    // Other kinds measure nothing and give an empty list, as do kinds with too few points.
    default: break;
    }
    return values;
}

double levelMarkValue(const Annotation& annotation, AnchorKind viewKind)
{
    // A level set by hand wins over the geometry.
    if (annotation.level) return *annotation.level;
    const bool elevation = viewKind == AnchorKind::Wall || viewKind == AnchorKind::Surface;
    // Only in these views is y a height; elsewhere the base alone is the level. A point at y 900
    // over a base of 3000 gives 3900.
    if (elevation && !annotation.points.empty()) return annotation.points.front().at.y + annotation.levelBase;
    return annotation.levelBase;
}

// The upper limit also keeps llround in levelMarkText within 64 bits.
bool isFiniteValue(double value) { return std::isfinite(value) && std::fabs(value) < 1e15; }

std::string dimensionText(double value) { return isFiniteValue(value) ? formatMm(value) : "?"; }

std::string formatDecimal1(double value)
{
    // to_chars with a precision prints exactly what "%.1f" prints, without the C locale.
    char buf[400];
    // The largest double has 309 digits before the point, so the buffer suffices and the result
    // needs no error check.
    const auto end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 1).ptr;
    std::string text(buf, end);
    // Turns 7.0 into 7 and leaves 3.5 alone. It has to come before the separator is replaced,
    // because it looks for a point.
    if (text.size() > 2 && text.ends_with(".0")) text.resize(text.size() - 2);
    for (char& c : text)
        if (c == '.') c = decimalSeparator();
    return text;
}

std::string levelMarkText(double millimetres)
{
    if (!isFiniteValue(millimetres)) return "?";
    // Rounding comes before the sign is chosen, so -0.4 takes the plus-minus form of zero instead
    // of a minus sign.
    const std::int64_t r = std::llround(millimetres);
    if (r == 0) return "\u00B10,000";
    // Metres and millimetres are split from the magnitude. Adding 1000 and dropping the first
    // digit keeps leading zeros: 2050 gives 2 and 1050, hence +2,050.
    const std::int64_t magnitude = r < 0 ? -r : r;
    // The comma is part of the mark's form and does not follow the interface language.
    return std::string(r > 0 ? "+" : "\u2212") + digits(magnitude / 1000) + "," +
           digits(1000 + magnitude % 1000).substr(1);
}

std::string annotationText(const Annotation& annotation, double value)
{
    const std::string number = annotation.kind == AnnotationKind::Angular
                                   ? formatDecimal1(std::round(value * 10.0) / 10.0) + "\u00B0"
                                   : dimensionText(value);
    const std::string prefix = annotation.prefix.empty() ? defaultPrefix(annotation.kind) : annotation.prefix;
    const std::string measurement = prefix + number + annotation.suffix;
    if (annotation.text.empty()) return measurement;
    std::string text = annotation.text;
    // Only the first <> is replaced. With a measurement of 900, the text "2 x <>" becomes "2 x
    // 900", and a text without the mark hides the measurement completely.
    if (const std::size_t at = text.find("<>"); at != std::string::npos) text.replace(at, 2, measurement);
    return text;
}

// Without a line break find returns npos, and substr then takes the whole text.
std::string firstLine(std::string_view text) { return std::string(text.substr(0, text.find('\n'))); }

std::string annotationLabel(const Annotation& annotation)
{
    const std::string label = annotationKindTitle(annotation.kind);
    return label + quotedName(firstLine(annotation.text), label);
}

}  // namespace qor::model
