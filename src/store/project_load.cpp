// Reading a whole project back from its file: the exact reverse of the save for everything the
// file holds. One damaged row makes the whole load fail.
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "base/json_io.h"
#include "base/translation.h"
#include "room/plan_islands.h"
#include "store/project_file.h"
#include "store/sqlite_db.h"

namespace qor::store {
namespace {

using nlohmann::json;

/// Parses a row's props strictly; a parse error becomes an exception so that the load stops.
json parseProps(const std::string& text)
{
    json value;
    std::string error;
    if (!model::parseJsonText(text, value, error)) throw std::runtime_error(error);
    return value;
}

/// Each row of the query (bound to the key) handed to the visitor.
template <typename Visit>
void eachRow(sqlite3* db, const char* sql, const std::string& key, Visit visit)
{
    Statement query(db, sql);
    query.bindText(1, key);
    while (query.step()) visit(query);
}

/// The room's blocks, kept in rows of their own, laid into its props as the room's JSON holds them:
/// the room is then read whole, and what stands on a block is bound, checked and, for a file older
/// than the bindings, derived as for a room read from JSON.
void addSolidRows(sqlite3* db, json& roomProps)
{
    json solids = json::array();
    eachRow(db, "SELECT props FROM solid WHERE room_id = ?1 ORDER BY ord", roomProps.value("id", std::string()),
            [&](Statement& row) { solids.push_back(parseProps(row.columnText(0))); });
    if (!solids.empty()) roomProps["solids"] = std::move(solids);
}

/// The room's lists kept in rows of their own besides its blocks.
void readRoomParts(sqlite3* db, model::Room& room)
{
    eachRow(db, "SELECT props FROM opening WHERE room_id = ?1 ORDER BY ord", room.id,
            [&](Statement& row) { room.openings.push_back(parseProps(row.columnText(0)).get<model::Opening>()); });
    eachRow(db, "SELECT surface_key, props FROM layout WHERE room_id = ?1", room.id, [&](Statement& row) {
        room.finishes[row.columnText(0)] = parseProps(row.columnText(1)).get<model::SurfaceFinish>();
    });
    eachRow(db, "SELECT surface_key, props FROM region WHERE room_id = ?1 ORDER BY surface_key, ord", room.id,
            [&](Statement& row) {
                room.finishes[row.columnText(0)].regions.push_back(parseProps(row.columnText(1)).get<model::Region>());
            });
    eachRow(db, "SELECT surface_key, props FROM inset WHERE room_id = ?1 ORDER BY surface_key, ord", room.id,
            [&](Statement& row) {
                room.finishes[row.columnText(0)].insets.push_back(parseProps(row.columnText(1)).get<model::Inset>());
            });
}

/// The project-level fields of the project row's props that follow the rooms.
void readProjectProps(const json& props, model::Project& project, model::Catalog& catalog)
{
    if (const auto it = props.find("floorPlan"); it != props.end()) {
        model::readPlanSettings(*it, project.floorPlan);
        project.floorPlan.voids = it->value("voids", std::vector<geom::Polygon>{});
    }
    if (const auto it = props.find("lighting"); it != props.end()) project.lighting = it->get<model::SceneLighting>();
    if (const auto it = props.find("deal"); it != props.end()) project.deal = it->get<model::Deal>();
    if (const auto it = props.find("patterns"); it != props.end()) project.patterns = model::readCustomPatterns(*it);
    project.variants = props.value("variants", std::vector<model::Variant>());
    project.activeVariant = model::readInt(props, "activeVariant", 0);
    if (const auto it = props.find("materials"); it != props.end())
        for (const json& element : *it) catalog.addMaterial(element.get<model::LibraryMaterial>());
}

void readPlanRows(sqlite3* db, model::Project& project)
{
    model::FloorPlan& plan = project.floorPlan;
    eachRow(db, "SELECT kind, props FROM plan_element WHERE project_id = ?1 ORDER BY kind, ord", project.id,
            [&](Statement& row) {
                const std::string kind = row.columnText(0);
                if (kind == "wall") plan.walls.push_back(parseProps(row.columnText(1)).get<model::Wall>());
                if (kind == "column") plan.columns.push_back(parseProps(row.columnText(1)).get<model::Column>());
                if (kind == "opening") plan.openings.push_back(parseProps(row.columnText(1)).get<model::PlanOpening>());
            });
}

/// Reads the rows into the project; throws on a damaged row.
void readRows(sqlite3* db, Statement& projectRow, model::Project& project, model::Catalog& catalog)
{
    project.id = projectRow.columnText(0);
    project.name = projectRow.columnText(1);
    const json props = parseProps(projectRow.columnText(2));
    project.schemaVersion = props.value("schemaVersion", project.schemaVersion);
    project.currency = props.value("currency", project.currency);
    if (const auto it = props.find("client"); it != props.end()) project.client = it->get<model::ClientInfo>();

    std::vector<json> roomProps;
    eachRow(db, "SELECT props FROM room WHERE project_id = ?1 ORDER BY ord", project.id,
            [&](Statement& row) { roomProps.push_back(parseProps(row.columnText(0))); });
    for (json& room : roomProps) {
        addSolidRows(db, room);
        project.rooms.push_back(room.get<model::Room>());
    }
    for (std::size_t i = 0; i < project.rooms.size(); ++i) readRoomParts(db, project.rooms.edit(i));
    readProjectProps(props, project, catalog);
    readPlanRows(db, project);
    eachRow(db, "SELECT props FROM annotation WHERE project_id = ?1 ORDER BY ord", project.id, [&](Statement& row) {
        project.annotations.push_back(parseProps(row.columnText(0)).get<model::Annotation>());
    });
    eachRow(db, "SELECT props FROM sku", {}, [&](Statement& row) {
        auto sku = parseProps(row.columnText(0)).get<model::Sku>();
        catalog.skus[sku.id] = std::move(sku);
    });
}

}  // namespace

bool ProjectFile::load(model::Project& project, model::Catalog& catalog, std::string& error)
{
    project = {};
    catalog = {};
    Statement projectRow(db.get(), "SELECT id, name, props FROM project LIMIT 1");
    if (!projectRow.step()) {
        error = tr("В файле нет проекта");
        return false;
    }
    try {
        readRows(db.get(), projectRow, project, catalog);
    } catch (const std::exception& e) {
        error = trArgs("Файл проекта повреждён: %1", e.what());
        return false;
    }
    // Files saved while a room's holes came in the order of the whole plan number its islands in
    // that order: renumbered to the room's own order, with the finishes and joints stored under them.
    // Files saved since already follow it, and nothing changes.
    model::renumberPlanIslands(project);
    return true;
}

}  // namespace qor::store
