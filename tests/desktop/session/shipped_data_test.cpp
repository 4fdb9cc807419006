// The data folder the sources ship (the one a build falls back to): its demo catalogue reads without
// a message, every face picture it names is the file its digest and size describe, it sells the
// materials a tile job uses by the pack, and the demo project finds every article and product it asks
// for and prices them.
#include <cmath>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "base/content_files.h"
#include "estimate/grout_choice.h"
#include "estimate/material_library.h"
#include "desktop/session_fixture.h"
#include "platform/build_info.h"

namespace qor::desktop {
namespace {

std::string joined(const std::vector<std::string>& texts)
{
    std::string all;
    for (const std::string& text : texts) all += text + '\n';
    return all;
}

/// A session over the shipped data folder and an empty user folder of the test.
SessionConfig shippedConfig(const TempFolder& folder)
{
    SessionConfig config = testSessionConfig(folder);
    config.dataDir = platform::buildDataDir();
    return config;
}

/// Width and height from a PNG file's header; zeros when the bytes are no PNG.
std::array<int, 2> pngSize(const std::vector<std::uint8_t>& bytes)
{
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 24 || !std::equal(kSignature, kSignature + 8, bytes.begin())) return {0, 0};
    const auto word = [&](std::size_t at) {
        return static_cast<int>(bytes[at] << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3]);
    };
    return {word(16), word(20)};
}

TEST(ShippedDataFolder, DemoCatalogueReadsWithoutMessagesAndItsPicturesAreTheFilesNamed)
{
    TempFolder folder;
    Session session{shippedConfig(folder)};
    EXPECT_TRUE(session.messages.empty()) << joined(session.messages);
    EXPECT_GE(session.catalog.skus.size(), 10u);
    EXPECT_GE(session.catalog.assets.size(), 3u);

    for (const auto& [id, sku] : session.catalog.skus) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(sku.manufacturer.empty());
        EXPECT_FALSE(sku.collection.empty());
        if (sku.kind != "tile") continue;
        EXPECT_TRUE(sku.price.perM2 > 0 || sku.price.perPiece > 0);
        // A pack holds whole tiles: its area is what its tiles cover.
        EXPECT_NEAR(sku.pack.m2, sku.pack.pcs * sku.size[0] * sku.size[1] / 1e6, 1e-9);
        ASSERT_EQ(sku.faces.size(), 1u);
        const model::TextureRef& albedo = sku.faces.front().albedo;
        EXPECT_EQ(albedo.mm, sku.size);
        const std::string path = session.resolveContentPath(albedo.file);
        ASSERT_FALSE(path.empty()) << albedo.file;
        std::vector<std::uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(readWholeFile(path, kLargestContentFileBytes, bytes, error)) << error;
        EXPECT_EQ(sha256Hex(bytes), albedo.sha256);
        EXPECT_EQ(pngSize(bytes), albedo.px);
        // The picture runs the way the tile does.
        EXPECT_EQ(albedo.px[0] > albedo.px[1], sku.size[0] > sku.size[1]);
    }
}

