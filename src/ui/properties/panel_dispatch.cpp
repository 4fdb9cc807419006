// The panel itself: what makes it rebuild, the rebuild with scroll and focus carried over, and the
// choice of the page builder for the current state.
#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "desktop/session/session.h"
#include "ui/kit/lazy_rows.h"
#include "ui/kit/theme.h"
#include "ui/kit/value_field.h"
#include "ui/kit/wheel_guard.h"
#include "ui/properties/import_draft.h"
#include "ui/properties/panel_logic.h"
#include "ui/properties/property_panel.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

constexpr int kMinWidth = 300;

/// The first item of the list with the id, or null.
template <class T>
const T* byId(const std::vector<T>& items, const std::string& id)
{
    for (const T& item : items)
        if (item.id == id) return &item;
    return nullptr;
}

}  // namespace

Inspector::Inspector(Workspace* ws, QWidget* parent) : QScrollArea(parent), workspace(ws)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMinimumWidth(kMinWidth);
    container = new QWidget;
    container->setObjectName(QStringLiteral("Panel"));
    container->setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setWidget(container);
    guardWheel(this);
    chooseOpenFile = [this](const QString& caption, const QString& folder, const QString& filter, bool multiple) {
        if (multiple) return QFileDialog::getOpenFileNames(this, caption, folder, filter);
        const QString path = QFileDialog::getOpenFileName(this, caption, folder, filter);
        return path.isEmpty() ? QStringList() : QStringList{path};
    };

    auto leaveSpecial = [this] {
        // A model still being read goes with its page, and its read stops.
        if (importDraft && importDraft->reading) importDraft.reset();
        specialPage.clear();
        toolForm.clear();
    };
    connect(ws, &Workspace::selectionChanged, this, [this, leaveSpecial] {
        // A click in the plan with a form open (to see or pick a thing) leaves the form open.
        if (toolForm.isEmpty())
            leaveSpecial();
        else
            holdToolFormOverPick();
        selectionChangedFlag = true;
        scheduleRebuild();
    });
    connect(ws, &Workspace::documentChanged, this, &Inspector::onDocumentChanged);
    connect(ws, &Workspace::toolChanged, this, [this, leaveSpecial] {
        leaveSpecial();
        scheduleRebuild();
    });
    connect(ws, &Workspace::catalogChanged, this, &Inspector::scheduleRebuild);
    connect(ws, &Workspace::toolSettingsChanged, this, &Inspector::scheduleRebuild);
    // The page's swatches and icons follow the theme; built anew after the window's repaint in it.
    connect(&Theme::instance(), &Theme::changed, this, [this] { callAfterRepaints(this, [this] { scheduleRebuild(); }); });
    debounce.setSingleShot(true);
    debounce.setInterval(50);
    connect(&debounce, &QTimer::timeout, this, &Inspector::scheduleRebuild);
    buildOverlays();
    rebuild();
}

Inspector::~Inspector()
{
    // The window closes while the panel goes: a focused field would commit into a panel whose
    // members are already gone, so the fields are cut off before the page goes with the container.
    for (const QPointer<ValueField>& f : fields)
        if (f) disconnect(f, nullptr, this, nullptr);
    delete takeWidget();
}

void Inspector::onDocumentChanged()
{
    if (!specialPage.isEmpty() || !toolForm.isEmpty()) return;
    if (!workspace->refining) {
        scheduleRebuild();
        return;
    }
    // A refine delivery: only results for the room, or the face, shown count.
    const desktop::Selection& pick = workspace->selection;
    const auto& refined = workspace->session.refinedRooms;
    const auto room = refined.find(pick.roomId.empty() ? workspace->roomId : pick.roomId);
    if (room == refined.end()) return;
    if (pick.kind == 2 && !room->second.contains(pick.surface)) return;
    if (!rebuildPending) debounce.start();
}

void Inspector::scheduleRebuild()
{
    if (rebuildPending) return;
    rebuildPending = true;
    QTimer::singleShot(0, this, [this] {
        rebuildPending = false;
        rebuild();
    });
}

void Inspector::setView3d(bool on)
{
    if (on == view3d) return;
    view3d = on;
    if (!on) scheduleRebuild();
    else QTimer::singleShot(120, this, &Inspector::scheduleRebuild);
}

void Inspector::rebuild()
{
    debounce.stop();
    const int scroll = verticalScrollBar()->value();
    beginPage();
    dispatch();
    pageLayout->addStretch(1);
    updateNav();
    selectionChangedFlag = false;
    retirePage();

    QWidget* fresh = building;
    building = nullptr;
    const int hint = fresh->minimumSizeHint().width();
    setMinimumWidth(std::max(kMinWidth, hint + verticalScrollBar()->sizeHint().width() + 2));
    fresh->setMaximumWidth(std::max(hint, viewport()->width()));
    container->layout()->addWidget(fresh);
    fresh->show();
    page = fresh;
    container->layout()->activate();
    verticalScrollBar()->setValue(scroll);
    ViewFill::fillIn(fresh);  // the rows the restored scroll shows, when it did not move the bar
    layoutOverlays();
    restoreFocus();
}

