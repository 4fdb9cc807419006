/*
 * Turns lists of commands and values into a row of buttons, chips and separators, and finds that
 * row a place over the view. setContent compares a signature of the content with the last one:
 * equal content keeps the widgets and swaps only the callbacks, different content rebuilds
 * everything. The buttons, their labels and runs_ share one index, so they are filled in the same
 * order. place measures the bar as it stands, so the content has to be set before it, and
 * showAnimated slides towards the position that place chose.
 */
#include "ui/kit/context_bar.h"

#include <algorithm>

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>

#include "ui/kit/chip_edit.h"
#include "ui/kit/icons.h"
#include "ui/kit/pixel_lines.h"
#include "ui/kit/theme.h"

namespace qor::ui {

namespace {

constexpr int kInset = 12;

// Danger actions go last: the order of the run list and of the buttons.
std::vector<const ContextAction*> barOrder(const std::vector<ContextAction>& actions)
{
    std::vector<const ContextAction*> order;
    // Two passes keep the given order within each group: plain A, danger B, plain C becomes A, C,
    // B.
    for (bool danger : {false, true})
        for (const ContextAction& action : actions)
            if (action.danger == danger) order.push_back(&action);
    return order;
}

}  // namespace

ContextBar::ContextBar(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("ContextBar"));
    setAttribute(Qt::WA_StyledBackground, false);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    // The bar follows its content: an edited chip widens by its unit, and the chips after it move
    // along instead of lying under it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(20);
    shadow->setOffset(0, 2);
    shadow->setColor(Theme::instance().palette().shadow);
    setGraphicsEffect(shadow);
    hide();
}

QString ContextBar::signatureOf(const std::vector<ContextAction>& actions, const std::vector<ContextField>& fields)
{
    // Control characters separate the parts, so that a text "ab" with icon "c" does not read the
    // same as "a" with "bc".
    const QChar unit(0x1F);
    const QChar record(0x1E);
    QString signature;
    for (const ContextAction& a : actions)
        signature += a.text + unit + a.icon + unit + a.tooltip + (a.danger ? QStringLiteral("!") : QString()) + record;
    // The kind and the tooltip belong to a chip as much as its text: a change of either rebuilds it.
    for (const ContextField& f : fields)
        signature += f.label + unit + f.value + unit + f.suffix + unit + QString::number(f.kind) + unit + f.tooltip + record;
    return signature;
}

bool ContextBar::isEditing() const
{
    return std::any_of(chips_.begin(), chips_.end(), [](const ChipEdit* c) { return c->hasFocus() && c->isModified(); });
}

// Used when the signature is unchanged. The click handlers look their callback up by index, so
// runs_ is refilled in the order in which the buttons were added.
void ContextBar::takeCallbacks(const std::vector<ContextAction>& actions, const std::vector<ContextField>& fields)
{
    runs_.clear();
    for (const ContextAction* action : barOrder(actions)) runs_.push_back(action->run);
    for (std::size_t i = 0; i < std::min(chips_.size(), fields.size()); ++i) chips_[i]->refresh(fields[i]);
}

