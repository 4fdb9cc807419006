// The main menu behind the brand button, assembled from the registered actions by group in the
// order they were made, with the keys of its own actions added to the window.

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QSettings>

#include "desktop/session/session.h"
#include "platform/build_info.h"
#include "store/package_store.h"
#include "ui/cloud/update_ui.h"
#include "ui/offer/offer_view.h"
#include "ui/tr_qt.h"
#include "ui/views/sheets_view.h"
#include "ui/window/main_window.h"

namespace qor::ui {

// Builds the main menu's submenus from registeredActions, picking each group's entries in
// registration order, and adds a few actions that the menus make themselves. buildMainMenu drives
// the rest and fills the view, settings and help menus through their own builders. It must run
// after the actions it places by name exist, such as the theme and tool actions. Its last step
// walks the finished submenus and gives the window those shortcuts it does not have yet, so an
// action added to a menu later is not covered.
QMenu* MainWindow::addGroupMenu(QMenu* root, const QString& title, const QString& group)
{
    QMenu* menu = root->addMenu(title);
    addGroupActions(menu, group);
    return menu;
}

void MainWindow::addGroupActions(QMenu* menu, const QString& group) const
{
    // Groups are matched by their translated text, so an action must be registered with the same
    // translated string that is asked for here. A group without actions leaves the menu empty.
    for (const ActionEntry& entry : registeredActions)
        if (entry.group == group) menu->addAction(entry.action);
}

void MainWindow::buildMainMenu(QMenu* root)
{
    QMenu* file = addGroupMenu(root, trq("Файл"), trq("Файл"));
    // Each separator goes in front of its action, which has to be in this menu already: Qt appends
    // the separator at the end when it does not find the action.
    for (QAction* before : {cloudSaveAction, pdfAction, closeProjectAction}) file->insertSeparator(before);
    file->addSeparator();
    QAction* quit = file->addAction(trq("Выход"));
    quit->setShortcut(QKeySequence::Quit);
    // Goes through closeEvent, so quitting still asks about unsaved work and can be refused there.
    connect(quit, &QAction::triggered, this, &QWidget::close);

    QMenu* edit = addGroupMenu(root, trq("Правка"), trq("Правка"));
    edit->addSeparator();
    edit->addActions({doorToolAction, windowToolAction, showerToolAction});

    buildViewSubmenu(root->addMenu(trq("Вид")));
    buildSettingsMenu(root->addMenu(trq("Настройки")));

    QMenu* drawing = addGroupMenu(root, trq("Черчение"), trq("Черчение"));
    drawing->addSeparator();
    // Two more groups share the drawing menu, each behind a separator, instead of getting submenus
    // of their own.
    addGroupActions(drawing, trq("План"));
    drawing->addSeparator();
    addGroupActions(drawing, trq("Раскладка"));
    addGroupMenu(root, trq("Каталог"), trq("Каталог"));
    buildHelpMenu(root->addMenu(trq("Справка")));

    // Keys of the menus' own actions work while the menu is closed.
    for (QMenu* menu : root->findChildren<QMenu*>())
        for (QAction* action : menu->actions())
            if (!action->shortcut().isEmpty() && !actions().contains(action)) addAction(action);
}

void MainWindow::buildViewSubmenu(QMenu* view)
{
    // This action is recognised by its translated text, not by a member. If its label changes,
    // this string must change with it, or the separator after it is lost.
    const QString last = trq("Смета");
    for (const ActionEntry& entry : registeredActions) {
        QAction* action = entry.action;
        // The theme actions are passed over here because buildSettingsMenu puts them in the theme
        // submenu.
        if (entry.group != trq("Вид") || action == themeSystemAction || action == themeLightAction
            || action == themeDarkAction)
            continue;
        view->addAction(action);
        if (action == zoomOutAction || action == dimensionsAction || action->text() == last) view->addSeparator();
    }
    // The side panels add their entries here, finding the menu by its name.
    view->addMenu(trq("Панели"))->setObjectName(QStringLiteral("panels"));
}

void MainWindow::buildSettingsMenu(QMenu* settings)
{
    settings->addAction(settingsAction);
    settings->addSeparator();
    // sheetsView is looked up when the entry is chosen, so the menu can be built before the view
    // exists.
    settings->addAction(trq("Салон: реквизиты и расценки…"), this, [this] {
        if (sheetsView) sheetsView->offerView()->salonSettings();
    });
    settings->addSeparator();
    // The same action objects that applyTheme checks, so the mark here follows a theme chosen in
    // the settings window as well.
    settings->addMenu(trq("Тема"))->addActions({themeSystemAction, themeLightAction, themeDarkAction});
    // The assistant bar, made with the central area, takes the toggle.
    assistantCheck = settings->addAction(trq("Подсказки помощника"));
    assistantCheck->setCheckable(true);
    // On when nothing is stored yet. The key is the one showSettings writes when the assistant is
    // toggled there.
    assistantCheck->setChecked(QSettings().value(QStringLiteral("assistant/enabled"), true).toBool());
}

void MainWindow::buildHelpMenu(QMenu* help)
{
    help->addAction(makeAction(trq("Обучение: первый проект"), QStringLiteral("player-play"), {}, trq("Справка"),
                               [this] { startLesson(); }));
    QAction* hotkeysAction = help->addAction(trq("Горячие клавиши"), this, &MainWindow::openHotkeys);
    // Setting the key on a menu entry is enough: the closing loop of buildMainMenu adds the action
    // to the window.
    hotkeysAction->setShortcut(QKeySequence(Qt::Key_F1));
    help->addAction(trq("Командная палитра"), this, [this] { openCommandPalette(QString()); });
    // The updater checks manifests against the publisher keys the catalogue trusts.
    new UpdateUi(session.packageStore ? session.packageStore->trustedKeys : std::vector<std::string>{}, this);
    help->addAction(trq("Проверить обновления"), this, [this] { UpdateUi::showDialog(this); });
    help->addAction(trq("О программе"), this, [this] {
        // The about box gets at most the first 10 characters of the build id.
        showAbout(this, QString::fromStdString(session.config.dataDir), QCoreApplication::applicationVersion(),
                  QString::fromLatin1(platform::buildId()).left(10));
    });
}

}  // namespace qor::ui
