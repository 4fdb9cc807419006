// The status line's messages (a plain one for a while, a refusal or an error until the next action,
// a cut one whole in a bubble) and resting text, which sum pills are wanted and shown, and the
// fitting of the status bar and the search button to the window's width.

#include <algorithm>

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include "desktop/present/estimate_rows.h"
#include "desktop/session/session.h"
#include "ui/cloud/cloud_projects.h"
#include "ui/kit/float_panel.h"
#include "ui/kit/chrome_dialog.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/message_paths.h"
#include "ui/kit/theme.h"
#include "ui/kit/top_bar_chrome.h"
#include "ui/welcome/welcome.h"
#include "ui/window/brush_chip.h"
#include "ui/window/main_window.h"
#include "ui/window/status_hold.h"
#include "ui/workspace/idle_hints.h"
#include "ui/workspace/snap_bar.h"
#include "ui/workspace/work_progress.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

// The longest path the status line shows whole.
constexpr int kStatusPathLength = 48;

int hintWidth(const QWidget* widget) { return widget ? widget->sizeHint().width() : 0; }

// A pill shown or hidden, or a chip relabelled, reaches the size hints of the widgets around it
// only with the next layout pass; the widths read here must count what is visible now.
void refreshHints(QWidget* from, const QWidget* upTo)
{
    for (QWidget* widget = from; widget; widget = widget->parentWidget()) {
        if (widget->layout()) widget->layout()->invalidate();
        widget->updateGeometry();
        if (widget == upTo) return;
    }
}

QString roleOfLevel(int level)
{
    if (level == 2) return QStringLiteral("error");
    if (level == 1) return QStringLiteral("warning");
    return QStringLiteral("muted");
}

// The placing keys are the status line's resting text; the chip over the canvas says them whenever
// the pill does not show them whole, once the pass queued by the pill's new text has set its width.
void followPlaceHint(MainWindow& window)
{
    QTimer::singleShot(0, &window, [&window] {
        if (!window.brushChip || !window.statusPill) return;
        const QString keys = placeHint();
        window.brushChip->setPlaceHintInStatus(window.statusPill->isVisible() && window.statusLabel->fullText() == keys &&
                                               window.statusLabel->text() == keys);
    });
}

}  // namespace

void MainWindow::showStatus(const QString& text, int level)
{
    if (!statusLabel || !statusHold) return;
    // The line shows long paths cut in their middle, shorter while the line's width asks for it, so
    // that the file name and the reason after it stay in view; the tooltip holds the whole text.
    QString shown = shortenQuotedPaths(text, kStatusPathLength);
    const int room = statusLabel->contentsRect().width();
    for (int longest = kStatusPathLength - 8; longest >= 16 && statusLabel->fontMetrics().horizontalAdvance(shown) > room;
         longest -= 8)
        shown = shortenQuotedPaths(text, longest);
    statusLabel->setFullText(text, shown);
    statusLevel = text.isEmpty() ? -1 : level;
    setRole(statusLabel, roleOfLevel(level));
    statusBubble->hide();
    const bool refusal = level == 1 || level == 2;
    // A plain message goes after a while; a refusal or an error stays until the user acts again, so
    // that it is there to read however long the user looks elsewhere first.
    if (refusal) {
        statusTimer->stop();
        statusHold->arm();
    } else {
        statusHold->disarm();
        statusTimer->start(6000);
    }
    // A dialog open over the window shows a refusal of its answer itself, beside its fields; what
    // comes meanwhile from elsewhere (a background save, the cloud) is no refusal of it.
    if (auto* dialog = qobject_cast<ChromeDialog*>(QApplication::activeModalWidget());
        dialog && refusal && dialog->checkingAnswer())
        dialog->showReason(text);
    // The start page hides the status bar and says the message on its own line, where a refusal or
    // an error stays until the page is left or a newer one comes: a plain message after it would
    // take it away unread and go with its time.
    if (onStartPage()) {
        statusPill->hide();
        const QString shown = welcome->messageRole();
        if (refusal || shown.isEmpty() || shown == QLatin1String("muted")) welcome->showMessage(text, roleOfLevel(level));
        return;
    }
    statusPill->setVisible(!text.isEmpty() && statusFits());
    followPlaceHint(*this);
    // Where the window is too narrow for the pill, the message stands whole in the bubble instead.
    if (!text.isEmpty() && !statusPill->isVisible() && isVisible()) openStatusBubble();
}

void MainWindow::showStatusWhole(const QString& text, int level)
{
    showStatus(text, level);
    // The pill cuts the text to the width its layout gives it, which the pass queued by the new
    // text settles first.
    QTimer::singleShot(0, this, [this, text] {
        if (statusLabel->fullText() == text && statusPill->isVisible() && statusLabel->text() != text &&
            !statusBubble->isVisible())
            openStatusBubble();
    });
}

void MainWindow::toggleStatusBubble()
{
    if (statusBubble->isVisible() || !statusPill->isVisible()) return statusBubble->hide();
    if (statusLabel->text() != statusLabel->fullText()) openStatusBubble();
}

