// The tool strip in the middle of the status bar: the drawing tools of the plan and elevation tabs
// (with an extra chip for an active tool the tab does not list), the camera and export commands of
// the 3D tab, the sheet zoom and the workbook export; its labels fitted to the window's width.

#include <QAction>
#include <QToolButton>

#include "ui/kit/screen_fit.h"
#include "ui/kit/theme.h"
#include "ui/kit/top_bar_chrome.h"
#include "ui/tr_qt.h"
#include "ui/window/main_window.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

// One entry of the plan and elevation strip: a tool with its short label, or a separator (tool -1).
struct StripEntry {
    // Key into toolActions, the same number that startTool and workspace->tool use;
    // fillDrawingStrip reads any negative value as a separator.
    int tool;
    const char* label;
    // Entries with this flag are skipped on the elevations tab. Separators carry it too: the one
    // before "Свет" goes together with that tool, otherwise two separators would stand side by
    // side there.
    bool planOnly;
};

// The order here is the order on screen. The flags agree with planOnly() in window_tools.cpp for
// each tool listed, so keep the two in step. Tool 9 is plan-only there but has no entry here, so
// it can appear only as the extra chip while it is active.
constexpr StripEntry kDrawingTools[] = {
    {0, "Выбор", false},  {-1, nullptr, false},   {1, "Стена", true},   {2, "Дверь", false}, {3, "Окно", false},
    {-1, nullptr, false}, {4, "Короб", false},    {5, "Колонна", true}, {6, "Ниша", false},  {7, "Душ", true},
    {-1, nullptr, false}, {8, "Область", false},  {10, "Размер", false}, {-1, nullptr, true}, {11, "Свет", true}};

}  // namespace

void MainWindow::buildToolStrip()
{
    // updateToolStrip calls this on every refresh, so only the first call may create the strip and
    // connect the signal.
    if (toolStrip) return;
    toolStrip = new ToolStrip(trq("Инструменты"), this);
    toolStrip->setObjectName(QStringLiteral("toolbarContext"));
    toolStrip->setMovable(false);
    toolStrip->setFloatable(false);
    toolStrip->setIconSize(QSize(18, 18));
    toolStrip->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolStrip->setFixedHeight(Theme::instance().metrics().statusHeight - 6);
    // A hidden toggle action keeps the strip out of the main window's context menu of toolbars,
    // where the user could switch it off.
    toolStrip->toggleViewAction()->setVisible(false);
    // Refills only when the extra chip has to appear or go. Changing from an unlisted tool to a
    // listed one leaves activeToolChip() null, but the old chip still has its "chip" property, and
    // that triggers the refill which removes it.
    connect(workspace, &Workspace::toolChanged, this, [this] {
        bool chipShown = false;
        for (QAction* action : toolStrip->actions()) chipShown = chipShown || action->property("chip").toBool();
        if (activeToolChip() || chipShown) updateToolStrip();
    });
}

// Gives an action only while the strip does not hold it yet, so the result depends on when it is
// called: fillDrawingStrip has to add the table's tools first, or a listed tool would count as an
// extra one.
QAction* MainWindow::activeToolChip() const
{
    if (currentTab() != 0 && currentTab() != 1) return nullptr;
    QAction* action = toolAction(workspace->tool);
    if (!action || toolStrip->actions().contains(action)) return nullptr;
    return action;
}

// The short label goes into the icon text, which the strip's buttons display; a tool without a
// registered action is left out.
void MainWindow::addToolChip(int tool, const QString& label)
{
    QAction* action = toolAction(tool);
    if (!action) return;
    action->setIconText(label);
    action->setProperty("iconOnly", false);
    toolStrip->addAction(action);
}

// An empty label asks for an icon-only button at every width; the "iconOnly" property carries that
// wish to fitToolStrip. Null actions are skipped, so callers may pass commands that were not
// created.
void MainWindow::addCommandChip(QAction* action, const QString& label)
{
    if (!action) return;
    action->setIconText(label.isEmpty() ? action->text() : label);
    action->setProperty("iconOnly", label.isEmpty());
    toolStrip->addAction(action);
}

