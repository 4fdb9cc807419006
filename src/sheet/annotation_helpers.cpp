// The helpers every annotation drawing shares: lines, labels, arrowheads, dots, leader ends and the
// direction rules that keep texts readable.

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "model/annotation.h"
#include "sheet/annotations.h"

namespace qor::sheet {

void annotationLine(Sheet& sheet, geom::Vec2 from, geom::Vec2 to, double width)
{
    addLine(sheet, from, to, {kAnnotationColour, width, 0});
}

void annotationLabel(Sheet& sheet, geom::Vec2 position, std::string text, double size, int anchor, double rotation)
{
    addText(sheet, position, std::move(text), size, anchor, rotation, false, kAnnotationColour);
}

namespace {

// Filled without a stroke, so no line width is added and the shape keeps its exact size.
void addFilled(Sheet& sheet, std::vector<geom::Vec2> ring)
{
    Path path;
    path.rings.push_back(std::move(ring));
    path.closed = true;
    path.stroked = false;
    path.fill = {kAnnotationColour, true};
    addPath(sheet, std::move(path));
}

}  // namespace

// The tip lies exactly on the given point and the body extends backwards. The base is 0.36 of the
// length: 0.9 wide for a length of 2.5. A direction of almost zero length falls back to +x instead
// of dividing by it.
void arrowhead(Sheet& sheet, geom::Vec2 tip, geom::Vec2 direction, double length)
{
    const double l = geom::length(direction);
    const geom::Vec2 u = l > 1e-12 ? direction * (1.0 / l) : geom::Vec2{1, 0};
    const geom::Vec2 n = perp(u);
    const geom::Vec2 back = tip - u * length;
    addFilled(sheet, {tip, back + n * (0.18 * length), back - n * (0.18 * length)});
}

void dot(Sheet& sheet, geom::Vec2 centre, double radius)
{
    std::vector<geom::Vec2> ring;
    // Twelve corners 30° apart; the first is not repeated because the path is closed.
    for (int i = 0; i < 12; ++i) {
        const double t = 2.0 * std::numbers::pi * i / 12.0;
        ring.push_back(centre + geom::Vec2{std::cos(t), std::sin(t)} * radius);
    }
    addFilled(sheet, std::move(ring));
}

// Draws nothing for other end kinds; the direction matters only to the arrow.
void drawLeaderEnd(Sheet& sheet, int endKind, geom::Vec2 point, geom::Vec2 direction, const AnnotationStyle& style)
{
    if (endKind == static_cast<int>(model::LeaderEnd::Arrow)) arrowhead(sheet, point, direction, style.arrowLength);
    else if (endKind == static_cast<int>(model::LeaderEnd::Dot)) dot(sheet, point, 0.6);
}

// Gives at least one line: an empty text yields one empty line, and "a\n" yields "a" and an empty
// one.
std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n') lines.emplace_back();
        else lines.back() += c;
    }
    return lines;
}

geom::Vec2 perp(geom::Vec2 v) { return {-v.y, v.x}; }

double angleOf(geom::Vec2 v) { return std::atan2(v.y, v.x) / geom::kDegree; }

// Turns directions that point left, so text along them is not upside down. The 0.001° margin
// leaves 90° as it is despite rounding, while −90° is flipped, so both vertical directions read
// the same way.
geom::Vec2 readable(geom::Vec2 d)
{
    const double a = angleOf(d);
    return a > 90.001 || a < -89.999 ? d * -1.0 : d;
}

}  // namespace qor::sheet
