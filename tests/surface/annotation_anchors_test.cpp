// Annotation points following the model into plan, elevation and face views, and the report lines
// of points that cannot follow.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/catalog.h"
#include "model/room.h"
#include "surface/annotation_anchors.h"
#include "surface/face_list.h"

using namespace qor::model;
using qor::geom::Vec2;

namespace {

// A 4000 x 3000 room: wall 0 runs along y = 0 and is seen from (4000, 0) toward (0, 0); wall 1 along
// x = 4000 from (4000, 3000) down; wall 2 along y = 3000 from (0, 3000) to the right.
Room sampleRoom()
{
    Room room;
    room.id = "r1";
    room.contour = {{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}};
    room.height = 2700;
    // The door covers 500 to 1400 along the elevation of wall 0. That axis starts at (4000, 0) and
    // runs toward smaller x, so on the plan the same door lies between x = 3500 and x = 2600.
    Opening door;
    door.id = "o1";
    door.wall = 0;
    door.x = 500;
    door.w = 900;
    door.h = 2100;
    room.openings.push_back(door);
    // Covers 600 to 1000 along wall 1 and heights 1000 to 1600.
    Niche niche;
    niche.id = "n1";
    niche.wall = 1;
    niche.x = 600;
    niche.y = 1000;
    niche.w = 400;
    niche.h = 600;
    room.niches.push_back(niche);
    // Stands against wall 2 and reaches from height 100 to 100 + 1000 = 1100; both heights come
    // back as expected values.
    Solid box;
    box.id = "s1";
    box.footprint = {{3000, 2500}, {4000, 2500}, {4000, 3000}, {3000, 3000}};
    box.elevation = 100;
    box.height = 1000;
    room.solids.push_back(box);
    // Placed with its back on wall 2, 50 above the floor. Its asset name must equal the key in
    // sampleCatalog, or its front edge cannot be found.
    Object wc;
    wc.id = "b1";
    wc.asset = "wc";
    wc.pos = {2000, 3000, 50};
    room.objects.push_back(wc);
    return room;
}

Catalog sampleCatalog()
{
    Catalog catalog;
    Asset wc;
    wc.id = "wc";
    // The second size, 600, is the depth that carries the front edge from y = 3000 to y = 2400 on
    // the plan.
    wc.size = {400, 600, 800};
    catalog.assets["wc"] = wc;
    return catalog;
}

// Gathers the returned point and both out-parameters of resolveAnnotationAnchor, so an expectation
// can pick one of them in a single line.
struct Resolved {
    Vec2 at;
    bool ok = false;
    std::string reason;
};

// Takes the view as text and parses it on the way, which means a malformed view string goes
// through the same path as a good one. A null room stands for a deleted room, a null catalog for
// no catalog.
Resolved resolve(const AnnotationPoint& point, const std::string& view, const Room* room,
                 const Catalog* catalog = nullptr)
{
    Resolved r;
    r.at = resolveAnnotationAnchor(point, parseAnchorRef(view), room, catalog, r.ok, &r.reason);
    return r;
}

// Gives a model reference a last known position, the one that must be kept when the reference can
// no longer be followed.
AnnotationPoint stored(AnnotationPoint point, Vec2 at)
{
    point.at = at;
    return point;
}

Annotation chainOn(const std::string& view, std::vector<AnnotationPoint> points, std::string text = {})
{
    Annotation a;
    a.kind = AnnotationKind::Chain;
    a.view = view;
    a.points = std::move(points);
    a.text = std::move(text);
    return a;
}

}  // namespace

