/*
 * Supplies the tile patterns that are compiled into the program. Each one is a short JSON text
 * with two lattice vectors and a motif of tiles, whose lengths are expressions in the tile sides L
 * and W instead of fixed sizes. The texts pass through parsePattern, then their names and slot
 * labels are translated, and the finished list is sorted for display. Two orders are therefore in
 * play: the table is alphabetical by id, while the loaded list follows the "order" number in each
 * text. Nothing is kept between calls, so each load parses the whole table again.
 */
#include <algorithm>
#include <stdexcept>

#include "base/translation.h"
#include "layout/pattern_file.h"
#include "layout/pattern_library.h"

namespace qor::layout {
namespace {

// The built-in pattern files, in alphabetical order of their ids.
constexpr std::string_view kTexts[] = {
    R"qp({"format": "qor-pattern", "version": 1, "id": "basket_2", "name": "Корзинка", "order": 90, "ratio": 2,
  "comment": "Плетёнка для Lm ≈ 2·Wm: блоки по 2 плитки с чередованием ориентации.",
  "lattice": {"a": ["L", "L"], "b": ["L", "-L"]},
  "motif": [{"slot": 0, "rect": ["0", "0", "L", "W"]}, {"slot": 0, "rect": ["0", "W", "L", "W"]},
            {"slot": 0, "rect": ["L", "0", "W", "L"]}, {"slot": 0, "rect": ["L+W", "0", "W", "L"]}]})qp",
    R"qp({"format": "qor-pattern", "version": 1, "id": "bond_1_2", "name": "Разбежка 1/2", "order": 20,
  "lattice": {"a": ["L", "0"], "b": ["L/2", "W"]},
  "motif": [{"slot": 0, "rect": ["0", "0", "L", "W"]}]})qp",
    R"qp({"format": "qor-pattern", "version": 1, "id": "bond_1_3", "name": "Разбежка 1/3", "order": 30,
  "lattice": {"a": ["L", "0"], "b": ["L/3", "W"]},
  "motif": [{"slot": 0, "rect": ["0", "0", "L", "W"]}]})qp",
    R"qp({"format": "qor-pattern", "version": 1, "id": "bond_1_4", "name": "Разбежка 1/4", "order": 40,
  "lattice": {"a": ["L", "0"], "b": ["L/4", "W"]},
  "motif": [{"slot": 0, "rect": ["0", "0", "L", "W"]}]})qp",
    R"qp({"format": "qor-pattern", "version": 1, "id": "checker", "name": "Шахматка", "order": 60,
  "slots": ["Плитка 1", "Плитка 2"],
  "lattice": {"a": ["2L", "0"], "b": ["L", "W"]},
  "motif": [{"slot": 0, "rect": ["0", "0", "L", "W"]}, {"slot": 1, "rect": ["L", "0", "L", "W"]}]})qp",
    R"qp({"format": "qor-pattern", "version": 1, "id": "diagonal", "name": "Диагональ 45°", "order": 50,
  "defaultAngle": 45,
  "comment": "Пресет: прямая раскладка, повёрнутая на 45°. Любую схему можно повернуть на любой угол.",
  "lattice": {"a": ["L", "0"], "b": ["0", "W"]},
  "motif": [{"slot": 0, "rect": ["0", "0", "L", "W"]}]})qp",
    R"qp({"format": "qor-pattern", "version": 1, "id": "herringbone", "name": "Ёлочка", "order": 80,
  "comment": "Решётка (Wm, Wm), (Lm, −Lm): горизонтальный модуль в (0,0), вертикальный в (0, Wm). Покрытие проверено для Lm:Wm = 2:1, 3:1, 5:2, 7:3.",
  "lattice": {"a": ["W", "W"], "b": ["L", "-L"]},
  "motif": [{"slot": 0, "rect": ["0", "0", "L", "W"]}, {"slot": 0, "rect": ["0", "W", "W", "L"]}]})qp",
    R"qp({"format": "qor-pattern", "version": 1, "id": "hexagon", "name": "Гексагон", "order": 120, "squareOnly": true,
  "comment": "«Острый верх»; tileL — размер под ключ (между параллельными сторонами). Коэффициенты: 1/(2√3), 1/√3, √3/2.",
  "lattice": {"a": ["L", "0"], "b": ["L/2", "0.8660254037844386L"]},
  "motif": [{"slot": 0, "polygon": [["L/2", "-0.28867513459481287L"], ["L/2", "0.28867513459481287L"],
                                    ["0", "0.57735026918962576L"], ["-L/2", "0.28867513459481287L"],
                                    ["-L/2", "-0.28867513459481287L"], ["0", "-0.57735026918962576L"]]}]})qp",
    R"qp({"format": "qor-pattern", "version": 1, "id": "hexagon_long", "name": "Вытянутый гексагон", "order": 122,
  "comment": "Мозаика «вытянутый шестигранник» (Malla): длина L по оси, наибольшая ширина W посередине, торцы — плоские, шириной W/2. Соседний ряд сдвинут на (L/2, 3W/4) и входит углом в выемку.",
  "lattice": {"a": ["0", "1.5W"], "b": ["L/2", "0.75W"]},
  "motif": [{"slot": 0, "polygon": [["0", "0.25W"], ["L/2", "0"], ["L", "0.25W"], ["L", "0.75W"],
                                    ["L/2", "W"], ["0", "0.75W"]]}]})qp",
    R"qp({"format": "qor-pattern", "version": 1, "id": "hopscotch", "name": "Классика (большой + малый)", "order": 110,
  "comment": "Большой квадрат tileL + малый tileW. Решётка (Lm, Wm), (−Wm, Lm). Проверено для 3:1, 5:2, 7:3, 4:3.",
  "slots": ["Большой квадрат", "Малый квадрат"],
  "lattice": {"a": ["L", "W"], "b": ["-W", "L"]},
  "motif": [{"slot": 0, "rect": ["0", "0", "L", "L"]}, {"slot": 1, "rect": ["L", "0", "W", "W"]}]})qp",
    R"qp({"format": "qor-pattern", "version": 1, "id": "octagon_dot", "name": "Октагон с чипом", "order": 125,
  "comment": "Октагон tileL (между параллельными сторонами) со срезанными углами; чип tileW — квадрат на угол (ромбом) в стыке четырёх октагонов. Срез угла = W/√2.",
  "slots": ["Октагон", "Чип"],
  "lattice": {"a": ["L", "0"], "b": ["0", "L"]},
  "motif": [{"slot": 0, "polygon": [["0.7071067811865476W", "0"], ["L-0.7071067811865476W", "0"],
                                    ["L", "0.7071067811865476W"], ["L", "L-0.7071067811865476W"],
                                    ["L-0.7071067811865476W", "L"], ["0.7071067811865476W", "L"],
                                    ["0", "L-0.7071067811865476W"], ["0", "0.7071067811865476W"]]},
            {"slot": 1, "polygon": [["0", "-0.7071067811865476W"], ["0.7071067811865476W", "0"],
                                    ["0", "0.7071067811865476W"], ["-0.7071067811865476W", "0"]]}]})qp",
    R"qp({"format": "qor-pattern", "version": 1, "id": "stack_vertical", "name": "Вертикальная стопка", "order": 70,
  "comment": "Плитка стоит длинной стороной вверх, швы сквозные в обе стороны.",
  "lattice": {"a": ["W", "0"], "b": ["0", "L"]},
  "motif": [{"slot": 0, "rect": ["0", "0", "W", "L"]}]})qp",
    R"qp({"format": "qor-pattern", "version": 1, "id": "straight", "name": "Прямая", "order": 10,
  "lattice": {"a": ["L", "0"], "b": ["0", "W"]},
  "motif": [{"slot": 0, "rect": ["0", "0", "L", "W"]}]})qp",
    R"qp({"format": "qor-pattern", "version": 1, "id": "versailles", "name": "Версаль (4 формата)", "order": 100,
  "squareOnly": true,
  "comment": "Французская раскладка. L — сторона малого квадрата (модуль U = L + шов); форматы: 1×1, 1×2, 2×2, 2×3 модуля. Размер плитки формата = n·U − шов, как у калиброванных коллекций «версаль».",
  "slots": ["Квадрат 1×1", "Прямоугольник 1×2", "Квадрат 2×2", "Прямоугольник 2×3"],
  "lattice": {"a": ["5L", "0"], "b": ["2L", "4L"]},
  "motif": [{"slot": 3, "rect": ["0", "0", "3L", "2L"]}, {"slot": 2, "rect": ["3L", "0", "2L", "2L"]},
            {"slot": 1, "rect": ["0", "2L", "L", "2L"]}, {"slot": 2, "rect": ["L", "2L", "2L", "2L"]},
            {"slot": 0, "rect": ["3L", "2L", "L", "L"]}, {"slot": 0, "rect": ["4L", "2L", "L", "L"]},
            {"slot": 1, "rect": ["3L", "3L", "2L", "L"]}]})qp",
};

}  // namespace

