/*
 * Checks three helpers of the deal tools directly, without a registry or project: reading a face's
 * key from text, printing a rounded number, and choosing the finish a face starts from.
 */
#include <gtest/gtest.h>

#include "cmd/tools/deal_tools.h"
#include "model/room.h"
#include "model/sku.h"

namespace qor::cmd::api::detail {
namespace {

TEST(SurfaceKeyText, FloorNamesAndWallReferencesBecomeKeysOtherTextStays)
{
    // Wall numbers in words count from one and keys from zero, so wall 2 becomes wall:1. Wall 0
    // has no key and stays as typed, as do spellings outside the accepted ones, such as a leading
    // space.
    const std::pair<const char*, const char*> cases[] = {
        {"стена 1", "wall:0"}, {"wall:1", "wall:1"}, {"wall 2", "wall:1"},  {"стена 0", "стена 0"},
        {"Пол", "floor"},      {"пол", "floor"},     {"ПОЛ", "ПОЛ"},         {" floor", " floor"},
        {"ceiling", "ceiling"}, {"niche:n1:back", "niche:n1:back"},
    };
    for (const auto& [text, key] : cases) EXPECT_EQ(surfaceKeyText(text), key) << text;
}

TEST(FormatWhole, RoundsAwayFromZeroAndKeepsTheSignOfSmallNegatives)
{
    EXPECT_EQ(formatWhole(599.6), "600");
    EXPECT_EQ(formatWhole(-0.4), "-0");
    EXPECT_EQ(formatWhole(2.5), "3");
    EXPECT_EQ(formatWhole(-1250.5), "-1251");
    // This number is beyond the range of a 64-bit integer, so the text cannot be made by
    // converting to one first.
    EXPECT_EQ(formatWhole(1e20), "100000000000000000000");
}

TEST(FinishOf, StoredFinishWinsElseAPaintedDefaultSizedToTheArticle)
{
    model::Room room;
    model::Sku sku;
    sku.size = {300, 600};
    const model::SurfaceFinish fresh = finishOf(room, "wall:0", &sku);
    EXPECT_EQ(fresh.base, model::FinishBase::Paint);
    EXPECT_FALSE(fresh.autoStart);
    EXPECT_EQ(fresh.params.patternId, "straight");
    EXPECT_EQ(fresh.params.tileL, 300);
    EXPECT_EQ(fresh.params.tileW, 600);
    // The joint is 2 while the article recommends none; a recommended joint of 3 takes its place
    // below.
    EXPECT_EQ(fresh.params.joint, 2);

    sku.recommendedJoint = 3;
    EXPECT_EQ(finishOf(room, "wall:0", &sku).params.joint, 3);

    model::SurfaceFinish stored;
    stored.params.tileL = 100;
    room.finishes["wall:0"] = stored;
    const model::SurfaceFinish kept = finishOf(room, "wall:0", &sku);
    // With a stored finish the article is ignored: tileL stays 100 and not 300, and the base is
    // the stored Tile, not the Paint of a fresh finish.
    EXPECT_EQ(kept.params.tileL, 100);
    EXPECT_EQ(kept.base, model::FinishBase::Tile);
}

}  // namespace
}  // namespace qor::cmd::api::detail