bool ContextBar::setContent(const std::vector<ContextAction>& actions, const std::vector<ContextField>& fields)
{
    // Checked before anything is touched: a rebuild would drop the half-typed text together with
    // its chip.
    if (isEditing()) return false;
    QString signature = signatureOf(actions, fields);
    // An empty content has an empty signature, equal to the initial one; the test on widgets_
    // sends that case through the rebuild, which then adds nothing.
    if (signature == signature_ && !widgets_.empty()) {
        takeCallbacks(actions, fields);
        return true;
    }
    signature_ = std::move(signature);
    runs_.clear();
    // Focus is carried over by position: the chip that has it now wins over the one chipDone last
    // moved on to. It must be read before the chips are cleared.
    int focused = currentChip_;
    for (std::size_t i = 0; i < chips_.size(); ++i)
        if (chips_[i]->hasFocus()) focused = static_cast<int>(i);
    currentChip_ = -1;
    // The rebuild may run inside a click of one of these buttons, so they are deleted later, not
    // here. Until then they are still children of the bar, and hiding them keeps them from being
    // drawn beside the new ones.
    for (QWidget* widget : widgets_) {
        layout()->removeWidget(widget);
        widget->hide();
        widget->deleteLater();
    }
    widgets_.clear();
    buttons_.clear();
    chips_.clear();
    actionLabels_.clear();

    for (const ContextAction* action : barOrder(actions))
        if (!action->danger) addAction(*action);
    // Separators stand only between groups that exist: two plain commands, three fields and one
    // danger command give 2 + 1 + 3 + 1 + 1 = 8 widgets, a lone danger command just its button.
    if (!fields.empty()) {
        if (!buttons_.empty()) addSeparator();
        for (std::size_t i = 0; i < fields.size(); ++i) addField(fields[i], static_cast<int>(i));
    }
    bool first = true;
    for (const ContextAction* action : barOrder(actions)) {
        if (!action->danger) continue;
        if (first && !widgets_.empty()) addSeparator();
        first = false;
        addAction(*action);
    }
    // Children added to a shown bar show only from the event loop: shown now, they count in its size
    // before it is placed, so that it does not grow past its place afterwards.
    for (QWidget* widget : widgets_) widget->show();
    adjustSize();
    // The new content may have fewer chips than the old one, so the index is checked. Selecting
    // the text lets the next typed key replace the value.
    if (focused >= 0 && focused < static_cast<int>(chips_.size())) {
        chips_[static_cast<std::size_t>(focused)]->setFocus(Qt::TabFocusReason);
        chips_[static_cast<std::size_t>(focused)]->selectAll();
    }
    return true;
}

void ContextBar::addAction(const ContextAction& action)
{
    auto* button = new QPushButton(action.text, this);
    button->setProperty("variant", action.danger ? QStringLiteral("danger") : QStringLiteral("ghost"));
    if (!action.icon.isEmpty()) setIcon(button, action.icon);
    button->setToolTip(action.tooltip.isEmpty() ? action.text : action.tooltip);
    button->setFixedHeight(Theme::instance().metrics().rowHeight);
    // A click on a command leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    const std::size_t index = runs_.size();
    runs_.push_back(action.run);
    // A copy runs, so the callback may rebuild the bar under its own button.
    connect(button, &QPushButton::clicked, this, [this, index] {
        // A replaced button lives on until its deferred deletion, while runs_ may already be
        // shorter.
        if (index >= runs_.size()) return;
        const std::function<void()> run = runs_[index];
        if (run) run();
    });
    layout()->addWidget(button);
    buttons_.push_back(button);
    widgets_.push_back(button);
    // Only a button that shows its icon may drop its label when the bar is compact: one whose drawing
    // is missing would be left blank.
    actionLabels_.push_back(button->icon().isNull() ? QString() : action.text);
}

void ContextBar::addField(const ContextField& field, int index)
{
    auto* chip = new ChipEdit(field, this);
    // The index equals the chip's position in chips_, because setContent adds the fields in order
    // after clearing the list; chipDone relies on that.
    chip->setDone([this, index](bool movedOn) { chipDone(index, movedOn); });
    layout()->addWidget(chip);
    chips_.push_back(chip);
    widgets_.push_back(chip);
}

void ContextBar::addSeparator()
{
    auto* line = new QFrame(this);
    line->setFixedSize(1, Theme::instance().metrics().rowHeight - 12);
    line->setStyleSheet(QStringLiteral("background:%1;").arg(Theme::instance().palette().border.name()));
    layout()->addWidget(line);
    widgets_.push_back(line);
}

// Switches between labelled buttons and square ones showing only the icon. Buttons with an empty
// stored label are left alone. Since setFixedWidth sets both the minimum and the maximum, both are
// released on the way back.
void ContextBar::setCompact(bool on)
{
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (actionLabels_[i].isEmpty()) continue;
        if (on) {
            buttons_[i]->setText({});
            buttons_[i]->setFixedWidth(Theme::instance().metrics().rowHeight);
        } else {
            buttons_[i]->setText(actionLabels_[i]);
            buttons_[i]->setMinimumWidth(0);
            buttons_[i]->setMaximumWidth(QWIDGETSIZE_MAX);
        }
    }
    adjustSize();
}