TEST(WallElevationAxis, ValidWallsAndDegenerateOnes)
{
    const Room room = sampleRoom();
    const WallFrame wall0 = wallElevationAxis(room, 0);
    EXPECT_TRUE(wall0.valid);
    // The axis starts at the wall's second contour point, because from inside the room wall 0 is
    // seen with corner 1 on the left.
    EXPECT_EQ(wall0.origin, (Vec2{4000, 0}));
    EXPECT_EQ(wall0.along, (Vec2{-1, 0}));
    EXPECT_EQ(wall0.length, 4000);
    // Four contour points give walls 0 to 3, so 4 and -1 are the nearest indices out of range on
    // either side.
    EXPECT_FALSE(wallElevationAxis(room, 4).valid);
    EXPECT_FALSE(wallElevationAxis(room, -1).valid);

    Room clockwise = room;
    clockwise.contour = {{0, 0}, {0, 3000}, {4000, 3000}, {4000, 0}};
    EXPECT_EQ(wallElevationAxis(clockwise, 0).origin, (Vec2{4000, 3000}));  // numbered on the ccw copy

    Room repeated = room;
    // Points 1 and 2 coincide, so wall 1 has no direction. The frame is marked invalid but still
    // carries the shared point as its origin, with a zero vector instead of a division by zero
    // length.
    repeated.contour = {{0, 0}, {4000, 0}, {4000, 0}, {4000, 3000}, {0, 3000}};
    const WallFrame flat = wallElevationAxis(repeated, 1);
    EXPECT_FALSE(flat.valid);
    EXPECT_EQ(flat.origin, (Vec2{4000, 0}));
    EXPECT_EQ(flat.along, (Vec2{0, 0}));
    EXPECT_EQ(flat.length, 0);

    Room line = room;
    // Two points enclose nothing, so the length is 0 even though they lie 1000 apart.
    line.contour = {{0, 0}, {1000, 0}};
    EXPECT_EQ(wallElevationAxis(line, 0).length, 0);
}

TEST(WallHeightAt, FollowsTheTopProfile)
{
    Room room = sampleRoom();
    EXPECT_EQ(wallHeightAt(room, 0, 1234), 2700);
    EXPECT_EQ(wallHeightAt(room, 9, 0), 2700);  // no profile: the room height
    // The heights belong to contour corners, but x is measured from the start of the elevation.
    // For wall 0 that is corner 1, so x = 0 gives 2500, the far end 2700 and the middle 2600.
    // Positions beyond either end, -50 and 9000, take the height of that end.
    room.cornerHeights = {2700, 2500, 2700, 2700};
    EXPECT_DOUBLE_EQ(wallHeightAt(room, 0, 0), 2500);
    EXPECT_DOUBLE_EQ(wallHeightAt(room, 0, 2000), 2600);
    EXPECT_DOUBLE_EQ(wallHeightAt(room, 0, -50), 2500);
    EXPECT_DOUBLE_EQ(wallHeightAt(room, 0, 9000), 2700);
}

// The item spans 100 to 500 across and 50 to 250 up. Codes 0 to 2 are left, right and middle at
// the bottom, 3 to 5 the same at the top, and 6 and 7 drop the left and right edges to y = 0.
// Codes outside that range, 8 and -1 here, fall back to the point of code 0.
TEST(ItemPartPoint, EveryPartCode)
{
    const std::vector<std::pair<int, Vec2>> parts = {
        {0, {100, 50}},  {1, {500, 50}},  {2, {300, 50}}, {3, {100, 250}}, {4, {500, 250}},
        {5, {300, 250}}, {6, {100, 0}},   {7, {500, 0}},  {8, {100, 50}},  {-1, {100, 50}},
    };
    for (const auto& [part, at] : parts) EXPECT_EQ(itemPartPoint(100, 50, 400, 200, part), at) << part;
}