TEST(ShippedDataFolder, TheMaterialsOfATileJobAreSoldByThePackAndTheGroutsComeInSeveralColours)
{
    TempFolder folder;
    Session session{shippedConfig(folder)};
    std::map<std::string, int> kinds;
    std::set<std::string> groutColours;
    for (const auto& [id, sku] : session.catalog.skus) {
        if (sku.kind == "tile") continue;
        SCOPED_TRACE(id);
        ++kinds[sku.kind];
        EXPECT_GT(sku.pack.kg, 0.0);
        EXPECT_GT(sku.price.perPack, 0);
        // Their swatch in the offer and in the grout row is their colour; they have no face pictures.
        EXPECT_NE(model::parseHexColor(sku.color, model::kNoColor), model::kNoColor) << sku.color;
        EXPECT_TRUE(sku.faces.empty());
        if (sku.kind == "grout") {
            EXPECT_FALSE(model::isEpoxyGrout(sku));
            groutColours.insert(sku.color);
        }
    }
    for (const char* kind : {"adhesive", "grout", "primer", "slope_mix", "waterproofing"})
        EXPECT_GE(kinds[kind], 1) << kind;
    EXPECT_GE(groutColours.size(), 5u);
    // Every tile finds a grout near its own colour: the nearest lies within a colour difference
    // that reads as the same family of shade (CIE 1976 ΔE, the measure the look-up orders by).
    constexpr double kNearColour = 20.0;
    const auto lab = [](const std::string& hex) {
        const std::uint32_t rgb = model::parseHexColor(hex, model::kNoColor);
        const auto channel = [rgb](int shift) { return static_cast<double>(rgb >> shift & 0xFFu) / 255.0; };
        return model::rgbToLab(channel(16), channel(8), channel(0));
    };
    for (const auto& [id, sku] : session.catalog.skus) {
        if (sku.kind != "tile") continue;
        const std::vector<const model::Sku*> nearest =
            model::groutCandidates(session.catalog, sku, model::GroutKind::Cement, 1);
        ASSERT_EQ(nearest.size(), 1u) << id;
        const model::LabColor tile = lab(sku.color);
        const model::LabColor grout = lab(nearest.front()->color);
        EXPECT_LE(std::hypot(tile.l - grout.l, tile.a - grout.a, tile.b - grout.b), kNearColour)
            << id << " " << sku.color << " → " << nearest.front()->id << " " << nearest.front()->color;
    }
}

TEST(ShippedDataFolder, DemoProjectFindsAndPricesEveryArticleAndProductItNames)
{
    TempFolder folder;
    Session session{shippedConfig(folder)};
    session.openDemoProject();
    ASSERT_EQ(session.project.rooms.size(), 2u);

    // The demo's first choices, not its fallbacks, are what the shipped catalogue holds.
    const model::Room& bath = session.project.rooms[0];
    EXPECT_EQ(bath.finishes.at("wall:0").skuSlots, std::vector<std::string>{"DEMO-W3060-WG"});
    EXPECT_EQ(bath.finishes.at("floor").skuSlots, std::vector<std::string>{"DEMO-F6060-GM"});
    EXPECT_EQ(session.project.rooms[1].finishes.at("floor").skuSlots, std::vector<std::string>{"DEMO-HB6015"});
    std::vector<std::string> placed;
    for (const model::Object& object : bath.objects) placed.push_back(object.asset);
    EXPECT_EQ(placed, (std::vector<std::string>{"DS-WC-01", "DS-VAN-60", "DS-MIR-60"}));

    for (const model::Room& room : session.project.rooms) {
        for (const auto& [key, finish] : room.finishes)
            for (const std::string& id : finish.skuSlots) EXPECT_TRUE(model::findSku(session.catalog, id)) << key << ' ' << id;
        for (const model::Object& object : room.objects) EXPECT_TRUE(session.catalog.findAsset(object.asset)) << object.asset;
    }

    const model::ProjectEstimate& estimate = session.estimate();
    std::vector<std::string> priced;
    for (const model::EstimateLine& line : estimate.lines) {
        if (line.kind != "tile" && line.kind != "object") continue;
        EXPECT_GT(line.sum, 0) << line.key;
        priced.push_back(line.key);
    }
    for (const char* id : {"DEMO-W3060-WG", "DEMO-F6060-GM", "DEMO-HB6015", "DS-WC-01", "DS-VAN-60", "DS-MIR-60"})
        EXPECT_NE(std::find(priced.begin(), priced.end(), id), priced.end()) << id;
    // The materials it needs, its shower's slope mix among them, are all in the catalogue.
    std::set<std::string> materials;
    for (const model::EstimateLine& line : estimate.lines)
        if (line.sum > 0 && model::findSku(session.catalog, line.key)) materials.insert(line.kind);
    for (const char* kind : {"adhesive", "grout", "primer", "slope_mix", "waterproofing"})
        EXPECT_EQ(materials.count(kind), 1u) << kind;
    for (const std::string& warning : estimate.warnings) EXPECT_EQ(warning.find("нужно ≈"), std::string::npos) << warning;
}

}  // namespace
}  // namespace qor::desktop
