/*
 * Provides a titled section that folds its body away, and a button that opens a small text popup.
 * A click on the header goes to setCollapsed, which records the state in the settings and lets a
 * spring drive the body's maximum height. When the spring finishes, the body is hidden or its
 * height limit lifted. Sections share one list of folded titles, so a title is the key under which
 * the state is remembered.
 */
#include "ui/kit/fold_section.h"

#include <cmath>
#include <utility>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QSettings>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/kit/spring.h"
#include "ui/kit/theme.h"
#include "ui/tr_qt.h"

namespace qor::ui {
namespace {

constexpr int kUnbounded = 16777215;  // QWIDGETSIZE_MAX: no height limit
const char* const kKey = "inspector/collapsed";

void storeFolded() { QSettings().setValue(kKey, detail::foldedTitles()); }

}  // namespace

namespace detail {
// Returns a reference to the shared list: callers change it in place and then call storeFolded to
// write it out.
QStringList& foldedTitles()
{
    // A function-local static: loaded once, thread-safe, kept for the process.
    static QStringList titles = QSettings().value(kKey).toStringList();
    return titles;
}
}  // namespace detail

FoldHeader::FoldHeader(const QString& title, QWidget* parent) : QAbstractButton(parent)
{
    setText(title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setToolTip(trq("Свернуть или развернуть раздел"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
}

QSize FoldHeader::sizeHint() const
{
    const QFontMetrics fm(Theme::instance().font(13, 500));
    // The text starts at x = 20 in paintEvent, after the chevron; 22 leaves 2 px to spare behind
    // it.
    return {fm.horizontalAdvance(text()) + 22, 22};
}

void FoldHeader::paintEvent(QPaintEvent*)
{
    const Theme::Palette& pal = Theme::instance().palette();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double mid = height() / 2.0;
    const bool lit = underMouse() || hasFocus();
    QPen pen(lit ? pal.text : pal.muted, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    QPainterPath chevron;
    if (collapsed) {
        chevron.moveTo(5.5, mid - 3.5);
        chevron.lineTo(9, mid);
        chevron.lineTo(5.5, mid + 3.5);
    } else {
        chevron.moveTo(3.5, mid - 1.5);
        chevron.lineTo(7, mid + 2);
        chevron.lineTo(10.5, mid - 1.5);
    }
    p.drawPath(chevron);
    p.setFont(Theme::instance().font(13, 500));
    p.setPen(pal.text);
    p.drawText(QRect(20, 0, width() - 20, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}

FoldSection::FoldSection(const QString& title, QWidget* headerWidget, QWidget* parent)
    : QFrame(parent), title(title)
{
    setProperty("card", "tonal");
    setAttribute(Qt::WA_StyledBackground);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 10, 0, 12);
    outer->setSpacing(8);

    auto* row = new QWidget(this);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    header = new FoldHeader(title, row);
    rowLayout->addWidget(header, 1);
    if (headerWidget) rowLayout->addWidget(headerWidget, 0);
    outer->addWidget(row);

    body = new QWidget(this);
    bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->setSpacing(8);
    outer->addWidget(body);

    spring = new SpringAnimator(this, {1.0, 3800});
    // Only the rectangle's x is used, as the height. It is rounded to whole pixels and kept from
    // going below 0, which a maximum height may not do.
    connect(spring, &SpringAnimator::valueChanged, this,
            [this](const QRectF& r) { body->setMaximumHeight(std::max(0, int(std::floor(r.x() + 0.5)))); });
    connect(spring, &SpringAnimator::finished, this, [this] {
        // Tests the state at the end of the run, so a section turned round halfway settles by its
        // latest direction.
        if (collapsed) body->hide();
        else body->setMaximumHeight(kUnbounded);
    });
    connect(header, &QAbstractButton::clicked, this, [this] { setCollapsed(!collapsed, true); });
    // Comes last because setCollapsed uses the header, the body and the spring. Without animation
    // it does not write the settings back.
    if (detail::foldedTitles().contains(title)) setCollapsed(true, false);
}

FoldSection::~FoldSection() = default;

// Puts the section into its final state at once. The spring is set to the matching height so that
// it holds no value from an earlier run, and the limit is lifted so that the body can follow its
// content.
void FoldSection::settleBody()
{
    spring->jumpTo(QRectF(collapsed ? 0 : body->height(), 0, 0, 0));
    body->setVisible(!collapsed);
    body->setMaximumHeight(kUnbounded);
}

void FoldSection::setCollapsed(bool fold, bool animate)
{
    // An animated call goes on even when the state is the same; only animated calls are recorded.
    if (fold == collapsed && !animate) return;
    collapsed = fold;
    header->collapsed = fold;
    header->update();
    if (!animate) {
        settleBody();
        return;
    }
    QStringList& folded = detail::foldedTitles();
    // Removing first keeps a title in the list at most once, and is all that unfolding needs.
    folded.removeAll(title);
    if (fold) folded.append(title);
    storeFolded();
    // A section that is not on screen has no motion to show, but its state has been stored by now.
    if (!isVisible()) {
        settleBody();
        return;
    }
    // A running spring keeps its present height, so a second click turns the motion round without
    // a jump. At rest it starts from the real height, or from 0 when the body is hidden.
    if (!spring->isRunning()) spring->jumpTo(QRectF(body->isVisible() ? body->height() : 0, 0, 0, 0));
    if (!fold) body->show();
    // Unfolding aims at the layout's size hint, because the body's own height is still held down
    // by the limit.
    spring->animateTo(QRectF(fold ? 0 : bodyLayout->sizeHint().height(), 0, 0, 0));
}

QToolButton* makeHelpButton(const QString& text, QWidget* popupParent)
{
    return makePopupButton([text] { return text; }, popupParent);
}

// The text function runs at each click, so the popup shows what holds at that moment. The button
// is created without a parent: the caller has to put it into a layout or own it. The popup's
// parent is kept as a plain pointer and must still exist when the button is clicked.
QToolButton* makePopupButton(std::function<QString()> text, QWidget* popupParent)
{
    auto* button = new QToolButton;
    button->setText(QStringLiteral("?"));
    button->setAutoRaise(true);
    button->setFixedSize(22, 22);
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(trq("Подсказки по управлению"));
    QObject::connect(button, &QToolButton::clicked, button, [button, popupParent, text = std::move(text)] {
        auto* popup = new QFrame(popupParent, Qt::Popup);
        popup->setObjectName(QStringLiteral("Palette"));
        popup->setAttribute(Qt::WA_StyledBackground);
        // Each click makes a new popup, which frees itself when closed.
        popup->setAttribute(Qt::WA_DeleteOnClose);
        auto* layout = new QVBoxLayout(popup);
        layout->setContentsMargins(12, 10, 12, 10);
        auto* label = new QLabel(text(), popup);
        label->setWordWrap(true);
        label->setFixedWidth(280);
        layout->addWidget(label);
        popup->adjustSize();
        // The button's lower right corner on the screen; the popup's right edge is aligned with
        // it, 4 px below.
        const QPoint corner = button->mapToGlobal(QPoint(button->width(), button->height()));
        popup->show();
        // Placed once shown: the style sheet's border joins the size only when the frame is polished.
        popup->move(corner.x() - popup->width(), corner.y() + 4);
    });
    return button;
}

}  // namespace qor::ui
