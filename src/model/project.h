#pragma once
// The whole document: identity, client, rooms, floor plan, annotations, lighting, deal, the
// project's own tile patterns and its finish variants. A plain value, copied freely: copies share
// the rooms they do not change.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "model/annotation.h"
#include "model/deal.h"
#include "model/floor_plan.h"
#include "model/lighting.h"
#include "model/room.h"
#include "model/shared_list.h"
#include "model/variant.h"

namespace qor::model {

/// The project's rooms: copies of a project share the rooms neither of them changed.
using RoomList = SharedList<Room>;

void to_json(nlohmann::json& j, const RoomList& rooms);
void from_json(const nlohmann::json& j, RoomList& rooms);

/// The client and contact block of the offer.
struct ClientInfo {
    std::string name;
    std::string phone;
    std::string email;
    std::string address;
    std::string objectName;
    std::string manager;

    friend bool operator==(const ClientInfo&, const ClientInfo&) = default;
};

/// The project document.
struct Project {
    std::string id;
    std::string schemaVersion = "2.0.0";
    std::string name;
    std::string currency = "RUB";
    ClientInfo client;
    RoomList rooms;
    FloorPlan floorPlan;
    std::vector<Annotation> annotations;
    SceneLighting lighting;
    Deal deal;
    std::vector<std::string> patterns;  ///< compact JSON texts of the project's own patterns
    std::vector<Variant> variants;
    int activeVariant = 0;

    /// The first room whose id equals the text, or null.
    const Room* findRoom(const std::string& id) const;
    Room* findRoom(const std::string& id);
    /// The room with this id; else the one room with this name, with the number of rooms of that name
    /// stored in *count when given (0 when the id matched); null when none or several have the name.
    const Room* findRoomByKey(const std::string& key, int* count = nullptr) const;
    Room* findRoomByKey(const std::string& key, int* count = nullptr);
    /// The index of the room that is this very element of `rooms` (read through const access), or
    /// the room count when it is none.
    std::size_t indexOfRoom(const Room& room) const;
    /// Gives plan-built rooms of the previous storey height the plan's new height.
    void applyPlanHeight(double previousHeight);

    /// Removes a room with everything that refers to it (annotations on it, its variant finishes).
    void eraseRoom(const std::string& roomId);

    /// Adds a finish variant copied from the current finishes and makes it current; always true.
    bool addVariant(std::string name);
    /// Removes a variant, leaving variant mode when one would remain; false for a bad index.
    bool removeVariant(int index);
    /// Renames a variant; false for a bad index, an empty name or the same name.
    bool renameVariant(int index, std::string name);
    /// Stores the current finishes and puts the variant's finishes into the rooms; false when
    /// the index is bad or already current.
    bool switchVariant(int index);

    friend bool operator==(const Project&, const Project&) = default;
};

void to_json(nlohmann::json& j, const ClientInfo& c);
void from_json(const nlohmann::json& j, ClientInfo& c);

/// The canonical whole-document JSON of a project; equal projects give byte-equal dumps.
nlohmann::json writeProjectJson(const Project& project);
/// Reads a whole document; throws the JSON library's exceptions on malformed input.
Project readProjectJson(const nlohmann::json& j);

/// Reads the project's own patterns, registering each in the pattern library; keeps the texts of
/// the accepted ones and appends a message per refused one to `errors` when given.
std::vector<std::string> readCustomPatterns(const nlohmann::json& value, std::vector<std::string>* errors = nullptr);
/// The stored pattern texts as an array of JSON objects; a text that does not read is left out.
nlohmann::json writeCustomPatterns(const std::vector<std::string>& patterns);

}  // namespace qor::model
