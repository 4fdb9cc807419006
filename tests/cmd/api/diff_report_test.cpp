/*
 * Checks the two forms a ProjectDiff is reported in: Russian text from describeDiff and JSON from
 * diffToJson. The tests fill the structure by hand, without comparing projects, so they fix how a
 * difference is written, not how it is found. The text leaves out values that stayed the same and
 * formats money and numbers for reading, while the JSON carries the raw before and after values.
 */
#include "cmd/api/diff_report.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace qor::cmd::api {
namespace {

using nlohmann::json;

// Sets the names alone. The remaining fields keep their defaults, zero or empty text, so a test
// states just the values it needs. The room's id appears in the JSON but not in the text line.
SurfaceChange face(std::string room, std::string label, std::string key)
{
    SurfaceChange s;
    s.roomId = "r1";
    s.room = std::move(room);
    s.label = std::move(label);
    s.surface = std::move(key);
    return s;
}

TEST(DiffReport, EmptyDifferenceWithAndWithoutEstimate)
{
    // Without hasEstimate the JSON has no "estimate" key at all, which differs from an estimate of
    // zero.
    ProjectDiff diff;
    EXPECT_EQ(describeDiff(diff), "Изменений нет.\n");
    EXPECT_EQ(diffToJson(diff), json::parse(R"({"entities":[],"surfaces":[],"tiles":[0,0],"warnings":[]})"));

    diff.hasEstimate = true;
    // Sums are whole kopecks: 123456789 is printed as 1 234 567,89 ₽ and -150 as −1,50 ₽, with a
    // true minus sign instead of a hyphen.
    diff.estimateBefore.total = 123456789;
    diff.estimateAfter.total = -150;
    diff.estimateAfter.tilePieces = 12;
    diff.estimateAfter.tilePacks = 2;
    // The rows for single tiles go into the JSON; the text gives the totals alone.
    diff.estimateAfter.tiles.push_back({"T1", "Плитка", 12, 2, 9000});
    diff.warnings = {"Смета: нет цены"};
    EXPECT_EQ(describeDiff(diff), "Изменений нет.\n"
                                  "Смета: 1 234 567,89 ₽ → −1,50 ₽; плитка 0 → 12 шт, упаковок 0 → 2\n"
                                  "⚠ Смета: нет цены\n");
    const json out = diffToJson(diff);
    EXPECT_EQ(out["estimate"]["before"],
              json::parse(R"({"total":123456789,"tilePieces":0,"tilePacks":0,"tiles":[]})"));
    EXPECT_EQ(out["estimate"]["after"],
              json::parse(R"({"total":-150,"tilePieces":12,"tilePacks":2,
                              "tiles":[{"sku":"T1","name":"Плитка","pieces":12,"packs":2,"net":9000}]})"));
}

// The estimate's line is told when its sum or a tile count changed, and left out, report of no
// change or not, when all three stayed; the JSON keeps both summaries either way.
TEST(DiffReport, AnEstimateThatStayedIsNotTold)
{
    struct Case {
        const char* what;
        EstimateSummary after;
        bool entity;
        const char* text;
    };
    // Total, pieces and packs, then an empty list of tiles. The total is 8 900,00 ₽.
    const EstimateSummary before{890000, 12, 2, {}};
    // A change in one of the three prints all three pairs, so the case with 13 pieces also shows
    // the equal sums 8 900,00 ₽ → 8 900,00 ₽. The estimate does not affect the "Изменений нет."
    // line: a changed sum without a changed entity or surface prints both.
    const Case cases[] = {
        {"nothing changed", before, false, "Изменений нет.\n"},
        {"an entity changed, the estimate stayed", before, true, "• изменено: изделие [o1]\n"},
        {"the sum", {890100, 12, 2, {}}, false,
         "Изменений нет.\nСмета: 8 900,00 ₽ → 8 901,00 ₽; плитка 12 → 12 шт, упаковок 2 → 2\n"},
        {"the pieces", {890000, 13, 2, {}}, true,
         "• изменено: изделие [o1]\nСмета: 8 900,00 ₽ → 8 900,00 ₽; плитка 12 → 13 шт, упаковок 2 → 2\n"},
        {"the packs", {890000, 12, 3, {}}, false,
         "Изменений нет.\nСмета: 8 900,00 ₽ → 8 900,00 ₽; плитка 12 → 12 шт, упаковок 2 → 3\n"},
    };
    for (const Case& c : cases) {
        ProjectDiff diff;
        diff.hasEstimate = true;
        diff.estimateBefore = before;
        diff.estimateAfter = c.after;
        // The fields are kind, change, id, name and room id. The empty name leaves the line
        // without a quoted part.
        if (c.entity) diff.entities = {{"object", "changed", "o1", "", "r1"}};
        EXPECT_EQ(describeDiff(diff), c.text) << c.what;
        // Looks at the JSON even where the text is silent, so a reader of the JSON finds the
        // estimate in both situations.
        EXPECT_EQ(diffToJson(diff)["estimate"]["after"]["total"], c.after.total) << c.what;
    }
}

TEST(DiffReport, EntityLinesAndTheirJson)
{
    ProjectDiff diff;
    // Lines keep the order of this list. The unknown kind "mystery" is still reported, under the
    // general word «объект».
    diff.entities = {{"opening", "added", "o1", "Дверь", "r1"},
                     {"mystery", "removed", "x9", "", "r1"},
                     {"room", "changed", "r1", "Кухня", "r1"},
                     {"wall", "changed", "w1", "Стена", ""}};
    EXPECT_EQ(describeDiff(diff), "• добавлено: проём «Дверь» [o1]\n"
                                  "• удалено: объект [x9]\n"
                                  "• изменено: помещение «Кухня» [r1]\n"
                                  "• изменено: стена плана «Стена» [w1]\n");
    const json entities = diffToJson(diff)["entities"];
    EXPECT_EQ(entities[0], json::parse(R"({"kind":"opening","change":"added","id":"o1","name":"Дверь","roomId":"r1"})"));
    EXPECT_FALSE(entities[2].contains("roomId"));  // a room's own id is not repeated
    // The room id is empty here, and an empty one is left out instead of being written as "".
    EXPECT_FALSE(entities[3].contains("roomId"));
}

TEST(DiffReport, KindAndChangeWords)
{
    // The last pair shows the fallback: a kind without a word of its own, here the empty one, is
    // called «объект».
    const std::pair<const char*, const char*> kinds[] = {
        {"room", "помещение"}, {"object", "изделие"}, {"opening", "проём"}, {"solid", "короб"},
        {"niche", "ниша"}, {"showerZone", "душевая зона"}, {"wall", "стена плана"}, {"column", "колонна"},
        {"planOpening", "проём плана"}, {"annotation", "аннотация"}, {"light", "светильник"}, {"", "объект"},
    };
    for (const auto& [kind, word] : kinds) EXPECT_EQ(entityKindText(kind), word) << kind;
    EXPECT_EQ(changeText("added"), "добавлено");
    EXPECT_EQ(changeText("removed"), "удалено");
    EXPECT_EQ(changeText("changed"), "изменено");
    // Words other than "added" and "removed" are read as a change.
    EXPECT_EQ(changeText("other"), "изменено");
}

// A thing named by its kind's word, in either case of its first letter, is named once; its own name
// is quoted after the word.
TEST(DiffReport, AThingNamedByItsKindsWordIsNamedOnce)
{
    // The capitalised forms are spelled out because these letters take two bytes in UTF-8, so
    // changing the case of the first byte would not give them.
    const std::pair<const char*, const char*> kinds[] = {
        {"room", "Помещение"},   {"object", "Изделие"},         {"opening", "Проём"},      {"solid", "Короб"},
        {"niche", "Ниша"},       {"showerZone", "Душевая зона"}, {"wall", "Стена плана"}, {"column", "Колонна"},
        {"planOpening", "Проём плана"}, {"annotation", "Аннотация"}, {"light", "Светильник"},
    };
    for (const auto& [kind, capitalised] : kinds) {
        const std::string word = entityKindText(kind);
        // Runs both spellings, so an object named «изделие» and one named «Изделие» give the same
        // line without quotes.
        for (const std::string& name : {word, std::string(capitalised)}) {
            ProjectDiff diff;
            diff.entities = {{kind, "removed", "i1", name, "r1"}};
            EXPECT_EQ(describeDiff(diff), "• удалено: " + word + " [i1]\n") << kind << " " << name;
        }
        // The counterpart: a name that says more than the kind must not be dropped.
        ProjectDiff own;
        own.entities = {{kind, "removed", "i1", "У окна", "r1"}};
        EXPECT_EQ(describeDiff(own), "• удалено: " + word + " «У окна» [i1]\n") << kind;
    }
}

TEST(DiffReport, SurfaceLineShowsOnlyWhatDiffered)
{
    struct Case {
        const char* what;
        SurfaceChange change;
        const char* line;
    };
    // Both starts are "0; 0", so the start is missing from the line although it is set. The sum of
    // tiles and cuts is not part of it either: tiles go 40 → 42, with cuts in brackets.
    SurfaceChange counts = face("Кухня", "Пол", "floor");
    counts.tilesBefore = 40;
    counts.tilesAfter = 42;
    counts.cutsBefore = 6;
    counts.cutsAfter = 8;
    counts.startBefore = counts.startAfter = "0; 0";

    // An empty text before is shown as a dash, while a joint that was not there is shown as the
    // number 0.
    SurfaceChange added = face("Ванная", "Стена 1", "wall:0");
    added.finishChanged = true;
    added.skuAfter = "T1";
    added.patternAfter = "straight";
    added.jointAfter = 2;
    added.startAfter = "авто (0; 0)";
    added.tilesAfter = 10;
    added.cutsAfter = 3;

    SurfaceChange removedTile = face("Ванная", "Стена 2", "wall:1");
    removedTile.skuBefore = "T1";
    // The equal joints of 2 mm are left out, but the angle, going from 0 to 45, is told. The tile
    // counts are printed even as 0 → 0.
    removedTile.jointBefore = removedTile.jointAfter = 2;
    removedTile.angleBefore = 0;
    removedTile.angleAfter = 45;

    SurfaceChange joint = face("Ванная", "Пол", "floor");
    joint.jointBefore = 2;
    joint.jointAfter = 2.5;
    // NaN differs from itself, so the angle counts as changed although both sides hold the same
    // value, and it is printed as NaN → NaN°.
    joint.angleBefore = joint.angleAfter = std::numeric_limits<double>::quiet_NaN();

    const Case cases[] = {
        {"counts only", counts, "• «Кухня», Пол (floor): плиток 40 → 42 (подрезок 6 → 8)\n"},
        {"new face", added,
         "• «Ванная», Стена 1 (wall:0): плитка — → T1; схема — → straight; шов 0 → 2 мм; старт — → авто (0; 0);"
         " плиток 0 → 10 (подрезок 0 → 3)\n"},
        {"tile removed", removedTile,
         "• «Ванная», Стена 2 (wall:1): плитка T1 → ; угол 0 → 45°; плиток 0 → 0 (подрезок 0 → 0)\n"},
        {"joint and not-a-number angle", joint,
         "• «Ванная», Пол (floor): шов 2 → 2,5 мм; угол NaN → NaN°; плиток 0 → 0 (подрезок 0 → 0)\n"},
    };
    for (const Case& c : cases) {
        ProjectDiff diff;
        diff.surfaces = {c.change};
        // The totals are fields of their own and are filled in here; for one surface they equal
        // its counts. They feed the closing line.
        diff.tilesBefore = c.change.tilesBefore;
        diff.tilesAfter = c.change.tilesAfter;
        EXPECT_EQ(describeDiff(diff), c.line + ("Плиток на изменённых гранях: " + std::to_string(c.change.tilesBefore) +
                                                " → " + std::to_string(c.change.tilesAfter) + "\n"))
            << c.what;
    }
}

// Pairs are written as [before, after], and fields not set appear as 0 or "" instead of being left
// out. The narrow count is a single number, for the state after the change.
TEST(DiffReport, SurfaceJsonHoldsValuesAsTheyAre)
{
    ProjectDiff diff;
    SurfaceChange s = face("Кухня", "Пол", "floor");
    s.finishChanged = true;
    s.tilesAfter = 42;
    s.cutsAfter = 8;
    s.narrowAfter = 3;
    s.patternAfter = "straight";
    s.skuAfter = "T1";
    s.jointAfter = 2.5;
    s.angleAfter = 45;
    s.startAfter = "1,5; 0";
    diff.surfaces = {s};
    diff.tilesAfter = 42;
    diff.warnings = {"«Кухня»: плохо"};
    // Numbers are not formatted here: the joint is 2.5, where the text would write 2,5. The start
    // is already text and is passed on with its comma.
    EXPECT_EQ(diffToJson(diff), json::parse(R"({
        "entities": [],
        "surfaces": [{"roomId":"r1","room":"Кухня","surface":"floor","label":"Пол","finishChanged":true,
                      "tiles":[0,42],"cuts":[0,8],"narrowAfter":3,"pattern":["","straight"],"sku":["","T1"],
                      "joint":[0.0,2.5],"angle":[0.0,45.0],"start":["","1,5; 0"]}],
        "tiles": [0,42],
        "warnings": ["«Кухня»: плохо"]})"));
}

}  // namespace
}  // namespace qor::cmd::api
