// The shortcuts no menu action carries: the keys and mouse gestures of the plan and elevation view
// and of the 3D view, as rows of the shortcut reference.

#include "ui/editors/hotkeys_window.h"

#include "base/translation.h"

namespace qor::ui {
namespace {

/// One table line; keys written in Russian are translated, Latin key names stay as they are.
struct Line {
    // The pointers refer to string literals; `buildRows` copies the texts into strings, so no row
    // depends on a `Line`.
    const char* keys;
    // True for names such as "Пробел" or "Shift+Стрелки", which go through `tr` as a whole; false
    // for "Esc" or "F3", which are copied unchanged.
    bool translateKeys;
    const char* text;
    const char* group;
    // An identifier and not a text for the user, so it is passed on without translation.
    const char* context;
};

// Turns the lines into rows in the order they are written, so the order of a table here is the
// order of its rows.
std::vector<ShortcutRow> buildRows(std::initializer_list<Line> lines)
{
    std::vector<ShortcutRow> rows;
    rows.reserve(lines.size());
    for (const Line& line : lines) {
        // The name "3D" is the same in each language and skips `tr`. The comparison goes through
        // `string_view` because `==` on two `const char*` would compare addresses and not letters.
        const std::string group = std::string_view(line.group) == "3D" ? std::string("3D") : tr(line.group);
        rows.push_back({line.translateKeys ? tr(line.keys) : std::string(line.keys), tr(line.text), group, line.context});
    }
    return rows;
}

}  // namespace

// The same keys can stand in several rows with different contexts: "Alt+Стрелки" moves the layout
// of a face under "canvas" and a fixture under "object". The keys alone therefore do not identify
// a row.
const std::vector<ShortcutRow>& planShortcutRows()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The texts are translated at that moment, which means the translation has to be in
    // force before the first call.
    static const std::vector<ShortcutRow> rows = buildRows({
        {"Пробел", true, "Сдвиг вида (держать и тянуть)", "Вид", "canvas"},
        {"+", false, "Крупнее", "Вид", "canvas"},
        {"-", false, "Мельче", "Вид", "canvas"},
        {"Esc", false, "Отменить действие инструмента, вернуться к выбору", "Черчение", "canvas"},
        {"Enter", false, "Закончить стену / принять введённую длину", "Черчение", "canvas"},
        {"Backspace", false, "Стереть последнюю цифру длины", "Черчение", "canvas"},
        {"Alt", false, "Временно без привязок (держать при черчении и перетаскивании; при черчении — и Shift)",
         "Черчение", "canvas"},
        {"F3", false, "Привязки к точкам", "Привязки", ""},
        {"F8", false, "Орто при черчении; при выборе — следующее предупреждение", "Привязки", ""},
        {"F10", false, "Полярное отслеживание", "Привязки", ""},
        {"F11", false, "Трекинг", "Привязки", ""},
        {"Стрелки", true, "Сдвинуть вид", "Вид", "canvas"},
        {"Shift+Стрелки", true, "Сдвинуть вид быстрее", "Вид", "canvas"},
        {"Колесо", true, "Масштаб к курсору", "Вид", "canvas"},
        {"Средняя кнопка", true, "Сдвиг вида (тянуть)", "Вид", "canvas"},
        {"Tab", false, "Следующая стена на развёртке", "Вид", "canvas"},
        {"Shift+Tab", false, "Предыдущая стена на развёртке", "Вид", "canvas"},
        {"PageDown", false, "Следующее помещение", "Вид", "canvas"},
        {"PageUp", false, "Предыдущее помещение", "Вид", "canvas"},
        {"Alt+Стрелки", true, "Сдвинуть раскладку выбранной грани на 1 мм", "Раскладка", "canvas"},
        {"Alt+Shift+Стрелки", true, "Сдвинуть раскладку на 10 мм", "Раскладка", "canvas"},
        {"Alt+Ctrl+Стрелки", true, "Сдвинуть раскладку на полплитки", "Раскладка", "canvas"},
        {"R", false, "Изделие: повернуть на 90° по часовой", "Изделия", "object"},
        {"Shift+R", false, "Изделие: повернуть на 90° против часовой", "Изделия", "object"},
        {"Ctrl+R", false, "Изделие: отразить", "Изделия", "object"},
        {"Alt+Стрелки", true, "Изделие: сдвинуть на 1 мм", "Изделия", "object"},
        {"Alt+Shift+Стрелки", true, "Изделие: сдвинуть на 10 мм", "Изделия", "object"},
        {"Alt+Ctrl+Стрелки", true, "Изделие: сдвинуть на 100 мм", "Изделия", "object"},
        {"M", false, "Дверь: отразить петли", "Проёмы", "door"},
        {"X", false, "Дверь: открывание в другую сторону", "Проёмы", "door"},
    });
    return rows;
}

// Built once like the plan table, with the same need for a translation in force beforehand. The
// rows here share the group "3D", which is not translated, and the context "3d". Some keys also
// appear in the plan table with another meaning: "Колесо" zooms to the cursor there, and here it
// moves the orbit closer or sets the walking speed.
const std::vector<ShortcutRow>& viewShortcutRows()
{
    static const std::vector<ShortcutRow> rows = buildRows({
        {"V", false, "Прогулка / орбита", "3D", "3d"},
        {"W", false, "Прогулка: вперёд", "3D", "3d"},
        {"S", false, "Прогулка: назад", "3D", "3d"},
        {"A", false, "Прогулка: влево", "3D", "3d"},
        {"D", false, "Прогулка: вправо", "3D", "3d"},
        {"Q", false, "Прогулка: вниз", "3D", "3d"},
        {"E", false, "Прогулка: вверх", "3D", "3d"},
        {"Shift", false, "Прогулка: быстрее (держать)", "3D", "3d"},
        {"Правая кнопка", true, "Прогулка: осмотреться (держать и вести мышью)", "3D", "3d"},
        {"Колесо", true, "Орбита: приблизить; прогулка: скорость шага", "3D", "3d"},
        {"Num 1", false, "Вид спереди", "3D", "3d"},
        {"Num 3", false, "Вид справа", "3D", "3d"},
        {"Num 7", false, "Вид сверху", "3D", "3d"},
        {"G", false, "Сетка швов поверх 3D", "3D", "3d"},
    });
    return rows;
}

}  // namespace qor::ui
