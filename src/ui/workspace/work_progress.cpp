/*
 * Paces a long operation that runs on the GUI thread and draws its progress. The operation calls
 * `WorkScope::step` as it goes; once the silent time is over, the scope announces the work through
 * the workspace, whose signals drive `WorkSlot`. Each later step reports its counts, lets pending
 * events run and reads back the workspace's cancel flag, which the slot's button sets. The scope's
 * destructor closes the work, and that hides the slot again.
 */
#include "ui/workspace/work_progress.h"

#include <algorithm>
#include <memory>

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

#include "ui/kit/brand.h"
#include "ui/kit/icons.h"
#include "ui/kit/theme.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

// Compared with a strict `>`, so 249 ms of elapsed time is still silent and 250 ms announces.
constexpr std::int64_t kSilentMs = 249;
constexpr int kEventSliceMs = 20;

}  // namespace

WorkScope::WorkScope(Workspace* workspace, QString title, std::function<std::int64_t()> nowMs)
    : workspace_(workspace), clock_(std::move(nowMs)), title_(std::move(title))
{
    if (!clock_) {
        auto elapsed = std::make_shared<QElapsedTimer>();
        elapsed->start();
        clock_ = [elapsed] { return elapsed->elapsed(); };
    }
    startMs_ = clock_();
}

WorkScope::~WorkScope()
{
    // Only a scope that announced its work ends it; otherwise a quick operation would send
    // `workFinished` for work nobody saw start.
    if (started_) workspace_->endWork();
}

bool WorkScope::step(int done, int total)
{
    // The clock is read only here, so an operation that makes no further step after the silent
    // time never shows up.
    if (!started_ && clock_() - startMs_ > kSilentMs) {
        started_ = true;
        workspace_->beginWork(title_);
    }
    // A quick operation shows nothing and costs nothing.
    if (!started_) return true;
    Q_EMIT workspace_->workProgress(done, total);
    // The cancel click and the bar's repaint are delivered inside this call, so the flag is read
    // after it. Other event handlers can run here too: the caller must hold its data in a state
    // that stands this.
    QCoreApplication::processEvents(QEventLoop::AllEvents, kEventSliceMs);
    return !workspace_->workCancelled();
}

bool WorkScope::cancelled() const { return started_ && workspace_->workCancelled(); }

WorkSlot::WorkSlot(Workspace* workspace, QWidget* parent)
    : QWidget(parent), workspace_(workspace), title_(new QLabel(this)),
      mark_(new brand::MarkView(Theme::instance().metrics().workSlotMark, this)), cancel_(new QToolButton(this))
{
    const Theme::Metrics& m = Theme::instance().metrics();
    title_->setProperty("role", QStringLiteral("hint"));
    setIcon(cancel_, QStringLiteral("x"));
    cancel_->setIconSize(QSize(m.iconSmall, m.iconSmall));
    cancel_->setToolTip(trq("Отменить операцию"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(m.spaceS);
    layout->addWidget(mark_);
    layout->addWidget(title_);
    layout->addSpacing(6 * m.rowHeight);  // the painted bar lies here
    layout->addWidget(cancel_);
    connect(cancel_, &QToolButton::clicked, workspace, &Workspace::cancelWork);
    connect(workspace, &Workspace::workStarted, this, [this](const QString& title) {
        title_->setText(title);
        mark_->start();
        busy_ = true;
        // A zero total makes `fraction` return −1, so the bar sweeps until the first counts
        // arrive.
        done_ = total_ = 0;
        show();
        Q_EMIT busyChanged(true);
    });
    connect(workspace, &Workspace::workProgress, this, [this](int done, int total) {
        done_ = done;
        total_ = total;
        update();
    });
    connect(workspace, &Workspace::workFinished, this, [this] {
        busy_ = false;
        mark_->stop();
        hide();
        Q_EMIT busyChanged(false);
    });
    hide();
}

double WorkSlot::fraction() const { return total_ <= 0 ? -1.0 : static_cast<double>(done_) / total_; }

QRectF WorkSlot::barTrack() const
{
    const Theme::Metrics& m = Theme::instance().metrics();
    const double barHeight = m.spaceS / 2.0;
    // The width repeats the spacing reserved in the constructor's layout; change both together, or
    // the bar runs under the button or leaves a gap.
    return {static_cast<double>(title_->geometry().right() + m.spaceS), height() / 2.0 - barHeight / 2,
            6.0 * m.rowHeight, barHeight};
}

void WorkSlot::paintEvent(QPaintEvent*)
{
    const Theme::Palette& p = Theme::instance().palette();
    const QRectF track = barTrack();
    const double radius = track.height() / 2;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(p.border);
    painter.drawRoundedRect(track, radius, radius);
    QRectF fill = track;
    if (const double f = fraction(); f >= 0) {
        // Counts beyond the total are drawn as a full bar: 12 of 10 gives 1.2, cut to 1.0.
        fill.setWidth(std::min(f, 1.0) * track.width());
    } else {
        // Without a total a third of the track sweeps once a second, moving at every repaint.
        fill.setWidth(track.width() / 3);
        const double phase = static_cast<double>(QDateTime::currentMSecsSinceEpoch() % 1000) / 1000.0;
        // The sweep covers only the free two thirds: on a track of 120 the fill is 40 wide, and at
        // phase 0.5 it starts 40 from the left.
        fill.moveLeft(track.left() + phase * (track.width() - fill.width()));
    }
    painter.setBrush(p.accent);
    painter.drawRoundedRect(fill, radius, radius);
}

}  // namespace qor::ui
