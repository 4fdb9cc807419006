// Sizes typed on their dimensions: room wall lengths (none on the pieces of an arc wall), a block's
// width and depth with their 20 mm floor and right-angled outline, and a wall item's distances by its
// reference point, not editable during a drag.
#include <algorithm>

#include "desktop/interact/footprint_edit.h"
#include "input_fixture.h"

namespace qor::ui::testing {
namespace {

class EditDimsTest : public InputFixture {
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        QObject::connect(&ws, &Workspace::message, [this](const QString& text, int) { messages.push_back(text); });
        openFurnished();
    }
    model::Room& room() { return session.project.rooms[0]; }
    /// The editable labels of one paint.
    std::vector<PlanView::LabelArea> edits()
    {
        render();
        std::vector<PlanView::LabelArea> out;
        for (const PlanView::LabelArea& label : view->labelAreas)
            if (label.onEdit) out.push_back(label);
        return out;
    }
    const PlanView::LabelArea* labelOf(const std::vector<PlanView::LabelArea>& labels, double value)
    {
        for (const PlanView::LabelArea& label : labels)
            if (std::abs(label.value - value) < 1e-6) return &label;
        return nullptr;
    }
    void showWall(const char* planWall)
    {
        view->setWall(fixtures::bathroom::segmentOf(room(), planWall));
        view->fitView();
        view->rebuildGeometry();
    }
    std::vector<QString> messages;
};

TEST_F(EditDimsTest, ArcWallPiecesHaveNoLengthEditorAndStraightSidesDo)
{
    std::size_t arcs = 0;
    for (std::size_t i = 0; i < room().wallSources.size(); ++i) {
        const bool arc = !room().wallSources[i].arc.empty();
        arcs += arc;
        EXPECT_EQ(static_cast<bool>(view->roomWallEdit(room(), i)), !arc) << i;
    }
    EXPECT_GT(arcs, 0u);
    const std::size_t bottom = static_cast<std::size_t>(fixtures::bathroom::segmentOf(room(), "w1"));
    const std::size_t before = undoSteps();
    view->roomWallEdit(room(), bottom)(2400);
    EXPECT_EQ(undoSteps(), before + 1);
    cmd::testing::recordCall({"room.setWallLength", {{"room", "bath"}, {"wall", bottom}, {"length", 2400.0}}});
}

TEST_F(EditDimsTest, ABlockSideTypedUnderTwentyIsRefused)
{
    ws.select({7, "bath", "", "B1", -1});
    const desktop::FootprintSides sides = desktop::solidFootprintSides(room(), geom::ccw(room().solids[0].footprint));
    ASSERT_TRUE(sides.valid);
    std::vector<PlanView::LabelArea> labels = edits();
    const std::size_t plain = labels.size() - 2;
    const PlanView::LabelArea* width = labelOf(labels, sides.width);
    ASSERT_NE(width, nullptr);
    ASSERT_NE(labelOf(labels, sides.depth), nullptr);
    const std::size_t before = undoSteps();
    width->onEdit(19);
    EXPECT_EQ(undoSteps(), before);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], QString::fromUtf8("Сторона блока — не меньше 20 мм"));
    width->onEdit(20);
    EXPECT_EQ(undoSteps(), before + 1);
    EXPECT_NEAR(desktop::solidFootprintSides(room(), geom::ccw(room().solids[0].footprint)).width, 20, 0.06);
    cmd::testing::recordCall({"solid.edit", {{"room", "bath"}, {"solid", "B1"}, {"polygon", desktop::pointsJson(room().solids[0].footprint)}}});

    // Five points, or a corner that is not square: no size dimensions.
    room().solids[0].footprint = {{0, 900}, {250, 900}, {250, 1500}, {100, 1500}, {0, 1500}};
    EXPECT_EQ(edits().size(), plain);
    room().solids[0].footprint = {{0, 900}, {250, 900}, {300, 1500}, {0, 1500}};
    EXPECT_EQ(edits().size(), plain);
    ws.select({7, "bath", "", "plan:c1", -1});
    EXPECT_EQ(edits().size(), plain);
}

TEST_F(EditDimsTest, WallItemDistancesGoByTheReferencePoint)
{
    const int left = fixtures::bathroom::segmentOf(room(), "w4");  // 3000 mm long
    model::WallItem& socket = room().wallItems[1];
    socket.wall = left;
    socket.rect = {500, 1100, 80, 80};
    showWall("w4");
    ws.select({12, "bath", "", socket.id, -1});
    const std::vector<PlanView::LabelArea> labels = edits();
    const PlanView::LabelArea* fromLeft = labelOf(labels, 540);
    const PlanView::LabelArea* toRight = labelOf(labels, 2460);
    ASSERT_NE(fromLeft, nullptr);
    ASSERT_NE(toRight, nullptr);
    ASSERT_NE(labelOf(labels, 1140), nullptr);  // the centre's height
    fromLeft->onEdit(600);
    EXPECT_DOUBLE_EQ(room().wallItems[1].rect[0], 560);
    toRight->onEdit(2000);
    EXPECT_DOUBLE_EQ(room().wallItems[1].rect[0], 960);
    cmd::testing::recordCall({"wallItem.edit", {{"room", "bath"}, {"item", socket.id}, {"x", 960.0}}});

    // A base cabinet on the floor at the wall's start: its corner is the reference, no height.
    model::WallItem& cabinet = room().wallItems[0];
    cabinet.kind = model::WallItemKind::BaseCabinet;
    cabinet.wall = left;
    cabinet.rect = {0, 0, 600, 800};
    ws.select({12, "bath", "", cabinet.id, -1});
    const std::vector<PlanView::LabelArea> base = edits();
    EXPECT_NE(labelOf(base, 2400), nullptr);
    EXPECT_EQ(labelOf(base, 0), nullptr);
    // While a drag runs, the distances are shown but not typed.
    view->dragKind = PlanView::WallSegment;
    EXPECT_EQ(labelOf(edits(), 2400), nullptr);
    view->dragKind = PlanView::None;
}

}  // namespace
}  // namespace qor::ui::testing
