/*
 * Shows a popup with a search field over a ranked list of commands and runs the chosen one.
 * setEntries() stores entries and actions as parallel vectors, and each list row carries the index
 * into them, so ranking never disturbs the pairing. Any change of the search text goes through
 * refilter(), which rebuilds the rows and the popup's height. The keyboard focus stays in the
 * search field, whose event filter passes arrows, Enter and Escape to the list. Clicks and Enter
 * both end in executeCurrent(), which hides the popup before it runs the action.
 */
#include "ui/kit/command_palette.h"

#include <algorithm>

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "desktop/present/fuzzy_search.h"
#include "ui/kit/icons.h"
#include "ui/kit/pixel_lines.h"
#include "ui/kit/theme.h"
#include "ui/kit/typed_text.h"
#include "ui/tr_qt.h"

namespace qor::ui {

namespace {

// A cap on the ranked rows, not on the visible ones: refilter() makes room for 11 at most, and the
// rest are reached by scrolling.
constexpr std::size_t kShownEntries = 40;
// Used both for the delegate's size hint and for the popup's height, which must agree for whole
// rows to show.
constexpr int kRowHeight = 34;

// A row: the title at the left, its section at the right and the shortcut in a pill beside it.
class PaletteDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Space is reserved from the right: the pill, then the section, then whatever is left for the
    // title, which is elided. With a pill of 50 and a section of 60, the title ends 24 + 50 + 60 =
    // 134 before the row's right edge, and the section starts about 120 before it, which leaves a
    // gap of 14.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const Theme& theme = Theme::instance();
        const Theme::Palette& p = theme.palette();
        const double radius = theme.metrics().radiusXs;
        painter->save();
        const QRect r = option.rect.adjusted(4, 1, -4, -1);
        const bool selected = option.state & QStyle::State_Selected;
        if (selected) {
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(Qt::NoPen);
            painter->setBrush(p.secondary);
            painter->drawRoundedRect(QRectF(r), radius, radius);
        }
        const QFont sectionFont = theme.font(12, 400);
        const QFont shortcutFont = theme.numberFont(12, 400);
        const QString section = index.data(Qt::UserRole + 2).toString();
        const QString shortcut = index.data(Qt::UserRole + 3).toString();
        const int sectionW = QFontMetrics(sectionFont).horizontalAdvance(section);
        // The 12 is padding, 6 on each side of the centred text. Without a shortcut the width is 0
        // and the section moves into the pill's place.
        const int pillW = shortcut.isEmpty() ? 0 : QFontMetrics(shortcutFont).horizontalAdvance(shortcut) + 12;
        const QFont titleFont = theme.font(13, 400);
        const QRect titleRect = r.adjusted(10, 0, -(24 + pillW + sectionW), 0);
        painter->setFont(titleFont);
        painter->setPen(selected ? p.onSecondary : p.text);
        painter->drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetrics(titleFont).elidedText(index.data().toString(), Qt::ElideRight, titleRect.width()));
        painter->setFont(sectionFont);
        painter->setPen(p.muted);
        painter->drawText(r.adjusted(0, 0, -(10 + pillW), 0), Qt::AlignRight | Qt::AlignVCenter, section);
        if (!shortcut.isEmpty()) {
            const QRectF pill(r.right() - pillW - 4, r.center().y() - 9, pillW, 18);
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(pixelPen(*painter, p.border, 1.0));
            painter->setBrush(p.panel);
            painter->drawRoundedRect(pixelRect(*painter, pill, 1.0), radius, radius);
            painter->setFont(shortcutFont);
            painter->setPen(p.muted);
            painter->drawText(pill, Qt::AlignCenter, shortcut);
        }
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {100, kRowHeight}; }
};

}  // namespace

CommandPalette::CommandPalette(QWidget* anchor)
    : QFrame(anchor, Qt::Popup), anchor_(anchor), search_(new QLineEdit(this)), list_(new QListWidget(this))
{
    setObjectName(QStringLiteral("Palette"));
    setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    layout->addWidget(search_);
    layout->addWidget(list_);
    layout->addStretch(1);
    search_->setPlaceholderText(trq("Команда, инструмент или действие — например «шов», «PDF», «тёмная»"));
    // Registered, so that the icon follows theme changes like every other themed icon.
    setActionIcon(search_->addAction(QIcon(), QLineEdit::LeadingPosition), QStringLiteral("search"));
    search_->setMinimumHeight(34);
    joinTypedText(search_, {});  // the filter follows every key
    // The filter sees key presses before the line edit does, so the list can be steered without
    // leaving the text.
    search_->installEventFilter(this);
    list_->setItemDelegate(new PaletteDelegate(list_));
    list_->setProperty("plain", true);
    list_->setUniformItemSizes(true);
    connect(search_, &QLineEdit::textChanged, this, &CommandPalette::refilter);
    connect(list_, &QListWidget::itemClicked, this, &CommandPalette::executeCurrent);
}