void MainWindow::openStatusBubble()
{
    // Over the pill, or over the status bar's left end where the pill has no room.
    const int space = Theme::instance().metrics().spaceM;
    const QPoint corner = statusPill->isVisible() ? statusPill->mapTo(this, QPoint(statusPill->contentsRect().left(), 0))
                                                  : statusBar()->mapTo(this, QPoint(space, 0));
    const int widest = std::max(statusPill->isVisible() ? statusPill->width() : 0, 40 * space);
    statusBubble->showText(statusLabel->fullText(), statusLabel->property("role").toString(), corner, widest);
}

void MainWindow::clearStatus()
{
    if (!statusLabel || !statusHold) return;
    statusTimer->stop();
    statusHold->disarm();
    statusBubble->hide();
    setRole(statusLabel, QStringLiteral("muted"));
    QString idle;
    if (!workspace->brush.empty())
        idle = decorPickHint();
    else if (!workspace->placing.empty())
        idle = placeHint();
    else if (cloudClient && cloudClient->isBusy())
        idle = cloudClient->busyText();
    statusLabel->setFullText(idle);
    statusLevel = -1;
    followPlaceHint(*this);
    if (onStartPage()) {
        // A plain message on the start page goes with its time too; a refusal or an error stays
        // there until the page is left.
        if (welcome->messageRole() == QLatin1String("muted")) welcome->showMessage(idle, QStringLiteral("muted"));
        return;
    }
    statusPill->setVisible(!statusLabel->fullText().isEmpty() && statusFits());
}

bool MainWindow::onStartPage() const { return rootStack && welcome && rootStack->currentWidget() == welcome; }

bool MainWindow::statusFits() const
{
    const int margin = Theme::instance().metrics().spaceM;
    const int width = statusBar()->width();
    auto* holstPill = statusBar()->findChild<QWidget*>(QStringLiteral("holstPill"));
    if (toolStrip) refreshHints(toolStrip, toolStripPanel);
    if (rightGroup) refreshHints(rightGroup, holstPill);
    const int strip = hintWidth(toolStripPanel);
    const int right = hintWidth(holstPill);
    const int room = std::min(width - right - strip, (width - strip) / 2) - (2 * margin + 12);
    return room >= 120;
}

void MainWindow::fitStatusMessage()
{
    if (!statusPill) return;
    const bool hadPill = statusPill->isVisible();
    const bool fits = statusFits();
    followPlaceHint(*this);
    if (!fits) statusPill->hide();
    if (onStartPage() || statusLabel->fullText().isEmpty()) return;
    // A message follows the width: whole in the bubble where the pill loses its room, back in the
    // pill where it has room again. The resting text only ever shows in the pill.
    if (fits) {
        statusPill->show();
        if (!hadPill) statusBubble->hide();
    } else if (statusLevel >= 0 && isVisible() && (hadPill || statusBubble->isVisible())) {
        openStatusBubble();
    }
}

void MainWindow::updateStatusPills()
{
    if (!snapBar) return;
    const int tab = currentTab();
    snapBar->setVisible(tab == 0 || tab == 1);
    for (QWidget* pill : statusPills) pill->setProperty("wanted", tab != 4 && session.projectOpen);
    if (session.projectOpen) {
        if (tab == 4) {
            warningsButton->hide();
        } else {
            const auto lines = desktop::estimateSummaryLines(desktop::estimateTotals(session.estimate()));
            for (std::size_t i = 0; i < lines.size() && i < 5; ++i) statusPills[i]->setProperty("wanted", lines[i].shown);
            statusPills[5]->setProperty("wanted", discount);
        }
    }
    fitStatusBar();
}

void MainWindow::fitStatusBar()
{
    fitStatusMessage();
    if (!snapBar || statusPills.empty()) return;
    const int margin = Theme::instance().metrics().spaceM;
    const int gap = Theme::instance().metrics().spaceL;
    const bool sums = QSettings().value(QStringLiteral("status/sumParts"), false).toBool();
    for (QWidget* pill : statusPills)
        pill->setVisible(pill == totalPill || (sums && pill->property("wanted").toBool()));
    if (currentTab() == 4) totalPill->hide();
    // The right pill may use its half of what the tool strip in the middle leaves.
    if (toolStrip) refreshHints(toolStrip, toolStripPanel);
    const int half = (statusBar()->width() - hintWidth(toolStripPanel)) / 2;
    const auto needed = [&] {
        int n = 2 * margin + 12;
        if (workSlot->busy()) return n + gap + hintWidth(workSlot);
        for (QWidget* part : {static_cast<QWidget*>(snapBar), static_cast<QWidget*>(warningsButton),
                              static_cast<QWidget*>(totalPill)})
            if (part->isVisibleTo(rightGroup)) n += gap + hintWidth(part);
        for (QWidget* pill : statusPills)
            if (pill != totalPill && pill->isVisibleTo(rightGroup)) n += gap + hintWidth(pill);
        return n;
    };
    // The discount goes first and the tiles last; the total stays.
    for (int i = static_cast<int>(statusPills.size()) - 2; i >= 0 && needed() > half; --i) statusPills[i]->hide();
    auto* holstPill = statusBar()->findChild<QWidget*>(QStringLiteral("holstPill"));
    QWidget* rightPill = holstPill->layout()->itemAt(1)->widget();
    refreshHints(rightGroup, holstPill);
    rightPill->setVisible(needed() > 2 * margin + 12);
    holstPill->setMinimumWidth(rightPill->isVisibleTo(holstPill) ? rightPill->sizeHint().width() : 0);
}

}  // namespace qor::ui