void MainWindow::fillDrawingStrip(bool plan)
{
    for (const StripEntry& entry : kDrawingTools) {
        if (entry.planOnly && !plan) continue;
        if (entry.tool < 0)
            toolStrip->addSeparator();
        else
            addToolChip(entry.tool, trq(entry.label));
    }
    if (QAction* chip = activeToolChip()) {
        addToolChip(workspace->tool, chip->text());
        // Marked after adding, for the toolChanged handler to recognise the chip later.
        chip->setProperty("chip", true);
    }
    toolStrip->addSeparator();
    addCommandChip(catalogueAction, {});
}

void MainWindow::fill3DStrip()
{
    const std::pair<QAction*, const char*> first[] = {{isoViewAction, "Изометрия"}, {topViewAction, "Сверху"},
                                                      {doorViewAction, "От двери"}, {walkAction, "Прогулка"},
                                                      {seamGridAction, "Швы"}};
    for (const auto& [action, label] : first) addCommandChip(action, trq(label));
    toolStrip->addSeparator();
    addCommandChip(resetCameraAction, {});
    addCommandChip(glbAction, trq("Экспорт GLB"));
    toolStrip->addSeparator();
    for (const auto& [action, label] : {std::pair{lightAction, "Свет"}, std::pair{frameAction, "Кадр"}}) {
        addCommandChip(action, trq(label));
        // The button exists only once addCommandChip has added the action, and refilling the strip
        // makes a new one, so the popup mode is set on each fill. InstantPopup opens the menu on a
        // plain click.
        if (auto* button = action ? qobject_cast<QToolButton*>(toolStrip->widgetForAction(action)) : nullptr)
            button->setPopupMode(QToolButton::InstantPopup);
    }
    addCommandChip(photoAction, trq("Фото"));
    addCommandChip(tourAction, trq("Рум-тур"));
    addCommandChip(shotAction, {});
}

void MainWindow::updateToolStrip()
{
    buildToolStrip();
    toolStrip->clear();
    // Clears old marks before filling. A tool that was the extra chip on one tab and is listed on
    // the next would otherwise keep the mark and cause a refill at every tool change.
    for (const auto& [tool, action] : toolActions)
        if (action) action->setProperty("chip", false);
    const int tab = currentTab();
    if (tab == 0 || tab == 1) {
        fillDrawingStrip(tab == 0);
    } else if (tab == 2) {
        fill3DStrip();
    } else if (tab == 3) {
        addCommandChip(fitAction, trq("Вписать лист"));
        addCommandChip(zoomInAction, {});
        addCommandChip(zoomOutAction, {});
    } else if (tab == 4) {
        addCommandChip(xlsxAction, trq("Выгрузить XLSX"));
    }
    if (wallRow) wallRow->setVisible(tab == 1);
    // Comes last, because the fit measures the buttons just added.
    fitToolStrip();
}

// The strip is centred, so the wider reserve is taken from both sides. With a window of 1400, a
// side of 250 and a margin of 12 this gives 1400 - 2 * (250 + 48) - 24 = 780. A narrow window can
// give a negative result.
int MainWindow::toolStripRoom(int windowWidth)
{
    const int margin = Theme::instance().metrics().spaceM;
    return windowWidth - 2 * (topBarSideWidth(windowWidth) + 4 * margin) - 24;
}

// Tries three levels and stops at the first that fits: 0 shows all labels, 1 reduces commands to
// icons, 2 leaves a label only on the checked tool. If none fits, the styles of level 2 stay.
void MainWindow::fitToolStrip()
{
    if (!toolStrip) return;
    const int room = toolStripRoom(width());
    std::vector<QAction*> tools;
    for (const auto& [tool, action] : toolActions) tools.push_back(action);
    for (int level = 0; level <= 2; ++level) {
        int stripWidth = 0;
        for (QAction* action : toolStrip->actions()) {
            QWidget* widget = toolStrip->widgetForAction(action);
            if (!widget) continue;
            if (auto* button = qobject_cast<QToolButton*>(widget)) {
                const bool isTool = std::find(tools.begin(), tools.end(), action) != tools.end();
                // Commands lose their label from level 1 on even when checked, so the isChecked()
                // test matters for tools only.
                const bool iconOnly = action->property("iconOnly").toBool() || (level >= 1 && !isTool) ||
                                      (level == 2 && !action->isChecked());
                button->setToolButtonStyle(iconOnly ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
            }
            // Measured after the style is set, since the size hint depends on it. Separators count
            // too, and 2 pixels are added per item.
            stripWidth += widget->sizeHint().width() + 2;
        }
        if (stripWidth <= room) return;
    }
}

}  // namespace qor::ui
