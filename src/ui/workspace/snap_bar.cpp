/*
 * Shows the drawing aids as toggle buttons and switches them by click, menu or window shortcut.
 * The state itself lives in the shared SnapState: each way of switching copies its settings,
 * changes the copy and hands it to set(), and the changed signal brings the buttons up to date
 * through refresh(). The buttons therefore hold no state of their own. SnapToggle values index the
 * button array and the lists of flags, so their orders must agree. The constructor has to create
 * all five toggles before it hides some of them and calls refresh(), which reads every slot.
 */
#include "ui/workspace/snap_bar.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QMenu>
#include <QShortcut>
#include <QToolButton>

#include "ui/kit/icons.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

// Works on its own copy, so nothing takes effect until the caller passes the result to
// SnapState::set.
SnapSettings toggled(SnapSettings s, SnapToggle toggle)
{
    switch (toggle) {
    case SnapToggle::Osnap: s.osnap = !s.osnap; break;
    case SnapToggle::Ortho:
        s.ortho = !s.ortho;
        // Only switching on clears the other aid. With polar on, flipping ortho gives ortho alone;
        // flipping it again leaves both off, and polar doesn't come back.
        if (s.ortho) s.polar = false;
        break;
    case SnapToggle::Polar:
        s.polar = !s.polar;
        if (s.polar) s.ortho = false;
        break;
    case SnapToggle::Tracking: s.tracking = !s.tracking; break;
    case SnapToggle::Grid: s.grid = !s.grid; break;
    }
    return s;
}

QString stepNumber(double step) { return shortDecimalQ(step, 3); }

QString stepText(double step) { return stepNumber(step) + QStringLiteral("°"); }

SnapBar::SnapBar(QMainWindow* window, QWidget* parent) : QWidget(parent), window_(window)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    addToggle(trq("Привязка"), "magnet",
              trq("Объектные привязки — F3. Удерживайте Alt (при черчении и Shift), чтобы временно отключить.\n"
                  "Правый щелчок или ▾ — какие привязки активны"),
              SnapToggle::Osnap);
    addToggle(trq("Орто"), "border-corner-square",
              trq("Ортогонально: только 0°, 90°, 180°, 270° от предыдущей точки — F8"), SnapToggle::Ortho);
    addToggle(trq("Полярное"), "angle",
              trq("Полярное отслеживание: притяжение к углам с заданным шагом — F10.\nПравый щелчок — шаг угла"),
              SnapToggle::Polar);
    addToggle(trq("Трекинг"), "crosshair",
              trq("Трекинг: пунктирные линии по горизонтали и вертикали от точек, на которые\nвы навели курсор — F11"),
              SnapToggle::Tracking);
    addToggle(trq("Сетка"), "grid-dots", trq("Сетка: шаг 10 мм, когда рядом нет объекта для привязки"),
              SnapToggle::Grid);
    menu_ = new QMenu(this);
    // The menu is filled each time it is about to open, whether from the arrow or by a right
    // click, so its check marks match the settings of that moment.
    connect(menu_, &QMenu::aboutToShow, this, &SnapBar::fillMenu);
    auto* more = new QToolButton(this);
    setIcon(more, QStringLiteral("chevron-down"));
    more->setProperty("noArrow", true);
    more->setProperty("toggle", true);
    more->setIconSize(QSize(12, 12));
    more->setFocusPolicy(Qt::NoFocus);
    more->setPopupMode(QToolButton::InstantPopup);
    more->setMenu(menu_);
    more->setToolTip(trq("Орто, полярное, трекинг, сетка и виды привязок"));
    // The object snap toggle was added first and has index 0, so index 1 puts the arrow directly
    // beside it.
    layout->insertWidget(1, more);
    // Only the object snap toggle and the menu show; the others follow the state, hidden.
    for (SnapToggle t : {SnapToggle::Ortho, SnapToggle::Polar, SnapToggle::Tracking, SnapToggle::Grid})
        toggleButton(t)->hide();
    for (SnapToggle t : {SnapToggle::Osnap, SnapToggle::Polar}) {
        QToolButton* button = toggleButton(t);
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        // The signal reports the position in the button's own coordinates, while exec() needs
        // global ones.
        connect(button, &QWidget::customContextMenuRequested, this,
                [this, button](const QPoint& at) { menu_->exec(button->mapToGlobal(at)); });
    }
    installShortcuts();
    connect(&SnapState::instance(), &SnapState::changed, this, &SnapBar::refresh);
    // The signal only reports later changes, so the initial state has to be shown once by hand.
    refresh();
}

