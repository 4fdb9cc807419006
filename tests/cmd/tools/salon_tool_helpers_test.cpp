/*
 * Calls the salon_tools helpers directly and checks what they return, with no script run in
 * between. SalonToolFixture supplies the bathroom and the cards, layFloor writes a pinned finish
 * into it, and laidFloor resolves that finish with the catalogue. The tests then compare a tile
 * lookup, a resolved face, a pinned start, a joint or region parameters with fixed values. The
 * fixture's context starts without a catalogue, so a test that needs one there calls useCatalog
 * first.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cmd/tools/salon_tool_fixture.h"
#include "surface/water_outlets.h"

namespace qor::cmd::testing {
namespace {

using nlohmann::json;
namespace salon = api::detail::salon_tools;

using SalonHelpers = SalonToolFixture;

TEST_F(SalonHelpers, ATileArgumentMustBeACatalogueTile)
{
    const json params{{"sku", "T"}, {"grout", "G"}, {"none", "X"}};
    // Args points at params, so params must outlive it. The path given here becomes the front of
    // error.where, with a dot and the key added.
    const api::Args args{&params, "calls[0].params"};
    api::Error error;
    EXPECT_EQ(salon::requireTileSku(args, context, "sku", error), nullptr);  // no catalogue at all
    EXPECT_EQ(error.where, "calls[0].params.sku");
    EXPECT_EQ(error.message, "плитка «T» не найдена в каталоге");

    // The error still holds the refusal from above, so from here only the returned card tells
    // success.
    useCatalog();
    const model::Sku* tile = salon::requireTileSku(args, context, "sku", error);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->id, "T");
    const struct {
        const char* key;
        const char* message;
    } refused[] = {{"grout", "плитка «G» не найдена в каталоге"}, {"none", "плитка «X» не найдена в каталоге"}};
    // A fresh error in each round keeps the text of one refusal from passing for the next. A grout
    // card is refused in the same words as an id that has no card.
    for (const auto& c : refused) {
        api::Error failed;
        EXPECT_EQ(salon::requireTileSku(args, context, c.key, failed), nullptr) << c.key;
        EXPECT_EQ(failed.where, std::string("calls[0].params.") + c.key);
        EXPECT_EQ(failed.message, c.message);
    }
}

TEST_F(SalonHelpers, ALaidFaceIsFoundByKeyWithOrWithoutACatalogue)
{
    layFloor("T");
    EXPECT_FALSE(salon::resolvedFaceOf(room(), context, "wall:0").has_value());  // not finished: not laid
    EXPECT_FALSE(salon::resolvedFaceOf(room(), context, "no-such-face").has_value());
    // This context has no catalogue, yet the face still gets its pieces. The tile size is checked
    // only on laidFloor's result, which resolves with the cards.
    const std::optional<model::ResolvedSurface> bare = salon::resolvedFaceOf(room(), context, "floor");
    ASSERT_TRUE(bare.has_value());
    EXPECT_EQ(bare->surface.key, "floor");
    EXPECT_FALSE(bare->layout.main.pieces.empty());
    const model::ResolvedSurface laid = laidFloor();
    EXPECT_EQ(laid.params.tileL, 600.0);
    EXPECT_EQ(laid.params.tileW, 300.0);
}

TEST_F(SalonHelpers, PinningKeepsTheLaidOriginOfAnAutomaticStartOnly)
{
    layFloor("T");
    // layFloor pins the start, so the automatic start has to be switched on again before the floor
    // is resolved.
    room().finishes["floor"].autoStart = true;
    room().finishes["floor"].start = model::StartPoint{{10, 20}};
    const model::ResolvedSurface laid = laidFloor();

    model::SurfaceFinish automatic = finish("floor");
    // An origin unlike the laid one shows that pinning overwrites it rather than keeping it.
    automatic.params.origin = {-77, -77};
    salon::pinAutoStart(automatic, laid);
    EXPECT_FALSE(automatic.autoStart);
    EXPECT_FALSE(automatic.start.has_value());
    EXPECT_EQ(automatic.params.origin, laid.params.origin);

    model::SurfaceFinish unlaid = finish("floor");
    // With no laid surface there is no origin to take, so the finish stays automatic and
    // unchanged.
    salon::pinAutoStart(unlaid, std::nullopt);
    EXPECT_TRUE(unlaid == finish("floor"));

    model::SurfaceFinish pinned = finish("floor");
    pinned.autoStart = false;
    const model::SurfaceFinish before = pinned;
    // A start that is already pinned wins over the laid surface: the point 10, 20 and the rest of
    // the finish stay as they were.
    salon::pinAutoStart(pinned, laid);
    EXPECT_TRUE(pinned == before);
    EXPECT_EQ(pinned.start->at, (geom::Vec2{10, 20}));
}

TEST_F(SalonHelpers, TheJointComesFromTheCardOnlyWhenAskedAndPositive)
{
    model::SurfaceFinish finish;
    finish.params.joint = 3;
    model::Sku card = testSku("C", 200, 100);
    // The finish's own joint is 3. Only the first row yields the card's 1.5; a recommended joint
    // of 0, a switched-off flag or a null card each fall back to 3.
    const struct {
        bool fromSku;
        double recommended;
        bool withSku;
        double joint;
    } cases[] = {{true, 1.5, true, 1.5}, {true, 0.0, true, 3.0}, {false, 1.5, true, 3.0}, {true, 1.5, false, 3.0}};
    for (const auto& c : cases) {
        finish.jointFromSku = c.fromSku;
        card.recommendedJoint = c.recommended;
        EXPECT_EQ(salon::effectiveJoint(finish, c.withSku ? &card : nullptr), c.joint)
            << c.fromSku << " " << c.recommended << " " << c.withSku;
    }
}

TEST_F(SalonHelpers, ARegionOfOneTileIsLaidStraightWithTheTilesSize)
{
    model::SurfaceFinish finish;
    finish.params.patternId = "herringbone";
    finish.params.angle = 45;
    finish.params.anchor = layout::LayoutAnchor{};
    finish.params.origin = {12, 34};
    finish.params.minCut = 40;
    finish.params.joint = 3;
    model::Sku card = testSku("C", 200, 100);
    card.recommendedJoint = 1;
    // Pattern, angle and anchor are reset and the size comes from the card, while origin and
    // minimum cut carry over. The joint is the card's 1, not the finish's 3, with jointFromSku
    // left at its default.
    const layout::LayoutParams params = salon::regionParamsFor(finish, card);
    EXPECT_EQ(params.patternId, "straight");
    EXPECT_EQ(params.angle, 0.0);
    EXPECT_FALSE(params.anchor.has_value());
    EXPECT_EQ(params.tileL, 200.0);
    EXPECT_EQ(params.tileW, 100.0);
    EXPECT_EQ(params.joint, 1.0);
    EXPECT_EQ(params.origin, (geom::Vec2{12, 34}));
    EXPECT_EQ(params.minCut, 40.0);
}

TEST_F(SalonHelpers, TheWallItemListsFollowKindAndTableOrder)
{
    EXPECT_EQ(salon::wallItemKinds(),
              (std::vector<std::string>{"baseCabinet", "wallCabinet", "socket", "switch", "water"}));
    const std::vector<std::string> ids = salon::fixtureIds();
    // Equal sizes make the indexing below valid, and the check for an empty list keeps the loop
    // from passing without comparing anything.
    ASSERT_EQ(ids.size(), model::plumbingFixtures().size());
    ASSERT_FALSE(ids.empty());
    for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], model::plumbingFixtures()[i].id);
}

}  // namespace
}  // namespace qor::cmd::testing
