#pragma once
// The estimate as the estimate view shows it: one flat table of group header rows each followed by
// the rows of its lines, the lines left out of the estimate last, and the footer's section sums.
// Money is kopecks, lengths mm, areas m², weights kg, shares percent.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "estimate/estimate_model.h"
#include "estimate/quantity_text.h"

namespace qor::model {
struct Catalog;
}

namespace qor::desktop {

/// One row of the estimate table: a group header (kind 0) or an estimate line (kind 1).
struct EstimateRow {
    std::uint32_t kind = 1;
    std::string title;
    std::string key;    ///< the line's key; empty on a header
    std::string group;  ///< group key of the line's kind; empty on the excluded group's header
    std::string unit;   ///< display unit
    std::int32_t whole = 0;
    std::int32_t cuts = 0;
    std::int64_t pieces = 0;
    std::int64_t packs = 0;
    double area = 0.0;
    double kg = 0.0;
    double reservePct = 0.0;
    double cutWastePct = 0.0;
    double sparePct = 0.0;
    std::int64_t amount = 0;  ///< before discount; a header sums its lines
    std::int64_t discount = 0;
    std::int64_t net = 0;
    std::string color;
    std::string lineUnit;   ///< the unit the quantity is entered in
    std::string priceUnit;  ///< the unit the price refers to
    double qty = 0.0;
    double calcQty = 0.0;
    std::int64_t price = 0;
    bool manualQty = false;
    bool manualPrice = false;
    bool manualReserve = false;
    bool excluded = false;  ///< listed among the lines left out of the estimate
    bool custom = false;    ///< an own line ("custom:" key)
    std::string quantityText;
    model::LinePackInfo pack;
    double laidArea = 0.0;  ///< tile lines only
    double tileLength = 0.0;
    double tileWidth = 0.0;
    double packKg = 0.0;

    friend bool operator==(const EstimateRow&, const EstimateRow&) = default;
};

/// The estimate's sums by section for the footer and the status strip.
struct EstimateTotals {
    std::int64_t tiles = 0;
    std::int64_t materials = 0;  ///< every kind but tile, object, work and profile
    std::int64_t objects = 0;
    std::int64_t discount = 0;  ///< line discounts plus the discount on the order
    std::int64_t vat = 0;
    std::int64_t total = 0;
    bool vatIncluded = true;
    std::uint32_t lineCount = 0;
    std::uint32_t unpricedCount = 0;
    std::int64_t works = 0;
    std::int64_t profiles = 0;

    friend bool operator==(const EstimateTotals&, const EstimateTotals&) = default;
};

/// One labelled section sum of the footer; `shown` false hides it.
struct EstimateSummaryLine {
    std::string label;
    std::int64_t amount = 0;
    bool shown = false;

    friend bool operator==(const EstimateSummaryLine&, const EstimateSummaryLine&) = default;
};

/// The table rows of the estimate: the five groups in display order, then the excluded lines.
std::vector<EstimateRow> estimateRows(const model::ProjectEstimate& estimate, const model::Catalog& catalog);
/// Appends the header and line rows of one group; nothing for a group without lines.
void estimateGroupRows(std::vector<EstimateRow>& rows, const model::Catalog& catalog, std::string_view groupKey,
                       const std::vector<const model::EstimateLine*>& lines, bool excluded);
/// The section sums, discount, tax, total and counts of the estimate's lines.
EstimateTotals estimateTotals(const model::ProjectEstimate& estimate);
/// The five labelled section sums, works and profiles shown only when not zero.
std::vector<EstimateSummaryLine> estimateSummaryLines(const EstimateTotals& totals);
/// Whether the line has neither amount nor price and is no own line.
bool isUnpricedLine(const model::EstimateLine& line);

}  // namespace qor::desktop
