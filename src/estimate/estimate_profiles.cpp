// Profile articles and their use in a room: the kind of an article by its role or name, its piece
// length and width, the automatic choice of articles and its application to the room's runs, and
// the drawable pieces of runs with an article.

#include "estimate/estimate_profiles.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/translation.h"
#include "model/catalog.h"
#include "model/room.h"
#include "model/sku.h"

namespace qor::model {

namespace {

constexpr std::array<const char*, 4> kKindNames{"corner", "end", "threshold", "skirting"};
constexpr std::array<const char*, 4> kKindTitles{"Уголок", "Торцевой профиль", "Порог", "Плинтус"};
constexpr std::array<double, 4> kDefaultWidths{10.0, 10.0, 40.0, 60.0};

bool knownKind(std::int32_t kind) { return kind >= 0 && kind < static_cast<std::int32_t>(kKindNames.size()); }

// Name stems of each kind, tried from skirting down. Names are lower-cased in ASCII only, so the
// Cyrillic stems are listed with and without a capital.
struct KindStems {
    std::int32_t kind;
    std::array<std::string_view, 5> stems;
};
constexpr std::array<KindStems, 3> kStems{{
    {kProfileSkirting, {"плинтус", "Плинтус", "skirting", "rodap", ""}},
    {kProfileThreshold, {"порог", "Порог", "threshold", "переход", "Переход"}},
    {kProfileEnd, {"торц", "Торц", "end profile", "окончан", "Окончан"}},
}};

std::string asciiLower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Sets the run's article: updates the room's entry for the run or appends one.
void setRunArticle(Room& room, const std::string& runKey, const std::string& sku, std::int32_t& count)
{
    if (sku.empty()) return;
    const auto entry = std::find_if(room.profiles.begin(), room.profiles.end(),
                                    [&](const EdgeProfile& p) { return p.edge == runKey; });
    if (entry != room.profiles.end())
        entry->sku = sku;
    else
        room.profiles.push_back({runKey, sku});
    ++count;
}

// Gives every item with the id a profile corner unless it is mitred, and the run the edge article.
template <typename T>
void applyEdge(Room& room, std::vector<T>& items, const std::string& id, const ProfileRun& run,
               const std::string& edge, std::int32_t& count)
{
    for (T& item : items) {
        if (item.id != id || edge.empty() || item.edgeJoint == EdgeJoint::Miter) continue;
        item.edgeJoint = EdgeJoint::Profile;
        setRunArticle(room, run.key, edge, count);
    }
}

// A tiled wall needs no skirting: only walls without a tile finish get one.
bool wallWantsSkirting(const Room& room, std::string_view wallId)
{
    const auto it = room.finishes.find("wall:" + std::string(wallId));
    if (it == room.finishes.end()) return true;
    const SurfaceFinish& w = it->second;
    if (!w.material.empty() || w.base != FinishBase::Tile) return true;
    for (const std::string& slot : w.skuSlots)
        if (!slot.empty()) return false;
    return true;
}

}  // namespace

bool isProfileSku(const Sku& sku) { return sku.kind == "profile"; }

std::int32_t profileKindOf(const Sku& sku)
{
    for (std::int32_t k = 0; k < static_cast<std::int32_t>(kKindNames.size()); ++k)
        if (sku.role == kKindNames[k]) return k;
    const std::string name = asciiLower(sku.name);
    for (const KindStems& entry : kStems)
        for (const std::string_view stem : entry.stems)
            if (!stem.empty() && name.find(stem) != std::string::npos) return entry.kind;
    return kProfileCorner;
}

const char* profileKindName(std::int32_t kind) { return knownKind(kind) ? kKindNames[kind] : kKindNames[0]; }

std::string profileKindTitle(std::int32_t kind) { return tr(knownKind(kind) ? kKindTitles[kind] : kKindTitles[0]); }

bool profileKindMatches(std::int32_t articleKind, std::int32_t runKind)
{
    const auto edgeKind = [](std::int32_t k) { return k == kProfileCorner || k == kProfileEnd; };
    if (edgeKind(runKind)) return edgeKind(articleKind);
    return articleKind == runKind;
}

double profilePieceLength(const Sku& sku) { return sku.size[0] > 0.0 ? sku.size[0] : 2500.0; }

double profileWidth(const Sku& sku)
{
    if (sku.size[1] > 0.0) return sku.size[1];
    const std::int32_t kind = profileKindOf(sku);
    return kDefaultWidths[knownKind(kind) ? kind : 0];
}

ProfileChoice profilePick(const std::map<std::string, Sku>& skus)
{
    ProfileChoice choice;
    for (const auto& [id, sku] : skus) {
        if (!isProfileSku(sku)) continue;
        const std::int32_t k = profileKindOf(sku);
        std::string& slot = k == kProfileThreshold ? choice.threshold : k == kProfileSkirting ? choice.skirting : choice.edge;
        if (slot.empty()) slot = id;
    }
    return choice;
}

std::int32_t applyProfileChoice(Room& room, const ProfileChoice& choice)
{
    std::int32_t count = 0;
    for (const ProfileRun& run : profileRuns(room)) {
        const std::string_view key = run.key;
        const std::size_t colon = key.find(':');
        const std::string id(key.substr(colon + 1));
        const std::string_view prefix = key.substr(0, colon);
        if (prefix == "solid")
            applyEdge(room, room.solids, id, run, choice.edge, count);
        else if (prefix == "niche")
            applyEdge(room, room.niches, id, run, choice.edge, count);
        else if (prefix == "reveal")
            applyEdge(room, room.openings, id, run, choice.edge, count);
        else if (run.kind == kProfileThreshold)
            setRunArticle(room, run.key, choice.threshold, count);
        else if (run.kind == kProfileSkirting && wallWantsSkirting(room, id))
            setRunArticle(room, run.key, choice.skirting, count);
    }
    return count;
}

std::vector<ProfilePiece> profilesWithSku(const Room& room, const Catalog& catalog)
{
    std::vector<ProfilePiece> pieces;
    if (room.profiles.empty()) return pieces;
    for (const ProfileRun& run : profileRuns(room)) {
        const auto entry = std::find_if(room.profiles.begin(), room.profiles.end(),
                                        [&](const EdgeProfile& p) { return p.edge == run.key; });
        const Sku* sku = entry != room.profiles.end() ? findSku(catalog, entry->sku) : nullptr;
        if (!sku) continue;
        const double w = profileWidth(*sku);
        // Skirting and thresholds have a thickness of their own; edge profiles are as deep as wide.
        const double thickness = run.kind == kProfileSkirting ? 10.0 : run.kind == kProfileThreshold ? 4.0 : w;
        for (const ProfileSegment& s : run.segments)
            pieces.push_back({run.key, sku->id, s.a, s.b, s.depthDir * thickness, s.widthDir * w});
    }
    return pieces;
}

}  // namespace qor::model
