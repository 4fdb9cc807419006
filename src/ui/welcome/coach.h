#pragma once
// The lesson coach: an overlay over the main window that shows the running lesson's step in a
// bubble, rings the step's target, re-checks the step while the user works and moves on once it is
// done. Mouse events pass through the overlay to the widgets below.

#include <functional>

#include <QRect>
#include <QTimer>
#include <QWidget>

#include "desktop/session/first_project_lesson.h"

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
class QVariantAnimation;

namespace qor::ui {

/// Where the bubble stands: beside the target inside the area, or centred in it without a target.
QRect coachBubbleRect(QSize bubble, const QRect& target, const QRect& area, int gap);

/// The coach overlay, a child of the main window, created hidden.
class Coach : public QWidget {
    Q_OBJECT
public:
    explicit Coach(QWidget* parent);

    /// The rectangle of a step's target in the parent; empty for none.
    std::function<QRect(desktop::LessonTarget)> targetRect;
    /// The part of the parent the bubble may stand in; empty means the whole parent.
    std::function<QRect()> canvasArea;
    /// What the user has achieved so far.
    std::function<desktop::LessonFacts()> facts;

    /// Begins the lesson at its first step.
    void start();
    /// Tests the current step; once done, pauses on success and moves on.
    void checkStep();
    bool running() const { return progress.active; }
    bool pausing() const { return pause_.isActive(); }

    desktop::LessonProgress progress;
    QFrame* bubble = nullptr;  ///< a sibling above the overlay so that its buttons take clicks
    QLabel* header = nullptr;
    QLabel* title = nullptr;
    QLabel* text = nullptr;
    QLabel* dots = nullptr;
    QToolButton* closeButton = nullptr;
    QPushButton* skipButton = nullptr;
    QPushButton* nextButton = nullptr;
    QRect target;  ///< the ringed rectangle in the parent; empty when none

Q_SIGNALS:
    /// The lesson ended: true when its last step was completed, false when left early.
    void finished(bool completed);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildBubble();
    void showStep();
    void stop(bool completed);
    void moveOn();
    void place();

    QTimer check_;
    QTimer pause_;
    QVariantAnimation* pulse_ = nullptr;
    bool hoverStopped_ = false;
};

}  // namespace qor::ui
