#include "model/migration.h"

#include <array>
#include <charconv>
#include <cmath>
#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/json_io.h"
#include "base/translation.h"
#include "geom/polygon.h"

namespace qor::model {
namespace {

using nlohmann::json;

// The wall index of a "wall:" finish key: the leading digits after the prefix, 0 when there are
// none (as every reader of wall keys takes it); -1 for other keys and for numbers beyond int.
int wallIndexOfKey(std::string_view key)
{
    constexpr std::string_view prefix = "wall:";
    if (key.size() <= 4 || !key.starts_with(prefix)) return -1;
    const std::string_view rest = key.substr(prefix.size());
    if (rest.empty() || rest.front() < '0' || rest.front() > '9') return 0;
    int index = 0;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), index);
    return ec == std::errc() ? index : -1;
}

// Negates an angle so that a level layout stays +0 and is written as before.
double mirroredAngle(double angle) { return 0.0 - angle; }

void mirrorRegion(Region& region, double length)
{
    region.polygon = mirrorAcrossWall(region.polygon, length);
    region.params.origin.x = length - region.params.origin.x;
    region.params.angle = mirroredAngle(region.params.angle);
    if (!region.autoStart && isAsymmetricPattern(region.params.patternId)) region.autoStart = true;
}

// Mirrors everything of a wall finish that is measured along the wall; the start point is kept.
void mirrorWallFinish(SurfaceFinish& finish, double length, const Room& room, int wall,
                      std::vector<std::string>& messages)
{
    finish.params.origin.x = length - finish.params.origin.x;
    finish.params.angle = mirroredAngle(finish.params.angle);
    if (finish.params.anchor) finish.params.anchor->point.x = length - finish.params.anchor->point.x;
    if (!finish.autoStart && isAsymmetricPattern(finish.params.patternId)) {
        finish.autoStart = true;
        messages.push_back(
            trArgs("%1, стена %2: несимметричная схема — старт раскладки подобран заново, проверьте", room.name, wall + 1));
    }
    for (Region& region : finish.regions) mirrorRegion(region, length);
    for (Inset& inset : finish.insets) inset.polygon = mirrorAcrossWall(inset.polygon, length);
}

// Converts the room of one "room.upsert" journal payload; false leaves the entry as it was.
bool migrateJournalPayload(std::string& payloadText)
{
    json payload;
    std::string parseError;
    if (!parseJsonText(payloadText, payload, parseError) || !payload.is_object()) return false;
    try {
        const auto it = payload.find("room");
        if (it == payload.end()) return false;
        Room room = it->get<Room>();
        std::vector<std::string> dropped;
        migrateRoomWallCoordinates(room, dropped);
        *it = room;
        payloadText = payload.dump(-1, ' ', false, json::error_handler_t::replace);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

bool isAsymmetricPattern(std::string_view patternId)
{
    static constexpr std::array<std::string_view, 6> kAsymmetric = {"herringbone", "hopscotch", "versailles",
                                                                    "basket_2",    "bond_1_3",  "bond_1_4"};
    for (std::string_view id : kAsymmetric)
        if (id == patternId) return true;
    return false;
}

geom::Polygon mirrorAcrossWall(const geom::Polygon& polygon, double wallLength)
{
    geom::Polygon out;
    out.reserve(polygon.size());
    for (auto it = polygon.rbegin(); it != polygon.rend(); ++it) out.push_back({wallLength - it->x, it->y});
    return out;
}

void migrateRoomWallCoordinates(Room& room, std::vector<std::string>& messages)
{
    // Wall lengths come from the contour made counter-clockwise; the stored contour is not changed.
    const geom::Polygon contour = geom::ccw(room.contour);
    const int n = static_cast<int>(contour.size());
    const auto inRange = [n](int wall) { return wall >= 0 && wall < n; };
    const auto wallLength = [&](int wall) {
        const geom::Vec2 d = contour[static_cast<std::size_t>((wall + 1) % n)] - contour[static_cast<std::size_t>(wall)];
        return std::hypot(d.x, d.y);
    };

    for (Opening& o : room.openings)
        if (inRange(o.wall)) o.x = wallLength(o.wall) - o.x - o.w;
    for (Niche& niche : room.niches)
        if (inRange(niche.wall)) niche.x = wallLength(niche.wall) - niche.x - niche.w;
    for (auto& [key, finish] : room.finishes) {
        const int wall = wallIndexOfKey(key);
        if (inRange(wall)) mirrorWallFinish(finish, wallLength(wall), room, wall, messages);
    }
}

bool migrateWallCoordinates(WallMigrationFile& file, OpenReport& report)
{
    // Load and convert the document.
    Project project;
    std::string error;
    if (!file.loadProject(project, error)) {
        report.error = error;
        return false;
    }
    std::vector<std::string> messages;
    for (std::size_t i = 0; i < project.rooms.size(); ++i) migrateRoomWallCoordinates(project.rooms.edit(i), messages);

    // Convert the rooms the journal carries; an entry that cannot be read stays as it was.
    std::vector<LogEntry> journal = file.readLog();
    for (LogEntry& entry : journal)
        if (entry.type == "room.upsert") migrateJournalPayload(entry.payload);

    // Write it all, with the new schema version, in one go.
    if (!file.commit(project, journal, error)) {
        report.error = trArgs("Не удалось обновить координаты стен: %1", error);
        return false;
    }
    report.notices.push_back(
        tr("Координаты на стенах переведены на новый отсчёт — от левого угла стены при взгляде изнутри помещения (двери, окна, старт раскладки, области)"));
    for (std::string& message : messages) report.notices.push_back(std::move(message));
    return true;
}

}  // namespace qor::model
