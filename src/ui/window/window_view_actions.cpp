// The actions of the group "Вид": the work tabs on 1 to 5, fitting and zooming by tab, the tile
// view mode, cut numbers, dimensions, the colour themes and the seam check; and the own-pattern
// editor on the picked face's pattern.

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QSettings>

#include "desktop/session/session.h"
#include "model/project.h"
#include "ui/kit/icons.h"
#include "ui/kit/theme.h"
#include "ui/plan/plan_view.h"
#include "ui/thumbs/tile_modes.h"
#include "ui/tr_qt.h"
#include "ui/view3d/viewport.h"
#include "ui/views/sheets_view.h"
#include "ui/window/main_window.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

// The pattern laid on the face the pick stands for; empty when the pick names no face of an
// existing room or the face has no finish.
std::string pickedFacePattern(const desktop::Session& session, const desktop::Selection& pick)
{
    std::string roomId, key;
    // The order matters: surfaceKey fills both strings, and only then can they be tested for being
    // empty.
    if (!session.projectOpen || !pick.surfaceKey(roomId, key) || roomId.empty() || key.empty()) return {};
    const model::Room* room = session.project.findRoom(roomId);
    if (!room) return {};
    const auto finish = room->finishes.find(key);
    return finish == room->finishes.end() ? std::string() : finish->second.params.patternId;
}

struct TileModeEntry {
    const char* text;
    const char* icon;
};
// The position is the mode number that setTileMode and the canvases receive and that the stored
// key is turned into, so a new order here needs the same change in tileModeFromKey, tileModeKey
// and tileModeLabel.
constexpr TileModeEntry kTileModes[] = {
    {"Плитка: текстура", "photo"}, {"Плитка: цвет", "palette"}, {"Плитка: чертёж", "layout-grid"}};

}  // namespace

// The order of the blocks matters: the loop over registeredActions narrows the shortcuts of
// whatever is already in the group, so the fit and zoom actions are created after it. The fit pair
// is narrowed separately, and the zoom pair keeps the context makeAction gave it.
void MainWindow::buildViewActions()
{
    const QString view = trq("Вид");
    struct Tab {
        QString text;
        const char* icon;
        const char* key;
    };
    // The position is the tab number given to setTab, while the key shown to the user is one
    // higher: "3" opens tab 2.
    const Tab tabsOfView[] = {{trq("План"), "layout-grid", "1"},
                              {trq("Развёртки стен"), "wall", "2"},
                              {QStringLiteral("3D"), "cube", "3"},
                              {trq("Листы"), "files", "4"},
                              {trq("Смета"), "receipt", "5"}};
    for (int tab = 0; tab < 5; ++tab) {
        const Tab& t = tabsOfView[tab];
        // The tab number is captured by value, as the handler runs long after the loop has ended.
        makeAction(t.text, QLatin1String(t.icon), QKeySequence(QLatin1String(t.key)), view, [this, tab] { setTab(tab); });
    }
    // At this moment only the five tab actions carry the group.
    for (const ActionEntry& entry : registeredActions)
        if (entry.group == view) entry.action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    fitAction = makeAction(trq("Вписать в окно"), QStringLiteral("maximize"), QKeySequence(Qt::Key_Home), view,
                           [this] { fitView(false); });
    fitSelectionAction = makeAction(trq("Вписать выбранное"), QStringLiteral("focus-2"), QKeySequence(Qt::Key_F), view,
                                    [this] { fitView(true); });
    // Home and F are plain keys that text fields need as well, so they act only while the focus is
    // within a widget that holds the action.
    for (QAction* action : {fitAction, fitSelectionAction}) action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Zooming acts on the 2D canvases and the sheet canvas.
    zoomInAction = makeAction(trq("Крупнее"), QStringLiteral("zoom-in"), QKeySequence::ZoomIn, view,
                              [this] { zoomView(1.25); });
    // 0.8 is the inverse of 1.25, so one step in and one step out multiply to 1 and restore the
    // scale.
    zoomOutAction = makeAction(trq("Мельче"), QStringLiteral("zoom-out"), QKeySequence::ZoomOut, view,
                               [this] { zoomView(0.8); });
}

// Null has two meanings for callers: the tab has no 2D canvas, or its canvas has not been created.
// Both are handled by doing nothing with it.
PlanView* MainWindow::canvasOfTab() const
{
    if (currentTab() == 0) return planView;
    if (currentTab() == 1) return elevationView;
    return nullptr;
}

// At most one of the two lines acts, because canvasOfTab() is null on tab 3. On the 3D and
// estimate tabs nothing happens.
void MainWindow::zoomView(double factor)
{
    if (PlanView* canvas = canvasOfTab()) canvas->zoomBy(factor);
    if (currentTab() == 3 && sheetsView) sheetsView->sheetCanvas()->zoomBy(factor);
}

// The flag chooses between the selection and the whole view on the plan, the elevations and in 3D;
// the sheets tab ignores it and fits the sheet either way.
void MainWindow::fitView(bool selection)
{
    if (PlanView* canvas = canvasOfTab()) {
        if (selection)
            canvas->zoomToSelection();
        else
            canvas->fitView();
        return;
    }
    // No return is needed here: on tab 3 the next check leaves the method, as it does on tab 4.
    if (currentTab() == 3 && sheetsView) sheetsView->fit();
    if (currentTab() != 2 || !viewport) return;
    if (selection)
        viewport->showSelected();
    else
        viewport->homeView();
}