TEST(ResolveAnchor, CornersOnPlanAndElevation)
{
    Room room = sampleRoom();
    EXPECT_EQ(resolve(cornerRef(2, 0), "plan:r1", &room).at, (Vec2{4000, 3000}));
    // Part 8 asks for the outer side of the corner. Both walls are offset outward by 100, and
    // their lines cross at (-100, -100).
    const Vec2 outer = resolve(cornerRef(0, 8), "plan:r1", &room).at;  // crossing of offset lines
    EXPECT_NEAR(outer.x, -100, 1e-6);
    EXPECT_NEAR(outer.y, -100, 1e-6);
    // Corner 1 is the start of this elevation and corner 0 its end, hence x = 0 and x = 4000. Part
    // 0 takes the bottom of the corner, part 1 the top.
    EXPECT_EQ(resolve(cornerRef(1, 0), "wall:r1:0", &room).at, (Vec2{0, 0}));
    EXPECT_EQ(resolve(cornerRef(0, 1), "wall:r1:0", &room).at, (Vec2{4000, 2700}));

    // Wall 0 ends at corners 0 and 1, so corner 2 has no place in this view although it still
    // exists in the room. The stored position is handed back unchanged, and the message counts
    // corners from 1.
    const Resolved offWall = resolve(stored(cornerRef(2, 0), {7, 7}), "wall:r1:0", &room);
    EXPECT_FALSE(offWall.ok);
    EXPECT_EQ(offWall.at, (Vec2{7, 7}));
    EXPECT_EQ(offWall.reason, "угол 3 не на этой стене");
    EXPECT_EQ(resolve(cornerRef(4, 0), "plan:r1", &room).reason, "угол 5 помещения удалён");
    // An index below zero is treated like one past the end, before the question of which wall it
    // is on.
    EXPECT_EQ(resolve(cornerRef(-1, 0), "wall:r1:0", &room).reason, "угол 0 помещения удалён");

    room.cornerHeights = {2700, 2500, 2700, 2700};  // a sloped top
    EXPECT_DOUBLE_EQ(resolve(cornerRef(1, 1), "wall:r1:0", &room).at.y, 2500);

    // The outer outline loses the repeated point, so the outer corner falls back to the contour.
    room.contour = {{0, 0}, {4000, 0}, {4000, 0}, {4000, 3000}, {0, 3000}};
    EXPECT_EQ(resolve(cornerRef(0, 8), "plan:r1", &room).at, (Vec2{0, 0}));
    // Contour points 1 and 2 now coincide. Wall 1 has no length, and its elevation counts as
    // deleted although the index is in range.
    EXPECT_EQ(resolve(cornerRef(1, 0), "wall:r1:1", &room).reason, "стена удалена");
}

TEST(ResolveAnchor, FaceVertices)
{
    const Room room = sampleRoom();
    const std::vector<Surface> faces = surfacesOf(room);
    // The part of the view string after the room id is the face key, so the reference must be
    // compared with the outline of the face having that very key.
    const auto wall = std::find_if(faces.begin(), faces.end(), [](const Surface& f) { return f.key == "wall:0"; });
    ASSERT_NE(wall, faces.end());
    // In a face view the index counts vertices of the face outline, not corners of the room.
    EXPECT_EQ(resolve(cornerRef(2, 0), "surface:r1:wall:0", &room).at, wall->outline[2]);
    EXPECT_EQ(resolve(cornerRef(9, 0), "surface:r1:wall:0", &room).reason, "вершина 10 грани удалена");
    EXPECT_EQ(resolve(cornerRef(0, 0), "surface:r1:wall:7", &room).reason, "грань удалена");
    // References to items are refused in face views even when the item sits on that very wall, as
    // the door does here.
    EXPECT_EQ(resolve(openingRef("o1", 0), "surface:r1:wall:0", &room).reason, "проём — не на этом виде");
    EXPECT_EQ(resolve(nicheRef("n1", 0), "surface:r1:wall:1", &room).reason, "ниша — не на этом виде");
    EXPECT_EQ(resolve(solidRef("s1", 0, 0), "surface:r1:wall:1", &room).reason, "короб — не на этом виде");
    EXPECT_EQ(resolve(objectRef("b1", 0), "surface:r1:floor", &room).reason, "изделие — не на этом виде");
}

