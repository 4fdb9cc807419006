/*
 * Covers patterns drawn by the user, from the drawn tiles through the built record to its text and
 * back. Building grows the tiles by half a joint into a motif and derives an id from the rounded
 * content, so equal drawings share an id. The reader goes through the same form and reports bad
 * input as a message. A separate check looks for overlaps and gaps in the repeat, and two editor
 * helpers propose a repeat and snap a moved tile to its neighbours.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "geom/boolean.h"
#include "geom/polygon.h"
#include "layout/custom_pattern.h"
#include "layout/pattern_file.h"

using nlohmann::json;
using namespace qor;
using layout::DrawnTile;
using layout::Pattern;

namespace {

// Two 600 × 300 tiles side by side with the given gap, repeated by the editor's default repeat.
Pattern twoTiles(double gap, double joint = 2.0)
{
    // The gap is the drawn distance, while the joint is what the pattern assumes. They agree at 2
    // mm; a smaller gap makes the grown tiles overlap and a larger one leaves a strip open.
    const std::vector<DrawnTile> tiles{{0, geom::rect(0, 0, 600, 300)}, {1, geom::rect(600 + gap, 0, 600, 300)}};
    geom::Vec2 a;
    geom::Vec2 b;
    // The default repeat is the size of the drawing plus one joint: a gap of 5 and a joint of 2
    // give 1205 + 2 = 1207 across and 302 up.
    layout::editorPiecesBounds(tiles, joint, 0.0, 0.0, a, b);
    return layout::buildCustomPattern("Пара", joint, a, b, tiles, {"Первая"}, {"sku-1", "sku-2"});
}

std::string readError(const std::string& text)
{
    Pattern p;
    std::string error;
    // A text that parses fails the test here, so callers only compare the message.
    EXPECT_FALSE(layout::parsePattern(text, p, &error)) << text;
    return error;
}

const char* kTileJson = R"({"slot": 0, "polygon": [[0, 0], [600, 0], [600, 300], [0, 300]]})";

std::string customText(const std::string& tiles, const std::string& extra = "")
{
    // The extra text is placed directly behind the tiles, so it has to bring its own leading
    // comma. The lattice suits one 600 × 300 tile with a 2 mm joint.
    return R"({"format": "qor-pattern", "version": 2, "lattice": {"a": [602, 0], "b": [0, 302]}, "tiles": )" + tiles +
           extra + "}";
}

}  // namespace

TEST(PatternCustom, BuildGrowsTilesByHalfAJointAndFillsSlots)
{
    const Pattern p = twoTiles(2.0);
    geom::Vec2 a = layout::evalPoint(p.a, 0, 0);
    EXPECT_EQ(a, (geom::Vec2{1204, 0}));
    EXPECT_EQ(layout::evalPoint(p.b, 0, 0), (geom::Vec2{0, 302}));
    EXPECT_TRUE(p.custom);
    EXPECT_EQ(p.order, 5000);
    EXPECT_EQ(p.slotCount, 2);
    // Only one name was given for two slots; the missing one is filled with an empty string.
    EXPECT_EQ(p.slots, (std::vector<std::string>{"Первая", ""}));
    EXPECT_EQ(p.slotSkus, (std::vector<std::string>{"sku-1", "sku-2"}));
    EXPECT_NEAR(geom::absArea(layout::evalPolygon(p.motif[0].polygon, 0, 0)), 602.0 * 302.0, 1e-6);
    // Three characters of prefix and twelve hexadecimal digits. The search below starts at 3
    // because the prefix itself is not hexadecimal.
    EXPECT_EQ(p.id.size(), 15u);
    EXPECT_EQ(p.id.rfind("my-", 0), 0u);
    EXPECT_EQ(p.id.find_first_not_of("0123456789abcdef", 3), std::string::npos);

    const Pattern slotsZeroTwo =
        layout::buildCustomPattern("", 2, {602, 0}, {0, 302}, {{2, geom::rect(0, 0, 600, 300)}}, {}, {});
    // The slot count follows the highest slot used, not the number of tiles: a lone tile in slot 2
    // needs slots 0, 1 and 2.
    EXPECT_EQ(slotsZeroTwo.slotCount, 3);
    EXPECT_EQ(layout::customPatternJson(slotsZeroTwo)["slots"].size(), 3u);
}

TEST(PatternCustom, OrientationOfDrawnTiles)
{
    const geom::Polygon ccw = geom::rect(0, 0, 600, 300);
    const geom::Polygon cw(ccw.rbegin(), ccw.rend());
    // The clockwise ring is the exact reverse, so equality requires the starting corner to come
    // back as well as the direction.
    EXPECT_EQ(layout::buildCustomPattern("", 2, {602, 0}, {0, 302}, {{0, cw}}, {}, {}).tiles[0].polygon, ccw);
    EXPECT_EQ(layout::buildCustomPattern("", 2, {602, 0}, {0, 302}, {{0, ccw}}, {}, {}).tiles[0].polygon, ccw);
}

TEST(PatternCustom, IdFollowsTheContent)
{
    // The hash of a fixed compact text, worked out independently.
    EXPECT_EQ(layout::customPatternId(json::parse(R"({"x": 2.0, "name": "Я", "a": 1})")), "my-5ffb61957c0f");

    EXPECT_EQ(twoTiles(2.0).id, twoTiles(2.0).id);
    // The gap, the joint and the name each take part in the id, so changing any one of them gives
    // another pattern.
    EXPECT_NE(twoTiles(2.0).id, twoTiles(3.0).id);
    EXPECT_NE(twoTiles(2.0).id, twoTiles(2.0, 3.0).id);
    Pattern renamed = twoTiles(2.0);
    // Hashing the written form gives the id that building assigned, which lets a reader recompute
    // it.
    EXPECT_EQ(twoTiles(2.0).id, layout::customPatternId(layout::customPatternJson(renamed)));
    renamed.name = "Другая";
    EXPECT_NE(twoTiles(2.0).id, layout::customPatternId(layout::customPatternJson(renamed)));
    // Differences below the stored precision do not change the id.
    const Pattern nudged = layout::buildCustomPattern("Пара", 2.0, {1204.0001, 0}, {0, 302},
                                                      {{0, geom::rect(0, 0, 600, 300)}, {1, geom::rect(602, 0, 600, 300)}},
                                                      {"Первая"}, {"sku-1", "sku-2"});
    // At three decimals 1204.0001 becomes 1204, the value the other drawing has.
    EXPECT_EQ(nudged.id, twoTiles(2.0).id);
}

TEST(PatternCustom, TextRoundTrip)
{
    // Placed off the 0.001 mm grid: the text stores rounded numbers, which read back to the same id.
    const std::vector<DrawnTile> tiles{{0, geom::rect(100.1234, 0.00049, 600, 300)}};
    geom::Vec2 a;
    geom::Vec2 b;
    // The two numbers are the sideways parts of the repeat: 0 goes into b's x and 300.0004 into
    // a's y, which is stored as 300.
    layout::editorPiecesBounds(tiles, 1.5, 0.0, 300.0004, a, b);
    const Pattern built = layout::buildCustomPattern("Своя «ёлка»", 1.5, a, b, tiles, {"имя"}, {"sku"});
    const std::string text = layout::customPatternText(built);
    EXPECT_NE(text.find("\n  \"format\": \"qor-pattern\""), std::string::npos) << text;
    // The right edge lies at 100.1234 + 600 and is rounded to three decimals.
    EXPECT_NE(text.find("700.123"), std::string::npos) << text;

    Pattern read;
    std::string error;
    ASSERT_TRUE(layout::parsePattern(text, read, &error)) << error;
    EXPECT_EQ(read.id, built.id);
    EXPECT_EQ(read.name, built.name);
    EXPECT_EQ(read.joint, 1.5);
    EXPECT_EQ(read.slots, built.slots);
    EXPECT_EQ(read.slotSkus, built.slotSkus);
    EXPECT_EQ(read.tiles[0].polygon, geom::rect(100.123, 0, 600, 300));
    EXPECT_EQ(layout::evalPoint(read.a, 0, 0), (geom::Vec2{601.5, 300}));
    EXPECT_EQ(layout::evalPoint(read.b, 0, 0), (geom::Vec2{0, 301.5}));
    // Rounding happens only once: writing the read pattern again changes nothing, neither in the
    // JSON nor in the text.
    EXPECT_EQ(layout::customPatternJson(read), layout::customPatternJson(built));
    EXPECT_EQ(layout::customPatternText(read), text);

    // A drawing already on the grid reads back as the very same record.
    const Pattern pair = twoTiles(2.0);
    ASSERT_TRUE(layout::parsePattern(layout::customPatternText(pair), read, &error)) << error;
    EXPECT_EQ(read, pair);
}

TEST(PatternCustom, ReaderDefaults)
{
    Pattern p;
    std::string error;
    ASSERT_TRUE(layout::parsePattern(customText(std::string("[") + kTileJson + "]"), p, &error)) << error;
    EXPECT_EQ(p.joint, 2.0);
    // A pattern without a name is shown under its id.
    EXPECT_EQ(p.name, p.id);
    EXPECT_EQ(p.id, layout::buildCustomPattern("", 2, {602, 0}, {0, 302}, {{0, geom::rect(0, 0, 600, 300)}}, {}, {}).id);

    ASSERT_TRUE(layout::parsePattern(customText(std::string("[") + kTileJson + "]", R"(, "id": "my-000000000001")"), p,
                                     &error))
        << error;
    // An id in the text is kept as it stands and not replaced by the hash of the content.
    EXPECT_EQ(p.id, "my-000000000001");
    EXPECT_EQ(p.name, "my-000000000001");
}

TEST(PatternCustom, ReaderMessages)
{
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {customText(R"([{"slot": -1, "polygon": [[0, 0], [1, 0], [0, 1]]}])"), "своя схема: номер слота вне 0..15"},
        {customText(R"([{"slot": 16, "polygon": [[0, 0], [1, 0], [0, 1]]}])"), "своя схема: номер слота вне 0..15"},
        {customText(R"([{"polygon": [[0, 0], [1, 2, 3], [0, 1]]}])"),
         "своя схема: точка должна быть парой [x, y]: [1,2,3]"},
        {customText("[]", R"(, "id": "my-empty")"), "своя схема «my-empty»: нет плиток"},
    };
    // These messages are compared in full; the checks below only compare how the message starts,
    // since rfind with position 0 matches nothing but a prefix.
    for (const auto& c : cases) EXPECT_EQ(readError(c.text), c.error) << c.text;

    // With a 40 mm joint the grown tiles overlap their repeat: the general check speaks.
    EXPECT_EQ(readError(customText(std::string("[") + kTileJson + "]", R"(, "joint": 40)")).rfind("схема «my-", 0), 0u);
    // A version 1 style list of slot names is refused.
    EXPECT_EQ(readError(customText(std::string("[") + kTileJson + "]", R"(, "slots": ["a"])")).rfind("своя схема: ", 0),
              0u);
    // Neither a lattice nor a tile is given here.
    EXPECT_EQ(readError(R"({"format": "qor-pattern", "version": 2, "tiles": []})").rfind("своя схема: ", 0), 0u);
}

TEST(PatternCustom, CheckFindsOverlapsAndGaps)
{
    EXPECT_EQ(layout::checkCustomPattern(twoTiles(2.0)).error, "");

    const layout::CustomCheck close = layout::checkCustomPattern(twoTiles(1.0));
    EXPECT_EQ(close.error, "Плитки накладываются друг на друга (с учётом шва) — раздвиньте их");
    ASSERT_FALSE(close.overlaps.empty());
    // Tiles grown to 602 mm stand 601 mm apart, which leaves an overlap 1 mm wide over the full
    // height of 302 mm.
    EXPECT_NEAR(geom::area(close.overlaps[0]), 1.0 * 302.0, 0.01);

    const layout::CustomCheck apart = layout::checkCustomPattern(twoTiles(5.0));
    EXPECT_EQ(layout::evalPoint(twoTiles(5.0).a, 0, 0), (geom::Vec2{1207, 0}));
    EXPECT_EQ(apart.error, "При повторе остаются пустые места — сдвиньте плитки или поправьте повтор");
    EXPECT_TRUE(apart.overlaps.empty());
    // The second tile starts 605 mm along, 3 mm more than the grown width, so a strip of 3 × 302
    // mm stays empty.
    EXPECT_NEAR(geom::area(apart.gaps), 3.0 * 302.0, 0.01);

    Pattern none = twoTiles(2.0);
    // Only the drawn tiles are removed. The motif is still filled, so the answer depends on the
    // tiles.
    none.tiles.clear();
    EXPECT_EQ(layout::checkCustomPattern(none).error, "Положите хотя бы одну плитку");

    const Pattern concave = layout::buildCustomPattern(
        "", 2, {700, 0}, {0, 700}, {{0, {{0, 0}, {600, 0}, {600, 600}, {300, 300}, {0, 600}}}}, {}, {});
    // The corner at (300, 300) points inwards. The shape would also leave gaps in its 700 mm cell,
    // but the convexity message is the one given.
    EXPECT_EQ(layout::checkCustomPattern(concave).error, "Плитка схемы должна быть выпуклой");

    // The second vector is twice the first, so the cell has no area.
    const Pattern parallel =
        layout::buildCustomPattern("", 2, {602, 0}, {1204, 0}, {{0, geom::rect(0, 0, 600, 300)}}, {}, {});
    EXPECT_EQ(layout::checkCustomPattern(parallel).error, "Повтор вырожден: векторы повтора параллельны");
}

TEST(PatternCustom, DefaultRepeatOfNoTiles)
{
    // Starting from 9 shows that both vectors are overwritten and not added to.
    geom::Vec2 a{9, 9};
    geom::Vec2 b{9, 9};
    layout::editorPiecesBounds({}, 2.0, 5.0, 7.0, a, b);
    // With no tiles the drawing has no size and the joint alone remains as the repeat, next to the
    // given sideways parts.
    EXPECT_EQ(a, (geom::Vec2{2, 7}));
    EXPECT_EQ(b, (geom::Vec2{5, 2}));
}

TEST(PatternCustom, SnapToAFacingSideAndAFlushSide)
{
    const std::vector<geom::Polygon> others{geom::rect(0, 0, 600, 300)};
    // 0.8 mm too far to the right and far off vertically: only the facing sides snap.
    geom::Vec2 s = layout::snapEditorPiece(geom::rect(602.8, 100, 600, 300), others, 2.0, 3.0);
    // The facing sides are 2.8 mm apart and should be one joint, 2 mm, apart, so the tile moves
    // back by 0.8. The 100 mm vertical offset is far beyond the 3 mm tolerance.
    EXPECT_NEAR(s.x, -0.8, 1e-9);
    EXPECT_NEAR(s.y, 0.0, 1e-9);
    // Near the corner the tile also lines up with the neighbour's bottom side.
    s = layout::snapEditorPiece(geom::rect(602.8, 1.5, 600, 300), others, 2.0, 3.0);
    EXPECT_NEAR(s.x, -0.8, 1e-9);
    // The two axes snap independently, so one call can return both corrections.
    EXPECT_NEAR(s.y, -1.5, 1e-9);
    // Too far for the tolerance: nothing snaps.
    s = layout::snapEditorPiece(geom::rect(610, 100, 600, 300), others, 2.0, 3.0);
    // The gap of 10 mm is 8 mm off the joint, and a zero shift means the tile stays where it was
    // dropped.
    EXPECT_EQ(s, (geom::Vec2{0, 0}));
}
