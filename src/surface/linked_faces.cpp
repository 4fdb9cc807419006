#include "surface/linked_faces.h"

#include <cmath>
#include <cstddef>
#include <utility>

#include "layout/cut_stats.h"

namespace qor::model {
namespace {

// Angles closer than this, in degrees, count as the same angle.
constexpr double kSameAngle = 1e-6;

}  // namespace

bool followsLinkSource(const SurfaceFinish& own, const SurfaceFinish& source)
{
    if (own.seams == AutoMode::On) return true;
    if (own.seams == AutoMode::Off) return false;
    // A start the user fixed, by hand or by switching the search off, wins over the source's joints.
    if (!own.autoStart || own.start) return false;
    return own.skuSlots == source.skuSlots && own.params.patternId == source.params.patternId &&
           std::abs(own.params.angle - source.params.angle) < kSameAngle;
}

SurfaceFinish linkedFinish(const SurfaceFinish& finish, const layout::LayoutParams& source, const SurfaceLink& link)
{
    SurfaceFinish linked = finish;
    linked.params.patternId = source.patternId;
    linked.params.joint = source.joint;
    linked.params.angle = source.angle;
    // The source's joint stands even when this face's own article names another.
    linked.jointFromSku = false;
    linked.autoStart = false;
    linked.start.reset();
    linked.params.anchor.reset();
    linked.params.origin.x = link.followU ? (source.origin.x - link.offsetU) * link.scaleU : link.fixedU;
    linked.params.origin.y = link.followV ? (source.origin.y - link.offsetV) * link.scaleV : link.fixedV;
    return linked;
}

bool retryFallbackOrigin(const Surface& face, SurfaceFinish& finish, const Catalog& catalog, LaidFinish& laid,
                         const AutoStartSearch& search)
{
    if (!face.link || !(face.link->fallbackU || face.link->fallbackV)) return false;
    const std::size_t followed = layout::narrowCutMarks(laid.layout.main).size();
    if (followed == 0) return false;
    SurfaceFinish fallback = finish;
    if (face.link->fallbackU) fallback.params.origin.x = face.link->fixedU;
    if (face.link->fallbackV) fallback.params.origin.y = face.link->fixedV;
    LaidFinish retried = resolveSurface(face, fallback, catalog, search);
    // Only strictly fewer narrow cuts are worth breaking the joints continued from the source.
    if (layout::narrowCutMarks(retried.layout.main).size() >= followed) return false;
    finish = std::move(fallback);
    laid = std::move(retried);
    return true;
}

}  // namespace qor::model
