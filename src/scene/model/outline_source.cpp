// Outlines of catalogue models for plans and elevations: finding the model file, reading it on the
// provider's worker, and projecting its triangles into the outline views.
#include "scene/model/outline_source.h"

#include <cmath>
#include <filesystem>

#include "base/content_files.h"
#include "geom/geometry.h"
#include "model/asset.h"
#include "scene/model/loaded_model.h"
#include "scene/model/model_cache.h"
#include "scene/build/scene_options.h"
#include "scene/model/silhouette.h"
#include "scene/model/visible_edges.h"

namespace qor::scene {
namespace {

using OutlinePtr = std::shared_ptr<const model::AssetOutline>;

// The points seen along one axis: 0 from above (x, y), 1 from the front (x, z), 2 from the side (y, z).
std::vector<geom::Vec2> projected(const EdgePoints& points, int axis)
{
    const std::size_t u = axis == 2 ? 1 : 0;
    const std::size_t v = axis == 0 ? 1 : 2;
    std::vector<geom::Vec2> out;
    out.reserve(points.size());
    for (const auto& p : points) out.push_back({p[u], p[v]});
    return out;
}

}  // namespace

void installOutlineSource(FolderList listFolders, std::function<void()> onChanged)
{
    model::OutlineSource source = [folders = std::move(listFolders)](const model::Asset& asset,
                                                                     std::optional<double> viewAngle) {
        return outlineLoaderFor(folders, asset, viewAngle);
    };
    model::setOutlineSource(std::move(source), std::move(onChanged));
}

model::OutlineJob outlineLoaderFor(const FolderList& listFolders, const model::Asset& asset,
                                   std::optional<double> viewAngle)
{
    if (!isSafeRelativePath(asset.model) || !listFolders) return {};
    std::filesystem::path path;
    if (!findContentFile(listFolders(), asset.model, path)) return {};
    // The loader owns copies of all it needs, so it outlives any change of the catalogue.
    return [asset, viewAngle, file = utf8Text(path)] { return readAssetOutline(asset, viewAngle, file); };
}

OutlinePtr readAssetOutline(const model::Asset& asset, std::optional<double> viewAngle, const std::string& path)
{
    ByteList bytes;
    std::string error;
    if (!readAssetBytes(path, bytes, error)) return nullptr;
    return viewAngle ? assetElevationFromModel(asset, bytes, *viewAngle) : assetOutlineFromModel(asset, bytes);
}

OutlinePtr assetOutlineFromModel(const model::Asset& asset, const std::vector<std::uint8_t>& bytes)
{
    EdgePoints points;
    if (!detail::modelPoints(asset, bytes, points)) return nullptr;
    auto outline = std::make_shared<model::AssetOutline>();
    outline->planShapes = silhouetteRings(projected(points, 0));
    outline->frontShapes = silhouetteRings(projected(points, 1));
    outline->sideShapes = silhouetteRings(projected(points, 2));
    outline->planLines = visibleEdges(points, 0);
    outline->frontLines = visibleEdges(points, 1);
    outline->sideLines = visibleEdges(points, 2);
    return outline;
}

OutlinePtr assetElevationFromModel(const model::Asset& asset, const std::vector<std::uint8_t>& bytes, double angleDeg)
{
    EdgePoints points;
    if (!detail::modelPoints(asset, bytes, points)) return nullptr;
    const double a = angleDeg * geom::kDegree;
    const double cosA = std::cos(a);
    const double sinA = std::sin(a);
    for (auto& p : points) p = {p[0] * cosA + p[1] * sinA, p[1] * cosA - p[0] * sinA, p[2]};
    auto outline = std::make_shared<model::AssetOutline>();
    outline->frontShapes = silhouetteRings(projected(points, 1));
    outline->frontLines = visibleEdges(points, 1);
    return outline;
}

}  // namespace qor::scene
