// Writing a whole project into its file: the project row, the rows of rooms, plan elements and
// annotations, the articles (kept when the stamp says they are unchanged) and the meta values.
#include <set>

#include <nlohmann/json.hpp>

#include "base/json_io.h"
#include "base/number_format.h"
#include "base/translation.h"
#include "store/project_file.h"
#include "store/sqlite_db.h"

namespace qor::store {
namespace {

using nlohmann::json;

/// The material ids the rooms refer to, in ascending byte order.
std::set<std::string> usedMaterialIds(const model::Project& project)
{
    // The set drops duplicates, so a material shared by several rooms is listed once, and its
    // sorted order gives the same project the same materials array in each save.
    std::set<std::string> ids;
    // Empty ids are dropped here, so the loops below can pass each field without a check.
    const auto add = [&](const std::string& id) {
        if (!id.empty()) ids.insert(id);
    };
    for (const model::Room& room : project.rooms) {
        for (const model::Solid& solid : room.solids) add(solid.finishMaterial);
        for (const model::Niche& niche : room.niches) add(niche.shelfMaterial);
        for (const auto& [key, finish] : room.finishes) add(finish.material);
        for (const model::Object& object : room.objects)
            for (const model::PartFinish& part : object.parts) add(part.material);
    }
    return ids;
}

/// The floor plan's part of the project row: its settings, and the voids of removed rooms so that
/// a room deleted before the save does not come back at the next plan edit.
json planProps(const model::FloorPlan& plan)
{
    json j = model::planSettingsJson(plan);
    if (!plan.voids.empty()) j["voids"] = plan.voids;
    return j;
}

// Parts that equal their defaults or are empty get no key, which keeps the row small;
// schemaVersion, currency and client are written every time. A reader has to take an absent key as
// the default value.
json projectProps(const model::Project& project, const model::Catalog& catalog)
{
    json j = {{"schemaVersion", project.schemaVersion}, {"currency", project.currency}, {"client", project.client}};
    // The voids are tested on their own, so a plan with default settings but a removed room still
    // writes its floorPlan object.
    if (project.floorPlan.isNonDefault() || !project.floorPlan.voids.empty()) j["floorPlan"] = planProps(project.floorPlan);
    if (!(project.lighting == model::SceneLighting{})) j["lighting"] = project.lighting;
    if (!(project.deal == model::Deal{})) j["deal"] = project.deal;
    if (!project.patterns.empty()) j["patterns"] = model::writeCustomPatterns(project.patterns);
    // activeVariant is meaningful only beside the list it selects from, so the two keys are
    // written together or not at all.
    if (!project.variants.empty()) {
        j["variants"] = project.variants;
        j["activeVariant"] = project.activeVariant;
    }
    // Copies of the used materials travel inside the project row. An id the catalog does not know
    // is skipped without an error, and unused materials are not stored.
    json materials = json::array();
    for (const std::string& id : usedMaterialIds(project))
        if (const auto it = catalog.materials.find(id); it != catalog.materials.end()) materials.push_back(it->second);
    if (!materials.empty()) j["materials"] = std::move(materials);
    return j;
}

/// The statements of one save, prepared once and reused for every row.
struct RowWriter {
    // The ?N numbers are the contract with writeFinish and writeRoom, which bind by position. The
    // order differs between tables: region and inset start with id, while solid has room_id, ord,
    // id. A column added here needs its bind there as well.
    explicit RowWriter(sqlite3* db)
        : room(db, "INSERT INTO room(id, project_id, ord, name, type, props) VALUES(?1, ?2, ?3, ?4, ?5, ?6)"),
          opening(db, "INSERT INTO opening(id, room_id, ord, kind, props) VALUES(?1, ?2, ?3, ?4, ?5)"),
          layout(db, "INSERT INTO layout(room_id, surface_key, pattern_id, props) VALUES(?1, ?2, ?3, ?4)"),
          solid(db, "INSERT INTO solid(room_id, ord, id, kind, props) VALUES(?1, ?2, ?3, ?4, ?5)"),
          region(db, "INSERT INTO region(id, room_id, surface_key, ord, pattern_id, props) "
                     "VALUES(?1, ?2, ?3, ?4, ?5, ?6)"),
          inset(db, "INSERT INTO inset(id, room_id, surface_key, ord, kind, props) VALUES(?1, ?2, ?3, ?4, ?5, ?6)")
    {
    }
    Statement room, opening, layout, solid, region, inset;
};

// Writes one surface as a layout row plus one row for each of its regions and insets. The room's
// own row must already exist, since all three tables reference room(id).
bool writeFinish(RowWriter& rows, const std::string& roomId, const std::string& key,
                 const model::SurfaceFinish& finish, std::string& error)
{
    json props = finish;
    // Regions and insets get rows of their own below; left in props they would be stored twice and
    // could disagree.
    props.erase("regions");
    props.erase("insets");
    rows.layout.bindText(1, roomId);
    rows.layout.bindText(2, key);
    rows.layout.bindText(3, finish.params.patternId);
    rows.layout.bindText(4, model::compactJsonText(props));
    if (!rows.layout.exec(error)) return false;
    for (std::size_t i = 0; i < finish.regions.size(); ++i) {
        const model::Region& region = finish.regions[i];
        rows.region.bindText(1, region.id);
        rows.region.bindText(2, roomId);
        rows.region.bindText(3, key);
        // The list position becomes ord, which keeps the order and completes the primary key
        // (room_id, surface_key, ord). The third region of a surface gets ord 2, and region and
        // inset numbers may overlap because the tables are separate.
        rows.region.bindInt64(4, static_cast<std::int64_t>(i));
        rows.region.bindText(5, region.params.patternId);
        rows.region.bindText(6, model::compactJsonText(json(region)));
        if (!rows.region.exec(error)) return false;
    }
    for (std::size_t i = 0; i < finish.insets.size(); ++i) {
        const json props = finish.insets[i];
        rows.inset.bindText(1, finish.insets[i].id);
        rows.inset.bindText(2, roomId);
        rows.inset.bindText(3, key);
        rows.inset.bindInt64(4, static_cast<std::int64_t>(i));
        // The kind is taken from the JSON form, so the column and props agree; a missing key gives
        // an empty string.
        rows.inset.bindText(5, props.value("kind", std::string()));
        rows.inset.bindText(6, model::compactJsonText(props));
        if (!rows.inset.exec(error)) return false;
    }
    return true;
}

// The room row goes in first because openings, solids and finishes reference it. The first failing
// insert ends the function, and the rows written before it are left to the caller's transaction.
bool writeRoom(RowWriter& rows, const std::string& projectId, std::size_t ord, const model::Room& room,
               std::string& error)
{
    json props = room;
    // These three lists are stored as rows in their own tables; whatever else the room's JSON
    // holds stays in props.
    props.erase("openings");
    props.erase("finishes");
    props.erase("solids");
    rows.room.bindText(1, room.id);
    rows.room.bindText(2, projectId);
    rows.room.bindInt64(3, static_cast<std::int64_t>(ord));
    rows.room.bindText(4, room.name);
    // Falls back to "room", the same value as the column's default in the schema.
    rows.room.bindText(5, props.value("type", std::string("room")));
    rows.room.bindText(6, model::compactJsonText(props));
    if (!rows.room.exec(error)) return false;
    for (std::size_t i = 0; i < room.openings.size(); ++i) {
        const json opening = room.openings[i];
        rows.opening.bindText(1, room.openings[i].id);
        rows.opening.bindText(2, room.id);
        rows.opening.bindInt64(3, static_cast<std::int64_t>(i));
        rows.opening.bindText(4, opening.value("kind", std::string()));
        rows.opening.bindText(5, model::compactJsonText(opening));
        if (!rows.opening.exec(error)) return false;
    }
    for (std::size_t i = 0; i < room.solids.size(); ++i) {
        const json solid = room.solids[i];
        rows.solid.bindText(1, room.id);
        rows.solid.bindInt64(2, static_cast<std::int64_t>(i));
        rows.solid.bindText(3, room.solids[i].id);
        rows.solid.bindText(4, solid.value("kind", std::string()));
        rows.solid.bindText(5, model::compactJsonText(solid));
        if (!rows.solid.exec(error)) return false;
    }
    // The finishes are keyed by surface, so each key yields one layout row, as the primary key
    // (room_id, surface_key) demands.
    for (const auto& [key, finish] : room.finishes)
        if (!writeFinish(rows, room.id, key, finish, error)) return false;
    return true;
}

/// Plan walls, then columns, then plan openings, each kind numbered from 0.
template <typename T>
bool writePlanList(Statement& insert, const std::string& projectId, const char* kind, const model::SharedList<T>& list,
                   std::string& error)
{
    // Numbering may restart for each kind because the primary key is (project_id, kind, ord): wall
    // 0 and column 0 of one project do not collide.
    for (std::size_t i = 0; i < list.size(); ++i) {
        insert.bindText(1, projectId);
        insert.bindText(2, kind);
        insert.bindInt64(3, static_cast<std::int64_t>(i));
        insert.bindText(4, list[i].id);
        insert.bindText(5, model::compactJsonText(json(list[i])));
        if (!insert.exec(error)) return false;
    }
    return true;
}

// Inserts the project row before anything else, since rooms, plan elements and annotations
// reference project(id). It expects the old project rows to be gone and a transaction to be open,
// as writeProjectRows and save arrange.
bool writeProjectLevel(sqlite3* db, const model::Project& project, const model::Catalog& catalog,
                       std::string& error)
{
    Statement row(db, "INSERT INTO project(id, name, props) VALUES(?1, ?2, ?3)");
    row.bindText(1, project.id);
    row.bindText(2, project.name);
    row.bindText(3, model::compactJsonText(projectProps(project, catalog)));
    if (!row.exec(error)) return false;

    RowWriter rows(db);
    for (std::size_t i = 0; i < project.rooms.size(); ++i)
        if (!writeRoom(rows, project.id, i, project.rooms[i], error)) return false;

    Statement plan(db, "INSERT INTO plan_element(project_id, kind, ord, id, props) VALUES(?1, ?2, ?3, ?4, ?5)");
    const model::FloorPlan& floor = project.floorPlan;
    // One prepared statement serves all three lists, with the kind text telling them apart; the ||
    // chain stops at the first list that fails.
    if (!writePlanList(plan, project.id, "wall", floor.walls, error) ||
        !writePlanList(plan, project.id, "column", floor.columns, error) ||
        !writePlanList(plan, project.id, "opening", floor.openings, error))
        return false;

    Statement note(db, "INSERT INTO annotation(project_id, ord, id, kind, view, props) VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
    for (std::size_t i = 0; i < project.annotations.size(); ++i) {
        const json props = project.annotations[i];
        note.bindText(1, project.id);
        note.bindInt64(2, static_cast<std::int64_t>(i));
        note.bindText(3, project.annotations[i].id);
        note.bindText(4, props.value("kind", std::string()));
        // The view also gets a column of its own, which the index annotation_view covers.
        note.bindText(5, project.annotations[i].view);
        note.bindText(6, model::compactJsonText(props));
        if (!note.exec(error)) return false;
    }
    return true;
}

// Replaces the whole article table with every article of the catalog, whether or not the project
// uses it.
bool writeArticles(sqlite3* db, const model::Catalog& catalog, const std::string& skuStamp, std::string& error)
{
    if (!execSql(db, "DELETE FROM sku;", error)) return false;
    Statement insert(db, "INSERT INTO sku(id, props) VALUES(?1, ?2)");
    for (const auto& [id, sku] : catalog.skus) {
        insert.bindText(1, id);
        insert.bindText(2, model::compactJsonText(json(sku)));
        if (!insert.exec(error)) return false;
    }
    // An empty stamp is stored too, and must be. If a save stamped "a" were followed by an
    // unstamped one that left "a" in place, a third save with "a" would wrongly keep the rows of
    // the second.
    return setMeta(db, "skuStamp", skuStamp, error);
}

/// Whether the file's articles were written with this (non-empty) stamp.
bool articlesCurrent(sqlite3* db, const std::string& skuStamp)
{
    // An empty stamp means the state of the articles is unknown, so it never matches, not even an
    // empty stored one. A file without a stored stamp gives no row and counts as not current.
    if (skuStamp.empty()) return false;
    Statement query(db, "SELECT value FROM meta WHERE key = 'skuStamp'");
    return query.step() && query.columnText(0) == skuStamp;
}

}  // namespace

bool writeProjectRows(sqlite3* db, const model::Project& project, const model::Catalog& catalog,
                      const std::string& skuStamp, std::string& error)
{
    // Only project and command_log are cleared below, so the sku rows and their stamp from the
    // last save are still there to be kept.
    const bool keepArticles = articlesCurrent(db, skuStamp);
    // Rooms, plan elements and annotations go with the project row through ON DELETE CASCADE,
    // which SQLite applies only while foreign keys are enabled on the connection. The journal is
    // emptied as well, but AUTOINCREMENT does not start over: if the last entry had seq 5, the
    // next one gets at least 6.
    return execSql(db, "DELETE FROM project; DELETE FROM command_log;", error) &&
           writeProjectLevel(db, project, catalog, error) &&
           (keepArticles || writeArticles(db, catalog, skuStamp, error)) &&
           setMeta(db, "schemaVersion", project.schemaVersion, error) &&
           setMeta(db, "updatedAt", integerText(nowMs()), error);
}

bool ProjectFile::save(const model::Project& project, const model::Catalog& catalog, std::string& error,
                       const std::string& skuStamp)
{
    if (readOnly) {
        error = tr("Файл открыт только для чтения");
        return false;
    }
    // Deleting the old rows and writing the new ones share this transaction, so other readers see
    // either the previous project or the complete new one.
    Transaction transaction(db.get(), error);
    return transaction.began() && writeProjectRows(db.get(), project, catalog, skuStamp, error) &&
           transaction.commit(error);
}

}  // namespace qor::store
