/*
 * Checks how faces of a room are linked so that tile rows and columns carry on from one face to
 * another. Most tests build a few faces by hand around one wall on y = 0, run linkSurfaces with a
 * room that supplies the edge joint, and read the resulting SurfaceLink. A followed axis maps a
 * face coordinate to the source as offset + scale × coordinate, which is how the expected numbers
 * are derived. The other tests cover the geometric and key helpers, and orderByLinks, which
 * reorders the face list so that link sources come before the faces that use them.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "surface/face_links.h"

using namespace qor::model;
using qor::geom::rect;
using qor::geom::Vec3;

namespace {

// Wall 0 of a room lying on the side y < 0: the wall runs along +x, its plane is y = 0.
Surface wall0()
{
    // The origin is left at its default, so u on this wall equals world x and v equals world z.
    // The expected offsets below rely on that.
    Surface face;
    face.key = "wall:0";
    face.kind = SurfaceKind::Wall;
    face.outline = rect(0, 0, 3000, 2700);
    face.axisU = {1, 0, 0};
    face.axisV = {0, 0, 1};
    return face;
}

// u runs from `origin` along `axisU` and v runs straight up. The direction of `axisU` decides
// which end of the face has u = 0.
Surface side(const std::string& key, Vec3 origin, Vec3 axisU, double width)
{
    Surface face;
    face.key = key;
    face.kind = SurfaceKind::Side;
    face.outline = rect(0, 0, width, 1200);
    face.origin = origin;
    face.axisU = axisU;
    face.axisV = {0, 0, 1};
    return face;
}

// Both axes follow the wall, with the face's u = 0 at `offsetU` on it; scales and the v offset
// keep their defaults.
SurfaceLink wallLink(double offsetU)
{
    SurfaceLink link;
    link.sourceKey = "wall:0";
    link.offsetU = offsetU;
    link.followU = true;
    link.followV = true;
    return link;
}

// A box against wall 0 from x = 1000 to 1000 + width, reaching depth mm into the room: its front
// (side 0, with the builder's link to the wall), its left side 1 and its right side 2.
std::vector<Surface> boxAgainstWall(double width, double depth)
{
    Surface front = side("solid:B:side:0", {1000, -depth, 0}, {1, 0, 0}, width);
    front.link = wallLink(1000);
    // The two sides run in opposite directions: side 1 starts at the wall and reaches the outer
    // corner at u = depth, while side 2 starts at the outer corner and reaches the wall at u =
    // depth.
    return {wall0(), front, side("solid:B:side:1", {1000, 0, 0}, {0, -1, 0}, depth),
            side("solid:B:side:2", {1000 + width, -depth, 0}, {0, 1, 0}, depth)};
}

// The solid needs just an id and a joint here, because the faces are passed in ready made. The id
// must match the "B" in the face keys for the joint to be found.
Room roomWithBox(EdgeJoint joint)
{
    Room room;
    room.contour = {{0, 0}, {3000, 0}, {3000, -2000}, {0, -2000}};
    Solid solid;
    solid.id = "B";
    solid.edgeJoint = joint;
    room.solids.push_back(solid);
    return room;
}

// Throws on a missing key, so a wrong key fails the test with its name. The reference points into
// `faces` and is valid only as long as that vector is unchanged.
const Surface& byKey(const std::vector<Surface>& faces, const std::string& key)
{
    for (const Surface& face : faces)
        if (face.key == key) return face;
    throw std::runtime_error("no face " + key);
}

std::vector<std::string> keysOf(const std::vector<Surface>& faces)
{
    std::vector<std::string> keys;
    for (const Surface& face : faces) keys.push_back(face.key);
    return keys;
}

}  // namespace

TEST(FaceLinksTest, ButtBoxSidesFollowWallRowsAndStartAtOuterCorner)
{
    std::vector<Surface> faces = boxAgainstWall(600, 300);
    linkSurfaces(roomWithBox(EdgeJoint::Butt), faces);

    EXPECT_EQ(byKey(faces, "solid:B:side:0").link, wallLink(1000));  // front keeps its builder link
    // `outer` is the side's u at the outer corner: 300 on side 1, which starts at the wall, and 0
    // on side 2, which starts at the corner. The sides take rows from the wall but start their
    // columns at that corner.
    for (const auto& [key, outer] : {std::pair{"solid:B:side:1", 300.0}, std::pair{"solid:B:side:2", 0.0}}) {
        const SurfaceLink link = byKey(faces, key).link.value();
        EXPECT_EQ(link.sourceKey, "wall:0");
        EXPECT_FALSE(link.followU);
        EXPECT_TRUE(link.followV);
        EXPECT_EQ(link.offsetU, 0.0);
        EXPECT_EQ(link.scaleU, 1.0);
        EXPECT_EQ(link.offsetV, 0.0);
        EXPECT_EQ(link.scaleV, 1.0);
        EXPECT_FALSE(link.relaxed);
        EXPECT_DOUBLE_EQ(link.fixedU, outer) << key;
    }
}

TEST(FaceLinksTest, MitredBoxSidesContinueTheFrontAroundTheCorner)
{
    std::vector<Surface> faces = boxAgainstWall(600, 300);
    linkSurfaces(roomWithBox(EdgeJoint::Miter), faces);

    const SurfaceLink left = byKey(faces, "solid:B:side:1").link.value();
    EXPECT_EQ(left.sourceKey, "solid:B:side:0");
    EXPECT_TRUE(left.followU && left.followV && left.relaxed && left.fallbackU);
    EXPECT_DOUBLE_EQ(left.offsetU, -300.0);  // the outer corner (u = 300) meets the front's x = 0
    EXPECT_DOUBLE_EQ(left.scaleU, 1.0);
    EXPECT_DOUBLE_EQ(left.fixedU, 300.0);
    const SurfaceLink right = byKey(faces, "solid:B:side:2").link.value();
    EXPECT_EQ(right.sourceKey, "solid:B:side:0");
    // Side 2 has u = 0 at the corner, which is the front's right edge at x = 600, so columns run
    // on past the end of the front.
    EXPECT_DOUBLE_EQ(right.offsetU, 600.0);
    EXPECT_DOUBLE_EQ(right.scaleU, 1.0);
    EXPECT_DOUBLE_EQ(right.fixedU, 0.0);
}

TEST(FaceLinksTest, DeepMitredBoxUnfoldsItsSidesOntoTheWall)
{
    // The box is now 300 mm wide and 600 mm deep, so the front is narrower than the sides. The
    // sides then take the wall as their source instead of the front.
    std::vector<Surface> faces = boxAgainstWall(300, 600);
    linkSurfaces(roomWithBox(EdgeJoint::Miter), faces);

    EXPECT_EQ(byKey(faces, "solid:B:side:0").link, wallLink(1000));  // too narrow, but no corner link
    const SurfaceLink left = byKey(faces, "solid:B:side:1").link.value();
    EXPECT_EQ(left.sourceKey, "wall:0");
    EXPECT_TRUE(left.followU && left.followV && left.relaxed && left.fallbackU);
    // Side 1 touches the wall at u = 0, at world x = 1000, so that line maps to 1000 on the wall.
    EXPECT_DOUBLE_EQ(left.offsetU, 1000.0);
    EXPECT_DOUBLE_EQ(left.scaleU, 1.0);
    EXPECT_DOUBLE_EQ(left.offsetV, 0.0);
    EXPECT_DOUBLE_EQ(left.scaleV, 1.0);
    EXPECT_DOUBLE_EQ(left.fixedU, 600.0);
    const SurfaceLink right = byKey(faces, "solid:B:side:2").link.value();
    // Side 2 touches the wall at its far end: 700 + 600 = 1300, the box's right edge on the wall.
    EXPECT_DOUBLE_EQ(right.offsetU, 700.0);
    EXPECT_DOUBLE_EQ(right.scaleU, 1.0);
}

TEST(FaceLinksTest, SidesWithoutAWallOrSolidKeepTheirLinks)
{
    struct Case {
        const char* what;
        std::string key;
        Vec3 origin;
        std::string solidId;
    };
    // Each case lacks one thing a corner link needs. The first side starts 700 mm from the wall
    // plane, the second key does not name a solid, and the third names a solid the room does not
    // have.
    const std::vector<Case> cases = {
        {"free-standing box", "solid:B:side:1", {1000, -700, 0}, "B"},
        {"curb side against the wall", "shower:Z:curb:0:side", {1000, 0, 0}, ""},
        {"unknown solid", "solid:X:side:1", {1000, 0, 0}, "B"},
    };
    for (const Case& c : cases) {
        Room room = roomWithBox(EdgeJoint::Butt);
        // In the curb case the room holds a solid with an empty id, so a key without a solid part
        // must not be matched to it.
        room.solids[0].id = c.solidId;
        Surface face = side(c.key, c.origin, {0, -1, 0}, 300);
        // A recognisable link that linkSurfaces would overwrite if it treated the face as a box
        // side.
        face.link = wallLink(42);
        std::vector<Surface> faces = {wall0(), face};
        linkSurfaces(room, faces);
        EXPECT_EQ(faces[1].link, wallLink(42)) << c.what;
    }
}

TEST(FaceLinksTest, MitredNicheTopRevealUnfoldsDownFromTheWall)
{
    Surface reveal;
    reveal.key = "niche:N:top";
    reveal.kind = SurfaceKind::Reveal;
    reveal.outline = rect(0, 0, 400, 100);
    reveal.origin = {500, 0, 1000};
    reveal.axisU = {1, 0, 0};
    // v = 0 is the edge shared with the wall at z = 1000, and v grows with the depth of the niche.
    reveal.axisV = {0, 1, 0};  // into the wall
    reveal.backFacing = true;  // seen from below
    SurfaceLink builder;
    builder.sourceKey = "wall:0";
    builder.offsetU = 500;
    builder.followU = true;
    // The builder's link sets a value for v without following the wall there. The 7 is arbitrary
    // and must survive in the mitred link.
    builder.fixedV = 7;
    reveal.link = builder;

    for (EdgeJoint joint : {EdgeJoint::Miter, EdgeJoint::Butt, EdgeJoint::Profile}) {
        Room room;
        Niche niche;
        niche.id = "N";
        niche.edgeJoint = joint;
        room.niches.push_back(niche);
        std::vector<Surface> faces = {wall0(), reveal};
        linkSurfaces(room, faces);
        const SurfaceLink link = faces[1].link.value();
        // Butt and profile joints leave the link exactly as it was; only the mitred edge adds the
        // v axis.
        if (joint != EdgeJoint::Miter) {
            EXPECT_EQ(link, builder);
            continue;
        }
        EXPECT_TRUE(link.followU && link.followV && link.relaxed && link.fallbackV);
        EXPECT_FALSE(link.fallbackU);
        EXPECT_DOUBLE_EQ(link.offsetU, 500.0);
        EXPECT_DOUBLE_EQ(link.scaleU, 1.0);
        EXPECT_DOUBLE_EQ(link.offsetV, 1000.0);
        // The reveal folds down about its front edge, so going deeper means going lower on the
        // wall: 50 mm in lands at 1000 - 50 = 950.
        EXPECT_DOUBLE_EQ(link.scaleV, -1.0);
        EXPECT_DOUBLE_EQ(link.fixedV, 7.0);
        EXPECT_DOUBLE_EQ(link.offsetV + link.scaleV * 50.0, 950.0);
    }
}

TEST(FaceLinksTest, UnfoldingNeedsTheSharedEdgeWithinOneMillimetre)
{
    for (const auto& [shift, ok] : {std::pair{0.9, true}, std::pair{1.5, false}}) {
        Surface face = side("solid:B:side:1", {1000, 0, 0}, {0, -1, 0}, 300);
        // Moves the near edge of the outline away from the wall line by `shift`, while origin and
        // axes stay put. At 0.9 mm the edge still counts as shared, at 1.5 mm it does not.
        face.outline = rect(shift, 0, 300, 1200);
        EXPECT_EQ(foldedAxisMap(wall0(), face, 0).ok, ok) << shift;
    }
}

TEST(FaceLinksTest, ParallelAxisMapReadsOffsetAndDirection)
{
    // The face runs against the wall's u from x = 250, so its u = 100 falls on 250 - 100 = 150.
    // Its 40 mm distance from the wall plane does not enter the map.
    Surface face = side("f", {250, -40, 300}, {-1, 0, 0}, 100);
    const AxisMap u = parallelAxisMap(wall0(), face, 0);
    EXPECT_TRUE(u.ok);
    EXPECT_DOUBLE_EQ(u.offset, 250.0);
    EXPECT_DOUBLE_EQ(u.scale, -1.0);
    const AxisMap v = parallelAxisMap(wall0(), face, 1);
    EXPECT_DOUBLE_EQ(v.offset, 300.0);
    EXPECT_DOUBLE_EQ(v.scale, 1.0);
    // u now runs straight out of the wall plane and has no direction along the wall to map to.
    face.axisU = {0, 1, 0};
    EXPECT_FALSE(parallelAxisMap(wall0(), face, 0).ok);
}

TEST(FaceLinksTest, NormalAndRange)
{
    Surface face = wall0();
    // The normal is axisU × axisV: (1, 0, 0) × (0, 0, 1) = (0, -1, 0), pointing into the room.
    // `backFacing` reverses it.
    EXPECT_EQ(faceNormal(face), (Vec3{0, -1, 0}));
    face.backFacing = true;
    EXPECT_EQ(faceNormal(face), (Vec3{0, 1, 0}));
    // Axis 0 is u and axis 1 is v.
    EXPECT_EQ(outlineRange(face, 0), (std::pair{0.0, 3000.0}));
    EXPECT_EQ(outlineRange(face, 1), (std::pair{0.0, 2700.0}));
}

TEST(FaceLinksTest, KeyPart)
{
    struct Case {
        std::string key, prefix, separator, part;
    };
    // The result is the text between prefix and separator. It is empty when either is absent and
    // also when nothing stands between them, so callers cannot tell these cases apart.
    for (const Case& c : std::vector<Case>{{"solid:B1:side:2", "solid:", ":side:", "B1"},
                                           {"solid:B1:top", "solid:", ":side:", ""},
                                           {"shower:Z:curb:0:side", "solid:", ":side:", ""},
                                           {"solid::side:0", "solid:", ":side:", ""}})
        EXPECT_EQ(keyPart(c.key, c.prefix, c.separator), c.part) << c.key;
}

TEST(FaceLinksTest, EdgeJointOfOwner)
{
    Room room;
    Niche niche;
    niche.id = "N";
    niche.edgeJoint = EdgeJoint::Profile;
    room.niches.push_back(niche);
    Opening opening;
    opening.id = "W";
    opening.edgeJoint = EdgeJoint::Miter;
    room.openings.push_back(opening);
    Surface face;
    // The joint comes back as a number: 1 for a miter, 2 for a profile. "NN" checks that the whole
    // id is compared, not its beginning; with no matching owner the result is 0.
    for (const auto& [key, joint] : {std::pair{"niche:N:left", 2}, std::pair{"reveal:W:top", 1},
                                     std::pair{"niche:NN:left", 0}, std::pair{"wall:0", 0}}) {
        face.key = key;
        EXPECT_EQ(edgeJointOf(room, face), joint) << key;
    }
}

namespace {

// An empty `source` means a face without a link, which differs from a link whose source is not in
// the list.
Surface linked(const std::string& key, const std::string& source)
{
    Surface face;
    face.key = key;
    if (!source.empty()) {
        SurfaceLink link;
        link.sourceKey = source;
        face.link = link;
    }
    return face;
}

}  // namespace

TEST(FaceLinksTest, OrderPutsSourcesFirst)
{
    struct Case {
        const char* what;
        std::vector<Surface> faces;
        std::vector<std::string> order;
    };
    // Unlinked faces keep their turn and sources are pulled forward. In a cycle no order can
    // satisfy all links, so these cases pin that the call ends, loses or repeats no face, and
    // gives a fixed order. In the last case p comes before z, which links to it, while q stays
    // behind p.
    const std::vector<Case> cases = {
        {"lid after slope after floor",
         {linked("a", ""), linked("lid", "slope"), linked("slope", "floor"), linked("floor", "")},
         {"a", "floor", "slope", "lid"}},
        {"missing source keeps its place", {linked("x", "gone"), linked("y", "")}, {"x", "y"}},
        {"two faces linking each other", {linked("p", "q"), linked("q", "p")}, {"p", "q"}},
        {"three-face cycle", {linked("c", "a"), linked("b", "c"), linked("a", "b")}, {"c", "b", "a"}},
        {"face following a cycle", {linked("z", "p"), linked("p", "q"), linked("q", "p")}, {"p", "z", "q"}},
    };
    // Copied on purpose, since orderByLinks rearranges the vector it is given.
    for (Case c : cases) {
        orderByLinks(c.faces);
        EXPECT_EQ(keysOf(c.faces), c.order) << c.what;
    }
}

TEST(FaceLinksTest, OrderFollowsAtMostSixteenLevels)
{
    // f0 links to f1, f1 to f2 … f19 to nothing: only 16 sources are pulled ahead of f0.
    std::vector<Surface> faces;
    for (int i = 0; i < 20; ++i) faces.push_back(linked("f" + std::to_string(i), i < 19 ? "f" + std::to_string(i + 1) : ""));
    orderByLinks(faces);
    ASSERT_EQ(faces.size(), 20u);
    // The walk from f0 stops at f16, which is therefore placed before its own source f17. f15 down
    // to f0 follow at positions 1 to 16.
    EXPECT_EQ(faces[0].key, "f16");
    EXPECT_EQ(faces[16].key, "f0");
    // The next walk starts at f17 and reaches the end of the chain, so the list closes with f19,
    // f18, f17.
    EXPECT_EQ(faces[17].key, "f19");
}
