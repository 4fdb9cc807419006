// Kept drawings. A drawing is keyed by its look and by its points in device pixels measured from the
// device pixel that holds its first point, so a drawing moved by whole device pixels keeps its key and
// rasterises to the same pixels. The picture is drawn once into a transparent image at the same
// position within its pixel and cut into tiles that leave out its wholly transparent parts, so
// copying an outline spread over the widget blends little more than the outline itself.
#include "ui/plan/kept_drawing.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include <QImage>
#include <QPainter>

namespace qor::ui {

namespace {

constexpr int kBand = 64;                          ///< device pixels of a tile's side and rows of a band
constexpr double kQuantum = 4096;                  ///< positions are told apart to 1/4096 device pixel
constexpr std::size_t kBudget = 32u << 20;         ///< bytes of tiles kept
constexpr std::size_t kMostEntries = 4096;         ///< drawings kept
constexpr int kReach = 512;                        ///< device pixels kept beyond the device's edges
constexpr long long kLargestPicture = 16ll << 20;  ///< device pixels drawn into one picture

struct Key {
    std::vector<std::int64_t> numbers;
    QString text;
    QFont font;
    bool operator==(const Key&) const = default;
};

struct KeyHash {
    std::size_t operator()(const Key& key) const
    {
        std::size_t h = qHash(key.text) ^ (qHash(key.font) * 0x9e3779b97f4a7c15ull);
        for (std::int64_t n : key.numbers) h = (h ^ static_cast<std::size_t>(n)) * 0x100000001b3ull;
        return h;
    }
};

struct Tile {
    QPoint at;  ///< device pixels from the drawing's origin pixel
    QImage image;
};

struct Entry {
    std::vector<Tile> tiles;
    QRect covered;  ///< device pixels from the origin pixel that the tiles stand for; empty until kept
    std::uint64_t used = 0;
    std::size_t bytes = 0;
};

// Painting runs on the GUI thread only.
struct Cache {
    std::unordered_map<Key, Entry, KeyHash> entries;
    std::size_t bytes = 0;
    std::uint64_t clock = 0;
    bool keeping = true;
};

Cache& cache()
{
    static Cache c;
    return c;
}

std::int64_t bitsOf(double value)
{
    return std::bit_cast<std::int64_t>(value);
}

// Drops the longest unused drawings until both the bytes and the count are in bounds; `keep` stays.
void prune(Cache& c, const Entry* keep)
{
    if (c.bytes <= kBudget && c.entries.size() <= kMostEntries) return;
    std::vector<std::pair<std::uint64_t, const Key*>> byAge;
    byAge.reserve(c.entries.size());
    for (const auto& [key, entry] : c.entries)
        if (&entry != keep) byAge.emplace_back(entry.used, &key);
    std::sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [used, key] : byAge) {
        if (c.bytes <= kBudget * 3 / 4 && c.entries.size() <= kMostEntries * 3 / 4) break;
        const auto it = c.entries.find(*key);
        c.bytes -= it->second.bytes;
        c.entries.erase(it);
    }
}

// The picture's tiles: squares of a band of rows, each cropped to what is not wholly transparent
// in it, a square joined to its left neighbour when both hold the same rows, so a straight run of
// an outline along the band is one tile.
std::vector<Tile> cutTiles(const QImage& picture, QPoint at)
{
    std::vector<QRect> parts;
    for (int ty = 0; ty < picture.height(); ty += kBand) {
        const std::size_t bandStart = parts.size();
        for (int tx = 0; tx < picture.width(); tx += kBand) {
            const int w = std::min(kBand, picture.width() - tx), h = std::min(kBand, picture.height() - ty);
            std::uint32_t columns[kBand] = {};
            int top = h, bottom = -1;
            for (int y = 0; y < h; ++y) {
                const auto* row = reinterpret_cast<const std::uint32_t*>(picture.constScanLine(ty + y)) + tx;
                std::uint32_t any = 0;
                for (int x = 0; x < w; ++x) {
                    columns[x] |= row[x];
                    any |= row[x];
                }
                if (any) {
                    top = std::min(top, y);
                    bottom = y;
                }
            }
            if (bottom < 0) continue;
            int left = 0, right = w - 1;
            while (!columns[left]) ++left;
            while (!columns[right]) --right;
            const QRect part(tx + left, ty + top, right - left + 1, bottom - top + 1);
            QRect* last = parts.size() > bandStart ? &parts.back() : nullptr;
            if (last && last->right() + 1 == part.left() && last->top() == part.top() && last->bottom() == part.bottom())
                last->setRight(part.right());
            else
                parts.push_back(part);
        }
    }
    std::vector<Tile> tiles;
    tiles.reserve(parts.size());
    for (const QRect& part : parts) {
        QImage image = picture.copy(part);
        image.setDevicePixelRatio(1);  // drawn in device pixels
        tiles.push_back({at + part.topLeft(), std::move(image)});
    }
    return tiles;
}

// Draws the drawing into a picture of `area` (device pixels from the origin pixel) and keeps its tiles.
void keep(Entry& entry, QPainter& painter, QPoint origin, const QRect& area, double ratio,
          const std::function<void(QPainter&)>& draw)
{
    QImage picture(area.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    picture.setDevicePixelRatio(ratio);
    {
        QPainter q(&picture);
        q.setRenderHints(painter.renderHints());
        const QPoint corner = origin + area.topLeft();
        q.setWorldTransform(painter.worldTransform() * QTransform::fromTranslate(-corner.x() / ratio, -corner.y() / ratio));
        draw(q);
    }
    Cache& c = cache();
    c.bytes -= entry.bytes;
    entry.tiles = cutTiles(picture, area.topLeft());
    entry.covered = area;
    entry.bytes = 0;
    for (const Tile& tile : entry.tiles) entry.bytes += static_cast<std::size_t>(tile.image.sizeInBytes()) + sizeof(Tile);
    c.bytes += entry.bytes;
}

// Pictures of `paintPlaced`, each a single image: the labels it serves are small. Painting runs on
// the GUI thread only; the pictures are few, so the table is emptied rather than aged when full.
struct Placed {
    QImage image;
    QPoint at;  ///< device pixels from the anchor pixel to the image's corner
};

struct PlacedCache {
    std::unordered_map<Key, Placed, KeyHash> entries;
    std::size_t bytes = 0;
};

constexpr std::size_t kPlacedBudget = 8u << 20;

PlacedCache& placedCache()
{
    static PlacedCache c;
    return c;
}

// Whether `paintKept`'s pictures stand for what the painter would draw: a painter with opacity,
// another composition mode or a projective transform draws directly.
bool keepable(const QPainter& painter, const KeptDrawingKey& key, const QTransform& toDevice, QPointF& first)
{
    if (!painter.device() || key.points.empty() || !toDevice.isAffine() || painter.opacity() != 1.0 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    first = toDevice.map(key.points.front());
    return std::isfinite(first.x()) && std::isfinite(first.y()) && std::abs(first.x()) <= 1e9 &&
           std::abs(first.y()) <= 1e9;
}

}  // namespace

double colourHigh(const QColor& colour)
{
    return static_cast<double>(static_cast<quint64>(colour.rgba64()) >> 32);
}

double colourLow(const QColor& colour)
{
    return static_cast<double>(static_cast<quint64>(colour.rgba64()) & 0xffffffffu);
}

void paintKept(QPainter& painter, const KeptDrawingKey& key, const QRectF& deviceBounds,
               const std::function<void(QPainter&)>& draw)
{
    Cache& c = cache();
    if (!c.keeping) return draw(painter);
    const QTransform toDevice = painter.combinedTransform();
    QPointF first;
    if (!keepable(painter, key, toDevice, first)) return draw(painter);
    const double ratio = painter.device()->devicePixelRatio();
    const QPoint origin(static_cast<int>(std::floor(first.x())), static_cast<int>(std::floor(first.y())));
    Key k;
    k.numbers.reserve(6 + key.style.size() + 2 * key.points.size());
    k.numbers.push_back(static_cast<std::int64_t>(painter.renderHints().toInt()));
    for (double m : {toDevice.m11(), toDevice.m12(), toDevice.m21(), toDevice.m22(), ratio}) k.numbers.push_back(bitsOf(m));
    for (double s : key.style) k.numbers.push_back(bitsOf(s));
    for (const QPointF& p : key.points) {
        const QPointF d = toDevice.map(p) - QPointF(origin);
        k.numbers.push_back(std::llround(d.x() * kQuantum));
        k.numbers.push_back(std::llround(d.y() * kQuantum));
    }
    k.text = key.text;
    k.font = key.font;
    const auto [it, fresh] = c.entries.try_emplace(std::move(k));
    Entry& entry = it->second;
    entry.used = ++c.clock;
    if (fresh) prune(c, &entry);
    // What the drawing covers and what of it the device shows, from the origin pixel.
    const QRect area = deviceBounds.toAlignedRect().adjusted(-2, -2, 2, 2).translated(-origin);
    const QRectF window(painter.window());
    const QRect device =
        QRectF(window.topLeft() * ratio, window.size() * ratio).toAlignedRect().translated(-origin);
    const QRect shown = area & device;
    if (shown.isEmpty()) return;
    if (!entry.covered.contains(shown)) {
        const QRect wanted = area & device.adjusted(-kReach, -kReach, kReach, kReach);
        if (static_cast<long long>(wanted.width()) * wanted.height() > kLargestPicture) return draw(painter);
        keep(entry, painter, origin, wanted, ratio, draw);
        prune(c, &entry);
    }
    // In device pixels without scaling, the engine blends each tile row by row.
    painter.save();
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    for (const Tile& tile : entry.tiles)
        if (QRect(tile.at, tile.image.size()).intersects(device)) painter.drawImage(origin + tile.at, tile.image);
    painter.restore();
}

void paintPlaced(QPainter& painter, const KeptDrawingKey& key, const QRectF& deviceBounds,
                 const std::function<void(QPainter&)>& draw)
{
    const QTransform toDevice = painter.combinedTransform();
    QPointF first;
    if (!keepable(painter, key, toDevice, first)) return draw(painter);
    const double ratio = painter.device()->devicePixelRatio();
    const QPoint anchor(static_cast<int>(std::lround(first.x())), static_cast<int>(std::lround(first.y())));
    const QRectF window(painter.window());
    const QRect device = QRectF(window.topLeft() * ratio, window.size() * ratio).toAlignedRect();
    const QRectF placed = deviceBounds.translated(QPointF(anchor) - first);
    if (!placed.intersects(device)) return;
    Key k;
    k.numbers.reserve(6 + key.style.size() + 2 * key.points.size());
    k.numbers.push_back(static_cast<std::int64_t>(painter.renderHints().toInt()));
    for (double m : {toDevice.m11(), toDevice.m12(), toDevice.m21(), toDevice.m22(), ratio}) k.numbers.push_back(bitsOf(m));
    for (double s : key.style) k.numbers.push_back(bitsOf(s));
    // Further points count as they lie from the first.
    for (std::size_t i = 1; i < key.points.size(); ++i) {
        const QPointF d = toDevice.map(key.points[i]) - first;
        k.numbers.push_back(std::llround(d.x() * kQuantum));
        k.numbers.push_back(std::llround(d.y() * kQuantum));
    }
    k.text = key.text;
    k.font = key.font;
    PlacedCache& c = placedCache();
    auto it = c.entries.find(k);
    if (it == c.entries.end()) {
        // The picture is drawn with the first point on the corner of its pixel: the device point at
        // `corner` lands on the picture's corner, the first point `-area.topLeft()` pixels within.
        const QRect area = placed.toAlignedRect().adjusted(-2, -2, 2, 2).translated(-anchor);
        if (static_cast<long long>(area.width()) * area.height() > kLargestPicture) return draw(painter);
        Placed entry{QImage(area.size(), QImage::Format_ARGB32_Premultiplied), area.topLeft()};
        entry.image.fill(Qt::transparent);
        entry.image.setDevicePixelRatio(ratio);
        {
            QPainter q(&entry.image);
            q.setRenderHints(painter.renderHints());
            const QPointF corner = first + QPointF(area.topLeft());
            q.setWorldTransform(painter.worldTransform() *
                                QTransform::fromTranslate(-corner.x() / ratio, -corner.y() / ratio));
            draw(q);
        }
        entry.image.setDevicePixelRatio(1);  // copied in device pixels
        const std::size_t bytes = static_cast<std::size_t>(entry.image.sizeInBytes());
        if (c.bytes + bytes > kPlacedBudget) {
            c.entries.clear();
            c.bytes = 0;
        }
        c.bytes += bytes;
        it = c.entries.emplace(std::move(k), std::move(entry)).first;
    }
    painter.save();
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    painter.drawImage(anchor + it->second.at, it->second.image);
    painter.restore();
}

std::size_t placedDrawingBytes()
{
    return placedCache().bytes;
}

std::size_t keptDrawingBytes()
{
    return cache().bytes;
}

void setKeepingDrawings(bool keeping)
{
    cache().keeping = keeping;
}

bool keepingDrawings()
{
    return cache().keeping;
}

void clearKeptDrawings()
{
    Cache& c = cache();
    c.entries.clear();
    c.bytes = 0;
    placedCache().entries.clear();
    placedCache().bytes = 0;
}

}  // namespace qor::ui
