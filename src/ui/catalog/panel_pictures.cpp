// The row pictures of the catalogue list besides swatches and thumbnails: collection covers,
// factory logos with the test that decides whether a logo reads on the panel's background, and the
// real pictures of rows as they come into view.

#include "ui/catalog/catalog_panel.h"

#include <cmath>

#include <QImage>
#include <QPainter>

#include "desktop/session/session.h"
#include "model/catalog.h"
#include "ui/catalog/catalog_model.h"
#include "ui/kit/theme.h"
#include "ui/thumbs/asset_thumbs.h"
#include "ui/thumbs/image_read.h"
#include "ui/thumbs/tile_swatch.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

// Turns one sRGB channel, 0 to 255, into linear light from 0 to 1, since luminance can only be
// summed from linear values.
double linear(int x)
{
    const double v = x / 255.0;
    // The curve is a straight line near black and a power above it: 10 gives 0.0392 and takes the
    // division, 11 gives 0.0431 and takes the power.
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so black gives 0 and white gives 1.
double luminance(int r, int g, int b) { return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b); }

// How much of a pixel is ink: its darkness (full for a translucent pixel) weighed by its alpha.
int coverage(QRgb pixel)
{
    const int a = qAlpha(pixel);
    const int ink = (11 * qRed(pixel) + 16 * qGreen(pixel) + 5 * qBlue(pixel)) / 32;
    // Opaque white counts as paper and gets no coverage, while a translucent pixel counts by alpha
    // alone whatever its colour. Opaque grey 128 gives 127; white at alpha 128 gives 128.
    const int darkness = a < 250 ? 255 : 255 - ink;
    return std::clamp(darkness * a / 255, 0, 255);
}

}  // namespace

// Compares the mean luminance of the logo, weighed by ink coverage, with that of the background.
// Weighing keeps an opaque white margin from diluting the mark's own colour.
bool hasLogoContrast(const QImage& logo, const QColor& background, double ratio)
{
    if (logo.isNull()) return false;
    // ARGB32 is not premultiplied, so the channels hold the true colour of translucent pixels and
    // each scan line can be read as QRgb.
    const QImage image = logo.convertToFormat(QImage::Format_ARGB32);
    double weighted = 0, weights = 0, byAlpha = 0, alphas = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const double l = luminance(qRed(line[x]), qGreen(line[x]), qBlue(line[x]));
            const int c = coverage(line[x]);
            weighted += l * c;
            weights += c;
            byAlpha += l * qAlpha(line[x]);
            alphas += qAlpha(line[x]);
        }
    }
    // A logo without dark ink (white on transparent or opaque white) is weighed by its alpha.
    if (weights <= 0) {
        weighted = byAlpha;
        weights = alphas;
    }
    // Still no weight means that the image is wholly transparent: it cannot be read on any
    // background, and the mean below would divide by zero.
    if (weights <= 0) return false;
    const double mean = weighted / weights;
    const double bg = luminance(background.red(), background.green(), background.blue());
    // The lighter side goes on top, so the result is the same for dark on light and light on dark.
    // It runs from 1 for equal luminances to 1.05 / 0.05 = 21 for black against white.
    return (std::max(mean, bg) + 0.05) / (std::min(mean, bg) + 0.05) >= ratio;
}

// Repaints the logo in the theme's text colour with each pixel's coverage as its alpha, so an
// opaque white ground turns transparent. Colours survive only as differences in opacity.
QPixmap monochromeLogo(const QPixmap& logo)
{
    QImage image = logo.toImage().convertToFormat(QImage::Format_ARGB32);
    const QColor ink = Theme::instance().palette().text;
    bool any = false;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int c = coverage(line[x]);
            any = any || c > 0;
            line[x] = qRgba(ink.red(), ink.green(), ink.blue(), c);
        }
    }
    // An opaque white or wholly transparent logo has no coverage anywhere and gives a null pixmap
    // instead of an invisible one.
    if (!any) return {};
    QPixmap out = QPixmap::fromImage(image);
    out.setDevicePixelRatio(logo.devicePixelRatio());
    return out;
}

// Keeps the logo's own colours when they reach a contrast of 2 with the surface, otherwise falls
// back to the monochrome form. The result can be null for a logo that is not: opaque white on a
// white surface has contrast 1 and no ink to repaint.
QPixmap readableLogo(const QPixmap& logo)
{
    if (logo.isNull()) return logo;
    if (hasLogoContrast(logo.toImage(), Theme::instance().palette().surface, 2)) return logo;
    return monochromeLogo(logo);
}

