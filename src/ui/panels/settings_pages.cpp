// The settings pages "Вид", "Свои цены", "Салон" and "Обновления".

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/translation.h"
#include "desktop/session/session.h"
#include "platform/build_info.h"
#include "ui/cloud/update_settings.h"
#include "ui/kit/chrome_dialog.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/icons.h"
#include "ui/kit/theme.h"
#include "ui/panels/settings_window.h"
#include "ui/tr_qt.h"
#include "ui/ui_scale.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

/// A row of checkable buttons in an exclusive group, ending with a stretch.
QHBoxLayout* choiceRow(QVBoxLayout* content)
{
    // Only the empty row is made here. Each caller makes its own QButtonGroup, adds its buttons
    // and then closes the row with the stretch that keeps the buttons to the left. The row enters
    // `content` at once, so whatever a caller adds to `content` afterwards stands below the
    // buttons, even when the buttons themselves come later.
    auto* row = new QHBoxLayout;
    row->setSpacing(Theme::instance().metrics().spaceS);
    content->addLayout(row);
    return row;
}

/// The hidden restart hint and button under a choice row; the button asks for a restart.
std::pair<QLabel*, QPushButton*> restartLine(SettingsWindow* window, QWidget* page, QVBoxLayout* content,
                                             const QString& text)
{
    QLabel* hint = roleLabel(text, QStringLiteral("hint"), page);
    auto* restart = new QPushButton(trq("Перезапустить"), page);
    // With the Maximum policy the button keeps to its natural width; otherwise the column would
    // stretch it across the whole page.
    restart->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // Hidden explicitly, so showing the page does not bring the two widgets up with it. They
    // appear only when a choice handler calls setVisible(true) on the returned pointers.
    hint->hide();
    restart->hide();
    content->addWidget(hint);
    content->addWidget(restart);
    QObject::connect(restart, &QPushButton::clicked, window, &SettingsWindow::restartRequested);
    // Both widgets belong to `page`; the caller may capture the raw pointers in handlers of
    // buttons that live on the same page.
    return {hint, restart};
}

/// A check box of a boolean setting with its hint below.
QCheckBox* settingCheck(QWidget* page, QVBoxLayout* content, const QString& text, const char* key, bool fallback,
                        const QString& hint)
{
    auto* box = new QCheckBox(text, page);
    // A key that was never stored gives `fallback`. The state is set before the caller connects to
    // `toggled`, so building the page reports no change. The box only reads the setting: storing a
    // new value is up to whoever handles the toggle.
    box->setChecked(QSettings().value(QLatin1String(key), fallback).toBool());
    content->addWidget(box);
    content->addWidget(roleLabel(hint, QStringLiteral("hint"), page));
    return box;
}

}  // namespace

QWidget* SettingsWindow::buildViewPage()
{
    // settingsPage() fills `content` with the column inside the scroll area. The sections are
    // stacked in the order of the calls below, because each one appends to the end of that column.
    QVBoxLayout* content = nullptr;
    QWidget* page = settingsPage(trq("Вид"), trq("Оформление окна. Тему можно сменить и в командной палитре (Ctrl+K)."),
                                 content);
    buildLanguageSection(content);
    buildThemeSection(content);
    buildScaleSection(content);
    buildChecks(content);
    // Takes up the spare height, so the sections stay together at the top instead of spreading out
    // in a tall window.
    content->addStretch(1);
    return page;
}

void SettingsWindow::buildLanguageSection(QVBoxLayout* content)
{
    // `content` is the top layout of the widget inside the scroll area, so this is that inner
    // widget and not the page with the title. The controls made here scroll along with it.
    QWidget* page = content->parentWidget();
    const Theme::Metrics& m = Theme::instance().metrics();
    content->addWidget(roleLabel(trq("Язык"), QStringLiteral("caption"), page));
    QHBoxLayout* row = choiceRow(content);
    auto* group = new QButtonGroup(page);
    const QString running = QString::fromStdString(currentLanguage());
    // Made before the loop because every button's handler captures the two pointers. The text
    // starts empty and is filled in on a click.
    const auto line = restartLine(this, page, content, QString());
    QLabel* const hint = line.first;
    QPushButton* const restart = line.second;
    for (const LanguageEntry& language : languages()) {
        auto* button = new QToolButton(page);
        button->setText(QString::fromStdString(language.name));
        button->setCheckable(true);
        button->setMinimumSize(4 * m.rowHeight, m.rowHeight);
        const QString code = QString::fromStdString(language.code);
        // Compared with the language the program is running in, not with the stored setting: after
        // a choice that still waits for a restart, the checked button is the running language.
        button->setChecked(code == running);
        group->addButton(button);
        row->addWidget(button);
        // `clicked` comes from the user and not from setChecked(), so nothing is stored while the
        // page is built. Choosing another language stores its code and shows the restart line;
        // going back to the running one stores that code again and hides the line, as there is
        // nothing left to restart for. All captures are copies, so they outlive the loop and this
        // method.
        connect(button, &QToolButton::clicked, this, [code, running, hint, restart] {
            QSettings().setValue(QStringLiteral("language"), code);
            const bool other = code != running;
            hint->setText(other ? trq("Язык сменится после перезапуска программы. Открытый проект откроется снова.")
                                : QString());
            hint->setVisible(other);
            restart->setVisible(other);
        });
    }
    row->addStretch(1);
    content->addSpacing(m.spaceS);
}

