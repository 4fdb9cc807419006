#include "cmd/tools/water_tools.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/ids.h"
#include "base/translation.h"
#include "cmd/api/registry.h"
#include "cmd/api/tool_helpers.h"
#include "cmd/room_commands.h"
#include "cmd/tools/deal_tools.h"
#include "cmd/tools/salon_tools.h"
#include "cmd/tools/wall_item_tools.h"
#include "model/room.h"
#include "surface/room_layout.h"
#include "surface/water_outlets.h"

namespace qor::cmd::api::detail {
namespace {

// How far an outlet's top may stand above the ceiling and still count as below it, mm.
constexpr double kCeilingTolerance = 0.5;

/// Moves the outlets as one onto the wall of length `length`: the leftmost to 0 when it starts
/// before the wall, else the rightmost to the end when it ends past it. False, with nothing moved,
/// when their span is longer than the wall.
bool fitOutlets(std::vector<model::WallItem>& outlets, double length)
{
    double left = 1e18;
    double right = -1e18;
    for (const model::WallItem& outlet : outlets) {
        left = std::min(left, outlet.rect[0]);
        right = std::max(right, outlet.rect[0] + outlet.rect[2]);
    }
    if (right - left > length) return false;
    const double shift = left < 0.0 ? -left : (right > length ? length - right : 0.0);
    for (model::WallItem& outlet : outlets) outlet.rect[0] += shift;
    return true;
}

/// Appends " N+1" to each outlet's name when the room holds N outlets of the same line whose names
/// begin with it, so a second washbasin's outlets read "ГВС: Раковина 2" and so on.
void numberOutletNames(std::vector<model::WallItem>& outlets, const model::Room& room)
{
    for (model::WallItem& outlet : outlets) {
        const auto same =
            std::count_if(room.wallItems.begin(), room.wallItems.end(), [&outlet](const model::WallItem& item) {
                return item.kind == outlet.kind && item.line == outlet.line && item.name.starts_with(outlet.name);
            });
        if (same > 0) outlet.name += " " + std::to_string(same + 1);
    }
}

/// The display name of the fixture with the id; empty for an unknown id.
std::string fixtureTitle(const std::string& id)
{
    for (const model::PlumbingFixture& fixture : model::plumbingFixtures())
        if (fixture.id == id) return fixture.title;
    return std::string();
}

bool waterAddHandler(const Args& args, const model::Project& project, const Context&, Built& built, Error& error)
{
    int wall = 0;
    double length = 0.0;
    const model::Room* room = resolveRoomWall(args, project, wall, length, error);
    if (!room) return false;
    const std::string fixture = args.getString("fixture");
    std::vector<model::WallItem> outlets =
        model::fixtureOutletItems(fixture, args.has("x") ? args.getNumber("x") : length / 2.0);
    if (outlets.empty() || !fitOutlets(outlets, length))
        return fail(error, keyPath(args, "wall"),
                    trArgs("выводы не помещаются на стене %1 (%2 мм)", wall + 1LL, formatWhole(length)));
    for (const model::WallItem& outlet : outlets) {
        if (outlet.rect[1] + outlet.rect[3] > room->height + kCeilingTolerance)
            return fail(error, keyPath(args, "fixture"),
                        trArgs("«%1» выше потолка помещения (%2 мм)", outlet.name, formatWhole(room->height)));
    }
    numberOutletNames(outlets, *room);
    nlohmann::json ids = nlohmann::json::array();
    for (model::WallItem& outlet : outlets) {
        outlet.id = model::newId();
        outlet.wall = wall;
        ids.push_back(outlet.id);
    }
    built.result["itemIds"] = std::move(ids);
    std::string label = trArgs("Выводы воды: %1", fixtureTitle(fixture));
    built.command = editRoom(room->id, std::move(label), [outlets = std::move(outlets)](model::Room& r) {
        r.wallItems.insert(r.wallItems.end(), outlets.begin(), outlets.end());
    });
    return true;
}

}  // namespace

void registerWaterTools(Registry& registry)
{
    addWaterAdd(registry);
}

void addWaterAdd(Registry& registry)
{
    std::vector<Param> params{toolRoomParam(), Param("wall", ParamType::Wall, tr("Стена."), true),
                              enumParam("fixture", salon_tools::fixtureIds(),
                                        tr("Прибор: раковина, унитаз, ванна, душ…"), true),
                              Param("x", ParamType::Length, tr("Ось прибора от левого угла стены."), false)};
    registry.add(Tool{"water.add",
                      tr("Выводы воды для прибора на стене одним действием: ГВС слева, ХВС справа (оси через "
                         "150 мм), канализация по оси прибора; высоты — типовые для прибора, потом правятся. x — "
                         "ось прибора от левого угла стены (без x — середина стены). Возвращает itemIds."),
                      std::move(params), waterAddHandler});
}

}  // namespace qor::cmd::api::detail
