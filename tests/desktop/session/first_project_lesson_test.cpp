/*
 * Runs the guided lesson for a first project without any window: a script of ten steps, the facts
 * that describe what the user has done, and the progress that moves from step to step. Facts come
 * from the project and, for the open tab, the wall tool and the catalogue, from the caller.
 * Starting the lesson and entering a step each store the facts as a baseline, and counted things
 * must exceed it before a step is done. The steps must be filled in before the lesson is started,
 * or it stays inactive.
 */
#include "desktop/session/first_project_lesson.h"

#include <gtest/gtest.h>

#include "model/project.h"

namespace qor::desktop {
namespace {

// A closed outline of four points, which is enough to count as a finished room.
model::Room squareRoom()
{
    model::Room room;
    room.contour = {{0, 0}, {2400, 0}, {2400, 2400}, {0, 2400}};
    return room;
}

// Sets only the slots; the base and the material keep their defaults, with which a filled slot
// counts as tile.
model::SurfaceFinish tileFinish(std::vector<std::string> slots)
{
    model::SurfaceFinish finish;
    finish.skuSlots = std::move(slots);
    return finish;
}

// The steps are assigned before the start because a lesson without steps does not become active.
// The facts given here become the first baseline.
LessonProgress startedLesson(const LessonFacts& facts = {})
{
    LessonProgress progress;
    progress.steps = firstProjectLesson();
    progress.start(facts);
    return progress;
}

// The arrays run parallel, one entry per step, so adding or moving a step means changing all of
// them at the same place.
TEST(FirstProjectLesson, ScriptHasTenStepsInOrder)
{
    const std::vector<LessonStep> steps = firstProjectLesson();
    ASSERT_EQ(steps.size(), 10u);
    const char* tags[] = {"hello", "wall", "room", "door", "catalog", "tile", "3d", "estimate", "sheets", "done"};
    const char* keys[] = {"", "W", "2400 Enter", "D", "", "", "F", "", "", "F1"};
    // 0 stands for a step without a condition, which the first and the last have; the others use
    // the number of their own position.
    const int conditions[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 0};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].tag, tags[i]);
        EXPECT_EQ(steps[i].keys, keys[i]) << tags[i];
        // Each target has the number of its step, so the order of the targets and that of the
        // script must change together.
        EXPECT_EQ(static_cast<int>(steps[i].target), i) << tags[i];
        EXPECT_EQ(steps[i].condition, conditions[i]) << tags[i];
        // A key hint exactly where the text has a place for it.
        EXPECT_EQ(steps[i].text.find("%1") != std::string::npos, !steps[i].keys.empty()) << tags[i];
    }
    EXPECT_EQ(steps[0].title, "Первый проект за пять минут");
    EXPECT_EQ(steps[1].title, "Инструмент «Стена»");
    EXPECT_EQ(steps[1].text, "Внизу строка инструментов. Нажмите «Стена» или %1.");
    EXPECT_EQ(steps[2].text,
              "Щёлкайте по углам. Длину можно набрать с клавиатуры: %1. Щелчок в первую точку замыкает помещение.");
    EXPECT_EQ(steps[9].title, "Готово");
    EXPECT_EQ(steps[9].text,
              "Урок можно пройти снова: меню логотипа, «Справка», затем «Обучение». Горячие клавиши — %1.");
}

// One closed room is full of borderline finishes, and a second outline of two points is not
// closed. The expected counts show which of them matter for which fact.
TEST(FirstProjectLesson, FactsCountClosedRoomsDoorsAndTiledFaces)
{
    model::Project project;
    EXPECT_EQ(lessonFacts(project).rooms, 0);

    model::Room room = squareRoom();
    model::Opening door;
    model::Opening window;
    window.kind = model::OpeningKind::Window;
    room.openings = {door, window, door};
    model::SurfaceFinish painted = tileFinish({"sku"});
    painted.base = model::FinishBase::Paint;
    model::SurfaceFinish none = tileFinish({"sku"});
    none.base = model::FinishBase::None;
    model::SurfaceFinish material = tileFinish({"sku"});
    material.material = "oak";
    room.finishes = {{"floor", tileFinish({"", "sku"})}, {"wall:0", tileFinish({"", ""})},
                     {"wall:1", tileFinish({})},         {"wall:2", painted},
                     {"wall:3", none},                   {"ceiling", material}};
    model::Room unfinished;
    unfinished.contour = {{0, 0}, {1000, 0}};
    unfinished.openings = {door};
    unfinished.finishes = {{"floor", tileFinish({"sku"})}};
    project.rooms = {room, unfinished};

    const LessonFacts facts = lessonFacts(project);
    EXPECT_EQ(facts.rooms, 1);
    // Two doors in the first room and one in the unfinished room; the window is not counted, but
    // the open outline does not exclude its door.
    EXPECT_EQ(facts.doors, 3);
    // The two floors. One filled slot among empty ones is enough, and the unfinished room counts
    // here too. Empty or missing slots, paint, no base and a material of its own do not count.
    EXPECT_EQ(facts.tiledFaces, 2);
    // The project says nothing about the window, so the tab and the two flags keep their defaults.
    EXPECT_EQ(facts.tab, 0);
    EXPECT_FALSE(facts.wallTool);
    EXPECT_FALSE(facts.catalogOpen);
}

