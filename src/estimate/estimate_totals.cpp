// The money of a finished estimate: the tile sums shared out to the faces that use each article, the
// line and project discounts, the tax and the total.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "base/translation.h"
#include "estimate/estimate_custom_lines_rounding.h"
#include "estimate/estimate_inputs.h"
#include "estimate/estimate_model.h"
#include "estimate/estimator.h"
#include "model/catalog.h"
#include "surface/sku_layout.h"

namespace qor::model {
namespace {

struct WeightedUsage {
    std::size_t slot = 0;  ///< the usage's place among all usages, in tally order
    double weight = 0.0;
};

// Decor pieces weigh by the article's piece area (1 per piece when the catalogue lacks it), since
// their laid area says nothing of the tile bought; other usages by their laid area.
double weightOf(const SlotUsage& usage, const Catalog& catalog, const std::string& decorLabel)
{
    double weight = usage.m2;
    if (usage.label == decorLabel) {
        const Sku* sku = findSku(catalog, usage.sku);
        weight = usage.whole * (sku ? pieceAreaMm2(*sku) / 1000000.0 : 1.0);
    }
    return weight > 0.0 ? weight : 0.0;
}

// Splits a sum over the usages by weight: the whole kopecks first, then one more kopeck each to the
// largest fractions (earlier usages first among equals), so the shares add up exactly to the sum.
void shareOut(const std::vector<WeightedUsage>& group, std::int64_t sum, std::vector<std::int64_t>& shares)
{
    double total = 0.0;
    for (const WeightedUsage& w : group) total += w.weight;
    if (!(total > 0.0) || sum <= 0) return;
    std::vector<double> fractions;
    std::int64_t given = 0;
    for (const WeightedUsage& w : group) {
        const double t = static_cast<double>(sum) * w.weight / total;
        const double whole = std::floor(t);
        shares[w.slot] = static_cast<std::int64_t>(whole);
        given += shares[w.slot];
        fractions.push_back(t - whole);
    }
    std::vector<std::size_t> order(group.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&fractions](std::size_t x, std::size_t y) { return fractions[x] > fractions[y]; });
    for (std::size_t k = 0; k < order.size() && given < sum; ++k, ++given) ++shares[group[order[k]].slot];
}

// The percent shown for a discount: its own percent (at most 100) unless it is a fixed amount.
double shownPct(const Discount& discount, std::int64_t amount, std::int64_t base)
{
    if (discount.amount <= 0) return std::min(100.0, discount.pct);
    return base > 0 ? static_cast<double>(amount) * 100.0 / static_cast<double>(base) : 0.0;
}

// The deal's own discount of the line wins; otherwise the salon's discount on the article.
void discountLine(EstimateLine& line, const Deal& deal, const SalonRules& rules)
{
    line.discount = 0;
    line.discountPct = 0.0;
    const auto own = deal.lines.find(line.key);
    if (own != deal.lines.end() && (own->second.pct > 0.0 || own->second.amount > 0)) {
        line.discount = discountAmount(own->second, line.sum);
        line.discountPct = shownPct(own->second, line.discount, line.sum);
        return;
    }
    const auto salon = rules.skuDiscountPct.find(line.key);
    if (salon == rules.skuDiscountPct.end()) return;
    line.discountPct = salon->second;
    line.discount = discountAmount({salon->second, 0}, line.sum);
}

// Whether the room's tally holds these shares of its usages, from `slot` on, and the sums of them.
bool holdsShares(const RoomTally& room, const std::vector<std::int64_t>& shares, std::size_t slot)
{
    std::int64_t roomShare = 0;
    for (const FaceTally& face : room.faces) {
        std::int64_t faceShare = 0;
        for (const SlotUsage& usage : face.usage) {
            if (usage.share != shares[slot]) return false;
            faceShare += shares[slot++];
        }
        if (face.tileShare != faceShare) return false;
        roomShare += faceShare;
    }
    return room.tileShare == roomShare;
}

// Writes the shares of the room's usages, from `slot` on, and their sums per face and room.
void putShares(RoomTally& room, const std::vector<std::int64_t>& shares, std::size_t slot)
{
    room.tileShare = 0;
    for (FaceTally& face : room.faces) {
        face.tileShare = 0;
        for (SlotUsage& usage : face.usage) {
            usage.share = shares[slot++];
            face.tileShare += usage.share;
        }
        room.tileShare += face.tileShare;
    }
}

std::size_t usageCount(const RoomTally& room)
{
    std::size_t n = 0;
    for (const FaceTally& face : room.faces) n += face.usage.size();
    return n;
}

}  // namespace

std::map<std::string, std::int64_t> tileLineSums(const ProjectEstimate& estimate)
{
    std::map<std::string, std::int64_t> sums;
    for (const EstimateLine& line : estimate.lines)
        if (line.kind == "tile") sums[line.key] = line.sum;
    return sums;
}

void ProjectEstimate::shareTileSums(const Catalog& catalog)
{
    std::map<std::string, std::int64_t> tileSums = tileLineSums(*this);

    // The shares are worked out aside, one per usage in tally order, and written only into the
    // tallies whose shares change: tallies shared with an earlier estimate stay shared.
    const std::string decorLabel = tr("Декор");
    std::map<std::string, std::vector<WeightedUsage>> bySku;
    std::size_t slot = 0;
    for (const RoomTally& room : std::as_const(rooms))
        for (const FaceTally& face : room.faces)
            for (const SlotUsage& usage : face.usage) {
                if (tileSums.contains(usage.sku))
                    bySku[usage.sku].push_back({slot, weightOf(usage, catalog, decorLabel)});
                ++slot;
            }
    std::vector<std::int64_t> shares(slot, 0);
    for (const auto& [sku, group] : bySku) shareOut(group, tileSums[sku], shares);

    slot = 0;
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        const RoomTally& room = std::as_const(rooms)[i];
        if (!holdsShares(room, shares, slot)) putShares(rooms.edit(i), shares, slot);
        slot += usageCount(std::as_const(rooms)[i]);
    }
}

void ProjectEstimate::computeTotals(const Deal& deal, const SalonRules& rules)
{
    subtotal = 0;
    lineDiscounts = 0;
    for (EstimateLine& line : lines) {
        discountLine(line, deal, rules);
        subtotal += line.sum;
        lineDiscounts += line.discount;
    }

    // The deal's discount on the whole order, else the salon's, taken from what the lines leave.
    std::int64_t base = subtotal - lineDiscounts;
    if (deal.total.pct <= 0.0 && deal.total.amount <= 0) {
        projectDiscount = discountAmount({rules.projectDiscountPct, 0}, base);
        projectDiscountPct = rules.projectDiscountPct;
    } else {
        projectDiscount = discountAmount(deal.total, base);
        projectDiscountPct = shownPct(deal.total, projectDiscount, base);
    }

    pricesIncludeVat = rules.pricesIncludeVat;
    vatPct = rules.vatPct;
    base -= projectDiscount;
    const double b = static_cast<double>(base);
    if (pricesIncludeVat) {
        vat = roundKopecks(b * vatPct / (vatPct + 100.0));
        total = base;
    } else {
        vat = roundKopecks(b * vatPct / 100.0);
        total = base + vat;
    }
}

}  // namespace qor::model
