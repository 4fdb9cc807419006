// Two commercial operations of the estimate page: a discount on one position, typed in a small
// popup and stored by "deal.set", and the workbook export, before which the prices are frozen at
// the day's date by "deal.fixPrices" so that what the client received does not move with the
// catalogue.
#include <QFileDialog>
#include <QStandardItemModel>
#include <QStandardPaths>

#include <nlohmann/json.hpp>

#include "base/translation.h"
#include "desktop/session/session.h"
#include "estimate/estimate.h"
#include "offer/estimate_xlsx.h"
#include "ui/file_names.h"
#include "ui/kit/value_field.h"
#include "ui/offer/frozen_prices.h"
#include "ui/offer/offer_render.h"
#include "ui/offer/offer_view.h"
#include "ui/tr_qt.h"
#include "ui/user_file_qt.h"
#include "ui/views/estimate_view.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

QString storedDiscountText(const model::Discount& discount)
{
    if (discount.amount < 1) return shortDecimalQ(discount.pct, 4) + QStringLiteral(" %");
    return decimalQ(static_cast<double>(discount.amount) / 100.0, 2);
}

// The line's sum before discounts, which its own discount may take at most; -1 for a line not found.
std::int64_t lineSum(desktop::Session& session, const std::string& key)
{
    const model::ProjectEstimate& estimate = session.estimate();
    for (const model::EstimateLine& line : estimate.lines)
        if (line.key == key) return line.sum;
    return -1;
}

// Return in the popup: a readable text runs "deal.set" and lets the popup close once it is taken;
// anything else keeps it open with the refusal. The key is the callback's own copy: the call rebuilds
// the view's rows.
bool applyDiscount(EstimateView& view, const QString& text, const QString& key, QString& refusal)
{
    double percent = 0.0;
    std::int64_t amount = 0;
    QString why;
    if (!parseDiscount(text, &percent, &amount, &why, lineSum(view.workspace.session, key.toStdString()),
                       trq("суммы позиции"))) {
        refusal = trq1("Скидка: %1", why);
        return false;
    }
    nlohmann::json args = {{"line", key.toStdString()}};
    if (amount > 0)
        args["lineAmount"] = amount;
    else
        args["linePct"] = percent;
    const TypedValueScope sent(text, true);
    if (view.workspace.run(cmd::api::Call{"deal.set", args}, QString(), true).ok) return true;
    if (!sent.refusal().isEmpty()) refusal = trq1("Скидка: %1", sent.refusal());
    return false;
}

}  // namespace

EstimateView::SaveChooser EstimateView::askXlsxPath = [](QWidget* parent, const QString& caption,
                                                         const QString& proposed, const QString& filter) {
    return QFileDialog::getSaveFileName(parent, caption, proposed, filter);
};

void EstimateView::editDiscount(unsigned row, const QPoint& point)
{
    const QModelIndex first = model->index(static_cast<int>(row), 0);
    const QString key = first.data(KeyRole).toString();
    if (key.isEmpty()) return;
    const model::Deal& deal = workspace.session.project.deal;
    const auto stored = deal.lines.find(key.toStdString());
    const QString initial = stored != deal.lines.end() ? storedDiscountText(stored->second) : QString();
    editInline(trq1("Скидка на «%1»", first.data(Qt::DisplayRole).toString()),
               trq("10 % или 500 (₽); пусто — без скидки"), initial, point,
               [this, key](const QString& text, QString& refusal) { return applyDiscount(*this, text, key, refusal); },
               false);
}

void EstimateView::exportXlsxDialog()
{
    desktop::Session& session = workspace.session;
    if (!session.projectOpen) return;
    const QString name = sanitizeFileName(QString::fromStdString(session.project.name));
    const QString proposed = trq2("%1/%2 — смета.xlsx",
                                  existingUserFolder(QStandardPaths::DocumentsLocation), name);
    const QString path = askXlsxPath(this, trq("Выгрузить смету"), proposed, QStringLiteral("Excel (*.xlsx)"));
    if (path.isEmpty()) return;
    QString error;
    if (writeXlsx(path, error))
        Q_EMIT workspace.message(trq1("Смета сохранена: %1", path), 0);
    else
        workspace.tellWriteFailed(trq1("Смета не сохранена: %1", causeNamingFileQ(path, error)));
}

bool EstimateView::writeXlsx(const QString& path, QString& error)
{
    desktop::Session& session = workspace.session;
    const std::string date = offerToday().toString(QStringLiteral("dd.MM.yyyy")).toStdString();
    const EstimateXlsxInfo info{trq("Смета").toStdString(), date, model::salonName(session.salonProfile)};
    std::string text;
    if (!session.project.deal.prices.empty()) {
        if (writeEstimateXlsx(path.toStdString(), session.project, session.catalog, session.estimate(), text, info))
            return true;
        error = QString::fromStdString(text);
        return false;
    }
    // The workbook carries the prices as the freeze leaves them, and the freeze is made only once the
    // file is whole: a workbook that was not written leaves the project, its undo and its redo as
    // they were.
    const FrozenPrices frozen = frozenPrices(session, date);
    if (!writeEstimateXlsx(path.toStdString(), frozen.project, session.catalog, frozen.estimate, text, info)) {
        error = QString::fromStdString(text);
        return false;
    }
    workspace.run(cmd::api::Call{"deal.fixPrices", {{"mode", "fix"}, {"date", date}}}, QString(), true);
    return true;
}

}  // namespace qor::ui
