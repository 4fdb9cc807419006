// What decides the rows the estimate page shows: the search field and the room filter of the title
// row, the folding of groups (kept in "estimate/collapsed"), the footer with its count and sum
// labels and the stamp, and a click on the table (a group folds, a waste mark opens its faces).
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardItemModel>
#include <QTableView>

#include "desktop/session/session.h"
#include "model/project.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/icons.h"
#include "ui/kit/theme.h"
#include "ui/kit/typed_text.h"
#include "ui/kit/wheel_guard.h"
#include "ui/tr_qt.h"
#include "ui/views/estimate_rooms.h"
#include "ui/views/estimate_sheet.h"
#include "ui/views/estimate_view.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

// The stored value is a list of group titles, read once when the filter bar is built and rewritten
// whole on each fold, so both sides have to use this one key.
const QString kCollapsedKey = QStringLiteral("estimate/collapsed");

}  // namespace

// The query has to arrive trimmed and in lower case, as applyFilter prepares it: only the row's
// texts are lowered here, so "Клей" would match nothing while "клей" finds "Клей плиточный".
bool rowMatches(const QString& query, const QModelIndex& index)
{
    if (query.isEmpty()) return true;
    return index.data(EstimateView::NameRole).toString().toLower().contains(query) ||
           index.data(EstimateView::KeyRole).toString().toLower().contains(query);
}

// Collects the keys of the lines a room uses: grout and tiles from the tallies of its faces,
// placed objects from the project itself. A line whose key comes from none of these is absent, and
// applyFilter then hides it while a room is chosen. An id that matches no room gives an empty set,
// which hides every line.
std::set<std::string> roomLineKeys(const model::ProjectEstimate& estimate, const model::Project& project,
                                   const std::string& roomId)
{
    std::set<std::string> keys;
    for (const model::RoomTally& room : estimate.rooms) {
        if (room.roomId != roomId) continue;
        for (const model::FaceTally& face : room.faces) {
            if (!face.groutSku.empty()) keys.insert(face.groutSku);
            for (const model::SlotUsage& usage : face.usage) keys.insert(usage.sku);
        }
    }
    for (const model::Room& room : project.rooms)
        if (room.id == roomId)
            for (const model::Object& object : room.objects) keys.insert(object.asset);
    return keys;
}

// Lists the faces that use the key in one of their slots. Grout is not looked up here, though
// roomLineKeys counts it, so a key used only as grout gives an empty list.
std::vector<desktop::FaceRef> facesOfSku(const model::ProjectEstimate& estimate, const std::string& key)
{
    std::vector<desktop::FaceRef> faces;
    for (const model::RoomTally& room : estimate.rooms)
        for (const model::FaceTally& face : room.faces)
            for (const model::SlotUsage& usage : face.usage)
                if (usage.sku == key) {
                    faces.push_back({room.roomId, face.key});
                    // Leaves only the loop over slots: a face with the same tile in two slots is
                    // listed once, and the search goes on with the next face.
                    break;
                }
    return faces;
}

void EstimateView::buildFilterBar(QBoxLayout* row)
{
    const Theme::Metrics& m = Theme::instance().metrics();
    search = new QLineEdit(this);
    search->setPlaceholderText(trq("Поиск: название или артикул"));
    search->setClearButtonEnabled(true);
    joinTypedText(search, {});  // the filter follows every key
    setActionIcon(search->addAction(QIcon(), QLineEdit::LeadingPosition), QStringLiteral("search"));
    search->setFixedWidth(8 * m.rowHeight);
    roomFilter = new QComboBox(this);
    roomFilter->setMinimumWidth(6 * m.rowHeight);
    roomFilter->setToolTip(trq("Только позиции выбранного помещения; материалы и работы по помещениям не делятся"));
    row->addWidget(search);
    row->addWidget(roomFilter);
    // The wheel scrolling the estimate past the filter leaves the room chosen.
    guardWheel(roomFilter);
    // The folds are loaded before the signals are connected, so the first filtering they trigger
    // already knows them.
    for (const QString& title : QSettings().value(kCollapsedKey).toStringList()) collapsed.insert(title);
    connect(search, &QLineEdit::textChanged, this, &EstimateView::applyFilter);
    connect(roomFilter, &QComboBox::currentIndexChanged, this, &EstimateView::applyFilter);
}

