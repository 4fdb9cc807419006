// The window title and every text that follows the open project: the title label, the save
// state, undo and redo, the project actions, the sums, the total and the warnings button.

#include <QAction>
#include <QLabel>
#include <QPushButton>

#include "desktop/present/estimate_rows.h"
#include "desktop/session/session.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/icons.h"
#include "ui/kit/theme.h"
#include "ui/kit/top_bar_chrome.h"
#include "ui/tr_qt.h"
#include "ui/views/estimate_warnings.h"
#include "ui/window/main_window.h"
#include "ui/window/window_texts.h"

namespace qor::ui {
namespace {

// Reserves the width that tabularWidth gives for the text, so that the layout does not squeeze the
// label below it. An empty text sets the minimum to 0, or the label would keep holding the room of
// the sum before it.
void setSum(QLabel* label, const QString& text)
{
    label->setText(text);
    label->setMinimumWidth(text.isEmpty() ? 0 : tabularWidth(label->font(), text));
}

}  // namespace

// The title, save-state and status labels may still be null, and their parts are then skipped. The
// history, the undo and redo actions and the project actions are used unchecked, so they must
// exist before the first call.
void MainWindow::updateTitle()
{
    const bool open = session.projectOpen;
    const QString name = open ? QString::fromStdString(session.project.name) : QString();
    const QString client = open ? QString::fromStdString(session.project.client.name) : QString();
    const QString file = QString::fromStdString(session.filePath);
    if (titleLabel) {
        titleLabel->setFullText(titleLabelText(name, client, width()));
        titleLabel->setToolTip(open ? titleTooltip(name, client, file) : QString());
    }
    setWindowTitle(open ? name + QStringLiteral(" — QORVANE 3D") : QStringLiteral("QORVANE 3D"));
    const cmd::History& history = *session.history;
    undoAction->setEnabled(open && history.canUndo());
    redoAction->setEnabled(open && history.canRedo());
    // The tooltips follow the history alone, while the actions above also need an open project.
    undoAction->setToolTip(history.canUndo() ? trq1("Отменить «%1»  (Ctrl+Z)", QString::fromStdString(history.undoLabel()))
                                             : trq("Отменять нечего"));
    redoAction->setToolTip(history.canRedo() ? trq1("Повторить «%1»  (Ctrl+Y)", QString::fromStdString(history.redoLabel()))
                                             : trq("Повторять нечего"));
    if (hintLabel) {
        const SaveStateText state = saveStateText(session, width());
        hintLabel->setText(state.text);
        hintLabel->setToolTip(state.tooltip);
        setRole(hintLabel, state.error ? QStringLiteral("error") : QStringLiteral("hint"));
    }
    for (QAction* action : {saveAction, pdfAction, svgAction, xlsxAction, glbAction}) action->setEnabled(open);
    // Looked up with find, because operator[] would insert a null action for a tool that is not
    // registered yet.
    for (int tool : {2, 3, 7})
        if (auto it = toolActions.find(tool); it != toolActions.end()) it->second->setEnabled(open);
    if (!statusLabel) return;
    if (!open) {
        // Without a project the estimate is not asked for: the sums are emptied here and the three
        // updates below are skipped.
        for (QLabel* label : {tilesValue, materialsValue, objectsValue, worksValue, profilesValue, discountValue})
            setSum(label, QString());
        totalPill->setTotal(QString());
        totalPill->setUnpriced(0);
        warningsButton->hide();
        return;
    }
    // The order matters. updateStatusPills reads the discount flag that updateSums sets, and on
    // tab 4 it hides the warnings button that updateWarnings shows whenever there are warnings. It
    // also ends with the fitting of the bar, which measures the new texts and needs them in place.
    updateSums();
    updateWarnings();
    updateStatusPills();
}

void MainWindow::updateSums()
{
    const desktop::EstimateTotals totals = desktop::estimateTotals(session.estimate());
    const auto lines = desktop::estimateSummaryLines(totals);
    // Paired with the summary lines by position, so the order here must match the order of
    // estimateSummaryLines. The limit of 5 in the loop below is the length of this array.
    QLabel* const values[] = {tilesValue, materialsValue, objectsValue, worksValue, profilesValue};
    QStringList tip;
    if (totals.unpricedCount > 0)
        tip << trQ("Позиций без цены: %1 — в итог они не вошли", static_cast<int>(totals.unpricedCount));
    for (std::size_t i = 0; i < lines.size() && i < 5; ++i) {
        const QString money = QString::fromStdString(session.formatMoney(lines[i].amount));
        setSum(values[i], money);
        // The property sits on the label's parent, the pill. It only records that the sum is worth
        // showing; fitStatusBar decides whether the pill is visible, by the user's setting and the
        // room left.
        values[i]->parentWidget()->setProperty("wanted", lines[i].shown);
        if (lines[i].shown) tip << QString::fromStdString(lines[i].label) + QStringLiteral("  ") + money;
    }
    // Kept in the window because updateStatusPills sets the discount pill's "wanted" again from
    // it, without working out the totals anew.
    discount = totals.discount != 0;
    discountValue->parentWidget()->setProperty("wanted", discount);
    const QString discountMoney = QString::fromStdString(session.formatMoney(totals.discount));
    // The minus sign is put in front of the formatted amount, so a discount of 500 reads as −500.
    // With no discount the label still gets a text, but its pill is not wanted.
    setSum(discountValue, QChar(0x2212) + discountMoney);
    if (discount) tip << trq1("Скидка  −%1", discountMoney);
    totalPill->setTotal(QString::fromStdString(session.formatMoney(totals.total)));
    totalPill->setUnpriced(static_cast<int>(totals.unpricedCount));
    totalPill->setToolTip(trq1("%1\nОткрыть смету (5) · правый щелчок — суммы по разделам", tip.join('\n')));
}

void MainWindow::updateWarnings()
{
    const int narrow = session.warningCount();
    const EstimateWarnings list = buildEstimateWarnings(session.estimate().warnings, narrow);
    // The button counts the lines of the built list, not the narrow cuts, which only choose the
    // end of the tooltip. With none, the old text and icon stay on the hidden button.
    const int n = static_cast<int>(list.lines.size());
    if (n > 0) {
        warningsButton->setText(QString::number(n));
        warningsButton->setToolTip(trQ("Предупреждений: %1. ", n)
                                   + (narrow >= 1 ? trQ("Узких подрезок %1", narrow) : trq("Список — щелчком, F8 — следующее")));
        const QColor color = Theme::instance().palette().warning;
        // The icon is made again only when the palette's warning colour differs from the one it
        // was last drawn in, as after a change of theme; this method runs with each title update
        // of an open project.
        if (color != warningColor) {
            warningColor = color;
            warningsButton->setIcon(iconColored(QStringLiteral("alert-triangle"), color));
        }
    }
    warningsButton->setVisible(n > 0);
}

}  // namespace qor::ui
