/*
 * Checks the line drawings that stand for objects on the floor plan: which strokes each kind gets,
 * in what order, and where their points lie. Most tests build an asset and an unturned object from
 * a kind, width and depth, then measure the returned strokes. In that local frame x is centred on
 * the object, the back lies on y = 0 and the front on y = -depth. The last tests install a model
 * outline source, which is state shared by the whole process, and check when it replaces the
 * built-in drawing.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/asset.h"
#include "model/object.h"
#include "room/asset_outline.h"
#include "room/object_geometry.h"
#include "surface/plan_symbols.h"

using namespace qor::model;
using qor::geom::Vec2;

namespace {

Asset assetOf(const std::string& kind, double w, double d)
{
    Asset a;
    a.id = "a." + kind;
    a.kind = kind;
    a.size = {w, d, 800};
    return a;
}

// An unturned object at the room origin: room coordinates equal the symbol's local frame.
Object objectOf(const Asset& asset)
{
    // Size is left unset as well, so the asset's size decides the drawing unless a test sets the
    // object's own.
    Object o;
    o.id = "o";
    o.asset = asset.id;
    return o;
}

struct Extent {
    // Starts inside out, so the first point sets all four limits; a stroke without points would
    // stay inverted.
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
};

Extent extentOf(const SymbolStroke& s)
{
    Extent e;
    for (const Vec2 p : s.points)
        e.x0 = std::min(e.x0, p.x), e.y0 = std::min(e.y0, p.y), e.x1 = std::max(e.x1, p.x), e.y1 = std::max(e.y1, p.y);
    return e;
}

// The average of the vertices, which is the centre for a circle sampled at even steps. The stroke
// must have at least one point.
Vec2 meanOf(const SymbolStroke& s)
{
    Vec2 sum;
    for (const Vec2 p : s.points) sum = sum + p;
    return sum * (1.0 / s.points.size());
}

std::vector<SymbolStroke> symbolOf(const std::string& kind, double w, double d)
{
    const Asset a = assetOf(kind, w, d);
    return objectPlanSymbol(objectOf(a), a);
}

}  // namespace

TEST(HasOwnPlanSymbol, ExactKindsOnly)
{
    for (const char* kind : {"toilet", "bidet", "basin", "vanity", "bath", "shower_tray", "washer", "dryer", "radiator",
                             "drain", "mixer", "furniture"})
        EXPECT_TRUE(hasOwnPlanSymbol(kind)) << kind;
    // Matching is by whole string: case and a trailing space count. A kind refused here can still
    // be drawn, as the mirror in SymbolsByKind gets a plain box.
    for (const char* kind : {"mirror", "Toilet", "", "toilet "}) EXPECT_FALSE(hasOwnPlanSymbol(kind)) << kind;
}

TEST(ObjectPlanSymbol, NoSizeNoSymbol)
{
    EXPECT_TRUE(symbolOf("toilet", 0, 600).empty());
    EXPECT_TRUE(symbolOf("bath", 1700, 0).empty());
    // The object's own size stands in for a missing asset size.
    const Asset a = assetOf("bath", 0, 0);
    // Width and depth come from the object here; its zero height does not matter to a plan
    // drawing.
    Object o = objectOf(a);
    o.size = {1700, 700, 0};
    EXPECT_EQ(objectPlanSymbol(o, a).size(), 3u);
}

TEST(ObjectPlanSymbol, ToiletCisternDepthIsClamped)
{
    // At depth 400 the cistern takes 22 %, which is 88. The same share would give 44 at depth 200
    // and 220 at depth 1000, so those are held at 60 and 180.
    for (const auto& [depth, cistern] : {std::pair{400.0, 88.0}, {200.0, 60.0}, {1000.0, 180.0}}) {
        const std::vector<SymbolStroke> s = symbolOf("toilet", 400, depth);
        ASSERT_EQ(s.size(), 3u);
        EXPECT_TRUE(s[0].closed && s[0].outline);
        EXPECT_NEAR(extentOf(s[0]).y0, -cistern, 1e-9) << depth;
        EXPECT_NEAR(extentOf(s[0]).x1, 180, 1e-9);
        // The bowl fills the depth in front of the cistern; the seat is a thin line inside it.
        EXPECT_NEAR(extentOf(s[1]).y0, -depth, 1e-9);
        EXPECT_NEAR(extentOf(s[1]).y1, -cistern, 1e-9);
        EXPECT_EQ(s[1].points.size(), 48u);
        EXPECT_FALSE(s[2].outline);
    }
}

TEST(ObjectPlanSymbol, BathRimCornersAndDrain)
{
    const std::vector<SymbolStroke> s = symbolOf("bath", 1700, 700);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_TRUE(s[0].outline);
    const SymbolStroke& rim = s[1];
    EXPECT_FALSE(rim.outline);
    EXPECT_TRUE(rim.closed);
    // Four corner arcs of seven points each, so points 0 to 6 are the first corner.
    ASSERT_EQ(rim.points.size(), 28u);
    // Rim 56, corner radius 210: the first arc starts on the front edge, 210 left of the inner corner.
    EXPECT_NEAR(rim.points[0].x, 850 - 56 - 210, 1e-9);
    EXPECT_NEAR(rim.points[0].y, -700 + 56, 1e-9);
    EXPECT_NEAR(rim.points[6].x, 850 - 56, 1e-9);
    EXPECT_NEAR(rim.points[6].y, -700 + 56 + 210, 1e-9);
    const Extent e = extentOf(rim);
    EXPECT_NEAR(e.x0, -850 + 56, 1e-9);
    EXPECT_NEAR(e.y1, -56, 1e-9);
    const Vec2 drain = meanOf(s[2]);
    // The drain centre is 176 from the left end, 120 in from the rim's inner edge, and midway
    // across the depth.
    EXPECT_NEAR(drain.x - -850, 176, 1e-9);
    EXPECT_NEAR(drain.y, -350, 1e-9);
}

TEST(ObjectPlanSymbol, TinyBathKeepsItsRimWithoutNegativeCorners)
{
    // Narrower than two rims: the corner radius stops at zero instead of turning the arcs inside out.
    const std::vector<SymbolStroke> s = symbolOf("bath", 60, 60);
    ASSERT_EQ(s.size(), 3u);
    ASSERT_EQ(s[1].points.size(), 28u);
    // Half the width is 30 and the rim is 40, so the inner corner lands at 30 - 40 = -10. With
    // radius 0 the arc's first and last points share that x.
    EXPECT_NEAR(s[1].points[0].x, -10, 1e-9);
    EXPECT_NEAR(s[1].points[6].x, -10, 1e-9);
}

TEST(ObjectPlanSymbol, ShowerTrayLinesEndAtTheDrainCircle)
{
    const std::vector<SymbolStroke> s = symbolOf("shower_tray", 900, 800);
    ASSERT_EQ(s.size(), 7u);
    const Vec2 centre{0, -400};
    // Rim 40; the corners are visited front left, front right, back right, back left.
    const Vec2 corners[] = {{-410, -760}, {410, -760}, {410, -40}, {-410, -40}};
    for (int i = 0; i < 4; ++i) {
        // Strokes 2 to 5 are the four lines, in the order of the corners above.
        const SymbolStroke& line = s[2 + i];
        ASSERT_EQ(line.points.size(), 2u);
        EXPECT_FALSE(line.closed || line.outline);
        EXPECT_EQ(line.points[0], corners[i]);
        const Vec2 end = line.points[1] - centre;
        EXPECT_NEAR(std::hypot(end.x, end.y), 35, 1e-9);
        // A zero cross product puts the line's end on the ray through the centre and the corner;
        // the positive dot product below rules out the far side of the drain circle.
        EXPECT_NEAR(qor::geom::cross(end, corners[i] - centre), 0, 1e-6);
        EXPECT_GT(qor::geom::dot(end, corners[i] - centre), 0);
    }
}

TEST(ObjectPlanSymbol, SymbolsByKind)
{
    struct Case {
        const char* kind;
        std::size_t strokes;
        bool boxFirst;
    };
    for (const Case c : {Case{"bidet", 3, false}, Case{"basin", 4, true}, Case{"vanity", 4, true},
                         Case{"washer", 2, true}, Case{"radiator", 2, true}, Case{"drain", 5, true},
                         Case{"mixer", 1, false}, Case{"mirror", 1, true}}) {
        const std::vector<SymbolStroke> s = symbolOf(c.kind, 600, 500);
        ASSERT_EQ(s.size(), c.strokes) << c.kind;
        EXPECT_TRUE(s[0].outline) << c.kind;
        // A first stroke of exactly four points is the bounding box; kinds without one begin with
        // a shape of some other point count.
        EXPECT_EQ(s[0].points.size() == 4, c.boxFirst) << c.kind;
    }
    // The mixer is a circle of the smaller side's diameter in the middle of its box.
    const Extent mixer = extentOf(symbolOf("mixer", 600, 500)[0]);
    EXPECT_NEAR(mixer.x1 - mixer.x0, 500, 1e-9);
    // The depth of 500 is the smaller side, so the circle is centred at y = -250 and just reaches
    // the front edge.
    EXPECT_NEAR(mixer.y0, -500, 1e-9);
}

TEST(ObjectPlanSymbol, FurnitureFrontsAndDiagonals)
{
    struct Case {
        const char* type;
        const char* fronts;
        std::size_t strokes;
        bool doorLine;
    };
    // Closed fronts add one door line. Types wall and box add two diagonals, tall and laundry one,
    // base none: a wall unit with a door has box, door line and two diagonals, 4 strokes.
    for (const Case c : {Case{"wall", "open", 3, false}, Case{"wall", "door", 4, true}, Case{"box", "drawer", 4, true},
                         Case{"tall", "open", 2, false}, Case{"laundry", "door", 3, true},
                         Case{"base", "door", 2, true}}) {
        Asset a = assetOf("furniture", 600, 300);
        // The id is the same in each case, so the differences come from the object's furniture
        // fields alone.
        a.id = "furniture.x";
        Object o = objectOf(a);
        o.furniture.type = c.type;
        o.furniture.fronts = c.fronts;
        const std::vector<SymbolStroke> s = objectPlanSymbol(o, a);
        ASSERT_EQ(s.size(), c.strokes) << c.type << " " << c.fronts;
        ASSERT_EQ(s[1].outline, c.doorLine) << c.type << " " << c.fronts;
        if (c.doorLine) {
            // The door line runs the full width, 18 mm behind the front edge at -300.
            EXPECT_EQ(s[1].points, (std::vector<Vec2>{{-300, -282}, {300, -282}}));
        }
        // The diagonals follow the door line if there is one, otherwise the box directly. The base
        // unit has none, hence the size check below.
        const std::size_t firstDiagonal = c.doorLine ? 2 : 1;
        if (s.size() > firstDiagonal) {
            EXPECT_EQ(s[firstDiagonal].points, (std::vector<Vec2>{{-300, -300}, {300, 0}})) << c.type;
        }
    }
}

TEST(ObjectPlanSymbol, PointsAreMappedIntoTheRoom)
{
    const Asset a = assetOf("radiator", 800, 100);
    Object o = objectOf(a);
    o.pos = {1000, 500, 0};
    o.rot = 90;
    const std::vector<SymbolStroke> s = objectPlanSymbol(o, a);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].points[1], objectToRoom(o, {400, -100}));
    // The second stroke starts at local (-400, -50), halfway through the depth. A quarter turn
    // takes (x, y) to (-y, x), giving (50, -400), and adding the position gives (1050, 100).
    EXPECT_NEAR(s[1].points[0].x, 1050, 1e-9);
    EXPECT_NEAR(s[1].points[0].y, 100, 1e-9);
}

// With a model outline installed, products are drawn by it, except furniture.
class PlanSymbolOutline : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto outline = std::make_shared<AssetOutline>();
        // One closed shape and one line, drawn to the 600 × 500 footprint that both tests use, so
        // their coordinates can be compared directly.
        outline->planShapes = {{{-300, -500}, {300, -500}, {300, 0}, {-300, 0}}};
        outline->planLines = {{{-300, -250}, {300, -250}}};
        std::shared_ptr<const AssetOutline> shared = outline;
        // The lambdas hold the shared pointer by value, which keeps the outline alive after SetUp
        // returns.
        setOutlineSource([shared](const Asset&, std::optional<double>) { return OutlineJob([shared] { return shared; }); },
                         [] {});
    }
    // The source is global, so it has to be cleared or later tests would draw from this outline.
    void TearDown() override { setOutlineSource({}, {}); }

    std::vector<SymbolStroke> drawn(Asset a)
    {
        a.model = "models/" + a.id + ".glb";
        // The first call only requests the outline and its result is dropped. Waiting for the
        // queue to go idle lets the drawing below find the outline loaded instead of racing with
        // the job.
        assetOutline(a);
        waitOutlinesIdle();
        return objectPlanSymbol(objectOf(a), a);
    }
};

TEST_F(PlanSymbolOutline, ModelOutlineReplacesTheKindSymbol)
{
    const std::vector<SymbolStroke> s = drawn(assetOf("toilet", 600, 500));
    // One stroke for the shape and one for the line; the toilet's own symbol would have 3.
    ASSERT_EQ(s.size(), 2u);
    EXPECT_TRUE(s[0].closed && s[0].outline);
    EXPECT_FALSE(s[1].closed || s[1].outline);
    EXPECT_NEAR(extentOf(s[1]).y0, -250, 1e-9);
}

TEST_F(PlanSymbolOutline, FurnitureKeepsItsOwnSymbol)
{
    Asset a = assetOf("furniture", 600, 500);
    a.id = "furniture.wall";
    const std::vector<SymbolStroke> s = drawn(a);
    // Four strokes are the furniture drawing; the installed outline would give two. The point
    // count below cannot tell them apart, since the outline's shape has four points as well.
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0].points.size(), 4u);
}
