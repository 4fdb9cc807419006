// Dash lines. The engine fills a dashed pen wider than one device pixel as one stroke outline of
// every dash through its general rasteriser; lines of a solid pen with a flat or square cap it lays
// as quads straight into spans, which costs a fraction of that, and the dashes of a line along the
// pixel grid cost less again as one picture of their coverage. The dashes are laid here as the dash
// stroker lays them, so only the coverage along their edges differs by a few levels; a dash that
// bends round a corner keeps its join through the stroker.
#include "ui/plan/dash_lines.h"

#include <algorithm>
#include <cmath>

#include <QImage>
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

// How much of each pixel [origin + i, origin + i + 1) the span [a, b) covers, added to `cover`.
void addSpan(std::vector<float>& cover, double a, double b)
{
    const int first = std::max(0, static_cast<int>(std::floor(a))), last = std::min(static_cast<int>(cover.size()) - 1, static_cast<int>(std::ceil(b)) - 1);
    for (int i = first; i <= last; ++i) cover[static_cast<std::size_t>(i)] += static_cast<float>(std::min(b, i + 1.0) - std::max(a, static_cast<double>(i)));
}

// Dashes on one horizontal or upright line, drawn as one picture of their coverage: a dash lying
// along the pixel grid covers each pixel by the product of its overlaps across and along, the area
// the engine's rasteriser gives it.
void drawAlignedRun(QPainter& painter, const QLineF* dashes, std::size_t count, bool upright, double width, bool squareCap,
                    const QColor& colour)
{
    const auto along = [upright](QPointF p) { return upright ? p.y() : p.x(); };
    const double across = upright ? dashes[0].x1() : dashes[0].y1();
    const double cap = squareCap ? width / 2 : 0;
    double lo = 1e300, hi = -1e300;
    for (std::size_t k = 0; k < count; ++k) {
        lo = std::min(lo, std::min(along(dashes[k].p1()), along(dashes[k].p2())) - cap);
        hi = std::max(hi, std::max(along(dashes[k].p1()), along(dashes[k].p2())) + cap);
    }
    const int a0 = static_cast<int>(std::floor(lo)), c0 = static_cast<int>(std::floor(across - width / 2));
    const int length = static_cast<int>(std::ceil(hi)) - a0, thickness = static_cast<int>(std::ceil(across + width / 2)) - c0;
    if (length <= 0 || thickness <= 0) return;
    std::vector<float> coverAlong(static_cast<std::size_t>(length)), coverAcross(static_cast<std::size_t>(thickness));
    for (std::size_t k = 0; k < count; ++k) {
        const double a = along(dashes[k].p1()), b = along(dashes[k].p2());
        addSpan(coverAlong, std::min(a, b) - cap - a0, std::max(a, b) + cap - a0);
    }
    addSpan(coverAcross, across - width / 2 - c0, across + width / 2 - c0);
    QImage image(upright ? thickness : length, upright ? length : thickness, QImage::Format_ARGB32_Premultiplied);
    const QRgb premultiplied = qPremultiply(colour.rgba());
    const float channel[4] = {static_cast<float>(qRed(premultiplied)), static_cast<float>(qGreen(premultiplied)),
                              static_cast<float>(qBlue(premultiplied)), static_cast<float>(qAlpha(premultiplied))};
    const auto pixel = [&](float c) {
        c = std::min(c, 1.0f);
        return qRgba(static_cast<int>(channel[0] * c + 0.5f), static_cast<int>(channel[1] * c + 0.5f),
                     static_cast<int>(channel[2] * c + 0.5f), static_cast<int>(channel[3] * c + 0.5f));
    };
    // Most pixels along a dash are covered wholly along it: their row's pixel is worked out once.
    std::vector<QRgb> whole(coverAcross.size());
    for (std::size_t i = 0; i < whole.size(); ++i) whole[i] = pixel(coverAcross[i]);
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const auto value = [&](int i, int j) {
        const float c = coverAlong[static_cast<std::size_t>(i)];
        return c >= 1.0f ? whole[static_cast<std::size_t>(j)] : c <= 0.0f ? 0u : pixel(c * coverAcross[static_cast<std::size_t>(j)]);
    };
    const int w = image.width(), h = image.height();
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(bits + y * stride);
        if (upright)
            for (int x = 0; x < w; ++x) row[x] = value(y, x);
        else
            for (int x = 0; x < w; ++x) row[x] = value(x, y);
    }
    painter.drawImage(upright ? QPoint(c0, a0) : QPoint(a0, c0), image);
}

}  // namespace

