/*
 * Checks the short texts that carry a brush, such as "material:m1#A0B1C2" or
 * "pattern:herringbone", and the functions that find out what a face or product already carries.
 * The eyedropper joins the two halves: it answers with a material or pattern text that the parsers
 * can read, or with a bare tile id. The remaining tests cover the target built for a product and
 * the list of tiles used in a project, with the current room first.
 */
#include <gtest/gtest.h>

#include "desktop/interact/brush_payloads.h"
#include "geom/polygon.h"
#include "layout/custom_pattern.h"
#include "layout/pattern_library.h"
#include "model/catalog.h"
#include "model/project.h"
#include "model/room.h"

namespace qor::desktop {
namespace {

model::Sku sku(const std::string& id)
{
    model::Sku s;
    s.id = id;
    s.size = {300, 200};
    return s;
}

model::Catalog catalogOf(const std::vector<std::string>& ids)
{
    model::Catalog catalog;
    for (const std::string& id : ids) catalog.skus[id] = sku(id);
    return catalog;
}

// Leaves slot 0 empty and puts the tile in slot 1, so a lookup that reads only the first slot
// would find nothing.
model::SurfaceFinish tiledWith(const std::string& id)
{
    model::SurfaceFinish finish;
    finish.skuSlots = {"", id};
    return finish;
}

/// A user-drawn two-tile scheme, installed once.
const layout::Pattern& brushPayloadsCustomScheme()
{
    static const layout::Pattern pattern = [] {
        // The second tile starts at 202, which is the first tile's width of 200 plus the joint of
        // 2.
        const std::vector<layout::DrawnTile> tiles{{0, geom::rect(0, 0, 200, 100)}, {0, geom::rect(202, 0, 200, 100)}};
        geom::Vec2 a;
        geom::Vec2 b;
        layout::editorPiecesBounds(tiles, 2.0, 0.0, 0.0, a, b);
        layout::Pattern built = layout::buildCustomPattern("Пара", 2.0, a, b, tiles, {}, {});
        std::string error;
        // Must stay an EXPECT: ASSERT cannot be used in a lambda that returns a value.
        EXPECT_TRUE(layout::installPattern(built, &error)) << error;
        return built;
    }();
    return pattern;
}

TEST(BrushPayloads, MaterialTexts)
{
    struct Case {
        std::string text;
        bool ok;
        std::string material;
        std::string color;
    };
    // The text after the prefix is split at "#", and the sign stays with the colour, so "m1#"
    // gives the colour "#". Without a material the parse fails, even when a colour is present.
    for (const Case& c : std::vector<Case>{{"material:m1#A0B1C2", true, "m1", "#A0B1C2"},
                                           {"material:m1", true, "m1", ""},
                                           {"material:#A0B1C2", false, "", "#A0B1C2"},
                                           {"material:m1#", true, "m1", "#"},
                                           {"material:", false, "", ""}}) {
        // Starts with old values, so the rows that return false also show that the payload is
        // overwritten once the prefix matches.
        MaterialPayload payload{"old", "#old"};
        EXPECT_EQ(parseMaterialPayload(c.text, payload), c.ok) << c.text;
        EXPECT_EQ(payload.material, c.material) << c.text;
        EXPECT_EQ(payload.color, c.color) << c.text;
    }
    // With a foreign prefix the payload is left alone, unlike the failing rows above.
    MaterialPayload untouched{"old", "#old"};
    EXPECT_FALSE(parseMaterialPayload("pattern:x", untouched));
    EXPECT_EQ(untouched.material, "old");
    EXPECT_EQ(materialPayload("m1", "#FFFFFF"), "material:m1#FFFFFF");
    // Without a material there is no text at all, since the parser would refuse "material:#FFFFFF"
    // anyway.
    EXPECT_EQ(materialPayload("", "#FFFFFF"), "");
}

TEST(BrushPayloads, PatternAndObjectTexts)
{
    std::string id = "kept";
    // The colon is part of the prefix: the bare word and a word with another character in that
    // place both fail and leave the id as it was.
    EXPECT_FALSE(parsePatternPayload("pattern", id));
    EXPECT_FALSE(parsePatternPayload("patternXherringbone", id));
    EXPECT_EQ(id, "kept");
    EXPECT_FALSE(parsePatternPayload("pattern:", id));
    EXPECT_TRUE(parsePatternPayload("pattern:herringbone", id));
    EXPECT_EQ(id, "herringbone");
    EXPECT_EQ(patternPayload("herringbone"), "pattern:herringbone");
    EXPECT_EQ(patternPayload(""), "");

    std::string object = "kept";
    // An empty object id is accepted and overwrites the old value, while "pattern:" with nothing
    // after it is refused.
    EXPECT_TRUE(parseObjectPayload("object:", &object));
    EXPECT_EQ(object, "");
    EXPECT_TRUE(parseObjectPayload("object:o1", &object));
    EXPECT_EQ(object, "o1");
    // The output pointer may be left out when the caller only asks whether the text names an
    // object.
    EXPECT_TRUE(parseObjectPayload("object:o1"));
    EXPECT_FALSE(parseObjectPayload("wall:0", &object));
    EXPECT_EQ(object, "o1");
}

TEST(ObjectBrushTarget, NamesTheProductByItsAsset)
{
    model::Room room = model::rectRoom("R", 2000, 2000, 2700);
    room.id = "r";
    model::Object known;
    known.id = "o1";
    known.asset = "basin-1";
    model::Object unknown;
    unknown.id = "o2";
    // No asset "gone" is put in the catalog, so the label of o2 falls back to the general word for
    // a product.
    unknown.asset = "gone";
    room.objects = {known, unknown};
    model::Catalog catalog;
    model::Asset basin;
    basin.id = "basin-1";
    basin.name = "Раковина";
    catalog.assets[basin.id] = basin;

    EXPECT_EQ(objectBrushTarget(room, catalog, "o1"), (BrushTarget{"r", "object:o1", {}, {}, "Раковина · окраска"}));
    EXPECT_EQ(objectBrushTarget(room, catalog, "o2").label, "Изделие · окраска");
    // An unknown object gives a default target, with no room and no key.
    EXPECT_EQ(objectBrushTarget(room, catalog, "none"), BrushTarget{});
}

TEST(CurrentTileOf, FaceRegionZoneAndContinuedFace)
{
    model::Room room = model::rectRoom("R", 2000, 3000, 2700);
    room.id = "r";
    model::Opening window;
    window.id = "w";
    window.kind = model::OpeningKind::Window;
    window.wall = 2;
    window.x = 600;
    window.y = 1200;
    window.w = 600;
    window.h = 900;
    window.revealDepth = 150;
    // The window sits in wall 2, and its tiled reveals are the faces looked up below as
    // "reveal:w:left".
    window.tiledReveals = true;
    room.openings.push_back(window);
    model::SurfaceFinish wall = tiledWith("A");
    // One region without any tile and one with its own, to tell an empty region from a missing
    // one.
    model::Region bare;
    bare.id = "bare";
    model::Region band;
    band.id = "band";
    band.skuSlots = {"", "B"};
    wall.regions = {bare, band};
    room.finishes["wall:2"] = wall;

    EXPECT_EQ(currentTileOf(room, {"r", "wall:2", {}, {}, ""}), "A");
    EXPECT_EQ(currentTileOf(room, {"r", "wall:2", "band", {}, ""}), "B");
    // A region that exists answers for itself, so a bare one gives nothing although the wall
    // around it has A.
    EXPECT_EQ(currentTileOf(room, {"r", "wall:2", "bare", {}, ""}), "");
    // A region id not found on the face falls back to the face's own tile.
    EXPECT_EQ(currentTileOf(room, {"r", "wall:2", "missing", {}, ""}), "A");
    EXPECT_EQ(currentTileOf(room, {"r", "floor", "band", {}, ""}), "");
    // The floor has no finish, so the answer comes from the list of faces, where wall:2 carries A.
    EXPECT_EQ(currentTileOf(room, {"r", "floor", {}, {"wall:2", "floor"}, ""}), "A");
    EXPECT_EQ(currentTileOf(room, {"", "wall:2", {}, {}, ""}), "");
    // The window reveals continue the wall's layout and so show the wall's tile.
    EXPECT_EQ(currentTileOf(room, {"r", "reveal:w:left", {}, {}, ""}), "A");
    // The region "band" belongs to the wall, not to the reveal, and there is no fallback to the
    // wall's tile in this case.
    EXPECT_EQ(currentTileOf(room, {"r", "reveal:w:left", "band", {}, ""}), "");
    EXPECT_EQ(currentTileOf(room, {"r", "wall:0", {}, {}, ""}), "");
}

TEST(EyedropperPick, MaterialThenCustomSchemeThenTile)
{
    model::Room room = model::rectRoom("R", 2000, 3000, 2700);
    room.id = "r";
    model::Object painted;
    painted.id = "o1";
    painted.finishMaterial = "oak";
    painted.finishColor = "#112233";
    model::Object plain;
    plain.id = "o2";
    room.objects = {painted, plain};
    model::SurfaceFinish paint;
    paint.material = "paint-1";
    paint.materialColor = "#FFEEDD";
    room.finishes["wall:0"] = paint;
    // This face has both a tile and a user-drawn scheme, which shows which of them the eyedropper
    // prefers.
    model::SurfaceFinish custom = tiledWith("A");
    custom.params.patternId = brushPayloadsCustomScheme().id;
    model::Region region;
    region.id = "rg";
    region.skuSlots = {"B"};
    custom.regions = {region};
    room.finishes["wall:1"] = custom;
    room.finishes["wall:2"] = tiledWith("A");
    // Holds tiles only. The materials "oak" and "paint-1" are picked below without being in the
    // catalog.
    const model::Catalog catalog = catalogOf({"A", "B"});

    EXPECT_EQ(eyedropperPick(room, catalog, {"r", "object:o1", {}, {}, ""}), "material:oak#112233");
    EXPECT_EQ(eyedropperPick(room, catalog, {"r", "object:o2", {}, {}, ""}), "");
    EXPECT_EQ(eyedropperPick(room, catalog, {"r", "object:none", {}, {}, ""}), "");
    EXPECT_EQ(eyedropperPick(room, catalog, {"r", "wall:0", {}, {}, ""}), "material:paint-1#FFEEDD");
    EXPECT_EQ(eyedropperPick(room, catalog, {"r", "wall:1", {}, {}, ""}), "pattern:" + brushPayloadsCustomScheme().id);
    // The region has its own pattern setting, which was left at the default, so the wall's scheme
    // does not count for it and the next pick falls through to tile B.
    EXPECT_EQ(customPatternOf(room, {"r", "wall:1", "rg", {}, ""}), "");
    EXPECT_EQ(eyedropperPick(room, catalog, {"r", "wall:1", "rg", {}, ""}), "B");
    // A face with a tile and the default scheme gives the tile, as only user-drawn schemes are
    // picked as patterns.
    EXPECT_EQ(eyedropperPick(room, catalog, {"r", "wall:2", {}, {}, ""}), "A");
    // A target with a list of faces has no single scheme to report, even when the list holds just
    // the one face that has it.
    EXPECT_EQ(customPatternOf(room, {"r", "wall:1", {}, {"wall:1"}, ""}), "");
}

TEST(ProjectTiles, CurrentRoomFirstKnownAndDistinct)
{
    model::Project project;
    model::Room other = model::rectRoom("Other", 2000, 2000, 2700);
    other.id = "other";
    other.finishes["floor"] = tiledWith("Z");
    model::Room room = model::rectRoom("Bath", 2000, 2000, 2700);
    room.id = "bath";
    model::SurfaceFinish floor = tiledWith("T1");
    floor.skuSlots.push_back("T2");
    model::Region region;
    // T1 repeats a floor tile and "unknown" is not in the catalog, so T3 alone should come from
    // this region.
    region.skuSlots = {"T3", "unknown", "T1"};
    floor.regions = {region};
    model::Inset inset;
    inset.sku = "T4";
    floor.insets = {inset};
    room.finishes["floor"] = floor;
    room.finishes["wall:0"] = tiledWith("T5");
    model::SurfaceFinish wall = tiledWith("T6");
    wall.skuSlots.insert(wall.skuSlots.end(), {"T7", "T8"});
    room.finishes["wall:1"] = wall;
    // The other room is stored first, so finding the tiles of "bath" ahead of Z shows that the
    // current room is moved to the front.
    project.rooms = {other, room};
    const model::Catalog catalog = catalogOf({"T1", "T2", "T3", "T4", "T5", "T6", "T7", "T8", "Z"});

    // The floor gives its slots T1 and T2, then T3 from the region and T4 from the inset; wall:0
    // adds T5. The limit of 6 then falls inside wall:1, whose T7 and T8 are cut off.
    EXPECT_EQ(projectTiles(project, catalog, "bath", 6),
              (std::vector<std::string>{"T1", "T2", "T3", "T4", "T5", "T6"}));
    EXPECT_EQ(projectTiles(project, catalog, "bath", 20).back(), "Z");
    // Z is the only tile in "other", and the second place is filled from the next room.
    EXPECT_EQ(projectTiles(project, catalog, "other", 2), (std::vector<std::string>{"Z", "T1"}));
    EXPECT_TRUE(projectTiles(project, catalog, "bath", 0).empty());
}

}  // namespace
}  // namespace qor::desktop
