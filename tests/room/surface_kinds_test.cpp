/*
 * Checks the titles of solids, rooms and openings, the guess of a room's kind from the objects in
 * it, and the search for a solid that hides a niche. For the guess, objects refer to catalogue
 * assets by id, and the asset's kind text is what counts. For the niche, the footprint and height
 * of each solid are projected on the niche's wall and the hidden share is compared with a quarter.
 * The free functions and the Room members of the same purpose are both exercised.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "room/surface_kinds.h"

using namespace qor::model;
using qor::geom::Polygon;
using qor::geom::rect;

namespace {

// A 3000 × 2000 bathroom, counter-clockwise. Wall 0 runs along y = 0; its positions grow from
// x = 3000 toward x = 0.
Room bathroom()
{
    Room room;
    room.contour = {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};
    return room;
}

Catalog catalogOfKinds(const std::vector<std::string>& kinds)
{
    Catalog catalog;
    for (const std::string& kind : kinds) {
        Asset asset;
        // The prefix must match the one in withObjects, otherwise the objects find no asset and
        // each guess comes out empty.
        asset.id = "a." + kind;
        asset.kind = kind;
        catalog.assets[asset.id] = asset;
    }
    return catalog;
}

Room withObjects(const std::vector<std::string>& kinds)
{
    Room room = bathroom();
    // Set explicitly because adoptGuessedKind replaces only this generic type.
    room.type = RoomKind::Room;
    for (const std::string& kind : kinds) {
        Object object;
        object.asset = "a." + kind;
        room.objects.push_back(object);
    }
    return room;
}

Solid box(const std::string& id, Polygon footprint, double height)
{
    Solid solid;
    solid.id = id;
    solid.footprint = std::move(footprint);
    solid.height = height;
    return solid;
}

// A 400 × 400 niche on wall 0 at the floor, between plan x = 1600 and x = 2000.
Niche wallNiche()
{
    Niche niche;
    niche.id = "N1";
    niche.wall = 0;
    // Measured along the wall from x = 3000: the niche begins at 3000 − 1000 = 2000 and ends at
    // 2000 − 400 = 1600.
    niche.x = 1000;
    niche.w = 400;
    niche.h = 400;
    return niche;
}

}  // namespace

TEST(SurfaceKinds, TitlesOfEveryKindAndOfUnknownValues)
{
    // The values are cast from plain integers so that the table can go past the last enumerator.
    // Unknown values get the general title of their kind, such as \"Объём\" for solid 9, rather
    // than an empty text.
    const struct {
        int value;
        const char* solid;
        const char* room;
        const char* opening;
    } rows[] = {
        {0, "Короб", "Ванная", "Дверь"},        {1, "Инсталляция", "Санузел", "Окно"},
        {2, "Подиум", "Кухня", "Вентиляция"},    {3, "Экран ванны", "Коридор", "Люк"},
        {4, "Ступень", "Комната", "Проём"},      {5, "Столешница", "Комната", "Проём"},
        {6, "Полка", "Комната", "Проём"},        {9, "Объём", "Комната", "Проём"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(solidKindTitle(static_cast<SolidKind>(row.value)), row.solid) << row.value;
        EXPECT_EQ(roomKindTitle(static_cast<RoomKind>(row.value)), row.room) << row.value;
        EXPECT_EQ(openingKindTitle(static_cast<OpeningKind>(row.value)), row.opening) << row.value;
    }
    EXPECT_EQ(roomKindTitle(static_cast<RoomKind>(7)), "Комната");
}

TEST(SurfaceKinds, QuotedNameIsEmptyForAnEmptyName)
{
    // The result carries its own leading space, so it can be appended straight to a title, and an
    // empty name leaves no stray space or quotes.
    EXPECT_EQ(quotedName(""), "");
    EXPECT_EQ(quotedName("Душ"), " «Душ»");
}

TEST(SurfaceKinds, GuessesTheRoomKindFromItsObjects)
{
    // Holds both \"bath\" and \"Bath\" but no \"missing\", which the last two rows depend on.
    const Catalog catalog = catalogOfKinds({"toilet", "vanity", "sink", "radiator", "bath", "Bath"});
    // The rows fix the order of precedence: a bath or a shower zone outweighs a toilet, and a
    // vanity outweighs a sink. A sink alone means a kitchen, and a radiator says nothing.
    const struct {
        std::vector<std::string> objects;
        bool shower;
        std::optional<RoomKind> kind;
    } rows[] = {
        {{"toilet"}, true, RoomKind::Bath},
        {{"toilet", "bath"}, false, RoomKind::Bath},
        {{"vanity", "sink"}, false, RoomKind::Wc},
        {{"sink"}, false, RoomKind::Kitchen},
        {{"radiator"}, false, std::nullopt},
        {{"Bath"}, false, std::nullopt},     // kind texts are compared case-sensitively
        {{"missing"}, false, std::nullopt},  // an object whose asset is not in the catalogue is skipped
    };
    for (const auto& row : rows) {
        Room room = withObjects(row.objects);
        // A default-made zone is enough: its presence counts, not its size.
        if (row.shower) room.showerZones.emplace_back();
        EXPECT_EQ(guessRoomKind(room, catalog), row.kind) << row.objects.front();
    }
}

TEST(SurfaceKinds, AdoptsAGuessOnlyForTheGenericRoom)
{
    const Catalog catalog = catalogOfKinds({"toilet"});
    Room generic = withObjects({"toilet"});
    // The return value tells whether the type was changed. A type already chosen stays even if the
    // objects suggest another, and a room without objects gives no guess to adopt.
    EXPECT_TRUE(generic.adoptGuessedKind(catalog));
    EXPECT_EQ(generic.type, RoomKind::Wc);

    Room hall = withObjects({"toilet"});
    hall.type = RoomKind::Hall;
    EXPECT_FALSE(hall.adoptGuessedKind(catalog));
    EXPECT_EQ(hall.type, RoomKind::Hall);

    Room empty = withObjects({});
    EXPECT_FALSE(empty.adoptGuessedKind(catalog));
    EXPECT_EQ(empty.type, RoomKind::Room);
}

TEST(SurfaceKinds, SolidCoversANicheWhenItHidesMoreThanAQuarter)
{
    // Boxes against wall 0 in front of the niche: 100 mm wide hide exactly a quarter of it.
    const struct {
        Polygon footprint;
        bool covers;
    } rows[] = {
        {rect(1600, 0, 100, 300), false},
        {rect(1600, 0, 101, 300), true},
        {rect(1500, 0, 600, 300), true},
        {rect(2600, 1000, 400, 500), false},  // against wall 1 only, however large
    };
    for (const auto& row : rows) {
        Room room = bathroom();
        // As tall as the niche, so the hidden share depends on width alone: 100 / 400 is exactly
        // 0.25 and does not count, 101 / 400 = 0.2525 does.
        room.solids.push_back(box("B", row.footprint, 400));
        const Solid* solid = nicheCoveringSolid(room, wallNiche());
        EXPECT_EQ(solid != nullptr, row.covers) << row.footprint[0].x << " + " << row.footprint[1].x - row.footprint[0].x;
        if (solid) {
            EXPECT_EQ(solid->id, "B");
        }
    }
}

TEST(SurfaceKinds, SolidCoverHeedsHeightsAndSkipsNichesHostedBySolids)
{
    Room room = bathroom();
    // Raised above the niche's top: hides nothing of it.
    Solid raised = box("R", rect(1500, 0, 600, 300), 500);
    // It spans heights 400 to 900 and the niche 0 to 400, so they only touch. Being first in the
    // list, it also shows that the search goes on past a solid that does not cover.
    raised.elevation = 400;
    room.solids.push_back(raised);
    room.solids.push_back(box("B", rect(1500, 0, 600, 300), 400));
    // The member takes the contour from the caller, already counter-clockwise, since wall numbers
    // refer to that order.
    const Solid* solid = room.solidOverNiche(qor::geom::ccw(room.contour), wallNiche());
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(solid->id, "B");

    Niche onBox = wallNiche();
    // The niche now belongs to box B itself and has no wall, so B must not be reported as hiding
    // it.
    onBox.solid = "B";
    onBox.wall = -1;
    EXPECT_EQ(nicheCoveringSolid(room, onBox), nullptr);
}
