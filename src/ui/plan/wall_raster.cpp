// The walls' runs of device pixels: which pixels the bodies can touch, found from their edges row by
// row; the coverages of the bodies and of each hatch's footprints rasterised by the raster engine in
// bands over those pixels only, a few bands at once on worker threads; and the paint that lays them,
// band by band, into a strip of rows that is drawn where it holds anything. Also, from the same
// edges, the pixels wholly inside shapes, which the plan's canvas fill leaves to the floors.
#include "ui/plan/wall_raster.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>
#include <utility>

#include <QPainter>

#include "layout/parallel_map.h"
#include "platform/processor_count.h"
#include "ui/plan/cosmetic_pen.h"
#include "ui/plan/shape_path.h"

namespace qor::ui {

namespace {

// Rows rasterised at once, and the most threads that rasterise bands of them.
constexpr int kBand = 128;
constexpr std::size_t kThreads = 4;

struct Edge {
    QPointF a, b;  // a.y <= b.y
};

using Spans = std::vector<std::pair<int, int>>;

// Sorts stretches and joins those that overlap or touch.
void merge(Spans& spans)
{
    std::sort(spans.begin(), spans.end());
    std::size_t n = 0;
    for (const auto& s : spans) {
        if (n > 0 && s.first <= spans[n - 1].second)
            spans[n - 1].second = std::max(spans[n - 1].second, s.second);
        else
            spans[n++] = s;
    }
    spans.resize(n);
}

// Columns far beyond any clip are held at a distance an int keeps.
int column(double x) { return static_cast<int>(std::clamp(x, -1e9, 1e9)); }

double xAt(const Edge& e, double y)
{
    if (e.b.y() == e.a.y()) return e.a.x();
    return e.a.x() + (e.b.x() - e.a.x()) * (y - e.a.y()) / (e.b.y() - e.a.y());
}

// The first and last pixel columns an edge passes through between the device rows top and bottom.
std::pair<int, int> edgeReach(const Edge& e, double top, double bottom)
{
    const bool flat = e.a.y() == e.b.y();
    const double x0 = flat ? e.a.x() : xAt(e, std::max(top, e.a.y()));
    const double x1 = flat ? e.b.x() : xAt(e, std::min(bottom, e.b.y()));
    return {column(std::floor(std::min(x0, x1))), column(std::ceil(std::max(x0, x1)))};
}

// Takes in the edges that begin above `below` and lets go of those that end above `above`.
void advanceEdges(const std::vector<Edge>& edges, std::size_t& next, double below, double above,
                  std::vector<const Edge*>& active)
{
    while (next < edges.size() && edges[next].a.y() < below) active.push_back(&edges[next++]);
    std::erase_if(active, [above](const Edge* e) { return e->b.y() < above; });
}

// The pixel columns the shapes touch in the device row [r, r + 1): every edge's reach over the row,
// and what lies inside between the edges at the row's middle (even-odd, as the bodies are filled).
void rowSpans(const std::vector<const Edge*>& active, int r, Spans& spans, std::vector<double>& crossings)
{
    spans.clear();
    crossings.clear();
    const double top = r, bottom = r + 1.0, middle = r + 0.5;
    for (const Edge* e : active) {
        if (e->b.y() < top || e->a.y() >= bottom) continue;
        const auto [x0, x1] = edgeReach(*e, top, bottom);
        spans.emplace_back(x0, x1 + 1);
        if (e->a.y() <= middle && middle < e->b.y()) crossings.push_back(xAt(*e, middle));
    }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
        spans.emplace_back(column(std::floor(crossings[i])), column(std::ceil(crossings[i + 1])) + 1);
    merge(spans);
}

// Packed premultiplied channels times a / 255, rounded as the raster engine rounds.
inline QRgb multiply(QRgb x, unsigned a)
{
    std::uint32_t t = (x & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = x + ((x >> 8) & 0xff00ff) + 0x800080;
    x &= 0xff00ff00;
    return x | t;
}

inline QRgb over(QRgb source, QRgb below) { return source + multiply(below, 255 - qAlpha(source)); }

inline int wrap(int v, int period)
{
    const int m = v % period;
    return m < 0 ? m + period : m;
}

// The edges of the shapes' rings under the transform, each from its upper end, sorted by it; false
// when a point does not map to a finite one.
bool edgesOf(const std::vector<geom::Shape>& shapes, const QTransform& toDevice, std::vector<Edge>& edges)
{
    bool finite = true;
    const auto addRing = [&](const geom::Polygon& ring) {
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const geom::Vec2 p = ring[i], q = ring[(i + 1) % ring.size()];
            QPointF a = toDevice.map(QPointF(p.x, p.y)), b = toDevice.map(QPointF(q.x, q.y));
            if (!std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x()) || !std::isfinite(b.y())) {
                finite = false;
                continue;
            }
            if (a.y() > b.y()) std::swap(a, b);
            edges.push_back({a, b});
        }
    };
    for (const geom::Shape& shape : shapes) {
        addRing(shape.outer);
        for (const geom::Polygon& hole : shape.holes) addRing(hole);
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) { return l.a.y() < r.a.y(); });
    return finite;
}

}  // namespace

