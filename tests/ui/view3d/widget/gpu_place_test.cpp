// Placing catalogue assets in the 3D view of the reference bathroom: the ghost under the pointer, a
// click that places and ends placing, Shift that keeps placing, a drop while another asset is being
// placed, clicks outside the rooms; and the brush's clicks and tile drops.

#include <QSignalSpy>

#include "geom/screen_projection.h"
#include "scene/build/room_origin.h"
#include "ui/view3d/scene_space.h"
#include "ui/view3d/widget/gpu_fixture.h"

using namespace qor;
using namespace qor::viewport;
using namespace qor::viewport::test;

namespace {

struct Placing : GpuFixture {
    void SetUp() override
    {
        // The view exists only after make(), and the camera is set last because the pixel helpers
        // below project through it.
        make();
        showProject();
        view->setViewPreset(1, false);  // from above
    }
    /// The widget pixel of a plan point of the bathroom on its floor.
    QPoint floorAt(double x, double y) const
    {
        // The point goes from the room's plan through the room's origin into the scene, and from
        // there through the camera to a pixel. The origin has to be the one the shown scene was
        // built with, or the pixel would belong to another place.
        const geom::Vec2 origin = scene::roomOrigin(session.project, 0, scene::SceneOptions{});
        const ScreenPoint p = project(view->camera(), desktop::scenePoint({x, y}, origin, 0.0), view->width(),
                                      view->height(), 0.02);
        // Cuts to whole pixels, 412.9 to 412, so the view reads back a point slightly off the one
        // asked for. Tests should not expect the pointer's exact coordinates in the project.
        return {int(p.x), int(p.y)};
    }
    // The reference room starts with one object, so 2 means that exactly one was placed.
    std::size_t objects() const { return session.project.rooms[0].objects.size(); }
    /// The widget pixel of a plan point of the bathroom at a height.
    QPoint pointAt(double x, double y, double height) const
    {
        // The height has to enter the projection: a point on a box's top and the floor below it
        // need not share a pixel.
        const geom::Vec2 origin = scene::roomOrigin(session.project, 0, scene::SceneOptions{});
        const ScreenPoint p = project(view->camera(), desktop::scenePoint({x, y}, origin, height), view->width(),
                                      view->height(), 0.02);
        return {int(p.x), int(p.y)};
    }
};

}  // namespace

TEST_F(Placing, TheGhostFollowsThePointerAndGoesWhenItLeaves)
{
    ws.startPlacing("cabinet");
    EXPECT_TRUE(view->placing());
    Q_EMIT view->placeHover(floorAt(1200, 2400), Qt::NoModifier);
    EXPECT_FALSE(view->dimensionLines().empty());
    EXPECT_FALSE(view->highlightLabel().isEmpty());
    // A negative coordinate is how the view reports that the pointer has left it.
    Q_EMIT view->placeHover(QPoint(-1, 0), Qt::NoModifier);
    EXPECT_TRUE(view->dimensionLines().empty());
    EXPECT_TRUE(view->highlightLabel().isEmpty());
    // Asks for a redraw after the ghost has gone; it must not bring back the last one.
    Q_EMIT ws.drawingsChanged();
    EXPECT_TRUE(view->dimensionLines().empty()) << "nothing held: nothing drawn";
}

