// A dashed outline cut into its dashes in device pixels, for frames that draw it once and move on:
// the dashes along the pixel grid go as one coverage picture per line they lie on, other straight
// dashes to the engine as lines, which it fills as antialiased quads without building and filling a
// stroke outline, and the few dashes that bend round a corner are stroked. Solid straight lines
// (a dimension's) are drawn the same way.
#pragma once

#include <vector>

#include <QLineF>
#include <QList>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>

class QPainter;
class QPen;

namespace qor::ui {

/// The dashes of polylines in device pixels: each dash on one straight stretch as a line, the rest
/// (a dash round a corner, and the first and last dash of a closed polyline, which meet at its start)
/// as open subpaths of `joined`.
struct DashLines {
    std::vector<QLineF> lines;
    QPainterPath joined;
};

/// Lays `pattern` (dash, gap, dash, ... lengths in device pixels) along each polyline from its first
/// point, `offset` into the pattern, as the engine's dash stroker does: the pattern runs on across
/// corners and starts afresh on each polyline; a closed polyline repeats its first point last. Only
/// the parts of the polylines within `visible` give dashes; the pattern is counted along the rest.
DashLines layDashes(const QList<QPolygonF>& polylines, const std::vector<double>& pattern, double offset,
                     const QRectF& visible);

/// Strokes `path` with the dashed `pen` as its dash lines and returns true, or returns false without
/// painting when the pen or painter asks for what the dash lines do not draw (a round cap, a dash narrower
/// than a device pixel, no antialiasing, an uneven scale for a pen that is not cosmetic). Its pixels
/// lie within a few levels of the engine's dashed stroke along the dashes' edges.
bool strokeDashLines(QPainter& painter, const QPainterPath& path, const QPen& pen);

/// Draws straight `lines` with the solid `pen` as the dash lines draw their dashes, the ones along
/// the pixel grid as coverage pictures, and returns true; false, without painting, for the pens and
/// painters `strokeDashLines` leaves to the engine.
bool strokeSolidLines(QPainter& painter, const std::vector<QLineF>& lines, const QPen& pen);

}  // namespace qor::ui
