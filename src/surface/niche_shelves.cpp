// Shelves dividing a niche's height into equal gaps.

#include <algorithm>
#include <charconv>

#include "base/translation.h"
#include "surface/niche_faces.h"

namespace qor::model {
namespace {

// The narrowest gap between shelves that still holds anything.
constexpr double kMinShelfGap = 30.0;
// More shelves than any niche holds; the shelf count comes from the document, and every shelf
// becomes a face, so a hostile file must not be able to ask for billions of them.
constexpr int kMaxNicheShelves = 200;

}  // namespace

double nicheShelfGap(const Niche& niche)
{
    if (niche.shelves <= 0 || !(niche.shelfThickness > 0.0)) return 0.0;
    const double count = niche.shelves;
    return std::max((niche.h - count * niche.shelfThickness) / (count + 1.0), 0.0);
}

std::string checkNicheShelves(const Niche& niche)
{
    if (niche.shelves <= 0) return {};
    if (!(niche.shelfThickness > 0.0)) return tr("Толщина полки должна быть больше нуля");
    if (nicheShelfGap(niche) < kMinShelfGap)
        return trArgs("Полки %1 мм × %2 не помещаются в нишу высотой %3 мм", mmText(niche.shelfThickness),
                      niche.shelves, mmText(niche.h));
    if (niche.shelves > kMaxNicheShelves) return trArgs("Полок слишком много: %1 — не больше %2", niche.shelves, kMaxNicheShelves);
    return {};
}

std::vector<NicheShelf> nicheShelves(const Niche& niche)
{
    const double gap = nicheShelfGap(niche);
    if (!(gap > 0.0) || !checkNicheShelves(niche).empty()) return {};
    std::vector<NicheShelf> shelves;
    shelves.reserve(static_cast<std::size_t>(niche.shelves));
    for (int k = 1; k <= niche.shelves; ++k)
        shelves.push_back({k, niche.y + k * gap + (k - 1) * niche.shelfThickness, niche.shelfThickness});
    return shelves;
}

std::string nicheShelfKey(const Niche& niche, int number)
{
    char buf[16];
    const std::string digits(buf, std::to_chars(buf, buf + sizeof buf, number).ptr);
    return "niche:" + niche.id + ":shelf:" + digits + ":top";
}

}  // namespace qor::model
