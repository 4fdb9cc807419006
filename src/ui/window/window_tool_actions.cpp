// The actions of the drawing tools, the tile-layout keys, the underlay, catalogue and settings
// commands and the 3D camera presets.

#include <tuple>

#include <QAction>
#include <QActionGroup>
#include <QStandardPaths>

#include "ui/file_names.h"
#include "ui/view3d/viewport.h"

#include "ui/plan/plan_view.h"
#include "ui/properties/property_panel.h"
#include "ui/tr_qt.h"
#include "ui/window/main_window.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

// The id is both the key in toolActions and the argument of startTool. The text is the source
// string that trq translates when the action is built.
struct ToolEntry {
    int id;
    const char* text;
    const char* icon;
    const char* key;
};
// The ids are not positions: 9 is left out, since the underlay calibration starts that tool from
// its own command. The ids 0, 2, 3 and 7 must stay in the table, because buildToolActions reads
// them back by number and would get a null action for a missing one.
constexpr ToolEntry kTools[] = {
    {0, "Выбор", "pointer", "V"},         {1, "Стена", "wall", "W"},
    {2, "Дверь", "door", "D"},            {3, "Окно", "window", "O"},
    {4, "Короб", "box", "B"},             {5, "Колонна", "square", "C"},
    {6, "Ниша", "niche", "N"},            {7, "Душевая зона", "droplet", "Shift+S"},
    {8, "Область", "grid-pattern", "A"},  {10, "Размер", "ruler-measure", "Shift+D"},
    {11, "Светильник", "bulb", "L"},
};

// The key then works only while the focus is in a widget that carries the action or in one of its
// children, so that single letters such as V or R are not taken across the whole window.
void setLocalKey(QAction* action) { action->setShortcutContext(Qt::WidgetWithChildrenShortcut); }

}  // namespace

// Fills toolActions, which updateTitle later searches for the tools that need an open project. The
// exclusive group keeps one tool checked at a time, so checking another clears the one before.
void MainWindow::buildToolActions()
{
    const QString group = trq("Черчение");
    toolGroup = new QActionGroup(this);
    toolGroup->setExclusive(true);
    for (const ToolEntry& entry : kTools) {
        // Copied into the lambda by value, since the action is triggered long after the loop has
        // ended.
        const int id = entry.id;
        QAction* action = makeAction(trq(entry.text), QLatin1String(entry.icon), QKeySequence(QLatin1String(entry.key)),
                                     group, [this, id] { startTool(id); });
        action->setCheckable(true);
        setLocalKey(action);
        toolGroup->addAction(action);
        toolActions[id] = action;
    }
    // Marks the selection tool as the current one. setChecked emits toggled but not triggered.
    toolActions[0]->setChecked(true);
    makeAction(trq("Помещение по замеру…"), QStringLiteral("ruler-2"), {}, group, [this] { roomFromSurvey(); });
    // Further names for entries of the same map, not new actions: enabling the tool through
    // toolActions also changes what these pointers show.
    doorToolAction = toolActions[2];
    windowToolAction = toolActions[3];
    showerToolAction = toolActions[7];
}

void MainWindow::buildLayoutActions()
{
    const QString group = trq("Раскладка");
    QAction* turn90 = makeAction(trq("Повернуть раскладку на 90°"), QStringLiteral("rotate"), QKeySequence(Qt::Key_R),
                                 group, [this] { turnLayout(90.0); });
    QAction* turn45 = makeAction(trq("Повернуть раскладку на 45°"), QStringLiteral("rotate"),
                                 QKeySequence(QStringLiteral("Shift+R")), group, [this] { turnLayout(45.0); });
    // T answers with its hint where the property panel shows no tile button.
    QAction* start = makeAction(trq("Старт раскладки под курсором"), QStringLiteral("crosshair"), QKeySequence(Qt::Key_S),
                                group, [this] {
                                    // The tab may have no canvas, and the canvas may refuse the
                                    // point; both end in the hint. Its level 1 keeps the hint in
                                    // the status line until the next action instead of letting it
                                    // go after a while.
                                    PlanView* canvas = canvasOfTab();
                                    if (canvas && canvas->setStartPointAtCursor()) return;
                                    showStatus(trq("Выберите грань с плиткой и наведите курсор на место старта — S "
                                                   "поставит туда точку начала"),
                                               1);
                                });
    QAction* tile = makeAction(trq("Плитка для выбранной грани…"), QStringLiteral("layout-grid"), QKeySequence(Qt::Key_T),
                               group, [this] {
                                   if (!inspector || !inspector->clickReplaceTile())
                                       showStatus(trq("Выберите пол или стену — T откроет выбор плитки"), 1);
                               });
    for (QAction* action : {turn90, turn45, start, tile}) setLocalKey(action);
}

// Steps through the opacities in a circle. The first call moves the step from 1 to 2 and returns
// 0.7, then come 1.0, 0.25 and 0.45. The step is static, so it is shared by the whole process and
// goes on from its last place when another underlay is loaded; it is not read back from the plan
// view.
double nextUnderlayOpacity()
{
    static constexpr double kSteps[] = {0.25, 0.45, 0.7, 1.0};
    static int step = 1;
    step = (step + 1) % 4;
    return kSteps[step];
}

