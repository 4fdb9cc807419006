#include "cmd/tools/niche_placement.h"

#include <algorithm>
#include <optional>

#include "base/translation.h"
#include "cmd/tools/solid_niche_edit.h"
#include "model/room.h"
#include "surface/niche_faces.h"

namespace qor::cmd::api::detail {
namespace {

// What a solid side that faces like the niche's former wall adds to its score: more than any length.
constexpr double kFacingBonus = 1'000'000.0;
// A niche moved into a solid stays this far short of the solid's back, and at least kMinDepth deep.
constexpr double kSolidBackMargin = 20.0;
constexpr double kMinDepth = 10.0;

bool placeOnWall(const Args& args, const model::Room& room, model::Niche& niche, Error& error)
{
    niche.wall = args.getInt("wall");
    niche.solid.clear();
    niche.side = -1;
    if (niche.wall >= 0 && niche.wall < static_cast<int>(room.contour.size())) return true;
    return fail(error, keyPath(args, "wall"), tr("у помещения нет такой стены"));
}

/// −1 for a side that is no open face; else its length, and the bonus when it faces like the wall.
double sideScore(const model::Room& room, const model::Solid& host, int side, int formerWall)
{
    const model::FaceFrame frame = model::solidSideFrame(room, host, side);
    if (!frame.valid) return -1.0;
    const bool facesLikeWall = formerWall >= 0 && model::alongWallOffset(room, frame, formerWall).has_value();
    return frame.width + (facesLikeWall ? kFacingBonus : 0.0);
}

/// The open side of the highest score, the lowest index of equal scores; −1 when there is none.
int chooseSide(const model::Room& room, const model::Solid& host, int formerWall)
{
    int best = -1;
    double bestScore = -1.0;
    for (int side = 0; side < static_cast<int>(host.footprint.size()); ++side) {
        const double score = sideScore(room, host, side, formerWall);
        if (score < 0.0) continue;
        if (best < 0 || score > bestScore) {
            best = side;
            bestScore = score;
        }
    }
    return best;
}

}  // namespace

bool placeNiche(const Args& args, const model::Room& room, model::Niche& niche, Error& error)
{
    if (args.has("wall") && !args.has("solid")) return placeOnWall(args, room, niche, error);

    // The host solid: the one named, else the one the niche already sits in.
    const model::Solid* host = nullptr;
    if (args.has("solid")) {
        const std::string text = args.getString("solid");
        host = findSolid(room, text);
        if (!host) return fail(error, keyPath(args, "solid"), trArgs("объём «%1» не найден", text));
        niche.solid = host->id;
    } else if (niche.solid.empty()) {
        return fail(error, keyPath(args, "wall"), tr("укажите стену или короб"));
    }

    // A named solid has its side chosen again unless the call gives one.
    const int formerWall = niche.wall;
    int side = args.has("side") ? args.getInt("side") : (host ? -1 : niche.side);
    if (side < 0 && host) side = chooseSide(room, *host, formerWall);
    niche.side = side;
    niche.wall = -1;

    const model::FaceFrame frame = model::nicheHostFrame(room, niche);
    if (!frame.valid)
        return fail(error, keyPath(args, args.has("side") ? "side" : "solid"), tr("у короба нет такой открытой грани"));
    // A niche leaving a wall keeps its place along it and a depth the solid can take.
    if (formerWall >= 0 && !args.has("x")) {
        if (const std::optional<double> offset = model::alongWallOffset(room, frame, formerWall)) niche.x -= *offset;
        if (!args.has("depth"))
            niche.depth = std::max(kMinDepth, std::min(frame.depth - kSolidBackMargin, niche.depth));
    }
    return true;
}

void removeNicheFromRoom(const std::string& id, model::Room& room)
{
    std::erase_if(room.niches, [&id](const model::Niche& niche) { return niche.id == id; });
    const std::string prefix = "niche:" + id + ":";
    std::erase_if(room.finishes, [&prefix](const auto& entry) { return entry.first.starts_with(prefix); });
}

}  // namespace qor::cmd::api::detail
