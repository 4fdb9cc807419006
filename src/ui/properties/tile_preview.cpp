/*
 * Paints a patch of the draft's tile with its joints, a caption on top and a border around it.
 * Each paint reads the draft again through the reference taken by the constructor, so both the
 * draft and the session must outlive the widget. The scale is settled first, because it decides
 * how large the pictures are requested; the tiles are then laid outward from the middle under a
 * rounded clip.
 */
#include "ui/properties/tile_preview.h"

#include <cmath>

#include <QPainter>
#include <QPainterPath>

#include "desktop/present/tile_draft.h"
#include "desktop/session/session.h"
#include "ui/kit/theme.h"
#include "ui/properties/panel_logic.h"
#include "ui/thumbs/tile_images.h"
#include "ui/thumbs/tile_pictures.h"

namespace qor::ui {

TilePreview::TilePreview(desktop::Session& session, const desktop::TileDraft& draft, QWidget* parent)
    : QWidget(parent), session_(session), draft_(draft)
{
    setFixedHeight(168);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

TilePreview::~TilePreview() = default;

void TilePreview::paintEvent(QPaintEvent*)
{
    const Theme& theme = Theme::instance();
    const Theme::Palette& palette = theme.palette();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Half a unit of inset puts the one-unit border on whole pixels instead of smearing it over
    // two.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = theme.metrics().radiusS;
    QPainterPath frame;
    frame.addRoundedRect(r, radius, radius);
    p.setClipPath(frame);
    p.fillRect(r, palette.previewBg);

    // The tile on screen and its joint.
    const auto [longSide, shortSide] = detail::previewSides(draft_);
    // The tighter side sets the scale. In a strip 300 wide, a 600 × 300 tile gets min(167 / 480,
    // 299 / 1560) ≈ 0.19, so it is drawn about 115 by 57, and its 3 mm joint is raised to the
    // minimum of 2.
    const double s = std::min(r.height() / (shortSide * 1.6), r.width() / (longSide * 2.6));
    const double tw = longSide * s, th = shortSide * s, g = std::max(3 * s, 2.0);
    const int wanted = int(devicePixelRatioF() * std::max(tw, th)) + 1;
    std::vector<QImage> pictures;
    // Pictures that fail to load are skipped, so n counts only those that can be drawn; faces come
    // before photos.
    for (const model::SkuFace& face : draft_.faces)
        if (QImage i = tileImage(session_, face.albedo, wanted); !i.isNull()) pictures.push_back(std::move(i));
    for (const std::string& photo : draft_.photos)
        if (QImage i = tileImageFromPath(QString::fromStdString(photo), wanted); !i.isNull()) pictures.push_back(std::move(i));
    const int n = int(pictures.size());
    // Only a text of seven characters, the length of #rrggbb, is parsed, since QColor would also
    // accept colour names. Anything invalid falls back to the theme's tile colour.
    QColor colour = draft_.color.size() == 7 ? QColor(QString::fromStdString(draft_.color)) : QColor();
    if (!colour.isValid()) colour = palette.tileFill;

    // A 7 × 7 block round the middle, a half bond for long tiles.
    const QPointF c = r.center();
    const bool bond = longSide / shortSide > 1.4;
    const bool turnPortraits = longSide / shortSide > 1.05;
    int drawn = 0;
    for (int d = -3; d <= 3; ++d)
        for (int k = -3; k <= 3; ++k) {
            // The test is != 0 because d % 2 is -1 for the odd rows above the middle.
            const double h = bond && (d % 2 != 0) ? (tw + g) / 2 : 0.0;
            const QRectF tile(c.x() - tw / 2 + k * (tw + g) + h, c.y() - th / 2 + d * (th + g), tw, th);
            if (!tile.intersects(r)) continue;
            if (n == 0) {
                // Plain tiles vary slightly so that they can be told apart: the factor runs 98,
                // 100, 102, 99, 101 and repeats, where values below 100 darken. Tiles outside the
                // strip do not advance it.
                p.fillRect(tile, colour.lighter(98 + (7 * drawn++) % 5));
                continue;
            }
            ++drawn;
            const QImage& picture = pictures[std::size_t(detail::previewPicture(d, k, n))];
            // An upright picture on a clearly oblong tile is turned a quarter about the tile's
            // centre. The target rectangle has its sides swapped, so after the turn it covers
            // exactly the tile.
            if (picture.height() > picture.width() && turnPortraits) {
                p.save();
                p.translate(tile.center());
                p.rotate(-90);
                p.drawImage(QRectF(-th / 2, -tw / 2, th, tw), picture);
                p.restore();
            } else {
                p.drawImage(tile, picture);
            }
        }
    // The clip ends here, or it would shave the outer half of the border drawn last.
    p.setClipping(false);

    // The size, and the number of pictures laid.
    const QString caption = detail::previewCaption(longSide, shortSide, n);
    p.setFont(theme.font(12, 500));
    // The font must be set before this, as the box is measured with it: the caption's width plus 8
    // on either side.
    const QRectF box(r.left() + 8, r.bottom() - 28, p.fontMetrics().horizontalAdvance(caption) + 16, 20);
    QColor shell = palette.shell;
    shell.setAlpha(232);
    p.setPen(Qt::NoPen);
    p.setBrush(shell);
    p.drawRoundedRect(box, theme.metrics().radiusXs, theme.metrics().radiusXs);
    p.setPen(palette.text);
    p.drawText(box, Qt::AlignCenter, caption);
    p.setPen(QPen(palette.border, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r, radius, radius);
}

}  // namespace qor::ui
