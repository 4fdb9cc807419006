#pragma once
// The window shown while the program starts: the brand's intro, what is being done and an endless
// progress stripe, until the main window is up.

#include <QElapsedTimer>
#include <QWidget>

class QTimer;

namespace qor::ui {

/// The start-up splash; it deletes itself when `finish` has closed it.
class Splash : public QWidget {
    Q_OBJECT
public:
    Splash();
    /// Raises the splash, keeps it up until 900 ms after its construction and fades it out (with
    /// motion off: closes it at once). Called once, after the main window is shown.
    void finish();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer* frameTimer_;
    QElapsedTimer clock_;
};

}  // namespace qor::ui
