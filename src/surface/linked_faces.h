#pragma once
// How a linked face takes over the tile joints of its link source when a room is resolved: whether
// a face with a finish of its own follows the source, the finish that continues the source's
// lattice through the link, and the second laying with the link's fixed origin when following the
// source leaves narrow cuts.

#include "layout/layout_params.h"
#include "model/catalog.h"
#include "model/surface_finish.h"
#include "surface/resolve_surface.h"
#include "surface/surface.h"

namespace qor::model {

/// Whether the face's own finish continues its source's joints: forced by "seams", else when it
/// starts automatically and lays the source's articles, pattern and angle.
bool followsLinkSource(const SurfaceFinish& own, const SurfaceFinish& source);
/// The finish with the source's pattern, joint and angle and the source's lattice origin mapped
/// through the link (the fixed origin on an axis it does not follow); automatic start off.
SurfaceFinish linkedFinish(const SurfaceFinish& finish, const layout::LayoutParams& source, const SurfaceLink& link);
/// Lays the face again with the link's fallback origin; true, with finish and laid replaced, when
/// that leaves strictly fewer narrow pieces in the main area.
bool retryFallbackOrigin(const Surface& face, SurfaceFinish& finish, const Catalog& catalog, LaidFinish& laid,
                         const AutoStartSearch& search = {});

}  // namespace qor::model
