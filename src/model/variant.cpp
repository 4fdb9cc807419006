#include "model/variant.h"

#include <utility>

#include <nlohmann/json.hpp>

namespace qor::model {

using nlohmann::json;

void to_json(json& j, const Variant& v)
{
    json finishes = json::object();
    for (const auto& [roomId, byKey] : v.finishes) {
        // An empty map must stay an object so that the room entry reads back as a room.
        json room = json::object();
        for (const auto& [key, finish] : byKey) room[key] = finish;
        finishes[roomId] = std::move(room);
    }
    j = {{"name", v.name}, {"finishes", std::move(finishes)}};
}

// The walk uses the library's item iteration on purpose, as stored files have always been read:
// null gives no members, an array gives its elements under their decimal index, and a plain value
// gives one member under the empty key (whose finish then fails to read unless it is an object).
void from_json(const json& j, Variant& v)
{
    Variant r;
    r.name = j.value("name", r.name);
    if (const auto it = j.find("finishes"); it != j.end()) {
        for (const auto& room : it->items()) {
            auto& byKey = r.finishes[room.key()];
            for (const auto& face : room.value().items()) byKey[face.key()] = face.value().get<SurfaceFinish>();
        }
    }
    v = std::move(r);
}

}  // namespace qor::model