// The height h is in device pixels: 40 at a ratio of 2 shows 20 logical pixels high. When no
// factory or logo path is found, the refusal is left untouched.
QPixmap CatalogPanel::vendorLogo(const std::string& vendorKey, const std::string& vendorTitle, int h, QString* refusal)
{
    const desktop::Session& session = workspace->session;
    const desktop::VendorEntry* vendor = session.findVendor(vendorKey);
    if (!vendor) vendor = session.findVendor(vendorTitle);
    if (!vendor || vendor->logo.empty() || h <= 0) return {};
    const QString path = QString::fromStdString(vendor->logo);
    const QString key = path + QLatin1Char('@') + QString::number(h);
    if (const auto found = pictureCache->constFind(key); found != pictureCache->constEnd()) {
        if (refusal) *refusal = logoRefusals.value(path);
        return *found;
    }
    // Read through the capped reader: a huge or endless logo file is refused by its name and the cap.
    QString reason;
    QImage image;
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        image = readSvgScaled(path, h, 5 * h, kLargestChosenPictureBytes, &reason);
    } else {
        image = readImageScaled(path, 0, kLargestChosenPictureBytes, &reason);
        if (!image.isNull()) image = image.scaledToHeight(h, Qt::SmoothTransformation);
        // The width is held to five heights. With h = 20, a 300 by 40 logo becomes 150 by 20, then
        // 100 by 13, so a wide logo ends up lower than h.
        if (image.width() > 5 * h) image = image.scaled(5 * h, h, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    QPixmap logo = QPixmap::fromImage(image);
    if (!logo.isNull()) logo.setDevicePixelRatio(ratio());
    // A null logo is stored too, so an unreadable file is not read again on each call; its reason
    // is kept by path for later hits.
    pictureCache->insert(key, logo);
    if (logo.isNull()) logoRefusals.insert(path, reason);
    else logoRefusals.remove(path);
    if (refusal) *refusal = logo.isNull() ? reason : QString();
    return logo;
}

// Tries the collection's own picture first, then the first entry under the node. The asset id is
// written only when the cover comes from an object's thumbnail or placeholder.
QPixmap CatalogPanel::coverPixmap(const desktop::CatalogNode& node, double r, QString& coverAsset, bool quick)
{
    desktop::Session& session = workspace->session;
    if (!quick && node.kind == desktop::kCollectionNode && node.filter.factory && node.filter.collection) {
        const QString path = QString::fromStdString(session.collectionPreview(*node.filter.factory, *node.filter.collection));
        const QString key = path + QStringLiteral("@cover");
        if (const auto found = pictureCache->constFind(key); !path.isEmpty() && found != pictureCache->constEnd()) return *found;
        const QImage image = path.isEmpty() ? QImage() : readImageScaled(path, 0);
        if (!image.isNull()) {
            // The picture fills 160 by 120 and may overhang on one side, as nothing is cropped
            // here: 400 by 200 at ratio 1 becomes 240 by 120.
            QPixmap cover = QPixmap::fromImage(image.scaled(static_cast<int>(std::lround(160 * r)), static_cast<int>(std::lround(120 * r)),
                                                            Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
            cover.setDevicePixelRatio(r);
            pictureCache->insert(key, cover);
            return cover;
        }
    }
    const std::vector<const desktop::CatalogEntry*> under = entriesUnder(node);
    if (under.empty()) return {};
    if (tileMode) {
        const model::Sku* sku = model::findSku(session.catalog, under.front()->id);
        return sku ? tileSwatch(&session, *sku, 160, r, !quick) : QPixmap();
    }
    const model::Asset* asset = session.catalog.findAsset(under.front()->id);
    if (!asset) return {};
    coverAsset = QString::fromStdString(asset->id);
    // Until the thumbnail is rendered (or for good, when the object has no model to render), the
    // cover shows the object's placeholder as its own row does, rather than an empty card.
    const QPixmap thumb = assetThumbs->pixmap(*asset, 160, r);
    return thumb.isNull() ? assetPlaceholderPixmap(*asset, 160, r) : thumb;
}

// The cache is shared with logos and covers, so the prefix keeps these keys apart. The side is
// keyed in device pixels: 160 at a ratio of 1.25 ends in "@200".
QPixmap CatalogPanel::quickSwatch(const model::Sku& sku, int side)
{
    // The colour picture shows the colour alone, so designs of one colour share it.
    const QString key = QStringLiteral("quick:") + QString::fromStdString(sku.color) + QLatin1Char('@') +
                        QString::number(std::lround(side * ratio()));
    if (const auto found = pictureCache->constFind(key); found != pictureCache->constEnd()) return *found;
    const QPixmap swatch = tileSwatch(&workspace->session, sku, side, ratio(), false);
    pictureCache->insert(key, swatch);
    return swatch;
}

void CatalogPanel::loadLazyPicture(const QModelIndex& index)
{
    desktop::Session& session = workspace->session;
    const QString kind = index.data(KindRole).toString();
    if (kind == QLatin1String("color")) {
        const QStringList ids = index.data(VariantIdsRole).toStringList();
        const model::Sku* sku = ids.isEmpty() ? nullptr : model::findSku(session.catalog, ids.front().toStdString());
        if (sku) model->setData(index, tileSwatch(&session, *sku, 160, ratio(), true), Qt::DecorationRole);
    } else if (kind == QLatin1String("node")) {
        const int at = index.data(NodeIndexRole).toInt();
        // Network rows are of the "node" kind too but carry index -1, so they leave here with the
        // picture they were made with.
        if (at < 0 || at >= static_cast<int>(nodeKeys.size())) return;
        if (const desktop::CatalogNode* node = desktop::shownNode(*treeRoot, nodeKeys[at])) {
            QString cover;
            model->setData(index, coverPixmap(*node, ratio(), cover, false), Qt::DecorationRole);
        }
    }
}

}  // namespace qor::ui
