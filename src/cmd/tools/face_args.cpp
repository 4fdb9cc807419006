/*
 * Turns the text arguments of a tool call into the faces, openings and lengths of a room, and
 * builds the parameter descriptions and captions that go with them. A face name passes through
 * three readings in order: a floor word, a wall reference, or else a full key, and the resulting
 * key is then looked up in the list of faces the room really has. Openings are searched by id and
 * then by name. The resolvers write their outputs on success and otherwise report through fail,
 * whose false result they hand straight back to the caller.
 */
#include "cmd/tools/face_args.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/expression.h"
#include "base/ids.h"
#include "base/translation.h"
#include "cmd/api/messages.h"
#include "cmd/api/wall_ref.h"
#include "cmd/tools/tool_detail.h"
#include "layout/pattern_library.h"
#include "model/room.h"
#include "surface/face_list.h"

namespace qor::cmd::api::detail {
namespace {

// Limit handed to joinLimited for the list of known openings in the "not found" message.
constexpr std::size_t kOpeningNameLimit = 12;

// The comparison is exact, with no case folding, which is why the Russian word is listed in three
// spellings. A text such as "Floor" does not match and goes on to be tried as a wall reference and
// then as a full key.
bool isFloorWord(const std::string& text)
{
    return text == "floor" || text == "пол" || text == "Пол" || text == "ПОЛ";
}

/// Each opening of the room by its name, or by its id when it has none.
std::vector<std::string> openingLabels(const model::Room& room)
{
    std::vector<std::string> labels;
    for (const model::Opening& opening : room.openings)
        labels.push_back(opening.name.empty() ? opening.id : opening.name);
    return labels;
}

}  // namespace

Param surfaceParam()
{
    return Param("surface", ParamType::String,
                 tr("Грань: \"floor\" (или «пол»), \"wall:<i>\" (номер с нуля, как в файле), «стена N» (с единицы, "
                    "как на листах) или полный ключ грани (\"solid:<id>:top\", \"niche:<id>:back\", …)."),
                 true);
}

Param layoutPatternParam()
{
    // The description names a few patterns as examples; the accepted values come from patternIds.
    Param param("pattern", ParamType::Enum,
                tr("Схема укладки: straight — прямая, stack_vertical — вертикальная стопка (плитка стоит), bond_1_2 — "
                   "разбежка 1/2, herringbone — ёлочка, diagonal — диагональ и т. д."),
                true);
    // Read at every check, so patterns added to the library later are accepted.
    param.valuesFn = patternIds;
    return param;
}

std::vector<std::string> patternIds()
{
    std::vector<std::string> ids;
    for (const layout::Pattern* pattern : layout::allPatterns()) ids.push_back(pattern->id);
    return ids;
}

std::string surfaceKeysHint(const model::Room& room)
{
    // Signed arithmetic matters here: an unsigned 0 - 1 would wrap for a room with an empty
    // contour. Four contour points give "wall:0"…"wall:3" and стена 1…4.
    const auto walls = static_cast<std::int64_t>(room.contour.size());
    return trArgs("пол \"floor\", стены \"wall:0\"…\"wall:%1\" (стена 1…%2)", std::max<std::int64_t>(walls - 1, 0),
                  walls);
}

bool resolveSurface(const Args& args, const model::Room& room, std::string& key, model::Surface& face,
                    Error& error)
{
    const std::string raw = args.getString("surface");
    const std::string where = keyPath(args, "surface");
    // A text that is neither a floor word nor a wall reference stays as it is and is matched as a
    // full key.
    std::string wanted = raw;
    std::int32_t index = 0;
    std::string ignored;
    if (isFloorWord(raw)) {
        wanted = model::floorKey();
    } else if (parseWallRef(nlohmann::json(raw), index, ignored)) {
        // A negative index would become a huge unsigned value in this cast and be refused as well.
        // With four walls, index 3 passes and 4 is refused with the list of valid keys.
        if (static_cast<std::size_t>(index) >= room.contour.size())
            return fail(error, where,
                        trArgs("у помещения «%1» нет стены «%2»; есть %3", room.name, raw, surfaceKeysHint(room)));
        wanted = model::wallKey(index);
    }
    // Even a key built above must be found here, because the caller needs the face itself and not
    // just its key. The outputs are assigned on a match, so a failed call leaves key and face
    // untouched.
    for (model::Surface& candidate : model::surfacesOf(room)) {
        if (candidate.key != wanted) continue;
        key = std::move(wanted);
        face = std::move(candidate);
        return true;
    }
    return fail(error, where,
                trArgs("у помещения «%1» нет грани «%2»; есть %3 и грани конструктива (solid:…, niche:…, reveal:…)",
                       room.name, raw, surfaceKeysHint(room)));
}

const model::Opening* resolveOpening(const Args& args, const model::Room& room, Error& error)
{
    const std::string value = args.getString("opening");
    const std::string where = keyPath(args, "opening");
    // An id match wins even when another opening carries the same text as its name. The returned
    // pointer refers to the room passed in, so it must not outlive that room or a change to its
    // openings.
    if (const model::Opening* byId = room.findOpening(value)) return byId;
    const model::Opening* byName = nullptr;
    for (const model::Opening& opening : room.openings) {
        if (opening.name != value) continue;
        // A second opening of the same name makes the choice ambiguous, so the call is refused
        // instead of taking the first one.
        if (byName) {
            fail(error, where, trArgs("проёмов «%1» несколько — укажите id", value));
            return nullptr;
        }
        byName = &opening;
    }
    if (byName) return byName;
    const std::string known =
        room.openings.empty() ? tr("ни одного") : joinLimited(openingLabels(room), kOpeningNameLimit);
    fail(error, where, trArgs("проём «%1» не найден в «%2»; есть: %3", value, room.name, known));
    return nullptr;
}

bool lengthArg(const Args& args, std::map<std::string, double>& values, Error& error)
{
    if (!args.has("params")) return true;
    const std::string base = keyPath(args, "params") + ".";
    // Members are stored as they are read, so a failure at a later one leaves the earlier ones
    // already in values.
    for (const auto& [key, member] : args.params->at("params").items()) {
        double value = 0.0;
        // A plain number is taken as millimetres. A number that is not finite fails this test, is
        // not a string either, and so ends in the error branch.
        if (member.is_number() && std::isfinite(member.get<double>())) {
            value = member.get<double>();
        } else if (member.is_string()) {
            const ExprResult length = evalLength(member.get<std::string>(), LengthUnit::mm);
            if (!length.ok) return fail(error, base + key, length.error);
            value = length.value;
        } else {
            return fail(error, base + key, tr("ожидается длина в мм"));
        }
        values[key] = value;
    }
    return true;
}

std::string startLabel(const std::string& mode, bool tileCentre)
{
    // The suffix is added where the start point may fall on a joint or on a tile centre. The
    // corner modes and "auto" ignore tileCentre, and an unknown mode gets the point caption
    // without a suffix.
    const std::string suffix = tileCentre ? tr(" (центр плитки)") : tr(" (шов)");
    if (mode == "auto") return tr("Автостарт раскладки");
    if (mode == "center") return tr("Старт от центра") + suffix;
    if (mode == "bottomCenter") return tr("Старт: ось по центру, целый ряд от пола") + suffix;
    if (mode == "bottomLeft") return tr("Старт от левого нижнего угла");
    if (mode == "bottomRight") return tr("Старт от правого нижнего угла");
    return mode == "point" ? tr("Старт от точки") + suffix : tr("Старт от точки");
}

bool noNewRoomProblems(const model::Room& before, const model::Room& after, const std::string& where,
                       Error& error)
{
    std::string problem = firstNewProblem(before, after);
    // An empty text means no new problem and short-circuits to true; otherwise the result is the
    // false returned by fail.
    return problem.empty() || fail(error, where, std::move(problem));
}

}  // namespace qor::cmd::api::detail
