/*
 * Checks how tool arguments name faces, openings and template lengths, mostly by running
 * registered tools and comparing the stored values or the exact refusal. Accepted spellings of a
 * face must all end at one key, and refusals list what the room does have. The last two tests call
 * the start label and the comparison of room problems directly, without a registry or project.
 */
#include "cmd/tools/face_args.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/expression.h"
#include "cmd/tools/room_surface_fixture.h"
#include "surface/room_validation.h"

namespace qor::cmd::testing {
namespace {

using nlohmann::json;

struct FaceArgs : RoomSurfaceFixture {};

// Keys count walls from 0 and names from 1, so "wall:3" and "стена 4" are the same last wall.
const std::string kHint = "пол \"floor\", стены \"wall:0\"…\"wall:3\" (стена 1…4)";

// Quotes the text exactly as passed, blanks and case included, because the refusal does the same.
std::string noFace(const std::string& raw)
{
    return "у помещения «Ванная» нет грани «" + raw + "»; есть " + kHint +
           " и грани конструктива (solid:…, niche:…, reveal:…)";
}

TEST_F(FaceArgs, FaceFormsNameTheirFace)
{
    // The solid must exist before the loop, or "solid:box:top" would fail like "solid:gone:top" in
    // the next test.
    model::Solid solid;
    solid.id = "box";
    solid.footprint = geom::rect(100, 100, 500, 400);
    room().solids.push_back(solid);
    const std::vector<std::pair<std::string, std::string>> cases{
        {"floor", "floor"},   {"пол", "floor"},         {"Пол", "floor"},       {"ПОЛ", "floor"},
        {"wall:3", "wall:3"}, {" wall:1 ", "wall:1"},   {"стена 4", "wall:3"},  {"Стена 1", "wall:0"},
        {"wall 2", "wall:1"}, {"ceiling", "ceiling"}, {"solid:box:top", "solid:box:top"},
    };
    for (const auto& [raw, key] : cases) {
        // The result carries the resolved key and not the text typed, so " wall:1 " comes back as
        // "wall:1".
        const json result = runOk("layout.setJoint", {{"room", "Ванная"}, {"surface", raw}, {"joint", 3}});
        EXPECT_EQ(result, (json{{"roomId", "r1"}, {"surface", key}})) << raw;
        EXPECT_EQ(room().finishes.at(key).params.joint, 3.0) << raw;
    }
}

TEST_F(FaceArgs, OtherSpellingsAreKeysAndFailWithTheHint)
{
    // Case and blanks are not ignored in general: "Пол" and "ПОЛ" are known but "пОл" is not, and
    // blanks around "wall:1" are dropped while the one before "пол" is not.
    for (const std::string raw : {"Floor", " пол", "пОл", "стена 0", "solid:gone:top", "wall:x"})
        expectRefused("layout.setJoint", {{"surface", raw}, {"joint", 3}}, "surface", noFace(raw));
}

TEST_F(FaceArgs, WallNumbersPastTheLastWallNameTheWalls)
{
    // A well-formed number past the last wall gets its own message, which lists floor and walls
    // but no construction faces. "стена 0" does not belong here and is treated as an unknown key.
    for (const std::string raw : {"wall:4", "стена 5", "wall:999999"})
        expectRefused("layout.setJoint", {{"surface", raw}, {"joint", 3}}, "surface",
                      "у помещения «Ванная» нет стены «" + raw + "»; есть " + kHint);
}

TEST_F(FaceArgs, OpeningIsFoundByIdBeforeNameAndOnlyByAUniqueName)
{
    model::Opening first;
    first.id = "o1";
    first.name = "o2";
    first.w = 800;
    first.h = 2000;
    // Copies the size of the first; id, name and wall are then set apart.
    model::Opening second = first;
    second.id = "o2";
    second.name = "Окно";
    second.wall = 1;
    room().openings = {first, second};
    // "o2" is the id of the second and the name of the first: the id wins.
    runOk("opening.move", {{"opening", "o2"}, {"x", 100}});
    EXPECT_EQ(room().openings[1].x, 100.0);
    EXPECT_EQ(room().openings[0].x, 0.0);
    // Now both share the name and neither has it as an id, so the tool asks for an id instead of
    // picking one.
    room().openings[0].name = "Окно";
    expectRefused("opening.move", {{"opening", "Окно"}, {"x", 50}}, "opening", "проёмов «Окно» несколько — укажите id");
}

TEST_F(FaceArgs, MissingOpeningListsTwelveNamesOrNone)
{
    expectRefused("opening.move", {{"opening", "Дверь"}}, "opening",
                  "проём «Дверь» не найден в «Ванная»; есть: ни одного");
    std::string names;
    // Thirteen openings, one more than the list shows, so it ends with "и ещё 1". Number 1 has no
    // name and must appear by its id.
    for (int i = 0; i < 13; ++i) {
        model::Opening opening;
        opening.id = "id" + std::to_string(i);
        if (i != 1) opening.name = "П" + std::to_string(i);
        room().openings.push_back(opening);
        if (i < 12) names += (i ? ", «" : "«") + (i == 1 ? opening.id : opening.name) + "»";
    }
    expectRefused("opening.move", {{"opening", "Дверь"}}, "opening",
                  "проём «Дверь» не найден в «Ванная»; есть: " + names + " и ещё 1");
}

TEST_F(FaceArgs, TemplateLengthsTakeUnitsAndRefuseOtherValues)
{
    // The template's W wins over the width of 3000: "60 см" becomes 600 mm, while a bare 2500 is
    // already in millimetres.
    runOk("room.add", {{"name", "Кухня"}, {"width", 3000}, {"params", {{"W", "60 см"}, {"D", 2500}}}});
    const geom::Box box = geom::bounds(project.rooms.back().contour);
    EXPECT_DOUBLE_EQ(box.maxX - box.minX, 600.0);
    EXPECT_DOUBLE_EQ(box.maxY - box.minY, 2500.0);

    expectRefused("room.add", {{"name", "Холл"}, {"params", {{"A", 1}, {"W", true}}}}, "params.W",
                  "ожидается длина в мм");
    expectRefused("room.add", {{"name", "Холл"}, {"params", {{"W", nullptr}}}}, "params.W", "ожидается длина в мм");
    // A text that cannot be evaluated is refused with the evaluator's own message, so the expected
    // text comes from the same function.
    expectRefused("room.add", {{"name", "Холл"}, {"params", {{"D", "abc"}}}}, "params.D",
                  evalLength("abc", LengthUnit::mm).error);
}

TEST(StartLabel, SuffixOnlyWhereTheAlignmentMatters)
{
    using api::detail::startLabel;
    EXPECT_EQ(startLabel("center", true), "Старт от центра (центр плитки)");
    EXPECT_EQ(startLabel("center", false), "Старт от центра (шов)");
    EXPECT_EQ(startLabel("bottomCenter", false), "Старт: ось по центру, целый ряд от пола (шов)");
    EXPECT_EQ(startLabel("point", true), "Старт от точки (центр плитки)");
    // These starts ignore the tile flag, and an unknown word gets the text for a point without a
    // suffix.
    for (bool tile : {false, true}) {
        EXPECT_EQ(startLabel("auto", tile), "Автостарт раскладки");
        EXPECT_EQ(startLabel("bottomLeft", tile), "Старт от левого нижнего угла");
        EXPECT_EQ(startLabel("bottomRight", tile), "Старт от правого нижнего угла");
        EXPECT_EQ(startLabel("other", tile), "Старт от точки");
    }
}

TEST(NoNewRoomProblems, OnlyProblemsTheRoomDidNotHaveRefuse)
{
    model::Room before = contourRoom("r", "R", geom::rect(0, 0, 4000, 3000));
    model::Room after = before;
    after.contour[1].x = 2;  // a wall far too short
    api::Error error;
    EXPECT_FALSE(api::detail::noNewRoomProblems(before, after, "p.height", error));
    EXPECT_EQ(error.where, "p.height");
    // Guards front() below, which is undefined on an empty list.
    ASSERT_FALSE(model::checkRoom(after).empty());
    EXPECT_EQ(error.message, model::checkRoom(after).front());
    api::Error untouched;
    // The same faulty room on both sides passes and leaves the error untouched, so a room with old
    // problems can still be edited; the last check shows that repairing it passes too.
    EXPECT_TRUE(api::detail::noNewRoomProblems(after, after, "p.height", untouched));
    EXPECT_TRUE(untouched.where.empty());
    EXPECT_TRUE(api::detail::noNewRoomProblems(after, before, "p.height", untouched));
}

}  // namespace
}  // namespace qor::cmd::testing
