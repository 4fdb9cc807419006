// The floating top bar: the brand button with the main menu, the project title and save state, the
// five work tabs in the middle, and on the right the command search button, undo, redo and the
// settings button; and the three project actions the bar registers.

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "ui/editors/variants.h"
#include "ui/kit/float_panel.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/icons.h"
#include "ui/kit/theme.h"
#include "ui/kit/top_bar_chrome.h"
#include "ui/kit/wheel_guard.h"
#include "ui/panels/downloads_window.h"
#include "ui/tr_qt.h"
#include "ui/window/main_window.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

QWidget* barSide(QWidget* bar, int spacing, QHBoxLayout*& box)
{
    auto* side = new QWidget(bar);
    side->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    box = new QHBoxLayout(side);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(spacing);
    return side;
}

QToolButton* actionButton(QWidget* parent, QAction* action)
{
    auto* button = new QToolButton(parent);
    button->setDefaultAction(action);
    button->setIconSize(QSize(18, 18));
    return button;
}

}  // namespace

void MainWindow::buildTopBar()
{
    topBar = new QWidget(this);
    topBar->setObjectName(QStringLiteral("TopBar"));
    topBar->setAttribute(Qt::WA_StyledBackground);
    // The wheel passing over the bar never switches the tab or a drop-down of it.
    guardWheel(topBar);
    topBar->setFixedHeight(Theme::instance().metrics().topBarHeight - 6);
    auto* grid = new QGridLayout(topBar);
    grid->setContentsMargins(8, 0, 10, 0);
    grid->setHorizontalSpacing(12);

    QHBoxLayout* leftBox = nullptr;
    QWidget* left = barSide(topBar, 10, leftBox);
    auto* brand = new BrandButton(left);
    auto* menu = new QMenu(brand);
    brand->setMenu(menu);
    buildMainMenu(menu);
    mainMenu = menu;
    leftBox->addWidget(brand);
    titleLabel = new ElidedLabel(left);
    setRole(titleLabel, QStringLiteral("strong"));
    titleLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    titleLabel->setMinimumWidth(48);
    titleLabel->setMaximumWidth(320);
    leftBox->addWidget(titleLabel);
    hintLabel = new QLabel(left);
    setRole(hintLabel, QStringLiteral("hint"));
    hintLabel->setMinimumWidth(0);
    leftBox->addWidget(hintLabel);
    // The finish-variant bar joins here with its widget, and with it its two commands below.
    leftBox->addStretch(1);

    const QString project = trq("Проект");
    makeAction(trq("Новый вариант отделки (копия)"), QStringLiteral("stack-2"), {}, project, [this] {
        if (variantBar) variantBar->addVariant();
    });
    makeAction(trq("Сравнить варианты отделки"), QStringLiteral("columns-2"), {}, project, [this] {
        if (variantBar) variantBar->openCompare();
    });
    makeAction(trq("Расставить уголки, пороги и плинтус"), QStringLiteral("border-corner-square"), {}, trq("План"),
               [this] {
                   if (const model::Room* room = workspace->room())
                       workspace->run(cmd::api::Call{"profile.auto", {{"room", room->id}}}, QString(), true);
               });

    tabs = new WorkspaceTabs(topBar);
    const char* tooltips[] = {"План помещения (1)", "Развёртки стен (2)", nullptr, "Листы комплекта (4)", "Смета (5)"};
    const QString names[] = {trq("План"), trq("Развёртки"), QStringLiteral("3D"), trq("Листы"), trq("Смета")};
    for (int tab = 0; tab < 5; ++tab) {
        tabs->addTab(names[tab]);
        tabs->setTabToolTip(tab, tooltips[tab] ? trq(tooltips[tab]) : QStringLiteral("3D (3)"));
    }
    connect(tabs, &QTabBar::currentChanged, this, &MainWindow::onTabChanged);

    QHBoxLayout* rightBox = nullptr;
    QWidget* right = barSide(topBar, 6, rightBox);
    rightBox->addStretch(1);
    makePaletteButton(right);
    rightBox->addWidget(paletteButton);
    rightBox->addSpacing(6);
    undoButton = actionButton(right, undoAction);
    redoButton = actionButton(right, redoAction);
    rightBox->addWidget(undoButton);
    rightBox->addWidget(redoButton);
    downloadsButton = new DownloadsButton(right);
    connect(downloadsButton, &QToolButton::clicked, this, [this] { openDownloads({}); });
    rightBox->addWidget(downloadsButton);
    variantBar = new VariantBar(*workspace, right);
    rightBox->addWidget(variantBar);
    // Connected after the bar's own refresh, so that the fit sees the current variant's name.
    connect(workspace, &Workspace::documentChanged, this, &MainWindow::fitTopBar);
    connect(workspace, &Workspace::projectChanged, this, &MainWindow::fitTopBar);
    QToolButton* settings = actionButton(right, settingsAction);
    settings->setToolTip(trq("Настройки: вид, каталог фабрик, свои цены, салон  (Ctrl+,)"));
    rightBox->addWidget(settings);

    grid->addWidget(left, 0, 0);
    grid->addWidget(tabs, 0, 1, Qt::AlignHCenter | Qt::AlignBottom);
    grid->addWidget(right, 0, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    const int inset = Theme::instance().metrics().floatInset;
    setMenuWidget(new FloatPanel(topBar, QMargins(inset, inset, inset, inset)));
}

void MainWindow::fitTopBar()
{
    if (!variantBar || !paletteButton || !topBar) return;
    QWidget* right = paletteButton->parentWidget();
    QWidget* left = titleLabel->parentWidget();
    auto* grid = static_cast<QGridLayout*>(topBar->layout());
    // The sides share what the tabs leave equally, so the tabs stay in the middle; the right side
    // takes the widest of its forms that fits its share: the variant's name and the search field's
    // words go first.
    const QMargins margins = grid->contentsMargins();
    const int share = (topBar->width() - margins.left() - margins.right() - tabs->sizeHint().width() -
                       2 * grid->horizontalSpacing()) / 2;
    const auto fits = [&](bool narrow, bool compact) {
        variantBar->setNarrow(narrow);
        setSearchCompact(compact);
        right->layout()->activate();
        return right->layout()->sizeHint().width() <= share;
    };
    if (!fits(false, false) && !fits(true, false)) fits(true, true);
    shortenTopBarTexts(topBar->width() - margins.left() - margins.right() - tabs->sizeHint().width() -
                       2 * grid->horizontalSpacing() - left->layout()->minimumSize().width());
    // Neither side is ever given less than its controls need: the tabs move aside instead.
    left->setMinimumWidth(left->layout()->minimumSize().width());
    right->setMinimumWidth(right->layout()->minimumSize().width());
    grid->activate();
}

void MainWindow::shortenTopBarTexts(int room)
{
    // A command button of the right side shows its text where its icon is missing; those texts go
    // back whole first, and where the side then needs more than the room the tabs and the left side
    // leave it, they are shortened with «…» (the whole text stays in the tooltip), so that no button
    // is cut by the bar's edge or pushed out of it.
    QWidget* right = paletteButton->parentWidget();
    std::vector<QToolButton*> texts;
    for (QToolButton* button : right->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        QAction* action = button->defaultAction();
        if (!action) continue;
        if (button->text() != action->iconText()) button->setText(action->iconText());
        if (button->icon().isNull() && !button->text().isEmpty()) texts.push_back(button);
    }
    right->layout()->activate();
    int over = right->layout()->minimumSize().width() - room;
    const QChar ellipsis(0x2026);
    while (over > 0) {
        // A letter at a time from the longest text, so that each keeps as much of itself as it can.
        QToolButton* longest = nullptr;
        for (QToolButton* button : texts)
            if (button->text().size() > 2 && (!longest || button->fontMetrics().horizontalAdvance(button->text()) >
                                                              longest->fontMetrics().horizontalAdvance(longest->text())))
                longest = button;
        if (!longest) break;
        const int before = longest->sizeHint().width();
        QString text = longest->text();
        if (text.endsWith(ellipsis)) text.chop(1);
        text.chop(1);
        longest->setText(text.trimmed() + ellipsis);
        over -= before - longest->sizeHint().width();
    }
    right->layout()->activate();
}

void MainWindow::setSearchCompact(bool compact)
{
    for (QLabel* label : paletteButton->findChildren<QLabel*>())
        if (label->property("role").isValid()) label->setVisible(!compact);
    const int wide = paletteButton->layout()->minimumSize().width();
    paletteButton->setMinimumWidth(compact ? 34 : std::max(216, wide));
    paletteButton->setMaximumWidth(compact ? 34 : std::max(260, wide));
}

void MainWindow::makePaletteButton(QWidget* parent)
{
    paletteButton = new QPushButton(parent);
    paletteButton->setProperty("variant", QStringLiteral("search"));
    paletteButton->setCursor(Qt::PointingHandCursor);
    paletteButton->setMinimumWidth(216);
    paletteButton->setMaximumWidth(260);
    paletteButton->setFixedHeight(28);
    paletteButton->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    paletteButton->setToolTip(trq("Командная палитра (Ctrl+K): любое действие по названию"));
    connect(paletteButton, &QPushButton::clicked, this, [this] { openCommandPalette({}); });
    auto* box = new QHBoxLayout(paletteButton);
    box->setContentsMargins(10, 0, 5, 0);
    box->setSpacing(8);
    auto* icon = new QLabel(paletteButton);
    auto* text = new QLabel(trq("Команда или поиск"), paletteButton);
    setRole(text, QStringLiteral("hint"));
    auto* key = new QLabel(QStringLiteral("Ctrl K"), paletteButton);
    setRole(key, QStringLiteral("kbd"));
    key->setFixedHeight(18);
    box->addWidget(icon);
    box->addWidget(text, 1);
    box->addWidget(key);
    for (QLabel* label : {icon, text, key}) label->setAttribute(Qt::WA_TransparentForMouseEvents);
    setIconPicture(icon, QStringLiteral("search"), 14, [] { return Theme::instance().palette().muted; });
    // The palette opens from here once it is filled with the window's commands.
}

}  // namespace qor::ui
