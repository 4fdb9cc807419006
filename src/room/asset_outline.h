#pragma once
// The process-wide provider of asset outlines: the 2D silhouettes and edge lines of a product's 3D
// model, by which objects are drawn in plans, wall elevations and sheets. The model layer cannot read
// models, so the scene side installs an outline source that turns an asset into a loading job. The
// provider caches the results, runs missing jobs on a worker thread of its own and counts every
// change, so that users redraw when outlines arrive. Every function here may be called from any
// thread; the exceptions are stated with the function.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "geom/geometry.h"

namespace qor::model {

struct Asset;
struct Object;

/// Silhouettes and edge lines of an asset's model in its own coordinates (mm); immutable once shared.
struct AssetOutline {
    std::vector<geom::Polygon> planShapes;           ///< silhouettes seen from above, points (x, y)
    std::vector<geom::Polygon> frontShapes;          ///< seen from the front (x, z), or at the view angle
    std::vector<geom::Polygon> sideShapes;           ///< seen from the side, points (y, z)
    std::vector<std::vector<geom::Vec2>> planLines;  ///< edge polylines seen from above
    std::vector<std::vector<geom::Vec2>> frontLines; ///< edge polylines seen from the front or at the view angle
    std::vector<std::vector<geom::Vec2>> sideLines;  ///< edge polylines seen from the side
};

/// Loads one outline; returns null when the model cannot be outlined, and must not throw.
using OutlineJob = std::function<std::shared_ptr<const AssetOutline>()>;
/// Turns an asset and an optional view angle (degrees) into a job; an empty job when it has no outline.
using OutlineSource = std::function<OutlineJob(const Asset& asset, std::optional<double> viewAngle)>;

/// The cache key: id, model, size, scale and fit joined by "|", with "@" and the angle in tenths.
std::string outlineCacheKey(const Asset& asset, std::optional<double> viewAngle = std::nullopt);

/// Installs the source and the notify function (either may be empty): stops the worker, clears the
/// cache and starts a new worker when both are present. Never call it from the worker thread.
void setOutlineSource(OutlineSource source, std::function<void()> notify);
/// Ends and joins the worker and forgets queued work; the cache stays. Never call it from the worker thread.
void stopOutlineProvider();
/// Removes the cached misses so that those assets are tried again.
void dropMissingOutlines();
/// The change counter: grows with every stored worker result, new source and removal of misses.
std::uint64_t outlineProviderEpoch();
/// Blocks until the worker has no job queued or running; at once without a worker. Not on the worker thread.
void waitOutlinesIdle();

/// The asset's outline (for a view angle: only the front lists), or null while it is unknown or missing.
std::shared_ptr<const AssetOutline> assetOutline(const Asset& asset, std::optional<double> viewAngle = std::nullopt);

/// The object's plan silhouettes in room coordinates, counter-clockwise; empty without an outline.
std::vector<geom::Polygon> objectOutline(const Object& object, const Asset& asset);
/// The object's plan edge polylines in room coordinates; empty without an outline.
std::vector<std::vector<geom::Vec2>> objectPlanLines(const Object& object, const Asset& asset);
/// The object's silhouettes seen along a view line (x along the line from `origin`, y above the
/// floor), counter-clockwise; `direction` is a unit vector. Empty while no outline is known.
std::vector<geom::Polygon> objectElevationOutline(const Object& object, const Asset& asset, geom::Vec2 origin,
                                                  geom::Vec2 direction);
/// The object's edge polylines in the coordinates of objectElevationOutline.
std::vector<std::vector<geom::Vec2>> objectElevationLines(const Object& object, const Asset& asset,
                                                          geom::Vec2 origin, geom::Vec2 direction);

}  // namespace qor::model