std::vector<PixelRun> insideRuns(const std::vector<geom::Shape>& shapes, const QTransform& toDevice, const QRect& clip,
                                 int clear)
{
    std::vector<PixelRun> runs;
    std::vector<Edge> edges;
    // Without every edge the inside is not known.
    if (!edgesOf(shapes, toDevice, edges) || edges.empty() || clip.isEmpty()) return runs;
    double highest = edges.front().a.y();
    for (const Edge& e : edges) highest = std::max(highest, e.b.y());
    const int first = static_cast<int>(std::clamp(std::floor(edges.front().a.y()), double(clip.top()), clip.bottom() + 1.0));
    const int last = static_cast<int>(std::clamp(std::floor(highest), clip.top() - 1.0, double(clip.bottom())));
    std::vector<const Edge*> active;
    std::vector<double> crossings;
    Spans inside, blocked;
    std::size_t next = 0;
    for (int r = first; r <= last; ++r) {
        // Every edge that passes within `clear` pixels of the row.
        const double top = r - clear, bottom = r + 1.0 + clear, middle = r + 0.5;
        advanceEdges(edges, next, bottom, top, active);
        crossings.clear();
        blocked.clear();
        for (const Edge* e : active) {
            const auto [x0, x1] = edgeReach(*e, top, bottom);
            blocked.emplace_back(x0 - clear, x1 + clear);
            if (e->a.y() <= middle && middle < e->b.y()) crossings.push_back(xAt(*e, middle));
        }
        std::sort(crossings.begin(), crossings.end());
        merge(blocked);
        // The pixels inside at the row's middle (even-odd) that no edge comes near lie wholly inside.
        inside.clear();
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
            inside.emplace_back(column(std::ceil(crossings[i])), column(std::floor(crossings[i + 1])));
        std::size_t b = 0;
        for (auto [x0, x1] : inside) {
            x0 = std::max(x0, clip.left());
            x1 = std::min(x1, clip.right() + 1);
            while (b < blocked.size() && blocked[b].second <= x0) ++b;
            for (std::size_t k = b; x0 < x1; ++k) {
                const int end = k < blocked.size() ? std::min(x1, blocked[k].first) : x1;
                if (x0 < end) runs.push_back({r, x0, end});
                if (k >= blocked.size()) break;
                x0 = std::max(x0, blocked[k].second);
            }
        }
    }
    return runs;
}

