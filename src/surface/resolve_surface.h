#pragma once
// Laying the finish of one face: the effective layout parameters (tile size from the article,
// pattern sizes, explicit or automatic start), the main area and the regions laid with the tile
// layout engine, and the face images of the articles spread over the pieces. Also the records of
// a laid face and of one laying.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "geom/geometry.h"
#include "layout/layout_params.h"
#include "layout/regions.h"
#include "layout/start_cost.h"
#include "model/catalog.h"
#include "model/surface_finish.h"
#include "surface/surface.h"

namespace qor::model {

/// One face with its finish laid.
struct ResolvedSurface {
    Surface surface;
    SurfaceFinish finish;  ///< the finish finally laid, with the origin finally kept
    bool inherited = false;      ///< no finish of its own: took its link source's
    bool followsSource = false;  ///< inherited, or an own finish continuing the link source
    layout::LayoutParams params;                    ///< effective parameters of the main area
    std::vector<layout::LayoutParams> regionParams;  ///< effective parameters per region, in order
    layout::FaceLayout layout;
};

/// The result of laying one face with one finish.
struct LaidFinish {
    layout::LayoutParams params;
    std::vector<layout::LayoutParams> regionParams;
    layout::FaceLayout layout;
};

/// The automatic start search (shape, parameters, weights, candidate count, step in mm): start
/// candidates, best first. An empty function finds none, so origins stay as they are.
using AutoStartSearch = std::function<std::vector<layout::AutoStartCandidate>(
    const geom::Shape&, const layout::LayoutParams&, const layout::CostWeights&, std::int32_t, double)>;

/// Lays the face's main area and regions with the finish; errors stay in the layout's texts.
LaidFinish resolveSurface(const Surface& face, const SurfaceFinish& finish, const Catalog& catalog,
                          const AutoStartSearch& search = {});
/// The main area's parameters: the finish's, sized by its articles, with the explicit or automatic start.
layout::LayoutParams effectiveLayoutParams(const Surface& face, const SurfaceFinish& finish, const Catalog& catalog,
                                           const AutoStartSearch& search = {});
/// Takes pattern, sizes and joint from the first slot's article (and the second or insert article),
/// then the sizes of a custom pattern.
void applySkuToParams(layout::LayoutParams& params, const std::vector<std::string>& slots, const Catalog& catalog,
                      bool jointFromSku);
/// Puts the first article's insert article into an empty (or missing) second slot.
void fillInsertSlot(std::vector<std::string>& slots, const Catalog& catalog);
/// Spreads the articles' face images over the pieces of the main area and of every region.
void groupLaidCuts(LaidFinish& laid, const SurfaceFinish& finish, const Catalog& catalog);
/// The number of face images of every slot's article; 0 for an article not in the catalogue.
std::vector<std::int32_t> faceVariantCounts(const std::vector<std::string>& slots, const Catalog& catalog);
/// Empties the results of the regions that name no article, so they show but count nothing.
LaidFinish& clearUntiledRegions(const SurfaceFinish& finish, LaidFinish& laid);
/// The start search weights of a face: horizontal faces balance their cut rows, upright ones keep the bottom row whole.
layout::CostWeights autoStartWeights(const Surface& face);
/// Lays only the regions of a painted or unfinished face; the main area gets no pieces.
void resolveRegionsOnly(const Surface& face, const SurfaceFinish& finish, const std::vector<layout::RegionSpec>& regions,
                        const std::vector<layout::InsetSpec>& insets, LaidFinish& laid);

}  // namespace qor::model
