#pragma once
// Progress of long operations that run on the GUI thread: the scope an operation keeps on its stack,
// silent for its first 250 ms, then announcing the work and its steps through the workspace and
// telling the operation when the user asked to cancel; and the status-bar slot that shows it.

#include <cstdint>
#include <functional>

#include <QString>
#include <QWidget>

class QLabel;
class QToolButton;

namespace qor::ui {

namespace brand {
class MarkView;
}

class Workspace;

/// The progress of one long operation; the destructor ends the work on every way out.
class WorkScope {
public:
    /// `nowMs` is a monotonic clock in milliseconds; empty: the scope's own elapsed timer.
    WorkScope(Workspace* workspace, QString title, std::function<std::int64_t()> nowMs = {});
    ~WorkScope();
    WorkScope(const WorkScope&) = delete;
    WorkScope& operator=(const WorkScope&) = delete;

    /// Reports a step once 250 ms have passed and lets events through for at most 20 ms; false
    /// when the user asked to cancel.
    bool step(int done, int total);
    bool cancelled() const;

private:
    Workspace* workspace_;
    std::function<std::int64_t()> clock_;
    std::int64_t startMs_ = 0;
    QString title_;
    bool started_ = false;
};

/// The status-bar slot of the running operation: the busy mark, its title, a bar and a cancel button.
class WorkSlot : public QWidget {
    Q_OBJECT
public:
    WorkSlot(Workspace* workspace, QWidget* parent = nullptr);
    /// done / total, or −1 when no total was reported.
    double fraction() const;
    bool busy() const { return busy_; }
    QToolButton* cancelButton() const { return cancel_; }
    /// The track of the bar, in the slot's coordinates.
    QRectF barTrack() const;

Q_SIGNALS:
    void busyChanged(bool busy);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Workspace* workspace_;
    QLabel* title_;
    brand::MarkView* mark_;
    QToolButton* cancel_;
    bool busy_ = false;
    int done_ = 0;
    int total_ = 0;
};

}  // namespace qor::ui
