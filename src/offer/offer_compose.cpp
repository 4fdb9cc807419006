// The whole offer of an input: number, date and validity, the lines, the estimate's totals and the
// tiled area, then the pages in their fixed order and the footers.

#include <cstdio>

#include "base/translation.h"
#include "estimate/estimate_model.h"
#include "model/project.h"
#include "offer/offer_document.h"
#include "offer/offer_format.h"

namespace qor::offer {
namespace {

std::string offerNumber(const model::Deal& deal, const std::string& date)
{
    if (!deal.number.empty()) return deal.number;
    std::string number = tr("КП");
    const DateParts p = parseDate(date);
    if (!p.ok) return number;
    // Day and month are below 100 after the date check; the year's last two digits are too.
    char buf[16];
    std::snprintf(buf, sizeof buf, "-%02d%02d%02d", p.day, p.month, p.year % 100);
    return number + buf;
}

}  // namespace

Offer compose(const OfferInput& input)
{
    if (!input.project || !input.catalog || !input.estimate) return {};
    const model::Deal& deal = input.project->deal;
    const model::ProjectEstimate& estimate = *input.estimate;
    Composer c{.input = input, .offer = {}, .currency = input.currency};
    Offer& o = c.offer;
    o.date = deal.date.empty() ? input.date : deal.date;
    const int days = deal.validDays > 0 ? deal.validDays : input.salon.validDays;
    if (days > 0) o.validUntil = addDays(o.date, days);
    o.number = offerNumber(deal, o.date);
    o.lines = buildLines(estimate, *input.catalog);
    o.subtotal = estimate.subtotal;
    o.lineDiscount = estimate.lineDiscounts;
    o.orderDiscount = estimate.projectDiscount;
    o.vat = estimate.vat;
    o.total = estimate.total;
    o.orderDiscountPct = estimate.projectDiscountPct;
    o.vatPct = estimate.vatPct;
    o.vatIncluded = estimate.pricesIncludeVat;
    for (const model::RoomTally& room : estimate.rooms) o.area += room.laidM2;

    coverPage(c);
    visualPages(c);
    lineTablePages(c);
    numberPages(c);
    return std::move(c.offer);
}

}  // namespace qor::offer
