#pragma once
// The popup in which the user types a few letters and runs a command, a tool, an action of the
// selection or a jump to a room. Each opening gets a fresh list of entries with one action each;
// the entries are ranked against the query as it is typed and at most 40 are listed.

#include <functional>
#include <vector>

#include <QFrame>
#include <QString>

#include "desktop/present/palette_entry.h"

class QLineEdit;
class QListWidget;

namespace qor::ui {

/// The command palette over its anchor (the main window).
class CommandPalette : public QFrame {
    Q_OBJECT
public:
    explicit CommandPalette(QWidget* anchor);
    /// Replaces the entries and their actions (one per entry, same index).
    void setEntries(std::vector<desktop::PaletteEntry> entries, std::vector<std::function<void()>> actions);
    /// Places the palette near the top of its anchor, clears the query and shows it.
    void popup();
    void setQuery(const QString& query);
    /// Rebuilds the list for the query.
    void refilter();
    /// Hides the palette and runs the current row's entry.
    void executeCurrent();
    int rowCount() const;
    QString rowText(int row) const;
    QString rowSection(int row) const;
    QLineEdit* searchField() const { return search_; }
    QListWidget* list() const { return list_; }

    bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
    /// The id of the entry being run, before its action.
    void executed(const QString& id);

private:
    QWidget* anchor_;
    QLineEdit* search_;
    QListWidget* list_;
    std::vector<desktop::PaletteEntry> entries_;
    std::vector<std::function<void()>> actions_;
};

}  // namespace qor::ui