DashLines layDashes(const QList<QPolygonF>& polylines, const std::vector<double>& pattern, double offset,
                     const QRectF& visible)
{
    DashLines out;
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

namespace {

// The pen's width in device pixels when the dash lines draw with it, else 0.
double lineWidthOf(const QPainter& painter, const QPen& pen)
{
    const QTransform toDevice = painter.combinedTransform();
    const bool even = toDevice.type() <= QTransform::TxScale && std::abs(std::abs(toDevice.m11()) - std::abs(toDevice.m22())) < 1e-9;
    const double scale = pen.isCosmetic() ? 1 : std::sqrt(std::abs(toDevice.determinant()));
    const double width = pen.widthF() * scale;
    const bool flatOrSquare = pen.capStyle() == Qt::FlatCap || pen.capStyle() == Qt::SquareCap;
    if (pen.style() == Qt::NoPen || !flatOrSquare || !(width > 1) || !painter.testRenderHint(QPainter::Antialiasing) ||
        pen.brush().style() != Qt::SolidPattern || !painter.device() ||
        !(pen.isCosmetic() ? toDevice.isAffine() : even && pen.widthF() >= 1))
        return 0;
    return width;
}

// Draws device-pixel lines: runs along the pixel grid as one coverage picture per line they lie
// on, the others as solid lines, on a painter whose world transform is undone to device pixels.
void drawDeviceLines(QPainter& painter, const std::vector<QLineF>& lines, double width, const QPen& pen)
{
    std::vector<QLineF> slanted;
    for (std::size_t i = 0; i < lines.size();) {
        const bool flat = lines[i].y1() == lines[i].y2(), upright = !flat && lines[i].x1() == lines[i].x2();
        std::size_t end = i + 1;
        if (flat)
            while (end < lines.size() && lines[end].y1() == lines[i].y1() && lines[end].y2() == lines[i].y1()) ++end;
        if (upright)
            while (end < lines.size() && lines[end].x1() == lines[i].x1() && lines[end].x2() == lines[i].x1()) ++end;
        if (flat || upright)
            drawAlignedRun(painter, &lines[i], end - i, upright, width, pen.capStyle() == Qt::SquareCap, pen.color());
        else
            slanted.push_back(lines[i]);
        i = end;
    }
    if (!slanted.empty()) painter.drawLines(slanted.data(), static_cast<int>(slanted.size()));
}

QPen devicePen(const QPen& pen, double width)
{
    QPen solid(pen.brush(), width, Qt::SolidLine, pen.capStyle(), pen.joinStyle());
    solid.setMiterLimit(pen.miterLimit());
    solid.setCosmetic(true);
    return solid;
}

}  // namespace

bool strokeSolidLines(QPainter& painter, const std::vector<QLineF>& lines, const QPen& pen)
{
    const double width = lineWidthOf(painter, pen);
    if (pen.style() != Qt::SolidLine || width == 0) return false;
    const QTransform toDevice = painter.combinedTransform();
    std::vector<QLineF> device;
    device.reserve(lines.size());
    for (const QLineF& line : lines) device.push_back(toDevice.map(line));
    const double ratio = painter.device()->devicePixelRatio();
    painter.save();
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    painter.setPen(devicePen(pen, width));
    painter.setBrush(Qt::NoBrush);
    drawDeviceLines(painter, device, width, pen);
    painter.restore();
    return true;
}

bool strokeDashLines(QPainter& painter, const QPainterPath& path, const QPen& pen)
{
    const double width = lineWidthOf(painter, pen);
    if (pen.style() == Qt::SolidLine || width == 0) return false;
    const QTransform toDevice = painter.combinedTransform();
    const QList<qreal> units = pen.dashPattern();
    std::vector<double> pattern;
    for (qsizetype i = 0; i < std::min<qsizetype>(units.size(), 32) / 2 * 2; ++i) pattern.push_back(std::max(units[i], 0.0) * width);
    const double ratio = painter.device()->devicePixelRatio();
    // Dashes beyond the device by more than a cap and a join could reach show nothing.
    const double reach = width * std::max(1.0, pen.miterLimit()) + 2;
    // The painter's window in device pixels, where the painter's own transform puts it: a painter
    // redirected to a band of rows of a larger picture sees the band's rows, not the top ones.
    const QRectF window(painter.window());
    QRectF device = QRectF(window.topLeft() * ratio, window.size() * ratio);
    bool invertible = false;
    const QTransform fromDevice = painter.deviceTransform().inverted(&invertible);
    if (invertible) device = (fromDevice * toDevice).mapRect(device);
    device.adjust(-reach, -reach, reach, reach);
    const DashLines dashes = layDashes(path.toSubpathPolygons(toDevice), pattern, pen.dashOffset() * width, device);
    const QPen solid = devicePen(pen, width);
    painter.save();
    // Device pixels: the painter's own scale by the pixel ratio is undone.
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    painter.setPen(solid);
    painter.setBrush(Qt::NoBrush);
    drawDeviceLines(painter, dashes.lines, width, pen);
    if (!dashes.joined.isEmpty()) {
        QPainterPathStroker stroker(solid);
        stroker.setWidth(width);
        painter.fillPath(stroker.createStroke(dashes.joined), pen.brush());
    }
    painter.restore();
    return true;
}

}  // namespace qor::ui
