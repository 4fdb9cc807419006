#include "cmd/tools/shower_zone_args.h"

#include <algorithm>
#include <string>

#include "base/ids.h"
#include "base/translation.h"
#include "geom/polygon.h"
#include "model/room.h"
#include "model/shower_zone.h"
#include "room/mount/placing.h"
#include "room/wall_carry.h"
#include "surface/slope_schemes.h"

namespace qor::cmd::api::detail::builtin_tools {
namespace {

// The smallest outline area a zone may have, mm² (0.01 m²).
constexpr double kMinZoneArea = 10000.0;

/// The zone being edited (the last match by id or name wins), or a new zone with a fresh id.
bool readTarget(const Args& args, const model::Room& room, model::ShowerZone& zone, Error& error)
{
    if (!args.has("zone")) {
        zone.id = model::newId();
        if (!args.has("polygon")) return fail(error, keyPath(args, "polygon"), tr("для новой зоны нужен контур"));
        return true;
    }
    const std::string ref = args.getString("zone");
    bool found = false;
    for (const model::ShowerZone& candidate : room.showerZones) {
        if (candidate.id != ref && candidate.name != ref) continue;
        zone = candidate;
        found = true;
    }
    if (!found)
        return fail(error, keyPath(args, "zone"), trArgs("душевая зона «%1» не найдена в «%2»", ref, room.name));
    return true;
}

/// Name, outline and the resize by bounding width and depth that keeps the side at the wall.
bool readShape(const Args& args, const model::Room& room, model::ShowerZone& zone, Error& error)
{
    if (args.has("name")) zone.name = args.getString("name");
    if (args.has("polygon")) {
        zone.polygon = args.getPoints("polygon");
        if (geom::absArea(zone.polygon) < kMinZoneArea)
            return fail(error, keyPath(args, "polygon"), tr("контур зоны слишком мал или вырожден"));
    }
    if (args.has("width") || args.has("depth")) {
        const geom::Box box = geom::bounds(zone.polygon);
        const double width = args.has("width") ? args.getNumber("width") : box.maxX - box.minX;
        const double depth = args.has("depth") ? args.getNumber("depth") : box.maxY - box.minY;
        model::resizeShowerZone(room, zone, width, depth);
    }
    return true;
}

/// A new zone's drain needs a place: a point drain goes to the outline's middle, a linear one needs
/// both ends of its axis unless a scheme placed it.
bool completeNewDrain(const Args& args, model::ShowerZone& zone, Error& error)
{
    if (args.has("scheme")) return true;
    if (zone.drain.kind == model::DrainKind::Point) {
        if (!args.has("drainAt")) {
            const geom::Box box = geom::bounds(zone.polygon);
            zone.drain.at = {(box.minX + box.maxX) / 2.0, (box.minY + box.maxY) / 2.0};
        }
        return true;
    }
    for (const char* key : {"drainA", "drainB"})
        if (!args.has(key)) return fail(error, keyPath(args, key), tr("для линейного трапа нужны drainA и drainB"));
    return true;
}

/// Grate sizes, the scheme, the drain kind and points, and a linear drain along a chosen side.
bool readDrain(const Args& args, const model::Room& room, bool isNew, model::ShowerZone& zone, Error& error)
{
    if (args.has("grateSize")) zone.drain.grate = args.getNumber("grateSize");
    if (args.has("grateWidth")) zone.drain.width = args.getNumber("grateWidth");
    if (args.has("scheme")) {
        const std::string text = args.getString("scheme");
        model::SlopeScheme scheme = model::SlopeScheme::Envelope;
        if (!model::parseSlopeScheme(text, scheme))
            return fail(error, keyPath(args, "scheme"), trArgs("неизвестная схема уклона «%1»", text));
        model::applyShowerScheme(room, zone, scheme);
    }
    if (args.has("drainKind"))
        zone.drain.kind = args.getString("drainKind") == "linear" ? model::DrainKind::Linear : model::DrainKind::Point;
    if (args.has("drainAt")) zone.drain.at = args.getPoint("drainAt");
    if (args.has("drainA")) zone.drain.a = args.getPoint("drainA");
    if (args.has("drainB")) zone.drain.b = args.getPoint("drainB");
    if (isNew && !completeNewDrain(args, zone, error)) return false;
    if (args.has("drainSide") && !model::linearDrainAlongSide(zone, std::max(0, args.getInt("drainSide"))))
        return fail(error, keyPath(args, "drainSide"), tr("у зоны нет такой стороны или она короче решётки"));
    return true;
}

/// The slope: kept at 2 % per face when only the drain moved, as given when given, and again after
/// a linear drain's envelope changed unless a slope was given.
void readSlope(const Args& args, model::ShowerZone& zone)
{
    const bool slopeGiven = args.has("slope");
    const bool drainMoved = args.has("drainAt") || args.has("drainA") || args.has("drainB");
    if (!slopeGiven && !args.has("scheme") && drainMoved) model::limitZoneSlope(zone);
    if (slopeGiven) zone.slopePct = args.getNumber("slope");
    if (args.has("envelope") && zone.drain.kind == model::DrainKind::Linear) {
        zone.drain.envelope = args.getBool("envelope");
        if (!slopeGiven) model::limitZoneSlope(zone);
    }
}

/// Cover, levels and curb. A podium excludes a recess and a curb; a recess or a curb given in the
/// same call wins over the podium only where the podium did not already clear it.
void readLevels(const Args& args, model::ShowerZone& zone)
{
    if (args.has("drainCover")) model::parseDrainCover(args.getString("drainCover"), zone.drain.cover);
    if (args.has("drainMaterial")) zone.drain.material = args.getString("drainMaterial");
    if (args.has("recess")) zone.recess = args.getNumber("recess");
    if (args.has("podium")) zone.podium = args.getNumber("podium");
    if (args.has("podium") && zone.podium > 0.0) {
        zone.recess = 0.0;
        zone.curb.height = 0.0;
    }
    if (args.has("recess") && zone.recess > 0.0) zone.podium = 0.0;
    if (args.has("curbHeight")) {
        zone.curb.height = args.getNumber("curbHeight");
        if (zone.curb.height > 0.0) zone.podium = 0.0;
    }
    if (args.has("curbWidth")) zone.curb.width = args.getNumber("curbWidth");
    if (args.has("curbTiled")) zone.curb.tiled = args.getBool("curbTiled");
    if (args.has("drainAsset")) zone.drain.asset = args.getString("drainAsset");
}

}  // namespace

bool readShowerZoneArgs(const Args& args, const model::Room& room, model::ShowerZone& zone, Error& error)
{
    const bool isNew = !args.has("zone");
    if (!readTarget(args, room, zone, error) || !readShape(args, room, zone, error) ||
        !readDrain(args, room, isNew, zone, error))
        return false;
    readSlope(args, zone);
    readLevels(args, zone);
    // A zone put elsewhere goes with the walls it now stands against when they move, and its drain
    // keeps its place to the corners it now stands by; a drain put elsewhere keeps to those.
    const bool reshaped = args.has("polygon") || args.has("width") || args.has("depth");
    const bool placed = isNew || reshaped || args.has("scheme") || args.has("drainKind") || args.has("drainAt") ||
                        args.has("drainA") || args.has("drainB") || args.has("drainSide");
    if (placed) model::decideMount(room, &zone, {.on = {}, .drainOnly = !reshaped});
    return true;
}

}  // namespace qor::cmd::api::detail::builtin_tools