// Hands out the raw texts in table order, not display order. The views point into string literals,
// so they stay valid for the whole run and only the vector is built per call. In each text the
// motif has the same area as one lattice cell, which a new or edited text must keep, or the
// repeated tiles would leave gaps or overlap. For "versailles" the cell is 5L by 4L, 20 L², and
// its seven tiles give 6 + 4 + 2 + 4 + 1 + 1 + 2 = 20.
std::vector<std::string_view> builtinPatternTexts() { return {std::begin(kTexts), std::end(kTexts)}; }

// Returns either the complete list or nothing: one text that fails to parse throws, and the
// patterns read before it are dropped with the local list.
std::vector<Pattern> loadBuiltinPatterns()
{
    std::vector<Pattern> list;
    for (std::string_view text : builtinPatternTexts()) {
        // Declared inside the loop so that each text starts from a default Pattern. With one
        // shared object, a field that a text leaves out could keep the value of the text before
        // it, such as the defaultAngle of 45 from "diagonal" showing up in "herringbone".
        Pattern p;
        std::string error;
        // The texts are part of the program, so a parse failure is a programming mistake and not
        // bad user input, hence logic_error. The parser's own message is placed in the thrown text
        // to show what broke.
        if (!parsePattern(text, p, &error))
            throw std::logic_error(trArgs("Встроенная схема повреждена: %1", error));
        // The translated name replaces the parsed one, so a list already returned keeps the
        // language it was built in. The id is left as parsed, since lookups and cache keys use it
        // and must not depend on the language.
        p.name = tr(p.name);
        // Iterates by reference so that the translation is written back into p. The number and
        // order of the labels stay the same, because motif tiles refer to slots by index: slot 1
        // of "checker" must still be its second label.
        for (std::string& label : p.slots) label = tr(label);
        list.push_back(std::move(p));
    }
    // Moves from id order to display order: "basket_2" is first in the table but has order 90, so
    // eight patterns with orders 10 to 80 go ahead of it. The sort is stable, so patterns given
    // the same order number would stay alphabetical by id.
    std::stable_sort(list.begin(), list.end(), [](const Pattern& a, const Pattern& b) { return a.order < b.order; });
    return list;
}

}  // namespace qor::layout
