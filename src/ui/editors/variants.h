#pragma once
// Finish variants of the project: the top bar's buttons that add, switch, rename and remove them,
// and the window that compares them with pictures, totals and the estimate positions that differ.

#include <cstdint>
#include <memory>

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QFrame;
class QGridLayout;
class QMenu;
class QTableWidget;
class QToolButton;

namespace qor::model {
struct Project;
struct VariantComparison;
}  // namespace qor::model

namespace qor::ui {

class VariantCompare;
class Workspace;

/// The variant buttons of the top bar; every change is an undoable variant tool call.
class VariantBar : public QWidget {
    Q_OBJECT
public:
    VariantBar(Workspace& workspace, QWidget* parent);
    void addVariant();
    void switchTo(int index);
    void renameCurrent();
    void removeCurrent();
    void openCompare();
    /// The add button shows its icon only.
    void setCompact(bool compact);
    /// The current variant's button shows its icon only, for a bar without room for its name.
    void setNarrow(bool narrow);
    /// Rebuilds the buttons and the menu from the project's variants.
    void refresh();

    Workspace& workspace;
    QToolButton* addButton = nullptr;
    QToolButton* menuButton = nullptr;
    QToolButton* compareButton = nullptr;
    QMenu* menu = nullptr;
    QPointer<VariantCompare> compare;
};

/// The comparison window of the finish variants.
class VariantCompare : public QWidget {
    Q_OBJECT
public:
    VariantCompare(Workspace& workspace, QWidget* parent);
    ~VariantCompare() override;
    /// Compares the variants afresh and rebuilds the cards and the table.
    void refresh();
    /// Rebuilds the table from the last comparison.
    void fillTable();
    /// Makes the variant the current one.
    void choose(int index);

    Workspace& workspace;
    QGridLayout* cards = nullptr;
    QTableWidget* table = nullptr;
    QCheckBox* differencesOnly = nullptr;
    std::unique_ptr<model::VariantComparison> comparison;  ///< never null

private:
    QFrame* makeCard(int index, std::int64_t total, std::int64_t currentTotal);
};

/// Money as the session writes it with every ",00" removed.
QString variantMoneyText(const Workspace& workspace, std::int64_t kopecks);
/// The wall and floor pictures of the workspace's room (else the first room) in the variant project,
/// side by side on the canvas colour.
QImage variantThumbnail(Workspace& workspace, const model::Project& project, QSize logical, double ratio);

}  // namespace qor::ui
