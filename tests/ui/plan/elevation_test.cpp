// The wall elevation: a missing wall's text, doors show the canvas and windows glass above a 2 px
// floor line in both themes, a niche's shelves over its back, the typed wall height as one step
// with the plan's, the typed dimensions of openings (an opening of a plan wall moving along that
// wall) and niches, and a dimension the dimension tool places on the wall.
#include <QApplication>

#include "geom/polygon.h"
#include "input_fixture.h"
#include "model/anchor_ref.h"
#include "surface/niche_faces.h"

namespace qor::ui::testing {
namespace {

class PlanElevationTest : public InputFixture {
protected:
    void showWall(const char* planWall)
    {
        view->setWall(fixtures::bathroom::segmentOf(session.project.rooms[0], planWall));
        view->fitView();
        view->rebuildGeometry();
    }
    /// The label of the last paint showing the value, painted first.
    const PlanView::LabelArea* labelOf(double value)
    {
        render();
        for (const PlanView::LabelArea& label : view->labelAreas)
            if (std::abs(label.value - value) < 0.5 && label.onEdit) return &label;
        return nullptr;
    }
    const model::Opening& opening(const char* id) { return *session.project.rooms[0].findOpening(id); }
};

TEST_F(PlanElevationTest, DoorsShowTheCanvasWindowsGlassAboveTheFloorLine)
{
    for (const int theme : {1, 2}) {
        openFurnished();
        Theme::instance().apply(theme);
        const Theme::Palette& palette = Theme::instance().palette();
        ws.select({1, "bath", "", "", -1});
        showWall("w1");
        const model::Opening door = opening("door");
        QImage image = render();
        EXPECT_EQ(image.pixelColor(at({door.x + door.w / 2, 1500}).toPoint()), palette.canvas) << theme;
        const QPoint floor = at({view->elev.bounds.maxX + 120, 0}).toPoint();
        EXPECT_EQ(image.pixelColor(floor), palette.ink) << theme;
        EXPECT_NE(image.pixelColor(floor + QPoint(0, 3)), palette.ink) << theme;
        showWall("w3");
        const model::Opening window = opening("window");
        image = render();
        EXPECT_EQ(image.pixelColor(at({window.x + window.w / 2, window.y + window.h / 2}).toPoint()), palette.glassPlan)
            << theme;
    }
    Theme::instance().apply(1);
    view->setWall(99);
    view->rebuildGeometry();
    EXPECT_FALSE(view->elev.valid);
    const QImage missing = render();
    int muted = 0;
    for (int x = 300; x < 500; ++x) muted += missing.pixelColor(x, 300) != Theme::instance().palette().canvas;
    EXPECT_GT(muted, 0);  // "Стена не найдена" across the middle
}

// The back of a niche is laid first and its shelves over it: each shelf shows across the niche,
// and the back between the shelves is as it is without them.
TEST_F(PlanElevationTest, ANichesShelvesShowOverItsBack)
{
    for (const int theme : {1, 2}) {
        openFurnished();
        Theme::instance().apply(theme);
        const auto picture = [&](int shelves) {
            session.project.rooms[0].niches[0].shelves = shelves;
            ws.documentChanged();
            showWall("w4");
            return render();
        };
        const QImage bare = picture(0);
        const QImage shelved = picture(2);
        const model::Niche& niche = session.project.rooms[0].niches[0];
        ASSERT_EQ(niche.id, "N1");
        geom::Box back;
        for (const desktop::HitShape& item : view->elev.nicheBacks)
            if (item.selection.surface == "niche:N1:back") back = geom::bounds(item.outline);
        ASSERT_GT(back.maxX - back.minX, 400) << "the niche's back is on the shown wall";
        // The share of pixels across the niche's back, 20 mm in from its sides, that the shelves change
        // at a height.
        const auto changed = [&](double height) {
            const int y = static_cast<int>(at({back.minX, height}).y());
            const int from = static_cast<int>(at({back.minX + 20, height}).x());
            const int to = static_cast<int>(at({back.maxX - 20, height}).x());
            int count = 0;
            for (int x = from; x <= to; ++x) count += bare.pixel(x, y) != shelved.pixel(x, y);
            return static_cast<double>(count) / (to - from + 1);
        };
        const std::vector<model::NicheShelf> shelves = model::nicheShelves(niche);
        ASSERT_EQ(shelves.size(), 2u);
        for (const model::NicheShelf& shelf : shelves)
            EXPECT_GT(changed(shelf.bottom + shelf.thickness / 2), 0.9) << theme << ": shelf " << shelf.number;
        EXPECT_EQ(changed((shelves[0].bottom + shelves[1].bottom) / 2), 0.0) << theme << ": the back between them";
    }
    Theme::instance().apply(1);
}

TEST_F(PlanElevationTest, TheTypedWallHeightSetsPlanAndRoomInOneStep)
{
    openFurnished();
    ASSERT_FALSE(session.project.rooms[0].wallSources.empty());
    showWall("w1");
    const PlanView::LabelArea* height = labelOf(2700);
    ASSERT_TRUE(height);
    height->onEdit(2500);
    EXPECT_DOUBLE_EQ(session.project.rooms[0].height, 2500);
    EXPECT_DOUBLE_EQ(session.project.floorPlan.height, 2500);
    EXPECT_EQ(undoSteps(), 1u);
    cmd::testing::recordCall({"plan.setHeight", {{"height", 2500.0}}});
    cmd::testing::recordCall({"room.edit", {{"room", "bath"}, {"height", 2500.0}}});
    session.undo();
    EXPECT_DOUBLE_EQ(session.project.rooms[0].height, 2700);
    EXPECT_DOUBLE_EQ(session.project.floorPlan.height, 2700);
    // A height the tools refuse changes neither.
    view->commitWallHeight("bath", true, -5);
    EXPECT_DOUBLE_EQ(session.project.rooms[0].height, 2700);
    EXPECT_DOUBLE_EQ(session.project.floorPlan.height, 2700);
}

TEST_F(PlanElevationTest, TypedOpeningAndNicheDimensionsEditTheirFields)
{
    openFurnished();
    showWall("w3");
    ws.select({4, "bath", "", "window", -1});
    const model::Opening window = opening("window");
    const double right = view->elev.bounds.maxX - window.x - window.w;
    const PlanView::LabelArea* width = labelOf(window.w);
    ASSERT_TRUE(width);
    width->onEdit(700);
    EXPECT_DOUBLE_EQ(opening("window").w, 700);
    const PlanView::LabelArea* gap = labelOf(right - 100);
    ASSERT_TRUE(gap);
    gap->onEdit(400);
    EXPECT_DOUBLE_EQ(opening("window").x, view->elev.bounds.maxX - 400 - 700);
    const PlanView::LabelArea* sill = labelOf(window.y);
    ASSERT_TRUE(sill);
    sill->onEdit(1000);
    EXPECT_DOUBLE_EQ(opening("window").y, 1000);
    cmd::testing::recordCall({"opening.edit", {{"room", "bath"}, {"opening", "window"}, {"w", 700.0}}});

    showWall("w4");
    ws.select({9, "bath", "", "N1", -1});
    const PlanView::LabelArea* nicheWidth = labelOf(500);
    ASSERT_TRUE(nicheWidth);
    nicheWidth->onEdit(450);
    EXPECT_DOUBLE_EQ(session.project.rooms[0].niches[0].w, 450);
    cmd::testing::recordCall({"niche.edit", {{"room", "bath"}, {"niche", "N1"}, {"w", 450.0}}});
}

// A typed size of 0 or less is told the frame's limit, which binds before the size's own "more
// than 0", and the window keeps its size.
TEST_F(PlanElevationTest, ATypedOpeningSizeOfZeroOrLessIsToldTheFramesLimit)
{
    openFurnished();
    showWall("w3");
    QStringList refusals;
    QObject::connect(&ws, &Workspace::message, [&refusals](const QString& text, int level) {
        if (level == 2) refusals << text;
    });
    const model::Opening window = opening("window");
    view->commitOpeningField("bath", window, "w", -100);
    view->commitOpeningField("bath", window, "h", 0);
    EXPECT_EQ(refusals, (QStringList{"значение -100 мм должно быть больше 120 мм: коробке нужно 60 мм с каждой стороны",
                                     "значение 0 мм должно быть больше 120 мм: коробке нужно 60 мм с каждой стороны"}));
    EXPECT_DOUBLE_EQ(opening("window").w, window.w);
    EXPECT_DOUBLE_EQ(opening("window").h, window.h);
}

TEST_F(PlanElevationTest, AnOpeningOfAPlanWallMovesAlongThatWall)
{
    openFurnished();
    ASSERT_TRUE(ws.run({"wall.addOpening",
                        {{"wall", "w1"}, {"segment", 0}, {"along", 1300}, {"kind", "window"}, {"w", 600}, {"h", 900}, {"y", 900}}},
                       "", true)
                    .ok);
    showWall("w1");
    const model::Opening* linked = nullptr;
    for (const model::Opening& o : session.project.rooms[0].openings)
        if (!o.planOpening.empty()) linked = &o;
    ASSERT_TRUE(linked);
    const model::Opening copy = *linked;
    view->commitOpeningField("bath", copy, "x", 300);
    const model::PlanOpening& moved = session.project.floorPlan.openings.at(0);
    // The middle 300 + 300 from the elevation's left end b, the plan wall starting 50 mm outside.
    const geom::Polygon contour = geom::ccw(session.project.rooms[0].contour);
    const geom::Vec2 b = contour[(copy.wall + 1) % contour.size()];
    EXPECT_NEAR(moved.along, b.x - 600 + 50, 1e-6);
    cmd::testing::recordCall({"planOpening.edit", {{"opening", moved.id}, {"along", moved.along}}});
    QString problem;
    QObject::connect(&ws, &Workspace::message, [&](const QString& text, int) { problem = text; });
    view->commitOpeningField("bath", copy, "h", 1000);
    EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
    EXPECT_DOUBLE_EQ(session.project.floorPlan.openings.at(0).h, 1000);
}

// The dimension tool on a wall's elevation, clicked as the window is: the dimension is added to the
// wall's elevation at its points, painted there along the line through the third click, kept by a
// save and reopen, and, when the wall's length is typed, it moves along the wall as the niche on it does.
TEST_F(PlanElevationTest, ADimensionClickedOnAnElevationIsDrawnThereAndGoesWithItsWall)
{
    std::string error;
    ASSERT_TRUE(session.newProjectFromTemplate("bevel_corner", {}, "", error, nullptr)) << error;
    ws.reset();
    const std::string roomId = session.project.rooms.at(0).id;
    ASSERT_TRUE(ws.run({"niche.add", {{"room", roomId}, {"wall", 0}, {"x", 200}, {"w", 300}, {"h", 400}, {"y", 1000}}},
                       "", true)
                    .ok);
    host.show();
    view->setWall(0);
    view->fitView();
    view->rebuildGeometry();
    ws.setTool(Tool::Dimension);
    for (const geom::Vec2 p : {geom::Vec2{600, 1600}, geom::Vec2{2500, 1600}, geom::Vec2{1500, 1900}}) click(p);
    ASSERT_EQ(session.project.annotations.size(), 1u);
    const model::Annotation added = session.project.annotations.front();
    EXPECT_EQ(added.view, model::wallAnchorRef(roomId, 0));
    ASSERT_EQ(added.points.size(), 2u);
    EXPECT_NEAR(added.points[0].at.x, 600, 20);
    EXPECT_NEAR(added.points[1].at.x, 2500, 20);
    EXPECT_NEAR(added.points[0].at.y, 1600, 20);

    // The share of the columns between two points, at the height of the third click, where the picture
    // differs from the one without the dimension (removed and brought back by undo).
    const auto lineColumns = [&](double from, double to, double height) {
        const QImage with = render();
        const std::string id = session.project.annotations.at(0).id;
        EXPECT_TRUE(ws.run({"annotation.remove", {{"annotation", id}}}, "", true).ok);
        const QImage without = render();
        ws.undo();
        const int x0 = int(std::ceil(at({from, height}).x())), x1 = int(std::floor(at({to, height}).x()));
        const int y = int(std::round(at({from, height}).y()));
        int drawn = 0;
        for (int x = x0; x <= x1; ++x) {
            bool differs = false;
            for (int dy = -1; dy <= 1; ++dy) differs = differs || with.pixel(x, y + dy) != without.pixel(x, y + dy);
            drawn += differs;
        }
        return double(drawn) / std::max(1, x1 - x0 + 1);
    };
    EXPECT_GT(lineColumns(700, 2400, 1900), 0.9) << "the dimension line is not drawn on the elevation";

    const std::string file = folder.file("dimension.qor");
    ASSERT_TRUE(session.save(file, error)) << error;
    std::vector<std::string> notices;
    ASSERT_TRUE(session.openFile(file, notices, error)) << error;
    ws.reset();
    view->setWall(0);
    view->rebuildGeometry();
    ASSERT_EQ(session.project.annotations.size(), 1u);
    EXPECT_EQ(session.project.annotations[0].view, added.view);
    EXPECT_NEAR(session.project.annotations[0].points[1].at.x, added.points[1].at.x, 1e-6);
    EXPECT_GT(lineColumns(700, 2400, 1900), 0.9) << "the reopened dimension is not drawn";

    // The wall typed 500 mm longer: the dimension moves along it as the niche does.
    const double nicheWas = session.project.rooms[0].niches.at(0).x;
    ASSERT_TRUE(ws.run({"room.setWallLength", {{"room", roomId}, {"wall", 0}, {"length", 3500}}}, "", true).ok);
    view->fitView();
    view->rebuildGeometry();
    const double shift = session.project.rooms[0].niches.at(0).x - nicheWas;
    const model::Annotation& carried = session.project.annotations.at(0);
    EXPECT_EQ(carried.view, added.view);
    EXPECT_NEAR(carried.points[0].at.x, added.points[0].at.x + shift, 1e-6);
    EXPECT_NEAR(carried.points[1].at.x, added.points[1].at.x + shift, 1e-6);
    EXPECT_GT(lineColumns(700 + shift, 2400 + shift, 1900), 0.9) << "the dimension is not drawn where its wall took it";
}

}  // namespace
}  // namespace qor::ui::testing
