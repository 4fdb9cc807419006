/*
 * Pins the defaults of the estimate structures and the grouping of line kinds. A line's kind leads
 * to a group key, the group list gives the display order, and groupTitle turns the key into a
 * translated heading. Unknown input falls through at each step instead of failing.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "estimate/estimate_model.h"
#include "scoped_language.h"

using namespace qor::model;

TEST(EstimateModel, DefaultEstimateIsEmptyWithPricesIncludingVat)
{
    const ProjectEstimate e;
    EXPECT_TRUE(e.lines.empty());
    EXPECT_TRUE(e.cuts.empty());
    EXPECT_TRUE(e.warnings.empty());
    EXPECT_TRUE(e.rooms.empty());
    EXPECT_TRUE(e.excluded.empty());
    EXPECT_EQ(e.subtotal + e.lineDiscounts + e.projectDiscount + e.vat + e.total, 0);
    EXPECT_EQ(e.vatPct, 0.0);
    EXPECT_EQ(e.projectDiscountPct, 0.0);
    EXPECT_TRUE(e.pricesIncludeVat);
}

TEST(EstimateModel, DefaultsOfLinesPiecesAndSettings)
{
    const EstimateLine line;
    // A new line is a tile line until its kind is set, so code that adds other lines has to set
    // it.
    EXPECT_EQ(line.kind, "tile");
    EXPECT_TRUE(line.key.empty() && line.unit.empty() && line.priceUnit.empty());
    EXPECT_FALSE(line.reserveManual || line.qtyManual || line.priceManual);

    const CutPiece piece;
    EXPECT_EQ(piece.bounds, qor::geom::Box{});
    // The default box is inverted, with its minimum above its maximum. It is therefore empty,
    // unlike a zero-sized box at the origin, which would contain a point.
    EXPECT_GT(piece.bounds.minX, piece.bounds.maxX);

    const EstimateSettings settings;
    EXPECT_TRUE(settings.packCuts);
    EXPECT_EQ(settings.kerf, 2.0);
    EXPECT_EQ(settings.rules, SalonRules{});
}

TEST(EstimateModel, KindsFallIntoTheirGroups)
{
    // Materials is the catch-all group: an unknown or empty kind lands there, so no line is left
    // without a group.
    const struct {
        const char* kind;
        const char* group;
    } cases[] = {
        {"tile", "group:tiles"},         {"finish", "group:materials"},
        {"adhesive", "group:materials"}, {"slope_mix", "group:materials"},
        {"object", "group:objects"},     {"profile", "group:profiles"},
        {"work", "group:works"},         {"anything", "group:materials"},
        {"", "group:materials"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(groupKeyOfKind(c.kind), c.group);
    }
}

TEST(EstimateModel, GroupsInDisplayOrderWithTitles)
{
    EXPECT_EQ(estimateGroups(), (std::vector<std::string>{"group:tiles", "group:materials",
                                                          "group:objects", "group:profiles",
                                                          "group:works"}));
    // Equal addresses show that the function returns a reference to one shared list and not a new
    // copy per call.
    EXPECT_EQ(&estimateGroups(), &estimateGroups());
    EXPECT_EQ(groupTitle("group:tiles"), "Плитка");
    EXPECT_EQ(groupTitle("group:materials"), "Материалы");
    EXPECT_EQ(groupTitle("group:objects"), "Сантехника и мебель");
    EXPECT_EQ(groupTitle("group:profiles"), "Профили и погонаж");
    EXPECT_EQ(groupTitle("group:works"), "Работы и услуги");
    // A key without a title is returned unchanged, whether or not it has the "group:" prefix.
    EXPECT_EQ(groupTitle("group:other"), "group:other");
    EXPECT_EQ(groupTitle("tile"), "tile");
}

TEST(EstimateModel, GroupTitlesAreTranslated)
{
    // The Russian title itself is the lookup key. This dictionary has one entry, so the works
    // title finds no translation and stays in Russian.
    const ScopedLanguage english("en", R"({"Плитка": "Tiles"})");
    EXPECT_EQ(groupTitle("group:tiles"), "Tiles");
    EXPECT_EQ(groupTitle("group:works"), "Работы и услуги");
}
