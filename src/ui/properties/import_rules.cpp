// The widget-free rules of the model import page (the price as typed, the sizes after one of them
// was typed) and of the own tile's preview (its sides, the picture of each tile).
#include <algorithm>
#include <cmath>

#include "desktop/present/grouped_number.h"
#include "desktop/present/tile_draft.h"
#include "ui/properties/panel_logic.h"
#include "ui/tr_qt.h"

namespace qor::ui::detail {

std::pair<double, double> previewSides(const desktop::TileDraft& draft)
{
    const double l = desktop::sideInForce(draft, 0), w = desktop::sideInForce(draft, 1);
    return {std::max(l, w), std::min(l, w)};
}

QString previewCaption(double longSide, double shortSide, int pictures)
{
    return fillArgs(trq("%1 × %2 мм%3"), {QString::fromStdString(desktop::groupedNumber(std::round(longSide))),
                                         QString::fromStdString(desktop::groupedNumber(std::round(shortSide))),
                                         pictures > 0 ? trQ(" · лиц: %1", pictures) : QString()});
}

int previewPicture(int row, int column, int count)
{
    return count > 0 ? (32 + 3 * (row + 3) + 5 * (column + 3)) % count : -1;
}

std::optional<std::int64_t> importPriceKopecks(const QString& text)
{
    // Roubles past a billion, negative amounts and unreadable text are refused rather than stored
    // as nonsense (or overflowing the rounding to kopecks).
    double roubles = 0;
    if (!desktop::parseNumberText(text.toStdString(), roubles) || !(roubles >= 0) || roubles > 1e9) return std::nullopt;
    return std::llround(roubles * 100);
}

std::optional<std::array<double, 3>> importSizesAfter(int axis, double value, const std::array<double, 3>& shown,
                                                      bool keepProportions)
{
    if (!(value > 0) || axis < 0 || axis > 2) return std::nullopt;
    std::array<double, 3> sizes = shown;
    const double before = shown[std::size_t(axis)];
    if (keepProportions && before > 0) {
        for (double& s : sizes) s *= value / before;
    } else {
        sizes[std::size_t(axis)] = value;
    }
    return sizes;
}

}  // namespace qor::ui::detail
