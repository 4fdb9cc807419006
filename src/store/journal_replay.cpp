/*
 * Brings a project up to date by running logged changes over it one after another. Each entry's
 * payload is parsed as JSON, and its type picks the change: project properties, a room put in
 * place, or a room removed. Failures inside an entry travel as exceptions to the replay loop,
 * which turns them into notes. The changes go straight into the caller's project, so order matters
 * and nothing is rolled back.
 */
#include "store/journal_replay.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "base/json_io.h"
#include "base/translation.h"

namespace qor::store {
namespace {

using nlohmann::json;

/// The project-level fields in the order they apply; a field that fails leaves the earlier ones.
void applyProps(model::Project& project, const json& payload)
{
    project.name = payload.value("name", project.name);
    project.currency = payload.value("currency", project.currency);
    project.schemaVersion = payload.value("schemaVersion", project.schemaVersion);
    if (const auto it = payload.find("client"); it != payload.end()) project.client = it->get<model::ClientInfo>();
    if (const auto it = payload.find("floorPlan"); it != payload.end()) project.floorPlan = it->get<model::FloorPlan>();
    // A payload without this key clears the annotations, whereas a missing name or client keeps
    // the project's value; the variants below are cleared in the same way.
    project.annotations = payload.value("annotations", std::vector<model::Annotation>());
    if (const auto it = payload.find("lighting"); it != payload.end())
        project.lighting = it->get<model::SceneLighting>();
    if (const auto it = payload.find("deal"); it != payload.end()) project.deal = it->get<model::Deal>();
    if (const auto it = payload.find("patterns"); it != payload.end())
        project.patterns = model::readCustomPatterns(*it);
    project.variants = payload.value("variants", std::vector<model::Variant>());
    project.activeVariant = model::readInt(payload, "activeVariant", 0);
}

void applyUpsert(model::Project& project, const json& payload)
{
    // Parsed before the list is touched, so a damaged room throws while the old one is still in
    // place.
    model::Room room = payload.at("room").get<model::Room>();
    std::size_t index = model::readUInt32(payload, "index", UINT32_MAX);
    auto& rooms = project.rooms;
    const auto old = std::find_if(rooms.cbegin(), rooms.cend(), [&](const model::Room& r) { return r.id == room.id; });
    if (old != rooms.cend()) rooms.erase(old);
    // The index is a position in the list after the old copy is gone, so the cap must follow the
    // erase. With rooms A, B, C, an upsert of A at 2 leaves B, C and inserts at 2, giving B, C, A;
    // index 9 is cut to 2 and appends too.
    index = std::min(index, rooms.size());
    rooms.insert(rooms.cbegin() + static_cast<std::ptrdiff_t>(index), std::move(room));
}

void applyRemove(model::Project& project, const json& payload)
{
    const std::string id = payload.at("id").get<std::string>();
    erase_if(project.rooms, [&](const model::Room& room) { return room.id == id; });
}

/// Applies one entry; false for an unknown type. Throws on a damaged entry.
bool applyEntry(model::Project& project, const model::LogEntry& entry)
{
    json payload;
    std::string error;
    // Parsing precedes the type check, so an unknown entry with broken JSON is noted as damaged,
    // not as unknown.
    if (!model::parseJsonText(entry.payload, payload, error)) throw std::runtime_error(error);
    if (entry.type == "project.props") {
        applyProps(project, payload);
    } else if (entry.type == "room.upsert") {
        applyUpsert(project, payload);
    } else if (entry.type == "room.remove") {
        applyRemove(project, payload);
    } else {
        return false;
    }
    return true;
}

}  // namespace

int replayJournal(model::Project& project, const std::vector<model::LogEntry>& entries,
                  std::vector<std::string>* notes)
{
    int applied = 0;
    for (const model::LogEntry& entry : entries) {
        try {
            if (applyEntry(project, entry))
                ++applied;
            else if (notes)
                notes->push_back(trArgs("Неизвестная запись журнала «%1» пропущена", entry.type));
        } catch (const std::exception& e) {
            // The entry stays out of the count even when applyProps had already set some fields
            // before the throw.
            if (notes) notes->push_back(trArgs("Повреждённая запись журнала «%1»: %2", entry.name, e.what()));
        }
    }
    return applied;
}

}  // namespace qor::store
