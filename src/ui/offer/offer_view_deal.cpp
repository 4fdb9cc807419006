// The deal fields of the offer panel: each commit is one "deal.set" call, a refused call shows its
// error under the field; the prices are frozen with "deal.fixPrices" once a PDF is written or the
// offer printed.
#include <cmath>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <nlohmann/json.hpp>

#include "desktop/session/session.h"
#include "estimate/price_snapshot.h"
#include "offer/offer_format.h"
#include "ui/kit/value_field.h"
#include "ui/offer/offer_render.h"
#include "ui/offer/offer_view.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

// The limit of "deal.set" for amounts, in kopecks.
constexpr double kMaxAmount = 1e13;

QString today() { return offerToday().toString(QStringLiteral("dd.MM.yyyy")); }

}  // namespace

bool parseDiscount(const QString& text, double* percent, std::int64_t* amount, QString* refusal, std::int64_t most,
                   const QString& sumName)
{
    *percent = 0.0;
    *amount = 0;
    const auto refuse = [refusal](const QString& why) {
        if (refusal) *refusal = why;
        return false;
    };
    QString t = text.trimmed();
    if (t.isEmpty() || t == QStringLiteral("0") || t == QStringLiteral("—")) return true;
    const bool isPercent = t.endsWith(QLatin1Char('%'));
    t.remove(QLatin1Char('%')).remove(QStringLiteral("₽"));
    t = t.trimmed();
    if (t.endsWith(QStringLiteral("руб."))) t.chop(4);
    else if (t.endsWith(QStringLiteral("р."))) t.chop(2);
    const std::optional<double> read = plainNumberOf(t);
    if (!read) return refuse(trq("например 10 % или 500"));
    const double value = *read;
    if (value < 0) return refuse(trq1("не меньше 0, а введено «%1»", text.trimmed()));
    if (isPercent) {
        if (value > 100) return refuse(trq1("не больше 100 %, а введено «%1»", text.trimmed()));
        *percent = value;
        return true;
    }
    // The sum the discount comes off is its limit, however far past it the amount is typed; without a
    // sum, the tool's limit, past which kopecks would not fit 64 bits.
    const auto pastTheSum = [&] {
        return refuse(trq2("не больше %1 — %2", QString::fromStdString(offer::formatMoney(most, "₽")), sumName));
    };
    if (value * 100.0 > kMaxAmount)
        return most >= 0 && most <= kMaxAmount ? pastTheSum() : refuse(trq("не больше 100 000 000 000 ₽"));
    const std::int64_t kopecks = std::llround(value * 100.0);
    // Amounts are kept in whole kopecks: this one would be kept as no discount while it was typed as one.
    if (value > 0 && kopecks == 0)
        return refuse(trq1("%1 ₽ округляется в смете до 0 (с точностью до копейки) — введите 0 или не меньше 0,01",
                           t.trimmed()));
    if (most >= 0 && kopecks > most) return pastTheSum();
    *amount = kopecks;
    return true;
}

void OfferView::connectFields()
{
    connect(name, &ValueField::committed, this, [this](const QString& t) { applyDeal({{"client", t.toStdString()}}, name); });
    connect(phone, &ValueField::committed, this, [this](const QString& t) { applyDeal({{"phone", t.toStdString()}}, phone); });
    connect(number, &ValueField::committed, this, [this](const QString& t) { applyDeal({{"number", t.toStdString()}}, number); });
    connect(validity, &ValueField::committed, this, [this](const QString& t) {
        const nlohmann::json days = countArg(t);
        if (!applyDeal({{"validDays", days}}, validity)) return;
        // 0 days stands for the salon's term, which the field shows from here on: said, or the typed
        // 0 would seem lost.
        const int salonDays = workspace_.session.salonProfile.validDays;
        if (days.is_number_integer() && days.get<std::int64_t>() <= 0 && salonDays > 0)
            Q_EMIT workspace_.message(trQ("Действует: 0 — берётся срок салона, %1 дн.", salonDays), 1);
    });
    connect(discount, &ValueField::committed, this, &OfferView::commitDiscount);
    // A refused value the user leaves goes back to the deal's; the status line says what was lost.
    for (ValueField* field : {name, phone, number, validity, discount})
        connect(field, &ValueField::refusalLeft, &workspace_, &Workspace::tellRefusalLeft);
}

