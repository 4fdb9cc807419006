#include "model/project.h"

#include <nlohmann/json.hpp>

#include "base/json_io.h"
#include "base/translation.h"
#include "layout/pattern_file.h"
#include "layout/pattern_library.h"

namespace qor::model {
namespace {

using nlohmann::json;

// Whether the project keeps one custom pattern text: it must read, and the pattern library must
// accept it. A pattern whose id the library already holds with other content is refused by the
// library but still kept, so saving the project does not lose the user's drawing; the message
// tells the user about the clash.
bool keepPattern(const std::string& text, std::string* error)
{
    layout::Pattern pattern;
    if (!layout::parsePattern(text, pattern, error)) return false;
    const std::string id = pattern.id;
    return layout::installPattern(std::move(pattern), error) || layout::findPattern(id) != nullptr;
}

}  // namespace

void to_json(json& j, const RoomList& rooms)
{
    j = json::array();
    for (const Room& room : rooms) j.push_back(room);
}

void from_json(const json& j, RoomList& rooms) { rooms = j.get<std::vector<Room>>(); }

void to_json(json& j, const ClientInfo& c)
{
    j = {{"name", c.name},       {"phone", c.phone},           {"email", c.email},
         {"address", c.address}, {"objectName", c.objectName}, {"manager", c.manager}};
}

void from_json(const json& j, ClientInfo& c)
{
    const auto text = [&](const char* key) { return j.value(key, std::string()); };
    c = {text("name"), text("phone"), text("email"), text("address"), text("objectName"), text("manager")};
}

json writeProjectJson(const Project& p)
{
    json j = {{"id", p.id},           {"schemaVersion", p.schemaVersion}, {"name", p.name},
              {"currency", p.currency}, {"client", p.client},             {"rooms", json::array()}};
    for (const Room& room : p.rooms) j["rooms"].push_back(room);
    if (p.floorPlan.isNonDefault()) j["floorPlan"] = p.floorPlan;
    if (!p.annotations.empty()) j["annotations"] = p.annotations;
    if (!(p.lighting == SceneLighting{})) j["lighting"] = p.lighting;
    if (!(p.deal == Deal{})) j["deal"] = p.deal;
    if (!p.patterns.empty()) j["patterns"] = writeCustomPatterns(p.patterns);
    if (!p.variants.empty()) {
        j["variants"] = p.variants;
        j["activeVariant"] = p.activeVariant;
    }
    return j;
}

Project readProjectJson(const json& j)
{
    Project p;
    p.id = j.value("id", std::string());
    p.schemaVersion = j.value("schemaVersion", p.schemaVersion);
    p.name = j.value("name", std::string());
    p.currency = j.value("currency", p.currency);
    if (const auto it = j.find("client"); it != j.end()) p.client = it->get<ClientInfo>();
    p.rooms = j.value("rooms", std::vector<Room>());
    if (const auto it = j.find("floorPlan"); it != j.end()) p.floorPlan = it->get<FloorPlan>();
    p.annotations = j.value("annotations", std::vector<Annotation>());
    if (const auto it = j.find("lighting"); it != j.end()) p.lighting = it->get<SceneLighting>();
    if (const auto it = j.find("deal"); it != j.end()) p.deal = it->get<Deal>();
    if (const auto it = j.find("patterns"); it != j.end()) p.patterns = readCustomPatterns(*it);
    p.variants = j.value("variants", std::vector<Variant>());
    p.activeVariant = readInt(j, "activeVariant", 0);
    return p;
}

std::vector<std::string> readCustomPatterns(const json& value, std::vector<std::string>* errors)
{
    std::vector<std::string> accepted;
    const auto take = [&](const json& element) {
        std::string text = element.dump();
        std::string error;
        const bool keep = keepPattern(text, &error);
        if (!error.empty() && errors) errors->push_back(trArgs("Своя схема не загружена: %1", error));
        if (keep) accepted.push_back(std::move(text));
    };
    if (value.is_array() || value.is_object()) {
        for (const auto& element : value) take(element);
    } else if (!value.is_null()) {
        take(value);
    }
    return accepted;
}

json writeCustomPatterns(const std::vector<std::string>& patterns)
{
    json out = json::array();
    // Every stored text was a readable pattern when it entered the project; one that no longer reads
    // could not be read back as a pattern either, so it is left out instead of failing the write.
    for (const auto& text : patterns) {
        json value;
        std::string error;
        if (parseJsonText(text, value, error)) out.push_back(std::move(value));
    }
    return out;
}

}  // namespace qor::model
