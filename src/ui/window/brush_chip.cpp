/*
 * Shows over the canvas what is on the brush or being placed, with a button that ends it. Signals
 * of the workspace and the theme run refresh(), which reads the state anew, fills the labels and
 * the swatch and then calls place() to settle the hint's wrapping and the position. Inset changes
 * and canvas resizes need no refill and go to place() alone, and only while the chip is not
 * hidden. When a brush and a placing are both set, the brush wins throughout.
 */
#include "ui/window/brush_chip.h"

#include <algorithm>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

#include "desktop/session/session.h"
#include "model/catalog.h"
#include "ui/kit/icons.h"
#include "ui/kit/theme.h"
#include "ui/tr_qt.h"
#include "ui/workspace/idle_hints.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

// The colour square of the brush; the container colour when the brush has no colour.
class Swatch : public QWidget {
public:
    using QWidget::QWidget;
    // Has no setter: whoever changes it calls update() afterwards, as refresh() does. It starts
    // invalid, which paints as no colour.
    QColor color;

protected:
    void paintEvent(QPaintEvent*) override
    {
        const Theme& theme = Theme::instance();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(theme.palette().border, 1));
        p.setBrush(color.isValid() ? color : theme.palette().container);
        const double r = theme.metrics().radiusS;
        // The pen is centred on the outline, so half a pixel is taken off each side: a 24 pixel
        // square is outlined from 0.5 to 23.5 and its border is not cut off.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), r, r);
    }
};

}  // namespace

BrushChip::BrushChip(Workspace* workspace, QWidget* parent) : QWidget(parent), workspace_(workspace)
{
    setObjectName(QStringLiteral("brushChip"));
    const Theme::Metrics& m = Theme::instance().metrics();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(m.spaceXs + 2, m.spaceXs + 2, m.spaceXs, m.spaceXs + 2);
    layout->setSpacing(m.spaceS);
    // The header knows this member only as a QWidget, as Swatch is local here; the static casts in
    // refresh() and swatchColor() hold only while this line creates a Swatch.
    swatch_ = new Swatch(this);
    swatch_->setFixedSize(m.rowHeight - 4, m.rowHeight - 4);
    title_ = new QLabel(this);
    hint_ = new QLabel(trq("щёлкните грань · Shift — на все стены"), this);
    for (QLabel* label : {title_, hint_}) label->setAttribute(Qt::WA_TransparentForMouseEvents);
    close_ = new QToolButton(this);
    close_->setAutoRaise(true);
    setIcon(close_, QStringLiteral("x"));
    close_->setToolTip(trq("Закончить укладку (Esc)"));
    for (QWidget* w : {swatch_, static_cast<QWidget*>(title_), static_cast<QWidget*>(hint_),
                       static_cast<QWidget*>(close_)})
        layout->addWidget(w);
    // Tests the brush first, as refresh() does, so the button ends the very thing the title names.
    connect(close_, &QToolButton::clicked, workspace_, [this] {
        if (!workspace_->brush.empty())
            workspace_->clearBrush();
        else
            workspace_->cancelPlacing();
    });
    connect(workspace_, &Workspace::brushChanged, this, &BrushChip::refresh);
    connect(workspace_, &Workspace::placingChanged, this, &BrushChip::refresh);
    connect(&Theme::instance(), &Theme::changed, this, &BrushChip::refresh);
    if (parent) parent->installEventFilter(this);
    // Without this first call an idle chip would appear together with its canvas.
    refresh();
}

QColor BrushChip::swatchColor() const { return static_cast<Swatch*>(swatch_)->color; }

