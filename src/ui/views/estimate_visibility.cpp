// What the estimate shows: groups, standard works, the salon's own works and single lines hidden
// in this estimate (an undoable deal edit through "estimate.editLine") or in all the salon's
// estimates (the salon profile's hidden list, saved at once), the popup of both columns and the
// context menu of a group row.
#include <algorithm>

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QWidgetAction>

#include <nlohmann/json.hpp>

#include "desktop/session/session.h"
#include "estimate/estimate_custom_lines.h"
#include "estimate/estimate_model.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/theme.h"
#include "ui/tr_qt.h"
#include "ui/views/estimate_view.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

// The five groups come first with an empty parent; each work after them carries "group:works".
// showVisibilityMenu adds one row per entry in this order and tells a group from a work by the
// empty parent.
std::vector<VisibilityItem> visibilityItems(const model::SalonProfile& profile)
{
    std::vector<VisibilityItem> items;
    for (const std::string& group : model::estimateGroups())
        items.push_back({group, "", QString::fromStdString(model::groupTitle(group))});
    const std::pair<const char*, const char*> works[] = {
        {"work:lay_wall", "Укладка плитки на стены"}, {"work:lay_floor", "Укладка плитки на пол"},
        {"work:cuts", "Резы плитки"}, {"work:holes", "Отверстия в плитке (розетки, выводы)"},
        {"work:decor", "Установка декоров и панно"}};
    for (const auto& [key, title] : works) items.push_back({key, "group:works", trq(title)});
    // The key is built from the work's id: id "w1" gives "custom:w1". The name serves only as the
    // caption, so renaming a work leaves its entry in the hidden list matching.
    for (const model::CustomLine& work : profile.works.extra)
        items.push_back({"custom:" + work.id, "group:works", QString::fromStdString(work.name)});
    return items;
}

// Weighs the deal's edits together with the salon's hidden list, for the key and its parent.
// Nothing is cached, so a call right after an edit sees the new state.
bool EstimateView::isShownHere(const std::string& key, const std::string& parent) const
{
    const desktop::Session& session = workspace.session;
    return !model::isExcluded(session.project.deal, session.salonProfile.hidden, key, parent);
}

void EstimateView::setShownHere(const std::string& key, const std::string& parent, bool shown)
{
    // Compared with the effective state, so a request that changes nothing runs no tool call and
    // adds no undo step.
    if (shown == isShownHere(key, parent)) return;
    // The sense is inverted here: shown = false is sent as excluded = true. The parent is not
    // sent, it only serves the check above. With no refusal string passed, a refusal goes to the
    // status line.
    runEditLine({{"line", key}, {"excluded", !shown}});
}

void EstimateView::setSalonHidden(const std::string& key, bool hidden)
{
    desktop::Session& session = workspace.session;
    // The change is made on a copy and handed to saveSalonProfile; this function never writes the
    // session's own profile.
    model::SalonProfile profile = session.salonProfile;
    std::vector<std::string>& list = profile.hidden;
    // Presence in the list is compared with the wanted state. Hiding a key already listed, or
    // showing one that is not, ends here, so the list gains no duplicate and the profile is not
    // saved for nothing.
    if ((std::find(list.begin(), list.end(), key) != list.end()) == hidden) return;
    if (hidden)
        list.push_back(key);
    else
        list.erase(std::remove(list.begin(), list.end(), key), list.end());
    std::string error;
    // Only a successful save announces the change to the views; a failed one is reported with the
    // error text instead.
    if (session.saveSalonProfile(profile, error))
        Q_EMIT workspace.documentChanged();
    else
        workspace.tellWriteFailed(QString::fromStdString(error));
}

