/*
 * Checks how a grout is picked for a tile: whether it counts as epoxy, how near its colour is to
 * the tile's, and which choice wins when several are given. Small catalogues are built in memory
 * by the helpers, so each expected id follows from a few hex colours. The candidate list supplies
 * the fallback for groutSkuFor, and finishGroutSku adds the step from a finish to its tile.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "estimate/grout_choice.h"

using namespace qor::model;

namespace {

Sku grout(const std::string& id, const std::string& color, const std::string& material = "cement")
{
    Sku sku;
    sku.id = id;
    sku.kind = "grout";
    sku.color = color;
    sku.material = material;
    return sku;
}

// The id is fixed at "T", so a catalogue holds at most one such tile, and a finish slot reaches it
// by that name.
Sku coloredTile(const std::string& color)
{
    Sku sku;
    sku.id = "T";
    sku.color = color;
    return sku;
}

// Entries are keyed by the article's own id; of two articles with the same id the later one stays.
Catalog catalogOf(const std::vector<Sku>& skus)
{
    Catalog catalog;
    for (const Sku& s : skus) catalog.skus[s.id] = s;
    return catalog;
}

// Compares candidates by id and order, since the pointers themselves differ from catalogue to
// catalogue.
std::vector<std::string> ids(const std::vector<const Sku*>& skus)
{
    std::vector<std::string> out;
    for (const Sku* s : skus) out.push_back(s->id);
    return out;
}

}  // namespace

TEST(GroutChoiceEpoxy, MaterialDecidesElseTheName)
{
    struct Case {
        std::string material;
        std::string name;
        bool epoxy;
    };
    // A filled material settles the matter even when it is neither cement nor epoxy ("glass"); the
    // name counts only when the material is empty. The name match is not fully case-blind: "EPOXY"
    // is found, "ePoxy" is not.
    const std::vector<Case> cases = {
        {"epoxy", "Затирка цементная", true},      {"cement", "Epoxy Star", false},
        {"", "Затирка эпоксидная", true},          {"", "ЭПОКСИДНАЯ затирка", true},
        {"", "Litokol EPOXY", true},               {"", "Затирка цементная", false},
        {"", "ePoxy", false},                      {"glass", "эпоксидная", false},
    };
    for (const Case& c : cases) {
        Sku sku;
        sku.material = c.material;
        sku.name = c.name;
        EXPECT_EQ(isEpoxyGrout(sku), c.epoxy) << c.material << " / " << c.name;
    }
}

TEST(GroutChoiceCandidates, NearestColourFirstAndTiesInIdOrder)
{
    // G-bad has a colour that cannot be read and "T" is no grout, so neither may appear below,
    // although "T" matches white exactly.
    const Catalog catalog = catalogOf({grout("G-grey", "#808080"), grout("G-white2", "#ffffff"),
                                       grout("G-white1", "#FFFFFF"), grout("G-epoxy", "#FFFFFF", "epoxy"),
                                       grout("G-bad", "white"), coloredTile("#FFFFFF")});
    const Sku white = coloredTile("#ffffff");
    // Both whites are at distance zero, as hex case does not matter, so the id puts G-white1
    // before G-white2.
    EXPECT_EQ(ids(groutCandidates(catalog, white, GroutKind::Cement, 5)),
              (std::vector<std::string>{"G-white1", "G-white2", "G-grey"}));
    EXPECT_EQ(ids(groutCandidates(catalog, white, GroutKind::Cement, 1)), (std::vector<std::string>{"G-white1"}));
    EXPECT_EQ(ids(groutCandidates(catalog, white, GroutKind::Epoxy, 5)), (std::vector<std::string>{"G-epoxy"}));
    EXPECT_TRUE(groutCandidates(catalog, white, GroutKind::Cement, 0).empty());
    // A tile colour must be # and six hex digits; otherwise there is nothing to measure from and
    // the list is empty.
    for (const char* color : {"white", "#fff", "#FFFFFFF", "#GGGGGG", "", "RAL 9010"})
        EXPECT_TRUE(groutCandidates(catalog, coloredTile(color), GroutKind::Cement, 5).empty()) << color;
}

TEST(GroutChoiceCandidates, LabOfKnownColours)
{
    // Channels run from 0 to 1, not 0 to 255.
    const LabColor white = rgbToLab(1, 1, 1);
    EXPECT_NEAR(white.l, 100.0, 1e-3);
    // The four-digit matrix leaves white a few hundredths off the neutral axis.
    EXPECT_NEAR(white.a, 0.0, 0.05);
    EXPECT_NEAR(white.b, 0.0, 0.05);
    EXPECT_NEAR(rgbToLab(0, 0, 0).l, 0.0, 1e-9);
    const LabColor red = rgbToLab(1, 0, 0);
    EXPECT_NEAR(red.l, 53.24, 0.05);
    EXPECT_NEAR(red.a, 80.09, 0.1);
    EXPECT_NEAR(red.b, 67.20, 0.1);
}

TEST(GroutChoiceForFinish, FinishThenTileThenNearestCement)
{
    const Catalog catalog = catalogOf({grout("G-white", "#FFFFFF"), grout("G-epoxy", "#FFFFFF", "epoxy"),
                                       coloredTile("#F0F0F0")});
    Sku tile = coloredTile("#F0F0F0");
    SurfaceFinish finish;
    // Both grouts are equally near and G-epoxy comes first by id, so G-white shows that the
    // fallback looks among cement grouts.
    EXPECT_EQ(groutSkuFor(catalog, finish, tile), "G-white");
    tile.groutSku = "G-own";
    // G-own and later G-chosen are not in the catalogue: an explicit id is returned as it stands.
    EXPECT_EQ(groutSkuFor(catalog, finish, tile), "G-own");
    finish.groutSku = "G-chosen";
    EXPECT_EQ(groutSkuFor(catalog, finish, tile), "G-chosen");
    EXPECT_EQ(groutSkuFor(catalog, SurfaceFinish{}, coloredTile("grey")), "");
}

TEST(GroutChoiceForFinish, FinishGroutFollowsItsFirstSlot)
{
    const Catalog catalog = catalogOf({grout("G-white", "#FFFFFF"), coloredTile("#FFFFFF")});
    SurfaceFinish finish;
    // With no slot, or a slot naming an unknown article, there is no tile to match and the result
    // is an empty id.
    EXPECT_EQ(finishGroutSku(catalog, finish), "");
    finish.skuSlots = {"missing"};
    EXPECT_EQ(finishGroutSku(catalog, finish), "");
    finish.skuSlots = {"T"};
    EXPECT_EQ(finishGroutSku(catalog, finish), "G-white");
    finish.groutSku = "G-chosen";
    EXPECT_EQ(finishGroutSku(catalog, finish), "G-chosen");
}
