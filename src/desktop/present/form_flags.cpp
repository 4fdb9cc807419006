// The state a tool form's flag starts with: what the tool does when the flag is not sent.
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "desktop/present/form_fields.h"
#include "model/room.h"
#include "room/light_fixtures.h"

namespace qor::desktop {
namespace {

// A text argument of the prefill; empty when absent or not a text.
std::string prefillText(const nlohmann::json& prefill, const char* name)
{
    if (!prefill.is_object()) return {};
    const auto given = prefill.find(name);
    return given != prefill.end() && given->is_string() ? given->get<std::string>() : std::string();
}

// The light the call works on before its arguments apply: a new one for "light.add", the room's
// light of that id or name for the other light tools; none for any other tool.
std::optional<model::Light> lightBefore(const cmd::api::Tool& tool, const model::Room* room,
                                        const nlohmann::json& prefill)
{
    if (tool.name == "light.add") return model::startingLight(prefillText(prefill, "preset"), prefillText(prefill, "kind"));
    if (tool.name.rfind("light.", 0) != 0 || !room) return std::nullopt;
    const std::string named = prefillText(prefill, "light");
    for (const model::Light& light : room->lights)
        if (!named.empty() && (light.id == named || light.name == named)) return light;
    return std::nullopt;
}

}  // namespace

bool flagDefault(const cmd::api::Tool& tool, const cmd::api::Param& param, const model::Room* room,
                 const nlohmann::json& prefill)
{
    if (param.defaultValue.is_boolean()) return param.defaultValue.get<bool>();
    static const std::array<std::pair<const char*, bool model::Light::*>, 5> lightFlags{{
        {"on", &model::Light::on},
        {"fromCeiling", &model::Light::fromCeiling},
        {"vertical", &model::Light::vertical},
        {"closed", &model::Light::closed},
        {"profile", &model::Light::profile},
    }};
    const std::optional<model::Light> light = lightBefore(tool, room, prefill);
    if (!light) return false;
    for (const auto& [name, member] : lightFlags)
        if (param.name == name) return (*light).*member;
    return false;
}

}  // namespace qor::desktop
