// The captions of cursor snapping: the hint by the cursor, angles and the words of crossing captions.
#include <cmath>

#include "base/number_format.h"
#include "base/translation.h"
#include "desktop/present/fixed_text.h"
#include "desktop/present/grouped_number.h"
#include "desktop/interact/snap_tracking.h"

namespace qor::desktop {

// Builds the texts shown while snapping. trackingLabel appends the distance and direction from the
// previous point to the result's own label, with angleText formatting the direction, while
// trackKindWord supplies the word for a line type. No state is kept.
std::string trackingLabel(const SnapResult& result, const std::optional<geom::Vec2>& from)
{
    if (!from) return result.label;
    const geom::Vec2 v = result.point - *from;
    const double d = geom::length(v);
    // Within half a millimetre the direction means little, so the label stays alone.
    if (d <= 0.5) return result.label;
    double angle = std::atan2(v.y, v.x) / geom::kDegree;
    // atan2 gives -180 to 180 degrees; straight down, -90, becomes 270.
    if (angle < 0.0) angle += 360.0;
    const std::string s = trArgs("%1 мм · %2", groupedNumber(d), angleText(angle));
    return result.label.empty() ? s : result.label + " · " + s;
}

std::string angleText(double degrees)
{
    // 45.03 is shown as 45°, while 22.5 keeps its decimal.
    if (std::abs(degrees - std::round(degrees)) > 0.05) {
        std::string text = fixedText(std::fmod(degrees + 360.0, 360.0), 1);
        for (char& ch : text)
            if (ch == '.') ch = decimalSeparator();
        return text + "\u00B0";
    }
    // 359.97 rounds to 360, which the remainder turns into 0.
    long n = std::lround(degrees) % 360;
    if (n < 0) n += 360;
    return integerText(n) + "\u00B0";
}

std::string trackKindWord(SnapType type)
{
    switch (type) {
    case kSnapExtension: return tr("продолжение");
    case kSnapPolar: return tr("полярное");
    case kSnapOrtho: return tr("орто");
    default: return tr("трекинг");
    }
}

}  // namespace qor::desktop
