/*
 * Shows a list of warnings as a popup card above a given point and reports which warning, or the
 * estimate, the user asked to open. Each call to `popup` rebuilds the content, measures the
 * wrapped rows at the final list width, trims the list to the room above the anchor, and only then
 * places and shows the card. Buttons hide the card before they emit, so a handler runs with the
 * popup already closed.
 */
#include "ui/kit/warnings_popover.h"

#include <algorithm>

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include "ui/kit/icons.h"
#include "ui/kit/theme.h"
#include "ui/tr_qt.h"

namespace qor::ui {

namespace {

// Rows the list shows without scrolling; the measuring loop in `popup` stops at the same count.
constexpr int kVisibleRows = 8;

}  // namespace

WarningsPopover::WarningsPopover(QWidget* parent) : QFrame(parent, Qt::Popup)
{
    // Named like the command palette, so the application style sheet draws both alike.
    setObjectName(QStringLiteral("Palette"));
    setAttribute(Qt::WA_StyledBackground);
    new QVBoxLayout(this);
}

// The area, in global coordinates, that the card must stay inside. `screenAt` gives null for a
// point outside every screen, hence the primary screen, and with no screen at all a 4000-pixel
// square centred on the anchor.
QRect WarningsPopover::popupArea(QPoint anchor) const
{
    const QWidget* host = parentWidget() ? parentWidget()->window() : nullptr;
    if (host && host->isVisible()) return {host->mapToGlobal(QPoint()), host->size()};
    const QScreen* screen = QGuiApplication::screenAt(anchor);
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(anchor - QPoint(2000, 2000), QSize(4000, 4000));
}

// Height for rows of one line each: with `spaceS` 8 and `rowHeight` 30, three warnings give 8 + 3
// * 38 = 122, and ten count as eight.
int WarningsPopover::listHeight(int count)
{
    const Theme::Metrics& m = Theme::instance().metrics();
    return m.spaceS + std::min(count, kVisibleRows) * (m.spaceS + m.rowHeight);
}

QWidget* WarningsPopover::rowOf(const WarningItem& item, QWidget* parent)
{
    const Theme& theme = Theme::instance();
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(theme.metrics().spaceM);
    auto* mark = new QLabel(row);
    mark->setPixmap(renderIcon(QStringLiteral("alert-triangle"), theme.metrics().iconSmall, theme.palette().warning,
                               devicePixelRatioF()));
    layout->addWidget(mark, 0, Qt::AlignTop);
    auto* text = new QLabel(item.text, row);
    text->setWordWrap(true);
    layout->addWidget(text, 1);
    // A warning with an empty key has no face to show, so its row gets no button.
    if (!item.key.empty()) {
        auto* show = new QPushButton(trq("Показать"), row);
        show->setProperty("variant", QStringLiteral("ghost"));
        show->setCursor(Qt::PointingHandCursor);
        show->setToolTip(trq("Открыть эту грань и показать её"));
        // Copied into the handler by value: the item belongs to the caller's list, which may be
        // gone by the time of the click.
        const QString roomId = QString::fromStdString(item.roomId);
        const QString key = QString::fromStdString(item.key);
        connect(show, &QPushButton::clicked, this, [this, roomId, key] {
            hide();
            Q_EMIT showFace(roomId, key);
        });
        layout->addWidget(show, 0, Qt::AlignTop);
    }
    return row;
}

void WarningsPopover::popup(const std::vector<WarningItem>& items, QPoint anchor)
{
    const Theme::Metrics& m = Theme::instance().metrics();
    // Deleting the old content also takes it out of the layout, so repeated calls never stack two
    // lists.
    delete content_;
    count_ = static_cast<int>(items.size());
    content_ = new QWidget(this);
    layout()->addWidget(content_);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(m.spaceS, m.spaceS, m.spaceS, m.spaceS);
    column->setSpacing(m.spaceS);

    auto* header = new QLabel(trPlural("%n предупреждение|%n предупреждения|%n предупреждений", count_), content_);
    header->setProperty("role", QStringLiteral("caption"));
    column->addWidget(header);

    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(m.spaceS);
    for (const WarningItem& item : items) rows->addWidget(rowOf(item, list));
    auto* scroll = new QScrollArea(content_);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(list);
    scroll->setFixedHeight(listHeight(count_));
    column->addWidget(scroll);

    auto* estimate = new QPushButton(trq("Открыть смету"), content_);
    connect(estimate, &QPushButton::clicked, this, [this] {
        hide();
        Q_EMIT openEstimate();
    });
    column->addWidget(estimate);

    // The card keeps inside its window (or, with none shown, the screen): as wide as twelve rows
    // are high where that fits, its list as tall as its first eight warnings need however many
    // lines each wraps into, and no taller than the room above the anchor.
    const QRect area = popupArea(anchor);
    setFixedWidth(std::min(12 * m.rowHeight, area.width() - 2 * m.spaceS));
    const QMargins outer = layout()->contentsMargins();
    // The scroll bar's width is taken off even when none appears; otherwise its appearance would
    // narrow the rows and wrap them into more lines than measured.
    const int listWidth = width() - outer.left() - outer.right() - column->contentsMargins().left() -
                          column->contentsMargins().right() - style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    int rowsHeight = m.spaceS;
    for (int i = 0; i < std::min(count_, kVisibleRows); ++i)
        rowsHeight += m.spaceS + std::max(m.rowHeight, rows->itemAt(i)->widget()->heightForWidth(listWidth));
    scroll->setFixedHeight(rowsHeight);
    adjustSize();
    const int above = anchor.y() - m.spaceS - area.top();
    if (height() > above) {
        // Only the list gives way: with 300 above, a card of 380 and rows of 320, it becomes 320 -
        // 80 = 240, but never less than one row.
        scroll->setFixedHeight(std::max(m.rowHeight, rowsHeight - (height() - above)));
        adjustSize();
    }
    // Centred on the anchor, then pushed inside the margins. The inner `max` keeps the upper bound
    // from falling below the lower one, which `std::clamp` does not allow; `right()` is the last
    // pixel inside, hence the + 1.
    const int left = std::clamp(anchor.x() - width() / 2, area.left() + m.spaceS,
                                std::max(area.left() + m.spaceS, area.right() + 1 - m.spaceS - width()));
    move(left, std::max(area.top(), anchor.y() - m.spaceS - height()));
    show();
    raise();
}

}  // namespace qor::ui
