#pragma once
// Helpers of the session tests: scripts of one call, edits of the open project, project files made
// on disk, and the recovery-enabled session over a temporary folder.

#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "desktop/session/session.h"
#include "desktop/session/session_files.h"
#include "session_fixture.h"
#include "store/project_file.h"
#include "store/sqlite_db.h"
#include "temp_folder.h"

namespace qor::desktop {

/// A script of the one call.
inline cmd::api::Script oneCall(const std::string& tool, nlohmann::json params)
{
    cmd::api::Script script;
    script.calls.push_back({tool, std::move(params)});
    return script;
}

/// Adds a room of the name to the open project; its id, empty on failure.
inline std::string addRoom(Session& session, const std::string& name)
{
    const cmd::api::ScriptResult result = session.runTool("room.add", {{"name", name}}, "");
    return result.ok ? result.calls.at(0).result.value("roomId", "") : "";
}

/// Renames the room: one journal row in the draft.
inline bool renameRoom(Session& session, const std::string& roomId, const std::string& name)
{
    return session.runTool("room.edit", {{"room", roomId}, {"name", name}}, "").ok;
}

/// A surface track of maker "M" 2650 mm up and spots that plug into it; a spot of maker "N" has no
/// track of its own in the room.
inline model::Catalog trackCatalog()
{
    model::Catalog catalog;
    model::Asset track;
    track.id = "trk";
    track.kind = "track";
    track.size = {1000, 40, 50};
    track.manufacturer = "M";
    model::Asset spot;
    spot.id = "spot";
    spot.kind = "other";
    spot.size = {60, 60, 150};
    spot.manufacturer = "M";
    spot.light = model::LightEmitter{};
    spot.light->mount = "track";
    model::Asset foreign = spot;
    foreign.id = "foreign";
    foreign.manufacturer = "N";
    catalog.assets = {{"trk", track}, {"spot", spot}, {"foreign", foreign}};
    return catalog;
}

/// A project with an id, a name and one room of the name.
inline model::Project projectWithRoom(const std::string& id, const std::string& name, const std::string& room)
{
    model::Project project;
    project.id = id;
    project.name = name;
    project.rooms = {model::rectRoom(room, 2000, 1500, 2700)};
    return project;
}

/// Writes the project with the catalogue into a new project file at the path.
inline void writeProjectFile(const std::string& path, const model::Project& project,
                             const model::Catalog& catalog = {})
{
    std::string error;
    ASSERT_TRUE(store::createProjectFile(path, project, catalog, error)) << error;
}

/// Runs the SQL on the file, creating it when missing.
inline void runSqlOn(const std::string& path, const std::string& sql)
{
    std::string error;
    store::Connection db = store::openDatabase(path, store::OpenMode::Create, error);
    ASSERT_TRUE(db) << error;
    ASSERT_TRUE(store::execSql(db.get(), sql, error)) << error;
}

/// The first integer the query gives on the file.
inline int queryOn(const std::string& path, const std::string& sql)
{
    std::string error;
    store::Connection db = store::openDatabase(path, store::OpenMode::ReadOnly, error);
    return db ? store::queryInt(db.get(), sql) : -1;
}

/// "session.json" of the session's user folder, parsed; null when missing or not JSON.
inline nlohmann::json sessionState(const Session& session)
{
    std::string text, error;
    if (!readTextFile(userPath(session, "session.json"), std::uint64_t{1} << 20, text, error)) return nullptr;
    return nlohmann::json::parse(text, nullptr, false);
}

}  // namespace qor::desktop