void MainWindow::buildPlanActions()
{
    const QString plan = trq("План");
    const QString catalogue = trq("Каталог");
    underlayAction = makeAction(trq("Подложка: загрузить картинку плана…"), QStringLiteral("photo"), {}, plan,
                                [this] { loadUnderlay(); });
    makeAction(trq("Подложка: калибровать по двум точкам"), QStringLiteral("ruler-measure"), {}, plan, [this] {
        // The plan tab comes first, because the calibration points are picked on the plan.
        setTab(0);
        startTool(9);
    });
    makeAction(trq("Подложка: прозрачнее / плотнее"), QStringLiteral("adjustments-horizontal"), {}, plan,
               [this] { planView->setUnderlayOpacity(nextUnderlayOpacity()); });
    makeAction(trq("Подложка: убрать"), QStringLiteral("x"), {}, plan, [this] { planView->clearUnderlay(); });
    // The inspector pages, the downloads and settings windows and the catalogue panel join the
    // window with their widgets. The two pages live in the work area's panel: on the start page
    // the command says so.
    struct PanelPage {
        // The texts are QString because they are translated when the entry is made. The icon and
        // the page stay plain pointers and must be string literals: the lambda below keeps the
        // page as a QLatin1String, which does not own its characters.
        QString text;
        const char* icon;
        const char* page;
        QString noProject;
    };
    for (const PanelPage& entry :
         {PanelPage{trq("Своя плитка…"), "file-plus", "newTile",
                    trq("Своя плитка создаётся в панели свойств проекта: сначала создайте или откройте проект")},
          PanelPage{trq("Модель изделия (OBJ, FBX, 3DS, STL…)…"), "file-import", "importModel",
                    trq("Модель изделия загружается в панели свойств проекта: сначала создайте или откройте проект")}})
        makeAction(entry.text, QLatin1String(entry.icon), {}, catalogue,
                   [this, page = QLatin1String(entry.page), noProject = entry.noProject] {
                       // The refusal returns before the panel is touched. Otherwise the inspector
                       // is brought into view first and only then asked for the page.
                       if (onStartPage()) return showStatus(noProject, 1);
                       showInspector();
                       if (inspector) inspector->openPage(page);
                   });
    makeAction(trq("Загрузки коллекций…"), QStringLiteral("download"), {}, catalogue, [this] { openDownloads({}); });
    makeAction(trq("Установить пакет фабрики (.qorpk)…"), QStringLiteral("download"), {}, catalogue,
               [this] { installPackages(); });
    makeAction(trq("Папки каталога и пакеты фабрик…"), QStringLiteral("settings"), {}, catalogue,
               [this] { showSettings(1); });
    settingsAction = makeAction(trq("Настройки…"), QStringLiteral("settings"), QKeySequence(QStringLiteral("Ctrl+,")),
                                trq("Настройки"), [this] { showSettings(-1); });
    catalogueAction = makeAction(trq("Каталог"), QStringLiteral("layout-dashboard"),
                                 QKeySequence(QStringLiteral("Ctrl+Shift+C")), trq("Вид"), [this] { toggleCatalogue(true); });
    const QString group3D = QStringLiteral("3D");
    resetCameraAction = makeAction(trq("Сбросить камеру"), QStringLiteral("focus-2"), {}, group3D, [this] {
        // The action exists whether or not there is a viewport, so the pointer is checked at each
        // trigger, not when the action is built.
        if (viewport) viewport->resetView();
    });
    // Holds the address of the window's own action pointer, so that the loop below can both create
    // the action and store it in the right field.
    struct Preset {
        QAction** member;
        const char* text;
        const char* icon;
        const char* key;
    };
    // The position in this array is the number given to setViewPreset: 0 for the isometric view, 1
    // for the top, 2 for the door. Reordering the rows would change which view each key opens.
    const Preset presets[] = {{&isoViewAction, "Изометрия", "cube", "Alt+1"},
                              {&topViewAction, "Вид сверху", "layout-grid", "Alt+2"},
                              {&doorViewAction, "От двери", "door", "Alt+3"}};
    for (int preset = 0; preset < 3; ++preset) {
        // The reference serves only while the actions are built. The lambda captures the number
        // instead, as the array is gone by the time a key is pressed.
        const Preset& p = presets[preset];
        *p.member = makeAction(trq(p.text), QLatin1String(p.icon), QKeySequence(QLatin1String(p.key)), group3D,
                               [this, preset] {
                                   if (viewport) viewport->setViewPreset(preset);
                               });
        setLocalKey(*p.member);
    }
}

void MainWindow::loadUnderlay()
{
    const QString folder = existingUserFolder(QStandardPaths::DocumentsLocation);
    const QString path = chooseFile(false, trq("Подложка — картинка плана"), folder,
                                    trq("Изображения (*.png *.jpg *.jpeg *.bmp)"));
    // An empty path means that no file was chosen, and the tab stays as it was.
    if (path.isEmpty()) return;
    // The tab is switched before the load, so the plan stays in front even when the picture is
    // refused.
    setTab(0);
    // The outcome arrives through the callback, where an empty error means success. On an error
    // neither the fitting of the view nor the calibration starts.
    planView->loadUnderlay(path, [this](const QString& error) {
        if (!error.isEmpty()) {
            // The refusal names the file and its cap: where the line cuts it, it stands whole in the bubble.
            showStatusWhole(error, 2);
            return;
        }
        planView->fitView();
        // The calibration starts at once; its start returns the status line to rest, so the hint
        // about the scale follows it.
        startTool(9);
        // Sent at level 1 although the load succeeded, because a plain message would go after six
        // seconds, while this one stays until the user acts. By the stated scale a picture 1000
        // pixels wide covers 10 m until it is calibrated.
        showStatus(trq("Подложка загружена (1 пиксель = 10 мм) — откалибруйте масштаб по двум точкам"), 1);
    });
}

}  // namespace qor::ui
