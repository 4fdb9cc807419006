#pragma once
// The estimate page: the open project's estimate drawn as a printed sheet, by positions (a table of
// groups and their lines) or by rooms, with the search field, the room filter, the folding groups,
// the footer with its totals stamp, the position discount and the workbook export. It reads the
// session of its workspace and changes the project only through tool calls run by the workspace.
// The functions are spread over files by concern: estimate_view.cpp (frame, refresh, narrow window,
// swatches, totals), estimate_rows_model.cpp (rows), estimate_filter.cpp (search, folding,
// footer), estimate_export.cpp (discount, workbook).

#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include <QList>
#include <QString>
#include <QWidget>

#include "desktop/present/estimate_rows.h"
#include "desktop/session/face_ref.h"

class QBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QModelIndex;
class QPoint;
class QPushButton;
class QStandardItem;
class QStandardItemModel;
class QTableView;
class QTreeWidget;
class QVBoxLayout;

namespace qor::desktop {
class Session;
}

namespace qor::model {
struct CustomLine;
struct Project;
struct ProjectEstimate;
struct SalonProfile;
}  // namespace qor::model

namespace qor::ui {

class ElidedLabel;
class EstimateSheetDelegate;
class EstimateStamp;
class Segmented;
class Workspace;

/// The five cells of a group row of the positions table, with the sum text and the folded flag.
QList<QStandardItem*> groupRowItems(const desktop::EstimateRow& row, const QString& sumText, bool folded);
/// The five cells of an item row that shows element `index` of the view's rows.
QList<QStandardItem*> itemRowItems(const desktop::Session& session, const desktop::EstimateRow& row, int index);
/// The note under the totals stamp: the VAT, the discount and the count of positions without a price.
QString estimateTotalsNote(const desktop::Session& session, const desktop::EstimateTotals& totals);
/// One entry of the popup of what the estimate shows: a group, a standard work or a salon work.
struct VisibilityItem {
    std::string key;
    std::string parent;  ///< the group of a work; empty for a group
    QString title;
};
/// The popup's entries: the five groups, the standard works and the salon's own works.
std::vector<VisibilityItem> visibilityItems(const model::SalonProfile& profile);

/// Whether a positions row's name or article contains the trimmed, lower-cased query.
bool rowMatches(const QString& query, const QModelIndex& index);
/// The line keys that belong to a room: the grout and tile articles of its faces, its objects' assets.
std::set<std::string> roomLineKeys(const model::ProjectEstimate& estimate, const model::Project& project,
                                   const std::string& roomId);
/// The faces one of whose laid areas uses the tile article, once per face, in estimate order.
std::vector<desktop::FaceRef> facesOfSku(const model::ProjectEstimate& estimate, const std::string& key);

/// The estimate page. Its members are reached by the tests; widgets are owned by Qt parenthood and a
/// member whose part is not built stays null.
class EstimateView : public QWidget {
    Q_OBJECT
public:
    /// Item data roles of the positions model.
    enum Role : int {
        GroupRole = Qt::UserRole + 1,
        KeyRole = Qt::UserRole + 10,
        NameRole = Qt::UserRole + 11,
        AttentionRole = Qt::UserRole + 12,
        SumRole = Qt::UserRole + 13,
        ExcludedRole = Qt::UserRole + 14,
        RowIndexRole = Qt::UserRole + 15,
        DetailRole = Qt::UserRole + 17,
        UnitRole = Qt::UserRole + 18,
        ThumbRole = Qt::UserRole + 19,
        SizeTextRole = Qt::UserRole + 20,
        BarRole = Qt::UserRole + 21,
        CollapsedRole = Qt::UserRole + 22,
    };
    /// The save chooser (parent, caption, proposed path, filter) → path, empty when cancelled.
    using SaveChooser = std::function<QString(QWidget*, const QString&, const QString&, const QString&)>;
    /// The chooser of the workbook export; Qt's save dialog by default. Tests replace it.
    static SaveChooser askXlsxPath;

    EstimateView(Workspace& workspace, QWidget* parent);

    /// The row shown at the model row; null outside the model.
    const desktop::EstimateRow* rowAt(int row) const;
    /// The full refresh: model, stamp, room filter and filter pass.
    void rebuild();
    /// Applies the query and the chosen room, then refreshes the count and sum labels.
    void applyFilter();
    /// Folds or unfolds the group of the title and remembers it.
    void toggleGroup(const QString& title);
    /// The discount popup of the model row at a point of the table's viewport.
    void editDiscount(unsigned row, const QPoint& point);
    /// Writes the workbook, freezing the prices first when they follow the catalogue.
    bool writeXlsx(const QString& path, QString& error);
    /// Shows the faces with the tile of the model row, or says there are none.
    void showLineFaces(int row);
    /// Refills the rooms tree from the estimate's per-room breakdown.
    void fillRoomsTree();

