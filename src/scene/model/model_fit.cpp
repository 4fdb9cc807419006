// How a model's numbers become millimetres of its asset: the unit guess and the optional stretch.
#include <algorithm>
#include <cmath>

#include "model/asset.h"
#include "scene/model/loaded_model.h"

namespace qor::scene::detail {

double modelUnitScale(const ModelBox& box, const model::Asset& asset)
{
    if (asset.modelScale > 0.0) return asset.modelScale;
    if (box.empty()) return 1.0;
    const double g = std::max({box.max[0] - box.min[0], box.max[1] - box.min[1], box.max[2] - box.min[2]});
    const double h = std::max({asset.size[0], asset.size[1], asset.size[2]});
    if (g <= 0.0 || h <= 0.0) return 1.0;
    // A model far larger than its asset was authored in millimetres or centimetres.
    const double r = g / h;
    if (r > 300.0 && r < 3000.0) return 0.001;
    if (r > 30.0 && r <= 300.0) return 0.01;
    return 1.0;
}

ModelFit modelFit(const ModelBox& box, const model::Asset& asset)
{
    const double u = modelUnitScale(box, asset);
    ModelFit fit{{u, u, u}, {0.0, 0.0, 0.0}, u};
    if (!asset.modelFit || box.empty()) return fit;
    for (std::size_t axis = 0; axis < 3; ++axis) {
        const double extent = box.max[axis] - box.min[axis];
        if (extent > 1e-9 && asset.size[axis] > 0.0) fit.scale[axis] = asset.size[axis] / extent;
    }
    // Centred across, its back at y = 0 reaching towards the front, its bottom on z = 0.
    fit.offset = {-(box.min[0] + box.max[0]) / 2.0 * fit.scale[0], -box.max[1] * fit.scale[1],
                  -box.min[2] * fit.scale[2]};
    return fit;
}

}  // namespace qor::scene::detail
