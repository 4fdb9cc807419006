/*
 * Builds the shortcut reference in two stages. setShortcuts merges the rows and makes one widget
 * per group, which is the costly part; rebuild then only shows or hides labels and places the
 * groups in two columns, and it also runs on each change of the search text or theme. The free
 * functions hold the rules for merging, matching, ordering and splitting into columns and touch no
 * widget, keyLabel apart. Groups point into merged_, so the two must be replaced together, as
 * buildGroups does.
 */
#include "ui/editors/hotkeys_window.h"

#include <algorithm>
#include <map>

#include <QAction>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ui/kit/form_widgets.h"
#include "ui/kit/icons.h"
#include "ui/kit/theme.h"
#include "ui/kit/typed_text.h"
#include "ui/tr_qt.h"

namespace qor::ui {
namespace {

const QString kKeySeparator = QStringLiteral("  ");

/// Whether one of the kept keys, split at the two-blank separator, is exactly these keys.
bool hasKeys(const std::string& kept, const std::string& keys)
{
    // Whole parts are compared, not substrings, so "Ctrl+S" is not taken as present in
    // "Ctrl+Shift+S  F2".
    const QStringList parts = QString::fromStdString(kept).split(kKeySeparator);
    return parts.contains(QString::fromStdString(keys));
}

}  // namespace

// Two rows "Ctrl+Z" and "Alt+Backspace" with equal text and group become one row with the keys
// "Ctrl+Z  Alt+Backspace"; a repeated "Ctrl+Z" adds nothing. The context is not compared, and the
// first row's is kept.
std::vector<ShortcutRow> mergeShortcutRows(const std::vector<ShortcutRow>& rows)
{
    std::vector<ShortcutRow> kept;
    for (const ShortcutRow& row : rows) {
        if (row.keys.empty()) continue;
        auto same = std::find_if(kept.begin(), kept.end(), [&row](const ShortcutRow& k) {
            return k.text == row.text && k.group == row.group;
        });
        if (same == kept.end())
            kept.push_back(row);
        else if (!hasKeys(same->keys, row.keys))
            same->keys += kKeySeparator.toStdString() + row.keys;
    }
    return kept;
}

// The keys are searched as the joined text of a merged row, so a filter that fits any one of its
// shortcuts keeps the row.
bool shortcutMatches(const ShortcutRow& row, const QString& filter)
{
    return filter.isEmpty() || QString::fromStdString(row.text).contains(filter, Qt::CaseInsensitive)
           || QString::fromStdString(row.keys).contains(filter, Qt::CaseInsensitive);
}

const std::vector<std::string>& shortcutGroupOrder()
{
    // Built at the first call and kept, so the titles stay in the language of that moment. Rows
    // are matched by translated title, and their group must hold the same translation.
    static const std::vector<std::string> order = [] {
        std::vector<std::string> titles;
        for (const char* title : {"Файл", "Правка", "Вид", "Черчение", "Раскладка", "Изделия", "Проёмы", "Привязки"})
            titles.push_back(trq(title).toStdString());
        // Goes in untranslated, so a row belongs to this group only with exactly this text.
        titles.push_back("3D");
        for (const char* title : {"План", "Каталог", "Справка"}) titles.push_back(trq(title).toStdString());
        return titles;
    }();
    return order;
}

int shortcutGroupIndex(const std::string& title)
{
    const std::vector<std::string>& order = shortcutGroupOrder();
    const auto it = std::find(order.begin(), order.end(), title);
    // 99 lies beyond every real index, which puts unknown groups after the listed ones.
    return it == order.end() ? 99 : static_cast<int>(it - order.begin());
}

// Sizes {5, 4, 3} sum to 12 with half 6: the groups start at 0, 5 and 9, giving columns 0, 0, 1.
// The group that crosses the half stays left, and since `placed` never falls, no later group
// returns to the left once one has gone right.
std::vector<int> shortcutColumns(const std::vector<int>& sizes)
{
    int total = 0;
    for (int size : sizes) total += size;
    const int half = total / 2;
    std::vector<int> columns;
    int placed = 0;
    for (int size : sizes) {
        columns.push_back(placed < half ? 0 : 1);
        placed += size;
    }
    return columns;
}

QLabel* keyLabel(const QString& keys, QWidget* parent)
{
    auto* label = new QLabel(keys, parent);
    label->setFont(Theme::instance().numberFont(12, 400));
    setRole(label, QStringLiteral("kbd"));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

HotkeysWindow::HotkeysWindow(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("Panel"));
    setAttribute(Qt::WA_StyledBackground);
    resize(760, 620);
    setWindowTitle(trq("Горячие клавиши — QORVANE 3D"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    auto* title = new QLabel(trq("Горячие клавиши"), this);
    setRole(title, QStringLiteral("title"));
    layout->addWidget(title);
    auto* hint = new QLabel(trq("Все действия есть и в командной палитре (Ctrl+K). Буквы инструментов работают, когда "
                                "фокус на плане или развёртке; в 3D с фокусом — клавиши прогулки."),
                            this);
    setRole(hint, QStringLiteral("hint"));
    hint->setWordWrap(true);
    layout->addWidget(hint);
    search_ = new QLineEdit(this);
    search_->setPlaceholderText(trq("Найти действие или клавишу"));
    setActionIcon(search_->addAction(QIcon(), QLineEdit::LeadingPosition), QStringLiteral("search"));
    search_->setClearButtonEnabled(true);
    joinTypedText(search_, {});  // the filter follows every key
    layout->addWidget(search_);
    auto* scroll = new QScrollArea(this);
    // The content follows the width of the scroll area, which lets the long action texts wrap.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    content_ = new QWidget(scroll);
    content_->setObjectName(QStringLiteral("Panel"));
    contentLayout_ = new QVBoxLayout(content_);
    contentLayout_->setContentsMargins(0, 0, 8, 0);
    contentLayout_->setSpacing(16);
    nothing_ = new QLabel(trq("Ничего не найдено"), content_);
    setRole(nothing_, QStringLiteral("muted"));
    contentLayout_->addWidget(nothing_);
    container_ = new QWidget(content_);
    grid_ = new QGridLayout(container_);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(24);
    grid_->setVerticalSpacing(16);
    grid_->setColumnStretch(0, 1);
    grid_->setColumnStretch(1, 1);
    contentLayout_->addWidget(container_);
    // Takes up the spare height, so a short list stays at the top.
    contentLayout_->addStretch();
    scroll->setWidget(content_);
    layout->addWidget(scroll, 1);
    connect(search_, &QLineEdit::textChanged, this, &HotkeysWindow::rebuild);
    connect(&Theme::instance(), &Theme::changed, this, &HotkeysWindow::rebuild);
}

void HotkeysWindow::setShortcuts(std::vector<ShortcutRow> rows)
{
    rows_ = std::move(rows);
    buildGroups();
    rebuild();
}

void HotkeysWindow::buildGroups()
{
    // Deletion waits for the event loop; the rebuild that setShortcuts calls next takes the old
    // boxes out of the grid.
    for (Group& group : groups_) group.box->deleteLater();
    // The old groups point into merged_, so they are dropped before it is replaced.
    groups_.clear();
    merged_ = mergeShortcutRows(rows_);
    // The title breaks ties because all unknown groups share index 99; by index alone the map
    // would treat them as one key and mix their rows under one heading.
    auto before = [](const std::string& a, const std::string& b) {
        const int ia = shortcutGroupIndex(a), ib = shortcutGroupIndex(b);
        return ia != ib ? ia < ib : a < b;
    };
    std::map<std::string, std::vector<const ShortcutRow*>, decltype(before)> byTitle(before);
    for (const ShortcutRow& row : merged_) byTitle[row.group].push_back(&row);
    for (auto& [title, rows] : byTitle) groups_.push_back(makeGroup(title, std::move(rows)));
}

HotkeysWindow::Group HotkeysWindow::makeGroup(const std::string& title, std::vector<const ShortcutRow*> rows)
{
    // The box starts without a place in grid_ and hidden at the end; rebuild decides on both.
    Group group{title, new QWidget(container_), std::move(rows), {}};
    auto* grid = new QGridLayout(group.box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(6);
    grid->addWidget(captionLabel(QString::fromStdString(title), group.box), 0, 0, 1, 2);
    int line = 1;
    for (const ShortcutRow* row : group.rows) {
        auto* text = new QLabel(QString::fromStdString(row->text), group.box);
        text->setWordWrap(true);
        QLabel* keys = keyLabel(QString::fromStdString(row->keys), group.box);
        grid->addWidget(text, line, 0);
        grid->addWidget(keys, line, 1, Qt::AlignRight | Qt::AlignVCenter);
        // Two entries per row, text then keys; rebuild finds them at 2 * i and 2 * i + 1, so the
        // order must match group.rows.
        group.lines.insert(group.lines.end(), {text, keys});
        ++line;
    }
    grid->setColumnStretch(0, 1);
    group.box->hide();
    return group;
}

void HotkeysWindow::rebuild()
{
    // The group widgets stay; a search only shows the rows that pass and places the groups anew,
    // which keeps a keystroke within a frame however many rows there are.
    const QString filter = search_->text().trimmed();
    std::vector<Group*> shown;
    std::vector<int> sizes;
    for (Group& group : groups_) {
        int passing = 0;
        for (std::size_t i = 0; i < group.rows.size(); ++i) {
            const bool pass = shortcutMatches(*group.rows[i], filter);
            passing += pass ? 1 : 0;
            group.lines[2 * i]->setVisible(pass);
            group.lines[2 * i + 1]->setVisible(pass);
        }
        group.box->setVisible(passing > 0);
        if (passing == 0) continue;
        shown.push_back(&group);
        // The extra 2 weighs in the heading and spacing, so many small groups count for more than
        // their rows alone.
        sizes.push_back(passing + 2);
    }
    while (QLayoutItem* item = grid_->takeAt(0)) delete item;
    // A grid's row count does not shrink when items are taken out, so the stretch set by an
    // earlier, longer layout must be cleared here.
    for (int row = 0; row < grid_->rowCount(); ++row) grid_->setRowStretch(row, 0);
    const std::vector<int> columns = shortcutColumns(sizes);
    // The next free row of each column; both fill from the top independently.
    int next[2] = {0, 0};
    for (std::size_t i = 0; i < shown.size(); ++i)
        grid_->addWidget(shown[i]->box, next[columns[i]]++, columns[i], Qt::AlignTop);
    // The first row below the longer column takes the spare height, which keeps the groups packed
    // at the top.
    grid_->setRowStretch(std::max(next[0], next[1]), 1);
    nothing_->setVisible(shown.empty());
}

void HotkeysWindow::keyPressEvent(QKeyEvent* event)
{
    // Hides rather than closes, so the built groups and the search text are there when the window
    // is shown again.
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace qor::ui
