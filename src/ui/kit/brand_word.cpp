#include "ui/kit/brand.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <QPainter>
#include <QPainterPath>

namespace qor::ui::brand {
namespace {

// The word's letter outlines, in units of the cap height: baseline y = 0, capitals up to y = −1.

constexpr double kWordWidth = 7.07714;
constexpr double kStem = 0.16;  // vertical strokes
constexpr double kBar = 0.15;   // horizontal strokes

// One closed outline: corner points, and the control points of quadratic segments between two of them.
struct Node {
    double x = 0;
    double y = 0;
    bool control = false;
};
using Contour = std::vector<Node>;

// Over the control polygon, which is enough to tell the turn of these simple outlines.
double signedArea(const Contour& contour)
{
    double area = 0;
    for (std::size_t i = 0; i < contour.size(); ++i) {
        const Node& a = contour[i];
        const Node& b = contour[(i + 1) % contour.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area / 2;
}

// The path is filled by winding number, so every stroke turns one way and every counter the other:
// overlapping strokes stay filled and a counter cuts only the stroke around it.
void addContour(QPainterPath& path, Contour contour, double dx, bool counter = false)
{
    if ((signedArea(contour) < 0) != counter) std::reverse(contour.begin(), contour.end());
    if (contour.front().control) std::rotate(contour.begin(), contour.begin() + 1, contour.end());
    path.moveTo(contour[0].x + dx, contour[0].y);
    for (std::size_t i = 1; i < contour.size(); ++i) {
        const Node& node = contour[i];
        if (!node.control) {
            path.lineTo(node.x + dx, node.y);
            continue;
        }
        const Node& to = contour[(i + 1) % contour.size()];
        path.quadTo(node.x + dx, node.y, to.x + dx, to.y);
        ++i;
    }
    path.closeSubpath();
}

// An ellipse of eight quadratic segments, each control point on the tangents' crossing.
Contour ellipse(double cx, double cy, double rx, double ry)
{
    const double step = std::numbers::pi / 4;
    const double reach = 1 / std::cos(step / 2);
    Contour contour;
    for (int i = 0; i < 8; ++i) {
        const double a = i * step;
        contour.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
        contour.push_back({cx + rx * reach * std::cos(a + step / 2), cy + ry * reach * std::sin(a + step / 2), true});
    }
    return contour;
}

Contour box(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

void addO(QPainterPath& path, double x)
{
    addContour(path, ellipse(0.5, -0.5, 0.5, 0.5), x);
    addContour(path, ellipse(0.5, -0.5, 0.5 - kStem - 0.01, 0.5 - kBar), x, true);
}

void addQ(QPainterPath& path, double x)
{
    addO(path, x);
    addContour(path, {{0.56, -0.32}, {0.72, -0.32}, {1.0, 0}, {0.82, 0}}, x);
}

void addR(QPainterPath& path, double x)
{
    addContour(path, box(0, -1, kStem, 0), x);
    addContour(path, {{0, -1}, {0.48, -1}, {0.78, -1, true}, {0.78, -0.71}, {0.78, -0.42, true}, {0.48, -0.42}, {0, -0.42}},
               x);
    addContour(path,
               {{kStem, -0.85}, {0.48, -0.85}, {0.61, -0.85, true}, {0.61, -0.71}, {0.61, -0.57, true}, {0.48, -0.57},
                {kStem, -0.57}},
               x, true);
    addContour(path, {{0.34, -0.44}, {0.52, -0.44}, {0.80, 0}, {0.61, 0}}, x);
}

void addV(QPainterPath& path, double x)
{
    addContour(path, {{0, -1}, {0.19, -1}, {0.46, -0.22}, {0.73, -1}, {0.92, -1}, {0.56, 0}, {0.36, 0}}, x);
}

void addA(QPainterPath& path, double x)
{
    addContour(path, {{0.36, -1}, {0.56, -1}, {0.92, 0}, {0.73, 0}, {0.64, -0.25}, {0.28, -0.25}, {0.19, 0}, {0, 0}}, x);
    addContour(path, {{0.46, -0.75}, {0.585, -0.39}, {0.335, -0.39}}, x, true);
}

void addN(QPainterPath& path, double x)
{
    addContour(path,
               {{0, 0}, {0, -1}, {0.20, -1}, {0.68, -0.30}, {0.68, -1}, {0.84, -1}, {0.84, 0}, {0.64, 0}, {0.16, -0.70},
                {0.16, 0}},
               x);
}

void addE(QPainterPath& path, double x)
{
    addContour(path,
               {{0, -1}, {0.66, -1}, {0.66, -0.85}, {kStem, -0.85}, {kStem, -0.575}, {0.60, -0.575}, {0.60, -0.425},
                {kStem, -0.425}, {kStem, -0.15}, {0.66, -0.15}, {0.66, 0}, {0, 0}},
               x);
}

// Letters 0.22 apart, V and A drawn closer because their diagonals leave room; E ends at kWordWidth.
QPainterPath buildWordPath()
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    addQ(path, 0);
    addO(path, 1.219428);
    addR(path, 2.438856);
    addV(path, 3.458284);
    addA(path, 4.218284);
    addN(path, 5.357712);
    addE(path, kWordWidth - 0.66);
    return path;
}

const QPainterPath& wordPath()
{
    static const QPainterPath path = buildWordPath();
    return path;
}

}  // namespace

void drawWord(QPainter& painter, const QPointF& baselineStart, double capHeight, const QColor& color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(baselineStart);
    painter.scale(capHeight, capHeight);
    // Small letters lose weight to antialiasing; a thin outline in the same colour gives it back.
    if (capHeight < 16) {
        painter.setPen(QPen(color, 0.02, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    } else {
        painter.setPen(Qt::NoPen);
    }
    painter.setBrush(color);
    painter.drawPath(wordPath());
    painter.restore();
}

double wordWidth(double capHeight) { return kWordWidth * capHeight; }

}  // namespace qor::ui::brand
