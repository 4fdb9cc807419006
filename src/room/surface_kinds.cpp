/*
 * Supplies the translated words for solids, rooms and openings, guesses a room's kind from its
 * contents, and finds the solid that hides a niche. The guess looks up each object's asset in the
 * catalogue and changes a room only through adoptGuessedKind. The niche search compares rectangles
 * in the wall's own coordinates, so it relies on the counter-clockwise wall numbering.
 */
#include "room/surface_kinds.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "base/translation.h"
#include "geom/boolean.h"
#include "geom/polygon.h"
#include "room/contour_walls.h"

namespace qor::model {
namespace {

bool isOneOf(const std::string& text, std::initializer_list<std::string_view> words)
{
    return std::any_of(words.begin(), words.end(), [&](std::string_view w) { return text == w; });
}

}  // namespace

std::string solidKindTitle(SolidKind kind)
{
    switch (kind) {
    case SolidKind::Box: return tr("Короб");
    case SolidKind::Installation: return tr("Инсталляция");
    case SolidKind::Podium: return tr("Подиум");
    case SolidKind::BathScreen: return tr("Экран ванны");
    case SolidKind::Step: return tr("Ступень");
    case SolidKind::Countertop: return tr("Столешница");
    case SolidKind::Shelf: return tr("Полка");
    }
    // Reached only by a value outside the enumerators, which still gets a general word.
    return tr("Объём");
}

std::string roomKindTitle(RoomKind kind)
{
    switch (kind) {
    case RoomKind::Bath: return tr("Ванная");
    case RoomKind::Wc: return tr("Санузел");
    case RoomKind::Kitchen: return tr("Кухня");
    case RoomKind::Hall: return tr("Коридор");
    case RoomKind::Room: break;
    }
    return tr("Комната");
}

std::string openingKindTitle(OpeningKind kind)
{
    switch (kind) {
    case OpeningKind::Door: return tr("Дверь");
    case OpeningKind::Window: return tr("Окно");
    case OpeningKind::Vent: return tr("Вентиляция");
    case OpeningKind::Hatch: return tr("Люк");
    }
    return tr("Проём");
}

// The leading space lets the result follow a title directly, and an unnamed item adds nothing.
std::string quotedName(const std::string& name) { return name.empty() ? std::string() : " «" + name + "»"; }

std::string quotedName(const std::string& name, const std::string& title) { return quotedName(ownName(name, title)); }

// Picks between two source texts: `bare` when ownName yields nothing, otherwise `named` with that
// name as its argument.
std::string titledText(const std::string& name, const std::string& title, const char* bare, const char* named)
{
    const std::string own = ownName(name, title);
    return own.empty() ? tr(bare) : trArgs(named, own);
}

std::optional<RoomKind> guessRoomKind(const Room& room, const Catalog& catalog)
{
    // A shower zone makes the room wet even with no objects in it.
    bool wet = !room.showerZones.empty();
    bool toilet = false;
    bool kitchen = false;
    for (const Object& object : room.objects) {
        const Asset* asset = catalog.findAsset(object.asset);
        if (!asset) continue;
        wet = wet || isOneOf(asset->kind, {"bath", "shower", "shower_tray"});
        toilet = toilet || isOneOf(asset->kind, {"toilet", "bidet", "basin", "vanity"});
        kitchen = kitchen || isOneOf(asset->kind, {"sink", "kitchen_sink"});
    }
    // The order settles mixed rooms: a bath with a toilet gives Bath, a toilet with a kitchen sink
    // gives Wc.
    if (wet) return RoomKind::Bath;
    if (toilet) return RoomKind::Wc;
    if (kitchen) return RoomKind::Kitchen;
    return std::nullopt;
}

bool Room::adoptGuessedKind(const Catalog& catalog)
{
    // Only the generic kind is a guess's to replace: any other kind was chosen by the user.
    if (type != RoomKind::Room) return false;
    const std::optional<RoomKind> kind = guessRoomKind(*this, catalog);
    if (!kind) return false;
    // From here on the kind is no longer generic, so later calls return false even if the objects
    // change.
    type = *kind;
    return true;
}

// `contour` must already be counter-clockwise, since niche.wall is compared with wall indices
// found on it. The result points into this room's solids, and the first match in their order wins.
const Solid* Room::solidOverNiche(const geom::Polygon& contour, const Niche& niche) const
{
    // A niche that names a solid is left out of the search.
    if (!niche.solid.empty()) return nullptr;
    const geom::Polygon nicheRect = geom::rect(niche.x, niche.y, niche.w, niche.h);
    // A quarter of the niche's area, to be exceeded: for 600 by 400 mm the limit is 60000, so a
    // strip of 150 by 400 is not enough.
    const double enough = 0.25 * niche.w * niche.h;
    for (const Solid& solid : solids) {
        const geom::Polygon footprint = geom::ccw(solid.footprint);
        const std::size_t n = footprint.size();
        for (std::size_t k = 0; k < n; ++k) {
            // Each footprint edge is judged alone; the areas hidden by two edges on the same wall
            // are not added up.
            const SegmentOnWall on = segmentWall(contour, footprint[k], footprint[(k + 1) % n]);
            if (!on.found || on.wall != niche.wall) continue;
            // The part of the wall the solid hides, in the niche's wall coordinates.
            const geom::Shape hidden{geom::rect(on.from, solid.elevation, on.to - on.from, solid.height), {}};
            if (geom::overlapArea(hidden, nicheRect) > enough) return &solid;
        }
    }
    return nullptr;
}

const Solid* nicheCoveringSolid(const Room& room, const Niche& niche)
{
    return room.solidOverNiche(geom::ccw(room.contour), niche);
}

}  // namespace qor::model
