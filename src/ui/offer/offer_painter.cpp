// One painter for offer pages on every device: the preview, the printer and the PDF file. The page
// is drawn in tenths of a millimetre; decoded pictures are kept by a hash of their bytes, because
// the preview repaints the same pictures on every scroll.
#include <cmath>
#include <unordered_map>

#include <QFontMetricsF>
#include <QImageReader>
#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "base/fnv_hash.h"
#include "ui/kit/theme.h"
#include "ui/offer/offer_render.h"
#include "ui/tr_qt.h"
#include "ui/user_file_qt.h"

namespace qor::ui {

namespace {

constexpr double kUnit = 10.0;          // page units per millimetre
constexpr std::size_t kCachedPictures = 64;

QColor rgb(std::uint32_t colour) { return QColor::fromRgb(colour & 0xFFFFFF); }

QPen solidPen(std::uint32_t colour, double width, Qt::PenCapStyle cap)
{
    return QPen(QBrush(rgb(colour)), width, Qt::SolidLine, cap, Qt::BevelJoin);
}

void paintRect(QPainter& painter, const offer::RectItem& item)
{
    painter.setBrush(item.fillOn ? QBrush(rgb(item.fill)) : QBrush(Qt::NoBrush));
    painter.setPen(item.strokeOn ? solidPen(item.stroke, item.strokeWidth * kUnit, Qt::SquareCap) : QPen(Qt::NoPen));
    const QRectF box(item.x * kUnit, item.y * kUnit, item.w * kUnit, item.h * kUnit);
    if (item.radius > 0) painter.drawRoundedRect(box, item.radius * kUnit, item.radius * kUnit, Qt::AbsoluteSize);
    else painter.drawRect(box);
}

void paintText(QPainter& painter, const offer::TextItem& item, const QString& family)
{
    QFont font(family);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(item.size * 3.528))));
    font.setWeight(item.bold ? QFont::DemiBold : QFont::Normal);
    // Without shaping every character is drawn with the glyph the font maps it to. Shaped, the
    // font's contextual forms (the raised hyphen, plus and bracket between capitals) are glyphs that
    // no character maps to, and the PDF's text layer would lose those characters.
    font.setStyleStrategy(QFont::PreferNoShaping);
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
    if (item.tabular) font.setFeature(QFont::Tag("tnum"), 1);
#endif
    painter.setFont(font);
    painter.setPen(rgb(item.color));
    const QFontMetricsF metrics(font, painter.device());
    QString text = QString::fromStdString(item.text);
    if (item.maxWidth > 0) text = metrics.elidedText(text, Qt::ElideRight, item.maxWidth * kUnit);
    const double advance = metrics.horizontalAdvance(text);
    const double x = item.x * kUnit - (item.anchor == 1 ? advance / 2 : item.anchor == 2 ? advance : 0.0);
    painter.drawText(QPointF(x, item.y * kUnit), text);
}

void paintImage(QPainter& painter, const offer::ImageItem& item)
{
    const QRectF box(item.x * kUnit, item.y * kUnit, item.w * kUnit, item.h * kUnit);
    const QImage image = decodePicture(item.picture);
    if (!image.isNull() && box.width() > 0 && box.height() > 0) {
        const double a = double(image.width()) / image.height(), b = box.width() / box.height();
        if (item.cover) {
            QRectF source(image.rect());
            if (a > b) source.adjust((image.width() - image.height() * b) / 2, 0, -(image.width() - image.height() * b) / 2, 0);
            else source.adjust(0, (image.height() - image.width() / b) / 2, 0, -(image.height() - image.width() / b) / 2);
            painter.drawImage(box, image, source);
        } else if (a > b) {
            const double h = box.width() / a;
            painter.drawImage(QRectF(box.x(), box.y() + (box.height() - h) / 2, box.width(), h), image);
        } else {
            const double w = box.height() * a;
            painter.drawImage(QRectF(box.x() + (box.width() - w) / 2, box.y(), w, box.height()), image);
        }
    }
    if (!item.border) return;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(solidPen(item.borderColor, 2, Qt::SquareCap));
    painter.drawRect(box);
}

}  // namespace

QString pictureKey(const std::string& data)
{
    return QString::number(fnv1a(kFnvOffsetBasis, data)) + QLatin1Char(':') + QString::number(data.size());
}

QImage decodePicture(const offer::Picture& picture)
{
    static std::unordered_map<QString, QImage> cache;
    const QString key = pictureKey(picture.data);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    QByteArray bytes = QByteArray::fromRawData(picture.data.data(), static_cast<qsizetype>(picture.data.size()));
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (cache.size() > kCachedPictures) cache.clear();
    cache.emplace(key, image);
    return image;
}

void paintOfferPage(QPainter& painter, const offer::Page& page, const QRectF& target)
{
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.fillRect(target, Qt::white);
    painter.translate(target.topLeft());
    const double scale = target.width() / page.width / kUnit;
    painter.scale(scale, scale);
    const QString family = Theme::instance().font(13, 400).family();
    for (const offer::Item& item : page.items) {
        if (const auto* rect = std::get_if<offer::RectItem>(&item)) paintRect(painter, *rect);
        else if (const auto* line = std::get_if<offer::LineItem>(&item)) {
            painter.setPen(solidPen(line->color, line->width * kUnit, Qt::FlatCap));
            painter.drawLine(QPointF(line->x1 * kUnit, line->y1 * kUnit), QPointF(line->x2 * kUnit, line->y2 * kUnit));
        } else if (const auto* text = std::get_if<offer::TextItem>(&item)) paintText(painter, *text, family);
        else paintImage(painter, std::get<offer::ImageItem>(item));
    }
    painter.restore();
}

bool writeOfferPdf(const offer::Offer& offer, const QString& path, const QString& title, QString& error)
{
    if (offer.pages.empty()) {
        error = trq("Предложение пустое");
        return false;
    }
    // The pages are written to memory and then to the file through the checked whole-file path: Qt's
    // PDF writer does not report a write that failed on the way (a full disk).
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(300);
    writer.setCreator(QStringLiteral("QORVANE 3D"));
    writer.setTitle(title);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                     QPageLayout::Millimeter));
    QPainter painter;
    bool written = painter.begin(&writer);
    for (std::size_t i = 0; written && i < offer.pages.size(); ++i) {
        if (i > 0) writer.newPage();
        paintOfferPage(painter, offer.pages[i], QRectF(0, 0, writer.width(), writer.height()));
    }
    written = written && painter.end();
    if (!written) {
        error = trq1("Не удалось создать файл %1", path);
        return false;
    }
    return writeUserFileQ(path, buffer.data(), error);
}

}  // namespace qor::ui