void SettingsWindow::buildThemeSection(QVBoxLayout* content)
{
    QWidget* page = content->parentWidget();
    const Theme::Metrics& m = Theme::instance().metrics();
    content->addWidget(roleLabel(trq("Тема"), QStringLiteral("caption"), page));
    QHBoxLayout* row = choiceRow(content);
    themeGroup = new QButtonGroup(this);
    const QString stored = QSettings().value(QStringLiteral("theme"), QStringLiteral("system")).toString();
    // Each entry holds an icon name, the label to translate and the word kept under the "theme"
    // setting. The order matters: the position becomes the button's id, which `themeChosen` sends
    // out as 0, 1 or 2 and which is also looked up by Theme's mode().
    const std::tuple<const char*, const char*, const char*> themes[] = {
        {"device-desktop", "Как в системе", "system"}, {"sun", "Светлая", "light"}, {"moon", "Тёмная", "dark"}};
    int id = 0;
    for (const auto& [iconName, text, word] : themes) {
        auto* button = new QToolButton(page);
        setIcon(button, QLatin1String(iconName));
        button->setText(trq(text));
        button->setCheckable(true);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(m.spaceS + m.iconSize, m.spaceS + m.iconSize));
        // Evaluated from left to right, so the height is two and a half rows: a rowHeight of 32
        // gives 160 / 2 = 80. Written with 5 / 2 first, the factor would drop to 2.
        button->setMinimumSize(4 * m.rowHeight, m.rowHeight * 5 / 2);
        // A stored word that matches none of the three leaves the row with no button checked.
        button->setChecked(stored == QLatin1String(word));
        themeGroup->addButton(button, id++);
        row->addWidget(button);
    }
    row->addStretch(1);
    // Nothing is stored or applied here; the click only sends the id on as `themeChosen`.
    // `idClicked` answers to clicks alone, so the setChecked() in the handler below cannot send
    // the choice round again.
    connect(themeGroup, &QButtonGroup::idClicked, this, &SettingsWindow::themeChosen);
    // The theme can also be switched from the window's menu while this window lives: the row shows
    // the theme in force, not the one that was in force when the page was built.
    connect(&Theme::instance(), &Theme::changed, themeGroup, [group = themeGroup] {
        // button() gives null for an id that is not in the group, hence the test. Checking one
        // button unchecks the previous one, as the group is exclusive. The group is also the
        // context object of the connection, so the handler goes away together with the pointer it
        // captured.
        if (QAbstractButton* shown = group->button(Theme::instance().mode())) shown->setChecked(true);
    });
    content->addSpacing(m.spaceS);
}

