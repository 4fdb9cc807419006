/*
 * Checks the items mounted on walls, from their defaults and titles through the holes they need to
 * the messages about bad placement. A hole goes through several steps: the item gives a diameter
 * and a circle outline, addWallItemHoles puts it into the surface finish as a cut-out inset,
 * resolveSurface lays the tiles around it, and relaxHoleCuts then clears the narrow flag from
 * pieces that only a hole has cut. The last step knows holes by the \"hole:\" prefix that
 * addWallItemHoles gives their ids, so the two have to agree on it.
 */
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "surface/wall_items.h"
#include "wall_items_fixture.h"

using namespace qor;
using model::OutletLine;
using model::WallItem;
using model::WallItemKind;

namespace {

// The name stays empty, so messages call the item by the title of its kind. A holeD of 0 leaves
// the hole size to the kind.
WallItem item(const std::string& id, WallItemKind kind, int wall, std::array<double, 4> rect, double holeD = 0)
{
    WallItem w;
    w.id = id;
    w.kind = kind;
    w.wall = wall;
    w.rect = rect;
    w.holeD = holeD;
    return w;
}

model::Room wallItemsRoom(std::vector<WallItem> items) { return model::test::wallItemsRoom(std::move(items)); }

// The outline has the same size for any key, so a test that needs another wall width replaces it.
model::Surface face(const std::string& key, model::SurfaceKind kind)
{
    model::Surface f;
    f.key = key;
    f.kind = kind;
    f.outline = geom::rect(0, 0, 3000, 2700);
    return f;
}

// A piece of a 200 × 200 tile at (0, 0) with the given laid area, flagged narrow.
layout::LaidTile narrowPiece(double area)
{
    layout::LaidTile piece;
    piece.outline = geom::rect(0, 0, 200, 200);
    piece.fullArea = 40000;
    piece.area = area;
    piece.narrow = true;
    piece.minWidth = 30;
    // The bounds are 180 high, unlike the 200 of the outline and the 30 of minWidth, so a test can
    // tell which of them a relaxed piece takes its width from.
    piece.bounds = geom::Box{0, 0, 200, 180};
    return piece;
}

// The socket rect is built around the wanted centre, so the outline comes from the same function
// that shapes real holes. The id is passed in whole, prefix included.
model::Inset hole(const std::string& id, geom::Vec2 centre, double d)
{
    WallItem w = item("x", WallItemKind::Socket, 0, {centre.x - 10, centre.y - 10, 20, 20}, d);
    return {id, "", model::InsetKind::Cutout, model::wallItemHoleOutline(w), ""};
}

}  // namespace

TEST(WallItemVocabulary, DefaultsAndTitlesPerKind)
{
    const struct {
        WallItemKind kind;
        const char* title;
        std::array<double, 4> rect;
        double depth;
        bool cabinet;
    } cases[] = {
        {WallItemKind::BaseCabinet, "Шкаф нижний", {0, 0, 600, 900}, 600, true},
        {WallItemKind::WallCabinet, "Шкаф верхний", {0, 1500, 600, 720}, 320, true},
        {WallItemKind::Socket, "Розетка", {0, 1060, 80, 80}, 0, false},
        {WallItemKind::Switch, "Выключатель", {0, 860, 80, 80}, 0, false},
        {WallItemKind::Water, "Вывод воды", {0, 470, 60, 60}, 0, false},
    };
    for (const auto& c : cases) {
        // The kind alone decides the defaults. The id stays empty and the wall is 0, so whoever
        // adds the item to a room has to fill them in.
        const WallItem w = model::wallItemDefaults(c.kind);
        EXPECT_EQ(w.name, c.title);
        EXPECT_EQ(model::wallItemKindTitle(c.kind), c.title);
        EXPECT_EQ(w.rect, c.rect) << c.title;
        EXPECT_EQ(w.depth, c.depth) << c.title;
        EXPECT_EQ(model::isCabinetWallItemKind(c.kind), c.cabinet) << c.title;
        EXPECT_EQ(w.kind, c.kind);
        EXPECT_TRUE(w.id.empty());
        EXPECT_EQ(w.wall, 0);
        EXPECT_EQ(w.holeD, 0);
        EXPECT_EQ(w.line, OutletLine::None);
    }
    // Values outside the enumeration read as a socket's title and as no line.
    EXPECT_EQ(model::wallItemKindTitle(static_cast<WallItemKind>(9)), "Розетка");
    // A kind outside the enumeration takes a socket's title but does not count as a cabinet, so it
    // takes no part in the overlap checks.
    EXPECT_FALSE(model::isCabinetWallItemKind(static_cast<WallItemKind>(-1)));
    EXPECT_EQ(model::outletTitle(OutletLine::None), "Вывод воды");
    EXPECT_EQ(model::outletTitle(OutletLine::Cold), "ХВС");
    EXPECT_EQ(model::outletTitle(OutletLine::Hot), "ГВС");
    EXPECT_EQ(model::outletTitle(OutletLine::Sewer), "Канализация");
    EXPECT_EQ(model::outletTitle(static_cast<OutletLine>(4)), "Вывод воды");
}

