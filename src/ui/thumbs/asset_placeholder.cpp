#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QPixmap>

#include "model/asset.h"
#include "ui/kit/pixel_lines.h"
#include "ui/kit/theme.h"
#include "ui/thumbs/asset_thumbs.h"

namespace qor::ui {

QPixmap assetPlaceholderPixmap(const model::Asset& asset, int size, double ratio)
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

}  // namespace qor::ui
