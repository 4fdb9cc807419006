/*
 * Gives tool parameters their display labels by falling through three sources: the shared
 * dictionary, the start of the parameter's description, and finally the parameter's key. The
 * dictionary is merged from four constant tables on first use and then kept unchanged for the rest
 * of the process, so its labels stay in the language that was active at that moment. Labels a tool
 * has already set are left alone.
 */
#include "cmd/api/labels.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "base/translation.h"

namespace qor::cmd::api {
namespace {

using Entry = std::pair<std::string_view, std::string_view>;

// Counted in bytes, not letters: a Cyrillic letter takes two bytes in UTF-8, so this is about 30
// Russian letters.
constexpr std::size_t kMaxLabelBytes = 60;

// "kind" here and "view" in kPlacement both read "Вид"; the "{тип}" prefix makes them different
// texts for tr, so they can be translated separately.
constexpr Entry kGeneral[] = {
    {"room", "Помещение"}, {"surface", "Грань"}, {"wall", "Стена"}, {"sku", "Плитка"}, {"joint", "Шов"},
    {"angle", "Угол"}, {"pattern", "Схема укладки"}, {"slot", "Плитка схемы"}, {"x", "X"}, {"y", "Y"},
    {"z", "Высота над полом"}, {"dx", "Сдвиг по X"}, {"dy", "Сдвиг по Y"}, {"w", "Ширина"},
    {"h", "Высота"}, {"width", "Ширина"}, {"height", "Высота"}, {"depth", "Глубина"},
    {"thickness", "Толщина"}, {"id", "Код (необязательно)"}, {"name", "Название"},
    {"kind", "{тип}Вид"}, {"type", "Тип"},
};

constexpr Entry kElements[] = {
    {"opening", "Проём"}, {"object", "Изделие"}, {"asset", "Изделие каталога"}, {"solid", "Короб"},
    {"niche", "Ниша"}, {"region", "Область"}, {"column", "Колонна"}, {"zone", "Душевая зона"},
    {"light", "Светильник"}, {"block", "Блок"}, {"material", "Основание стен"},
    {"floorMaterial", "Основание пола"}, {"revealDepth", "Глубина откосов"},
    {"tiledReveals", "Облицовка откосов"}, {"edgeJoint", "Внешние углы"},
};

constexpr Entry kPlacement[] = {
    {"along", "От левого угла"}, {"rotation", "Поворот"}, {"elevation", "Низ над полом"},
    {"group", "Группа"}, {"mode", "Способ"}, {"align", "Совмещение"}, {"alignX", "Совмещение по X"},
    {"alignY", "Совмещение по Y"}, {"gap", "Отступ от стены"}, {"polygon", "Контур"},
    {"points", "Точки"}, {"template", "Шаблон"}, {"params", "Прочие размеры"},
    {"priority", "Приоритет"}, {"autoStart", "Автостарт"}, {"origin", "Старт"}, {"text", "Текст"},
    {"offset", "Отступ линии"}, {"view", "Вид"}, {"segment", "Участок оси"}, {"vertex", "Точка оси"},
    {"to", "Новое положение"}, {"at", "Точка"}, {"joined", "Вместе с соседними"},
    {"justify", "Привязка оси"},
};

constexpr Entry kShowerDoorsLights[] = {
    {"slope", "Уклон, %"}, {"recess", "Заглубление"}, {"podium", "Подиум"},
    {"curbHeight", "Высота бортика"}, {"curbWidth", "Ширина бортика"}, {"drainKind", "Трап"},
    {"drainAt", "Центр трапа"}, {"drainA", "Начало трапа"}, {"drainB", "Конец трапа"},
    {"drainAsset", "Трап из каталога"}, {"grateSize", "Размер решётки"},
    {"grateWidth", "Ширина решётки"}, {"drainCover", "Крышка трапа"},
    {"drainMaterial", "Металл крышки трапа"}, {"drainSide", "Трап вдоль стороны"},
    {"envelope", "Скаты со всех сторон"}, {"scheme", "Схема уклона"}, {"curbTiled", "Бортик плиткой"},
    {"finish", "Отделка (формат .qor)"}, {"annotation", "Аннотация (формат .qor)"},
    {"blockData", "Данные блока"}, {"data", "Данные"}, {"opens", "Открывание"}, {"hand", "Петли"},
    {"threshold", "Порог"}, {"leaf", "Полотно"}, {"power", "Мощность"}, {"color", "Цвет"},
    {"temperature", "Цветовая температура"}, {"side", "Сторона"}, {"from", "От"},
    {"minCut", "Наименьшая подрезка"}, {"all", "Все стены"}, {"source", "Откуда"},
    {"symmetric", "Симметрично"}, {"closed", "Замкнутая лента"}, {"path", "Путь ленты"},
    {"size", "Диаметр"}, {"fromCeiling", "От потолка"}, {"around", "Все стены по кругу"},
    {"ev", "Экспозиция, EV100"}, {"hour", "Время"},
};

// Tables in insertion order; the first entry of a key wins. "x" and "y" stay untranslated.
std::map<std::string, std::string> buildLabels()
{
    std::map<std::string, std::string> labels;
    using Table = std::span<const Entry>;
    // The tables differ in length, so each is wrapped in a span to let one loop run over them all.
    for (Table table : {Table(kGeneral), Table(kElements), Table(kPlacement), Table(kShowerDoorsLights)}) {
        for (const auto& [key, label] : table) {
            const bool plain = key == "x" || key == "y";
            // try_emplace leaves an existing key untouched, which is what makes the earlier table
            // win. Swapping it for an assignment would let the last entry win instead.
            labels.try_emplace(std::string(key), plain ? std::string(label) : tr(label));
        }
    }
    return labels;
}

}  // namespace

const std::map<std::string, std::string>& paramLabels()
{
    // A function-local static is built once, even when several threads ask at the same time, and
    // the returned reference stays valid while the program runs.
    static const std::map<std::string, std::string> labels = buildLabels();
    return labels;
}

// Works on bytes. This is sound for UTF-8 because no separator or quote mark can match from the
// middle of another character. For "Ширина (мм)" the bracket is found at byte 13, the cut leaves
// "Ширина " and trimming the blank gives "Ширина", 12 bytes.
std::string labelFromDescription(std::string_view description)
{
    // The dash counts only with a space on both sides, so a dash inside a compound word does not
    // end the label. Commas and full stops cut anywhere, including inside a number such as "0.5".
    static constexpr std::array<std::string_view, 7> kSeparators = {":", ".", "(", ";", " — ", ",", "\""};
    static constexpr std::string_view kOpenQuote = "«";
    static constexpr std::string_view kCloseQuote = "»";
    // The label ends at the first separator outside «…»: a quoted format («дд.мм.гггг») stays whole.
    std::size_t cut = description.size();
    // Depth of open «, so nested quotes work. A stray » at depth zero is ignored, while a « that
    // is never closed suppresses every later cut and the whole description becomes the candidate.
    int quotes = 0;
    for (std::size_t at = 0; at < cut; ++at) {
        if (description.substr(at).starts_with(kOpenQuote)) ++quotes;
        else if (description.substr(at).starts_with(kCloseQuote) && quotes > 0) --quotes;
        else if (quotes == 0)
            for (std::string_view sep : kSeparators)
                if (description.substr(at).starts_with(sep)) cut = at;
    }
    std::string_view label = description.substr(0, cut);
    while (!label.empty() && label.back() == ' ') label.remove_suffix(1);
    // A text that is too long is dropped whole rather than cut mid-phrase, and the empty result
    // sends fillParamLabels on to the key. A label of exactly 60 bytes still passes.
    return label.size() > kMaxLabelBytes ? std::string() : std::string(label);
}

void fillParamLabels(Tool& tool)
{
    const auto& labels = paramLabels();
    for (Param& p : tool.params) {
        // Skipping filled labels also makes a second call on the same tool harmless.
        if (!p.label.empty()) continue;
        const auto it = labels.find(p.name);
        p.label = it != labels.end() ? it->second : labelFromDescription(p.description);
        // Reached when the description is empty, starts with a separator or yields too long a
        // label.
        if (p.label.empty()) p.label = p.name;
    }
}

}  // namespace qor::cmd::api