    // Editing in place (estimate_edit.cpp).
    /// The commit of a popup editor: true when the text was taken; false with the refusal to show.
    using InlineCommit = std::function<bool(const QString& text, QString& refusal)>;
    /// The popup editor at a point of the table's viewport: Return commits the text; the popup closes
    /// when the commit takes it, and otherwise shows the refusal whole under the field.
    /// `noteOf`, when given, says under the field what its text will do, as it is typed. `title`, the
    /// line's name inside the label, is what a label too wide for the popup is cut in.
    void editInline(const QString& label, const QString& placeholder, const QString& initial, const QPoint& point,
                    const InlineCommit& commit, bool selectAll = true,
                    const std::function<QString(const QString&)>& noteOf = {}, const QString& title = {});
    void editPrice(const desktop::EstimateRow& row, const QPoint& point);
    void editQty(const desktop::EstimateRow& row, const QPoint& point);
    void editReserve(const desktop::EstimateRow& row, const QPoint& point);
    /// Runs "estimate.editLine"; whether the estimate took it. A refusal goes to `refusal` when one is
    /// given, else to the status line.
    bool runEditLine(const nlohmann::json& args, QString* refusal = nullptr);
    /// Keeps a typed price of a tile or an object as the article's own price.
    void rememberPrice(const desktop::EstimateRow& row, std::int64_t price);
    /// "Вернуть расчёт", "Не включать в смету" / "Включить в смету", "Удалить строку".
    void resetRow(const desktop::EstimateRow& row);
    void toggleExcluded(const desktop::EstimateRow& row);
    void removeOwnLine(const desktop::EstimateRow& row);

    // Visibility (estimate_visibility.cpp).
    /// Whether the key is shown in this estimate, by the deal's edits and the salon's hidden list.
    bool isShownHere(const std::string& key, const std::string& parent) const;
    /// Shows or hides the key in this estimate: one undoable step, nothing when it is so already.
    void setShownHere(const std::string& key, const std::string& parent, bool shown);
    /// Hides or shows the key in all the salon's estimates and saves the profile.
    void setSalonHidden(const std::string& key, bool hidden);
    /// The popup of what to show, opening just above the anchor.
    void showVisibilityMenu(QWidget* anchor);
    /// The context menu of a group row.
    void groupMenu(const desktop::EstimateRow& row, const QPoint& point);

    // Own lines (estimate_own_lines.cpp).
    /// The project's own line a row key shows; null for anything else, salon works included.
    const model::CustomLine* findOwnLine(const std::string& key) const;
    bool hasOwnLine(const std::string& key) const;
    /// The dialog that adds a line (null row) or edits the row's own line.
    void addLineDialog(const desktop::EstimateRow* row);
    /// Applies the form's line to the project or to the salon; whether the dialog may close. A
    /// refusal goes into `refusal` when it is given (the dialog shows it), else to the status line.
    bool addLine(model::CustomLine line, bool toSalon, bool editing, QString* refusal = nullptr);

    // The row menu and the double click (estimate_row_menu.cpp).
    void showRowMenu(const QPoint& point);
    void activateCell(const QModelIndex& index);
    /// The entries of an item row, before the last "Добавить строку…".
    void fillRowMenu(QMenu* menu, const desktop::EstimateRow& row, int modelRow, const QPoint& point);
    /// The checkable "Скрывать во всех сметах салона" of the row's key.
    void addSalonHideAction(QMenu* menu, const desktop::EstimateRow& row);

    Workspace& workspace;
    QTableView* table = nullptr;
    QStandardItemModel* model = nullptr;
    EstimateSheetDelegate* delegate = nullptr;
    EstimateStamp* stamp = nullptr;
    QWidget* actionBar = nullptr;
    int thumbWidth = 0;
    QVBoxLayout* warningsBox = nullptr;
    ElidedLabel* title = nullptr;
    bool dirty = true;
    QPushButton* worksButton = nullptr;
    std::vector<desktop::EstimateRow> rows;
    QLineEdit* search = nullptr;
    QComboBox* roomFilter = nullptr;
    QLabel* countLabel = nullptr;
    QLabel* sumLabel = nullptr;
    std::set<QString> collapsed;
    QTreeWidget* roomsTree = nullptr;
    Segmented* modeSwitch = nullptr;
    /// The widths the value columns have had while the page lives: they only grow, so that a value
    /// changing width moves no column under the pointer.
    std::array<int, 5> valueColumnWidths{};

Q_SIGNALS:
    /// Asks the main window to show these faces of the rooms.
    void showFaces(std::vector<desktop::FaceRef> faces);

public Q_SLOTS:
    /// Asks for a file and writes the estimate workbook.
    void exportXlsxDialog();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fillRows(const desktop::Session& session, const model::ProjectEstimate& estimate);
    void showTotals(const desktop::Session& session, const desktop::EstimateTotals& totals);
    /// The warnings banner into `warningsBox`, when there is anything to warn about.
    void buildWarnings(desktop::Session& session, const model::ProjectEstimate& estimate);
    void updateCompact();
    void updateThumbnails();
    void buildFilterBar(QBoxLayout* row);
    void buildActionBar(QBoxLayout* column);
    void fillRoomFilter();
    void buildRoomsTree(QBoxLayout* column);
    void onTableClicked(const QModelIndex& index);
    void markDirty();
    InlineCommit committer(
        bool (*read)(const desktop::EstimateRow&, const QString&, nlohmann::json&, QString&),
        const desktop::EstimateRow& row);
};

}  // namespace qor::ui
