// The coach's course through a lesson: start, the steps and their buttons, the re-checks, the
// success pause and the end.

#include "ui/welcome/coach.h"

#include <QCursor>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVariantAnimation>

#include "ui/kit/theme.h"
#include "ui/tr_qt.h"

namespace qor::ui {
namespace {

// The step's text with its key hint in bold in place of "%1".
QString stepText(const desktop::LessonStep& step)
{
    // Escaping comes first so that the bold tags inserted afterwards survive; it leaves "%1"
    // untouched. Keys are separated by spaces, so "Ctrl Z" becomes two bold words. A text without
    // "%1" shows no keys.
    QString body = QString::fromStdString(step.text).toHtmlEscaped();
    QStringList caps;
    for (const QString& key : QString::fromStdString(step.keys).split(' ', Qt::SkipEmptyParts))
        caps.append(QStringLiteral("<b>%1</b>").arg(key.toHtmlEscaped()));
    return body.replace(QStringLiteral("%1"), caps.join(' '));
}

// "●" for the steps passed and the current one, "○" for the rest.
QString progressDots(int index, int count)
{
    QString line;
    for (int i = 1; i <= count; ++i) line += i <= index ? QChar(0x25CF) : QChar(0x25CB);
    return line;
}

}  // namespace

// The parent must not be null: its events are filtered and it also becomes the bubble's parent.
// Both timers and the pulse are only configured here; start() and showStep() set them going.
Coach::Coach(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    progress.steps = desktop::firstProjectLesson();
    const Theme::Metrics& m = Theme::instance().metrics();
    check_.setInterval(m.debounceMs);
    connect(&check_, &QTimer::timeout, this, &Coach::checkStep);
    pause_.setSingleShot(true);
    pause_.setInterval(m.coachDelayMs);
    // Fires after the success pause. The index is not advanced here, so it relies on
    // progress.check() having already moved the lesson on or finished it.
    connect(&pause_, &QTimer::timeout, this, [this] { progress.finished ? stop(true) : showStep(); });
    pulse_ = new QVariantAnimation(this);
    pulse_->setStartValue(0.0);
    pulse_->setEndValue(1.0);
    pulse_->setDuration(m.coachPulseMs);
    pulse_->setLoopCount(-1);
    connect(pulse_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    buildBubble();
    parent->installEventFilter(this);
    hide();
}

void Coach::start()
{
    if (!facts) return;
    progress.start(facts());
    // A success pause left over from an earlier run would otherwise fire into the restarted
    // lesson.
    pause_.stop();
    setGeometry(parentWidget()->rect());
    show();
    raise();
    check_.start();
    showStep();
}

// Runs on every tick of check_ and once right after a step is shown. During the success pause it
// does nothing, so one success is not counted twice.
void Coach::checkStep()
{
    if (!progress.active || pausing() || !facts) return;
    if (progress.check(facts())) {
        header->setText(trq("✓ Получилось"));
        header->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::instance().palette().text.name()));
        pulse_->stop();
        pause_.start();
        return;
    }
    // Once the cursor has reached the target the ring stops pulsing, and it stays still until
    // showStep() restarts it.
    if (!target.isEmpty() && target.contains(parentWidget()->mapFromGlobal(QCursor::pos()))) {
        hoverStopped_ = true;
        pulse_->stop();
    }
    // Targets can move while the user works, so the ring and the bubble are placed again on each
    // unsuccessful check.
    place();
}

void Coach::showStep()
{
    const int index = progress.index;
    // Step 0 is the introduction and is not counted: with 6 steps count is 5, and the headers run
    // from "1 of 5" to "5 of 5".
    const int count = static_cast<int>(progress.steps.size()) - 1;
    const desktop::LessonStep& step = progress.steps[static_cast<std::size_t>(index)];
    const bool first = index == 0;
    const bool last = index == count;
    header->setText(first ? trq("Обучение") : trq("Шаг %1 из %2").arg(index).arg(count));
    header->setStyleSheet(QString());
    title->setText(QString::fromStdString(step.title));
    text->setText(stepText(step));
    dots->setText(progressDots(index, count));
    skipButton->setText(first ? trq("Не сейчас") : trq("Пропустить шаг"));
    skipButton->setVisible(!last);
    nextButton->setText(first ? trq("Начать") : last ? trq("Готово") : trq("Дальше"));
    // Only steps with condition 0 offer the next button; the others move on through checkStep() or
    // the skip button.
    nextButton->setVisible(step.condition == 0);
    closeButton->setVisible(!first && !last);
    bubble->adjustSize();
    bubble->show();
    hoverStopped_ = false;
    place();
    pulse_->start();
    // Checks the new step as soon as the event loop is reached, so one that is already fulfilled
    // need not wait for the next tick.
    QTimer::singleShot(0, this, &Coach::checkStep);
}

void Coach::moveOn()
{
    if (!facts) return;
    progress.advance(facts());
    progress.finished ? stop(true) : showStep();
}

// Everything is stopped and hidden before the signal goes out, so a receiver already sees the
// lesson as not running.
void Coach::stop(bool completed)
{
    progress.active = false;
    pause_.stop();
    pulse_->stop();
    check_.stop();
    bubble->hide();
    hide();
    Q_EMIT finished(completed);
}

}  // namespace qor::ui
