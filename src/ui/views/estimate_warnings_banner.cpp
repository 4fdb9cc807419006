// The warnings banner of the estimate page: a folding panel between the title row and the table
// whose header counts the warnings and the narrow cuts and whose body lists the warnings, at most
// eight lines high; whether it was left open is remembered in "estimate/warningsOpen".
#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSettings>
#include <QVBoxLayout>

#include "base/translation.h"
#include "desktop/session/session.h"
#include "ui/kit/fold_section.h"
#include "ui/kit/icons.h"
#include "ui/kit/theme.h"
#include "ui/tr_qt.h"
#include "ui/views/estimate_view.h"
#include "ui/views/estimate_warnings.h"

namespace qor::ui {
namespace {

const QString kOpenKey = QStringLiteral("estimate/warningsOpen");
constexpr int kVisibleRows = 8;

// The warning lines, one word-wrapped label each, scrolling beyond eight lines.
class WarningRows : public QScrollArea {
public:
    WarningRows(const EstimateWarnings& warnings, QWidget* parent) : QScrollArea(parent)
    {
        const Theme::Metrics& m = Theme::instance().metrics();
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* rows = new QWidget;
        auto* column = new QVBoxLayout(rows);
        column->setContentsMargins(2 * m.spaceM, 0, m.spaceS, 0);
        column->setSpacing(m.spaceXs);
        for (const std::string& line : warnings.lines) {
            auto* label = new QLabel(QString::fromStdString(line), rows);
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(true);
            column->addWidget(label);
        }
        // The banner's colour shows through.
        rows->setAutoFillBackground(false);
        viewport()->setAutoFillBackground(false);
        setStyleSheet(QStringLiteral("background: transparent;"));
        setWidget(rows);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QScrollArea::resizeEvent(event);
        fitHeight();
    }

public:
    // Eight one-line labels high at most; a shorter list as high as it is.
    void fitHeight()
    {
        const int small = Theme::instance().metrics().spaceXs;
        const int cap = kVisibleRows * (fontMetrics().lineSpacing() + small) - small;
        const QWidget* rows = widget();
        const int content = rows->hasHeightForWidth() ? rows->heightForWidth(viewport()->width()) : rows->sizeHint().height();
        setFixedHeight(std::min(cap, content));
    }
};

}  // namespace

void EstimateView::buildWarnings(desktop::Session& session, const model::ProjectEstimate& estimate)
{
    const EstimateWarnings w = buildEstimateWarnings(estimate.warnings, session.warningCount());
    if (w.lines.empty()) return;
    auto* frame = new QFrame(this);
    frame->setProperty("banner", QStringLiteral("warning"));
    // Never taller than its content: the list fixes its own height as it is laid out.
    frame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(12, 6, 12, 6);
    column->setSpacing(6);
    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    auto* mark = new QLabel(frame);
    mark->setPixmap(renderIcon(QStringLiteral("alert-triangle"), 16, Theme::instance().palette().warning, devicePixelRatioF()));
    QString text = trPlural("%n предупреждение|%n предупреждения|%n предупреждений", static_cast<qint64>(w.lines.size()));
    if (w.narrowCuts > 0) text += trq1(", узких подрезок %1", QString::number(w.narrowCuts));
    auto* fold = new FoldHeader(text, frame);
    header->addWidget(mark);
    header->addWidget(fold, 1);
    column->addLayout(header);
    auto* rows = new WarningRows(w, frame);
    column->addWidget(rows);
    const bool open = QSettings().value(kOpenKey, false).toBool();
    rows->setVisible(open);
    fold->collapsed = !open;
    fold->update();
    connect(fold, &FoldHeader::clicked, frame, [fold, rows] {
        const bool show = rows->isHidden();
        rows->setVisible(show);
        // The labels wrap at the list's width: their heights are known only once it is shown.
        if (show) rows->widget()->adjustSize();
        fold->collapsed = !show;
        fold->update();
        QSettings().setValue(kOpenKey, show);
    });
    warningsBox->addWidget(frame);
}

}  // namespace qor::ui
