/*
 * Lays section labels out as a single row of painted chips and gathers those that do not fit under
 * a last chip that opens a menu. Painting, hit testing and pressing all recompute the layout from
 * the current width, so no rectangles are stored that could go stale. A chip press and a menu
 * choice both end in activate, which marks the section and calls onJump with its index in the list
 * last given to setSections.
 */
#include "ui/catalog/jump_bar.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "ui/kit/theme.h"
#include "ui/tr_qt.h"

namespace qor::ui {
namespace {

constexpr int kChipHeight = 24;
constexpr int kGap = 4;
constexpr int kInset = 16;  ///< 8 px of text inset on each side

QString moreText() { return trq("Ещё ▾"); }

}  // namespace

JumpBar::JumpBar(QWidget* parent) : QWidget(parent)
{
    // Hover colours and tooltips need move events while no button is held.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFont(Theme::instance().font(12, 400));
}

JumpBar::~JumpBar() = default;

void JumpBar::setSections(std::vector<Section> sections)
{
    sections_ = std::move(sections);
    // The old index means nothing in a new list, so no chip starts out marked.
    active_ = -1;
    update();
}

// Asks for no width of its own: the layout decides it, and chips that do not fit go to the menu.
QSize JumpBar::sizeHint() const { return {0, kChipHeight}; }
QSize JumpBar::minimumSizeHint() const { return {0, kChipHeight}; }

std::vector<QRect> JumpBar::chipRects(QRect& overflow) const
{
    const QFontMetrics metrics(font());
    const int moreWidth = metrics.horizontalAdvance(moreText()) + kInset;
    std::vector<QRect> rects;
    overflow = QRect();
    int x = 0;
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        const int w = metrics.horizontalAdvance(sections_[i].label) + kInset;
        const bool last = i + 1 == sections_.size();
        // A chip other than the last must also leave room for the overflow chip. With a width of
        // 200, chips of 60 and an overflow chip of 50, the third starts at 128: as the last it
        // ends at 188 and fits, otherwise it would need 242 and the overflow chip takes its place.
        if (x + w > width() || (!last && x + w + kGap + moreWidth > width())) {
            overflow = QRect(x, 0, moreWidth, kChipHeight);
            break;
        }
        rects.emplace_back(x, 0, w, kChipHeight);
        x += w + kGap;
    }
    return rects;
}

// Gives the section's index, -2 for the overflow chip and -1 for empty space.
int JumpBar::hitTest(const QPoint& point) const
{
    QRect overflow;
    const std::vector<QRect> rects = chipRects(overflow);
    for (std::size_t i = 0; i < rects.size(); ++i)
        if (rects[i].contains(point)) return static_cast<int>(i);
    return overflow.contains(point) ? -2 : -1;
}

void JumpBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Theme::Palette& palette = Theme::instance().palette();
    auto chip = [&](const QRect& r, const QString& text, bool active, bool hovered) {
        p.setPen(Qt::NoPen);
        p.setBrush(active ? palette.secondary : hovered ? palette.hover : palette.container);
        p.drawRoundedRect(r, 4, 4);
        p.setPen(active || hovered ? palette.text : palette.muted);
        p.drawText(r, Qt::AlignCenter, text);
    };
    QRect overflow;
    const std::vector<QRect> rects = chipRects(overflow);
    for (std::size_t i = 0; i < rects.size(); ++i)
        chip(rects[i], sections_[i].label, active_ == static_cast<int>(i), hovered_ == static_cast<int>(i));
    // The overflow chip is shown as active when the marked section is one of those in its menu.
    if (!overflow.isNull())
        chip(overflow, moreText(), active_ >= static_cast<int>(rects.size()), hovered_ == -2);
}

void JumpBar::resizeEvent(QResizeEvent*) { update(); }

void JumpBar::mouseMoveEvent(QMouseEvent* event)
{
    const int hit = hitTest(event->position().toPoint());
    if (hit == hovered_) return;
    hovered_ = hit;
    setToolTip(hit == -2 ? trq("Остальные разделы") : hit >= 0 ? sections_[hit].tooltip : QString());
    setCursor(hit == -1 ? Qt::ArrowCursor : Qt::PointingHandCursor);
    update();
}

void JumpBar::leaveEvent(QEvent*)
{
    hovered_ = -1;
    update();
}

void JumpBar::mousePressEvent(QMouseEvent* event)
{
    QRect overflow;
    // The visible chips are a prefix of the sections, so their count is also the index of the
    // first hidden one.
    const int visible = static_cast<int>(chipRects(overflow).size());
    const int hit = hitTest(event->position().toPoint());
    if (hit == -2) openOverflow(overflow, visible);
    else if (hit >= 0) activate(hit);
}

void JumpBar::activate(int index)
{
    // Marked before the callback runs, so a callback that replaces the sections has the last word
    // on the mark.
    active_ = index;
    update();
    if (onJump) onJump(index);
}

void JumpBar::openOverflow(const QRect& overflow, int firstHidden)
{
    QMenu menu(this);
    menu.setToolTipsVisible(true);
    for (int i = firstHidden; i < static_cast<int>(sections_.size()); ++i) {
        QAction* action = menu.addAction(sections_[i].label);
        action->setToolTip(sections_[i].tooltip);
        connect(action, &QAction::triggered, this, [this, i] { activate(i); });
    }
    // exec blocks until the menu closes, so the menu can live on the stack. It opens at the bar's
    // lower edge, under the overflow chip.
    menu.exec(mapToGlobal(QPoint(overflow.left(), height())));
}

}  // namespace qor::ui
