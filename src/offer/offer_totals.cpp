// After the line table: the money column with the discounts, the amount to pay and VAT,
// the conditions of the offer beside it, and the two signature lines below the taller of them.

#include <algorithm>

#include "base/translation.h"
#include "model/project.h"
#include "offer/offer_document.h"
#include "offer/offer_format.h"

namespace qor::offer {
namespace {

constexpr double kBlockLimit = 280;
// The signature line sits this far below the columns, and its caption 4 mm below the line.
constexpr double kSignatureGap = 12;
constexpr double kSignatureCaption = 4;
// The captions' size, the room of the salon's caption, the space kept between the two captions and
// the share by which a caption's measured width is widened to stay clear of the font's own widths.
constexpr double kSignatureSize = 7.5;
constexpr double kOurCaptionWidth = 80;
constexpr double kCaptionGap = 6;
constexpr double kMeasureSlack = 1.15;

// Draws the money column from y; returns the y after its last row.
double moneyColumn(const Composer& c, Page& page, double y)
{
    const Offer& o = c.offer;
    const auto money = [&](std::int64_t amount) { return formatMoney(amount, c.currency); };
    totalsRow(page, 112, y, 194, tr("Сумма без скидки"), money(o.subtotal), false, 0x1C1B19);
    if (o.lineDiscount > 0)
        totalsRow(page, 112, y, 194, tr("Скидка по позициям"), "\u2212" + money(o.lineDiscount), false, 0x1C1B19);
    if (o.orderDiscount > 0) {
        const std::string pct = o.orderDiscountPct > 0.0 ? " " + numberText(o.orderDiscountPct, 1) + " %" : "";
        totalsRow(page, 112, y, 194, trArgs("Скидка на заказ%1", pct), "\u2212" + money(o.orderDiscount), false,
                  0x1C1B19);
    }
    addLine(page, 112, y - 2.5, 194, y - 2.5, 0x1C1B19, 0.3);
    y += 2;
    totalsRow(page, 112, y, 194, tr("Итого к оплате"), money(o.total), true, 0x1C1B19);
    const std::string rate = numberText(o.vatPct, 1);
    totalsRow(page, 112, y, 194,
              o.vatIncluded ? trArgs("в том числе НДС %1 %", rate) : trArgs("НДС %1 % (включён в итог)", rate),
              money(o.vat), false, 0x1C1B19);
    return y;
}

std::vector<std::string> conditions(const Composer& c)
{
    std::vector<std::string> paragraphs;
    std::int64_t onRequest = 0;
    for (const OfferLine& line : c.offer.lines) onRequest += line.onRequest ? 1 : 0;
    if (onRequest > 0) paragraphs.push_back(trArgs("Позиций по запросу: %1 — в итог они не вошли.", onRequest));
    if (!c.offer.validUntil.empty()) {
        // The long date ends in "г.", which already closes the sentence: no second full stop.
        std::string validity = trArgs("Предложение действительно до %1.", longDate(c.offer.validUntil));
        if (validity.size() >= 2 && validity.compare(validity.size() - 2, 2, "..") == 0) validity.pop_back();
        paragraphs.push_back(validity);
    }
    paragraphs.push_back(c.input.project->deal.note);
    paragraphs.push_back(c.input.salon.footer);
    return paragraphs;
}

// Draws the conditions column from y; returns the y after its last paragraph.
double conditionsColumn(const Composer& c, Page& page, double y)
{
    addText(page, 16, y, tr("Условия"), 9, 0x1C1B19, true);
    y += 5;
    for (const std::string& paragraph : conditions(c)) {
        if (paragraph.empty()) continue;
        for (std::string& line : wrapLines(paragraph, 7.5, 88, 6, false)) {
            addText(page, 16, y, std::move(line), 7.5, 0x6B6760, false, 0, 90);
            y += 3.6;
        }
        y += 1.5;
    }
    return y;
}

void signatures(const Composer& c, Page& page, double y)
{
    const model::SalonProfile& salon = c.input.salon;
    const model::ClientInfo& client = c.input.project->client;
    const std::string& name = salon.signName.empty() ? client.manager : salon.signName;
    const std::string ours = salon.signTitle + (name.empty() ? "" : " · " + name);
    const std::string theirs =
        trArgs("С предложением ознакомлен(а) · %1", client.name.empty() ? tr("клиент") : client.name);
    addLine(page, 16, y, 86, y, 0x1C1B19, 0.25);
    addText(page, 16, y + kSignatureCaption, ours, kSignatureSize, 0x6B6760, false, 0, kOurCaptionWidth);
    addLine(page, 124, y, 194, y, 0x1C1B19, 0.25);
    // The client's caption starts under its line; one longer than the line ends under the line's end
    // and reaches left into the free room after the salon's caption, so that a full name is cut only
    // when the row cannot hold it.
    const double oursEnd = 16 + std::min(kOurCaptionWidth, kMeasureSlack * textWidth(ours, kSignatureSize, false));
    const bool longer = kMeasureSlack * textWidth(theirs, kSignatureSize, false) > 194 - 124;
    if (!longer) {
        addText(page, 124, y + kSignatureCaption, theirs, kSignatureSize, 0x6B6760, false, 0, 194 - 124);
        return;
    }
    addText(page, 194, y + kSignatureCaption, theirs, kSignatureSize, 0x6B6760, false, 2,
            194 - std::min(124.0, oursEnd + kCaptionGap));
}

// Both columns from y0; returns the y after the taller one.
double columns(const Composer& c, Page& page, double y0)
{
    return std::max(moneyColumn(c, page, y0), conditionsColumn(c, page, y0));
}

}  // namespace

void totalsRow(Page& page, double labelX, double& y, double valueX, const std::string& label, const std::string& value,
               bool strong, std::uint32_t valueColor)
{
    addText(page, labelX, y, label, strong ? 10 : 8.5, strong ? 0x1C1B19 : 0x6B6760, strong);
    addText(page, valueX, y, value, strong ? 13 : 8.5, valueColor, strong, 2, 0, true);
    y += strong ? 7 : 5;
}

void totalsBlock(Composer& c, double y)
{
    // The block is measured before it is placed, so that it moves to a new page whole, signatures
    // included, when it would run past the limit.
    Page scratch;
    const double height = columns(c, scratch, 0);
    if (y + 5 + height + kSignatureGap + kSignatureCaption > kBlockLimit) y = pageHeader(c, newPage(c));
    Page& page = c.offer.pages.back();
    const double end = columns(c, page, y + 5);
    signatures(c, page, end + kSignatureGap);
}

}  // namespace qor::offer
