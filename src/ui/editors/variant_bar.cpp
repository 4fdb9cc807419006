// The variant buttons of the top bar: add while there are none, else the current variant's menu
// (switch, add a copy, compare, rename, remove) and the comparison button.

#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

#include <nlohmann/json.hpp>

#include "desktop/session/session.h"
#include "ui/editors/variants.h"
#include "ui/kit/chrome_dialog.h"
#include "ui/kit/icons.h"
#include "ui/kit/theme.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

// The tip is translated here, while `text` must arrive translated, since one caller passes an
// empty string. The parent owns the button.
QToolButton* barButton(QWidget* parent, const char* iconName, const QString& text, const char* tip,
                       Qt::ToolButtonStyle style)
{
    auto* button = new QToolButton(parent);
    setIcon(button, QLatin1String(iconName));
    button->setText(text);
    button->setToolButtonStyle(style);
    button->setToolTip(trq(tip));
    return button;
}

}  // namespace

VariantBar::VariantBar(Workspace& ws, QWidget* parent) : QWidget(parent), workspace(ws)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Theme::instance().metrics().spaceS);
    addButton = barButton(this, "stack-2", trq("Вариант"),
                          "Добавить вариант отделки: копия текущей, чтобы показать клиенту другую коллекцию",
                          Qt::ToolButtonTextBesideIcon);
    menuButton = barButton(this, "stack-2", QString(), "Варианты отделки проекта", Qt::ToolButtonTextBesideIcon);
    compareButton = barButton(this, "columns-2", QString(),
                              "Сравнить варианты: миниатюры, итог и позиции сметы, которые отличаются",
                              Qt::ToolButtonIconOnly);
    menu = new QMenu(menuButton);
    row->addWidget(addButton);
    row->addWidget(menuButton);
    row->addWidget(compareButton);
    // The bar may shrink below its preferred width but does not grow past it, so spare room in the
    // top bar goes elsewhere.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    connect(addButton, &QToolButton::clicked, this, &VariantBar::addVariant);
    // Opens the menu with its corner at the button's lower left: the point (0, height) of the
    // button is mapped to screen coordinates.
    connect(menuButton, &QToolButton::clicked, this,
            [this] { menu->exec(menuButton->mapToGlobal(QPoint(0, menuButton->height()))); });
    connect(compareButton, &QToolButton::clicked, this, &VariantBar::openCompare);
    connect(&workspace, &Workspace::documentChanged, this, &VariantBar::refresh);
    connect(&workspace, &Workspace::projectChanged, this, &VariantBar::refresh);
    // The buttons and the menu must exist by now, since `refresh` sets all of them. It runs once
    // here because no signal has yet told the bar about a project that is already open.
    refresh();
}

// The bar is not touched here. Changes to variants go through workspace commands, and the buttons
// follow when the workspace signals a change.
void VariantBar::addVariant() { workspace.run({"variant.add", nlohmann::json::object()}, QString(), true); }

// The index is the zero-based place in the project's variants, as the menu loop in `refresh`
// counts them.
void VariantBar::switchTo(int index) { workspace.run({"variant.switch", {{"index", index}}}, QString(), true); }

void VariantBar::renameCurrent()
{
    const model::Project& project = workspace.session.project;
    if (!workspace.session.projectOpen || project.variants.empty()) return;
    const int active = project.activeVariant;
    // The clamp keeps the lookup inside the list: an active index of 5 with three variants reads
    // number 2. `refresh` picks the name on the button in the same way, so the dialog starts with
    // the name the user sees.
    QString name = QString::fromStdString(project.variants[std::size_t(std::clamp(active, 0, int(project.variants.size()) - 1))].name);
    // `name` goes in as the suggestion and comes back as the answer; when the dialog returns false
    // no command is run.
    if (!ChromeDialog::askText(this, trq("Переименовать вариант"), trq("Название"), name, trq("Переименовать"))) return;
    workspace.run({"variant.rename", {{"index", active}, {"name", name.trimmed().toStdString()}}}, QString(), true);
}

void VariantBar::removeCurrent()
{
    const model::Project& project = workspace.session.project;
    if (!workspace.session.projectOpen || project.variants.empty()) return;
    workspace.run({"variant.remove", {{"index", project.activeVariant}}}, QString(), true);
}

// Shows the comparison window, making a variant first when the project has none, so that there is
// something to compare. An open window is used again and not opened twice.
void VariantBar::openCompare()
{
    if (!workspace.session.projectOpen) return;
    if (workspace.session.project.variants.empty()) addVariant();
    if (!compare) {
        compare = new VariantCompare(workspace, window());
        // Closing the window deletes it, so the test above needs `compare` to be null again by the
        // next call.
        compare->setAttribute(Qt::WA_DeleteOnClose);
    }
    // Runs for a new window and for one already open, so the comparison is current before it is
    // raised.
    compare->refresh();
    compare->show();
    compare->raise();
}

void VariantBar::setCompact(bool compact)
{
    addButton->setToolButtonStyle(compact ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
}

// Hides the name of the current variant and leaves the icon. The text itself stays set on the
// button, so widening brings it back without a `refresh`.
void VariantBar::setNarrow(bool narrow)
{
    menuButton->setToolButtonStyle(narrow ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    // The bar's size is asked again at once, before the posted layout request runs.
    layout()->invalidate();
    updateGeometry();
}

// Picks one of three states: with no project all three buttons are hidden, with a project but no
// variants only the add button shows, and with variants the menu and compare buttons take its
// place.
void VariantBar::refresh()
{
    const bool open = workspace.session.projectOpen;
    const std::vector<model::Variant> variants = open ? workspace.session.project.variants : std::vector<model::Variant>{};
    const int active = open ? workspace.session.project.activeVariant : 0;
    addButton->setVisible(open && variants.empty());
    menuButton->setVisible(!variants.empty());
    compareButton->setVisible(!variants.empty());
    // Clearing deletes the old actions together with their connections, so entries from earlier
    // refreshes do not pile up or fire with outdated indexes.
    menu->clear();
    if (variants.empty()) return;
    // Keeps the name lookup in range, as in `renameCurrent`; the early return above guarantees at
    // least one variant, without which the upper bound would be -1.
    const int current = std::clamp(active, 0, int(variants.size()) - 1);
    const QString currentName = QString::fromStdString(variants[std::size_t(current)].name);
    menuButton->setText(currentName + QStringLiteral(" ▾"));
    for (int i = 0; i < int(variants.size()); ++i) {
        QAction* pick = menu->addAction(QString::fromStdString(variants[std::size_t(i)].name));
        pick->setCheckable(true);
        pick->setChecked(i == active);
        // `i` is captured by value, because the action fires long after the loop has ended.
        connect(pick, &QAction::triggered, this, [this, i] { switchTo(i); });
    }
    // The menu is rebuilt at every document change, which also gives its icons the current theme;
    // registering them for theme changes would add registry entries at every rebuild.
    menu->addSeparator();
    menu->addAction(icon(QStringLiteral("plus")), trq("Новый вариант (копия текущего)"), this, &VariantBar::addVariant);
    menu->addAction(icon(QStringLiteral("columns-2")), trq("Сравнить варианты…"), this, &VariantBar::openCompare);
    menu->addAction(trq("Переименовать…"), this, &VariantBar::renameCurrent);
    menu->addSeparator();
    menu->addAction(icon(QStringLiteral("trash")), trq1("Удалить «%1»", currentName), this, &VariantBar::removeCurrent);
}

}  // namespace qor::ui