std::vector<PixelRun> shapeRuns(const std::vector<geom::Shape>& shapes, const QTransform& toDevice, const QRect& clip,
                                int grow)
{
    std::vector<Edge> edges;
    edgesOf(shapes, toDevice, edges);
    std::vector<PixelRun> runs;
    if (edges.empty() || clip.isEmpty()) return runs;
    double lowest = edges.front().a.y(), highest = lowest;
    for (const Edge& e : edges) highest = std::max(highest, e.b.y());
    // The rows the edges reach, and `grow` more on each side, within the clip.
    const int first = static_cast<int>(std::clamp(std::floor(lowest) - grow, double(clip.top()), clip.bottom() + 1.0));
    const int last = static_cast<int>(std::clamp(std::floor(highest) + grow, clip.top() - 1.0, double(clip.bottom())));
    if (first > last) return runs;
    // The rows' own stretches in a ring of 2 * grow + 1 rows, the output row in its middle.
    const auto ring = static_cast<std::size_t>(2 * grow + 1);
    std::vector<Spans> raw(ring);
    std::vector<double> crossings;
    std::vector<const Edge*> active;
    std::size_t next = 0;
    Spans spans;
    const auto rowOwn = [&](int r) -> Spans& { return raw[static_cast<std::size_t>(r - first + 2 * grow) % ring]; };
    for (int r = first - grow; r < first + grow; ++r) {
        advanceEdges(edges, next, r + 1.0, r, active);
        rowSpans(active, r, rowOwn(r), crossings);
    }
    for (int r = first; r <= last; ++r) {
        const int ahead = r + grow;
        advanceEdges(edges, next, ahead + 1.0, ahead, active);
        rowSpans(active, ahead, rowOwn(ahead), crossings);
        spans.clear();
        for (const Spans& near : raw)
            for (const auto& [x0, x1] : near) spans.emplace_back(x0 - grow, x1 + grow);
        merge(spans);
        for (const auto& [x0, x1] : spans) {
            const int a = std::max(x0, clip.left()), b = std::min(x1, clip.right() + 1);
            if (a < b) runs.push_back({r, a, b});
        }
    }
    return runs;
}

void WallRaster::build(const WallRasterInput& input, const QTransform& toDevice, const QRect& area)
{
    built = toDevice;
    covered = area;
    runs.clear();
    cover.clear();
    tiles.clear();
    solidTiles.clear();
    bodyColour = input.body.rgba();
    outlineColour = input.outline.rgba();
    for (const QImage& tile : input.tiles) {
        tiles.push_back(tile.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        QImage solid = tiles.back();
        for (int y = 0; y < solid.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(solid.scanLine(y));
            for (int x = 0; x < solid.width(); ++x) row[x] = over(row[x], bodyColour);
        }
        solidTiles.push_back(std::move(solid));
    }
    if (area.isEmpty()) return;
    // The outlines reach half a pixel past the bodies' edges, their antialiased rims one more.
    const std::vector<PixelRun> rows = shapeRuns(input.bodies, toDevice, area, 2);
    if (rows.empty()) return;
    // Bands of rows keep the pictures the raster engine fills small; they are rasterised by up to
    // kThreads threads at once, each with its own pictures and paths.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < rows.size();) {
        starts.push_back(i);
        const int bottom = rows[i].y + kBand;
        while (i < rows.size() && rows[i].y < bottom) ++i;
    }
    starts.push_back(rows.size());
    const std::size_t bands = starts.size() - 1;
    const std::size_t threads = std::min<std::size_t>({kThreads, bands, static_cast<std::size_t>(platform::usableProcessorCount())});
    if (rasterisers.size() < threads) rasterisers.resize(threads);
    for (std::size_t t = 0; t < threads; ++t) {
        Rasteriser& r = rasterisers[t];
        r.pictures.resize(2 + input.hatched.size());
        for (QImage& image : r.pictures)
            if (image.width() < area.width() || image.height() < kBand)
                image = QImage(std::max(image.width(), area.width()), kBand, QImage::Format_ARGB32_Premultiplied);
        r.bodies = QPainterPath();
        r.bodies.setFillRule(Qt::OddEvenFill);
        r.outlines.clear();
        for (const geom::Shape& shape : input.bodies) {
            r.outlines.push_back(shapePath(shape));
            r.bodies.addPath(r.outlines.back());
        }
        r.hatched.assign(input.hatched.size(), {});
        for (std::size_t h = 0; h < input.hatched.size(); ++h)
            for (const QPainterPath& path : input.hatched[h]) {
                QPainterPath own;
                own.addPath(path);
                r.hatched[h].push_back(std::move(own));
            }
    }
    std::vector<Band> out(bands);
    std::atomic<std::size_t> next{0};
    const auto work = [&](std::size_t t) {
        for (std::size_t b = next.fetch_add(1); b < bands; b = next.fetch_add(1))
            rasterBand(rasterisers[t], rows, starts[b], starts[b + 1], rows[starts[b]].y, input.body, input.outline, out[b]);
    };
    if (threads <= 1)
        work(0);
    else
        qor::detail::runParticipants(threads, work, [&] { next.store(bands); }, false);
    // The bands' runs in row order, their coverages behind one another.
    for (Band& band : out) {
        const auto offset = static_cast<std::uint32_t>(cover.size());
        for (Run& run : band.runs) run.data += offset;
        runs.insert(runs.end(), band.runs.begin(), band.runs.end());
        cover.insert(cover.end(), band.cover.begin(), band.cover.end());
    }
}