// Entry i belongs to action i, and an action may be empty. The list isn't rebuilt here: until the
// next refilter(), which popup() runs, its rows still hold indexes into the previous vectors.
void CommandPalette::setEntries(std::vector<desktop::PaletteEntry> entries, std::vector<std::function<void()>> actions)
{
    Q_ASSERT(entries.size() == actions.size());
    entries_ = std::move(entries);
    actions_ = std::move(actions);
}

void CommandPalette::popup()
{
    // An anchor 1000 wide gives min(920, 620) = 620 at x = 190; one 500 wide gives 420 at x = 40.
    const int w = std::min(anchor_->width() - 80, 620);
    setFixedWidth(w);
    move(anchor_->mapToGlobal(QPoint((anchor_->width() - w) / 2, 52)));
    search_->clear();
    // Needed besides clear(), which emits no textChanged when the field is already empty and would
    // leave rows of older entries.
    refilter();
    show();
    raise();
    search_->setFocus(Qt::OtherFocusReason);
}

void CommandPalette::setQuery(const QString& query) { search_->setText(query); }

void CommandPalette::refilter()
{
    list_->clear();
    const std::vector<std::size_t> ranked =
        desktop::rankPaletteEntries(entries_, search_->text().toStdString(), kShownEntries);
    for (const std::size_t index : ranked) {
        const desktop::PaletteEntry& entry = entries_[index];
        auto* item = new QListWidgetItem(QString::fromStdString(entry.title), list_);
        // The position in entries_, not the rank, so executeCurrent() finds the matching action
        // whatever the order of the rows.
        item->setData(Qt::UserRole + 1, static_cast<int>(index));
        item->setData(Qt::UserRole + 2, QString::fromStdString(entry.group));
        item->setData(Qt::UserRole + 3, QString::fromStdString(entry.shortcut));
    }
    if (list_->count() > 0) {
        // Enter runs the first entry only when it plainly answers the query; otherwise the arrows choose.
        const bool clear = desktop::isClearPaletteMatch(entries_[ranked.front()], search_->text().toStdString());
        list_->setCurrentRow(clear ? 0 : -1);
    } else {
        auto* none = new QListWidgetItem(trq("Ничего не найдено — попробуйте другое слово"), list_);
        // The hint is a real list item that the arrow keys can still make current; the index -1
        // keeps executeCurrent() from running anything for it.
        none->setData(Qt::UserRole + 1, -1);
        none->setFlags(Qt::NoItemFlags);
    }
    // Three rows give a list of 3 * 34 + 4 = 106 in a popup of 162; from 11 rows on they stay at
    // 378 and 434. The 60 covers 16 of margins, 34 of search field, 6 of spacing and the list's
    // extra 4.
    const int rows = std::clamp(list_->count(), 1, 11);
    list_->setFixedHeight(rows * kRowHeight + 4);
    setFixedHeight(rows * kRowHeight + 60);
}

void CommandPalette::executeCurrent()
{
    QListWidgetItem* item = list_->currentItem();
    // Without a current row Enter does nothing and the palette stays open, which is the case after
    // a query with no clear match.
    if (!item) return;
    const int index = item->data(Qt::UserRole + 1).toInt();
    // Hidden first, so that an action opening a window of its own doesn't do so under an open
    // popup. The index was read before this.
    hide();
    if (index < 0 || index >= static_cast<int>(actions_.size())) return;
    const auto at = static_cast<std::size_t>(index);
    Q_EMIT executed(QString::fromStdString(entries_[at].id));
    if (actions_[at]) actions_[at]();
}

// Counts the "nothing found" hint as a row, so an empty result gives 1.
int CommandPalette::rowCount() const { return list_->count(); }

// A row out of range gives an empty string, as item() returns null for it.
QString CommandPalette::rowText(int row) const
{
    const QListWidgetItem* item = list_->item(row);
    return item ? item->text() : QString();
}

QString CommandPalette::rowSection(int row) const
{
    const QListWidgetItem* item = list_->item(row);
    return item ? item->data(Qt::UserRole + 2).toString() : QString();
}

bool CommandPalette::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != search_ || event->type() != QEvent::KeyPress) return QFrame::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const int count = list_->count();
    switch (key) {
    case Qt::Key_Down:
    case Qt::Key_Up:
        if (count == 0) break;
        // With nothing chosen yet, Down starts at the first row and Up at the last.
        if (list_->currentRow() < 0) list_->setCurrentRow(key == Qt::Key_Down ? 0 : count - 1);
        else
            list_->setCurrentRow(key == Qt::Key_Down ? (list_->currentRow() + 1) % count
                                                     : (list_->currentRow() + count - 1) % count);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: executeCurrent(); return true;
    case Qt::Key_Escape: hide(); return true;
    default: break;
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace qor::ui
