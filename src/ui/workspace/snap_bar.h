#pragma once
// The status-bar control of the drawing aids: a toggle for the object snaps, a menu with everything
// else, and the window shortcuts F3, F8, F10 and F11 that switch the aids from anywhere in the main
// window and say so in the status line.

#include <array>

#include <QString>
#include <QWidget>

#include "ui/kit/snap_state.h"

class QMainWindow;
class QMenu;
class QToolButton;

namespace qor::ui {

/// The five switches of the bar, in its order.
enum class SnapToggle : int { Osnap = 0, Ortho = 1, Polar = 2, Tracking = 3, Grid = 4 };

/// The settings with the switch flipped; turning ortho or polar on turns the other off.
SnapSettings toggled(SnapSettings settings, SnapToggle toggle);
/// A polar step in the shortest general form: "45", "22.5".
QString stepNumber(double step);
/// The step with its degree sign: "45°".
QString stepText(double step);

/// The snap toggles, their menu and the window shortcuts.
class SnapBar : public QWidget {
    Q_OBJECT
public:
    SnapBar(QMainWindow* window, QWidget* parent = nullptr);
    /// Shows the current state on the toggles.
    void refresh();
    /// Fills the menu anew from the current state.
    void fillMenu();
    /// Asks for an own polar step; when applied polar is on, ortho off.
    void askPolarStep();
    QToolButton* toggleButton(SnapToggle toggle) const { return toggles_[static_cast<std::size_t>(toggle)]; }
    QMenu* menu() const { return menu_; }

private:
    QToolButton* addToggle(const QString& text, const QString& iconName, const QString& tooltip, SnapToggle toggle);
    void installShortcuts();
    /// Runs the key's switch and posts its on or off message.
    void shortcutToggle(SnapToggle toggle, const char* onText, const char* offText);

    QMainWindow* window_;
    std::array<QToolButton*, 5> toggles_{};
    QMenu* menu_ = nullptr;
};

}  // namespace qor::ui
