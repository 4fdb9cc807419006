/*
 * Checks how a surface finish becomes a laid layout, from the cost weights and article slots up to
 * resolving a whole face with its regions. The tests share a small wall, a square tile finish and
 * a catalogue of three articles, so the expected piece counts can be worked out by hand. Automatic
 * starts come in through a search callback, which FakeSearch stands in for to fix the origin and
 * record what was asked. The last test calls the cut grouping and region clearing steps directly
 * on a result assembled by hand.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "layout/face_variants.h"
#include "layout/start_anchor.h"
#include "surface/resolve_surface.h"

using namespace qor;
using model::Catalog;
using model::LaidFinish;
using model::SurfaceFinish;
using model::SurfaceKind;

namespace {

// A 900 × 600 wall: 300 mm tiles without joint lay it as six whole tiles from the origin (0, 0).
model::Surface wall()
{
    model::Surface face;
    face.key = "wall:0";
    face.kind = SurfaceKind::Wall;
    face.outline = geom::rect(0, 0, 900, 600);
    return face;
}

// An article whose faces are default-constructed entries. Their number is all these tests use: it
// is what faceVariantCounts reports and what assignFaces chooses between.
model::Sku sku(const std::string& id, double l, double w, double joint, int faces)
{
    model::Sku s;
    s.id = id;
    s.size = {l, w};
    s.recommendedJoint = joint;
    s.faces.resize(static_cast<std::size_t>(faces));
    return s;
}

Catalog resolveSurfaceCatalog()
{
    Catalog c;
    for (const model::Sku& s : {sku("sq300", 300, 300, 0, 1), sku("big", 600, 600, 3, 4), sku("decor", 100, 100, 0, 0)})
        c.skus[s.id] = s;
    // The insert link makes fillInsertSlot put "decor" behind "sq300". The other two articles have
    // none, which the slot tests need for their unchanged cases.
    c.skus["sq300"].insertSku = "decor";
    return c;
}

// A finish of 300 mm tiles without joint and without automatic start.
SurfaceFinish squares()
{
    SurfaceFinish f;
    f.params.tileL = 300;
    f.params.tileW = 300;
    f.params.joint = 0;
    // With the automatic start off and no start point the origin stays (0, 0), and the
    // hand-counted results depend on that.
    f.autoStart = false;
    return f;
}

// The region's own tiles are 100 mm squares without joint, the size of "decor". The polygon is
// stored as given, in whatever direction it runs.
model::Region region(const std::string& id, geom::Polygon polygon, std::vector<std::string> slots)
{
    model::Region r;
    r.id = id;
    r.polygon = std::move(polygon);
    r.skuSlots = std::move(slots);
    r.params.tileL = 100;
    r.params.tileW = 100;
    r.params.joint = 0;
    return r;
}

// A start search that records what it was asked and answers one fixed origin.
struct FakeSearch {
    // Calls add to shapes and weights, while count and step hold the values of the last call only.
    explicit FakeSearch(geom::Vec2 origin) : answer(origin) {}

    geom::Vec2 answer;
    std::vector<geom::Shape> shapes;
    std::vector<layout::CostWeights> weights;
    std::int32_t count = 0;
    double step = 0;

    model::AutoStartSearch fn()
    {
        // The callback captures this, so the FakeSearch must stay in place and outlive each use of
        // the function it returns.
        return [this](const geom::Shape& shape, const layout::LayoutParams&, const layout::CostWeights& w,
                      std::int32_t n, double s) {
            shapes.push_back(shape);
            weights.push_back(w);
            count = n;
            step = s;
            layout::AutoStartCandidate c;
            c.origin = answer;
            // A single candidate leaves the caller nothing to rank, so the origin it ends up with
            // is exactly the fixed answer.
            return std::vector<layout::AutoStartCandidate>{c};
        };
    }
};

}  // namespace

// Floor, top and ceiling weigh balanceY and ignore bottomCut; wall, side and niche back do the
// reverse. The other four weights are the same for all six kinds. Only the kind is set on the
// face, so the weights must not need an outline.
TEST(ResolveSurfaceWeights, HorizontalFacesBalanceRowsUprightOnesKeepTheBottomRow)
{
    const struct {
        SurfaceKind kind;
        double balanceY;
        double bottomCut;
    } cases[] = {
        {SurfaceKind::Floor, 0.05, 0}, {SurfaceKind::Top, 0.05, 0},  {SurfaceKind::Ceiling, 0.05, 0},
        {SurfaceKind::Wall, 0, 0.05},  {SurfaceKind::Side, 0, 0.05}, {SurfaceKind::NicheBack, 0, 0.05},
    };
    for (const auto& c : cases) {
        model::Surface face;
        face.kind = c.kind;
        const layout::CostWeights w = model::autoStartWeights(face);
        EXPECT_EQ(w.narrow, 10.0);
        EXPECT_EQ(w.balanceX, 0.05);
        EXPECT_EQ(w.anchor, 0.2);
        EXPECT_EQ(w.pieces, 1.0);
        EXPECT_EQ(w.balanceY, c.balanceY) << static_cast<int>(c.kind);
        EXPECT_EQ(w.bottomCut, c.bottomCut) << static_cast<int>(c.kind);
    }
}

// A second slot that is absent counts as empty, just like one holding an empty string. An article
// without insert, an unknown article and an empty list leave the slots at their old length.
TEST(ResolveSurfaceSlots, InsertArticleFillsOnlyAnEmptySecondSlot)
{
    const struct {
        std::vector<std::string> in;
        std::vector<std::string> out;
    } cases[] = {
        {{"sq300"}, {"sq300", "decor"}},
        {{"sq300", ""}, {"sq300", "decor"}},
        {{"sq300", "big"}, {"sq300", "big"}},
        {{"big"}, {"big"}},
        {{"missing"}, {"missing"}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        // fillInsertSlot edits its argument in place, so each case works on a copy.
        std::vector<std::string> slots = c.in;
        model::fillInsertSlot(slots, resolveSurfaceCatalog());
        EXPECT_EQ(slots, c.out);
    }
}

// Unknown articles, articles without face images and empty slots each yield 0 instead of being
// skipped, so the index of a count stays the index of its slot.
TEST(ResolveSurfaceSlots, FaceImageCountsPerSlot)
{
    EXPECT_EQ(model::faceVariantCounts({"big", "missing", "decor", ""}, resolveSurfaceCatalog()),
              (std::vector<std::int32_t>{4, 0, 0, 0}));
}

// Only the first slot decides: with {"missing", "big"} the size stays 300 although "big" is known.
// The joint follows the article only when asked, so "big" gives 600 mm tiles with joint 3 or with
// the finish's own 0.
TEST(ResolveSurfaceParams, ArticleSetsSizeAndJointUnlessMissing)
{
    const struct {
        std::vector<std::string> slots;
        bool jointFromSku;
        double tileL;
        double joint;
    } cases[] = {
        {{"big"}, true, 600, 3},
        {{"big"}, false, 600, 0},
        {{"missing", "big"}, true, 300, 0},
        {{}, true, 300, 0},
    };
    for (const auto& c : cases) {
        layout::LayoutParams p = squares().params;
        model::applySkuToParams(p, c.slots, resolveSurfaceCatalog(), c.jointFromSku);
        EXPECT_EQ(p.tileL, c.tileL);
        // The expected length serves for the width too, because both the finish and the article
        // "big" are square.
        EXPECT_EQ(p.tileW, c.tileL);
        EXPECT_EQ(p.joint, c.joint);
    }
}

TEST(ResolveSurfaceParams, ExplicitStartOnlyWithoutAutomaticStart)
{
    SurfaceFinish f = squares();
    // This start point stays set for the rest of the test. Once autoStart is on it must be
    // ignored, both when the search answers (120, 40) and when there is no search at all.
    f.start = model::StartPoint{{100, 50}, layout::AnchorMode::Min, layout::AnchorMode::Min};
    const geom::Vec2 expected = layout::originForAnchor(f.params, *f.start);
    EXPECT_EQ(model::effectiveLayoutParams(wall(), f, resolveSurfaceCatalog()).origin, expected);

    FakeSearch search({120, 40});
    f.autoStart = true;
    EXPECT_EQ(model::effectiveLayoutParams(wall(), f, resolveSurfaceCatalog(), search.fn()).origin, (geom::Vec2{120, 40}));
    ASSERT_EQ(search.shapes.size(), 1u);
    EXPECT_EQ(search.shapes[0].outer, wall().outline);
    // One candidate is requested, on a step of 20, with the weights of an upright face.
    EXPECT_EQ(search.count, 1);
    EXPECT_EQ(search.step, 20.0);
    EXPECT_EQ(search.weights[0].bottomCut, 0.05);

    // Without a search there is no candidate and the origin stays the finish's own.
    EXPECT_EQ(model::effectiveLayoutParams(wall(), f, resolveSurfaceCatalog()).origin, (geom::Vec2{0, 0}));
}

TEST(ResolveSurface, PlainFaceLaysTheWholeShape)
{
    const LaidFinish laid = model::resolveSurface(wall(), squares(), resolveSurfaceCatalog());
    EXPECT_EQ(laid.layout.main.whole, 6);
    EXPECT_EQ(laid.layout.main.cut, 0);
    EXPECT_EQ(laid.layout.error, "");
    ASSERT_EQ(laid.layout.mainArea.size(), 1u);
    EXPECT_EQ(laid.layout.mainArea[0].outer, wall().outline);
    // regionParams runs parallel to the finish's regions, so a finish without regions leaves it
    // empty.
    EXPECT_TRUE(laid.regionParams.empty());
}

TEST(ResolveSurface, AutomaticStartMovesTheOrigin)
{
    SurfaceFinish f = squares();
    f.autoStart = true;
    FakeSearch search({150, 0});
    const LaidFinish laid = model::resolveSurface(wall(), f, resolveSurfaceCatalog(), search.fn());
    EXPECT_EQ(laid.params.origin, (geom::Vec2{150, 0}));
    // Starting at x = 150, each row has tiles over 0–150, 150–450, 450–750 and 750–900: two cut
    // and two whole. Two rows make 4 and 4.
    EXPECT_EQ(laid.layout.main.whole, 4);
    EXPECT_EQ(laid.layout.main.cut, 4);
}

TEST(ResolveSurface, BaseOutsideTheEnumerationLaysAsTile)
{
    SurfaceFinish f = squares();
    // No enumerator has this value. The face must still be tiled, giving the same six tiles as the
    // plain one, instead of being treated as paint or as bare.
    f.base = static_cast<model::FinishBase>(9);
    EXPECT_EQ(model::resolveSurface(wall(), f, resolveSurfaceCatalog()).layout.main.whole, 6);
}

TEST(ResolveSurface, UnknownPatternKeepsTheEngineError)
{
    SurfaceFinish f = squares();
    f.params.patternId = "no-such-pattern";
    const LaidFinish laid = model::resolveSurface(wall(), f, resolveSurfaceCatalog());
    // The engine's message is compared word for word, here and in the painted region test, so
    // rewording it means changing both.
    EXPECT_EQ(laid.layout.error, "Неизвестная схема: no-such-pattern");
    EXPECT_TRUE(laid.layout.main.pieces.empty());
}

TEST(ResolveSurface, RegionsGetTheirOwnStartAndUntiledOnesCountNothing)
{
    SurfaceFinish f = squares();
    f.skuSlots = {"sq300"};
    model::Region apron = region("apron", geom::Polygon{{0, 300}, {0, 0}, {300, 0}, {300, 300}}, {"decor"});
    apron.autoStart = true;
    f.regions = {apron, region("bare", geom::rect(600, 0, 300, 300), {""})};
    // The fake gives the same answer to whoever asks. The origin (0, 0) of the second region
    // therefore shows that it neither searched nor borrowed the first one's start.
    FakeSearch search({30, 0});
    const LaidFinish laid = model::resolveSurface(wall(), f, resolveSurfaceCatalog(), search.fn());

    // Only the apron searched, over its own polygon made counter-clockwise.
    ASSERT_EQ(search.shapes.size(), 1u);
    EXPECT_GT(geom::signedArea(search.shapes[0].outer), 0);
    ASSERT_EQ(laid.regionParams.size(), 2u);
    EXPECT_EQ(laid.regionParams[0].origin, (geom::Vec2{30, 0}));
    EXPECT_EQ(laid.regionParams[1].origin, (geom::Vec2{0, 0}));

    ASSERT_EQ(laid.layout.regions.size(), 2u);
    // 100 mm tiles shifted by 30 mm: two cut columns and two whole ones, three rows high.
    EXPECT_EQ(laid.layout.regions[0].result.whole, 6);
    EXPECT_EQ(laid.layout.regions[0].result.cut, 6);
    EXPECT_TRUE(laid.layout.regions[1].result.pieces.empty());
    EXPECT_EQ(laid.layout.regions[1].result.whole, 0);
    // An untiled region loses its pieces but keeps its area, 300 × 300 = 90000.
    EXPECT_NEAR(geom::area(laid.layout.regions[1].area), 90000, 1e-6);
    // The two regions cover exactly one tile each of the 3 × 2 grid, so 6 − 2 = 4 whole tiles
    // remain on the face.
    EXPECT_EQ(laid.layout.main.whole, 4);
}

TEST(ResolveSurface, PaintedFaceLaysOnlyItsRegions)
{
    SurfaceFinish f = squares();
    f.base = model::FinishBase::Paint;
    // "big" would bring 600 mm tiles and a joint of 3. The 300 and 0 expected below show that a
    // painted face does not take its article's values.
    f.skuSlots = {"big"};
    LaidFinish laid = model::resolveSurface(wall(), f, resolveSurfaceCatalog());
    EXPECT_TRUE(laid.layout.main.pieces.empty());
    EXPECT_EQ(laid.layout.main.whole + laid.layout.main.cut + laid.layout.main.narrow, 0);
    EXPECT_EQ(laid.layout.error, "");
    EXPECT_EQ(laid.params.tileL, 300);
    EXPECT_EQ(laid.params.joint, 0);

    f.regions = {region("band", geom::rect(0, 0, 900, 100), {"decor"})};
    laid = model::resolveSurface(wall(), f, resolveSurfaceCatalog());
    EXPECT_TRUE(laid.layout.main.pieces.empty());
    ASSERT_EQ(laid.layout.regions.size(), 1u);
    // The band is 900 × 100, so one row of nine 100 mm tiles fits without a cut, even though the
    // face itself is not tiled.
    EXPECT_EQ(laid.layout.regions[0].result.whole, 9);
}

TEST(ResolveSurface, PaintedRegionErrorIsTheFacesError)
{
    SurfaceFinish f = squares();
    f.base = model::FinishBase::None;
    // The face's own parameters are not laid here. The length 0 must come back unchanged, and the
    // error must be the one its region raised.
    f.params.tileL = 0;
    model::Region bad = region("band", geom::rect(0, 0, 900, 100), {"decor"});
    bad.params.patternId = "no-such-pattern";
    f.regions = {bad};
    const LaidFinish laid = model::resolveSurface(wall(), f, resolveSurfaceCatalog());
    EXPECT_EQ(laid.layout.error, "Неизвестная схема: no-such-pattern");
    EXPECT_EQ(laid.params.tileL, 0);
}

TEST(ResolveSurface, CutGroupingStopsAtTheSmallerRegionCount)
{
    SurfaceFinish f = squares();
    f.faceSeed = 5;
    f.regions = {region("a", geom::rect(0, 0, 900, 600), {"big"}), region("b", geom::rect(0, 0, 10, 10), {"big"})};
    f.regions[0].params.tileL = f.regions[0].params.tileW = 600;

    // The result is put together by hand so that it holds one laid region against two in the
    // finish. Grouping has to stop after the first and not index past the end.
    LaidFinish laid;
    laid.params = f.params;
    laid.layout.regions.resize(1);
    // A 3000 mm square in 600 mm tiles gives 5 × 5 = 25 pieces whose variants can be compared.
    laid.layout.regions[0].result = layout::layPattern(geom::Shape{geom::rect(0, 0, 3000, 3000), {}}, f.regions[0].params);
    layout::LayoutResult expected = laid.layout.regions[0].result;
    // The expected seed is 1 × 7919 + 5 = 7924, where 5 is the finish's faceSeed, and 4 is the
    // number of faces of "big". A change to either in groupLaidCuts shifts the variants.
    layout::assignFaces(expected, {4}, 1u * 7919u + 5u, 0.0);

    model::groupLaidCuts(laid, f, resolveSurfaceCatalog());
    ASSERT_EQ(laid.layout.regions[0].result.pieces.size(), expected.pieces.size());
    for (std::size_t i = 0; i < expected.pieces.size(); ++i)
        EXPECT_EQ(laid.layout.regions[0].result.pieces[i].variant, expected.pieces[i].variant) << i;

    // The counts still differ here, so this step too must stay within the single laid region and
    // add none.
    model::clearUntiledRegions(f, laid);
    EXPECT_EQ(laid.layout.regions.size(), 1u);
}
