/*
 * Fills errors, builds parameters and turns a parameter type, an argument key or a tool name into
 * text.
 */
#include "cmd/api/tool.h"

#include <array>
#include <utility>

#include "base/translation.h"

namespace qor::cmd::api {

bool fail(Error& error, std::string where, std::string message)
{
    error.where = std::move(where);
    error.message = std::move(message);
    return false;
}

Param::Param(std::string name_, ParamType type_, std::string description_, bool required_)
    : name(std::move(name_)), type(type_), description(std::move(description_)), required(required_)
{
}

std::string paramTypeText(ParamType type)
{
    // Indexed by the numeric value of ParamType, so the texts must keep the order of the
    // enumeration: Wall = 12 picks the last one. A new type needs its text here and a larger array
    // size.
    static constexpr std::array<std::string_view, 13> kTexts = {
        "длина в мм (число или выражение)",
        "угол в градусах",
        "число",
        "целое число",
        "строка",
        "true или false",
        "одно из значений списка",
        "точка [x, y] в мм",
        "контур [[x, y], …] в мм",
        "объект JSON",
        "список строк",
        "список чисел",
        "стена: номер с нуля, \"wall:<i>\" или «стена N»",
    };
    const auto index = static_cast<std::int32_t>(type);
    if (index < 0 || index >= static_cast<std::int32_t>(kTexts.size())) return tr("значение");
    return tr(kTexts[static_cast<std::size_t>(index)]);
}

std::string keyPath(const Args& args, std::string_view key)
{
    // With where "calls[3].params" and key "w" the path is "calls[3].params.w".
    std::string path = args.where;
    path += '.';
    path += key;
    return path;
}

std::string toolUseName(const Tool& tool)
{
    std::string name = tool.name;
    // "wall.moveVertex" becomes "wall_moveVertex"; names differing only in a dot against an
    // underscore would come out equal.
    for (char& c : name) {
        if (c == '.') c = '_';
    }
    return name;
}

}  // namespace qor::cmd::api