TEST(WallItemHoles, DiameterByKindAndOwnSize)
{
    // A positive size of the item's own wins over the kind's; 0 and negative values fall back to
    // it. Cabinets have no hole even with a size of 50, and an unknown kind is treated like a
    // socket.
    const struct {
        WallItemKind kind;
        double holeD;
        double expected;
    } cases[] = {
        {WallItemKind::Socket, 0, 68},       {WallItemKind::Switch, -5, 68},    {WallItemKind::Water, 0, 40},
        {WallItemKind::Socket, 55, 55},      {WallItemKind::BaseCabinet, 50, 0}, {WallItemKind::WallCabinet, 0, 0},
        {static_cast<WallItemKind>(7), 0, 68},
    };
    for (const auto& c : cases)
        EXPECT_EQ(model::wallItemHoleDiameter(item("a", c.kind, 0, {0, 0, 80, 80}, c.holeD)), c.expected)
            << static_cast<int>(c.kind) << " " << c.holeD;
}

TEST(WallItemHoles, ProtrusionByKindAndOwnDepth)
{
    // The rule matches the one for diameters: a positive depth of the item's own is used as it is,
    // otherwise the kind decides. Cabinets give 0 whatever their depth.
    const struct {
        WallItemKind kind;
        double depth;
        double expected;
    } cases[] = {
        {WallItemKind::Socket, 0, 68},         {WallItemKind::Switch, 0, 68},      {WallItemKind::Water, 0, 40},
        {WallItemKind::Water, 25, 25},         {WallItemKind::Socket, -3, 68},     {WallItemKind::BaseCabinet, 560, 0},
        {WallItemKind::WallCabinet, 300, 0},
    };
    for (const auto& c : cases) {
        model::WallItem it = item("a", c.kind, 0, {0, 0, 80, 80}, 0);
        it.depth = c.depth;
        EXPECT_EQ(model::wallItemProtrusion(it), c.expected) << static_cast<int>(c.kind) << " " << c.depth;
    }
}

// 24 points on the circle around the rect's centre, counter-clockwise from the +x side.
TEST(WallItemHoles, OutlineIsCircleAroundRectCentre)
{
    // The rect is not square, so the centre (100 + 40, 1000 + 30) = (140, 1030) shows both halves
    // being used. With a socket's radius of 34 the first point lies at x = 174.
    const geom::Polygon outline = model::wallItemHoleOutline(item("a", WallItemKind::Socket, 0, {100, 1000, 80, 60}));
    ASSERT_EQ(outline.size(), 24u);
    EXPECT_NEAR(outline[0].x, 174, 1e-9);
    EXPECT_NEAR(outline[0].y, 1030, 1e-9);
    // Six of 24 points make a quarter turn, which puts this one straight above the centre at 1030
    // + 34 = 1064.
    EXPECT_NEAR(outline[6].x, 140, 1e-9);
    EXPECT_NEAR(outline[6].y, 1064, 1e-9);
    for (const geom::Vec2 p : outline) EXPECT_NEAR(std::hypot(p.x - 140, p.y - 1030), 34, 1e-9);
    // A positive signed area confirms the counter-clockwise direction, which the distances alone
    // would not show.
    EXPECT_GT(geom::signedArea(outline), 0);
    EXPECT_TRUE(model::wallItemHoleOutline(item("c", WallItemKind::BaseCabinet, 0, {0, 0, 600, 900}, 50)).empty());
}

