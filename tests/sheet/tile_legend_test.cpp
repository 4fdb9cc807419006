// The piece-kind legend (also rendered), the start mark and the floor tile marks.

#include <algorithm>
#include <cctype>

#include <gtest/gtest.h>

#include "estimate/estimate_model.h"
#include "geom/polygon.h"
#include "layout/layout_params.h"
#include "model/catalog.h"
#include "model/room.h"
#include "sheet/stroke_font.h"
#include "sheet/svg_writer.h"
#include "sheet/tile_legend.h"
#include "face_fixture.h"
#include "svg_checks.h"

using namespace qor;
using namespace qor::sheet;
using test::wholeTile;

namespace {

// One sheet millimetre stands for ten face units, with no shift: face point (1150, 140) lands at
// (115, 14). The expected label places below are worked out this way.
const View kTenth{{0, 0}, {0, 0}, 10};

// Collects the position numbers drawn on the tiles, in drawing order. "П" takes two bytes in
// UTF-8, so the digit after it is t.text[2], and the size check must come before that index is
// read. The cast to unsigned char is needed because isdigit is undefined for negative values. The
// legend repeats the same numbers in its column at x = 25, which is why that column is skipped.
std::vector<std::string> labelTexts(const Sheet& sheet)
{
    std::vector<std::string> out;
    for (const Text& t : sheet.texts)
        if (t.bold && t.text.rfind("П", 0) == 0 && t.text.size() > 2 && std::isdigit(static_cast<unsigned char>(t.text[2])) &&
            t.position.x != 25)  // not the legend
            out.push_back(t.text);
    return out;
}

// Builds a face with nine tiles at a step of 100 from the given corner, all of one SKU. With the
// corner at (0, 0) the label of the middle tile is looked for at (15, 14) under kTenth; moving the
// corner by 1000 moves that place by 100 on the sheet.
model::ResolvedSurface block(const std::string& key, const std::string& sku, geom::Vec2 at)
{
    model::ResolvedSurface face;
    face.surface.key = key;
    face.finish.skuSlots = {sku};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) face.layout.main.pieces.push_back(wholeTile(at.x + 100.0 * i, at.y + 100.0 * j, 0));
    return face;
}

// One estimate line per SKU, keyed by it. The tests pass the single SKU "A", and its label reads
// П1.
model::ProjectEstimate tiles(const std::vector<std::string>& skus)
{
    model::ProjectEstimate estimate;
    for (const std::string& sku : skus) {
        model::EstimateLine line;
        line.key = sku;
        estimate.lines.push_back(line);
    }
    return estimate;
}

// Finds a bold text by place alone, whatever it says; null means that nothing bold stands there.
// The pointer goes into sheet.texts, so it holds only until that vector changes.
const Text* labelAt(const Sheet& sheet, geom::Vec2 p)
{
    const auto it = std::find_if(sheet.texts.begin(), sheet.texts.end(),
                                 [&](const Text& t) { return t.bold && geom::distance(t.position, p) < 1e-9; });
    return it == sheet.texts.end() ? nullptr : &*it;
}

}  // namespace

TEST(TileLegend, FourSwatchesInBothColourModes)
{
    Sheet plain;
    tileLegend(plain, false);
    ASSERT_EQ(plain.paths.size(), 4u);
    EXPECT_EQ(plain.paths[0].fill.colour, 0xEDE8DFu);
    EXPECT_EQ(plain.paths[0].rings[0], (std::vector<geom::Vec2>{{24, 9}, {29, 9}, {29, 12.5}, {24, 12.5}}));
    // Without tile tones the second swatch starts 32 mm after the first (24 to 56).
    EXPECT_EQ(plain.paths[1].rings[0][0].x, 56);
    EXPECT_EQ(plain.texts[0].text, "целая");
    EXPECT_EQ(plain.texts[0].position, (geom::Vec2{30.5, 9.6}));
    EXPECT_EQ(plain.texts[3].text, "декор");
    Sheet toned;
    tileLegend(toned, true);
    EXPECT_EQ(toned.texts[0].text, "целая — тон плитки П…");
    EXPECT_EQ(toned.texts[1].text, "подрезка — светлее");
    EXPECT_EQ(toned.paths[0].fill.colour, 0xC9C2B6u);
    EXPECT_EQ(toned.paths[1].fill.colour, 0xE4E0D9u);
    // The longer captions of the toned legend push the next swatch along: 6.5 mm from swatch to
    // caption, the caption's own width, then 6 mm more, which makes the 12.5.
    EXPECT_NEAR(toned.paths[1].rings[0][0].x, 24 + textWidth("целая — тон плитки П…", 2.5) + 12.5, 1e-9);
}

TEST(TileLegend, RenderedSwatchHasItsColour)
{
    Sheet sheet;
    tileLegend(sheet, false);
    const std::string svg = toSvg(sheet);
    EXPECT_TRUE(test::passesXmllint(svg));
    const test::Rendering picture(svg);
    ASSERT_TRUE(picture.rendered());
    EXPECT_EQ(picture.size(), "420×297");
    // Sheet y runs up from the bottom edge and picture rows run down, hence 297 - 11. At one pixel
    // per millimetre, (26, 11) lies inside the first swatch (24 to 29 by 9 to 12.5) and (58, 11)
    // inside the second, clear of their edges.
    EXPECT_EQ(picture.pixel(26, 297 - 11), 0xEDE8DF);
    EXPECT_EQ(picture.pixel(58, 297 - 11), 0xBFD7F2);
}

