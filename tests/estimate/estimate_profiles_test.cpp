/*
 * Drives the edge-profile part of the estimate from room geometry to priced lines. Rooms built by
 * small helpers go through profileRuns, which turns openings, walls, solids and niches into keyed
 * runs. Those keys, such as "skirting:1" or "threshold:d", are what a room's profile list refers
 * to, so they link the geometry to the chosen articles. Further tests classify articles by kind,
 * choose and apply them to a room, and cut run lengths from stock pieces. The last tests feed all
 * of this into an estimate and check its lines and warnings.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "estimate/estimate_model.h"
#include "estimate/estimate_profiles.h"
#include "model/catalog.h"
#include "model/project.h"

using namespace qor::model;
using qor::geom::Vec3;

namespace {

// 3000 × 2000: wall 0 runs along y = 0 from (3000, 0) to (0, 0), the room lying at y > 0.
Room plainRoom()
{
    Room room = rectRoom("Ванная", 3000.0, 2000.0, 2700.0);
    room.id = "r1";
    return room;
}

Opening opening(const std::string& id, OpeningKind kind, int wall, double x, double y, double w, double h)
{
    Opening o;
    o.id = id;
    o.kind = kind;
    o.wall = wall;
    o.x = x;
    o.y = y;
    o.w = w;
    o.h = h;
    return o;
}

// The corners go round from (x0, y0) toward +x, then +y, so footprint side 0 faces −y and side 1
// faces +x. The solid edge test relies on this order when it looks at the first segment. The
// height of 1000 puts the top edges at z = 1000.
Solid box(const std::string& id, double x0, double y0, double x1, double y1, EdgeJoint joint)
{
    Solid s;
    s.id = id;
    s.footprint = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    s.height = 1000.0;
    s.edgeJoint = joint;
    return s;
}

// Leaves the width at zero, so tests using these articles see the default width of their kind. The
// kind is also set here, and without it an article does not count as a profile.
Sku profileSku(const std::string& id, const std::string& name, double length, std::int64_t perPiece)
{
    Sku s;
    s.id = id;
    s.name = name;
    s.kind = "profile";
    s.size = {length, 0.0};
    s.price.perPiece = perPiece;
    return s;
}

// Returns a copy, not a pointer or reference, because several callers pass the temporary result of
// profileRuns, which is gone once the statement ends.
std::optional<ProfileRun> runKeyed(const std::vector<ProfileRun>& runs, const std::string& key)
{
    for (const ProfileRun& r : runs)
        if (r.key == key) return r;
    return std::nullopt;
}

std::vector<std::string> keysOf(const std::vector<ProfileRun>& runs)
{
    std::vector<std::string> keys;
    for (const ProfileRun& r : runs) keys.push_back(r.key);
    return keys;
}

void expectNear(Vec3 actual, Vec3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
    EXPECT_NEAR(actual.z, expected.z, 1e-9);
}

}  // namespace

// The door takes 1000 to 1800 along wall 0. That wall is measured from (3000, 0) toward −x, so in
// room coordinates the door spans x = 3000 − 1000 = 2000 to 3000 − 1800 = 1200.
TEST(ProfileRuns, DoorSplitsSkirtingAndGetsAThreshold)
{
    Room room = plainRoom();
    room.openings.push_back(opening("d1", OpeningKind::Door, 0, 1000.0, 0.0, 800.0, 2000.0));
    const std::vector<ProfileRun> runs = profileRuns(room);

    // The order is part of the check: the opening's run comes before the skirting, and the
    // skirting follows wall order. The indices into runs below depend on it.
    EXPECT_EQ(keysOf(runs), (std::vector<std::string>{"threshold:d1", "skirting:0", "skirting:1", "skirting:2",
                                                      "skirting:3"}));
    // Keys count walls from 0 while the names shown to people count from 1, so "skirting:0" is
    // wall 1.
    EXPECT_EQ(runs[1].name, "Плинтус: стена 1");
    EXPECT_EQ(runs[4].name, "Плинтус: стена 4");
    EXPECT_EQ(runs[4].kind, kProfileSkirting);

    const ProfileRun& threshold = runs[0];
    EXPECT_EQ(threshold.name, "Порог: Дверь");
    EXPECT_EQ(threshold.kind, kProfileThreshold);
    ASSERT_EQ(threshold.segments.size(), 1u);
    expectNear(threshold.segments[0].a, {2000.0, 0.0, 0.0});
    expectNear(threshold.segments[0].b, {1200.0, 0.0, 0.0});
    // A threshold lies flat on the floor, so its thickness points up and its width runs
    // horizontally. For skirting it is the other way round: the thickness points into the room and
    // the width up the wall.
    expectNear(threshold.segments[0].depthDir, {0.0, 0.0, 1.0});
    expectNear(threshold.segments[0].widthDir, {0.0, -1.0, 0.0});  // out of the room through the door

    // Wall 0 keeps 0 → 1000 and 1800 → 3000 in wall coordinates, measured from (3000, 0).
    const ProfileRun& wall0 = runs[1];
    ASSERT_EQ(wall0.segments.size(), 2u);
    expectNear(wall0.segments[0].a, {3000.0, 0.0, 0.0});
    expectNear(wall0.segments[0].b, {2000.0, 0.0, 0.0});
    expectNear(wall0.segments[1].a, {1200.0, 0.0, 0.0});
    expectNear(wall0.segments[1].b, {0.0, 0.0, 0.0});
    expectNear(wall0.segments[0].depthDir, {0.0, 1.0, 0.0});
    expectNear(wall0.segments[0].widthDir, {0.0, 0.0, 1.0});
}

// A door touching or nearly touching a wall end must leave one segment, not two. Neither an empty
// segment nor a sliver may appear beside it.
TEST(ProfileRuns, SkirtingGapsAtTheWallEnds)
{
    struct Case {
        double doorX;
        double from;  // wall coordinates of the one segment left on wall 0
        double to;
    };
    // The second door starts at 2199.5 and ends at 2999.5, leaving 0.5 mm before the wall's end.
    // That rest is too short to become a segment, so only 0 to 2199.5 stays.
    for (const Case c : {Case{0.0, 800.0, 3000.0}, Case{3000.0 - 800.0 - 0.5, 0.0, 2199.5}}) {
        Room room = plainRoom();
        room.openings.push_back(opening("d", OpeningKind::Door, 0, c.doorX, 0.0, 800.0, 2000.0));
        const std::optional<ProfileRun> wall0 = runKeyed(profileRuns(room), "skirting:0");
        ASSERT_TRUE(wall0);
        ASSERT_EQ(wall0->segments.size(), 1u) << c.doorX;
        // Converts wall coordinates to room x. With the door at 0, the segment from 800 to 3000
        // runs from x = 2200 to x = 0.
        EXPECT_NEAR(wall0->segments[0].a.x, 3000.0 - c.from, 1e-9);
        EXPECT_NEAR(wall0->segments[0].b.x, 3000.0 - c.to, 1e-9);
    }
}

TEST(ProfileRuns, RevealRunsFollowTheOpening)
{
    struct Case {
        const char* what;
        OpeningKind kind;
        double y;
        double revealDepth;
        bool tiledHatch;
        std::size_t segments;  // 0: no reveal run
    };
    for (const Case c : {Case{"window with sill", OpeningKind::Window, 900.0, 150.0, false, 4},
                         Case{"door", OpeningKind::Door, 0.0, 150.0, false, 3},
                         Case{"no reveal depth", OpeningKind::Window, 900.0, 0.0, false, 0},
                         Case{"tiled hatch", OpeningKind::Hatch, 300.0, 150.0, true, 0},
                         Case{"plain hatch", OpeningKind::Hatch, 300.0, 150.0, false, 4}}) {
        Room room = plainRoom();
        Opening o = opening("o", c.kind, 1, 500.0, c.y, 600.0, 1000.0);
        // Set for every case, so the cases without a run are due to the zero depth or the tiled
        // hatch, not to untiled reveals.
        o.tiledReveals = true;
        o.revealDepth = c.revealDepth;
        o.tiledHatch = c.tiledHatch;
        room.openings.push_back(o);
        const std::optional<ProfileRun> reveal = runKeyed(profileRuns(room), "reveal:o");
        // Counts a missing run as zero segments, so one table covers both outcomes. The door,
        // standing on the floor, has three edges because it gets none along the bottom.
        EXPECT_EQ(reveal ? reveal->segments.size() : 0u, c.segments) << c.what;
    }
}

// The window spans 1000 to 1600 along the wall and 900 to 900 + 1200 = 2100 in height, which gives
// x = 2000 to 1400 and the top edge at z = 2100.
TEST(ProfileRuns, WindowRevealNameAndEdges)
{
    Room room = plainRoom();
    Opening o = opening("w", OpeningKind::Window, 0, 1000.0, 900.0, 600.0, 1200.0);
    o.name = "Южное";
    o.tiledReveals = true;
    o.revealDepth = 200.0;
    room.openings.push_back(o);
    const std::optional<ProfileRun> reveal = runKeyed(profileRuns(room), "reveal:w");
    ASSERT_TRUE(reveal);
    EXPECT_EQ(reveal->name, "Окно «Южное», откосы");
    EXPECT_EQ(reveal->kind, kProfileCorner);
    ASSERT_EQ(reveal->segments.size(), 4u);
    // top, left, right, bottom of the rectangle; wall 0 runs toward −x.
    expectNear(reveal->segments[0].a, {2000.0, 0.0, 2100.0});
    expectNear(reveal->segments[0].b, {1400.0, 0.0, 2100.0});
    expectNear(reveal->segments[0].widthDir, {0.0, 0.0, -1.0});
    // Each width direction points from its edge into the opening. The left edge is at x = 2000,
    // the larger x, because the wall runs toward −x, so inward from there is −x.
    expectNear(reveal->segments[1].widthDir, {-1.0, 0.0, 0.0});
    expectNear(reveal->segments[2].widthDir, {1.0, 0.0, 0.0});
    expectNear(reveal->segments[3].a, {2000.0, 0.0, 900.0});
    expectNear(reveal->segments[3].widthDir, {0.0, 0.0, 1.0});
    for (const ProfileSegment& s : reveal->segments) expectNear(s.depthDir, {0.0, 1.0, 0.0});
}

// Three boxes cover the cases: one standing free, one with its back on wall 0 and one with a
// finish material instead of tile. The last gets no run at all.
TEST(ProfileRuns, SolidEdgesAreTheVisibleOuterEdges)
{
    Room room = plainRoom();
    room.solids.push_back(box("free", 1000.0, 800.0, 1400.0, 1200.0, EdgeJoint::Miter));
    room.solids.push_back(box("wall", 2000.0, 0.0, 2600.0, 300.0, EdgeJoint::Miter));
    room.solids.back().name = "Короб";  // the same as its kind's title: not repeated
    Solid painted = box("painted", 200.0, 1500.0, 500.0, 1800.0, EdgeJoint::Miter);
    painted.finishMaterial = "paint";
    room.solids.push_back(painted);
    const std::vector<ProfileRun> runs = profileRuns(room);

    const std::optional<ProfileRun> free = runKeyed(runs, "solid:free");
    ASSERT_TRUE(free);
    EXPECT_EQ(free->name, "Короб, внешние рёбра");
    EXPECT_EQ(free->segments.size(), 8u);  // four vertical corners and four top edges
    // The corner at (1400, 800) between the sides facing −y and +x.
    expectNear(free->segments[0].a, {1400.0, 800.0, 0.0});
    expectNear(free->segments[0].b, {1400.0, 800.0, 1000.0});
    expectNear(free->segments[0].depthDir, {0.0, -1.0, 0.0});
    expectNear(free->segments[0].widthDir, {1.0, 0.0, 0.0});
    // The width of this segment points up, so it is a top edge. Top edges are therefore mixed in
    // with the vertical corners rather than listed after all four of them.
    expectNear(free->segments[1].widthDir, {0.0, 0.0, 1.0});

    // Against wall 0 the back side has no face: two corners and three top edges stay.
    const std::optional<ProfileRun> atWall = runKeyed(runs, "solid:wall");
    ASSERT_TRUE(atWall);
    // The box's two corners on y = 0 have only one visible side each and drop out, as does the top
    // edge along the wall. That leaves the corners at (2600, 300) and (2000, 300) and three top
    // edges.
    EXPECT_EQ(atWall->segments.size(), 5u);
    EXPECT_FALSE(runKeyed(runs, "solid:painted"));
}

TEST(ProfileRuns, NicheEdgesAndDegenerateRooms)
{
    Room room = plainRoom();
    Niche niche;
    niche.id = "n";
    niche.wall = 1;
    niche.x = 200.0;
    niche.y = 1000.0;
    niche.w = 400.0;
    niche.h = 300.0;
    room.niches.push_back(niche);
    // The same object is changed and pushed again, which is fine because the list holds its own
    // copy. The second niche differs only in its id and in wall −1, which belongs to no wall and
    // so gives no run.
    niche.id = "solidNiche";
    niche.wall = -1;
    room.niches.push_back(niche);
    const std::vector<ProfileRun> runs = profileRuns(room);
    const std::optional<ProfileRun> run = runKeyed(runs, "niche:n");
    ASSERT_TRUE(run);
    EXPECT_EQ(run->name, "Ниша, кромка");
    EXPECT_EQ(run->segments.size(), 4u);
    EXPECT_FALSE(runKeyed(runs, "niche:solidNiche"));

    // Two points enclose no area. The result must be empty even though the niche on wall 1 is
    // still in the room.
    room.contour.resize(2);
    EXPECT_TRUE(profileRuns(room).empty());
}

// A known role decides before the name does: "threshold" wins over a name that says skirting.
// Otherwise words in the name decide, and corner is the fallback when nothing matches.
TEST(ProfileKinds, KindOfAnArticle)
{
    struct Case {
        const char* role;
        const char* name;
        std::int32_t kind;
    };
    // Letter case is handled differently by alphabet and field. Latin names match in any case, as
    // "END PROFILE alu" shows, but the all-capitals Cyrillic name falls back to corner. Roles must
    // match exactly, so "Skirting" with a capital is not recognised and the empty name leaves
    // corner.
    for (const Case c : {Case{"", "Плинтус ПВХ белый", kProfileSkirting}, Case{"", "плинтус", kProfileSkirting},
                         Case{"", "ПЛИНТУС", kProfileCorner}, Case{"", "Skirting Board", kProfileSkirting},
                         Case{"", "Переходный профиль", kProfileThreshold}, Case{"", "Профиль окончания", kProfileEnd},
                         Case{"", "END PROFILE alu", kProfileEnd}, Case{"", "Уголок наружный", kProfileCorner},
                         Case{"threshold", "Плинтус", kProfileThreshold}, Case{"end", "", kProfileEnd},
                         Case{"Skirting", "", kProfileCorner}}) {
        Sku sku;
        sku.role = c.role;
        sku.name = c.name;
        EXPECT_EQ(profileKindOf(sku), c.kind) << c.role << " / " << c.name;
    }
}

TEST(ProfileKinds, NamesTitlesAndMatches)
{
    EXPECT_STREQ(profileKindName(kProfileThreshold), "threshold");
    // A number outside the known kinds is treated as a corner, both here and for the title of −1
    // below.
    EXPECT_STREQ(profileKindName(7), "corner");
    EXPECT_EQ(profileKindTitle(kProfileEnd), "Торцевой профиль");
    EXPECT_EQ(profileKindTitle(-1), "Уголок");

    // End and corner profiles can stand in for each other, in both directions. The other kinds
    // tried here match only themselves.
    EXPECT_TRUE(profileKindMatches(kProfileEnd, kProfileCorner));
    EXPECT_TRUE(profileKindMatches(kProfileCorner, kProfileEnd));
    EXPECT_TRUE(profileKindMatches(kProfileSkirting, kProfileSkirting));
    EXPECT_FALSE(profileKindMatches(kProfileThreshold, kProfileSkirting));
    EXPECT_FALSE(profileKindMatches(kProfileCorner, kProfileThreshold));

    Sku sku = profileSku("s", "Плинтус", 0.0, 0);
    // Zero means the size is not given, so defaults apply: a 2500 mm piece and, for skirting, a 60
    // mm width. Values set in the article replace them.
    EXPECT_EQ(profilePieceLength(sku), 2500.0);
    EXPECT_EQ(profileWidth(sku), 60.0);
    sku.size = {2700.0, 45.0};
    EXPECT_EQ(profilePieceLength(sku), 2700.0);
    EXPECT_EQ(profileWidth(sku), 45.0);
    EXPECT_TRUE(isProfileSku(sku));
    sku.kind = "Profile";
    EXPECT_FALSE(isProfileSku(sku));
}

// The map is ordered by id, so "first" means the lowest id and not the order of insertion:
// "a-skirt" is chosen although "b-skirt" was added before it.
TEST(ProfileChoices, PickTakesTheFirstArticleOfEachSlot)
{
    std::map<std::string, Sku> skus;
    for (const Sku& s : {profileSku("b-skirt", "Плинтус", 0, 0), profileSku("a-skirt", "Плинтус", 0, 0),
                         profileSku("c-corner", "Уголок", 0, 0), profileSku("d-end", "Торцевой", 0, 0),
                         profileSku("t", "Порог", 0, 0)})
        skus[s.id] = s;
    // This id sorts before all the others and the name contains the skirting word, but the kind is
    // not "profile". It would take the skirting slot if the pick looked at names alone.
    Sku tile;
    tile.id = "0-tile";
    tile.name = "Плинтус-плитка";
    skus[tile.id] = tile;
    EXPECT_EQ(profilePick(skus), (ProfileChoice{"c-corner", "t", "a-skirt", ""}));
    EXPECT_EQ(profilePick({}), ProfileChoice{});
}

// Applying a choice writes the room's profile list and may change the joint of a solid. The
// returned number counts the runs that received an article.
TEST(ProfileChoices, ApplySetsArticlesWhereTheyBelong)
{
    Room room = plainRoom();
    room.openings.push_back(opening("d", OpeningKind::Door, 2, 1000.0, 0.0, 800.0, 2000.0));
    room.solids.push_back(box("mitred", 1000.0, 800.0, 1400.0, 1200.0, EdgeJoint::Miter));
    room.solids.push_back(box("butt", 2000.0, 800.0, 2400.0, 1200.0, EdgeJoint::Butt));
    // Wall 0 has a real tile article and gets no skirting. The other three do: wall 1 is painted,
    // wall 2 has no finish entry, and wall 3 has a slot whose article is empty, which does not
    // count as tiled.
    SurfaceFinish tiled;
    tiled.skuSlots = {"T1"};
    room.finishes["wall:0"] = tiled;
    SurfaceFinish painted;
    painted.base = FinishBase::Paint;
    room.finishes["wall:1"] = painted;
    SurfaceFinish noSku;
    noSku.skuSlots = {""};
    room.finishes["wall:3"] = noSku;
    room.profiles.push_back({"threshold:d", "old"});

    const ProfileChoice choice{"corner", "sill", "skirt", ""};
    // Five runs are set: the threshold, the butt-jointed solid and the skirting of walls 1, 2 and
    // 3. The mitred solid keeps its joint and gets no profile.
    EXPECT_EQ(applyProfileChoice(room, choice), 5);
    EXPECT_EQ(room.solids[0].edgeJoint, EdgeJoint::Miter);
    EXPECT_EQ(room.solids[1].edgeJoint, EdgeJoint::Profile);
    // The existing threshold entry is overwritten in its place instead of being added twice, and
    // new entries follow it.
    EXPECT_EQ(room.profiles, (std::vector<EdgeProfile>{{"threshold:d", "sill"},
                                                       {"solid:butt", "corner"},
                                                       {"skirting:1", "skirt"},
                                                       {"skirting:2", "skirt"},
                                                       {"skirting:3", "skirt"}}));

    // Empty articles set nothing.
    EXPECT_EQ(applyProfileChoice(room, ProfileChoice{}), 0);
}

TEST(ProfilePieces, PiecesOfRunsWithKnownArticles)
{
    Room room = plainRoom();
    room.openings.push_back(opening("d", OpeningKind::Door, 0, 1000.0, 0.0, 800.0, 2000.0));
    // Two of the four entries give nothing: "missing" is not in the catalogue, and "gone" names no
    // run of this room. Both are skipped without disturbing the rest.
    room.profiles = {{"skirting:1", "skirt"}, {"threshold:d", "sill"}, {"skirting:2", "missing"}, {"gone", "skirt"}};
    Catalog catalog;
    catalog.skus["skirt"] = profileSku("skirt", "Плинтус", 2500.0, 0);
    catalog.skus["sill"] = profileSku("sill", "Порог", 900.0, 0);

    const std::vector<ProfilePiece> pieces = profilesWithSku(room, catalog);
    ASSERT_EQ(pieces.size(), 2u);
    // Pieces come in the order of the runs, not of the profile list, where the skirting was
    // entered before the threshold.
    EXPECT_EQ(pieces[0].runKey, "threshold:d");
    EXPECT_EQ(pieces[0].sku, "sill");
    expectNear(pieces[0].depth, {0.0, 0.0, 4.0});
    // The vector is the run's unit direction times the size in millimetres. The articles give no
    // width, so the default of the kind is used: 40 for a threshold, 60 for skirting.
    expectNear(pieces[0].width, {0.0, -40.0, 0.0});
    EXPECT_EQ(pieces[1].runKey, "skirting:1");
    expectNear(pieces[1].depth, {-10.0, 0.0, 0.0});
    expectNear(pieces[1].width, {0.0, 0.0, 60.0});

    room.profiles.clear();
    EXPECT_TRUE(profilesWithSku(room, catalog).empty());
}

TEST(ProfileCutting, FirstFitDecreasing)
{
    struct Case {
        const char* what;
        std::vector<double> lengths;
        double piece;
        // Holds, in order, the pieces bought, the millimetres needed and the millimetres left
        // over. The last is bought length minus needed length, so material lost to the saw is part
        // of it.
        CutPlan plan;
    };
    // In the first case, 3000 uses one whole piece and leaves a rest of 500. The rests go longest
    // first: 1200 opens a second piece and leaves 2500 − 1200 − 2 = 1298, the other 1200 fits
    // there and leaves 96, and 500 needs a third piece. Waste is 3 × 2500 − 5400 = 2100. In the
    // kerf case, 1250 leaves 1248, too short for another 1250, while 1249 leaves exactly 1249 and
    // fits.
    const std::vector<Case> cases{
        {"long run and two rests in one piece", {3000.0, 1200.0, 1200.0}, 2500.0, {3, 5400.0, 2100.0}},
        {"a run of exactly one piece", {2500.0}, 2500.0, {1, 2500.0, 0.0}},
        {"no rest fits the negative offcut", {2500.0, 10.0}, 2500.0, {2, 2510.0, 2490.0}},
        {"kerf counts between rests", {1250.0, 1250.0}, 2500.0, {2, 2500.0, 2500.0}},
        {"a rest fits an offcut of its own size", {1249.0, 1249.0}, 2500.0, {1, 2498.0, 2.0}},
        {"empty and negative lengths skipped", {0.0, -5.0, 1000.0}, 2500.0, {1, 1000.0, 1500.0}},
        {"no piece length", {1000.0}, 0.0, {0, 0.0, 0.0}},
    };
    for (const Case& c : cases) EXPECT_EQ(cutProfiles(c.lengths, c.piece, 2.0), c.plan) << c.what;
}

TEST(ProfileCutting, AbsurdLengthsEndAndDoNotOverflow)
{
    const double inf = std::numeric_limits<double>::infinity();
    // An infinite length is skipped like an empty one, so the result is that of the 1000 mm run
    // alone.
    EXPECT_EQ(cutProfiles({inf, 1000.0}, 2500.0, 2.0), (CutPlan{1, 1000.0, 1500.0}));
    const CutPlan huge = cutProfiles({1e20}, 2500.0, 2.0);
    // The count stops at the largest 32-bit value. That many pieces are still far shorter than
    // 1e20 mm, so bought minus needed would be negative, and the waste is held at zero.
    EXPECT_EQ(huge.pieces, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(huge.waste, 0.0);
    EXPECT_EQ(cutProfiles({5e6}, 2500.0, 2.0).pieces, 2000);
}

namespace {

// 3000 × 1200: skirting on walls 0, 1 and 3 gives runs of 3000, 1200 and 1200 mm.
Project profiledProject()
{
    Room room = rectRoom("Кухня", 3000.0, 1200.0, 2700.0);
    // The P-skirt runs add up to 3000 + 1200 + 1200 = 5400 mm. The entries for wall 9 and solid
    // "x" point at nothing in the room, so they must add neither length nor a line.
    room.profiles = {{"skirting:0", "P-skirt"}, {"skirting:1", "P-skirt"}, {"skirting:3", "P-skirt"},
                     {"skirting:2", "A-free"},  {"skirting:9", "P-skirt"}, {"solid:x", "B-none"}};
    Room bare = rectRoom("Коридор", 1000.0, 1000.0, 2700.0);
    bare.profiles = {{"skirting:0", "0-missing"}};
    Project project;
    project.rooms = {room, bare};
    return project;
}

}  // namespace

TEST(ProfileLines, OneLinePerArticleWithCuttingPlanAndWarnings)
{
    Catalog catalog;
    catalog.skus["P-skirt"] = profileSku("P-skirt", "Плинтус алюминиевый", 2500.0, 45000);
    catalog.skus["A-free"] = profileSku("A-free", "Плинтус без цены", 2000.0, 0);
    ProjectEstimate estimate;
    // The profile lines must be appended after what is already there, so the first of them is
    // found at index 1.
    estimate.lines.push_back(EstimateLine{});  // a tile line before the profiles
    addProfileLines(profiledProject(), catalog, 2.0, estimate);

    // The result points into estimate.lines, as the address comparison below shows, so adding
    // lines to the estimate could leave these pointers dangling.
    const std::vector<const EstimateLine*> lines = profileLines(estimate);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], &estimate.lines[1]);

    // Lines are sorted by article id and not by room: this one comes from the second room but
    // stands first. An article absent from the catalogue still gets a line with its length and
    // piece count, only without a sum.
    const EstimateLine& missing = *lines[0];
    EXPECT_EQ(missing.key, "0-missing");
    EXPECT_EQ(missing.name, "0-missing (нет в каталоге)");
    EXPECT_EQ(missing.bought, 1);
    EXPECT_DOUBLE_EQ(missing.lengthM, 1.0);
    EXPECT_EQ(missing.sum, 0);

    const EstimateLine& free = *lines[1];
    EXPECT_EQ(free.key, "A-free");
    EXPECT_EQ(free.bought, 2);  // 3000 mm from 2000 mm pieces
    EXPECT_DOUBLE_EQ(free.lengthM, 3.0);
    // The overage is a share of what is bought, not of what is needed: two 2000 mm pieces for 3000
    // mm leave 1000 of 4000, or 25 %. For the skirting below it is 2100 of 7500, or 28 %.
    EXPECT_DOUBLE_EQ(free.overagePct, 25.0);
    EXPECT_EQ(free.sum, 0);

    const EstimateLine& skirt = *lines[2];
    EXPECT_EQ(skirt.kind, "profile");
    EXPECT_EQ(skirt.name, "Плинтус алюминиевый");
    EXPECT_EQ(skirt.bought, 3);
    EXPECT_DOUBLE_EQ(skirt.lengthM, 5.4);
    EXPECT_DOUBLE_EQ(skirt.overagePct, 28.0);
    EXPECT_EQ(skirt.sum, 135000);

    // Warnings follow the order of the lines. "B-none" has none, because its run does not exist
    // and it never becomes a line.
    EXPECT_EQ(estimate.warnings, (std::vector<std::string>{"Погонаж 0-missing не найден в каталоге — в смете без цены",
                                                           "Плинтус без цены: нет цены — в смете 0"}));
}

// Comparing with a default estimate covers every field at once, so a stray warning or total would
// fail here as well as a line.
TEST(ProfileLines, NothingWithoutProfiles)
{
    Project project;
    project.rooms.push_back(rectRoom("Ванная", 2000.0, 2000.0, 2700.0));
    ProjectEstimate estimate;
    addProfileLines(project, Catalog{}, 2.0, estimate);
    EXPECT_EQ(estimate, ProjectEstimate{});
    EXPECT_TRUE(profileLines(estimate).empty());
}
