/*
 * Builds the script of the introductory lesson and moves a learner through it by comparing
 * snapshots of facts. Project counts come from lessonFacts, while the window fields of the same
 * snapshot are left for the caller to fill in. LessonProgress needs its steps set before start;
 * after that, check tests the current step and calls advance when its condition holds. Each move
 * stores the snapshot as the new baseline, so later counts are measured from the moment the step
 * began.
 */
#include "desktop/session/first_project_lesson.h"

#include <algorithm>

#include "base/translation.h"
#include "model/project.h"

namespace qor::desktop {

std::vector<LessonStep> firstProjectLesson()
{
    // Titles and texts are translated while the list is built, so a list already held keeps its
    // language; tag and keys stay as written.
    const auto step = [](const char* tag, const char* title, const char* text, const char* keys,
                         LessonTarget target, int condition) {
        return LessonStep{tag, tr(title), tr(text), keys, target, condition};
    };
    return {
        step("hello", "Первый проект за пять минут",
             "Начертим помещение, поставим дверь, положим плитку, посмотрим 3D, смету и листы. Каждый шаг "
             "вы делаете сами, подсказка ждёт и идёт дальше, когда получилось.",
             "", LessonTarget::None, 0),
        step("wall", "Инструмент «Стена»", "Внизу строка инструментов. Нажмите «Стена» или %1.", "W",
             LessonTarget::WallTool, 1),
        step("room", "Начертите контур",
             "Щёлкайте по углам. Длину можно набрать с клавиатуры: %1. Щелчок в первую точку замыкает "
             "помещение.",
             "2400 Enter", LessonTarget::Plan, 2),
        step("door", "Поставьте дверь", "Выберите «Дверь» или %1, наведите на стену и щёлкните.", "D",
             LessonTarget::DoorTool, 3),
        step("catalog", "Откройте каталог", "Слева «Проект» и «Каталог». Плитка, сантехника и мебель лежат здесь.",
             "", LessonTarget::CatalogTab, 4),
        step("tile", "Положите плитку",
             "Щёлкните по полу на плане, затем по плитке в каталоге. Раскладка, подрезки и смета посчитаются "
             "сразу.",
             "", LessonTarget::CatalogPanel, 5),
        step("3d", "Посмотрите в 3D",
             "Левая кнопка мыши вращает, колесо приближает к точке под курсором, %1 показывает выбранное.", "F",
             LessonTarget::Tab3D, 6),
        step("estimate", "Смета",
             "Плитка упаковками, клей, затирка и работы уже посчитаны. Итог всегда виден внизу справа.", "",
             LessonTarget::EstimateTab, 7),
        step("sheets", "Листы для клиента и мастера",
             "Раскладка по стенам, карта резов и спецификация по ГОСТ, в PDF одной кнопкой.", "",
             LessonTarget::SheetsTab, 8),
        step("done", "Готово",
             "Урок можно пройти снова: меню логотипа, «Справка», затем «Обучение». Горячие клавиши — %1.", "F1",
             LessonTarget::LogoButton, 0),
    };
}

bool hasTile(const model::SurfaceFinish& finish)
{
    // An empty slot list or one of only empty ids does not count as tiled.
    return finish.base == model::FinishBase::Tile && finish.material.empty() &&
           std::any_of(finish.skuSlots.begin(), finish.skuSlots.end(),
                       [](const std::string& sku) { return !sku.empty(); });
}

LessonFacts lessonFacts(const model::Project& project)
{
    LessonFacts facts;
    for (const model::Room& room : project.rooms) {
        if (room.contour.size() >= 3) ++facts.rooms;
        for (const model::Opening& opening : room.openings)
            if (opening.kind == model::OpeningKind::Door) ++facts.doors;
        // Counts finish entries, not articles: laying another tile on a face that is already tiled
        // leaves the number unchanged.
        for (const auto& [key, finish] : room.finishes)
            if (hasTile(finish)) ++facts.tiledFaces;
    }
    return facts;
}

void LessonProgress::start(const LessonFacts& facts)
{
    index = 0;
    baseline = facts;
    finished = false;
    // An empty script never becomes active, so check and advance then do nothing.
    active = !steps.empty();
}

void LessonProgress::advance(const LessonFacts& facts)
{
    if (!active) return;
    // With ten steps, index 8 moves to 9; at 9 the test 10 < 10 fails and the lesson ends with
    // index still on the last step.
    if (static_cast<std::size_t>(index) + 1 < steps.size()) {
        ++index;
        baseline = facts;
    } else {
        active = false;
        finished = true;
    }
}

bool LessonProgress::check(const LessonFacts& facts)
{
    // One call moves at most one step, even if the facts already satisfy the next one.
    if (!active || !conditionMet(facts)) return false;
    advance(facts);
    return true;
}

bool LessonProgress::conditionMet(const LessonFacts& facts) const
{
    // A lesson that never started may still stand on an empty script.
    if (index < 0 || static_cast<std::size_t>(index) >= steps.size()) return false;
    // Conditions 2, 3 and 5 need growth: with one door in the baseline, a second is required. The
    // others read the present window state, so a catalogue already open passes step 4 at the next
    // check.
    switch (steps[static_cast<std::size_t>(index)].condition) {
    case 1: return facts.wallTool;
    case 2: return facts.rooms > baseline.rooms;
    case 3: return facts.doors > baseline.doors;
    case 4: return facts.catalogOpen;
    case 5: return facts.tiledFaces > baseline.tiledFaces;
    case 6: return facts.tab == 2;
    case 7: return facts.tab == 4;
    case 8: return facts.tab == 3;
    // Condition 0 lands here, so check never leaves such a step; only a direct call to advance
    // does.
    default: return false;
    }
}

}  // namespace qor::desktop
