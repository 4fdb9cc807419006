#pragma once
// The tools that move a placed product, "object.transform" and "object.toWall", and what they share
// with the placement tool: the objects that ride along with a product without being in its group, and
// the settling of a moved washer, dryer or stack kit into laundry furniture.

#include <string>
#include <vector>

namespace qor::model {
struct Catalog;
struct Object;
struct Room;
}  // namespace qor::model

namespace qor::cmd::api {
struct Registry;
}

namespace qor::cmd::api::detail {

/// Adds "object.transform": moves, lifts and turns a product with its group and what it carries.
void addObjectTransform(Registry& registry);
/// Adds "object.toWall": pushes a product's back against a wall, or only turns it to face away from one.
void addObjectToWall(Registry& registry);

/// Ids of the objects that follow the object when it moves besides its group: the lights hanging on
/// a track, then the laundry appliances standing in or on it; each id once.
std::vector<std::string> carriedObjectIds(const model::Room& room, const model::Catalog& catalog,
                                          const model::Object& object);
/// For a laundry appliance moved to (x, y) turned to `angle`: snaps it into the nearest laundry place
/// closer than 350 mm and takes that place's x, y, angle and height, or, with none near, drops it to
/// its default height. False, values untouched, for any other object.
bool settleLaundryAppliance(const model::Object& object, const model::Room& room, const model::Catalog& catalog,
                            double& x, double& y, double& angle, double& z);

}  // namespace qor::cmd::api::detail
