// A plan room whose bottom wall is turned into an arc, as the views show it: the niche on the curve
// drawn on the wall in the plan, the strip of all walls showing the curve once and numbering its
// walls as the wall buttons do, and the 3D outline of the curved wall following the whole curve.
// The room is drawn, given a column in a corner and a niche, and bent through the registry's tools.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cmd/api/registry.h"
#include "cmd/api/runner.h"
#include "cmd/history.h"
#include "cmd/tools/builtin_tools.h"
#include "desktop/present/grouped_number.h"
#include "geom/polygon.h"
#include "model/catalog.h"
#include "model/project.h"
#include "room/contour_walls.h"
#include "room/wall_runs.h"
#include "surface/niche_faces.h"
#include "plan_fixture.h"
#include "ui/plan/wall_strip.h"
#include "ui/view3d/scene_space.h"

namespace qor::ui {
namespace {

using geom::Vec2;
using nlohmann::json;

/// A plan room 2880 × 2270 between wall axes, walls 120 thick, a column 390 × 390 in its top left
/// corner and a 600 mm niche on the bottom wall 1030 mm from its left end seen from inside; then
/// the bottom wall bowed out of the room by `sagitta` (left straight for 0).
struct ArcViewsDesk {
    model::Project project;
    model::Catalog catalog;
    cmd::History history{20};
    cmd::api::Registry registry;
    std::uint64_t seed = 5;

    void run(const std::string& tool, const json& args)
    {
        cmd::api::Context context;
        context.catalog = &catalog;
        const cmd::api::ScriptResult result =
            cmd::api::runScript(project, history, cmd::api::Script{"", ++seed, {cmd::api::Call{tool, args}}}, context, registry);
        ASSERT_TRUE(result.ok) << tool << " " << args.dump() << ": " << result.error.message;
    }

    explicit ArcViewsDesk(double sagitta)
    {
        cmd::api::registerBuiltinTools(registry);
        const std::vector<std::vector<Vec2>> walls{
            {{0, 0}, {2880, 0}}, {{2880, 0}, {2880, 2270}}, {{2880, 2270}, {0, 2270}}, {{0, 2270}, {0, 0}}};
        for (const std::vector<Vec2>& w : walls)
            run("wall.add", {{"points", {{w[0].x, w[0].y}, {w[1].x, w[1].y}}}, {"thickness", 120}});
        run("column.add", {{"polygon", {{60, 1820}, {450, 1820}, {450, 2210}, {60, 2210}}}});
        const int bottom = wallThrough({1440, 60});
        run("niche.add", {{"room", room().id}, {"wall", bottom}, {"x", 1030}, {"w", 600}, {"h", 400}, {"y", 1000}, {"depth", 100}});
        if (sagitta != 0.0)
            run("wall.setArc", {{"wall", project.floorPlan.walls[0].id}, {"segment", 0}, {"sagitta", sagitta}});
    }

    const model::Room& room() const { return project.rooms.front(); }

