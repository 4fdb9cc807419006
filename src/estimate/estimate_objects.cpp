// The object lines of the estimate: placed products and shower drains counted per catalogue asset
// over the whole project, parametric furniture priced one object at a time, and the clearance
// problems of every room as warnings.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/translation.h"
#include "estimate/estimator.h"
#include "model/catalog.h"
#include "model/project.h"
#include "room/clearance.h"
#include "room/furniture.h"
#include "room/furniture_price.h"
#include "room/object_geometry.h"
#include "surface/shower_geometry.h"

namespace qor::model {

namespace {

// One parametric furniture object, priced from its own configuration and size.
struct FurnitureItem {
    std::string key;
    std::string name;
    std::int64_t price = 0;
};

FurnitureItem furnitureItem(const Project& project, const Room& room, const Catalog& catalog, const Object& object,
                            const Asset& asset, const FurniturePrices& prices)
{
    const Furniture options = effectiveFurniture(object, asset);
    const std::array<double, 3> size = objectSize(object, asset);
    std::string name = trArgs("М-%1 ", furnitureNumber(room, catalog, object));
    // Numbers restart in every room, so several rooms need the room's name to tell items apart.
    if (project.rooms.size() > 1) name = room.name + ", " + name;
    return {"furniture:" + object.id, name + furnitureTitle(options, size), furniturePrice(options, size, prices)};
}

EstimateLine objectLine(std::string key, std::string name, std::int32_t count, std::int64_t sum)
{
    EstimateLine line;
    line.key = std::move(key);
    line.name = std::move(name);
    line.kind = "object";
    line.bought = count;
    line.sum = sum;
    return line;
}

}  // namespace

void Estimator::addObjectLines()
{
    std::map<std::string, std::int32_t> counts;
    std::vector<FurnitureItem> furniture;
    for (const Room& room : project.rooms) {
        for (const Object& object : room.objects) {
            const Asset* asset = catalog.findAsset(object.asset);
            if (asset && asset->kind == "furniture")
                furniture.push_back(furnitureItem(project, room, catalog, object, *asset, rules.furniture));
            else
                ++counts[object.asset];
        }
        for (const std::string& drain : showerDrainAssets(room)) ++counts[drain];
        for (const ObjectIssue& issue : checkClearances(room, catalog))
            estimate.warnings.push_back(room.name + ": " + issue.text);
    }

    for (const auto& [id, count] : counts) {
        const Asset* asset = catalog.findAsset(id);
        if (!asset) {
            estimate.lines.push_back(objectLine(id, trArgs("%1 (нет в каталоге)", id), count, 0));
            estimate.warnings.push_back(trArgs("Изделие %1 не найдено в каталоге — в смете без цены", id));
            continue;
        }
        estimate.lines.push_back(objectLine(id, asset->name, count, count * asset->price));
        if (asset->price <= 0) estimate.warnings.push_back(trArgs("%1: нет цены — в смете 0", asset->name));
    }
    for (FurnitureItem& item : furniture)
        estimate.lines.push_back(objectLine(std::move(item.key), std::move(item.name), 1, item.price));
}

}  // namespace qor::model