TEST(ResolveAnchor, OpeningsAndNichesFollowTheirWall)
{
    Room room = sampleRoom();
    // Part 4 is the top right: 500 + 900 = 1400 across, 2100 up.
    EXPECT_EQ(resolve(openingRef("o1", 4), "wall:r1:0", &room).at, (Vec2{1400, 2100}));
    // The right edge is 1400 along an axis that starts at (4000, 0) and runs left, so the plan
    // shows it at 4000 - 1400 = 2600.
    EXPECT_EQ(resolve(openingRef("o1", 1), "plan:r1", &room).at, (Vec2{2600, 0}));
    EXPECT_EQ(resolve(nicheRef("n1", 5), "wall:r1:1", &room).at, (Vec2{800, 1600}));

    // A niche moved to wall 2 stays on the old elevation but follows on the plan.
    room.niches[0].wall = 2;
    const Resolved old = resolve(stored(nicheRef("n1", 0), {600, 1000}), "wall:r1:1", &room);
    EXPECT_FALSE(old.ok);
    EXPECT_EQ(old.at, (Vec2{600, 1000}));
    EXPECT_EQ(old.reason, "ниша перенесена на другую стену");
    // Wall 2 starts at (0, 3000) and runs right, so the unchanged offset of 600 now lands on (600,
    // 3000).
    EXPECT_EQ(resolve(nicheRef("n1", 0), "plan:r1", &room).at, (Vec2{600, 3000}));
    EXPECT_EQ(resolve(openingRef("o9", 0), "wall:r1:0", &room).reason, "проём удалён");

    room.niches[0].wall = 7;
    EXPECT_EQ(resolve(nicheRef("n1", 0), "plan:r1", &room).reason, "ниша на несуществующей стене");
    room.openings.push_back(room.openings[0]);
    room.openings.back().wall = 9;  // the later of two items with one id is the one that counts
    EXPECT_EQ(resolve(openingRef("o1", 0), "plan:r1", &room).reason, "проём на несуществующей стене");
    // On an elevation the wall index is merely compared with the view's own, so a wall that does
    // not exist reads as a move. On the plan the wall itself is needed, and its absence is what
    // gets reported.
    EXPECT_EQ(resolve(openingRef("o1", 0), "wall:r1:0", &room).reason, "проём перенесён на другую стену");
}

TEST(ResolveAnchor, SolidsAndObjects)
{
    const Room room = sampleRoom();
    const Catalog catalog = sampleCatalog();
    EXPECT_EQ(resolve(solidRef("s1", 1, 0), "plan:r1", &room).at, (Vec2{4000, 2500}));
    // Vertex 0 at (3000, 2500) is projected onto wall 2, which drops its distance from the wall
    // and leaves x = 3000. The last argument picks the top at 1100 or, when 0, the base at 100.
    EXPECT_EQ(resolve(solidRef("s1", 0, 1), "wall:r1:2", &room).at, (Vec2{3000, 1100}));
    EXPECT_EQ(resolve(solidRef("s1", 0, 0), "wall:r1:2", &room).at, (Vec2{3000, 100}));
    EXPECT_EQ(resolve(solidRef("s1", 4, 0), "plan:r1", &room).reason, "вершина 5 короба удалена");
    EXPECT_EQ(resolve(solidRef("s9", 0, 0), "plan:r1", &room).reason, "короб удалён");

    EXPECT_EQ(resolve(objectRef("b1", 1), "plan:r1", &room, &catalog).at, (Vec2{2000, 2400}));
    // The front edge differs from the back only in depth, which an elevation does not show, so x
    // stays 2000 and the height is that of the object's position.
    EXPECT_EQ(resolve(objectRef("b1", 1), "wall:r1:2", &room, &catalog).at, (Vec2{2000, 50}));
    // The object's own position needs no asset, so a missing catalog is no loss here.
    EXPECT_EQ(resolve(objectRef("b1", 0), "plan:r1", &room).at, (Vec2{2000, 3000}));
    EXPECT_EQ(resolve(objectRef("b9", 0), "plan:r1", &room).reason, "изделие удалено");

    // Without the asset the front edge is unknown: a placed point stays, an unplaced one takes the
    // object's position, and both are reported.
    const Catalog empty;
    // A catalog without the asset and no catalog at all lead to different messages, this one and
    // the one for the unplaced point below.
    const Resolved kept = resolve(stored(objectRef("b1", 1), {7, 8}), "plan:r1", &room, &empty);
    EXPECT_EQ(kept.at, (Vec2{7, 8}));
    EXPECT_FALSE(kept.ok);
    EXPECT_EQ(kept.reason, "изделия нет в каталоге — передняя кромка неизвестна");
    const Resolved unplaced = resolve(objectRef("b1", 1), "plan:r1", &room);
    EXPECT_EQ(unplaced.at, (Vec2{2000, 3000}));
    EXPECT_FALSE(unplaced.ok);
    EXPECT_EQ(unplaced.reason, "нет каталога — передняя кромка изделия неизвестна");
}

