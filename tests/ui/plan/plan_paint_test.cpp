// The painted plan of the reference bathroom: background, hatched walls, tiles in the three drawing
// modes, glass in the window, labels that never overlap, and what a paint leaves for the input.
#include <QColor>

#include "model/anchor_ref.h"
#include "plan_fixture.h"
#include "test_data.h"

namespace qor::ui::testing {
namespace {

class PlanPaintTest : public PlanFixture {
protected:
    QImage shot(int mode, bool dark, const char* name)
    {
        Theme::instance().apply(dark ? 2 : 1);
        view->setTileView(mode);
        QImage image = render();
        image.save(QString::fromStdString(shotFile("p1-%1-%2-%3.png")).arg(name).arg(mode).arg(dark ? "dark" : "light"));
        return image;
    }
    static int count(const QImage& image, const QColor& colour)
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == colour;
        return n;
    }
    void TearDown() override { Theme::instance().apply(1); }
};

TEST_F(PlanPaintTest, WithoutAProjectOnlyTheCanvasShows)
{
    for (bool dark : {false, true}) {
        const QImage image = shot(0, dark, "empty");
        const QColor canvas = Theme::instance().palette().canvas;
        for (QPoint p : {QPoint(1, 1), QPoint(400, 300), QPoint(798, 598)}) EXPECT_EQ(image.pixelColor(p), canvas);
        EXPECT_TRUE(view->labelAreas.empty());
    }
}

TEST_F(PlanPaintTest, TheBathroomInEveryModeAndTheme)
{
    openBathroom();
    host.show();
    view->fitView();
    for (bool dark : {false, true})
        for (int mode : {0, 1, 2}) {
            view->fitView();
            const QImage image = shot(mode, dark, "bath");
            const Theme::Palette& palette = Theme::instance().palette();
            // The wall bodies carry their fill under the hatch, the window its glass.
            EXPECT_GT(count(image, palette.wallLine), 200) << mode << dark;
            EXPECT_GT(count(image, palette.glassPlan), 50) << mode << dark;
            if (mode == 2) {
                EXPECT_GT(count(image, palette.paper), 20000) << dark;
            }
            // Zoomed in, the joint colour shows between the tiles.
            view->zoomBy(20);
            EXPECT_GT(count(render(), palette.joint), 2000) << mode << dark;
            // Labels of the frame never overlap one another.
            for (std::size_t i = 0; i < view->labelAreas.size(); ++i)
                for (std::size_t j = i + 1; j < view->labelAreas.size(); ++j)
                    if (view->labelAreas[i].singleClick && view->labelAreas[j].singleClick) {
                        EXPECT_FALSE(view->labelAreas[i].rect.adjusted(3, 3, -3, -3).intersects(
                            view->labelAreas[j].rect.adjusted(3, 3, -3, -3)));
                    }
        }
}

TEST_F(PlanPaintTest, TheFloorPlanRecordsTheRoomsLabelsAndChip)
{
    openBathroom();
    host.show();
    view->fitView();
    ws.select({1, "bath", "", "", -1});  // the selected floor's start marker would add its distances
    render();
    ASSERT_EQ(view->chipAreas.size(), 1u);
    EXPECT_EQ(view->chipAreas[0].key, "bath");
    int names = 0, lengths = 0;
    for (const PlanView::LabelArea& area : view->labelAreas) {
        names += area.text == QString::fromUtf8("Ванная");
        lengths += area.singleClick;
    }
    EXPECT_EQ(names, 1);
    EXPECT_GT(lengths, 0);  // the wall lengths are typed in place
}

// Pinned, the plan's automatic sizes stand where and as they stood: a room from a template, with
// its lengths outside its walls, and a room of plan walls, with the current room's inside them.
TEST_F(PlanPaintTest, PinnedDimensionsAreDrawnAsTheAutomaticOnesWere)
{
    for (const bool planWalls : {false, true}) {
        SCOPED_TRACE(planWalls);
        openEmpty();
        if (planWalls) {
            using fixtures::bathroom::planWall;
            model::FloorPlan& plan = session.project.floorPlan;
            plan.walls = {planWall("w1", {{-50, -50}, {1750, -50}}), planWall("w2", {{1750, -50}, {1750, 2250}}),
                          planWall("w3", {{1750, 2250}, {-50, 2250}}), planWall("w4", {{-50, 2250}, {-50, -50}})};
            const model::PlanRoom found = model::roomsFromPlan(plan).rooms.at(0);
            model::Room room = model::rectRoom("Ванная", 1700, 2200, 2700);
            room.contour = found.contour;
            room.wallSources = found.wallSources;
            room.wallThickness = found.wallThickness;
            session.project.rooms.push_back(room);
        } else {
            session.project.rooms.push_back(model::rectRoom("Ванная", 1700, 2200, 2700));
        }
        ws.reset();
        const std::string room = session.project.rooms.front().id;
        ws.setRoom(room);
        host.show();
        view->fitView();
        const QImage before = render();
        const cmd::api::ScriptResult pinned =
            ws.run({"annotation.pinAuto", {{"view", model::planAnchorRef(room)}}}, "pin", false);
        ASSERT_TRUE(pinned.ok) << pinned.error.message;
        ASSERT_FALSE(session.project.annotations.empty());
        const QImage after = render();
        const PixelDifference d = pixelDifference(before, after, 8);
        if (d.count > 0) after.save(QString::fromStdString(folder.file(planWalls ? "pinned-walls.png" : "pinned-template.png")));
        EXPECT_EQ(d.count, 0) << "largest " << d.largest;
        session.project.annotations.clear();
    }
}

}  // namespace
}  // namespace qor::ui::testing
