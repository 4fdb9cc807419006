/*
 * Runs the annotation commands through a real History on a project with one room, because refusal,
 * undo, redo and labels show only there. A test builds a command, pushes it, then reads
 * project.annotations and the undo label. Annotations are addressed by id, and views by strings
 * such as "plan:r", whose room part must match the fixture's room. Some tests write to the project
 * directly to set up a state; such changes are not history steps and undo does not know them.
 */
#include "cmd/annotation_commands.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cmd/history.h"
#include "model/anchor_ref.h"
#include "model/catalog.h"
#include "model/project.h"
#include "surface/annotation_values.h"
#include "surface/auto_dimensions.h"

namespace qor::cmd {
namespace {

using geom::Vec2;

// An empty id is passed through, which leaves addAnnotation to create one. The anchor is free, so
// the note depends on no corner or opening.
model::Annotation note(const std::string& id, const std::string& text)
{
    model::Annotation a;
    a.id = id;
    a.kind = model::AnnotationKind::Text;
    a.view = "sheet:1";
    a.text = text;
    a.points = {model::freeAnchorRef({10, 20})};
    return a;
}

/// A project with a 3000 x 2000 room "r" and a history over it.
struct AnnotationFixture : ::testing::Test {
    model::Project project;
    History history{200};

    void SetUp() override
    {
        model::Room room;
        room.id = "r";
        // The ring does not repeat its first corner; corners and walls are addressed by their
        // index in it.
        room.contour = {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};
        project.rooms.push_back(room);
    }
    /// Pushes the command; whether the history kept it.
    bool push(std::unique_ptr<Command> command)
    {
        // A refused command shows only as an unchanged step count, so the count is taken before
        // the push. The command is moved into the history and cannot be pushed again.
        const std::size_t steps = history.undoCount();
        history.push(project, std::move(command));
        return history.undoCount() == steps + 1;
    }
};

TEST_F(AnnotationFixture, AddedAnnotationGetsItsIdWhenBuiltAndTakenIdsAreRefused)
{
    ASSERT_TRUE(push(addAnnotation(note("", "a"), nullptr)));
    const std::string id = project.annotations.at(0).id;
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(history.undoLabel(), "Добавить: Текст");
    history.undo(project);
    EXPECT_TRUE(project.annotations.empty());
    history.redo(project);
    // Redo must bring back the same id, since later steps in the history name the annotation by
    // it; an id made on each apply would leave them without a target.
    EXPECT_EQ(project.annotations.at(0).id, id);
    EXPECT_FALSE(push(addAnnotation(note(id, "b"), nullptr)));
    ASSERT_EQ(project.annotations.size(), 1u);
    EXPECT_EQ(project.annotations[0].text, "a");
}

TEST_F(AnnotationFixture, WarningsComeFromTheCheckAndFromTheFirstApplyOnly)
{
    model::Annotation dim;
    dim.view = "plan:r";
    dim.points = {model::openingRef("gone", 0)};
    // The list is on the heap so that it can be destroyed before the redo; a local vector would
    // stay valid and hide a late write.
    auto warnings = std::make_unique<std::vector<std::string>>();
    ASSERT_TRUE(push(addAnnotation(dim, warnings.get())));
    // Warnings do not refuse the command: the dimension is added with one point instead of two and
    // with an opening that the room does not have.
    ASSERT_EQ(warnings->size(), 2u);
    EXPECT_EQ((*warnings)[0], "Размер: нужно точек — 2, задано 1");
    EXPECT_EQ((*warnings)[1].rfind("Размер: ", 0), 0u);
    // The list belongs to the call that built the command; redo must not write to it any more.
    warnings.reset();
    history.undo(project);
    history.redo(project);
    EXPECT_EQ(project.annotations.size(), 1u);
}

TEST_F(AnnotationFixture, MoveShiftsFreePointsAndTheDimensionLine)
{
    // One point is tied to a corner and one is free. The move leaves the first where it is, takes
    // the second from (100, 100) to (105, 95), and adds 2 to the offset of the dimension line.
    model::Annotation dim;
    dim.id = "d";
    dim.view = "plan:r";
    dim.points = {model::cornerRef(1, 0), model::freeAnchorRef({100, 100})};
    project.annotations.push_back(dim);
    ASSERT_TRUE(push(moveAnnotation("d", {5, -5}, 2)));
    const model::Annotation& moved = project.annotations[0];
    EXPECT_EQ(moved.points[0].at, dim.points[0].at);
    EXPECT_EQ(moved.points[1].at, (Vec2{105, 95}));
    EXPECT_DOUBLE_EQ(moved.offset, dim.offset + 2);
    EXPECT_EQ(history.undoLabel(), "Переместить аннотацию");
    // A move by nothing is still kept as a step; only an unknown id is refused.
    EXPECT_TRUE(push(moveAnnotation("d", {0, 0}, 0)));
    EXPECT_FALSE(push(moveAnnotation("x", {0, 0}, 0)));
}

TEST_F(AnnotationFixture, EditsKeepTheIdTheyWereGiven)
{
    project.annotations = {note("a", "old"), note("b", "other")};
    // The callback also overwrites the id, which the command must undo: other steps find the
    // annotation by the old one.
    auto change = [](model::Annotation& a) {
        a.text = "new";
        a.id = "changed";
    };
    ASSERT_TRUE(push(editAnnotation("a", "Текст аннотации", change)));
    EXPECT_EQ(project.annotations[0].id, "a");
    EXPECT_EQ(project.annotations[0].text, "new");
    EXPECT_EQ(history.undoLabel(), "Текст аннотации");

    model::Annotation replacement = note("z", "whole");
    // The height 4 comes back as 3.5, so a replacement's fields are not all stored as given.
    replacement.textHeight = 4;
    ASSERT_TRUE(push(editAnnotation("b", replacement)));
    EXPECT_EQ(project.annotations[1].id, "b");
    EXPECT_EQ(project.annotations[1].text, "whole");
    EXPECT_DOUBLE_EQ(project.annotations[1].textHeight, 3.5);
    EXPECT_EQ(history.undoLabel(), "Изменить аннотацию");
    EXPECT_FALSE(push(editAnnotation("x", replacement)));
    EXPECT_FALSE(push(editAnnotation("x", "Текст аннотации", change)));
}

TEST_F(AnnotationFixture, RemoveTakesEveryAnnotationOfTheIdAndUndoBringsTheListBack)
{
    // The two "a" notes stand on both sides of "b", so an undo that appended them at the end would
    // fail the comparison of the whole list.
    project.annotations = {note("a", "1"), note("b", "2"), note("a", "3")};
    const auto before = project.annotations;
    EXPECT_FALSE(push(removeAnnotation("x")));
    ASSERT_TRUE(push(removeAnnotation("a")));
    ASSERT_EQ(project.annotations.size(), 1u);
    EXPECT_EQ(project.annotations[0].id, "b");
    EXPECT_EQ(history.undoLabel(), "Удалить аннотацию");
    history.undo(project);
    EXPECT_EQ(project.annotations, before);
}

TEST_F(AnnotationFixture, AutoDimensionsArePinnedOnce)
{
    ASSERT_TRUE(push(pinAutoDimensions("plan:r", nullptr, {})));
    ASSERT_FALSE(project.annotations.empty());
    for (const model::Annotation& a : project.annotations) {
        EXPECT_TRUE(a.pinned);
        EXPECT_FALSE(a.autoKey.empty());
        EXPECT_EQ(a.view, "plan:r");
    }
    EXPECT_EQ(history.undoLabel(), "Закрепить размеры");
    const auto pinned = project.annotations;
    // Everything this view offers is pinned already, so the second push adds no step and no
    // duplicates. A view of an unknown room is refused too.
    EXPECT_FALSE(push(pinAutoDimensions("plan:r", nullptr, {})));
    EXPECT_EQ(project.annotations, pinned);
    EXPECT_FALSE(push(pinAutoDimensions("plan:nowhere", nullptr, {})));
    history.undo(project);
    EXPECT_TRUE(project.annotations.empty());
}

// «Закрепить авторазмеры» on an L room, then the wall from its reflex corner lengthened and the
// wall beyond its outer corner thickened: the pinned chain prints what the walls now measure.
TEST_F(AnnotationFixture, APinnedChainFollowsTheWallsAfterAnEdit)
{
    model::Room& room = project.rooms[0];
    room.contour = {{0, 0}, {4000, 0}, {4000, 1500}, {2000, 1500}, {2000, 3000}, {0, 3000}};
    ASSERT_TRUE(push(pinAutoDimensions("plan:r", nullptr, {})));
    // Corners 1 and 2 move right by 600, so the wall between (4600, 1500) and the reflex corner
    // (2000, 1500) grows from 2000 to 2600. Thickness 240 has index 1, the wall from corner 1 to
    // corner 2. The chain must then read 2600 and 240, though it was pinned with the old walls.
    room.contour[1].x = room.contour[2].x = 4600;
    room.wallThickness = {100, 240};
    std::vector<std::string> report;
    std::vector<std::vector<double>> chains;
    // The values are read from the annotations anchored again to the edited room. The key picks
    // one chain out of all those pinned, and the size checks below guard the indexing.
    for (const model::Annotation& shown : model::reanchorAnnotations(project.annotations, &room, "plan:r", {}, report))
        if (shown.autoKey == "plan:chain:2") chains.push_back(model::annotationValues(shown));
    ASSERT_EQ(chains.size(), 1u);
    ASSERT_EQ(chains[0].size(), 2u);
    EXPECT_NEAR(chains[0][0], 2600, 1e-6);
    EXPECT_NEAR(chains[0][1], 240, 1e-6);
    EXPECT_TRUE(report.empty());
}

TEST_F(AnnotationFixture, WallViewIsPinnedWithTheLaidWallWhenACatalogueIsGiven)
{
    // The fixture sets no height, and a wall view is drawn over the wall's height as well as its
    // length.
    project.rooms[0].height = 2700;
    const model::Catalog catalog;
    ASSERT_TRUE(push(pinAutoDimensions("wall:r:0", &catalog, {})));
    ASSERT_FALSE(project.annotations.empty());
    EXPECT_EQ(project.annotations[0].view, "wall:r:0");
}

}  // namespace
}  // namespace qor::cmd
