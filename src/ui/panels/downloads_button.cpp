// The top bar's downloads button: the themed icon with a ring of the overall progress and a dot
// while paused or while the mirror is in its error phase.

#include <cmath>

#include <QPainter>

#include "ui/catalog/catalog_mirror.h"
#include "ui/kit/icons.h"
#include "ui/kit/theme.h"
#include "ui/panels/downloads_window.h"
#include "ui/tr_qt.h"

namespace qor::ui {

DownloadsButton::DownloadsButton(QWidget* parent) : QToolButton(parent)
{
    qor::ui::setIcon(this, QStringLiteral("download"));
    const int side = Theme::instance().metrics().iconSize;
    setIconSize(QSize(side, side));
    if (CatalogMirror* mirror = CatalogMirror::instance()) {
        connect(mirror, &CatalogMirror::progress, this, &DownloadsButton::refresh);
        connect(mirror, &CatalogMirror::stateChanged, this, &DownloadsButton::refresh);
        connect(mirror, &CatalogMirror::packagesChanged, this, &DownloadsButton::refresh);
    }
    // Needed for the first tooltip and state, with or without a mirror.
    refresh();
}

void DownloadsButton::refresh()
{
    const CatalogMirror* mirror = CatalogMirror::instance();
    const QStringList queue = mirror ? mirror->queuedIds() : QStringList();
    // -1 stands for an empty queue and means no ring; a negative overall progress is raised to 0,
    // so a queue that has anything in it shows one.
    const double fraction = queue.isEmpty() ? -1 : std::max(0.0, mirror->progressFraction());
    const bool nowPaused = mirror && mirror->paused() && !queue.isEmpty();
    const bool nowAttention = mirror && mirror->state() == CatalogMirror::kFailed;
    QString tip = trq("Загрузки коллекций: что качается, что на диске, обновления");
    if (nowPaused)
        tip += QLatin1Char('\n') + trq("На паузе");
    else if (!queue.isEmpty())
        tip += QLatin1Char('\n') + trq2("Скачивается: %1 % · осталось %2", QString::number(std::llround(fraction * 100)),
                                        byteSizeText(mirror->remainingBytes()));
    else if (nowAttention)
        tip += QLatin1Char('\n') + mirror->statusText();
    setToolTip(tip);
    // The comparison is with the last accepted values, so small steps add up: from 0.500, 0.503 is
    // skipped and 0.505 repaints. The tooltip is set before this return and stays current.
    if (std::abs(fraction - progress) < 0.004 && nowPaused == paused && nowAttention == attention) return;
    progress = fraction;
    paused = nowPaused;
    attention = nowAttention;
    update();
}

void DownloadsButton::paintEvent(QPaintEvent* event)
{
    QToolButton::paintEvent(event);
    // paused is set only with a non-empty queue, where progress is at least 0, so this return
    // cannot hide the paused dot.
    if (progress < 0 && !attention) return;
    const Theme::Palette& c = Theme::instance().palette();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double side = iconSize().width() + Theme::instance().metrics().spaceS;
    const QRectF square(width() / 2.0 - side / 2 + 0.5, height() / 2.0 - side / 2 + 0.5, side, side);
    if (progress >= 0) {
        p.setPen(QPen(c.high, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        p.drawEllipse(square);
        p.setPen(QPen(paused ? c.muted : c.accent, 2, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
        // Qt measures arcs in sixteenths of a degree: 90 * 16 is the top, and a negative span runs
        // clockwise. A progress of 0.25 gives -1440, a quarter turn. The minimum of 0.03 keeps a
        // visible stub of about 11 degrees at the start.
        p.drawArc(square, 90 * 16, -int(std::lround(std::max(progress, 0.03) * 360 * 16)));
    }
    if (paused || attention) {
        const double dot = Theme::instance().metrics().spaceXs + 2;
        p.setPen(QPen(c.shell, 1.5));
        // The error colour wins when the button is paused and in the error phase at once.
        p.setBrush(attention ? c.danger : c.muted);
        p.drawEllipse(QRectF(square.right() - dot, square.top(), dot, dot));
    }
}

}  // namespace qor::ui
