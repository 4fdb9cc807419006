// Settling the placed texts of a sheet: a text over a line or another text moves to the nearest
// clear spot with the paths drawn for it, leaving its home only on a leader; a text clear where it
// stands, and a text nobody placed, stay; a text on tile joints gets a white ground.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geom/polygon.h"
#include "sheet/sheet.h"
#include "sheet/stroke_font.h"
#include "sheet/text_clearance.h"
#include "text_overlap.h"

using namespace qor;
using namespace qor::sheet;

namespace {

const Stroke kDimensionLine{0, 0.25, 0};
const Stroke kJoint{0x6B6B6B, 0.1, 0};

Sheet emptySheet()
{
    Sheet sheet;
    sheet.width = 200;
    sheet.height = 200;
    return sheet;
}

geom::Box pointBox(geom::Vec2 p) { return {p.x, p.y, p.x, p.y}; }

// A centred number of 2.5 mm at p, placed to tell of `home`.
void placeNumber(Sheet& sheet, geom::Vec2 p, const std::string& text, const geom::Box& home, bool leader = true)
{
    addText(sheet, p, text, 2.5, 1, 0, false, 0x0D47A1);
    notePlacedText(sheet, sheet.paths.size(), home, leader);
}

geom::Box settledGlyphBox(const Text& text)
{
    geom::Box box;
    for (const geom::Vec2 p : test::textCorners(text)) box.expand(p);
    return box;
}

void expectNearPoint(geom::Vec2 a, geom::Vec2 b)
{
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
}

bool holds(const geom::Box& box, geom::Vec2 p)
{
    return p.x >= box.minX - 1e-9 && p.x <= box.maxX + 1e-9 && p.y >= box.minY - 1e-9 && p.y <= box.maxY + 1e-9;
}

}  // namespace

// Where a number stands on a line, on another number or inside a small closed outline, it ends clear
// of all of them: inside its own piece without a leader where the piece has room, else led out on
// a leader that starts in its piece and runs through no text.
TEST(TextSettling, APlacedNumberMovesOffLinesAndTextsOntoALeaderOnlyWhenItMustLeaveItsPiece)
{
    struct Case {
        const char* what;
        geom::Box piece;      // the number's home
        std::vector<Path> lines;
        bool needsLeader;
    };
    const geom::Box bigPiece{80, 80, 120, 120};
    const std::vector<Case> cases{
        {"a dimension line through it, in a large piece", bigPiece, {{{{{90, 100.5}, {104, 100.5}}}, false, kDimensionLine, true, {}}}, false},
        {"a thick outline along its foot, in a large piece", bigPiece, {{{{{95, 99.6}, {105, 99.6}}}, false, {0, 0.6, 0}, true, {}}}, false},
        {"inside a 3 mm square outline", pointBox({100, 100.9}),
         {{{geom::rect(98.5, 99.4, 3, 3)}, true, {0, 0.35, 0}, true, {}}}, true},
        {"ringed by lines on every side", pointBox({100, 100.9}),
         {{{geom::rect(98.5, 99.4, 3, 3)}, true, {0, 0.35, 0}, true, {}}, {{geom::rect(96, 97, 8, 8)}, true, {0, 0.5, 0}, true, {}}}, true},
    };
    for (const Case& c : cases) {
        Sheet sheet = emptySheet();
        for (const Path& line : c.lines) addPath(sheet, line);
        // A number nobody placed beside it, which stays where it is.
        addText(sheet, {108, 100}, "7", 2.5, 1, 0, false, 0);
        placeNumber(sheet, {100, 100}, "12", c.piece);
        const std::size_t before = sheet.paths.size();
        settleTexts(sheet);
        EXPECT_EQ(sheet.texts[0].position, (geom::Vec2{108, 100})) << c.what;
        EXPECT_TRUE(test::textCrossings(sheet).empty()) << c.what << ": " << test::textCrossings(sheet).front();
        std::vector<const Path*> leaders;
        for (std::size_t k = before; k < sheet.paths.size(); ++k)
            if (sheet.paths[k].stroked) leaders.push_back(&sheet.paths[k]);
        ASSERT_EQ(leaders.size(), c.needsLeader ? 1u : 0u) << c.what;
        if (c.needsLeader) {
            const std::vector<geom::Vec2>& ring = leaders[0]->rings.front();
            EXPECT_TRUE(holds(c.piece, ring.front())) << c.what;
            geom::Box reach = settledGlyphBox(sheet.texts[1]);
            reach = {reach.minX - 1, reach.minY - 1, reach.maxX + 1, reach.maxY + 1};
            EXPECT_TRUE(holds(reach, ring.back())) << c.what;
        } else {
            EXPECT_TRUE(holds(c.piece, sheet.texts[1].position)) << c.what;
        }
    }
}

