/*
 * Reduces a resolved face's layout to single totals by passing a LayoutResult member pointer to
 * one shared template, with decor pieces added separately.
 */
#include "surface/face_counts.h"

#include "surface/resolve_surface.h"

namespace qor::model {
namespace {

/// The sum of one field of the main layout and of every region's layout.
template <typename T, typename Field>
T sumOverFaceLayouts(const ResolvedSurface& face, Field field)
{
    // Sums in T, which the caller must name: an integer T over a fractional field would truncate
    // at every addition.
    T total = face.layout.main.*field;
    for (const layout::RegionLayout& region : face.layout.regions) total += region.result.*field;
    return total;
}

}  // namespace

std::int32_t wholeCount(const ResolvedSurface& face)
{
    // Decor lies outside the layout results, so 40 main, 5 region and 2 decor pieces give 47.
    return sumOverFaceLayouts<std::int32_t>(face, &layout::LayoutResult::whole) +
           static_cast<std::int32_t>(face.layout.decor.size());
}

std::int32_t cutCount(const ResolvedSurface& face)
{
    return sumOverFaceLayouts<std::int32_t>(face, &layout::LayoutResult::cut);
}

std::int32_t narrowCutCount(const ResolvedSurface& face)
{
    return sumOverFaceLayouts<std::int32_t>(face, &layout::LayoutResult::narrow);
}

double tiledArea(const ResolvedSurface& face)
{
    double area = sumOverFaceLayouts<double>(face, &layout::LayoutResult::tiledArea);
    for (const layout::DecorPiece& piece : face.layout.decor) area += piece.area;
    return area;
}

}  // namespace qor::model