// Tries the full bar at the bottom, the compact bar there, then both forms above the floating
// panels, and takes the first that fits. With an area of 1000 x 800 at the origin, a bar 44 high
// and a panel at y 700, 80 high, the bottom row starts at 717, level with the panel's middle, and
// the row above at 700 - 12 - 44 = 644.
bool ContextBar::place(const QRect& area, const std::vector<QRect>& floating, const std::vector<QRect>& obstacles)
{
    const QRect work = area.adjusted(kInset, kInset, -kInset, -kInset);
    const int h = height();
    int yBottom = work.bottom() + 1 - h;
    for (const QRect& r : floating)
        if (r.bottom() > yBottom) yBottom = std::min(yBottom, r.center().y() - h / 2);
    int yAbove = work.bottom() + 1 - h;
    for (const QRect& r : floating) yAbove = std::min(yAbove, r.top() - kInset - h);

    for (const auto& place : {std::pair{yBottom, false}, std::pair{yBottom, true}, std::pair{yAbove, false},
                              std::pair{yAbove, true}}) {
        const int y = place.first;
        const bool compact = place.second;
        setCompact(compact);
        // Read after setCompact, which resizes the bar.
        const int w = width();
        // The free span runs from left up to, but not including, right. Floating rectangles in
        // these rows only push the left end and obstacles only the right one. QRect::right() is
        // the last pixel inside, so + 13 and - 12 both leave 12 free pixels.
        int left = work.left();
        int right = work.right() + 1;
        const auto overlapsRows = [&](const QRect& r) { return r.top() <= y + h - 1 && r.bottom() >= y; };
        for (const QRect& r : floating)
            if (overlapsRows(r)) left = std::max(left, r.right() + 13);
        for (const QRect& r : obstacles)
            if (overlapsRows(r)) right = std::min(right, r.left() - 12);
        if (right - left < w) continue;
        // Centred in the work area, then pushed into the free span, which is known to hold the bar
        // at this point.
        int x = work.center().x() - w / 2;
        x = x > right - w ? right - w : std::max(x, left);
        moveTo(QPoint(x, std::max(y, work.top())));
        return true;
    }
    // The last try left the bar compact. If even that is wider than the work area it stays
    // unmoved; otherwise it goes to the left edge, no longer avoiding what stands there.
    if (work.width() < width()) return false;
    moveTo(QPoint(work.left(), std::max(work.top(), yAbove)));
    return true;
}

void ContextBar::moveTo(QPoint point)
{
    // A slide still running would carry the bar back to where it was placed before: a shown bar
    // slides on to the new place, a hidden one goes there at once.
    const bool sliding = slide_ && slide_->state() == QAbstractAnimation::Running;
    if (sliding && isVisible()) {
        slide_->setEndValue(point);
        return;
    }
    // Stopping also deletes the slide, after which the QPointer slide_ reads null.
    if (sliding) slide_->stop();
    move(point);
}

void ContextBar::showAnimated()
{
    // Read before show(), which would make the answer true in every case. The slide ends at the
    // current pos(), so the bar has to be placed first.
    const bool wasVisible = isVisible();
    show();
    const Theme& theme = Theme::instance();
    if (wasVisible || !theme.motion()) return;
    slide_ = new QPropertyAnimation(this, "pos", this);
    slide_->setStartValue(pos() + QPoint(0, theme.metrics().slideDistance));
    slide_->setEndValue(pos());
    slide_->setDuration(theme.metrics().slideMs);
    slide_->setEasingCurve(QEasingCurve::OutCubic);
    slide_->start(QAbstractAnimation::DeleteWhenStopped);
}

void ContextBar::chipDone(int index, bool movedOn)
{
    if (movedOn && !chips_.empty()) {
        // Wraps round: with three chips, leaving index 2 gives (2 + 1) % 3 = 0, and a single chip
        // gets the focus back itself.
        currentChip_ = (index + 1) % static_cast<int>(chips_.size());
        chips_[static_cast<std::size_t>(currentChip_)]->setFocus(Qt::TabFocusReason);
        return;
    }
    if (returnFocus_) returnFocus_->setFocus(Qt::OtherFocusReason);
}

void ContextBar::paintEvent(QPaintEvent*)
{
    const Theme& theme = Theme::instance();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPen pen = pixelPen(p, theme.palette().borderStrong, 1);
    const QRectF r = pixelRect(p, QRectF(rect()), pen.widthF());
    p.setPen(pen);
    p.setBrush(theme.palette().raised);
    const double radius = theme.metrics().radiusM;
    p.drawRoundedRect(r, radius, radius);
}

}  // namespace qor::ui
