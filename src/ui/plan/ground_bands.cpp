#include "ui/plan/ground_bands.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <vector>

#include <QPaintEngine>
#include <QRegion>

#include "layout/parallel_map.h"
#include "platform/processor_count.h"
#include "ui/plan/hatch_brush.h"

namespace qor::ui {

namespace {

bool whole(double v) { return std::abs(v - std::round(v)) < 1e-9; }

// A device whose painters paint a band of rows of a larger picture: QPainter follows `redirected`
// to the band's image and moves its drawing up by the band's top, in widget pixels, beneath every
// transform the painter is given, so a painter that resets its transform stays in place. The device
// itself answers for the band's image, whose pixel ratio a painter's user reads.
class BandDevice : public QPaintDevice {
public:
    BandDevice(QImage& band, int top) : band_(band), top_(top) {}
    QPaintEngine* paintEngine() const override { return band_.paintEngine(); }

protected:
    QPaintDevice* redirected(QPoint* offset) const override
    {
        if (offset) *offset = QPoint(0, top_);
        return &band_;
    }
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return band_.width();
        case PdmHeight: return band_.height();
        case PdmWidthMM: return band_.widthMM();
        case PdmHeightMM: return band_.heightMM();
        case PdmNumColors: return band_.colorCount();
        case PdmDepth: return band_.depth();
        case PdmDpiX: return band_.logicalDpiX();
        case PdmDpiY: return band_.logicalDpiY();
        case PdmPhysicalDpiX: return band_.physicalDpiX();
        case PdmPhysicalDpiY: return band_.physicalDpiY();
        case PdmDevicePixelRatio: return static_cast<int>(band_.devicePixelRatio());
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(std::lround(band_.devicePixelRatio() * devicePixelRatioFScale()));
        }
        return QPaintDevice::metric(m);
    }

private:
    QImage& band_;
    int top_;
};

}  // namespace

std::optional<BandTarget> bandTarget(QPainter& painter, QSize size)
{
    QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image || size.isEmpty() || painter.hasClipping() ||
        !painter.worldTransform().isIdentity() || painter.opacity() != 1.0 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return std::nullopt;
    auto* image = static_cast<QImage*>(device);
    // Indexed and packed formats share bytes between pixels of neighbouring rows' bands.
    if (image->depth() < 16 || image->depth() % 8 != 0) return std::nullopt;
    const double ratio = image->devicePixelRatio();
    const QTransform D = painter.deviceTransform();
    if (D.type() > QTransform::TxScale || D.m11() != ratio || D.m22() != ratio || !whole(D.dx()) || !whole(D.dy()))
        return std::nullopt;
    BandTarget target;
    target.image = image;
    target.ratio = ratio;
    target.pixels = QRect(static_cast<int>(std::lround(D.dx())), static_cast<int>(std::lround(D.dy())),
                          static_cast<int>(std::lround(size.width() * ratio)), static_cast<int>(std::lround(size.height() * ratio)));
    if (!image->rect().contains(target.pixels) || !whole(size.width() * ratio) || !whole(size.height() * ratio))
        return std::nullopt;
    // A paint of part of the widget keeps to its region; the bands paint whole rows.
    const QRegion system = engine->systemClip();
    if (!system.isEmpty() && !(QRegion(target.pixels) - system).isEmpty()) return std::nullopt;
    target.rowStep = 0;
    for (int step = 1; step <= 4 && target.rowStep == 0; ++step)
        if (whole(step * ratio)) target.rowStep = step;
    if (target.rowStep == 0) return std::nullopt;
    target.hints = painter.renderHints();
    target.pen = painter.pen();
    target.brush = painter.brush();
    return target;
}

void paintBands(const BandTarget& target, int bands, const std::function<void(QPainter&, const QRect&)>& paint,
                const std::vector<int>& pointRows)
{
    const int s = target.rowStep;
    const int rows = static_cast<int>(std::lround(target.pixels.height() / target.ratio));
    // Band edges in widget rows, each band at least two steps high.
    const int steps = rows / s;
    bands = std::clamp(bands, 1, std::max(1, steps / 2));
    const int perBand = steps / bands * s;
    // An aliased point half a row above a band's top is dropped by that band, and the band above
    // keeps it only to its own rows: such tops move up a step.
    std::vector<int> tops(static_cast<std::size_t>(bands) + 1, rows);
    for (int b = 0; b < bands; ++b) {
        int top = b * perBand;
        while (b > 0 && top - s > tops[b - 1] && std::find(pointRows.begin(), pointRows.end(), top - 1) != pointRows.end())
            top -= s;
        tops[b] = top;
    }
    QImage& image = *target.image;
    uchar* const origin =
        const_cast<uchar*>(image.constBits()) + static_cast<qsizetype>(target.pixels.y()) * image.bytesPerLine() +
        static_cast<qsizetype>(target.pixels.x()) * (image.depth() / 8);
    const auto paintBand = [&](int b) {
        const int top = tops[b];
        const int first = static_cast<int>(std::lround(top * target.ratio));
        const int last = b + 1 == bands ? target.pixels.height() : static_cast<int>(std::lround(tops[b + 1] * target.ratio));
        // The band's rows of the target, shared, not copied: the engine rasterises only the rows
        // of its device.
        QImage band(origin + static_cast<qsizetype>(first) * image.bytesPerLine(), target.pixels.width(), last - first,
                    image.bytesPerLine(), image.format());
        band.setDevicePixelRatio(target.ratio);
        BandDevice device(band, top);
        QPainter p(&device);
        p.setRenderHints(target.hints);
        p.setPen(target.pen);
        p.setBrush(target.brush);
        paint(p, QRect(0, first, target.pixels.width(), last - first));
    };
    if (bands <= 1) return paintBand(0);
    std::atomic<int> next{0};
    const auto work = [&](std::size_t) {
        for (int b = next.fetch_add(1); b < bands; b = next.fetch_add(1)) paintBand(b);
    };
    const std::size_t threads =
        std::min<std::size_t>(static_cast<std::size_t>(bands), static_cast<std::size_t>(platform::usableProcessorCount()));
    qor::detail::runParticipants(threads, work, [&] { next.store(bands); }, false);
}

QBrush sharedHatchBrush(int substrate, QColor colour, const QTransform& worldTransform, double ratio)
{
    static std::mutex tiles;
    QImage tile;
    {
        const std::lock_guard lock(tiles);
        tile = hatchTileImage(substrate, colour, ratio);
    }
    QBrush brush(tile);
    // Undoing the world transform leaves screen pixels; the tile's own ratio maps those to device pixels.
    brush.setTransform(worldTransform.inverted());
    return brush;
}

}  // namespace qor::ui