TEST_F(Placing, AClickPlacesEndsPlacingAndThenSaysSo)
{
    ws.startPlacing("cabinet");
    const std::size_t steps = undoSteps();
    bool ghostGone = false;
    QStringList texts;
    QObject::connect(&ws, &ui::Workspace::message, [&](const QString& text, int level) {
        // Level 0 is the plain notice; a click outside the rooms sends level 1.
        if (level != 0) return;
        texts << text;
        // Read at the moment of the message, since a look after the click could not tell which
        // came first. Each notice overwrites it, so it belongs to the same message as
        // texts.last().
        ghostGone = view->dimensionLines().empty();
    });
    Q_EMIT view->placeHover(floorAt(1200, 2400), Qt::NoModifier);
    Q_EMIT view->placeClicked(floorAt(1200, 2400), Qt::NoModifier);
    EXPECT_EQ(undoSteps(), steps + 1);
    EXPECT_EQ(objects(), 2U);
    EXPECT_TRUE(ws.placing.empty());
    EXPECT_FALSE(view->placing());
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_TRUE(texts.last().startsWith("Поставлено: Тумба · "));
    EXPECT_TRUE(ghostGone) << "the ghost went before the message";
    EXPECT_EQ(ws.selection.kind, 5U);
}

TEST_F(Placing, ShiftKeepsPlacingAndShowsTheGhostAgain)
{
    ws.startPlacing("cabinet");
    // No hover comes before the click, so the object and the new ghost both take their place from
    // the click's own point.
    Q_EMIT view->placeClicked(floorAt(1200, 2400), Qt::ShiftModifier);
    EXPECT_EQ(objects(), 2U);
    EXPECT_EQ(ws.placing, "cabinet");
    EXPECT_FALSE(view->dimensionLines().empty());
}

TEST_F(Placing, AClickOutsideEveryRoomWarnsAndKeepsPlacing)
{
    ws.startPlacing("cabinet");
    QSignalSpy messages(&ws, &ui::Workspace::message);
    // A pixel in the corner of the view, which shows no room from this camera.
    Q_EMIT view->placeClicked(QPoint(1, 1), Qt::NoModifier);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.at(0).at(0).toString(), "Наведите на помещение — изделие встанет под курсором");
    EXPECT_EQ(messages.at(0).at(1).toInt(), 1);
    EXPECT_EQ(ws.placing, "cabinet");
    EXPECT_EQ(objects(), 1U);
}

TEST_F(Placing, ADropPlacesTheDroppedAssetAndLeavesThePlacingAsItWas)
{
    ws.startPlacing("cabinet");
    // The last argument tells a drag still moving (false) from the drop (true). The ghost is the
    // dragged shelf's, although the cabinet is still being placed.
    Q_EMIT view->assetDragged("shelf", floorAt(800, 2600), Qt::NoModifier, false);
    EXPECT_FALSE(view->dimensionLines().empty());
    Q_EMIT view->assetDragged("shelf", floorAt(800, 2600), Qt::NoModifier, true);
    EXPECT_EQ(objects(), 2U);
    EXPECT_EQ(session.project.rooms[0].objects.back().asset, "shelf");
    EXPECT_EQ(ws.placing, "cabinet");
    // Placing goes on, but the ghost waits for the next hover; after a click with Shift it comes
    // back at once.
    EXPECT_TRUE(view->dimensionLines().empty());
    // An asset the catalogue does not know adds nothing, even on a drop.
    Q_EMIT view->assetDragged("nothing", floorAt(800, 2600), Qt::NoModifier, true);
    EXPECT_EQ(objects(), 2U);
}

// A product dropped on the top of the box against the left wall (1 200 high) stands on that top with
// its back to the wall, bound to the box, as its ghost showed it.
TEST_F(Placing, AProductDroppedOnABoxsTopStandsOnItBoundToTheBox)
{
    const QPoint top = pointAt(125, 1200, 1200);
    Q_EMIT view->assetDragged("cabinet", top, Qt::NoModifier, false);
    EXPECT_TRUE(view->highlightLabel().startsWith("на «Короб»")) << view->highlightLabel().toStdString();
    Q_EMIT view->assetDragged("cabinet", top, Qt::NoModifier, true);
    ASSERT_EQ(objects(), 2U);
    // Taken only after the drop, because an edit gives the room a new record and an earlier
    // reference would not follow it.
    const model::Object& placed = session.project.rooms[0].objects.back();
    EXPECT_EQ(placed.asset, "cabinet");
    EXPECT_DOUBLE_EQ(placed.pos[2], 1200) << "on the box's top, not on the floor in front of it";
    EXPECT_EQ(placed.hostSolid, "B1");
    // The pointer was at x = 125, but the position across comes from the wall, so the pixel
    // rounding does not reach it and the tolerance can be tight.
    EXPECT_NEAR(placed.pos[0], 12, 1e-9) << "its back to the wall the box stands against";
    // The product is held by the box, so it names no wall although its back is against one.
    EXPECT_EQ(placed.wall, -1);
}

