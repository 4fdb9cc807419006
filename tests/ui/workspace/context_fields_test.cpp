/*
 * Builds the editable fields of a selection, checks their captions and shown values, then types
 * into them through their callbacks and checks the call sent or the refusal shown. Some tests ask
 * for the shape fields alone, others for the full list, which can hold more for the same
 * selection: a straight plan wall has just its length in the first, and also thickness, height and
 * radius in the second. Tests place their things directly in the live project before building the
 * fields. Values pass through a conversion both ways, such as centre to corner or angle to its
 * wrapped form, and much of the checking is of that conversion.
 */
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "geom/polygon.h"
#include "ui/workspace/context_fields.h"
#include "workspace_fixture.h"

namespace qor::ui::testing {
namespace {

// Needs the exact caption, unlike a prefix search. The result refers into the list passed in,
// which must outlive its use.
const ContextField& fieldOf(const std::vector<ContextField>& fields, const char* label)
{
    for (const ContextField& f : fields)
        if (f.label == QString::fromUtf8(label)) return f;
    // Gives a missing caption something valid to refer to; the failure is recorded and the test
    // continues.
    static const ContextField none;
    ADD_FAILURE() << "no field " << label;
    return none;
}

QStringList labelsOf(const std::vector<ContextField>& fields)
{
    QStringList labels;
    for (const ContextField& f : fields) labels << f.label;
    return labels;
}

class ContextFieldsTest : public WorkspaceTest {
protected:
    model::Room& roomA() { return session.project.rooms.at(0); }
    // The shape fields are appended to the list given, so an empty one is passed to get them
    // alone.
    std::vector<ContextField> fieldsOf(const desktop::Selection& pick)
    {
        std::vector<ContextField> fields;
        shapeFields(ws, pick, fields);
        return fields;
    }
};

TEST_F(ContextFieldsTest, SmallWallItemsShowAndTakeTheirCentreLines)
{
    model::WallItem socket;
    socket.id = "s";
    socket.kind = model::WallItemKind::Socket;
    // Position and size: the centre is 460 + 40 = 500 from the corner and 860 + 40 = 900 from the
    // floor. The fields show these, while the item stores its lower corner.
    socket.rect = {460, 860, 80, 80};
    model::WallItem cabinet;
    cabinet.id = "c";
    cabinet.kind = model::WallItemKind::BaseCabinet;
    cabinet.rect = {0, 100, 600, 800};
    roomA().wallItems = {socket, cabinet};
    const std::vector<ContextField> small = fieldsOf({12, roomIdOf(0), {}, "s", -1});
    EXPECT_EQ(labelsOf(small), (QStringList{"Имя", "От угла", "От пола"}));
    EXPECT_EQ(fieldOf(small, "От угла").value, "500");
    EXPECT_EQ(fieldOf(small, "От пола").value, "900");
    // Typing goes the other way: a centre at 600 less half the width of 80 sends x = 560. The
    // height is treated alike, 1000 giving 960.
    fieldOf(small, "От угла").onNumber(600);
    EXPECT_EQ(lastCall().first, "wallItem.edit");
    EXPECT_EQ(lastCall().second, (nlohmann::json{{"room", roomIdOf(0)}, {"item", "s"}, {"x", 560.0}}));
    fieldOf(small, "От пола").onNumber(1000);
    EXPECT_EQ(lastCall().second["y"], 960.0);
    // Read from the room, this shows the edit was carried out and not merely sent.
    EXPECT_EQ(roomA().wallItems[0].rect[1], 960);

    // A cabinet gets its width and height, and its distance from the floor is that of its bottom
    // edge, not of its centre.
    const std::vector<ContextField> big = fieldsOf({12, roomIdOf(0), {}, "c", -1});
    EXPECT_EQ(labelsOf(big), (QStringList{"Имя", "Ш", "В", "От пола"}));
    EXPECT_EQ(fieldOf(big, "От пола").value, "100");
    fieldOf(big, "Ш").onNumber(450);
    EXPECT_EQ(lastCall().second["w"], 450.0);
    // Remembers the latest action, so that an unchanged one afterwards proves the blank name was
    // dropped.
    const std::string before = lastActions(1).front();
    fieldOf(big, "Имя").onText("  ");
    EXPECT_EQ(lastActions(1).front(), before) << "a blank name sends nothing";
    EXPECT_TRUE(fieldsOf({12, roomIdOf(0), {}, "nosuch", -1}).empty());
}

TEST_F(ContextFieldsTest, RoomNameHeightAndOwnWallLength)
{
    const std::vector<ContextField> room = fieldsOf({1, roomIdOf(0), {}, {}, -1});
    EXPECT_EQ(labelsOf(room), (QStringList{"Имя", "В"}));
    EXPECT_EQ(fieldOf(room, "В").value, "2 700");
    fieldOf(room, "Имя").onText("Кухня");
    EXPECT_EQ(roomA().name, "Кухня");
    const std::vector<ContextField> wall = fieldsOf({3, roomIdOf(0), {}, {}, 1});
    ASSERT_EQ(labelsOf(wall), QStringList{"Длина"});
    // Thousands are set apart by a space in the shown text, while the callback takes a plain
    // number.
    EXPECT_EQ(wall[0].value, "1 500");
    wall[0].onNumber(3000);
    EXPECT_EQ(lastCall().first, "room.setWallLength");
    EXPECT_TRUE(lastCall().second["wall"].is_number_integer());
    EXPECT_EQ(lastCall().second["length"], 3000.0);
    // A wall taken from the floor plan is lengthened on the plan.
    roomA().wallSources.assign(roomA().contour.size(), model::WallSource{});
    // Naming a plan wall as the source of wall 1 is enough to remove its length field; the other
    // entries stay empty.
    roomA().wallSources[1].wall = "pw";
    EXPECT_TRUE(fieldsOf({3, roomIdOf(0), {}, {}, 1}).empty());
}

TEST_F(ContextFieldsTest, BlockSidesHeightAndBottom)
{
    model::Solid box;
    box.id = "b";
    box.name = "Короб";
    box.footprint = geom::rect(0, 0, 600, 200);
    model::Solid ell = box;
    ell.id = "l";
    // Six corners make an L, which has no single width and depth, so those two fields are left out
    // and height and bottom remain.
    ell.footprint = {{0, 0}, {600, 0}, {600, 200}, {300, 200}, {300, 400}, {0, 400}};
    model::Solid plan = box;
    // The id's "plan:" prefix is what marks this block: its shape equals the first one's, yet it
    // gets no fields.
    plan.id = "plan:col";
    roomA().solids = {box, ell, plan};
    const std::vector<ContextField> fields = fieldsOf({7, roomIdOf(0), {}, "b", -1});
    EXPECT_EQ(labelsOf(fields), (QStringList{"Имя", "Ш", "Г", "В", "От пола"}));
    EXPECT_EQ(fieldOf(fields, "Ш").value, "600");
    EXPECT_EQ(fieldOf(fields, "Г").value, "200");
    log.take();
    // 19 is refused with a message and 20 below is sent, so the least side is inclusive.
    fieldOf(fields, "Ш").onNumber(19);
    EXPECT_EQ(log.take(), std::vector<std::string>{"message:1:Сторона блока — не меньше 20 мм"});
    fieldOf(fields, "Г").onNumber(20);
    EXPECT_EQ(lastCall().first, "solid.edit");
    EXPECT_TRUE(lastCall().second["polygon"].is_array());
    fieldOf(fields, "Имя").onText("");
    // Unlike a wall item's blank name, which is dropped, a block's empty name goes through.
    EXPECT_EQ(lastCall().second["name"], "") << "an empty block name is sent";
    EXPECT_EQ(labelsOf(fieldsOf({7, roomIdOf(0), {}, "l", -1})), (QStringList{"Имя", "В", "От пола"}));
    EXPECT_TRUE(fieldsOf({7, roomIdOf(0), {}, "plan:col", -1}).empty());
}

TEST_F(ContextFieldsTest, StraightPlanWallShowsItsAxisLength)
{
    model::Wall straight;
    straight.id = "w1";
    straight.points = {{0, 0}, {3000, 0}};
    model::Wall arc = straight;
    arc.id = "w2";
    // One bulge for the one segment turns the same two points into an arc, and the length field
    // disappears.
    arc.bulges = {0.3};
    session.project.floorPlan.walls = {straight, arc};
    const std::vector<ContextField> fields = fieldsOf({8, {}, {}, "w1", -1});
    ASSERT_EQ(labelsOf(fields), QStringList{"Длина"});
    EXPECT_EQ(fields[0].value, "3 000");
    fields[0].onNumber(3500);
    EXPECT_EQ(lastCall().first, "wall.setLength");
    EXPECT_TRUE(lastCall().second["segment"].is_number_integer());
    EXPECT_TRUE(fieldsOf({8, {}, {}, "w2", -1}).empty());
}

TEST_F(ContextFieldsTest, FaceJointAndAngleOrThoseOfItsZone)
{
    EXPECT_TRUE(contextFields(ws, {2, roomIdOf(0), "floor", {}, -1}).empty()) << "an untiled face has none";
    // The fields appear once the face has this finish, although no tile slot is filled here. A
    // zone on the face is then given its own values through the same two captions.
    model::SurfaceFinish& floor = roomA().finishes["floor"];
    floor.params.joint = 3;
    floor.params.angle = 22.5;
    model::Region region;
    region.id = "z";
    region.polygon = geom::rect(100, 100, 500, 500);
    // Shown as "45", since the hundredths are rounded away, while the face's 22.5 keeps its tenth
    // and gets a decimal comma.
    region.params.angle = 45.02;
    floor.regions = {region};
    const std::vector<ContextField> face = contextFields(ws, {2, roomIdOf(0), "floor", {}, -1});
    ASSERT_EQ(labelsOf(face), (QStringList{"Шов", "Угол"}));
    EXPECT_EQ(face[1].value, "22,5");
    EXPECT_EQ(face[1].kind, NumberKind);
    face[0].onNumber(4);
    EXPECT_EQ(lastCall().first, "layout.setJoint");
    EXPECT_EQ(lastCall().second["surface"], "floor");
    const std::vector<ContextField> zone = contextFields(ws, {2, roomIdOf(0), "floor", "z", -1});
    ASSERT_EQ(labelsOf(zone), (QStringList{"Шов", "Угол"}));
    EXPECT_EQ(zone[1].value, "45");
    // An angle is wrapped before it is sent: 270 goes out as -90.
    zone[1].onNumber(270);
    EXPECT_EQ(lastCall().first, "region.edit");
    EXPECT_EQ(lastCall().second["angle"], -90.0);
    EXPECT_EQ(lastCall().second["region"], "z");
}

TEST_F(ContextFieldsTest, ASillRaisedAboveTheCeilingIsAnsweredAsThePanelAnswersIt)
{
    roomA().wallThickness.assign(4, 100);
    model::Opening window;
    window.id = "win";
    window.kind = model::OpeningKind::Window;
    window.wall = 1;
    window.x = 300;
    window.y = 900;
    window.w = 600;
    window.h = 600;
    roomA().openings = {window};
    QStringList refusals;
    QObject::connect(&ws, &Workspace::message, [&refusals](const QString& text, int level) {
        if (level == 2) refusals << text;
    });
    const std::vector<ContextField> fields = contextFields(ws, {4, roomIdOf(0), {}, "win", -1});
    // The window is 600 high, so its top would be at 12600, which is 9900 above the ceiling of
    // 2700. The refusal names that excess and the sill stays at 900.
    fieldOf(fields, "От пола").onNumber(12000);
    EXPECT_EQ(refusals, QStringList{"Окно выше потолка на 9900 мм — уменьшите высоту"});
    EXPECT_EQ(roomA().openings[0].y, 900.0);
}

// A door's or window's chip told the frame's limit, which binds before the size's own "more than 0",
// for a size of 0 or less as for 0,5; nothing is sent.
TEST_F(ContextFieldsTest, ADoorOrWindowSizeOfZeroOrLessIsToldTheFramesLimit)
{
    roomA().wallThickness.assign(4, 100);
    model::Opening door;
    door.id = "door";
    door.kind = model::OpeningKind::Door;
    door.x = 300;
    door.w = 800;
    door.h = 2000;
    // The window starts as a copy of the door; its kind changes the frame's share from 35 to 60 mm
    // a side, so the limits are 70 for the door and 120 for the window.
    model::Opening window = door;
    window.id = "win";
    window.kind = model::OpeningKind::Window;
    window.wall = 1;
    window.y = 900;
    window.h = 600;
    roomA().openings = {door, window};
    QStringList refusals;
    QObject::connect(&ws, &Workspace::message, [&refusals](const QString& text, int level) {
        if (level == 2) refusals << text;
    });
    int sent = 0;
    // Counts the scripts sent, to show at the end that every refusal came before anything was
    // sent.
    ws.scriptObserver = [&sent](const cmd::api::Script&) { ++sent; };
    const struct {
        const char* item;
        const char* chip;
        double typed;
        const char* refusal;
    } cases[] = {
        {"door", "Ш", -100, "значение -100 мм должно быть больше 70 мм: коробке нужно 35 мм с каждой стороны"},
        {"door", "В", 0, "значение 0 мм должно быть больше 70 мм: коробке нужно 35 мм с каждой стороны"},
        {"door", "Ш", 0.0001, "значение 0 мм должно быть больше 70 мм: коробке нужно 35 мм с каждой стороны"},
        {"win", "Ш", -100, "значение -100 мм должно быть больше 120 мм: коробке нужно 60 мм с каждой стороны"},
        {"win", "В", 0, "значение 0 мм должно быть больше 120 мм: коробке нужно 60 мм с каждой стороны"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.chip);
        // Cleared for each case, so the comparison also proves that exactly one refusal was given.
        refusals.clear();
        const std::vector<ContextField> fields = contextFields(ws, {4, roomIdOf(0), {}, c.item, -1});
        fieldOf(fields, c.chip).onNumber(c.typed);
        EXPECT_EQ(refusals, QStringList{QString::fromUtf8(c.refusal)});
    }
    EXPECT_EQ(sent, 0);
    EXPECT_EQ(roomA().openings[0].w, 800.0);
    EXPECT_EQ(roomA().openings[1].h, 600.0);
}

TEST_F(ContextFieldsTest, OpeningsObjectsZonesAndNiches)
{
    model::Opening door;
    door.id = "d";
    door.kind = model::OpeningKind::Door;
    door.w = 800;
    door.h = 2100;
    // The copy differs in its plan opening and in a bottom of 5 mm, and its list gains the
    // distance from the floor.
    model::Opening planDoor = door;
    planDoor.id = "pd";
    planDoor.planOpening = "po";
    planDoor.y = 5;
    roomA().openings = {door, planDoor};
    EXPECT_EQ(labelsOf(contextFields(ws, {4, roomIdOf(0), {}, "d", -1})), (QStringList{"Ш", "В"}));
    const std::vector<ContextField> fromPlan = contextFields(ws, {4, roomIdOf(0), {}, "pd", -1});
    ASSERT_EQ(labelsOf(fromPlan), (QStringList{"Ш", "В", "От пола"}));
    fromPlan[0].onNumber(900);
    EXPECT_EQ(lastCall().first, "planOpening.edit");
    // The edit is addressed to the plan's opening "po", not to the room's "pd", and carries the
    // width alone.
    EXPECT_EQ(lastCall().second, (nlohmann::json{{"opening", "po"}, {"w", 900.0}}));

    model::ShowerZone zone;
    zone.id = "s";
    zone.polygon = geom::rect(0, 0, 900, 1200);
    // Both decimals are kept in the shown value, and the field has the decimal kind, where a joint
    // angle has the plain number kind.
    zone.slopePct = 1.25;
    roomA().showerZones = {zone};
    const std::vector<ContextField> shower = contextFields(ws, {6, roomIdOf(0), {}, "s", -1});
    ASSERT_EQ(labelsOf(shower), (QStringList{"Ш", "Г", "Уклон"}));
    EXPECT_EQ(shower[2].value, "1,25");
    EXPECT_EQ(shower[2].kind, DecimalKind);
    EXPECT_EQ(shower[2].suffix, "%");

    model::Object object;
    object.id = "o";
    // With no such asset in the catalogue the object has no fields; giving it a known asset on the
    // same object brings them in.
    object.asset = "nosuch";
    roomA().objects = {object};
    EXPECT_TRUE(contextFields(ws, {5, roomIdOf(0), {}, "o", -1}).empty()) << "an unknown asset has no fields";
    roomA().objects[0].asset = "furniture.base";
    EXPECT_EQ(labelsOf(contextFields(ws, {5, roomIdOf(0), {}, "o", -1})), (QStringList{"Ш", "Г", "От пола"}));

    model::Niche niche;
    niche.id = "n";
    niche.w = 600;
    roomA().niches = {niche};
    EXPECT_EQ(labelsOf(contextFields(ws, {9, roomIdOf(0), {}, "n", -1})), (QStringList{"Ш", "В", "Гл"}));
    EXPECT_TRUE(contextFields(ws, {0, {}, {}, {}, -1}).empty());
    EXPECT_TRUE(contextFields(ws, {11, roomIdOf(0), {}, "x", -1}).empty());
}

TEST_F(ContextFieldsTest, PlanWallHeightFollowsTheStoreyAndTheRadiusBendsOrStraightens)
{
    model::Wall wall;
    wall.id = "w1";
    wall.points = {{0, 0}, {3000, 0}};
    model::Wall other = wall;
    // The second wall puts the plan's middle at y = 1000. Without it the middle would lie on the
    // first wall, leaving no side to bend away from.
    other.id = "w2";
    other.points = {{0, 2000}, {3000, 2000}};
    session.project.floorPlan.walls = {wall, other};
    const std::vector<ContextField> fields = contextFields(ws, {8, {}, {}, "w1", -1});
    ASSERT_EQ(labelsOf(fields), (QStringList{"Длина", "Толщина", "В", "R"}));
    EXPECT_EQ(fieldOf(fields, "В").value, "2 700");
    EXPECT_TRUE(fieldOf(fields, "R").value.isEmpty()) << "a straight segment shows no radius";
    // A height within a fraction of the storey's 2700 is sent as 0, meaning that the wall follows
    // the storey; 2701 is far enough to be a height of its own.
    fieldOf(fields, "В").onNumber(2700.3);
    EXPECT_EQ(lastCall().second["height"], 0.0);
    fieldOf(fields, "В").onNumber(2701);
    EXPECT_EQ(lastCall().second["height"], 2701.0);
    // A radius of 0 straightens the wall, and it is sent as a zero sagitta instead of a radius.
    fieldOf(fields, "R").onNumber(0);
    EXPECT_EQ(lastCall().second, (nlohmann::json{{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}));
    EXPECT_TRUE(lastCall().second["sagitta"].is_number_integer());
    // The wall at y = 0 lies below the plan's middle: a typed radius bends it downward, away from it.
    fieldOf(fields, "R").onNumber(5000);
    EXPECT_EQ(lastCall().first, "wall.setArc");
    EXPECT_EQ(lastCall().second["radius"], -5000.0);
    // Several straight segments offer no radius.
    session.project.floorPlan.walls[0].points = {{0, 0}, {1000, 0}, {3000, 0}};
    // The old bulge belonged to the single segment and would still bend the wall; cleared, both
    // new segments are straight. The length field goes as well, since there is no longer one
    // segment to measure.
    session.project.floorPlan.walls[0].bulges.clear();
    EXPECT_EQ(labelsOf(contextFields(ws, {8, {}, {}, "w1", -1})), (QStringList{"Толщина", "В"}));
}

}  // namespace
}  // namespace qor::ui::testing