TEST(WallItemHoles, WallHolesInRoomOrderWithoutCabinets)
{
    const model::Room r = wallItemsRoom({item("s1", WallItemKind::Socket, 1, {0, 0, 80, 80}),
                                item("c", WallItemKind::BaseCabinet, 1, {0, 0, 600, 900}),
                                item("other", WallItemKind::Socket, 0, {0, 0, 80, 80}),
                                item("w1", WallItemKind::Water, 1, {500, 400, 60, 60})});
    const std::vector<model::WallItemHole> holes = model::wallItemHoles(r, 1);
    // The cabinet on the same wall and the socket on another one are left out, and the two that
    // remain keep the order of the room's list.
    ASSERT_EQ(holes.size(), 2u);
    EXPECT_EQ(holes[0].id, "s1");
    EXPECT_EQ(holes[1].id, "w1");
    EXPECT_EQ(holes[1].outline, model::wallItemHoleOutline(r.wallItems[3]));
    // A wall number that matches no item, negative or past the end, gives an empty list and no
    // failure.
    EXPECT_TRUE(model::wallItemHoles(r, 5).empty());
    EXPECT_TRUE(model::wallItemHoles(r, -1).empty());
}

TEST(WallItemHoles, WallFaceGetsCutoutInsetsNamedByItem)
{
    // Two items share the id s1 on different walls. The outline has to come from the one on wall
    // 1, while the name is looked up by id.
    model::Room r = wallItemsRoom({item("s1", WallItemKind::Socket, 1, {0, 0, 80, 80}),
                          item("s2", WallItemKind::Switch, 0, {0, 0, 80, 80}),
                          item("s1", WallItemKind::Water, 2, {0, 0, 60, 60})});
    r.wallItems[0].name = "У зеркала";
    r.wallItems[2].name = "Последний";

    model::SurfaceFinish finish;
    // An inset already in the finish must survive and stay in front, because the holes are
    // appended.
    finish.insets.push_back({"decor", "Декор", model::InsetKind::Decor, geom::rect(0, 0, 10, 10), "d"});
    model::addWallItemHoles(r, face("wall:1", model::SurfaceKind::Wall), finish);
    ASSERT_EQ(finish.insets.size(), 2u);
    const model::Inset& inset = finish.insets[1];
    EXPECT_EQ(inset.id, "hole:s1");
    // Of two items with one id, the name comes from the last.
    EXPECT_EQ(inset.name, "Последний");
    EXPECT_EQ(inset.kind, model::InsetKind::Cutout);
    EXPECT_EQ(inset.polygon, model::wallItemHoleOutline(r.wallItems[0]));
    EXPECT_TRUE(inset.sku.empty());

    // Leading digits with an optional sign give the wall; anything else gives none.
    const struct {
        const char* key;
        model::SurfaceKind kind;
        std::size_t added;
    } cases[] = {
        {"wall:0", model::SurfaceKind::Wall, 1},   {"wall:+0", model::SurfaceKind::Wall, 1},
        {"wall:1:x", model::SurfaceKind::Wall, 1}, {"wall:", model::SurfaceKind::Wall, 0},
        {"wall:7", model::SurfaceKind::Wall, 0},   {"floor", model::SurfaceKind::Floor, 0},
        {"wall:0", model::SurfaceKind::Floor, 0},  {"niche:n:back", model::SurfaceKind::Wall, 0},
    };
    // Wall 0 does hold a switch, so \"wall:\" without digits must not read as wall 0, or it would
    // add a hole. The face kind and the key prefix both have to fit: either one alone adds
    // nothing.
    for (const auto& c : cases) {
        model::SurfaceFinish f;
        model::addWallItemHoles(r, face(c.key, c.kind), f);
        EXPECT_EQ(f.insets.size(), c.added) << c.key;
    }
    model::SurfaceFinish untouched;
    model::addWallItemHoles(wallItemsRoom({}), face("wall:0", model::SurfaceKind::Wall), untouched);
    EXPECT_TRUE(untouched.insets.empty());
}

