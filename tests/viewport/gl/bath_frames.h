#pragma once
// The reference bathroom with its ceiling, as the frames drawn in slices are tested on, and the
// comparison of two pictures channel by channel.

#include <algorithm>
#include <cstdlib>

#include <QImage>

#include "../../../bench/bath_scene.h"
#include "fixtures/reference_bathroom.h"
#include "geom/view_matrix.h"
#include "model/project.h"
#include "scene/build/scene_entry.h"

namespace qor::viewport::test {

inline scene::Scene bathroomOfFrames()
{
    const model::Catalog catalog = fixtures::bathroom::bathCatalog();
    model::Project project;
    project.rooms = {fixtures::bathroom::bathRoom(catalog)};
    scene::SceneOptions options = bathSceneOptions(project.rooms[0], catalog);
    options.ceilings = true;
    return scene::buildScene(project, &catalog, options);
}

inline Box3 boundsOfScene(const scene::Scene& scene)
{
    Box3 bounds;
    for (const scene::Mesh& m : scene.meshes)
        for (std::size_t i = 0; i + 2 < m.positions.size(); i += 3)
            bounds.extend({m.positions[i], m.positions[i + 1], m.positions[i + 2]});
    return bounds;
}

/// The largest difference of a channel between the two pictures, 255 for different sizes.
inline int largestDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) return 255;
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

}  // namespace qor::viewport::test
