/*
 * Gives tools the wording a user searches and picks them by. Two static tables, one of labels and
 * one of extra search words, are looked up by the tool's name, and both may lack a tool: the label
 * then comes from the description or the name, and the search words are simply not added.
 * commandPaletteEntries takes its labels from commandLabel, so a palette entry and a direct call
 * of commandLabel agree on the text.
 */
#include "desktop/present/command_labels.h"

#include <map>
#include <string_view>

#include "base/translation.h"
#include "cmd/api/tool.h"

namespace qor::desktop {
namespace {

using Table = std::map<std::string, std::string, std::less<>>;

// Built once on first use (thread-safe), translated at that moment.
const Table& labelTable()
{
    // Keys must equal the tool's name exactly, case included. A key that matches no tool raises no
    // error: the tool just gets its label from its description. The texts stay as tr returned them
    // at the first call, for the rest of the run.
    static const Table table = {
        {"room.add", tr("Добавить помещение")},
        {"room.edit", tr("Свойства помещения")},
        {"room.remove", tr("Удалить помещение")},
        {"room.setWall", tr("Толщина и основание стен")},
        {"surface.setTile", tr("Положить плитку на грань")},
        {"surface.setFinish", tr("Отделка грани целиком")},
        {"surface.clearFinish", tr("Снять отделку с грани")},
        {"layout.setPattern", tr("Схема укладки")},
        {"layout.setJoint", tr("Ширина шва")},
        {"layout.setAngle", tr("Угол раскладки")},
        {"layout.setStart", tr("Старт раскладки")},
        {"opening.add", tr("Добавить проём")},
        {"opening.move", tr("Сдвинуть проём")},
        {"opening.remove", tr("Удалить проём")},
        {"object.place", tr("Поставить изделие")},
        {"object.placeOnSolid", tr("Изделие на инсталляцию")},
        {"object.move", tr("Сдвинуть изделие")},
        {"object.remove", tr("Удалить изделие")},
        {"block.insert", tr("Вставить блок салона")},
        {"wall.add", tr("Стена плана: добавить")},
        {"wall.remove", tr("Стена плана: удалить")},
        {"wall.moveVertex", tr("Стена плана: сдвинуть точку")},
        {"wall.split", tr("Стена плана: разделить")},
        {"wall.setThickness", tr("Стена плана: толщина")},
        {"wall.setHeight", tr("Стена плана: высота")},
        {"wall.addOpening", tr("Стена плана: проём")},
        {"column.add", tr("Колонна")},
        {"plan.syncRooms", tr("Помещения из плана")},
        {"shower.setZone", tr("Душевая зона")},
        {"shower.removeZone", tr("Удалить душевую зону")},
        {"annotation.add", tr("Аннотация: добавить")},
        {"annotation.move", tr("Аннотация: сдвинуть")},
        {"annotation.setText", tr("Аннотация: текст")},
        {"annotation.remove", tr("Аннотация: удалить")},
        {"annotation.pinAuto", tr("Закрепить авторазмеры")},
        {"door.set", tr("Дверь: открывание и порог")},
        // The descriptions of these name the call's arguments or their values early on: the palette
        // shows words.
        {"layout.startFrom", tr("Готовая точка начала раскладки")},
        {"light.add", tr("Поставить светильник или ленту")},
        {"inset.decorAt", tr("Декор вместо плитки раскладки")},
        {"clipboard.paste", tr("Вставить скопированное")},
        {"finish.applyToWalls", tr("Отделку стены — на другие стены")},
        {"room.setCornerHeights", tr("Высота помещения в каждом углу")},
        {"deal.fixPrices", tr("Цены КП: зафиксировать или снова по каталогу")},
        {"solid.addOnWall", tr("Добавить блок вдоль стены")},
        {"niche.row", tr("Ряд ниш")},
        {"surface.setBase", tr("Чем покрыта грань вне областей")},
        {"layout.startFromItem", tr("Старт раскладки от предмета на грани")},
        {"furniture.fit", tr("Подогнать модуль мебели под помещение")},
    };
    return table;
}

// Further words the palette's search matches for some tools.
const Table& keywordTable()
{
    // Looked up separately from the labels, so a tool may have a label and no words here. The
    // words of one entry form a single string with spaces between them.
    static const Table table = {
        {"layout.setJoint", tr("шов швы затирка")},
        {"layout.setPattern", tr("схема укладка раскладка ёлочка разбежка")},
        {"layout.setAngle", tr("угол диагональ поворот")},
        {"layout.setStart", tr("старт начало смещение автостарт")},
        {"surface.setTile", tr("плитка артикул заменить")},
        {"surface.clearFinish", tr("очистить убрать плитку")},
        {"object.place", tr("сантехника унитаз раковина ванна мебель")},
        {"opening.add", tr("дверь окно проём")},
        {"shower.setZone", tr("душ трап уклон")},
        {"room.setWall", tr("стена толщина основание материал")},
        {"room.edit", tr("название высота тип")},
        {"door.set", tr("дверь открывание петли левая правая внутрь наружу порог отразить развернуть")},
    };
    return table;
}

// The description up to its first "(" or ".", trailing spaces removed.
std::string_view descriptionHead(std::string_view description)
{
    // Without a "(" or "." find_first_of gives npos and substr keeps the whole text. "Add wall
    // (plan)" is cut to "Add wall " and the loop below drops the space; a text that starts with
    // "(" ends up empty.
    std::string_view head = description.substr(0, description.find_first_of("(."));
    while (!head.empty() && head.back() == ' ') head.remove_suffix(1);
    // Still a view into the caller's text, so it must be copied before that text goes away.
    return head;
}

}  // namespace

std::string commandLabel(const cmd::api::Tool& tool)
{
    if (const auto it = labelTable().find(tool.name); it != labelTable().end()) return it->second;
    const std::string_view head = descriptionHead(tool.description);
    // An empty head covers both an empty description and one cut to nothing. Both branches yield a
    // new string, so the label does not depend on the tool's lifetime.
    return head.empty() ? tool.name : std::string(head);
}

std::vector<PaletteEntry> commandPaletteEntries(const std::vector<cmd::api::Tool>& tools)
{
    const std::string group = tr("Команда");
    std::vector<PaletteEntry> entries;
    entries.reserve(tools.size());
    for (const cmd::api::Tool& tool : tools) {
        // The initialisers go by position and must follow the member order of PaletteEntry.
        PaletteEntry entry{"tool:" + tool.name, commandLabel(tool), group, {}, tool.name};
        // The leading space keeps the added words apart from what keywords already holds; a tool
        // without an entry keeps its keywords unchanged.
        if (const auto it = keywordTable().find(tool.name); it != keywordTable().end())
            entry.keywords += ' ' + it->second;
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace qor::desktop