// Builds the switches for how tiles, cut numbers, dimensions and colours are shown. Tile mode and
// cut numbers start from the stored settings, the theme marks from Theme's current mode.
void MainWindow::buildDisplayActions()
{
    const QString view = trq("Вид");
    // Only a holder for the menu: the three modes inside are registered through makeAction, and
    // setTileMode gives this action the label and icon of the current one.
    tileModeAction = new QAction(trq("Вид плитки"), this);
    tileModeAction->setToolTip(trq("Вид плитки на плане и развёртках: чертёж, текстура или цвет"));
    auto* menu = new QMenu(this);
    tileModeAction->setMenu(menu);
    auto* group = new QActionGroup(this);
    // Without a stored value the mode is "texture". The result indexes kTileModes below, so it
    // must stay within 0 to 2.
    const int stored = tileModeFromKey(QSettings().value(QStringLiteral("view/tileMode"), "texture").toString());
    for (int mode = 0; mode < 3; ++mode) {
        const QString iconName = QLatin1String(kTileModes[mode].icon);
        // iconName is copied into the handler, since the local string ends with each pass of the
        // loop.
        QAction* action = makeAction(trq(kTileModes[mode].text), iconName, {}, view,
                                     [this, mode, iconName] { setTileMode(mode, iconName); });
        action->setCheckable(true);
        action->setChecked(mode == stored);
        // An action group is exclusive by default, so picking one mode unchecks the other two.
        group->addAction(action);
        menu->addAction(action);
    }
    // Checking a menu entry does not name the holder action, so the starting mode is applied
    // explicitly; this needs the menu action to exist already. It also writes the same mode back
    // to the settings.
    setTileMode(stored, QLatin1String(kTileModes[stored].icon));

    // The handler reads the state from the member and not from a captured pointer, because the
    // action is still being created when the lambda is made.
    cutNumbersAction = makeAction(trq("Номера подрезок"), QStringLiteral("hash"), {}, view, [this] {
        QSettings().setValue(QStringLiteral("view/cutNumbers"), cutNumbersAction->isChecked());
        for (PlanView* canvas : {planView, elevationView})
            if (canvas) canvas->setShowCutNumbers(cutNumbersAction->isChecked());
    });
    cutNumbersAction->setCheckable(true);
    cutNumbersAction->setChecked(QSettings().value(QStringLiteral("view/cutNumbers"), false).toBool());
    // Not kept in the settings, unlike the cut numbers: dimensions start checked each time the
    // actions are built.
    dimensionsAction = makeAction(trq("Размеры"), QStringLiteral("ruler-measure"), {}, view, [this] {
        for (PlanView* canvas : {planView, elevationView})
            if (canvas) canvas->setShowDimensions(dimensionsAction->isChecked());
    });
    dimensionsAction->setCheckable(true);
    dimensionsAction->setChecked(true);

    themeGroup = new QActionGroup(this);
    themeSystemAction = makeAction(trq("Тема: как в системе"), QStringLiteral("device-desktop"), {}, view,
                                   [this] { applyTheme(0); });
    themeLightAction = makeAction(trq("Тема: светлая"), QStringLiteral("sun"), {}, view, [this] { applyTheme(1); });
    themeDarkAction = makeAction(trq("Тема: тёмная"), QStringLiteral("moon"), {}, view, [this] { applyTheme(2); });
    // The position equals the mode passed to applyTheme above: 0 system, 1 light, 2 dark. The
    // check below compares Theme's mode with it, so the two orders must agree.
    QAction* const themes[] = {themeSystemAction, themeLightAction, themeDarkAction};
    for (int mode = 0; mode < 3; ++mode) {
        QAction* action = themes[mode];
        action->setCheckable(true);
        themeGroup->addAction(action);
        action->setChecked(Theme::instance().mode() == mode);
    }
}

// Shared by the menu entries and the start-up call. It keeps four things in step: the holder's
// label, its icon, the stored key and both canvases.
void MainWindow::setTileMode(int mode, const QString& iconName)
{
    tileModeAction->setText(tileModeLabel(mode));
    tileModeAction->setIconText(tileModeLabel(mode));
    setActionIcon(tileModeAction, iconName);
    // Stored as a key, which tileModeFromKey turns back into the number at the next start.
    QSettings().setValue(QStringLiteral("view/tileMode"), QLatin1String(tileModeKey(mode)));
    // Both canvases are updated, not only the visible one, so the other tab shows the same mode
    // when it is opened.
    for (PlanView* canvas : {planView, elevationView})
        if (canvas) canvas->setTileView(mode);
}

// Registers the seam check switch, whose state is kept in the settings and is off by default, and
// the command for the own-pattern editor.
void MainWindow::buildSeamCheckAction()
{
    seamCheckAction = makeAction(trq("Совпадение швов"), QStringLiteral("border-inner"), {}, trq("Вид"), [this] {
        QSettings().setValue(QStringLiteral("view/seamCheck"), seamCheckAction->isChecked());
        for (PlanView* canvas : {planView, elevationView})
            if (canvas) canvas->setShowSeamCheck(seamCheckAction->isChecked());
    });
    seamCheckAction->setToolTip(trq("Совпадение швов на стыках граней: зелёный — в створ, красный — со смещением"));
    seamCheckAction->setCheckable(true);
    seamCheckAction->setChecked(QSettings().value(QStringLiteral("view/seamCheck"), false).toBool());
    // The pattern is looked up when the command runs, so it follows the selection of that moment.
    // With no finished face picked, the editor is opened with an empty pattern id.
    makeAction(trq("Своя раскладка…"), QStringLiteral("grid-pattern"), QKeySequence(QStringLiteral("Ctrl+Shift+L")),
               trq("Раскладка"), [this] { openPatternEditor(pickedFacePattern(session, workspace->selection)); });
}

}  // namespace qor::ui