void WallRaster::start(WallRasterInput input, const QTransform& toDevice, const QRect& area)
{
    finish();
    // Paths share their elements and cache their bounds as they are drawn: the build's own copies
    // are taken here, before its thread reads them.
    for (std::vector<QPainterPath>& paths : input.hatched)
        for (QPainterPath& path : paths) {
            QPainterPath own;
            own.addPath(path);
            path = std::move(own);
        }
    for (QImage& tile : input.tiles) tile = tile.copy();
    builder = std::thread([this, input = std::move(input), toDevice, area] {
        try {
            build(input, toDevice, area);
        } catch (...) {
            failure = std::current_exception();
        }
    });
}

void WallRaster::finish()
{
    if (builder.joinable()) builder.join();
    if (failure) {
        runs.clear();
        std::rethrow_exception(std::exchange(failure, nullptr));
    }
}

void WallRaster::rasterBand(Rasteriser& r, const std::vector<PixelRun>& rows, std::size_t from, std::size_t to, int top,
                            const QColor& body, const QColor& outline, Band& out) const
{
    // Only the pixels of the runs are cleared before and read after.
    const QPen pen = cosmeticPen(outline, 1);
    const auto picture = [&](QImage& image, const std::vector<QPainterPath>& paths, const QColor& colour, bool stroke) {
        for (std::size_t k = from; k < to; ++k)
            std::memset(image.scanLine(rows[k].y - top) + (rows[k].x0 - covered.left()) * 4, 0,
                        static_cast<std::size_t>(rows[k].x1 - rows[k].x0) * 4);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setTransform(built * QTransform::fromTranslate(-covered.left(), -top));
        for (const QPainterPath& path : paths)
            if (stroke)
                p.strokePath(path, pen);
            else
                p.fillPath(path, colour);
    };
    picture(r.pictures[0], {r.bodies}, body, false);
    picture(r.pictures[1], r.outlines, outline, true);
    for (std::size_t h = 0; h < r.hatched.size(); ++h) picture(r.pictures[h + 2], r.hatched[h], Qt::white, false);
    extract(r.pictures, rows, from, to, top, out);
}

namespace {

// The hatch whose footprints cover pixel x whole while no other touches it, else -1.
inline int onlyHatch(const std::vector<const QRgb*>& mask, int hatches, int x)
{
    int found = -1;
    for (int h = 0; h < hatches; ++h) {
        const unsigned m = mask[static_cast<std::size_t>(h)][x] >> 24;
        if (m == 0) continue;
        if (m != 255 || found >= 0) return -1;
        found = h;
    }
    return found;
}

}  // namespace

