#include "cmd/tools/object_transform_tools.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "model/asset.h"
#include "model/catalog.h"
#include "model/object.h"
#include "model/room.h"
#include "room/laundry_fit.h"
#include "room/object_geometry.h"

namespace qor::cmd::api::detail {
namespace {

// How near a laundry place must be to the appliance's footprint middle for it to snap there, mm.
constexpr double kLaundryCapture = 350.0;

}  // namespace

std::vector<std::string> carriedObjectIds(const model::Room& room, const model::Catalog& catalog,
                                          const model::Object& object)
{
    std::vector<std::string> ids = model::trackFollowers(room, catalog, object);
    for (std::string& id : model::appliancesRestingOn(room, catalog, object))
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(std::move(id));
    return ids;
}

bool settleLaundryAppliance(const model::Object& object, const model::Room& room, const model::Catalog& catalog,
                            double& x, double& y, double& angle, double& z)
{
    const model::Asset* asset = catalog.findAsset(object.asset);
    if (!asset || !model::isLaundryAppliance(*asset)) return false;
    model::Object moved = object;
    moved.pos = {x, y, z};
    moved.rot = angle;
    // Away from every counter and appliance top the appliance goes back to its own height.
    z = model::fitFurnitureToRoom(moved, room, catalog, kLaundryCapture) ? moved.pos[2]
                                                                         : model::assetDefaultElevation(*asset, room);
    x = moved.pos[0];
    y = moved.pos[1];
    angle = moved.rot;
    return true;
}

}  // namespace qor::cmd::api::detail
