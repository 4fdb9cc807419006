#pragma once
// The reference of keyboard and mouse shortcuts: a tool window listing every shortcut in titled
// groups laid out in two columns, filtered by a search field, with the fixed tables of the keys that
// no menu action carries (the plan canvas and the 3D view).

#include <string>
#include <vector>

#include <QWidget>

class QGridLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace qor::ui {

/// One row of the shortcut reference: keys as shown, what they do, the heading and where they act.
struct ShortcutRow {
    std::string keys;
    std::string text;
    std::string group;
    std::string context;  ///< "canvas", "door", "object", "3d", or empty for everywhere
};

/// Rows with the same text and group joined into one whose keys are the distinct keys separated
/// by two blanks; rows without keys are dropped. Order of first appearance.
std::vector<ShortcutRow> mergeShortcutRows(const std::vector<ShortcutRow>& rows);
/// Whether the row's text or keys contain the filter, case-insensitively; an empty filter passes all.
bool shortcutMatches(const ShortcutRow& row, const QString& filter);
/// The twelve group titles in their display order, translated once per process.
const std::vector<std::string>& shortcutGroupOrder();
/// The position of a title in `shortcutGroupOrder`, 99 for any other.
int shortcutGroupIndex(const std::string& title);
/// The column (0 left, 1 right) of each group of the sizes (rows + 2) in order: a group goes left
/// while the sizes before it sum to less than half the total.
std::vector<int> shortcutColumns(const std::vector<int>& sizes);

/// The keys and gestures of the plan and elevation view, built once per process.
const std::vector<ShortcutRow>& planShortcutRows();
/// The keys and gestures of the 3D view, built once per process.
const std::vector<ShortcutRow>& viewShortcutRows();

/// A key chip: the keys in the number font, role "kbd", centred.
QLabel* keyLabel(const QString& keys, QWidget* parent);

/// The shortcut reference window; Escape and closing only hide it.
class HotkeysWindow : public QWidget {
    Q_OBJECT
public:
    explicit HotkeysWindow(QWidget* parent);
    /// Replaces the rows and shows them.
    void setShortcuts(std::vector<ShortcutRow> rows);
    /// Shows the groups of the rows that pass the search text, laid out anew in two columns.
    void rebuild();
    QLineEdit* searchField() const { return search_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    /// One group's widget with its rows' labels; rows that fail the filter are hidden.
    struct Group {
        std::string title;
        QWidget* box = nullptr;
        std::vector<const ShortcutRow*> rows;
        std::vector<QWidget*> lines;  ///< text and key label of each row, two per row
    };
    /// Makes the group widgets of the merged rows, in group order.
    void buildGroups();
    Group makeGroup(const std::string& title, std::vector<const ShortcutRow*> rows);

    std::vector<ShortcutRow> rows_;
    std::vector<ShortcutRow> merged_;
    std::vector<Group> groups_;
    QLineEdit* search_ = nullptr;
    QWidget* content_ = nullptr;
    QVBoxLayout* contentLayout_ = nullptr;
    QLabel* nothing_ = nullptr;
    QWidget* container_ = nullptr;
    QGridLayout* grid_ = nullptr;
};

}  // namespace qor::ui