// Each step is tried with facts that satisfy it and with facts that satisfy a different step, so a
// condition that reads the wrong fact fails in one of the two.
TEST(FirstProjectLesson, ConditionsReadTheFactsOfTheirStep)
{
    LessonFacts wall;
    wall.wallTool = true;
    LessonFacts catalog;
    catalog.catalogOpen = true;
    LessonFacts oneOfEach;
    oneOfEach.rooms = oneOfEach.doors = oneOfEach.tiledFaces = 1;
    const auto tab = [](int t) {
        LessonFacts f;
        f.tab = t;
        return f;
    };
    // The tab numbers do not follow the steps: the 3D step waits for tab 2, the estimate for tab 4
    // and the sheets for tab 3.
    const struct {
        int index;
        LessonFacts met;
        LessonFacts notMet;
    } cases[] = {
        {1, wall, catalog},     {2, oneOfEach, catalog}, {3, oneOfEach, wall}, {4, catalog, wall},
        {5, oneOfEach, tab(2)}, {6, tab(2), tab(3)},     {7, tab(4), tab(2)}, {8, tab(3), tab(4)},
    };
    for (const auto& c : cases) {
        // The baseline is zero for every count, so a single room, door or tiled face is already
        // more than before.
        LessonProgress progress = startedLesson();
        progress.index = c.index;
        EXPECT_TRUE(progress.conditionMet(c.met)) << c.index;
        EXPECT_FALSE(progress.conditionMet(c.notMet)) << c.index;
    }
}

// Even facts with rooms, doors, tiles, the wall tool and the catalogue do not move these two
// steps; only an explicit advance does.
TEST(FirstProjectLesson, FirstAndLastStepsWaitForTheButton)
{
    LessonFacts everything;
    everything.rooms = everything.doors = everything.tiledFaces = 5;
    everything.tab = 2;
    everything.wallTool = everything.catalogOpen = true;
    for (int index : {0, 9}) {
        LessonProgress progress = startedLesson();
        progress.index = index;
        EXPECT_FALSE(progress.check(everything)) << index;
        EXPECT_EQ(progress.index, index);
    }
    LessonProgress unknown = startedLesson();
    // A condition number without a rule counts as not met, so such a step waits and does not
    // complete by itself.
    unknown.steps[0].condition = 42;
    EXPECT_FALSE(unknown.conditionMet(everything));
}

TEST(FirstProjectLesson, OnlyRoomsAddedAfterTheStepBeganCount)
{
    LessonFacts before;
    before.rooms = 1;  // a room drawn before the lesson got to the room step
    // With one room in the baseline, the wall step passes as soon as the wall tool is on, but the
    // room step does not: 1 is not more than 1. The second room makes it pass, and the baseline
    // moves up to 2.
    LessonProgress progress = startedLesson(before);
    progress.advance(before);
    before.wallTool = true;
    ASSERT_TRUE(progress.check(before));
    ASSERT_EQ(progress.index, 2);
    EXPECT_FALSE(progress.check(before));

    LessonFacts noProject;  // no project open: the counts stay zero and the step waits
    EXPECT_FALSE(progress.check(noProject));

    LessonFacts after = before;
    after.rooms = 2;
    EXPECT_TRUE(progress.check(after));
    EXPECT_EQ(progress.index, 3);
    EXPECT_EQ(progress.baseline.rooms, 2);  // the door step starts from the new snapshot
}

// Nine advances lead from step 0 to step 9. The tenth ends the lesson but leaves the index at 9,
// so it still points at an existing step.
TEST(FirstProjectLesson, AdvancePastTheLastStepFinishes)
{
    LessonProgress progress = startedLesson();
    for (int i = 0; i < 9; ++i) progress.advance({});
    EXPECT_EQ(progress.index, 9);
    EXPECT_TRUE(progress.active);
    progress.advance({});
    EXPECT_EQ(progress.index, 9);
    EXPECT_FALSE(progress.active);
    EXPECT_TRUE(progress.finished);
    progress.advance({});  // ignored once finished
    EXPECT_EQ(progress.index, 9);

    LessonFacts facts;
    facts.rooms = 4;
    progress.start(facts);  // starting again resets index and baseline
    EXPECT_EQ(progress.index, 0);
    EXPECT_TRUE(progress.active);
    EXPECT_FALSE(progress.finished);
    EXPECT_EQ(progress.baseline.rooms, 4);
}

// The index is set to the wall step and the facts satisfy it, so it is the missing start alone
// that holds the lesson back.
TEST(FirstProjectLesson, UnstartedLessonIgnoresCheckAndAdvance)
{
    LessonProgress progress;
    progress.steps = firstProjectLesson();
    LessonFacts wall;
    wall.wallTool = true;
    progress.index = 1;
    EXPECT_FALSE(progress.check(wall));
    progress.advance(wall);
    EXPECT_EQ(progress.index, 1);
    EXPECT_FALSE(progress.finished);

    // Without steps there is nothing for the index to point at, so starting must not activate the
    // lesson and asking for the condition must give false.
    LessonProgress empty;
    empty.start({});
    EXPECT_FALSE(empty.active);
    EXPECT_FALSE(empty.conditionMet(wall));
}

}  // namespace
}  // namespace qor::desktop