// Two numbers placed on one spot and a label laid over them: all end apart, the last placed
// giving way first, each still beside its own point.
TEST(TextSettling, TextsPlacedOnOneAnotherEndApart)
{
    Sheet sheet = emptySheet();
    placeNumber(sheet, {100, 100}, "31", pointBox({100, 101}));
    placeNumber(sheet, {100.5, 100}, "32", pointBox({100.5, 101}));
    placeNumber(sheet, {100, 100.5}, "П1", pointBox({100, 101.5}), false);
    settleTexts(sheet);
    EXPECT_TRUE(test::textCrossings(sheet).empty()) << test::textCrossings(sheet).front();
    for (const Text& text : sheet.texts) EXPECT_LT(geom::distance(text.position, {100, 100}), 8.0) << text.text;
}

// A text that touches nothing stays, though the leader drawn for it crosses a line; one that
// must move takes its box and arrow along, and the end of its drawn leader follows it.
TEST(TextSettling, ItsPathsMoveWithItAndItsDrawnLeaderFollows)
{
    for (const bool blocked : {false, true}) {
        Sheet sheet = emptySheet();
        addLine(sheet, {90, 95}, {110, 95}, kDimensionLine);  // under the leader
        if (blocked) addLine(sheet, {90, 101}, {110, 101}, kDimensionLine);  // through the label
        const int leader = static_cast<int>(sheet.paths.size());
        addLine(sheet, {100, 90}, {100, 100}, {0, 0.18, 0});
        const std::size_t box = sheet.paths.size();
        addPath(sheet, {{geom::rect(100, 100, 10, 3.2)}, true, {0, 0.18, 0}, true, {0xFFFFFF, true}});
        addText(sheet, {105, 100.35}, "±0,000", 2.5, 1, 0, false, 0);
        notePlacedText(sheet, box, geom::Vec2{100, 90}, true, leader);
        const std::size_t paths = sheet.paths.size();
        settleTexts(sheet);
        const geom::Vec2 moved = sheet.texts[0].position - geom::Vec2{105, 100.35};
        EXPECT_EQ(geom::length(moved) > 0.1, blocked);
        EXPECT_EQ(sheet.paths.size(), paths) << "no new leader";
        expectNearPoint(sheet.paths[box].rings[0][0], geom::Vec2{100, 100} + moved);
        const std::vector<geom::Vec2>& drawn = sheet.paths[static_cast<std::size_t>(leader)].rings[0];
        EXPECT_EQ(drawn.front(), (geom::Vec2{100, 90}));
        expectNearPoint(drawn.back(), geom::Vec2{100, 100} + moved);
        EXPECT_TRUE(test::textCrossings(sheet).empty()) << test::textCrossings(sheet).front();
    }
}

// A text may stand on tile joints, which its white ground then hides; a text on no joint gets
// none, nor one whose box already hides what lies under it.
TEST(TextSettling, JointsUnderATextAreHiddenByAWhiteGround)
{
    struct Case {
        const char* what;
        bool joint;
        bool ownBox;
        bool ground;
    };
    for (const Case& c : std::vector<Case>{{"on a joint", true, false, true},
                                           {"on no joint", false, false, false},
                                           {"in its own white box over a joint", true, true, false}}) {
        Sheet sheet = emptySheet();
        if (c.joint) addLine(sheet, {100, 90}, {100, 110}, kJoint);
        if (c.ownBox) addPath(sheet, {{geom::rect(94, 98, 12, 6)}, true, {0, 0.18, 0}, true, {0xFFFFFF, true}});
        placeNumber(sheet, {100, 100}, "45", geom::Box{90, 90, 110, 110});
        const std::size_t before = sheet.paths.size();
        settleTexts(sheet);
        EXPECT_EQ(sheet.texts[0].position, (geom::Vec2{100, 100})) << c.what;
        ASSERT_EQ(sheet.paths.size(), before + (c.ground ? 1 : 0)) << c.what;
        if (!c.ground) continue;
        const Path& ground = sheet.paths.back();
        EXPECT_FALSE(ground.stroked);
        EXPECT_TRUE(ground.fill.on && ground.fill.colour == 0xFFFFFF);
        for (const geom::Vec2 p : test::textCorners(sheet.texts[0])) EXPECT_TRUE(geom::contains(ground.rings[0], p)) << c.what;
        EXPECT_TRUE(test::textCrossings(sheet).empty()) << c.what;
    }
}