TEST(TileLegend, StartMarkAtTheLatticeCornerInsideTheFace)
{
    layout::LayoutParams params;
    params.origin = {301, 0};
    Sheet sheet;
    startMark(sheet, kTenth, params, {0, 0, 3000, 2000});
    ASSERT_EQ(sheet.paths.size(), 2u);
    ASSERT_EQ(sheet.texts.size(), 1u);
    // The second path is the upright stroke, starting 4 mm below the centre, so adding 4 to its
    // first point gives the centre of the mark. The first path is the level stroke, 8 mm long.
    const geom::Vec2 s = sheet.paths[1].rings[0][0] + geom::Vec2{0, 4};
    EXPECT_EQ(sheet.paths[0].stroke.colour, 0xC62828u);
    EXPECT_EQ(sheet.paths[0].stroke.width, 0.35);
    EXPECT_NEAR(sheet.paths[0].rings[0][1].x - sheet.paths[0].rings[0][0].x, 8, 1e-9);
    EXPECT_EQ(sheet.texts[0].text, "старт");
    EXPECT_EQ(sheet.texts[0].colour, 0xC62828u);
    EXPECT_NEAR(sheet.texts[0].position.x, s.x + 1.5, 1e-9);
    Sheet outside;
    // This face ends at x = 10, short of the origin at x = 301, so neither the cross nor its
    // caption is drawn.
    startMark(outside, kTenth, params, {0, 0, 10, 10});
    EXPECT_TRUE(outside.paths.empty() && outside.texts.empty());
}

TEST(TileLegend, FloorLabelsAvoidWhatStandsOnTheFloor)
{
    model::Catalog catalog;
    model::Asset asset;
    asset.id = "box";
    asset.size = {100, 100, 100};
    catalog.assets[asset.id] = asset;
    catalog.skus["A"] = test::coloured("A", "#808080");
    const std::vector<model::ResolvedSurface> surfaces{block("floor", "A", {0, 0})};
    // The height of the object decides whether it is in the way: a base at 799 still displaces the
    // label, one at 850 leaves it where it was.
    for (const auto& [z, moved] : {std::pair{0.0, true}, {799.0, true}, {850.0, false}}) {
        model::Room room;
        model::Object object;
        object.asset = "box";
        object.pos = {150, 220, z};
        room.objects = {object};
        Sheet sheet;
        markFloorTiles(sheet, kTenth, room, catalog, tiles({"A"}), surfaces);
        EXPECT_EQ(labelAt(sheet, {15, 14}) == nullptr, moved) << z;
        // The label is moved and not dropped: wherever it ends up, П1 is drawn exactly once.
        EXPECT_EQ(labelTexts(sheet), std::vector<std::string>{"П1"}) << z;
    }
    // A solid with a two-point footprint is no obstacle; a triangle over the middle tile is.
    for (const auto& [footprint, moved] : {std::pair{geom::Polygon{{120, 120}, {190, 120}}, false},
                                           {geom::Polygon{{100, 100}, {300, 150}, {100, 300}}, true}}) {
        model::Room room;
        model::Solid solid;
        // The segment lies wholly within the middle tile, so only its lack of area keeps it from
        // counting. The triangle covers (150, 150): at x = 150 it spans y from 112.5 to 262.5.
        solid.footprint = footprint;
        room.solids = {solid};
        Sheet sheet;
        markFloorTiles(sheet, kTenth, room, catalog, tiles({"A"}), surfaces);
        EXPECT_EQ(labelAt(sheet, {15, 14}) == nullptr, moved) << footprint.size();
    }
}

TEST(TileLegend, RaisedFacesAreGroupedByTheirSolidOrZone)
{
    model::Catalog catalog;
    const std::vector<model::ResolvedSurface> surfaces{
        block("floor", "A", {0, 0}),           block("solid:p1:top", "A", {1000, 0}),
        block("shower:z1:face:0", "A", {2000, 0}), block("shower:z1:face:1", "A", {3000, 0}),
        block("shower:z1:grate", "A", {4000, 0}),  block("wall:0", "A", {5000, 0}),
        block("shower:z1:top", "A", {6000, 0})};
    Sheet sheet;
    // The catalogue holds no SKUs here, yet labels and legend are still drawn; the numbers come
    // from the estimate.
    markFloorTiles(sheet, kTenth, model::Room{}, catalog, tiles({"A"}), surfaces);
    // The floor, the podium top and one label for the zone's faces; the positions legend below.
    EXPECT_EQ(labelTexts(sheet).size(), 3u);
    EXPECT_TRUE(labelAt(sheet, {115, 14}));
    EXPECT_TRUE(labelAt(sheet, {215, 14}));
    // These three places belong to the zone's second face, its grate and the wall. The zone's top
    // at x = 6000 has no check of its own and is covered by the count of three.
    EXPECT_FALSE(labelAt(sheet, {315, 14}) || labelAt(sheet, {415, 14}) || labelAt(sheet, {515, 14}));
    EXPECT_TRUE(std::any_of(sheet.texts.begin(), sheet.texts.end(), [](const Text& t) { return t.text == "Артикул"; }));
}
