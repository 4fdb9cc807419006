#include "model/block.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "base/json_io.h"

namespace qor::model {

using nlohmann::json;

void to_json(json& j, const Block& b)
{
    j = {{"id", b.id}, {"name", b.name}, {"width", finiteOr(b.width, 0.0)}};
    if (!b.solids.empty()) j["solids"] = b.solids;
    if (!b.niches.empty()) j["niches"] = b.niches;
    if (!b.objects.empty()) j["objects"] = b.objects;
    if (!b.finishes.empty()) {
        json& finishes = j["finishes"] = json::object();
        for (const auto& [key, finish] : b.finishes) finishes[key] = finish;
    }
}

void from_json(const json& j, Block& b)
{
    Block r;
    r.id = j.at("id").get<std::string>();
    r.name = j.value("name", std::string());
    r.width = j.value("width", 0.0);
    r.solids = j.value("solids", std::vector<Solid>());
    r.niches = j.value("niches", std::vector<Niche>());
    r.objects = j.value("objects", std::vector<Object>());
    // Member names come from the value's own iterator, as library files have always been read: null
    // and an empty array have no members, while a non-empty array or a plain value fails on key().
    if (const auto it = j.find("finishes"); it != j.end())
        for (auto member = it->begin(); member != it->end(); ++member) {
            const std::string& key = member.key();
            r.finishes[key] = member.value().get<SurfaceFinish>();
        }
    b = std::move(r);
}

}  // namespace qor::model
