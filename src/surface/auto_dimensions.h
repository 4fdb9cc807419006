#pragma once
// Automatic dimensions of the plan, wall elevations and faces of a room: ordinary annotations built
// afresh from the model whenever a view is drawn, each with a stable key in `autoKey`, and the
// assembly of a view's annotations from them and the stored ones. A stored annotation with the key
// of an automatic one (a pinned copy) hides its automatic twin.

#include <optional>
#include <string>
#include <vector>

#include "geom/geometry.h"
#include "model/anchor_ref.h"
#include "model/annotation.h"
#include "surface/auto_dim_context.h"

namespace qor::model {

struct Project;
struct Room;
struct WallRun;

/// The automatic dimensions of a view of the room, their tied points resolved in the view; empty
/// for a view of another room, a sheet or no view.
std::vector<Annotation> autoDimensions(const Room& room, const std::string& view, const AutoDimContext& context);
/// The annotations to draw on a view: the room's automatic ones whose keys no stored annotation of
/// the view uses, then the stored annotations of the view re-anchored; report lines are appended.
std::vector<Annotation> reanchorAnnotations(const std::vector<Annotation>& annotations, const Room* room,
                                            const std::string& view, const AutoDimContext& context,
                                            std::vector<std::string>& report);

/// Appends the plan dimensions: overall sizes, a chain per wall, the product marks.
void planAutoDimensions(const Room& room, const std::string& view, const AutoDimContext& context,
                        std::vector<Annotation>& out);
/// Appends the chain along plan wall `wall` of an n-cornered room: its ends, its openings and, in
/// wall-thickness mode, the outer corners.
void planWallChain(const Room& room, const std::string& view, const AutoDimOptions& options, bool wallMode,
                   int wall, int n, std::vector<Annotation>& out);
/// Appends the one chain along a curved wall of the room, measured over its chord from its left end
/// to its right end through its openings, its line clear of the wall's bulge.
void planRunChain(const Room& room, const std::string& view, const AutoDimOptions& options, bool wallMode,
                  const WallRun& run, std::vector<Annotation>& out);
/// Outer corner k (a corner point with part 8) when the outline vertex lies before the contour
/// vertex along the direction, as at a convex corner; none otherwise or for unequal vertex counts.
std::optional<AnnotationPoint> outerCornerPoint(const geom::Polygon& contour, const geom::Polygon& outline, int k,
                                                geom::Vec2 direction);
/// Appends the overall width (left to right) and height (top to bottom) of the polygon, their
/// dimension lines starting at the box's lower and left edges.
void outlineOverallDimensions(std::vector<Annotation>& out, const std::string& view, const std::string& keyPrefix,
                              const geom::Polygon& polygon, const geom::Box& box, double offset, bool corners,
                              int part);
/// Appends the dimensions of the elevation of the anchor's wall: length, height, opening levels,
/// the chain along the tops, niche sizes, the first and last cut tile of the bottom row.
void wallAutoDimensions(const Room& room, const AnchorRef& anchor, const std::string& view,
                        const AutoDimContext& context, std::vector<Annotation>& out);
/// An automatic dimension with the given fields; all others keep their defaults.
Annotation makeAutoAnnotation(AnnotationKind kind, const std::string& view, const std::string& key, DimOrient orient,
                              double offset, std::vector<AnnotationPoint> points, double offsetModel);
/// The distinct asset ids of all objects of the project, in byte order.
std::vector<std::string> usedAssetIds(const Project& project);

}  // namespace qor::model