void WallRaster::extract(const std::vector<QImage>& pictures, const std::vector<PixelRun>& rows, std::size_t from,
                         std::size_t to, int top, Band& out) const
{
    const std::size_t hatchCount = pictures.size() - 2;
    const int hatches = static_cast<int>(hatchCount);
    const QImage& body = pictures[0];
    const QImage& outline = pictures[1];
    std::vector<const QRgb*> mask(hatchCount);
    for (std::size_t k = from; k < to; ++k) {
        const PixelRun& r = rows[k];
        const auto* b = reinterpret_cast<const QRgb*>(body.constScanLine(r.y - top)) - covered.left();
        const auto* o = reinterpret_cast<const QRgb*>(outline.constScanLine(r.y - top)) - covered.left();
        for (int h = 0; h < hatches; ++h)
            mask[h] = reinterpret_cast<const QRgb*>(pictures[h + 2].constScanLine(r.y - top)) - covered.left();
        for (int x = r.x0; x < r.x1; ++x) {
            // Most pixels lie inside the body and one hatch's footprints only, off the outline: the
            // stretch of them is taken at once.
            if (hatches > 0 && b[x] >> 24 == 255 && o[x] == 0) {
                const int h = onlyHatch(mask, hatches, x);
                if (h >= 0) {
                    int end = x + 1;
                    while (end < r.x1 && b[end] >> 24 == 255 && o[end] == 0 && onlyHatch(mask, hatches, end) == h) ++end;
                    out.addRun(r.y, x, end, h);
                    x = end - 1;
                    continue;
                }
            }
            const int coverage = qAlpha(b[x]);
            int full = -1, partial = 0, any = 0;
            for (int h = 0; h < hatches; ++h) {
                const int m = qAlpha(mask[h][x]);
                any += m != 0;
                if (m == 255 && full < 0)
                    full = h;
                else if (m != 0)
                    ++partial;
            }
            const int line = qAlpha(o[x]);
            if (coverage == 0 && any == 0 && line == 0) continue;
            const int kind = coverage == 255 && partial == 0 && line == 0 ? (any == 0 ? kPlain : full) : kMixed;
            out.addRun(r.y, x, x + 1, kind);
            if (kind != kMixed) continue;
            out.cover.push_back(static_cast<std::uint8_t>(coverage));
            out.cover.push_back(static_cast<std::uint8_t>(line));
            for (int h = 0; h < hatches; ++h) out.cover.push_back(static_cast<std::uint8_t>(qAlpha(mask[h][x])));
        }
    }
}

void WallRaster::Band::addRun(int y, int x0, int x1, int kind)
{
    Run* last = runs.empty() ? nullptr : &runs.back();
    if (!last || last->y != y || last->x1 != x0 || last->kind != kind)
        last = &runs.emplace_back(Run{y, x0, x0, kind, static_cast<std::uint32_t>(cover.size())});
    last->x1 = x1;
}

void WallRaster::layRun(const Run& run, QRgb* row, int dx, int rowOfTile, int width) const
{
    const int x0 = std::max(run.x0 + dx, 0), x1 = std::min(run.x1 + dx, width);
    if (run.kind == kPlain) {
        std::fill(row + x0, row + x1, bodyColour);
        return;
    }
    const int period = tiles.front().width();
    if (run.kind >= 0) {
        const auto* source = reinterpret_cast<const QRgb*>(solidTiles[run.kind].constScanLine(rowOfTile));
        for (int x = x0, u = wrap(x0, period); x < x1; u = 0) {
            const int n = std::min(x1 - x, period - u);
            std::memcpy(row + x, source + u, static_cast<std::size_t>(n) * 4);
            x += n;
        }
        return;
    }
    const std::size_t stride = 2 + tiles.size();
    const std::uint8_t* c = cover.data() + run.data + static_cast<std::size_t>(x0 - (run.x0 + dx)) * stride;
    for (int x = x0, u = wrap(x0, period); x < x1; ++x, c += stride, u = u + 1 == period ? 0 : u + 1) {
        QRgb w = multiply(bodyColour, c[0]);
        for (std::size_t h = 0; h < tiles.size(); ++h)
            if (c[2 + h] != 0)
                w = over(multiply(reinterpret_cast<const QRgb*>(tiles[h].constScanLine(rowOfTile))[u], c[2 + h]), w);
        if (c[1] != 0) w = over(multiply(outlineColour, c[1]), w);
        row[x] = w;
    }
}

