// Dash pieces. The engine fills a dashed pen wider than one device pixel as one stroke outline of
// every dash through its general rasteriser; lines of a solid pen with a flat or square cap it lays
// as quads straight into spans, which costs a fraction of that. The dashes are laid here as the dash
// stroker lays them, so only the coverage along their edges differs by a few levels; a dash that
// bends round a corner keeps its join through the stroker.
#include "ui/plan/dash_pieces.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QPainterPathStroker>

namespace qor::ui {

namespace {

// Where the pattern stands along a polyline: the entry being laid and what is left of it.
struct Phase {
    const std::vector<double>& pattern;
    double sum = 0;
    std::size_t index = 0;
    double left = 0;

    bool on() const { return index % 2 == 0; }
    void next()
    {
        index = (index + 1) % pattern.size();
        left = pattern[index];
    }
    // Moves the phase `s` on; whole cycles are skipped at once (the pattern has an even count).
    void advance(double s)
    {
        if (s < left) {
            left -= s;
            return;
        }
        s -= left;
        next();
        s = std::fmod(s, sum);
        while (s >= left) {
            s -= left;
            next();
        }
        left -= s;
    }
};

// The part [t0, t1] of a → b (in fractions of its length) within `r`; false when none is.
bool clipToRect(QPointF a, QPointF b, const QRectF& r, double& t0, double& t1)
{
    t0 = 0;
    t1 = 1;
    const double d[2] = {b.x() - a.x(), b.y() - a.y()};
    const double lo[2] = {r.left() - a.x(), r.top() - a.y()}, hi[2] = {r.right() - a.x(), r.bottom() - a.y()};
    for (int k = 0; k < 2; ++k) {
        if (d[k] == 0) {
            if (lo[k] > 0 || hi[k] < 0) return false;
            continue;
        }
        double e0 = lo[k] / d[k], e1 = hi[k] / d[k];
        if (e0 > e1) std::swap(e0, e1);
        t0 = std::max(t0, e0);
        t1 = std::min(t1, e1);
    }
    return t0 <= t1;
}

void addPolyline(QPainterPath& path, const std::vector<QPointF>& points)
{
    path.moveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) path.lineTo(points[i]);
}

}  // namespace

DashPieces layDashes(const QList<QPolygonF>& polylines, const std::vector<double>& pattern, double offset,
                     const QRectF& visible)
{
    DashPieces out;
    double sum = 0;
    for (double d : pattern) sum += d;
    if (pattern.empty() || pattern.size() % 2 != 0 || !(sum > 0) || !std::isfinite(sum)) return out;
    for (const QPolygonF& poly : polylines) {
        if (poly.size() < 2) continue;
        Phase phase{pattern, sum, 0, pattern[0]};
        double start = std::fmod(offset, sum);
        if (start < 0) start += sum;
        phase.advance(start);
        std::vector<std::vector<QPointF>> dashes;
        std::vector<QPointF> dash;
        const auto flush = [&] {
            if (dash.size() >= 2) dashes.push_back(std::move(dash));
            dash.clear();
        };
        if (phase.on()) dash.push_back(poly.front());
        for (qsizetype i = 1; i < poly.size(); ++i) {
            const QPointF a = poly[i - 1], b = poly[i];
            const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
            if (!(length > 0) || !std::isfinite(length)) {
                flush();
                continue;
            }
            double t0 = 0, t1 = 0;
            const bool seen = clipToRect(a, b, visible, t0, t1);
            // A dash is laid from where the segment comes into view to where it leaves it.
            const double from = seen ? t0 * length : length, to = seen ? t1 * length : length;
            const auto at = [&](double s) { return a + (b - a) * (s / length); };
            if (from > 0) {
                flush();
                phase.advance(from);
                if (phase.on() && from < length) dash.push_back(at(from));
            }
            double pos = from;
            while (to - pos >= phase.left) {
                pos += phase.left;
                const QPointF p = at(pos);
                if (phase.on()) {
                    dash.push_back(p);
                    flush();
                } else {
                    dash.assign(1, p);
                }
                phase.next();
                if (!phase.on()) dash.clear();
            }
            phase.left -= to - pos;
            if (to < length) {
                flush();
                phase.advance(length - to);
            } else if (phase.on() && !dash.empty() && dash.back() != b) {
                dash.push_back(b);
            }
            if (phase.on() && dash.empty()) dash.push_back(b);
        }
        flush();
        // The first and last dash of a closed polyline meet at its start; stroked together, their
        // caps there are not blended twice.
        const bool closed = poly.size() > 2 && poly.front() == poly.back();
        for (std::size_t k = 0; k < dashes.size(); ++k) {
            const std::vector<QPointF>& d = dashes[k];
            const bool meets = closed && ((k == 0 && d.front() == poly.front()) || (k + 1 == dashes.size() && d.back() == poly.back()));
            if (d.size() == 2 && !meets)
                out.lines.emplace_back(d[0], d[1]);
            else
                addPolyline(out.joined, d);
        }
    }
    return out;
}

bool strokeDashPieces(QPainter& painter, const QPainterPath& path, const QPen& pen)
{
    const QTransform toDevice = painter.combinedTransform();
    const bool even = toDevice.type() <= QTransform::TxScale && std::abs(std::abs(toDevice.m11()) - std::abs(toDevice.m22())) < 1e-9;
    const double scale = pen.isCosmetic() ? 1 : std::sqrt(std::abs(toDevice.determinant()));
    const double width = pen.widthF() * scale;
    const bool flatOrSquare = pen.capStyle() == Qt::FlatCap || pen.capStyle() == Qt::SquareCap;
    if (pen.style() == Qt::SolidLine || pen.style() == Qt::NoPen || !flatOrSquare || !(width > 1) ||
        !painter.testRenderHint(QPainter::Antialiasing) || pen.brush().style() != Qt::SolidPattern || !painter.device() ||
        !(pen.isCosmetic() ? toDevice.isAffine() : even && pen.widthF() >= 1))
        return false;
    const QList<qreal> units = pen.dashPattern();
    std::vector<double> pattern;
    for (qsizetype i = 0; i < std::min<qsizetype>(units.size(), 32) / 2 * 2; ++i) pattern.push_back(std::max(units[i], 0.0) * width);
    const double ratio = painter.device()->devicePixelRatio();
    // Dashes beyond the device by more than a cap and a join could reach show nothing.
    const double reach = width * std::max(1.0, pen.miterLimit()) + 2;
    const QRectF window(painter.window());
    const QRectF device = QRectF(window.topLeft() * ratio, window.size() * ratio).adjusted(-reach, -reach, reach, reach);
    const DashPieces pieces = layDashes(path.toSubpathPolygons(toDevice), pattern, pen.dashOffset() * width, device);
    QPen solid(pen.brush(), width, Qt::SolidLine, pen.capStyle(), pen.joinStyle());
    solid.setMiterLimit(pen.miterLimit());
    solid.setCosmetic(true);
    painter.save();
    // Device pixels: the painter's own scale by the pixel ratio is undone.
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    painter.setPen(solid);
    painter.setBrush(Qt::NoBrush);
    if (!pieces.lines.empty()) painter.drawLines(pieces.lines.data(), static_cast<int>(pieces.lines.size()));
    if (!pieces.joined.isEmpty()) {
        QPainterPathStroker stroker(solid);
        stroker.setWidth(width);
        painter.fillPath(stroker.createStroke(pieces.joined), pen.brush());
    }
    painter.restore();
    return true;
}

}  // namespace qor::ui