// A text blocked in the first pass: every spot it can reach is either among lines or one whose
// leader runs through a narrow number, which moves off that leader only afterwards. Settled again,
// it keeps the one leader it was given, which ends at it; no leader is left pointing at nothing.
TEST(TextSettling, ATextBlockedInTheFirstPassKeepsOneLeaderEndingAtIt)
{
    Sheet sheet = emptySheet();
    // Lines 2 mm apart everywhere around, but for a strip as wide as a narrow number and a pocket
    // as wide as a long one, both beside where the long one was placed.
    for (double y = 60; y <= 140 + 1e-9; y += 2) {
        std::vector<std::pair<double, double>> gaps;
        if (y > 85 && y < 115) gaps.emplace_back(109, 115);
        if (y > 99 && y < 103) gaps.emplace_back(118, 141);
        double from = 60;
        for (const auto& [lo, hi] : gaps) addLine(sheet, {from, y}, {lo, y}, kDimensionLine), from = hi;
        addLine(sheet, {from, y}, {160, y}, kDimensionLine);
    }
    const std::size_t lines = sheet.paths.size();
    placeNumber(sheet, {112, 100}, "7", pointBox({112, 101}));
    placeNumber(sheet, {100, 100}, "12345", pointBox({100, 101}));
    settleTexts(sheet);
    EXPECT_TRUE(test::textCrossings(sheet).empty()) << test::textCrossings(sheet).front();
    EXPECT_TRUE(test::settledTextFaults(sheet).empty()) << test::settledTextFaults(sheet).front();
    // Every leader ends at a text, each text has one at most, and each text's record holds it.
    std::vector<int> leadersOf(sheet.texts.size(), 0);
    for (std::size_t k = lines; k < sheet.paths.size(); ++k) {
        if (!sheet.paths[k].stroked) continue;
        const geom::Vec2 end = sheet.paths[k].rings.front().back();
        int at = -1;
        for (std::size_t i = 0; i < sheet.texts.size(); ++i)
            if (test::distanceToText(sheet.texts[i], end) <= 1.0 + 1e-6) at = static_cast<int>(i);
        ASSERT_GE(at, 0) << "a leader ends at " << end.x << ", " << end.y << ", at no text";
        ++leadersOf[static_cast<std::size_t>(at)];
        bool recorded = false;
        for (const PlacedText& placed : sheet.placed) recorded = recorded || placed.leaderPath == static_cast<int>(k);
        EXPECT_TRUE(recorded) << "the leader of «" << sheet.texts[static_cast<std::size_t>(at)].text << "»";
    }
    for (std::size_t i = 0; i < sheet.texts.size(); ++i) EXPECT_LE(leadersOf[i], 1) << sheet.texts[i].text;
    EXPECT_EQ(leadersOf[1], 1) << "the long number is led out";
}

// What is printed is checked: a white ground hides the tile joints under a text, but a dimension
// line under it is a line the reader loses there, whether the settling's ground or a box drawn
// with the text covers it.
TEST(TextSettling, OnlyJointsMayPassUnderAWhiteGround)
{
    struct Case {
        const char* what;
        bool dimensionLine;
        bool ownBox;
        std::size_t crossings;
    };
    for (const Case& c : std::vector<Case>{{"a joint", false, false, 0},
                                           {"a joint and a dimension line", true, false, 1},
                                           {"a dimension line under a white box", true, true, 1}}) {
        Sheet sheet = emptySheet();
        addLine(sheet, {100, 90}, {100, 110}, kJoint);
        if (c.dimensionLine) addLine(sheet, {99.5, 90}, {99.5, 110}, kDimensionLine);
        if (c.ownBox) addPath(sheet, {{geom::rect(94, 98, 12, 6)}, true, {0, 0.18, 0}, true, {0xFFFFFF, true}});
        // A text nobody placed, which stays where it is.
        addText(sheet, {100, 100}, "45", 2.5, 1, 0, false, 0x0D47A1);
        settleTexts(sheet);
        EXPECT_EQ(test::textCrossings(sheet).size(), c.crossings) << c.what;
    }
}

// A level mark's label moved off a line keeps its leader, drawn from the mark to the corner of its
// frame that faced it, outside its text: the label does not move to where that leader would cut
// through it.
TEST(TextSettling, ADrawnLeaderNeverRunsThroughItsOwnText)
{
    for (const double blockAt : {100.6, 101.2, 101.8}) {
        Sheet sheet = emptySheet();
        addLine(sheet, {90, blockAt}, {120, blockAt}, kDimensionLine);
        const geom::Vec2 mark{104, 104.5};
        const int leader = static_cast<int>(sheet.paths.size());
        addLine(sheet, mark, {100, 103.2}, {0, 0.18, 0});
        const std::size_t box = sheet.paths.size();
        addPath(sheet, {{geom::rect(100, 100, 10, 3.2)}, true, {0, 0.18, 0}, true, {0xFFFFFF, true}});
        addText(sheet, {105, 100.35}, "±0,000", 2.5, 1, 0, false, 0);
        notePlacedText(sheet, box, mark, true, leader);
        settleTexts(sheet);
        EXPECT_GT(geom::distance(sheet.texts[0].position, {105, 100.35}), 0.1) << "a line at " << blockAt;
        EXPECT_TRUE(test::textCrossings(sheet).empty()) << "a line at " << blockAt << ": " << test::textCrossings(sheet).front();
    }
}
