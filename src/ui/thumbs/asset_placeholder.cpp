#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include <QPainter>
#include <QPixmap>

#include "model/asset.h"
#include "ui/kit/pixel_lines.h"
#include "ui/kit/theme.h"
#include "ui/thumbs/asset_thumbs.h"

namespace qor::ui {

namespace {

QPixmap drawPlaceholder(const model::Asset& asset, int size, double ratio)
{
    const int pixels = std::max(1, static_cast<int>(std::lround(size * ratio)));
    QPixmap picture(pixels, pixels);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    // The box keeps the asset's width-to-height aspect inside 70 % of the square.
    const double w = asset.size[0] > 0 ? asset.size[0] : 1;
    const double h = asset.size[2] > 0 ? asset.size[2] : 1;
    const double side = size * 0.7;
    const double k = side / std::max(w, h);
    const QRectF box((size - w * k) / 2, (size - h * k) / 2, w * k, h * k);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const Theme::Palette& palette = Theme::instance().palette();
    p.setPen(pixelPen(p, palette.ink, 1));
    p.setBrush(palette.objectFill);
    p.drawRoundedRect(pixelRect(p, box, 1), 4, 4);
    return picture;
}

}  // namespace

// A list of objects shows one for every object without a thumbnail on each keystroke of a search,
// and most share their proportions: each drawing is kept by what it is drawn from, the box's
// proportions, the size and ratio and the two colours. The pictures are shared, not copied.
QPixmap assetPlaceholderPixmap(const model::Asset& asset, int size, double ratio)
{
    using Key = std::tuple<double, double, int, double, quint64, quint64>;
    // Never destroyed: pixmaps must not outlive the application, which goes before the statics.
    static auto* const drawn = new std::map<Key, QPixmap>;
    const Theme::Palette& palette = Theme::instance().palette();
    const Key key{asset.size[0], asset.size[2], size, ratio, quint64(palette.ink.rgba64()),
                  quint64(palette.objectFill.rgba64())};
    if (const auto it = drawn->find(key); it != drawn->end()) return it->second;
    // Objects of many proportions would keep many: the kept ones are let go past a bound.
    constexpr std::size_t kKept = 512;
    if (drawn->size() >= kKept) drawn->clear();
    return drawn->emplace(key, drawPlaceholder(asset, size, ratio)).first->second;
}

}  // namespace qor::ui
