/*
 * Packs a room tour into a ZIP: the encoded pictures of each point and a "tour.json" that
 * describes the points. doorsOf places the doors of a room both in the room's own plan and in the
 * shared scene plan. tourLinks compares the scene positions to find connected rooms and uses the
 * local ones to aim a link from the shot point. writeTourArchive adds the pictures while it builds
 * the list of points, and writes the JSON last.
 */
#include "ui/cloud/tour_archive.h"

#include <algorithm>
#include <numbers>
#include <cmath>
#include <string_view>

#include <nlohmann/json.hpp>

#include "model/project.h"
#include "scene/build/room_origin.h"
#include "scene/build/scene_options.h"
#include "store/zip_archive.h"

namespace qor::ui {

namespace {

/// A door of a room: its middle in the room's plan and in the scene's plan, and its plan link.
struct RoomDoor {
    geom::Vec2 local;
    geom::Vec2 scene;
    std::string link;
};

std::vector<RoomDoor> doorsOf(const model::Project& project, std::size_t index)
{
    std::vector<RoomDoor> doors;
    if (index >= project.rooms.size()) return doors;
    const model::Room& room = project.rooms[index];
    const geom::Vec2 origin = scene::roomOrigin(project, index, scene::SceneOptions{});
    for (const model::Opening& o : room.openings) {
        geom::Vec2 start, along;
        if (o.kind != model::OpeningKind::Door || !room.wallAxis(o.wall, start, along)) continue;
        // The opening's x runs along the wall to its near edge, so half the width is added: x =
        // 1000 and w = 800 put the middle 1400 from the wall's start.
        const geom::Vec2 middle = start + along * (o.x + o.w / 2.0);
        doors.push_back({middle, middle + origin, o.planOpening});
    }
    return doors;
}

bool joined(const RoomDoor& a, const RoomDoor& b)
{
    // Each room has its own record of a shared door, so the middles need not coincide and may lie
    // up to 400 apart. Empty plan links must not be compared, or two unlinked doors anywhere would
    // match.
    return geom::distance(a.scene, b.scene) <= 400.0 || (!a.link.empty() && a.link == b.link);
}

// A view without a copy: the byte array must stay alive and unchanged while the view is in use.
std::string_view bytes(const QByteArray& data) { return {data.constData(), static_cast<std::size_t>(data.size())}; }

}  // namespace

// The index must be below points.size(). A target point gets at most one link, through the first
// door of this room that joins a door of the other room.
nlohmann::json tourLinks(const model::Project& project, const std::vector<TourPoint>& points, std::size_t index)
{
    nlohmann::json links = nlohmann::json::array();
    const TourPoint& from = points[index];
    const std::vector<RoomDoor> own = doorsOf(project, static_cast<std::size_t>(from.room));
    for (const TourPoint& to : points) {
        // Leaves out the point itself and other points in the same room.
        if (to.room == from.room) continue;
        const std::vector<RoomDoor> other = doorsOf(project, static_cast<std::size_t>(to.room));
        for (const RoomDoor& door : own) {
            if (std::none_of(other.begin(), other.end(), [&door](const RoomDoor& d) { return joined(door, d); })) continue;
            const geom::Vec2 d = door.local - geom::Vec2{from.x, from.y};
            // Turns the door's heading into an angle from the first view, between -180 and 180: a
            // door at 10 seen from a heading of 350 gives 200 - 180 = 20.
            double yaw = std::fmod(headingOf(d) - from.heading + 540.0, 360.0) - 180.0;
            // Looks down to a spot 600 beyond the door, with the distance to the door counted as
            // at least 300. From a height of 1600 a door 5000 away gives about -16 degrees; at
            // 3000 it would be about -24 and is held at -22.
            const double pitch = -std::atan2(from.height, std::max(300.0, geom::length(d)) + 600.0) * 180.0 / std::numbers::pi;
            links.push_back({{"to", to.id}, {"yaw", yaw}, {"pitch", std::max(pitch, -22.0)}});
            break;
        }
    }
    return links;
}

std::vector<std::uint8_t> writeTourArchive(const model::Project& project, const std::string& title,
                                           const std::vector<TourPoint>& points, const std::vector<TourImage>& images)
{
    store::ZipWriter zip;
    nlohmann::json list = nlohmann::json::array();
    // Stops at the shorter list. Both should be equally long, since tourLinks looks at the whole
    // of points and could otherwise name one that is not listed.
    for (std::size_t i = 0; i < points.size() && i < images.size(); ++i) {
        const TourPoint& p = points[i];
        const TourImage& image = images[i];
        zip.addFile(image.name, bytes(image.jpeg), false);
        zip.addFile(image.previewName, bytes(image.preview), false);
        if (!image.mediumName.empty()) zip.addFile(image.mediumName, bytes(image.medium), false);
        const auto room = static_cast<std::size_t>(std::max(p.room, 0));
        const geom::Vec2 origin = scene::roomOrigin(project, room, scene::SceneOptions{});
        nlohmann::json entry{{"id", p.id},
                             {"name", p.name},
                             {"room", room < project.rooms.size() ? project.rooms[room].name : std::string()},
                             {"image", image.name},
                             {"preview", image.previewName},
                             {"width", image.width},
                             {"heading", p.heading},
                             {"x", p.x + origin.x},
                             {"y", p.y + origin.y},
                             {"links", tourLinks(project, points, i)}};
        // The key is left out, not written empty, when there is no medium picture.
        if (!image.mediumName.empty()) entry["medium"] = image.mediumName;
        list.push_back(std::move(entry));
    }
    const nlohmann::json tour{{"version", 1},
                              {"title", title},
                              {"start", points.empty() ? std::string() : points.front().id},
                              {"points", std::move(list)}};
    // Replaces invalid UTF-8 in names or the title; the default handling would throw and no
    // archive would be made.
    zip.addFile("tour.json", tour.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), true);
    return zip.finish();
}

}  // namespace qor::ui
