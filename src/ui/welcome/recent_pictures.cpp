// The recent project's plan picture and the relative date of its last use.

#include <algorithm>
#include <array>
#include <cmath>

#include <QPainter>
#include <QPainterPath>

#include "base/number_format.h"
#include "ui/kit/theme.h"
#include "ui/tr_qt.h"
#include "ui/welcome/recent_info.h"

namespace qor::ui {
namespace {

// The 600 mm grid of one outline, anchored at its own corner, in picture coordinates.
void drawGrid(QPainter& painter, const QRectF& box, const std::function<QPointF(QPointF)>& map)
{
    // Lines start one step in and stop before the far edge, leaving the edges to the wall pen: a
    // box 2000 mm wide gets lines at 600, 1200 and 1800. They span the whole box, and the caller's
    // clip trims them to the room.
    for (double x = box.left() + 600; x < box.right(); x += 600) painter.drawLine(map({x, box.top()}), map({x, box.bottom()}));
    for (double y = box.top() + 600; y < box.bottom(); y += 600) painter.drawLine(map({box.left(), y}), map({box.right(), y}));
}

}  // namespace

QPixmap recentThumbnail(const std::vector<QPolygonF>& rooms, int w, int h, double dpr)
{
    // The buffer is sized in device pixels: 64 × 48 at a ratio of 1.5 allocates 96 × 72. With the
    // ratio set on the pixmap, all drawing below stays in logical pixels.
    QPixmap pixmap(static_cast<int>(std::lround(w * dpr)), static_cast<int>(std::lround(h * dpr)));
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QRectF bounds;
    for (const QPolygonF& outline : rooms) bounds = bounds.united(outline.boundingRect());
    if (bounds.width() <= 0 || bounds.height() <= 0) return pixmap;
    const double m = std::min(w, h) * 0.14;
    // The tighter direction sets the scale, so proportions are kept. For 3400 × 2100 mm in 64 × 48
    // the margin is 6.72, the width allows about 0.0149 and the height 0.0165, so the width
    // decides.
    const double s = std::min((w - 2 * m) / bounds.width(), (h - 2 * m) / bounds.height());
    const double ox = (w - bounds.width() * s) / 2;
    const double oy = (h - bounds.height() * s) / 2;
    // Picture y grows downwards, so the lowest plan y lands at `h - oy` and larger values go up
    // from there.
    const auto map = [&](QPointF p) { return QPointF((p.x() - bounds.left()) * s + ox, (h - oy) - (p.y() - bounds.top()) * s); };
    const Theme& theme = Theme::instance();
    const Theme::Palette& palette = theme.palette();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPen wall(palette.text, std::clamp(s * 120, 1.5, 3.0), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    for (const QPolygonF& outline : rooms) {
        QPolygonF mapped;
        for (const QPointF& p : outline) mapped << map(p);
        QPainterPath path;
        path.addPolygon(mapped);
        path.closeSubpath();
        painter.fillPath(path, theme.isDark() ? palette.hover : palette.tileFill);
        // The clip must be gone before the wall is stroked, or the outer half of the line would be
        // cut off; it would also cut the next room's fill.
        painter.save();
        painter.setClipPath(path);
        painter.setPen(QPen(palette.joint, 1));
        drawGrid(painter, outline.boundingRect(), map);
        painter.restore();
        painter.strokePath(path, wall);
    }
    return pixmap;
}

QString relativeDate(const QDateTime& t) { return relativeDateAt(t, QDateTime::currentDateTime()); }

QString relativeDateAt(const QDateTime& t, const QDateTime& now)
{
    if (!t.isValid()) return {};
    const QDate day = t.date();
    const QString time = t.toString(QStringLiteral("HH:mm"));
    // Calendar days are compared, not elapsed hours: 23:50 seen at 00:10 is already "вчера,
    // 23:50". A date after today falls through to the day and month form.
    if (day == now.date()) return trq("сегодня, %1").arg(time);
    if (day == now.date().addDays(-1)) return trq("вчера, %1").arg(time);
    static const std::array<QString, 12> months{trq("янв."), trq("фев."), trq("мар."), trq("апр."),
                                                trq("мая"),  trq("июня"), trq("июля"), trq("авг."),
                                                trq("сен."), trq("окт."), trq("нояб."), trq("дек.")};
    // QDate counts months from 1, hence the shift; the validity test above rules out month 0.
    QString text = QStringLiteral("%1 %2").arg(QString::fromStdString(integerText(day.day())), months[day.month() - 1]);
    if (day.year() != now.date().year()) text += QLatin1Char(' ') + QString::fromStdString(integerText(day.year()));
    return text;
}

}  // namespace qor::ui
