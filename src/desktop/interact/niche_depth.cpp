#include "desktop/interact/niche_depth.h"

#include <algorithm>
#include <cmath>

#include "base/translation.h"
#include "desktop/present/grouped_number.h"

namespace qor::desktop {

double nicheDepthFor(double host, double wanted)
{
    return std::max(std::min(std::floor((host - 20) / 5) * 5, wanted), cmd::api::kSmallestNicheDepth);
}

std::string nicheDepthCut(double host, double wanted, bool box)
{
    const double cut = nicheDepthFor(host, wanted);
    if (cut >= wanted) return {};
    // A no-break space keeps each figure with its unit where a narrow hint wraps the text.
    return trArgs(box ? "%1\u00A0мм — короб %2\u00A0мм" : "%1\u00A0мм — стена %2\u00A0мм", groupedNumber(cut),
                  groupedNumber(host));
}

std::string nicheShallowerText(double host, double wanted, bool box)
{
    const std::string cut = nicheDepthCut(host, wanted, box);
    return cut.empty() ? cut : trArgs("Ниша мельче заданной: %1", cut);
}

}  // namespace qor::desktop