void BrushChip::refresh()
{
    // Styled before the early return, so a hidden chip follows a theme change too. The faded
    // colour needs HexArgb, since the plain name() drops the alpha.
    const QColor on = Theme::instance().palette().onPrimary;
    QColor faded = on;
    faded.setAlphaF(0.7F);
    title_->setStyleSheet(QStringLiteral("color: %1; font-weight: 500;").arg(on.name()));
    hint_->setStyleSheet(QStringLiteral("color: %1;").arg(faded.name(QColor::HexArgb)));
    const bool placing = workspace_->brush.empty() && !workspace_->placing.empty();
    if (workspace_->brush.empty() && !placing) {
        hide();
        return;
    }
    if (placing) {
        const model::Asset* asset = workspace_->session.catalog.findAsset(workspace_->placing);
        title_->setText(trq1("Ставим: %1", QString::fromStdString(asset ? asset->name : workspace_->placing)));
        hint_->setText(placeHint());
        close_->setToolTip(trq("Закончить постановку (Esc)"));
        static_cast<Swatch*>(swatch_)->color = QColor();
    } else {
        title_->setText(trq1("Кладём: %1", workspace_->brushText()));
        hint_->setText(trq("щёлкните грань · Shift — на все стены"));
        close_->setToolTip(trq("Закончить укладку (Esc)"));
        const model::Sku* sku = model::findSku(workspace_->session.catalog, workspace_->brush);
        // An unknown article and one without a colour both reset the swatch, so the colour of the
        // previous brush cannot linger.
        static_cast<Swatch*>(swatch_)->color = sku && !sku->color.empty() ? QColor(QString::fromStdString(sku->color)) : QColor();
    }
    swatch_->setVisible(!placing);
    swatch_->update();
    adjustSize();
    // Placed before show(), so the chip does not appear at its old position first.
    place();
    show();
    raise();
}

void BrushChip::place()
{
    QWidget* canvas = parentWidget();
    if (!canvas) return;
    const Theme::Metrics& m = Theme::instance().metrics();
    const int room = canvas->width() - rightInset_ - leftInset_;
    if (workspace_->brush.empty()) {
        // The placing keys stand where the status line cannot show them, wrapped under the name
        // when the canvas is narrower than they are.
        // Measured unwrapped at its own width: the width an earlier wrap fixed would make the keys
        // seem to fit a canvas they run past.
        hint_->setVisible(!placeHintInStatus_);
        // Example with rowHeight 28, room 400 and floatInset 12: widest is max(224, 376) = 376. A
        // chip 500 wide with a hint of 300 wraps, and the hint gets 376 - (500 - 300) = 176, above
        // its floor of 112.
        const int widest = std::max(8 * m.rowHeight, room - 2 * m.floatInset);
        hint_->setWordWrap(false);
        hint_->setMinimumWidth(0);
        hint_->setMaximumWidth(QWIDGETSIZE_MAX);
        // isVisibleTo() is needed because refresh() comes here while the chip may still be hidden,
        // when isVisible() would be false for the hint as well.
        const bool wraps = hint_->isVisibleTo(this) && sizeHint().width() > widest;
        hint_->setWordWrap(wraps);
        if (wraps) {
            const int free = widest - (sizeHint().width() - hint_->sizeHint().width());
            hint_->setFixedWidth(std::max(4 * m.rowHeight, free));
        }
    } else {
        // Both modes share the label, so a width fixed by an earlier placing is undone here.
        hint_->setWordWrap(false);
        hint_->setMinimumWidth(0);
        hint_->setMaximumWidth(QWIDGETSIZE_MAX);
        hint_->setVisible(room >= m.homeWidth);
    }
    adjustSize();
    const QRect area = canvas->rect();
    // Uses height(), so adjustSize() has to come first. QRect::bottom() is the last row inside: a
    // canvas 600 high, no bottom inset, a floatInset of 12 and a chip of 40 give y = 599 - 12 - 40
    // = 547.
    move(area.left() + leftInset_ + m.floatInset, area.bottom() - bottomInset_ - m.floatInset - height());
}

void BrushChip::setPlaceHintInStatus(bool shown)
{
    if (shown == placeHintInStatus_) return;
    placeHintInStatus_ = shown;
    if (!isHidden()) place();
}

void BrushChip::setInsets(int left, int right)
{
    leftInset_ = left;
    rightInset_ = right;
    // A hidden chip only stores the values; the refresh() that shows it places it by them.
    if (!isHidden()) place();
}

void BrushChip::setBottomInset(int inset)
{
    if (inset == bottomInset_) return;
    bottomInset_ = inset;
    if (!isHidden()) place();
}

int BrushChip::occupiedHeight() const { return isHidden() ? 0 : height() + Theme::instance().metrics().spaceS; }

bool BrushChip::eventFilter(QObject* watched, QEvent* event)
{
    // Only watches: the resize still reaches the canvas.
    if (watched == parentWidget() && event->type() == QEvent::Resize && !isHidden()) place();
    return QWidget::eventFilter(watched, event);
}

void BrushChip::paintEvent(QPaintEvent*)
{
    const Theme& theme = Theme::instance();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(theme.palette().primaryFill);
    const double r = theme.metrics().radiusM;
    p.drawRoundedRect(QRectF(rect()), r, r);
}

}  // namespace qor::ui