void EstimateView::buildActionBar(QBoxLayout* column)
{
    auto* footer = new QWidget(this);
    auto* footerLayout = new QHBoxLayout(footer);
    footerLayout->setContentsMargins(0, 0, 0, 0);
    footerLayout->setSpacing(Theme::instance().metrics().spaceL);
    actionBar = new QWidget(footer);
    auto* bar = new QHBoxLayout(actionBar);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(Theme::instance().metrics().spaceS);
    countLabel = new QLabel(actionBar);
    setRole(countLabel, QStringLiteral("muted"));
    sumLabel = new QLabel(actionBar);
    sumLabel->setFont(Theme::instance().numberFont(13, 500));
    // The text's leading full-width plus has no glyph in the fonts the program ships with: the
    // button shows it as the plus icon and the words beside it.
    QString addText = trq("＋ Добавить строку");
    // The test runs on the translated text: "＋ Добавить строку" becomes "Добавить строку", while a
    // translation without the sign stays whole.
    if (addText.startsWith(QChar(0xFF0B))) addText = addText.mid(1).trimmed();
    auto* add = new QPushButton(addText, actionBar);
    setIcon(add, QStringLiteral("plus"));
    add->setProperty("variant", QStringLiteral("ghost"));
    add->setToolTip(trq("Своя работа или услуга: демонтаж, доставка, вынос мусора — вручную или от площади облицовки"));
    worksButton = new QPushButton(trq("Что показывать…"), actionBar);
    worksButton->setProperty("variant", QStringLiteral("ghost"));
    worksButton->setToolTip(
        trq("Скрыть работы (укладку, резы), материалы или целые группы — в этой смете или во всех сметах салона"));
    // A null row makes the dialog start a new line instead of editing an existing one.
    connect(add, &QPushButton::clicked, this, [this] { addLineDialog(nullptr); });
    connect(worksButton, &QPushButton::clicked, this, [this] { showVisibilityMenu(worksButton); });
    bar->addWidget(add);
    bar->addWidget(worksButton);
    bar->addSpacing(Theme::instance().metrics().spaceS);
    bar->addWidget(countLabel);
    bar->addWidget(sumLabel);
    stamp = new EstimateStamp(footer);
    footerLayout->addWidget(actionBar, 0, Qt::AlignBottom);
    footerLayout->addStretch(1);
    footerLayout->addWidget(stamp, 0, Qt::AlignBottom);
    column->addWidget(footer);
}

void EstimateView::fillRoomFilter()
{
    // The choice is remembered by room id, not by position or name, so it survives rooms being
    // renamed or reordered.
    const QString chosen = roomFilter->currentData().toString();
    // Clearing and refilling would otherwise emit currentIndexChanged and filter against a
    // half-filled list. The blocker also silences the final selection, so the table does not
    // follow a changed choice until applyFilter is called.
    const QSignalBlocker blocker(roomFilter);
    roomFilter->clear();
    roomFilter->addItem(trq("Все помещения"), QString());
    const desktop::Session& session = workspace.session;
    if (session.projectOpen)
        for (const model::Room& room : session.project.rooms)
            addNameItem(roomFilter, QString::fromStdString(room.name.empty() ? room.id : room.name),
                        QString::fromStdString(room.id));
    // findData gives -1 for a room that is gone, which becomes 0, the "all rooms" item; its empty
    // id is what applyFilter takes as no room filter.
    roomFilter->setCurrentIndex(std::max(0, roomFilter->findData(chosen)));
}

