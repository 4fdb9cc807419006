/*
 * Turns a template id and a set of lengths into a finished room, and serves the public list of
 * templates. Both read one table of builders, gathered on first use and kept for the life of the
 * program. A request passes through lookup, merging over the defaults, a range check and the
 * template's own builder; the first step that fails ends it with a message and a default room.
 */
#include "room/room_templates.h"

#include <cmath>

#include "base/ids.h"
#include "base/translation.h"
#include "geom/polygon.h"
#include "room/default_room_light.h"
#include "room/room_template_shapes.h"

namespace qor::model {
namespace {

// The four groups in catalogue order.
std::vector<TemplateImpl> collectTemplateImpls()
{
    std::vector<TemplateImpl> out;
    // Each group arrives as a temporary vector that lives until its inner loop ends, so its
    // entries can be moved out.
    for (auto group : {shapedTemplates, bayAndAtticTemplates, wetTemplates, otherTemplates})
        for (TemplateImpl& impl : group()) out.push_back(std::move(impl));
    return out;
}

const std::vector<TemplateImpl>& templateImpls()
{
    // The table never changes after this, so the pointers findTemplate returns stay valid.
    static const std::vector<TemplateImpl> impls = collectTemplateImpls();
    return impls;
}

const TemplateImpl* findTemplate(const std::string& id)
{
    for (const TemplateImpl& impl : templateImpls())
        if (impl.info.id == id) return &impl;
    return nullptr;
}

// The defaults with the caller's values over them; a key the template lacks fails.
bool mergeValues(const TemplateImpl& impl, const std::map<std::string, double>& values, TemplateValues& out,
                 std::string& error)
{
    // Defaults go in first: they make up the set of known keys that the lookup below tests
    // against.
    for (const TemplateParam& p : impl.info.params) out[p.key] = p.value;
    for (const auto& [key, value] : values) {
        const auto it = out.find(key);
        if (it == out.end()) {
            error = trArgs("У шаблона «%1» нет параметра «%2»", impl.info.title, key);
            return false;
        }
        it->second = value;
    }
    return true;
}

// Every parameter must be above zero except the trapezoid's offset; none may be NaN or infinite,
// which would otherwise pass the comparisons and leave unusable coordinates in the room.
bool checkValues(const TemplateImpl& impl, const TemplateValues& values, std::string& error)
{
    for (const TemplateParam& p : impl.info.params) {
        const double v = values.at(p.key);
        // An offset of 0 or -300 passes, while a width of 0 fails.
        if (std::isfinite(v) && (v > 0.0 || p.key == "offset")) continue;
        error = trArgs("%1: значение должно быть больше нуля", p.label);
        return false;
    }
    return true;
}

}  // namespace

const std::vector<RoomTemplate>& roomTemplates()
{
    static const std::vector<RoomTemplate> list = [] {
        std::vector<RoomTemplate> out;
        for (const TemplateImpl& impl : templateImpls()) out.push_back(impl.info);
        return out;
    }();
    return list;
}

Room applyTemplate(const std::string& id, const std::map<std::string, double>& values, std::string& error)
{
    error.clear();
    const TemplateImpl* impl = findTemplate(id);
    if (!impl) {
        error = trArgs("Неизвестный шаблон «%1»", id);
        return {};
    }
    TemplateValues params;
    if (!mergeValues(*impl, values, params, error) || !checkValues(*impl, params, error)) return {};

    Room room;
    room.id = newId();
    room.name = impl->info.title;
    room.type = impl->info.kind;
    // Set before the builder runs, so the builder sees the height; a template without "H" gets
    // 2700 mm.
    const auto h = params.find("H");
    room.height = h != params.end() ? h->second : 2700.0;

    if (std::string message = impl->build(params, room); !message.empty()) {
        error = std::move(message);
        return {};
    }
    // Walls are numbered on the counter-clockwise contour, whichever way the builder drew it.
    room.contour = geom::ccw(std::move(room.contour));
    room.ensureDefaultLight();
    return room;
}

}  // namespace qor::model