// A cut piece whose missing area is all hole becomes a whole tile with a hole; anything else stays.
TEST(WallItemHoles, RelaxesOnlyPiecesCutByHolesAlone)
{
    model::SurfaceFinish finish;
    finish.insets.push_back(hole("hole:s", {100, 100}, 68));
    // The area is that of the 24-sided polygon, about 3590, and not of the circle, about 3632. The
    // pieces below subtract the same value, so the first one misses exactly the hole.
    const double holeArea = geom::absArea(finish.insets[0].polygon);

    model::LaidFinish laid;
    // The first piece misses only the hole and the second another 10000 on top. The third misses
    // just 0.5, and the next line moves it to x = 400, away from the hole, which ends at 134.
    laid.layout.main.pieces = {narrowPiece(40000 - holeArea), narrowPiece(30000 - holeArea), narrowPiece(39999.5)};
    laid.layout.main.pieces[2].outline = geom::rect(400, 0, 200, 200);
    // The counter is set by hand to match the three flagged pieces; relaxHoleCuts has to lower it
    // along with the flags.
    laid.layout.main.narrow = 3;
    // A region keeps its own pieces and its own counter, so both are checked apart from the main
    // layout.
    laid.layout.regions.resize(1);
    laid.layout.regions[0].result.pieces = {narrowPiece(40000 - holeArea)};
    laid.layout.regions[0].result.narrow = 1;

    model::relaxHoleCuts(finish, laid);
    const std::vector<layout::LaidTile>& main = laid.layout.main.pieces;
    EXPECT_FALSE(main[0].narrow);
    // The new width is the smaller side of the piece's bounds, 200 × 180.
    EXPECT_EQ(main[0].minWidth, 180);
    EXPECT_TRUE(main[1].narrow);  // the face edge cuts it as well
    EXPECT_TRUE(main[2].narrow);  // nowhere near the hole
    EXPECT_EQ(laid.layout.main.narrow, 2);
    EXPECT_FALSE(laid.layout.regions[0].result.pieces[0].narrow);
    EXPECT_EQ(laid.layout.regions[0].result.narrow, 0);

    // Only cut-out insets named "hole:" count as holes.
    for (model::Inset other : {hole("user", {100, 100}, 68), hole("hole:s", {100, 100}, 68)}) {
        // Each of the two insets breaks one condition: \"user\" is a cut-out without the prefix,
        // and \"hole:s\" has the prefix but not the kind.
        if (other.id == "hole:s") other.kind = model::InsetKind::Empty;
        model::SurfaceFinish f;
        f.insets.push_back(other);
        model::LaidFinish l;
        l.layout.main.pieces = {narrowPiece(40000 - holeArea)};
        l.layout.main.narrow = 1;
        model::relaxHoleCuts(f, l);
        EXPECT_TRUE(l.layout.main.pieces[0].narrow) << other.id;
        EXPECT_EQ(l.layout.main.narrow, 1);
    }
}

// Laid for real with 200 mm tiles: a socket hole on the joint between two tiles bites a notch out
// of each, which the engine flags as two narrow cuts. Alone each is a whole tile with a hole; the
// one the face edge cuts as well stays narrow.
TEST(WallItemHoles, SocketOnTileJointIsNoNarrowCut)
{
    // On the 600 mm face the joint at 200 lies between two whole tiles, so both are relaxed. On
    // the 560 mm face the tile right of the joint at 400 is cut to 160 by the edge as well, so one
    // stays narrow.
    const struct {
        double faceWidth;
        double holeX;  // centre, on the joint between two tiles
        std::int32_t narrowAfter;
    } cases[] = {{600, 200, 0}, {560, 400, 1}};
    for (const auto& c : cases) {
        // The rect puts the centre at (holeX, 300), halfway up the tile row from 200 to 400, so
        // the hole meets the vertical joint and no horizontal one.
        const model::Room r = wallItemsRoom({item("s", WallItemKind::Socket, 0, {c.holeX - 40, 260, 80, 80})});
        model::Surface wall = face("wall:0", model::SurfaceKind::Wall);
        wall.outline = geom::rect(0, 0, c.faceWidth, 600);
        model::SurfaceFinish finish;
        finish.params.tileL = 200;
        finish.params.tileW = 200;
        finish.params.joint = 0;
        // The joints have to fall at 200 and 400 from the face's corner. An automatic start could
        // shift the grid and move them away from the hole.
        finish.autoStart = false;
        model::addWallItemHoles(r, wall, finish);

        model::LaidFinish laid = model::resolveSurface(wall, finish, model::Catalog{});
        ASSERT_TRUE(laid.layout.error.empty()) << laid.layout.error;
        // Unless the layout flags both pieces first, the count after relaxing would prove nothing,
        // so the test stops here.
        ASSERT_EQ(laid.layout.main.narrow, 2) << c.holeX;
        const std::int32_t cut = laid.layout.main.cut;
        model::relaxHoleCuts(finish, laid);
        EXPECT_EQ(laid.layout.main.narrow, c.narrowAfter) << c.holeX;
        EXPECT_EQ(laid.layout.main.cut, cut);  // still cut pieces
    }
}

