// The chip, the subject card, the "ещё ниже" pill and the fade edge of the panel's header.
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "ui/kit/nav_widgets.h"
#include "ui/kit/pixel_lines.h"
#include "ui/kit/theme.h"
#include "ui/tr_qt.h"

namespace qor::ui {
namespace {

const Theme::Palette& pal() { return Theme::instance().palette(); }

// Shared by sizeHint() and paintEvent(), so the measured width includes the arrow that is painted.
QString moreBelowLabel(const QString& text) { return text + QStringLiteral("  ↓"); }

}  // namespace

NavChip::NavChip(const QString& text, QWidget* parent) : QAbstractButton(parent)
{
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    // Hover makes Qt repaint the chip on enter and leave; without it the underMouse() colours in
    // paintEvent() would go stale. The other buttons here rely on the same.
    setAttribute(Qt::WA_Hover);
    setToolTip(trq1("Перейти к разделу «%1»", text));
}

void NavChip::setActive(bool on)
{
    if (on == active) return;
    active = on;
    update();
}

// Measured in the weight of the active state, although an idle chip is painted lighter: activating
// a chip then never changes its width or shifts the row in InspectorNav. A text 60 px wide gives a
// chip of 80, 10 px free on either side.
QSize NavChip::sizeHint() const
{
    return {QFontMetrics(Theme::instance().font(13, 500)).horizontalAdvance(text()) + 20, 26};
}

void NavChip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const bool hover = underMouse();
    // The active state wins over hover, here and in the text colour below, so the current chip
    // looks the same under the pointer.
    const QColor fill = active ? pal().secondary : hover ? pal().chip : QColor(Qt::transparent);
    p.setBrush(fill);
    const int r = Theme::instance().metrics().radiusM;
    p.drawRoundedRect(rect(), r, r);
    p.setFont(Theme::instance().font(13, active ? 500 : 400));
    p.setPen(active ? pal().onSecondary : hover ? pal().text : pal().muted);
    p.drawText(rect(), Qt::AlignCenter, text());
}

SubjectStrip::SubjectStrip(QWidget* parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    setToolTip(trq("Выбранная плитка — щелчок открывает её карточку"));
}

// The tooltip holds the full name and detail because paintEvent() cuts both to the card's width.
// It replaces the hint set in the constructor.
void SubjectStrip::setSubject(const NavSubject& s)
{
    subject = s;
    setToolTip(s.detail.isEmpty() ? s.name : s.name + QLatin1Char('\n') + s.detail);
    update();
}

void SubjectStrip::paintEvent(QPaintEvent*)
{
    const Theme& theme = Theme::instance();
    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // At the 48 px the header gives it, the card is 40 high, from 4 to 44, and the thumbnail a
    // square of 32 inside it; the texts start at x = 46.
    const QRectF card = QRectF(rect()).adjusted(0, 4, 0, -4);
    p.setPen(Qt::NoPen);
    p.setBrush(underMouse() ? Theme::mix(pal().chip, pal().text, 0.05) : pal().chip);
    const int rm = theme.metrics().radiusM;
    const int rs = theme.metrics().radiusS;
    p.drawRoundedRect(card, rm, rm);

    const double side = card.height() - 8;
    const QRectF thumb(card.left() + 4, card.top() + 4, side, side);
    if (!subject.pixmap.isNull()) {
        // The rounded clip is undone before the frame is drawn, or it would cut off the outer half
        // of the frame's line. Without a pixmap the frame is drawn empty.
        p.save();
        QPainterPath clip;
        clip.addRoundedRect(thumb, rs, rs);
        p.setClipPath(clip);
        p.drawPixmap(thumb, subject.pixmap, QRectF(subject.pixmap.rect()));
        p.restore();
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(pal().border, pixelWidth(p, 1)));
    p.drawRoundedRect(thumb, rs, rs);

    const double x = thumb.right() + 10;
    const double w = std::max(0.0, card.right() - 10 - x);
    const QFont nameFont = theme.font(13, 500);
    const QFont detailFont = theme.font(12, 400);
    const int nameH = QFontMetrics(nameFont).height();
    // A missing detail counts as no height, which centres the name alone. In a 48 px strip with a
    // name 18 high and a detail 16 high the text starts at 24 - 17 = 7; without the detail it
    // starts at 15.
    const int detailH = subject.detail.isEmpty() ? 0 : QFontMetrics(detailFont).height();
    const double top = card.center().y() - (nameH + detailH) / 2.0;
    p.setFont(nameFont);
    p.setPen(pal().text);
    const QString name = QFontMetrics(nameFont).elidedText(subject.name, Qt::ElideRight, int(w));
    p.drawText(QRectF(x, top, w, nameH), Qt::AlignLeft | Qt::AlignVCenter, name);
    if (detailH == 0) return;
    p.setFont(detailFont);
    p.setPen(pal().muted);
    const QString detail = QFontMetrics(detailFont).elidedText(subject.detail, Qt::ElideRight, int(w));
    p.drawText(QRectF(x, top + nameH, w, detailH), Qt::AlignLeft | Qt::AlignVCenter, detail);
}

MoreBelow::MoreBelow(QWidget* parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    setText(trq("ещё ниже"));
    setToolTip(trq("Прокрутить к следующему разделу"));
    hide();
}

// Up to two titles are named in full; of three or more only the first two, followed by "…", so A,
// B, C gives "A, B…". An empty list falls back to the plain label.
void MoreBelow::setSections(const QStringList& titles)
{
    const QString names = titles.size() < 3 ? titles.join(QStringLiteral(", "))
                                            : titles.mid(0, 2).join(QStringLiteral(", ")) + QStringLiteral("…");
    setText(names.isEmpty() ? trq("ещё ниже") : trq1("ещё ниже: %1", names));
    // The width hint follows the text, so a layout holding the pill is told; an owner that places
    // it by hand has to size it again after this call.
    updateGeometry();
    update();
}

QSize MoreBelow::sizeHint() const
{
    return {QFontMetrics(Theme::instance().font(12, 500)).horizontalAdvance(moreBelowLabel(text())) + 24, 24};
}

void MoreBelow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF pill = pixelRect(p, QRectF(rect()), 1);
    p.setPen(pixelPen(p, pal().border, 1));
    p.setBrush(underMouse() ? Theme::mix(pal().raised, pal().text, 0.08) : pal().raised);
    // Half the height as radius makes both ends full half circles at any size.
    const double r = pill.height() / 2;
    p.drawRoundedRect(pill, r, r);
    p.setFont(Theme::instance().font(12, 500));
    p.setPen(pal().text);
    p.drawText(rect(), Qt::AlignCenter, moreBelowLabel(text()));
}

FadeEdge::FadeEdge(QWidget* parent) : QWidget(parent)
{
    // Clicks and the wheel pass through to the content under the fade.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void FadeEdge::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Both stops are the panel's colour and differ only in alpha, so the content fades into the
    // panel with no other tint between. The height is read at each paint, so the gradient spans
    // whatever size the owner gives.
    QColor clear = pal().panel;
    clear.setAlpha(0);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, clear);
    g.setColorAt(1, pal().panel);
    p.fillRect(rect(), g);
}

}  // namespace qor::ui