TEST(ResolveAnchor, ViewsWithoutARoom)
{
    const Room room = sampleRoom();
    // A sheet shows no room, so a model reference there cannot be followed even though a room is
    // passed in. An unreadable view string gives the same reason, while a room view with a null
    // room says that the room was deleted.
    const Resolved sheet = resolve(stored(cornerRef(0, 0), {3, 4}), "sheet:2", &room);
    EXPECT_FALSE(sheet.ok);
    EXPECT_EQ(sheet.at, (Vec2{3, 4}));
    EXPECT_EQ(sheet.reason, "ссылка на модель вне вида помещения");
    EXPECT_EQ(resolve(cornerRef(0, 0), "bogus", &room).reason, "ссылка на модель вне вида помещения");
    EXPECT_EQ(resolve(cornerRef(0, 0), "plan:r1", nullptr).reason, "помещение удалено");
    // A free point is never reported.
    for (const char* view : {"sheet:2", "plan:r1", "bogus"}) {
        const Resolved free = resolve(freeAnchorRef({5, 6}), view, nullptr);
        EXPECT_TRUE(free.ok) << view;
        EXPECT_EQ(free.at, (Vec2{5, 6})) << view;
    }
    bool ok = false;
    // The reason pointer may be left out; the loss is then told through ok alone.
    EXPECT_EQ(resolveAnnotationAnchor(cornerRef(0, 0), parseAnchorRef("plan:r1"), nullptr, nullptr, ok),
              (Vec2{0, 0}));
    EXPECT_FALSE(ok);
}

TEST(ReportAnchorLoss, DeletedOpeningKeepsPointsUntilItComesBack)
{
    Room room = sampleRoom();
    const Annotation chain = chainOn("wall:r1:0", {cornerRef(1, 1), openingRef("o1", 3), openingRef("o1", 4)});
    std::vector<std::string> report;
    // Returns a copy with positions brought up to date while the references stay as they were. The
    // opening's points had no stored position until now; this pass gives them the one they fall
    // back on later.
    Annotation shown = reportAnchorLoss(chain, &room, nullptr, &report);
    EXPECT_TRUE(report.empty());
    EXPECT_EQ(shown.points[1].at, (Vec2{500, 2100}));
    EXPECT_EQ(shown.points[1].ref, chain.points[1].ref);

    const Room before = room;
    room.openings.clear();
    // Starts from shown, not chain, because shown carries the resolved positions that must
    // survive. The corner is still found at the same place, so the three points compare equal.
    const Annotation lost = reportAnchorLoss(shown, &room, nullptr, &report);
    EXPECT_EQ(lost.points, shown.points);
    // One line for each lost point: both edges of the door are gone, and the equal messages are
    // not merged.
    EXPECT_EQ(report, (std::vector<std::string>(
                          2, "Цепочка размеров: проём удалён — оставлено по прежним координатам")));

    room = before;  // undo
    room.openings[0].x = 800;
    // The reference was kept through the loss, so the returned door is found by its id and the
    // point moves to its new x of 800 instead of staying at 500.
    EXPECT_EQ(reportAnchorLoss(lost, &room, nullptr).points[1].at, (Vec2{800, 2100}));
}

TEST(ReportAnchorLoss, LabelUsesTheFirstLineOfTheText)
{
    const Room room = sampleRoom();
    std::vector<std::string> report;
    // Corner index 3 is corner 4 in the message and does not touch wall 0. The label must stop at
    // the line break, or one report entry would spread over two lines.
    reportAnchorLoss(chainOn("wall:r1:0", {cornerRef(3, 0)}, "Фартук\nвторая строка"), &room, nullptr, &report);
    EXPECT_EQ(report, (std::vector<std::string>{
                          "Цепочка размеров «Фартук»: угол 4 не на этой стене — оставлено по прежним координатам"}));
}