    /// The room wall whose straight face runs through the point, -1 when none does.
    int wallThrough(Vec2 p) const
    {
        const geom::Polygon contour = geom::ccw(room().contour);
        for (int i = 0; i < static_cast<int>(contour.size()); ++i) {
            const model::WallFrame f = model::contourWallFrame(contour, i);
            const double s = f.position(p);
            if (f.length > 0 && std::abs(f.depth(p)) < 0.5 && s > -0.5 && s < f.length + 0.5) return i;
        }
        return -1;
    }
};

/// The contour vertex nearest to a point.
int arcViewsVertexNear(const geom::Polygon& contour, Vec2 p)
{
    int best = 0;
    for (int i = 1; i < static_cast<int>(contour.size()); ++i)
        if (geom::length(contour[i] - p) < geom::length(contour[best] - p)) best = i;
    return best;
}

/// The distance from the point to the nearest side of the polygon.
double arcViewsDistanceToContour(const geom::Polygon& contour, Vec2 p)
{
    double best = 1e300;
    for (std::size_t i = 0; i < contour.size(); ++i) {
        const Vec2 a = contour[i], b = contour[(i + 1) % contour.size()];
        const double t = std::clamp(geom::dot(p - a, b - a) / std::max(1e-12, geom::dot(b - a, b - a)), 0.0, 1.0);
        best = std::min(best, geom::length(p - (a + (b - a) * t)));
    }
    return best;
}

/// How far along the room's face of the bottom wall, from its left end seen from inside (the corner
/// with the right wall) towards the left wall, the point lies; measured over the contour's sides.
double arcViewsAlongBottom(const geom::Polygon& contour, Vec2 p)
{
    const int n = static_cast<int>(contour.size());
    double walked = 0.0;
    for (int i = arcViewsVertexNear(contour, {2820, 60}), k = 0; k < n; ++k, i = (i - 1 + n) % n) {
        const Vec2 a = contour[i], b = contour[(i - 1 + n) % n];
        const Vec2 d = b - a;
        const double len = geom::length(d);
        const double t = geom::dot(p - a, d) / (len * len);
        if (len > 0 && t >= -1e-9 && t <= 1 + 1e-9 && std::abs(geom::cross(d, p - a)) / len < 0.5) return walked + t * len;
        walked += len;
    }
    return -1.0;
}

/// The length of the room's face of the bottom wall, from the right wall's corner to the left wall's.
double arcViewsBottomLength(const geom::Polygon& contour)
{
    return arcViewsAlongBottom(contour, contour[arcViewsVertexNear(contour, {60, 60})]);
}

// The niche the plan draws stands on the wall's face, straight or bowed: its front on the face at
// 1030 and 1630 mm from the left end along the face, its back 100 mm into the wall.
TEST(ArcWallViews, TheNicheOnTheBottomWallIsDrawnOnItsFaceStraightOrBowed)
{
    for (const double sagitta : {0.0, -250.0}) {
        SCOPED_TRACE(sagitta);
        const ArcViewsDesk desk(sagitta);
        const model::Room& room = desk.room();
        ASSERT_EQ(room.niches.size(), 1u);
        const geom::Polygon contour = geom::ccw(room.contour);
        const geom::Polygon outline = model::nichePlanOutline(room, room.niches.front());
        ASSERT_EQ(outline.size(), 4u);
        for (int k : {0, 1}) EXPECT_LT(arcViewsDistanceToContour(contour, outline[k]), 0.5) << "front corner " << k << " is off the wall";
        EXPECT_NEAR(arcViewsAlongBottom(contour, outline[0]), 1030, 0.5);
        EXPECT_NEAR(arcViewsAlongBottom(contour, outline[1]), 1630, 0.5);
        for (int k : {2, 3}) {
            EXPECT_FALSE(geom::contains(contour, outline[k])) << "back corner " << k << " is inside the room";
            EXPECT_NEAR(arcViewsDistanceToContour(contour, outline[k]), 100, 15) << "back corner " << k;
        }
    }
}

// The strip of all walls shows each wall once, its sides side by side, and its walls read the
// numbers the wall buttons give them: the bowed wall is one stretch as long as its face.
TEST(ArcWallViews, TheStripShowsTheBowedWallOnceAndEveryWallUnderItsOwnNumber)
{
    const ArcViewsDesk desk(-250.0);
    const model::Room& room = desk.room();
    const WallStrip strip = buildWallStrip(room, 0);
    ASSERT_EQ(strip.entries.size(), room.contour.size());
    // Stretches: consecutive entries of one wall (a curve's sides share its first side).
    std::vector<int> numbers;
    std::vector<double> lengths;
    for (std::size_t i = 0; i < strip.entries.size(); ++i) {
        const int wall = room.wallRunStart(strip.entries[i].wall);
        if (i == 0 || wall != room.wallRunStart(strip.entries[i - 1].wall)) {
            numbers.push_back(room.wallNumber(wall));
            lengths.push_back(0.0);
        }
        lengths.back() += strip.entries[i].length;
    }
    std::vector<int> sorted = numbers;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6})) << "a wall is cut in two or shown twice";
    const geom::Polygon contour = geom::ccw(room.contour);
    const auto bowed = std::find(numbers.begin(), numbers.end(), room.wallNumber(room.niches.front().wall));
    ASSERT_NE(bowed, numbers.end());
    EXPECT_NEAR(lengths[static_cast<std::size_t>(bowed - numbers.begin())], arcViewsBottomLength(contour), 0.5);
}