void OfferView::commitDiscount(const QString& text)
{
    double percent = 0.0;
    std::int64_t amount = 0;
    QString refusal;
    // The order's discount comes off what the lines sum to after their own discounts.
    const model::ProjectEstimate& estimate = workspace_.session.estimate();
    const std::int64_t most = std::max<std::int64_t>(0, estimate.subtotal - estimate.lineDiscounts);
    if (!parseDiscount(text, &percent, &amount, &refusal, most, trq("суммы сметы"))) {
        discount->setError(trq1("Скидка: %1", refusal));
        return;
    }
    if (amount <= 0) applyDeal({{"discountPct", percent}}, discount);
    else applyDeal({{"discountAmount", amount}}, discount);
}

bool OfferView::applyDeal(const nlohmann::json& args, ValueField* field)
{
    if (!workspace_.session.projectOpen) return false;
    const cmd::api::ScriptResult result = workspace_.run({"deal.set", args}, QString(), field == nullptr);
    if (!result.ok && field) field->setError(quotedAsTyped(QString::fromStdString(result.error.message), field->text()));
    return result.ok;
}

void OfferView::fillFields()
{
    const desktop::Session& session = workspace_.session;
    const model::Deal& deal = session.project.deal;
    name->setValue(QString::fromStdString(session.project.client.name));
    phone->setValue(QString::fromStdString(session.project.client.phone));
    number->setValue(QString::fromStdString(offer_.number));
    validity->setValue(QString::number(deal.validDays > 0 ? deal.validDays : session.salonProfile.validDays));
    // A term of 0 stands for the salon's, which the field shows: said under it, or the 0 typed there
    // would seem changed untold.
    validity->setHint(deal.validDays > 0 || session.salonProfile.validDays <= 0
                          ? QString()
                          : trQ("0 — берётся срок салона, %1 дн.", session.salonProfile.validDays));
    if (deal.total.amount > 0) {
        discount->setValue(QString::fromStdString(offer::formatMoney(deal.total.amount, "₽")));
    } else if (deal.total.pct > 0) {
        discount->setValue(shortDecimalQ(deal.total.pct, 4) + QStringLiteral(" %"));
    } else {
        discount->setValue(QStringLiteral("0"));
    }
    if (!note->hasFocus()) note->setPlainText(QString::fromStdString(deal.note));
}

void OfferView::fixPrices()
{
    if (!workspace_.session.projectOpen || !workspace_.session.project.deal.prices.empty()) return;
    workspace_.run({"deal.fixPrices", {{"mode", "fix"}, {"date", today().toStdString()}}}, QString(), true);
    dirty_ = true;
}

void OfferView::updatePriceNote()
{
    const desktop::Session& session = workspace_.session;
    const model::Deal& deal = session.project.deal;
    if (deal.prices.empty()) {
        priceNote->setText(trq("Цены по каталогу — зафиксируются при сохранении PDF или печати"));
        refreshButton->hide();
        return;
    }
    const auto [frozen, current] = model::offerTotals(session.project, session.catalog, session.salonRules);
    QString text = trq1("Цены КП на %1", deal.pricesDate.empty() ? trq("дату выпуска") : QString::fromStdString(deal.pricesDate));
    if (frozen != current) {
        const std::int64_t difference = current > frozen ? current - frozen : frozen - current;
        text += trq2(" · по каталогу сейчас %1%2", current > frozen ? QStringLiteral("+") : QStringLiteral("−"),
                     QString::fromStdString(offer::formatMoney(difference, "₽")));
    }
    priceNote->setText(text);
    refreshButton->setVisible(frozen != current);
}

}  // namespace qor::ui
