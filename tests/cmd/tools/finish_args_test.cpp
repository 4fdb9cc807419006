/*
 * Checks the readers that take materials, colours, shelves, light and edge joints from call
 * arguments into a niche or a solid, called directly without a registry. A reader writes fields as
 * it goes and stops at the first fault, so a refused call can leave its target partly changed.
 * Tests reuse one target over several calls, and later checks depend on what earlier ones left.
 * Ids are checked against the catalogue only when the context has one.
 */
#include "cmd/tools/finish_args.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "model/catalog.h"
#include "model/niche.h"

namespace qor::cmd::api::detail {
namespace {

using nlohmann::json;

// Args only points at the JSON held here, so this object must outlive it. A temporary lasts until
// the end of the full expression, which is enough for a reader called in the same statement.
struct CallArgs {
    json params;
    Args args() const { return Args{&params, "p"}; }
};

model::Catalog catalogWithGlass()
{
    model::Catalog catalog;
    // Indexing creates the entry; the id has to be repeated inside the value.
    catalog.materials["glass_clear"].id = "glass_clear";
    catalog.skus["T1"].id = "T1";
    return catalog;
}

// The context keeps only the address, so pass a catalogue that outlives it and not a temporary.
Context contextWith(const model::Catalog& catalog)
{
    Context context;
    context.catalog = &catalog;
    return context;
}

TEST(ColorArguments, RalNumbersAndHexTextsAreColoursOtherTextsAreNot)
{
    // Empty text counts as a colour because it clears a stored one. Short hex such as "#FFF" is
    // refused, and so are numbers like "1234".
    for (const char* text : {"RAL 9010", "ral9010", "9010", "#ff8800", "ff 88 00", ""})
        EXPECT_TRUE(isColorText(text)) << text;
    for (const char* text : {"#FFF", "red", "RAL 12", "1234"}) EXPECT_FALSE(isColorText(text)) << text;

    const CallArgs call{{{"color", "#ff8800"}, {"material", "none"}}};
    EXPECT_EQ(colorArg(call.args(), "color"), "#FF8800");
    EXPECT_EQ(colorArg(call.args(), "other"), "");
    EXPECT_EQ(materialArg(call.args()), "");
    // Only the lower-case "none" means no material; "None" passes as an ordinary id and fails
    // later at the catalogue lookup.
    EXPECT_EQ(materialArg(CallArgs{{{"material", "None"}}}.args()), "None");
}

TEST(NicheDetail, MaterialAndColourFormsAndTheirRefusals)
{
    const model::Catalog catalog = catalogWithGlass();
    const Context context = contextWith(catalog);
    model::Niche niche;
    niche.h = 400;
    // Both fields start filled, so that clearing them is visible.
    niche.shelfMaterial = "glass_clear";
    niche.shelfColor = "#112233";
    Error error;

    ASSERT_TRUE(readNicheDetail(CallArgs{{{"shelfMaterial", "none"}, {"shelfColor", "ral 9010"}}}.args(),
                                context, niche, error));
    EXPECT_EQ(niche.shelfMaterial, "");
    // A RAL number is stored as its hex value, not as the text given.
    EXPECT_EQ(niche.shelfColor, "#F7F9EF");
    ASSERT_TRUE(readNicheDetail(CallArgs{{{"shelfColor", ""}}}.args(), context, niche, error));
    EXPECT_EQ(niche.shelfColor, "");

    EXPECT_FALSE(readNicheDetail(CallArgs{{{"shelfMaterial", "None"}}}.args(), context, niche, error));
    EXPECT_EQ(error.where, "p.shelfMaterial");
    EXPECT_EQ(error.message, "материала «None» нет в библиотеке материалов");
    EXPECT_FALSE(readNicheDetail(CallArgs{{{"shelfColor", "#FFF"}}}.args(), context, niche, error));
    EXPECT_EQ(error.where, "p.shelfColor");
    EXPECT_EQ(error.message, "цвет — #RRGGBB или номер RAL, например RAL 9010");

    // Without a catalogue any material id is stored as given.
    ASSERT_TRUE(readNicheDetail(CallArgs{{{"shelfMaterial", "marble"}}}.args(), Context{}, niche, error));
    EXPECT_EQ(niche.shelfMaterial, "marble");
}

TEST(NicheDetail, ShelvesThatDoNotFitFailAtShelvesOrAtTheHeight)
{
    model::Niche niche;
    niche.h = 100;
    Error error;
    // The shelves take only 3 × 8 = 24 of the 100 mm, but the four gaps are (100 − 24) / 4 = 19 mm
    // each, which is too little. The check thus wants clear space and not just room for the
    // boards.
    EXPECT_FALSE(
        readNicheDetail(CallArgs{{{"shelves", 3}, {"shelfThickness", 8}}}.args(), Context{}, niche, error));
    EXPECT_EQ(error.where, "p.shelves");
    EXPECT_EQ(error.message, "Полки 8 мм × 3 не помещаются в нишу высотой 100 мм");
    // The fields set before the check stay in the working copy.
    EXPECT_EQ(niche.shelves, 3);

    // Existing shelves made too tight by another argument fail at the height.
    niche.shelfThickness = 8;
    // The refused call left 3 here. One shelf of 50 mm leaves two gaps of 25 mm, still too tight.
    niche.shelves = 1;
    EXPECT_FALSE(readNicheDetail(CallArgs{{{"shelfThickness", 50}}}.args(), Context{}, niche, error));
    EXPECT_EQ(error.where, "p.h");

    // With no shelves the thickness does not matter, so even 99 of 100 mm passes.
    niche.shelfThickness = 99;
    EXPECT_TRUE(readNicheDetail(CallArgs{{{"shelves", 0}}}.args(), Context{}, niche, error));
}

TEST(NicheDetail, LedAndRevealArgumentsAreStored)
{
    model::Niche niche;
    niche.h = 600;
    Error error;
    ASSERT_TRUE(readNicheDetail(CallArgs{{{"tiledReveals", false}, {"edgeJoint", "profile"}, {"led", true},
                                          {"ledKelvin", 2700}, {"ledLumens", 800}}}
                                    .args(),
                                Context{}, niche, error));
    EXPECT_FALSE(niche.tiledReveals);
    EXPECT_EQ(niche.edgeJoint, model::EdgeJoint::Profile);
    EXPECT_TRUE(niche.led);
    EXPECT_EQ(niche.kelvin, 2700);
    EXPECT_EQ(niche.lumens, 800);
}

TEST(SolidFinish, MaterialIsCheckedBeforeColourAndArticle)
{
    const model::Catalog catalog = catalogWithGlass();
    model::Solid solid;
    Error error;
    ASSERT_TRUE(readSolidFinish(CallArgs{{{"finishMaterial", "none"}, {"finishColor", "#112233"}}}.args(),
                                contextWith(catalog), solid, error));
    EXPECT_EQ(solid.finishMaterial, "");
    EXPECT_EQ(solid.finishColor, "#112233");
    // No joint was given, so the solid keeps its default.
    EXPECT_EQ(solid.edgeJoint, model::EdgeJoint::Miter);

    // With no catalogue in the context, neither the unknown material nor the unknown article is
    // refused.
    ASSERT_TRUE(readSolidFinish(CallArgs{{{"finishMaterial", "wood_oak"}, {"sku", "X"}}}.args(), Context{},
                                solid, error));
    EXPECT_EQ(solid.finishMaterial, "wood_oak");

    // All three values are bad, so the place of the error shows which is checked first.
    const CallArgs bad{{{"finishMaterial", "wood_oak"}, {"finishColor", "red"}, {"sku", "X"}}};
    EXPECT_FALSE(readSolidFinish(bad.args(), contextWith(catalog), solid, error));
    EXPECT_EQ(error.where, "p.finishMaterial");
    EXPECT_FALSE(readSolidFinish(CallArgs{{{"sku", "X"}, {"edgeJoint", "butt"}}}.args(), contextWith(catalog),
                                 solid, error));
    EXPECT_EQ(error.where, "p.sku");
    EXPECT_EQ(error.message, "артикула «X» нет в каталоге");
    // The joint is written even though the article is refused, so a caller must discard the solid
    // after a failure.
    EXPECT_EQ(solid.edgeJoint, model::EdgeJoint::Butt);
}

TEST(FinishParams, DetailAndFinishParameterLists)
{
    std::vector<Param> params;
    nicheDetailParams(params);
    ASSERT_EQ(params.size(), 9u);
    EXPECT_EQ(params[1].name, "shelfThickness");
    // The thickness has to be strictly above its minimum, not equal to it.
    EXPECT_TRUE(params[1].exclusiveMinimum);
    EXPECT_EQ(params[8].label, "Яркость ленты");
    params.clear();
    solidFinishParams(params, false);
    EXPECT_EQ(params.size(), 3u);
    // The list is not cleared first: these functions append, so index 5 is the third entry of this
    // second batch, after the three from the first.
    solidFinishParams(params, true);
    EXPECT_EQ(params[5].name, "sku");
    EXPECT_EQ(params.back().name, "edgeJoint");
}

}  // namespace
}  // namespace qor::cmd::api::detail