// The 3D outline of the bowed wall, and of a stretch of it, runs round the curve: its lower edge is
// as long as the face between its ends, and lies on the face.
TEST(ArcWallViews, TheThreeDOutlineOfTheBowedWallFollowsTheWholeCurve)
{
    const ArcViewsDesk desk(-250.0);
    const model::Room& room = desk.room();
    const geom::Polygon contour = geom::ccw(room.contour);
    const int wall = room.niches.front().wall;
    struct Stretch {
        double start, end, length;
    };
    for (const Stretch& stretch : {Stretch{0.0, 1e9, arcViewsBottomLength(contour)}, Stretch{1030, 1630, 600}}) {
        SCOPED_TRACE(stretch.start);
        std::vector<std::vector<desktop::Vec3>> outlines;
        desktop::wallStripOutline(room, {}, wall, 0.0, room.height, stretch.start, stretch.end, outlines);
        ASSERT_EQ(outlines.size(), 1u);
        const std::vector<desktop::Vec3>& ring = outlines.front();
        ASSERT_GE(ring.size(), 4u);
        ASSERT_EQ(ring.size() % 2, 0u);
        // The lower edge: the first half of the ring, at the floor.
        double length = 0.0;
        for (std::size_t i = 0; i < ring.size() / 2; ++i) {
            const Vec2 p{ring[i].x * 1000.0, -ring[i].z * 1000.0};  // scene metres back to plan mm
            EXPECT_NEAR(ring[i].y, 0.0, 1e-9);
            EXPECT_LT(arcViewsDistanceToContour(contour, p), 0.5) << "corner " << i << " is off the wall";
            if (i > 0) length += std::hypot(ring[i].x - ring[i - 1].x, ring[i].z - ring[i - 1].z) * 1000.0;
        }
        EXPECT_NEAR(length, stretch.length, 0.5);
    }
}


/// The plan view showing the bowed room of ArcViewsDesk, named long enough that the caption is cut
/// and its whole text stands in the caption's tip.
class ArcWallViewsScreen : public testing::PlanFixture {
protected:
    void openBowedRoom()
    {
        const ArcViewsDesk desk(-250.0);
        session.newProject("Ванная", 2700);
        session.project = desk.project;
        session.project.rooms[0].name = QString("Ванная комната гостевого санузла ").repeated(15).toStdString();
        ws.reset();
    }

    const model::Room& room() const { return session.project.rooms.front(); }

    /// The caption's whole text, read from its tip.
    QString caption()
    {
        render();
        for (const PlanView::TipArea& area : view->hoverTips)
            if (area.rect.contains(40, 20)) return area.text;
        return {};
    }
};

// The bowed wall's sheet is captioned with its number and its length along the arc, as its
// unrolled sheet is drawn; a straight wall's with its own length.
TEST_F(ArcWallViewsScreen, TheBowedWallsSheetGivesItsLengthAlongTheArc)
{
    openBowedRoom();
    const int bowed = room().niches.front().wall;
    view->setWall(bowed);
    const QString text = caption();
    const QString length = QString::fromStdString(desktop::groupedNumber(arcViewsBottomLength(geom::ccw(room().contour))));
    EXPECT_TRUE(text.endsWith(QString(" · Стена %1 · %2 мм").arg(room().wallNumber(bowed)).arg(length))) << text.toStdString();
}

// With a floor-plan wall or the column selected, the strip of all walls and a wall's sheet show no
// outline of it: its plan shape has no place where x runs along a wall and y up it.
TEST_F(ArcWallViewsScreen, APlanWallOrColumnSelectedDrawsNothingOverTheStripOrASheet)
{
    openBowedRoom();
    ASSERT_FALSE(session.project.floorPlan.columns.empty());
    const std::string roomId = room().id;
    const std::vector<desktop::Selection> picks{{8, roomId, {}, session.project.floorPlan.walls[0].id, -1},
                                                {10, {}, {}, session.project.floorPlan.columns[0].id, -1}};
    for (const bool strip : {true, false}) {
        view->setWall(room().niches.front().wall);
        view->setLineMode(strip);
        ws.select({});
        const QImage bare = render();
        for (const desktop::Selection& pick : picks) {
            SCOPED_TRACE(std::to_string(pick.kind) + (strip ? " on the strip" : " on the sheet"));
            ws.select(pick);
            const QImage shown = render();
            // Below the caption and the show-selection chip.
            const QRect drawing(0, 64, view->width(), view->height() - 64);
            EXPECT_EQ(testing::pixelDifference(bare.copy(drawing), shown.copy(drawing), 8).count, 0);
        }
    }
}

}  // namespace
}  // namespace qor::ui