void EstimateView::showVisibilityMenu(QWidget* anchor)
{
    const Theme& theme = Theme::instance();
    const Theme::Metrics& m = theme.metrics();
    auto* menu = new QMenu(this);
    // The menu is on the heap and deletes itself when closed, taking the box with its labels and
    // check boxes along.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    auto* box = new QWidget(menu);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(m.spaceL, m.spaceS, m.spaceL, m.spaceS);
    grid->setHorizontalSpacing(m.spaceM);
    grid->setVerticalSpacing(m.spaceXs);
    const auto hint = [box](const QString& text) {
        auto* label = new QLabel(text, box);
        setRole(label, QStringLiteral("hint"));
        return label;
    };
    grid->addWidget(hint(trq("Скрытое не входит в итог, КП, листы и XLSX.")), 0, 0, 1, 3);
    grid->addWidget(hint(trq("Эта смета")), 1, 1, Qt::AlignHCenter);
    grid->addWidget(hint(trq("Все сметы салона")), 1, 2, Qt::AlignHCenter);
    struct Entry {
        VisibilityItem item;
        QCheckBox* here;
        QCheckBox* salon;
    };
    // Shared, because resync is copied into every toggled handler and each copy needs the same
    // list. The check box pointers in it are owned by the box.
    auto entries = std::make_shared<std::vector<Entry>>();
    // Rows 0 and 1 hold the hint and the column captions.
    int r = 2;
    for (const VisibilityItem& item : visibilityItems(workspace.session.salonProfile)) {
        auto* title = new QLabel(item.title, box);
        title->setTextFormat(Qt::PlainText);
        if (item.parent.empty())
            title->setFont(theme.font(13, 500));
        else
            title->setContentsMargins(m.spaceL, 0, 0, 0);
        auto* here = new QCheckBox(box);
        here->setToolTip(trq("Показывать в этой смете (отмена — Ctrl+Z)"));
        auto* salon = new QCheckBox(box);
        salon->setToolTip(trq("Показывать во всех сметах салона; в отдельной смете можно вернуть"));
        grid->addWidget(title, r, 0);
        grid->addWidget(here, r, 1, Qt::AlignHCenter);
        grid->addWidget(salon, r, 2, Qt::AlignHCenter);
        entries->push_back({item, here, salon});
        ++r;
    }
    // Reads every box again after any toggle, since one change can alter others: a hidden group
    // affects its works, and the salon's list affects the left column. A box whose change was
    // refused also falls back to the real state.
    const auto resync = [this, entries] {
        const std::vector<std::string>& hidden = workspace.session.salonProfile.hidden;
        for (const Entry& e : *entries) {
            // Without the blockers setChecked would emit toggled and start another edit from
            // inside the refresh.
            const QSignalBlocker a(e.here);
            const QSignalBlocker b(e.salon);
            e.here->setChecked(isShownHere(e.item.key, e.item.parent));
            // The salon box looks only for the entry's own key, so a work stays ticked here while
            // its group is hidden.
            e.salon->setChecked(std::find(hidden.begin(), hidden.end(), e.item.key) == hidden.end());
        }
    };
    for (const Entry& e : *entries) {
        connect(e.here, &QCheckBox::toggled, menu, [this, item = e.item, resync](bool on) {
            setShownHere(item.key, item.parent, on);
            resync();
        });
        connect(e.salon, &QCheckBox::toggled, menu, [this, key = e.item.key, resync](bool on) {
            // A ticked box means shown, while the list stores what is hidden, hence the negation.
            setSalonHidden(key, !on);
            resync();
        });
    }
    resync();
    auto* action = new QWidgetAction(menu);
    action->setDefaultWidget(box);
    menu->addAction(action);
    // The menu's height is taken once the grid is in it. With the anchor's top at y = 600 and a
    // menu 240 px high it opens at 360, its lower edge on the anchor.
    menu->exec(anchor->mapToGlobal(QPoint(0, -menu->sizeHint().height())));
}

void EstimateView::groupMenu(const desktop::EstimateRow& row, const QPoint& point)
{
    QMenu menu(this);
    if (!row.group.empty()) {
        // The handlers capture this copy of the key instead of the caller's row reference.
        const std::string group = row.group;
        menu.addAction(trq1("Скрыть «%1» в этой смете", QString::fromStdString(row.title)), this,
                       [this, group] { setShownHere(group, "", false); });
        QAction* salon = menu.addAction(trq("Скрывать во всех сметах салона"));
        salon->setCheckable(true);
        const std::vector<std::string>& hidden = workspace.session.salonProfile.hidden;
        salon->setChecked(std::find(hidden.begin(), hidden.end(), group) != hidden.end());
        // Connected after the initial setChecked, so opening the menu saves nothing. Here a tick
        // means hidden, the reverse of the popup's boxes, so the value is passed on unchanged.
        connect(salon, &QAction::toggled, this, [this, group](bool on) { setSalonHidden(group, on); });
        menu.addSeparator();
    }
    menu.addAction(trq("Что показывать в смете…"), this, [this] { showVisibilityMenu(worksButton); });
    menu.exec(table->viewport()->mapToGlobal(point));
}

}  // namespace qor::ui
