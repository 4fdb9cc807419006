#include "desktop/interact/niche_depth.h"

#include <algorithm>
#include <cmath>

namespace qor::desktop {

double nicheDepthFor(double host, double wanted)
{
    return std::max(std::min(std::floor((host - 20) / 5) * 5, wanted), 10.0);
}

}  // namespace qor::desktop
