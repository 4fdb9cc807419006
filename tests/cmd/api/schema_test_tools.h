#pragma once
// The registries the tool-use export is tested on: a tool with one parameter of every kind, bounded
// where the kind allows, after the built-in tools.

#include <utility>
#include <vector>

#include "cmd/api/registry.h"

namespace qor::cmd::testing {

/// A parameter with bounds; `exclusive` makes the lower bound exclusive.
inline api::Param bounded(api::Param p, double minimum, double maximum, bool exclusive = false)
{
    p.minimum = minimum;
    p.maximum = maximum;
    p.exclusiveMinimum = exclusive;
    return p;
}

/// "test.kinds": one optional parameter of every kind, named after its kind.
inline api::Tool kindsTool()
{
    using api::Param;
    using api::ParamType;
    Param enumParam("enum", ParamType::Enum, "Вариант.", false);
    enumParam.values = {"a", "b"};
    Param polygon("polygon", ParamType::Polygon, "Контур.", false);
    polygon.minPoints = 3;
    Param integer = bounded(Param("integer", ParamType::Integer, "Счёт.", false), 1, 10);
    integer.defaultValue = 2;
    std::vector<Param> params{
        bounded(Param("length", ParamType::Length, "Длина.", false), 0, 5000, true),
        bounded(Param("angle", ParamType::Angle, "Поворот.", false), -360, 360),
        bounded(Param("number", ParamType::Number, "Доля.", false), 0, 1),
        std::move(integer),
        Param("string", ParamType::String, "Текст.", false),
        Param("bool", ParamType::Bool, "Флаг.", false),
        std::move(enumParam),
        Param("point", ParamType::Point, "Точка.", false),
        std::move(polygon),
        Param("object", ParamType::Object, "Данные.", false),
        Param("strings", ParamType::StringList, "Имена.", false),
        Param("numbers", ParamType::NumberList, "Числа.", false),
        Param("wall", ParamType::Wall, "Стена.", false),
    };
    return api::Tool{"test.kinds", "Проверка всех видов параметров.", std::move(params),
                     [](const api::Args&, const model::Project&, const api::Context&, api::Built&,
                        api::Error&) { return false; }};
}

/// A copy of the built-in registry with "test.kinds" appended.
inline api::Registry schemaRegistry()
{
    api::Registry registry = api::defaultRegistry();
    registry.add(kindsTool());
    return registry;
}

}  // namespace qor::cmd::testing