void WallRaster::paint(QPainter& painter, QPoint shift, QSize device, double ratio)
{
    finish();
    paintRows(painter, shift, device, ratio, 0, device.height());
}

void WallRaster::paintRows(QPainter& painter, QPoint shift, QSize device, double ratio, int firstRow, int endRow) const
{
    endRow = std::min(endRow, device.height());
    if (runs.empty() || device.isEmpty() || firstRow >= endRow) return;
    // Rows are laid into a strip of kRows device rows, drawn in stretches of kChunk columns that hold
    // anything, and cleared again where they were laid. Narrow stretches keep the transparent pixels
    // blended beside an upright or curved wall few; a run of touched stretches is still one draw.
    // Each thread keeps its strip: fresh memory costs a page fault per page.
    constexpr int kRows = 32, kChunk = 16;
    thread_local QImage strip;
    const int width = device.width();
    if (strip.width() != width || strip.devicePixelRatio() != ratio) {
        strip = QImage(width, kRows, QImage::Format_ARGB32_Premultiplied);
        strip.fill(Qt::transparent);
        strip.setDevicePixelRatio(ratio);
    }
    const int period = tiles.empty() ? 1 : tiles.front().width();
    std::vector<char> touched(static_cast<std::size_t>((width + kChunk - 1) / kChunk));
    auto i = static_cast<std::size_t>(
        std::lower_bound(runs.begin(), runs.end(), firstRow - shift.y(), [](const Run& r, int y) { return r.y < y; }) -
        runs.begin());
    while (i < runs.size() && runs[i].y + shift.y() < endRow) {
        const int top = runs[i].y + shift.y(), bottom = std::min(top + kRows, endRow);
        int low = kRows, high = -1;
        std::fill(touched.begin(), touched.end(), 0);
        std::size_t j = i;
        for (; j < runs.size() && runs[j].y + shift.y() < bottom; ++j) {
            const Run& run = runs[j];
            const int x0 = std::max(run.x0 + shift.x(), 0), x1 = std::min(run.x1 + shift.x(), width);
            if (x0 >= x1) continue;
            const int row = run.y + shift.y() - top;
            layRun(run, reinterpret_cast<QRgb*>(strip.scanLine(row)), shift.x(), wrap(run.y + shift.y(), period), width);
            low = std::min(low, row);
            high = std::max(high, row);
            for (int c = x0 / kChunk; c <= (x1 - 1) / kChunk; ++c) touched[static_cast<std::size_t>(c)] = 1;
        }
        for (std::size_t c = 0; c < touched.size();) {
            if (!touched[c]) {
                ++c;
                continue;
            }
            std::size_t end = c;
            while (end < touched.size() && touched[end]) ++end;
            const int left = static_cast<int>(c) * kChunk, right = std::min(static_cast<int>(end) * kChunk, width);
            painter.drawImage(QPointF(left / ratio, (top + low) / ratio), strip, QRectF(left, low, right - left, high - low + 1));
            c = end;
        }
        for (std::size_t k = i; k < j; ++k) {
            const int x0 = std::max(runs[k].x0 + shift.x(), 0), x1 = std::min(runs[k].x1 + shift.x(), width);
            if (x0 < x1)
                std::memset(strip.scanLine(runs[k].y + shift.y() - top) + x0 * 4, 0, static_cast<std::size_t>(x1 - x0) * 4);
        }
        i = j;
    }
}

}  // namespace qor::ui
