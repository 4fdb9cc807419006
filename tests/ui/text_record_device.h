#pragma once
// A paint device that draws nothing and keeps every text painted on it with its device rectangle:
// for tests of which texts a widget paints, and where, without comparing pixels.

#include <utility>
#include <vector>

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QSize>
#include <QStringList>
#include <QTextItem>
#include <QTransform>

namespace qor::ui::testing {

/// The engine of a TextRecordDevice: it keeps the texts and ignores every other drawing.
class TextRecordEngine : public QPaintEngine {
public:
    TextRecordEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & QPaintEngine::DirtyTransform) transform = state.transform();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawLines(const QLineF*, int) override {}
    void drawRects(const QRectF*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawPoints(const QPointF*, int) override {}
    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        const QFontMetricsF metrics(item.font());
        const QRectF box(at.x(), at.y() - metrics.ascent(), item.width(), metrics.ascent() + metrics.descent());
        texts.push_back({item.text(), transform.mapRect(box)});
    }
    Type type() const override { return QPaintEngine::User; }

    /// The texts alone, in the order they were painted.
    QStringList strings() const
    {
        QStringList out;
        for (const auto& text : texts) out << text.first;
        return out;
    }

    QTransform transform;
    std::vector<std::pair<QString, QRectF>> texts;  ///< each text with its device rectangle
};

/// A paint device of a size that keeps what is painted on it in its engine.
class TextRecordDevice : public QPaintDevice {
public:
    explicit TextRecordDevice(QSize size) : size_(size) {}
    QPaintEngine* paintEngine() const override { return &engine; }
    mutable TextRecordEngine engine;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return size_.width();
        case PdmHeight: return size_.height();
        case PdmWidthMM: return size_.width() / 4;
        case PdmHeightMM: return size_.height() / 4;
        case PdmDepth: return 32;
        case PdmNumColors: return 0x7fffffff;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        default: return 96;
        }
    }

private:
    QSize size_;
};

}  // namespace qor::ui::testing
