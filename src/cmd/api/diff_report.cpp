/*
 * Renders a finished ProjectDiff in two independent forms without changing it: describeDiff builds
 * translated lines for people, diffToJson builds a JSON object for programs. The text form leaves
 * out values that stayed equal and rounds numbers through formatNumber, while the JSON form
 * carries both sides of each surface value, changed or not. Both walk entities and surfaces in the
 * order the diff holds them, so any ordering has to be settled before the diff arrives here.
 */
#include "cmd/api/diff_report.h"

#include <nlohmann/json.hpp>

#include "base/translation.h"
#include "cmd/api/messages.h"
#include "room/surface_kinds.h"

namespace qor::cmd::api {
namespace {

using nlohmann::json;

/// The words of a kind or change from a table; `fallback` for a text the table lacks.
std::string wordOf(const std::string& text, std::initializer_list<std::pair<const char*, const char*>> table,
                   const char* fallback)
{
    // A linear scan is enough for tables this short. Only the word that matches is translated, at
    // the time of the call.
    for (const auto& [key, word] : table) {
        if (text == key) return tr(word);
    }
    return tr(fallback);
}

// The kind's word is used twice: printed, and handed to quotedName along with the name. The id in
// brackets tells apart entities that share a name.
std::string entityLine(const EntityChange& e)
{
    const std::string kind = entityKindText(e.kind);
    return "• " + changeText(e.change) + ": " + kind + model::quotedName(e.name, kind) + " [" + e.id + "]\n";
}

/// " item before → after;" of two texts when they differ; an empty before is shown as "—".
void textItem(std::string& line, const char* message, const std::string& before, const std::string& after)
{
    if (before != after) line += trArgs(message, before.empty() ? std::string("—") : before, after);
}

/// The same for two numbers, which differ also when either is not a number.
void numberItem(std::string& line, const char* message, double before, double after)
{
    // Written as a negated equality so that NaN counts as different, even NaN against NaN;
    // formatNumber then prints it as "NaN".
    if (!(before == after)) line += trArgs(message, formatNumber(before), formatNumber(after));
}

// Each item brings its own leading space and closing semicolon, so skipped items leave no gap. The
// tile and cut counts are added even when equal, and they carry the line break that ends the line.
std::string surfaceLine(const SurfaceChange& s)
{
    std::string line = "• «" + s.room + "», " + s.label + " (" + s.surface + "):";
    textItem(line, " плитка %1 → %2;", s.skuBefore, s.skuAfter);
    textItem(line, " схема %1 → %2;", s.patternBefore, s.patternAfter);
    numberItem(line, " шов %1 → %2 мм;", s.jointBefore, s.jointAfter);
    numberItem(line, " угол %1 → %2°;", s.angleBefore, s.angleAfter);
    textItem(line, " старт %1 → %2;", s.startBefore, s.startAfter);
    return line + trArgs(" плиток %1 → %2 (подрезок %3 → %4)\n", s.tilesBefore, s.tilesAfter, s.cutsBefore,
                         s.cutsAfter);
}

// Each inner pair becomes a two-element array, before first and after second: a joint going from 2
// to 3 gives "joint": [2, 3]. The numbers are not rounded as they are in the text.
json surfaceToJson(const SurfaceChange& s)
{
    return {{"roomId", s.roomId},
            {"room", s.room},
            {"surface", s.surface},
            {"label", s.label},
            {"finishChanged", s.finishChanged},
            {"tiles", {s.tilesBefore, s.tilesAfter}},
            {"cuts", {s.cutsBefore, s.cutsAfter}},
            {"narrowAfter", s.narrowAfter},
            {"pattern", {s.patternBefore, s.patternAfter}},
            {"sku", {s.skuBefore, s.skuAfter}},
            {"joint", {s.jointBefore, s.jointAfter}},
            {"angle", {s.angleBefore, s.angleAfter}},
            {"start", {s.startBefore, s.startAfter}}};
}

json entityToJson(const EntityChange& e)
{
    json out = {{"kind", e.kind}, {"change", e.change}, {"id", e.id}, {"name", e.name}};
    // A room's own id already stands under "id", so it is not repeated. Entities of the plan and
    // annotations come with an empty roomId and get no key at all.
    if (!e.roomId.empty() && e.kind != "room") out["roomId"] = e.roomId;
    return out;
}

}  // namespace

// The keys must match the kind strings that diffProjects writes into the entities. A kind added
// there without an entry here still prints, but only as the general word.
std::string entityKindText(const std::string& kind)
{
    return wordOf(kind,
                  {{"room", "помещение"},
                   {"object", "изделие"},
                   {"opening", "проём"},
                   {"solid", "короб"},
                   {"niche", "ниша"},
                   {"showerZone", "душевая зона"},
                   {"wall", "стена плана"},
                   {"column", "колонна"},
                   {"planOpening", "проём плана"},
                   {"annotation", "аннотация"},
                   {"light", "светильник"}},
                  "объект");
}

// "changed" has no entry of its own and reaches its word through the fallback.
std::string changeText(const std::string& change)
{
    return wordOf(change, {{"added", "добавлено"}, {"removed", "удалено"}}, "изменено");
}

// The order is fixed: entities, surfaces, the tile total, the estimate, warnings. The tile total
// appears only when at least one surface is listed.
std::string describeDiff(const ProjectDiff& diff)
{
    std::string text;
    if (diff.empty()) text += tr("Изменений нет.\n");
    for (const EntityChange& e : diff.entities) text += entityLine(e);
    for (const SurfaceChange& s : diff.surfaces) text += surfaceLine(s);
    if (!diff.surfaces.empty())
        text += trArgs("Плиток на изменённых гранях: %1 → %2\n", diff.tilesBefore, diff.tilesAfter);
    const EstimateSummary& b = diff.estimateBefore;
    const EstimateSummary& a = diff.estimateAfter;
    // The estimate's line tells a change: one whose sum and tile counts stayed has nothing to tell.
    if (diff.hasEstimate && (b.total != a.total || b.tilePieces != a.tilePieces || b.tilePacks != a.tilePacks)) {
        // Totals are in kopecks, which formatRoubles turns into roubles: 123456789 reads "1 234
        // 567,89 ₽".
        text += trArgs("Смета: %1 → %2; плитка %3 → %4 шт, упаковок %5 → %6\n", formatRoubles(b.total),
                       formatRoubles(a.total), b.tilePieces, a.tilePieces, b.tilePacks, a.tilePacks);
    }
    for (const std::string& warning : diff.warnings) text += "⚠ " + warning + "\n";
    return text;
}

// The total stays a plain number of kopecks here, unlike in the text form.
json estimateSummaryToJson(const EstimateSummary& summary)
{
    // Starting from an explicit array keeps an empty list as [] instead of null; diffToJson does
    // the same for its lists.
    json tiles = json::array();
    for (const TileLineSummary& t : summary.tiles)
        tiles.push_back({{"sku", t.sku}, {"name", t.name}, {"pieces", t.pieces}, {"packs", t.packs}, {"net", t.net}});
    return {{"total", summary.total},
            {"tilePieces", summary.tilePieces},
            {"tilePacks", summary.tilePacks},
            {"tiles", std::move(tiles)}};
}

json diffToJson(const ProjectDiff& diff)
{
    json entities = json::array();
    for (const EntityChange& e : diff.entities) entities.push_back(entityToJson(e));
    json surfaces = json::array();
    for (const SurfaceChange& s : diff.surfaces) surfaces.push_back(surfaceToJson(s));
    json out = {{"entities", std::move(entities)},
                {"surfaces", std::move(surfaces)},
                {"tiles", {diff.tilesBefore, diff.tilesAfter}},
                {"warnings", diff.warnings}};
    // Present whenever estimates were compared, even if nothing in them moved, whereas
    // describeDiff stays silent in that case. Readers must allow for the key being absent.
    if (diff.hasEstimate)
        out["estimate"] = {{"before", estimateSummaryToJson(diff.estimateBefore)},
                           {"after", estimateSummaryToJson(diff.estimateAfter)}};
    return out;
}

}  // namespace qor::cmd::api