QToolButton* SnapBar::addToggle(const QString& text, const QString& iconName, const QString& tooltip, SnapToggle toggle)
{
    auto* button = new QToolButton(this);
    button->setText(text);
    setIcon(button, iconName);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setToolTip(tooltip);
    button->setCheckable(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    button->setProperty("toggle", true);
    // Uses clicked and not toggled, because the setChecked calls in refresh() emit toggled as well
    // and would switch the settings again.
    connect(button, &QToolButton::clicked, this,
            [toggle] { SnapState::instance().set(toggled(SnapState::instance().settings, toggle)); });
    layout()->addWidget(button);
    toggles_[static_cast<std::size_t>(toggle)] = button;
    return button;
}

void SnapBar::refresh()
{
    const SnapSettings& s = SnapState::instance().settings;
    // The flags must stand in the order of SnapToggle, since position i is shown on toggles_[i];
    // shortcutToggle keeps the same list.
    const std::array<bool, 5> on = {s.osnap, s.ortho, s.polar, s.tracking, s.grid};
    for (std::size_t i = 0; i < on.size(); ++i) toggles_[i]->setChecked(on[i]);
    QToolButton* polar = toggleButton(SnapToggle::Polar);
    // While polar is on, its button carries the step beside the icon, such as "45°"; when off it
    // returns to the icon alone.
    polar->setText(s.polar ? stepText(s.polarStep) : trq("Полярное"));
    polar->setToolButtonStyle(s.polar ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
}

void SnapBar::installShortcuts()
{
    auto add = [this](Qt::Key key, const std::function<void()>& run) {
        // The shortcut belongs to the main window rather than to a button, so it works although
        // most toggles are hidden. The bar is the connection's context object, so the handler is
        // not called once the bar is gone.
        auto* shortcut = new QShortcut(QKeySequence(key), window_);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, run);
    };
    add(Qt::Key_F3, [this] { shortcutToggle(SnapToggle::Osnap, "Привязки включены (F3)", "Привязки выключены (F3)"); });
    add(Qt::Key_F8, [this] {
        // Under the select tool F8 belongs to the warning navigation.
        const auto* ws = window_->findChild<Workspace*>();
        auto* next = window_->findChild<QAction*>(QStringLiteral("nextWarning"));
        // All three conditions are needed: without a workspace, with another tool active or
        // without the action, F8 falls through to ortho. When the warning action runs, ortho stays
        // as it was.
        if (ws && ws->tool == 0 && next) {
            next->trigger();
            return;
        }
        shortcutToggle(SnapToggle::Ortho, "Орто включено (F8)", "Орто выключено (F8)");
    });
    add(Qt::Key_F10, [this] {
        shortcutToggle(SnapToggle::Polar, "Полярное отслеживание включено (F10)", "Полярное отслеживание выключено (F10)");
    });
    add(Qt::Key_F11, [this] { shortcutToggle(SnapToggle::Tracking, "Трекинг включён (F11)", "Трекинг выключен (F11)"); });
}

void SnapBar::shortcutToggle(SnapToggle toggle, const char* onText, const char* offText)
{
    SnapState& state = SnapState::instance();
    state.set(toggled(state.settings, toggle));
    // Read after set(), so the message names the state just reached.
    const SnapSettings& s = state.settings;
    const std::array<bool, 5> on = {s.osnap, s.ortho, s.polar, s.tracking, s.grid};
    // The switch has already been made at this point; without a workspace only the message is
    // dropped.
    if (auto* ws = window_->findChild<Workspace*>())
        Q_EMIT ws->message(trq(on[static_cast<std::size_t>(toggle)] ? onText : offText), 0);
}

}  // namespace qor::ui