using Brushing = Placing;

TEST_F(Brushing, ATileDroppedWithShiftCoversEveryWallAndCtrlOrAltChangeNothing)
{
    const std::string tile = fixtures::bathroom::kFloorTile;
    const std::size_t steps = undoSteps();
    // On a brush's click Ctrl would take the whole box and Alt would pick up the tile; on a drop
    // both are ignored and only the wall under the pointer is covered.
    Q_EMIT view->skuDropped("bath", "wall:0", QString::fromStdString(tile), Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(undoSteps(), steps + 1);
    const auto& finishes = session.project.rooms[0].finishes;
    EXPECT_EQ(finishes.at("wall:0").skuSlots.at(0), tile);
    EXPECT_NE(finishes.at("wall:14").skuSlots.at(0), tile);
    // Another article than in the first drop, so wall:0 has to change as well and cannot pass on
    // its old tile.
    Q_EMIT view->skuDropped("bath", "wall:0", QString::fromStdString(fixtures::bathroom::kPlank), Qt::ShiftModifier);
    EXPECT_EQ(undoSteps(), steps + 2);
    // Read again through the session and not through the reference above, which may belong to the
    // room's record before this edit.
    for (const char* wall : {"wall:0", "wall:14", "wall:15", "wall:16"})
        EXPECT_EQ(session.project.rooms[0].finishes.at(wall).skuSlots.at(0), fixtures::bathroom::kPlank) << wall;
}

TEST_F(Brushing, ClicksPaintWithTheBrushAltTakesAndNoBrushDoesNothing)
{
    const std::size_t steps = undoSteps();
    Q_EMIT view->surfaceClicked("bath", "wall:0", Qt::NoModifier);
    EXPECT_EQ(undoSteps(), steps) << "no brush";
    ws.setBrush(fixtures::bathroom::kPlank);
    // Alt changes the brush and not the project, so no undo step is added. The brush was set to
    // another article first, so that the change can be seen.
    Q_EMIT view->surfaceClicked("bath", "wall:14", Qt::AltModifier);
    EXPECT_EQ(ws.brush, fixtures::bathroom::kWallTile) << "the eyedropper took the wall's tile";
    EXPECT_EQ(undoSteps(), steps);
    // The pick has replaced the brush, so it is set again before painting.
    ws.setBrush(fixtures::bathroom::kPlank);
    ws.setBrushKeep(true);
    std::string face;
    // Keeps the last matching face; any of them serves, as Ctrl widens the click to the whole box.
    for (const model::Surface& f : gpu->planGeometry("bath")->faces)
        if (f.key.rfind("solid:B1:", 0) == 0) face = f.key;
    Q_EMIT view->surfaceClicked("bath", QString::fromStdString(face), Qt::ControlModifier);
    // Several faces are painted, but one undo takes them all back.
    EXPECT_EQ(undoSteps(), steps + 1);
    // Asked for again after the edit, since the geometry follows the document's version. A face
    // left without a finish makes at() throw, which fails the test too.
    for (const model::Surface& f : gpu->planGeometry("bath")->faces) {
        if (f.key.rfind("solid:B1:", 0) == 0) {
            EXPECT_EQ(session.project.rooms[0].finishes.at(f.key).skuSlots.at(0), fixtures::bathroom::kPlank) << f.key;
        }
    }
}
