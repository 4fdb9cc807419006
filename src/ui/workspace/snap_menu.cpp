// The snap bar's menu: the drawing aids, the object snap kinds and the polar step.

#include <cmath>

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "ui/kit/chrome_dialog.h"
#include "ui/tr_qt.h"
#include "ui/workspace/snap_bar.h"

namespace qor::ui {

namespace {

void addHeader(QMenu* menu, const QString& text)
{
    QAction* header = menu->addAction(text);
    // Disabled, so the entry can't be chosen and serves purely as a title.
    header->setEnabled(false);
    QFont font = header->font();
    font.setWeight(QFont::DemiBold);
    header->setFont(font);
}

QAction* addCheck(QMenu* menu, const QString& text, bool checked, const std::function<void(SnapSettings&)>& change)
{
    QAction* action = menu->addAction(text);
    action->setCheckable(true);
    action->setChecked(checked);
    QObject::connect(action, &QAction::triggered, menu, [change] {
        // The settings are read when the entry is chosen, not when the menu was filled, so a
        // change applies to the current state and leaves the other fields alone.
        SnapSettings next = SnapState::instance().settings;
        change(next);
        SnapState::instance().set(next);
    });
    return action;
}

// Polar on at the step, ortho off: what every choice of a step does.
void polarAt(SnapSettings& s, double step)
{
    // Sets rather than flips, so choosing the step already in use keeps polar on.
    s.ortho = false;
    s.polar = true;
    s.polarStep = step;
}

}  // namespace

void SnapBar::fillMenu()
{
    // Removes the entries of the previous opening, which would otherwise pile up.
    menu_->clear();
    const SnapSettings s = SnapState::instance().settings;
    // Makes a change function for addCheck out of a switch; going through toggled() keeps ortho
    // and polar exclusive here too.
    auto flip = [](SnapToggle t) { return [t](SnapSettings& next) { next = toggled(next, t); }; };
    addHeader(menu_, trq("Черчение"));
    addCheck(menu_, trq("Орто  (F8)"), s.ortho, flip(SnapToggle::Ortho));
    addCheck(menu_, trq1("Полярное %1°  (F10)", stepNumber(s.polarStep)), s.polar, flip(SnapToggle::Polar));
    addCheck(menu_, trq("Трекинг  (F11)"), s.tracking, flip(SnapToggle::Tracking));
    addCheck(menu_, trq("Сетка 10 мм"), s.grid, flip(SnapToggle::Grid));
    menu_->addSeparator();
    addHeader(menu_, trq("Объектные привязки (F3)"));
    for (const desktop::SnapKind kind : desktop::allSnapKinds()) {
        const auto bit = static_cast<std::uint32_t>(kind);
        // Each kind is one bit of the mask, and choosing the entry flips just that bit: with kinds
        // 5, the entry of bit 4 is checked and choosing it leaves 1.
        addCheck(menu_, QString::fromStdString(desktop::snapKindName(kind)), (s.kinds & bit) != 0,
                 [bit](SnapSettings& next) { next.kinds ^= bit; });
    }
    QAction* all = menu_->addAction(trq("Включить все"));
    connect(all, &QAction::triggered, this, [] {
        SnapSettings next = SnapState::instance().settings;
        // 511 sets the nine lowest bits. Unlike the entries for single kinds, this one also
        // switches the object snaps on.
        next.kinds = 511;
        next.osnap = true;
        SnapState::instance().set(next);
    });
    menu_->addSeparator();
    addHeader(menu_, trq("Шаг полярного угла (F10)"));
    auto* steps = new QActionGroup(menu_);
    steps->setExclusive(true);
    bool preset = false;
    for (const double step : {90.0, 45.0, 30.0, 15.0}) {
        // The step is a floating point number, so it is compared with a tolerance.
        const bool checked = std::abs(s.polarStep - step) < 1e-6;
        preset = preset || checked;
        steps->addAction(addCheck(menu_, stepText(step), checked, [step](SnapSettings& next) { polarAt(next, step); }));
    }
    // A step outside the four presets, such as 22.5, checks this entry and appears in its text, so
    // one entry of the group is always marked.
    QAction* own = menu_->addAction(preset ? trq("Свой шаг…") : trq1("Свой шаг: %1°…", stepNumber(s.polarStep)));
    own->setCheckable(true);
    own->setChecked(!preset);
    steps->addAction(own);
    connect(own, &QAction::triggered, this, &SnapBar::askPolarStep);
}

void SnapBar::askPolarStep()
{
    double step = SnapState::instance().settings.polarStep;
    // The dialog starts from the current step; if it returns false, neither the step nor polar or
    // ortho changes.
    if (!ChromeDialog::askNumber(this, trq("Шаг полярного угла"), trq("Шаг, градусы"), step, 1, 90, 1)) return;
    // Read anew after the dialog, so that other settings changed while it was open are not
    // overwritten.
    SnapSettings next = SnapState::instance().settings;
    polarAt(next, step);
    SnapState::instance().set(next);
}

}  // namespace qor::ui