void Inspector::retirePage()
{
    if (!page) return;
    QWidget* old = page;
    // The old fields lose the focus below: what a user was typing there is carried to the new page
    // (restoreFocus), never committed from a field that is going.
    for (ValueField* field : old->findChildren<ValueField*>()) field->retire();
    // The focus stays with the panel, so that a key after a row's click or keyboard choice (Esc
    // out of a drawing tool) reaches it rather than nothing.
    for (QWidget* focus : {QApplication::focusWidget(), window()->focusWidget()})
        if (focus && (focus == old || old->isAncestorOf(focus))) {
            focus->clearFocus();
            setFocus(Qt::OtherFocusReason);
        }
    old->hide();
    container->layout()->removeWidget(old);
    if (modalChildren > 0)
        heldPages.emplace_back(old);
    else
        old->deleteLater();
    page = nullptr;
}

void Inspector::restoreFocus()
{
    std::vector<QString> names;
    for (const QPointer<ValueField>& f : fields) names.push_back(f ? f->argName : QString());
    const int target = detail::focusTarget(names, focusName, focusOrdinal);
    if (target < 0) return;
    if (focusEditing && fields[target]) {
        // At once, so that the next key typed reaches the field that now holds the text.
        SuffixEdit* editor = fields[target]->editor();
        editor->setText(focusText);
        editor->setModified(true);
        editor->setCursorPosition(focusCursor);
        editor->setFocus(Qt::OtherFocusReason);
        if (focusHeld) fields[target]->holdTypedValue();
        return;
    }
    QTimer::singleShot(0, this, [field = fields[target]] {
        if (field) field->editor()->setFocus(Qt::OtherFocusReason);
    });
}

void Inspector::runPageModal(const std::function<void()>& loop)
{
    ++modalChildren;
    loop();
    if (--modalChildren > 0) return;
    for (const QPointer<QWidget>& held : std::exchange(heldPages, {}))
        if (held) held->deleteLater();
}

void Inspector::dispatch()
{
    const desktop::Session& session = workspace->session;
    const desktop::Selection& pick = workspace->selection;
    if (specialPage == u"newTile") pageNewTile();
    else if (specialPage == u"importModel") pageImportModel();
    else if (!toolForm.isEmpty()) pageTool();
    else if (!session.projectOpen) pageEmpty();
    else if (workspace->tool != 0) pageDrawTool();
    else if (pick.kind == 8) {
        if (const model::Wall* wall = session.project.floorPlan.findWall(pick.itemId)) pagePlanWall(*wall);
        else pageEmpty();
    }
    else if (pick.kind == 10) pageColumn(pick.itemId);
    else pageForSelection(pick);
}

void Inspector::pageForSelection(const desktop::Selection& pick)
{
    const model::Project& project = workspace->session.project;
    const model::Room* room = project.findRoom(pick.roomId.empty() ? workspace->roomId : pick.roomId);
    if (!room) {
        if (workspace->canDrawWalls()) pagePlan();
        else pageEmpty();
        return;
    }
    pageForItem(*room, pick);
}

void Inspector::pageForItem(const model::Room& room, const desktop::Selection& pick)
{
    // The light and wall-item pages join with their issues; until then those picks show the
    // room's page, as a pick whose item is gone does.
    const model::Opening* opening = pick.kind == 4 ? room.findOpening(pick.itemId) : nullptr;
    const model::ShowerZone* zone = nullptr;
    if (pick.kind == 6)
        for (const model::ShowerZone& z : room.showerZones)
            if (z.id == pick.itemId) zone = &z;  // the last of equal ids
    // The last object of the id, as a pick whose id names several finds the one drawn on top.
    const model::Object* object = nullptr;
    if (pick.kind == 5)
        for (const model::Object& o : room.objects)
            if (o.id == pick.itemId) object = &o;
    const model::Niche* niche = pick.kind == 9 ? byId(room.niches, pick.itemId) : nullptr;
    const model::Solid* solid = pick.kind == 7 ? byId(room.solids, pick.itemId) : nullptr;
    const model::Light* light = nullptr;
    if (pick.kind == 11)
        for (const model::Light& l : room.lights)
            if (l.id == pick.itemId && !light) light = &l;
    const model::WallItem* wallItem = nullptr;
    if (pick.kind == 12)
        for (const model::WallItem& w : room.wallItems)
            if (w.id == pick.itemId && !wallItem) wallItem = &w;
    if (pick.kind == 2) pageSurface(room, pick.surface, true);
    else if (pick.kind == 3) pageRoomWall(room, pick.index);
    else if (opening) pageRoomOpening(room, *opening);
    else if (zone) pageShower(room, *zone);
    else if (object) pageObject(room, *object);
    else if (niche) pageNiche(room, *niche);
    else if (solid) pageSolid(room, *solid);
    else if (light) pageLight(room, *light);
    else if (wallItem) pageWallItem(room, *wallItem);
    else pageRoom(room);
}

void Inspector::pageRoomOpening(const model::Room& room, const model::Opening& opening)
{
    const model::FloorPlan& plan = workspace->session.project.floorPlan;
    const model::PlanOpening* fromPlan = nullptr;
    for (const model::PlanOpening& o : plan.openings)
        if (!opening.planOpening.empty() && o.id == opening.planOpening) fromPlan = &o;
    if (fromPlan) pagePlanOpening(room, opening, *fromPlan);
    else pageOpening(room, opening);
}

void Inspector::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    if (page) page->setMaximumWidth(std::max(page->minimumSizeHint().width(), viewport()->width()));
    layoutOverlays();
}

void Inspector::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && page)
        if (auto* done = page->findChild<QPushButton*>(QStringLiteral("toolDone"))) {
            done->click();
            return;
        }
    QScrollArea::keyPressEvent(event);
}

}  // namespace qor::ui