void SettingsWindow::buildScaleSection(QVBoxLayout* content)
{
    QWidget* page = content->parentWidget();
    const Theme::Metrics& m = Theme::instance().metrics();
    content->addWidget(roleLabel(trq("Размер интерфейса"), QStringLiteral("caption"), page));
    QHBoxLayout* row = choiceRow(content);
    auto* group = new QButtonGroup(page);
    // The value at the time the page is built. It decides which button starts checked, and later
    // choices are compared with it to tell whether a restart is needed.
    const QString built = uiScaleSetting();
    const std::pair<QString, QString> scales[] = {{QStringLiteral("auto"), trq("Авто")},
                                                  {QStringLiteral("100"), QStringLiteral("100 %")},
                                                  {QStringLiteral("115"), QStringLiteral("115 %")},
                                                  {QStringLiteral("125"), QStringLiteral("125 %")},
                                                  {QStringLiteral("150"), QStringLiteral("150 %")}};
    // The buttons are kept because they are connected only after the restart line exists, and that
    // line has to stand below the explanation of "Авто". The vector follows the order of `scales`,
    // so index i means the same choice in both.
    std::vector<QToolButton*> buttons;
    for (const auto& [value, text] : scales) {
        auto* button = new QToolButton(page);
        button->setText(text);
        button->setCheckable(true);
        button->setMinimumSize(2 * m.rowHeight, m.rowHeight);
        button->setChecked(value == built);
        group->addButton(button);
        row->addWidget(button);
        buttons.push_back(button);
    }
    row->addStretch(1);
    content->addWidget(roleLabel(trq("«Авто» укрупняет окно на больших мониторах (2K и 4K) при малом масштабе Windows."),
                                 QStringLiteral("hint"), page));
    // Unlike the language section, the text never changes, so it is given once and the handlers
    // only show or hide it.
    const auto line = restartLine(
        this, page, content, trq("Размер сменится после перезапуска программы. Открытый проект откроется снова."));
    QLabel* const hint = line.first;
    QPushButton* const restart = line.second;
    for (std::size_t i = 0; i < buttons.size(); ++i)
        connect(buttons[i], &QToolButton::clicked, this, [value = scales[i].first, built, hint, restart] {
            // With "100" at the time of building, a click on "125" stores "125" and shows the hint
            // and the button; a click on "100" then stores "100" and hides both. The value is
            // stored at once, whether or not the user restarts.
            QSettings().setValue(QStringLiteral("ui/scale"), value);
            hint->setVisible(value != built);
            restart->setVisible(value != built);
        });
    content->addSpacing(m.spaceS);
}

void SettingsWindow::buildChecks(QVBoxLayout* content)
{
    QWidget* page = content->parentWidget();
    const int gap = Theme::instance().metrics().spaceS;
    // The check box is kept in a member, unlike the two below. Its toggle is only passed on as a
    // signal; this page does not write "assistant/enabled" itself.
    assistant = settingCheck(page, content, trq("Подсказки помощника"), "assistant/enabled", true,
                             trq("Плашка внизу плана предлагает следующий шаг: выровнять подрезки, закрыть контур, "
                                 "заменить плитку."));
    connect(assistant, &QCheckBox::toggled, this, &SettingsWindow::assistantToggled);
    content->addSpacing(gap);
    QCheckBox* colours = settingCheck(
        page, content, trq("Плитка на листах — своим цветом"), "sheets/tileColors", false,
        trq("Каждая плитка залита светлым тоном своего цвета, подрезки светлее, узкие — красным. Без галочки цвет "
            "показывает целые и подрезки — так удобнее прорабу."));
    // Passed on as a signal too, without writing "sheets/tileColors" here.
    connect(colours, &QCheckBox::toggled, this, &SettingsWindow::sheetTileColorsToggled);
    content->addSpacing(gap);
    QCheckBox* motion = settingCheck(page, content, trq("3D: упрощать вид, пока камера движется"),
                                     "view3d/simplifyInMotion", false,
                                     trq("Для слабой и встроенной графики: при вращении и сдвиге — без мягких теней в "
                                         "углах, остановили камеру — полное качество."));
    connect(motion, &QCheckBox::toggled, this, [this](bool on) {
        // This box writes its own setting, and does so before the signal, so a slot that reads the
        // setting already finds the new value.
        QSettings().setValue(QStringLiteral("view3d/simplifyInMotion"), on);
        Q_EMIT simplifyInMotionToggled(on);
    });
}

QWidget* SettingsWindow::buildPricesPage()
{
    QVBoxLayout* content = nullptr;
    QWidget* page = settingsPage(trq("Свои цены"),
                                 trq("Цена салона вместо цены фабрики: правой кнопкой по карточке в каталоге → «Своя "
                                     "цена» или кнопка с чеком под каталогом. Хранится по фабрике и артикулу, поэтому "
                                     "переживает обновление пакета."),
                                 content);
    // Left empty here; refresh() writes the text and the role. The constructor therefore has to
    // build this page before its first refresh().
    pricesSummary = roleLabel(QString(), QStringLiteral("value"), page);
    content->addWidget(pricesSummary);
    auto* row = new QHBoxLayout;
    auto* reset = new QPushButton(trq("Сбросить все свои цены"), page);
    reset->setProperty("variant", QStringLiteral("danger"));
    setIcon(reset, QStringLiteral("trash"));
    connect(reset, &QPushButton::clicked, this, &SettingsWindow::resetOwnPrices);
    row->addWidget(reset);
    row->addStretch(1);
    content->addLayout(row);
    content->addStretch(1);
    return page;
}