// One pass over the model, which relies on every group's lines coming directly after its header
// row. Whether a header shows is known only once its lines are counted, so it is settled at the
// next header or after the loop.
void EstimateView::applyFilter()
{
    // Does nothing until buildFilterBar has created both fields.
    if (!search || !roomFilter) return;
    const QString query = search->text().trimmed().toLower();
    const QString room = roomFilter->currentData().toString();
    if (roomsTree) filterRoomsTree(roomsTree, room, query);
    desktop::Session& session = workspace.session;
    std::set<std::string> keys;
    if (session.projectOpen && !room.isEmpty())
        keys = roomLineKeys(session.estimate(), session.project, room.toStdString());
    int group = -1;
    int inGroup = 0;
    int count = 0;
    std::int64_t sum = 0;
    // A header is hidden when none of its lines match. Folded lines that match still count, so a
    // folded group keeps its header and can be opened again.
    const auto closeGroup = [&] {
        if (group >= 0) table->setRowHidden(group, inGroup == 0);
    };
    for (int r = 0; r < model->rowCount(); ++r) {
        const QModelIndex first = model->index(r, 0);
        if (first.data(GroupRole).toBool()) {
            closeGroup();
            group = r;
            inGroup = 0;
            continue;
        }
        const bool match = rowMatches(query, first) &&
                           (room.isEmpty() || keys.count(first.data(KeyRole).toString().toStdString()) > 0);
        // A typed query overrides folding, so that matches inside folded groups are seen; a room
        // filter alone leaves folded groups folded.
        const bool folded = query.isEmpty() && group >= 0 &&
                            collapsed.count(model->index(group, 0).data(NameRole).toString()) > 0;
        table->setRowHidden(r, !match || folded);
        // Only a mismatch leaves the totals, folding does not: with 3 matching lines in a folded
        // group and 2 in an open one, the count is 5 and the sum covers all five.
        if (!match) continue;
        ++inGroup;
        ++count;
        sum += first.data(SumRole).toLongLong();
    }
    // The last group has no header after it to settle it.
    closeGroup();
    const bool filtered = !query.isEmpty() || !room.isEmpty();
    if (filtered)
        countLabel->setText(trq2("Найдено позиций: %1 · %2", QString::number(count),
                                 room.isEmpty() ? trq("по запросу") : roomFilter->currentText()));
    else
        countLabel->setText(trq1("Позиций: %1", QString::number(count)));
    sumLabel->setText(filtered && session.projectOpen
                          ? trq("Сумма: ") + QString::fromStdString(session.formatMoney(sum))
                          : QString());
    sumLabel->setToolTip(trq("Сумма показанных позиций без скидки на проект и НДС"));
    sumLabel->setVisible(filtered);
    updateCompact();
}

void EstimateView::toggleGroup(const QString& groupTitle)
{
    // erase returns how many titles it removed: 0 means the group was open, so its title is added
    // and the group folds; 1 means it was folded and is now open.
    if (!collapsed.erase(groupTitle)) collapsed.insert(groupTitle);
    QSettings().setValue(kCollapsedKey, QStringList(collapsed.begin(), collapsed.end()));
    const bool folded = collapsed.count(groupTitle) > 0;
    for (int r = 0; r < model->rowCount(); ++r) {
        QStandardItem* item = model->item(r, 0);
        // Folding goes by title, so headers with equal titles change together. This only marks the
        // headers; the lines are hidden or shown by applyFilter below.
        if (item->data(GroupRole).toBool() && item->data(NameRole).toString() == groupTitle)
            item->setData(folded, CollapsedRole);
    }
    applyFilter();
}

void EstimateView::onTableClicked(const QModelIndex& index)
{
    if (!index.isValid()) return;
    // The group flag and title are read from column 0, so a click in any column of a header folds
    // it.
    const QModelIndex first = index.siblingAtColumn(0);
    if (first.data(GroupRole).toBool()) {
        toggleGroup(first.data(NameRole).toString());
        return;
    }
    // The mark is read from the clicked cell itself, not from column 0.
    if (index.column() == 1 && index.data(AttentionRole).toBool()) showLineFaces(index.row());
}

void EstimateView::showLineFaces(int row)
{
    const std::string key = model->index(row, 0).data(KeyRole).toString().toStdString();
    std::vector<desktop::FaceRef> faces = facesOfSku(workspace.session.estimate(), key);
    // An empty list is answered with a message, so showFaces is emitted only with at least one
    // face.
    if (faces.empty()) {
        Q_EMIT workspace.message(trq("Для этой позиции нет граней на плане"), 1);
        return;
    }
    Q_EMIT showFaces(std::move(faces));
}

}  // namespace qor::ui