TEST(WallItemCheck, PlacementMessages)
{
    // The right edge is at 2920.6 + 80 = 3000.6, just past the 0.5 mm allowed beyond the wall's
    // 3000. The item \"end\" at 3000.4 and 2700.4 stays inside the slack on both axes and gives no
    // message.
    WallItem named = item("a", WallItemKind::Socket, 0, {2920.6, 100, 80, 80});
    named.name = "Фен";
    const model::Room r = wallItemsRoom({
        item("ok", WallItemKind::Socket, 0, {-0.4, 0, 80, 80}),
        item("end", WallItemKind::Socket, 0, {2920.4, 2620.4, 80, 80}),
        named,
        item("low", WallItemKind::Switch, 1, {100, -0.6, 80, 80}),
        item("gone", WallItemKind::Socket, 7, {0, 0, 80, 80}),
        item("neg", WallItemKind::Water, -1, {0, 0, 60, 60}),
    });
    // Messages follow the order of the items and show the wall number counted from 1, so wall 7
    // reads as 8 and wall −1 as 0.
    const std::vector<std::string> expected{
        "«Фен» выходит за стену 1 (3000 × 2700 мм)",
        "«Выключатель» выходит за стену 2 (2000 × 2700 мм)",
        "«Розетка»: стены 8 нет — перенесите на другую стену",
        "«Вывод воды»: стены 0 нет — перенесите на другую стену",
    };
    EXPECT_EQ(model::checkWallItems(r), expected);
}

// Only cabinets on one wall are tested against each other: 0.6 mm of overlap is reported, 0.4 mm is
// not. Unnamed cabinets are named by their kind's title, never by empty quotes.
TEST(WallItemCheck, OverlappingCabinets)
{
    // With x from 0 to 600 it meets c5, which starts at 599.4, so a named and an unnamed cabinet
    // share one message.
    WallItem named = item("c3", WallItemKind::BaseCabinet, 1, {0, 0, 600, 900});
    named.name = "Мойка";
    // On wall 0, c1 ends at 600 and c2 starts at 599.4, which is reported; c2 ends at 1199.4 and
    // c4 starts at 1199.0, which is not. The two sockets overlap widely but are no cabinets, and
    // c6 ends at 900, well below the wall cabinets at 1500.
    const model::Room r = wallItemsRoom({
        item("s1", WallItemKind::Socket, 0, {100, 100, 80, 80}),
        item("s2", WallItemKind::Socket, 0, {120, 120, 80, 80}),
        item("c1", WallItemKind::WallCabinet, 0, {0, 1500, 600, 720}),
        item("c2", WallItemKind::WallCabinet, 0, {599.4, 1500, 600, 720}),
        item("c4", WallItemKind::WallCabinet, 0, {1199.0, 1500, 600, 720}),
        named,
        item("c5", WallItemKind::BaseCabinet, 1, {599.4, 0, 600, 900}),
        item("c6", WallItemKind::BaseCabinet, 0, {599.4, 0, 600, 900}),
    });
    // The pairs come in the order of their first item, so c1 with c2 precedes the pair on wall 1.
    const std::vector<std::string> expected{
        "«Шкаф верхний» и «Шкаф верхний» на стене 1 пересекаются — разведите их",
        "«Мойка» и «Шкаф нижний» на стене 2 пересекаются — разведите их",
    };
    EXPECT_EQ(model::checkWallItems(r), expected);
}