void SettingsWindow::resetOwnPrices()
{
    desktop::Session& session = workspace->session;
    // Without own prices there is nothing to reset, so not even the question is asked.
    if (session.ownPriceCount() == 0) return;
    if (!ChromeDialog::confirm(this, trq("Сбросить свои цены?"),
                               trq("Во всех позициях вернутся цены пакетов фабрик. Отменить нельзя."), trq("Сбросить"),
                               true))
        return;
    std::string error;
    // On success notifyCatalogChanged() emits `catalogChanged`, which runs refresh() and brings
    // the summary up to date. On failure no change is announced: the summary stays as it was and
    // the cause is shown through the workspace.
    if (session.resetPrices(error)) notifyCatalogChanged(trq("Свои цены сброшены — в смете цены фабрик"));
    else workspace->tellWriteFailed(trq1("Цены не сброшены: %1", QString::fromStdString(error)));
}

QWidget* SettingsWindow::buildSalonPage()
{
    QVBoxLayout* content = nullptr;
    QWidget* page = settingsPage(
        trq("Салон"),
        trq("Реквизиты, логотип, подпись, срок КП и расценки работ. Попадают в КП, в штамп листов и в работы сметы."),
        content);
    salonSummary = roleLabel(QString(), QStringLiteral("value"), page);
    // refresh() sets the salon's name in bold with markup, so the format is fixed to rich text.
    // Any text put into this label has to be HTML-escaped first.
    salonSummary->setTextFormat(Qt::RichText);
    content->addWidget(salonSummary);
    auto* row = new QHBoxLayout;
    auto* open = new QPushButton(trq("Реквизиты и расценки…"), page);
    open->setProperty("variant", QStringLiteral("primary"));
    setIcon(open, QStringLiteral("building-store"));
    // The page only asks for the details to be opened; the editing is left to whoever handles
    // `salonRequested`.
    connect(open, &QPushButton::clicked, this, &SettingsWindow::salonRequested);
    row->addWidget(open);
    row->addStretch(1);
    content->addLayout(row);
    content->addStretch(1);
    return page;
}

QWidget* SettingsWindow::buildUpdatesPage()
{
    QVBoxLayout* content = nullptr;
    QWidget* page = settingsPage(
        trq("Обновления"), trq("Новая версия ставится одним нажатием; проекты, каталог и настройки остаются на месте."),
        content);
    // The empty subtitle makes settingsCard() leave out its hint line, so the two lines added
    // below come directly under the program's name.
    QFrame* card = settingsCard(QStringLiteral("download"),
                                trq1("QORVANE 3D %1", QCoreApplication::applicationVersion()), QString(), page);
    // Relies on the layout settingsCard() builds: item 0 of the row is the icon, item 1 the column
    // of texts. The casts are not checked, so a change of order or of layout type there has to be
    // repeated here; at a position that holds a widget, layout() would return null.
    auto* row = static_cast<QHBoxLayout*>(card->layout());
    auto* texts = static_cast<QVBoxLayout*>(row->itemAt(1)->layout());
    auto* build = new ElidedLabel(card);
    build->setProperty("role", QStringLiteral("hint"));
    build->setFullText(trq1("Сборка %1", QString::fromLatin1(platform::buildId())));
    texts->addWidget(build);
    // Only created here; refresh() fills in the time of the last check and uses the pointer
    // without a test.
    lastCheck = new ElidedLabel(card);
    lastCheck->setProperty("role", QStringLiteral("hint"));
    texts->addWidget(lastCheck);
    auto* check = new QPushButton(trq("Проверить сейчас"), card);
    check->setProperty("variant", QStringLiteral("primary"));
    check->setMinimumHeight(Theme::instance().metrics().rowHeight);
    connect(check, &QPushButton::clicked, this, &SettingsWindow::updatesRequested);
    // Comes after the texts, whose column has stretch 1, and so ends up at the right edge of the
    // card.
    row->addWidget(check, 0, Qt::AlignVCenter);
    content->addWidget(card);
    auto* automatic = new QCheckBox(trq("Проверять автоматически: при запуске и раз в 3 часа"), page);
    // Set before the connection is made, so showing the stored state does not write it back.
    automatic->setChecked(updateAuto());
    connect(automatic, &QCheckBox::toggled, this, [](bool on) { setUpdateAuto(on); });
    content->addWidget(automatic);
    content->addStretch(1);
    return page;
}

}  // namespace qor::ui
