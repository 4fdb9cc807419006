/*
 * Checks how toolFormFields turns a tool's parameters into form fields, one per parameter and in
 * the same order. Small builders make the tools, rooms and items by hand; the tests pass them in
 * with a Selection, in one case also with kept form values, and read back the editor kind, start
 * value, choices and advanced flag. A start value can come from kept input, the pick, the
 * parameter's default or the layout of the picked face, and the tests pin which of these wins. A
 * field points at the tool's own parameter, so the tests that read that pointer keep the tool in a
 * named variable.
 */
#include "desktop/present/form_fields.h"

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "model/catalog.h"
#include "model/project.h"

namespace qor::desktop {
namespace {

using cmd::api::Param;
using cmd::api::ParamType;
using Kind = FormField::Kind;

// The description is built from the name so that the hint check can rebuild it. A null fallback
// means no default at all, which differs from a default of false or 0: those show as "false" and
// "0".
Param param(const std::string& name, ParamType type, bool required = false, nlohmann::json fallback = nullptr)
{
    Param p(name, type, "Описание " + name, required);
    p.defaultValue = std::move(fallback);
    return p;
}

// Takes the list by value, so a caller can pass its own vector, go on changing it and build a
// second tool from it without touching the first.
cmd::api::Tool tool(std::vector<Param> params)
{
    cmd::api::Tool t;
    t.name = "x.tool";
    t.params = std::move(params);
    return t;
}

// The rectangle gives the room four walls, wall:0 to wall:3, which the wall and surface pickers
// need.
model::Room room(const std::string& id, const std::string& name)
{
    model::Room r;
    r.id = id;
    r.name = name;
    r.contour = geom::rect(0, 0, 3000, 2000);
    return r;
}

// An item with the id and name.
template <typename Item>
Item named(const std::string& id, const std::string& name = "")
{
    Item item;
    item.id = id;
    item.name = name;
    return item;
}

// Segments 2, 3 and 4 come from one plan arc: the walls are segments 0, 1, 4 and 5.
model::Room arcRoom()
{
    // The six contour points make six segments, segment i starting at point i. Merging 2, 3 and 4
    // leaves four walls, and the merged wall is keyed by its last segment: wall:0, wall:1, wall:4
    // and wall:5 are walls 1 to 4.
    model::Room r = room("R", "Ванная");
    r.contour = {{0, 0}, {4000, 0}, {4000, 1000}, {4000, 2000}, {3400, 2800}, {2600, 3400}};
    // One source per contour segment, in contour order, as the sources are matched to segments by
    // index. The equal non-empty arc joins three segments into one wall; an empty arc leaves a
    // segment a wall of its own.
    for (const char* arc : {"", "", "w:0", "w:0", "w:0", ""}) {
        model::WallSource source;
        source.arc = arc;
        r.wallSources.push_back(source);
    }
    return r;
}

// Returns a reference into the given vector. When the vector is a temporary, the reference holds
// only to the end of that statement, so such calls read the member at once.
const FormField& field(const std::vector<FormField>& fields, const std::string& name)
{
    for (const FormField& f : fields)
        if (f.param && f.param->name == name) return f;
    static const FormField none;
    ADD_FAILURE() << "no field " << name;
    return none;
}

// The first of each pair is the value the form hands on; the second, read by labels below, is the
// text shown.
std::vector<std::string> values(const FormField& f)
{
    std::vector<std::string> out;
    for (const FormChoice& c : f.choices) out.push_back(c.first);
    return out;
}

std::vector<std::string> labels(const FormField& f)
{
    std::vector<std::string> out;
    for (const FormChoice& c : f.choices) out.push_back(c.second);
    return out;
}

const cmd::api::Context kNoCatalog;  // no catalogue, no salon rules

TEST(FormFields, ToolWithoutParametersHasNoFields)
{
    EXPECT_TRUE(toolFormFields(tool({}), model::Project{}, kNoCatalog, {}).empty());
}

// Covers each parameter type in one tool. Integer shares the Number editor, and a NumberList is
// edited as text while a StringList is JSON. The optional polygon and object fold into the
// advanced part, as do group and id, the latter even though it is required.
TEST(FormFields, EditorKindValueAndGroupFollowTheParameterType)
{
    model::Project project;
    project.rooms.push_back(room("A", "Ванная"));
    // The one parameter with a label of its own; the others must fall back to their names.
    Param labelled = param("width", ParamType::Length);
    labelled.label = "Ширина";
    const cmd::api::Tool t = tool({
        labelled,
        param("rot", ParamType::Angle, false, 90),
        param("ratio", ParamType::Number, false, 0.5),
        param("count", ParamType::Integer),
        param("note", ParamType::String, false, "текст"),
        param("group", ParamType::String),
        param("id", ParamType::String, true),
        param("mirror", ParamType::Bool, false, false),
        param("at", ParamType::Point),
        param("from", ParamType::Point, true),
        param("outline", ParamType::Polygon, false, nlohmann::json::array({nlohmann::json::array({1, 2})})),
        param("data", ParamType::Object, false, {{"имя", "ё"}}),
        param("ids", ParamType::StringList, true),
        param("steps", ParamType::NumberList),
        param("wall", ParamType::Wall, true),
    });
    const std::vector<FormField> fields = toolFormFields(t, project, kNoCatalog, {});
    // Stops the test on a mismatch, since the loop below indexes the fields by position.
    ASSERT_EQ(fields.size(), t.params.size());
    const struct {
        const char* name;
        Kind kind;
        const char* value;
        bool advanced;
    } cases[] = {
        {"width", Kind::Length, "", false},
        {"rot", Kind::Angle, "90", false},
        {"ratio", Kind::Number, "0.5", false},
        {"count", Kind::Number, "", false},
        {"note", Kind::Text, "текст", false},
        {"group", Kind::Text, "", true},
        {"id", Kind::Text, "", true},
        {"mirror", Kind::Flag, "false", false},
        {"at", Kind::Json, "", false},  // where the thing goes stays in view
        {"from", Kind::Json, "", false},
        {"outline", Kind::Json, "[[1,2]]", true},
        {"data", Kind::Json, "{\"имя\":\"ё\"}", true},
        {"ids", Kind::Json, "", false},
        {"steps", Kind::Text, "", false},
        {"wall", Kind::Choice, "", false},
    };
    // The cases stand in the order of the parameters above, so index i means the same parameter in
    // both lists and in the fields. A new parameter needs its case at the same place.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const FormField& f = fields[i];
        // Compares addresses: the field must refer to the parameter inside t, not to a copy of it.
        EXPECT_EQ(f.param, &t.params[i]);
        EXPECT_EQ(f.kind, cases[i].kind) << cases[i].name;
        EXPECT_EQ(f.value, cases[i].value) << cases[i].name;
        EXPECT_EQ(f.advanced, cases[i].advanced) << cases[i].name;
        EXPECT_EQ(f.hint, std::string("Описание ") + cases[i].name);
    }
    EXPECT_EQ(fields[0].label, "Ширина");
    EXPECT_EQ(fields[1].label, "rot");
}

// Pickers of things in a room need to know the room. It is the one the pick names, or else the
// project's only one; with neither, each of these parameters falls back to a plain text field that
// stays in view.
TEST(FormFields, RoomItemsNeedTheNamedOrOnlyRoom)
{
    const std::vector<std::string> names = {"surface", "opening", "object", "solid", "niche", "zone", "light", "region"};
    std::vector<Param> params;
    for (const std::string& name : names) params.push_back(param(name, ParamType::String));
    params.push_back(param("wall", ParamType::Wall));
    const cmd::api::Tool withoutRoom = tool(params);
    // Inserted after withoutRoom was built from a copy, so the two tools differ in just this
    // leading parameter.
    params.insert(params.begin(), param("room", ParamType::String, true));
    const cmd::api::Tool withRoom = tool(params);

    model::Project project;
    project.rooms.push_back(room("A", "Ванная"));
    for (const FormField& f : toolFormFields(withoutRoom, project, kNoCatalog, {}))
        EXPECT_EQ(f.kind, Kind::Choice) << f.param->name;  // the only room

    // A second room ends the fallback to the only room, so the same tool that had pickers above
    // now gets text fields.
    project.rooms.push_back(room("B", "Кухня"));
    project.rooms[1].finishes["floor"].regions.push_back(named<model::Region>("g1"));
    for (const FormField& f : toolFormFields(withoutRoom, project, kNoCatalog, {})) {
        EXPECT_EQ(f.kind, Kind::Text) << f.param->name;
        EXPECT_FALSE(f.advanced);
    }
    // The strings are the room id, the surface key and the item id, and the last number is the
    // wall segment, with -1 for no segment.
    const Selection onB{1, "B", "", "", -1};
    const std::vector<FormField> fields = toolFormFields(withRoom, project, kNoCatalog, onB);
    EXPECT_EQ(field(fields, "room").value, "B");
    // The picked room leads the list.
    EXPECT_EQ(field(fields, "room").choices, (std::vector<FormChoice>{{"B", "Кухня"}, {"A", "Ванная"}}));
    // The region sits on the floor of room B alone, so finding it here shows that the list was
    // built from the picked room and not from the first one.
    EXPECT_EQ(field(fields, "region").choices, (std::vector<FormChoice>{{"", "—"}, {"g1", "Область 1 · Пол"}}));
    EXPECT_EQ(field(fields, "wall").kind, Kind::Choice);
    // An id of no room falls back to no room when there are several.
    const Selection gone{1, "C", "", "", -1};
    // The room picker itself lists the project's rooms and needs no resolved room, so it stays a
    // choice while the rest become text.
    for (const FormField& f : toolFormFields(withRoom, project, kNoCatalog, gone))
        EXPECT_EQ(f.kind, f.param->name == "room" ? Kind::Choice : Kind::Text) << f.param->name;
}

// A name shared by two rooms gets the id appended, on both of them: A and C become "Ванная (A)"
// and "Ванная (C)", while the unique "Кухня" stays bare. A room without a name keeps an empty
// label. With several rooms and no pick there is no value, so the empty entry leads even though
// the parameter is required.
TEST(FormFields, RoomsOfOneNameShowTheirIds)
{
    model::Project project;
    project.rooms = {room("A", "Ванная"), room("B", "Кухня"), room("C", "Ванная"), room("D", "")};
    const std::vector<FormField> fields = toolFormFields(tool({param("room", ParamType::String, true)}), project, kNoCatalog, {});
    EXPECT_EQ(labels(fields[0]), (std::vector<std::string>{"—", "Ванная (A)", "Кухня", "Ванная (C)", ""}));
    EXPECT_EQ(values(fields[0]), (std::vector<std::string>{"", "A", "B", "C", "D"}));
    // Without rooms the picker is still a choice field, holding only the empty entry.
    const std::vector<FormField> none = toolFormFields(tool({param("room", ParamType::String, true)}), {}, kNoCatalog, {});
    EXPECT_EQ(none[0].kind, Kind::Choice);
    EXPECT_EQ(labels(none[0]), (std::vector<std::string>{"—"}));
}

// The empty entry appears when the parameter is optional or has no value to start from. A required
// one with a default, such as side, offers just its real values, so the user can't clear it.
TEST(FormFields, EnumEntriesAndTheEmptyEntry)
{
    Param side = param("side", ParamType::Enum, true, "right");
    side.values = {"left", "right"};
    Param optional = side;
    optional.name = "optional";
    optional.required = false;
    // Copied from side, not from optional, so it is still required; only the missing default
    // brings in the empty entry.
    Param noValue = side;
    noValue.name = "noValue";
    noValue.defaultValue = nullptr;
    Param provided = param("pattern", ParamType::Enum, true, "b");
    provided.description = "b — второй, a — первый";
    // This list must not show: when valuesFn is set, its result replaces the fixed values.
    provided.values = {"z"};
    provided.valuesFn = [] { return std::vector<std::string>{"a", "b", "c"}; };
    const std::vector<FormField> fields = toolFormFields(tool({side, optional, noValue, provided}), {}, kNoCatalog, {});

    EXPECT_EQ(fields[0].kind, Kind::Choice);
    EXPECT_EQ(fields[0].value, "right");
    EXPECT_EQ(fields[0].choices, (std::vector<FormChoice>{{"left", "Слева"}, {"right", "Справа"}}));
    EXPECT_EQ(values(fields[1]), (std::vector<std::string>{"", "left", "right"}));
    EXPECT_EQ(fields[1].value, "right");
    EXPECT_EQ(values(fields[2]), (std::vector<std::string>{"", "left", "right"}));
    EXPECT_EQ(fields[2].value, "");
    // The order is that of valuesFn, not of the description, which names b first. The labels of a
    // and b are read from the description and capitalized; c is not described and shows as it is.
    EXPECT_EQ(fields[3].choices, (std::vector<FormChoice>{{"a", "Первый"}, {"b", "Второй"}, {"c", "c"}}));
}

// A zone keeps the empty entry even when it is required and already has a value, unlike the room
// picker, which drops it once a room is picked. The unnamed zone is labelled by its number.
TEST(FormFields, ZoneAlwaysOffersTheEmptyEntry)
{
    model::Project project;
    project.rooms.push_back(room("A", "Ванная"));
    project.rooms[0].showerZones = {named<model::ShowerZone>("z1"), named<model::ShowerZone>("z2", "Душ")};
    const Selection pick{6, "A", "", "z1", -1};
    const std::vector<FormField> fields =
        toolFormFields(tool({param("zone", ParamType::String, true)}), project, kNoCatalog, pick);
    EXPECT_EQ(fields[0].value, "z1");
    EXPECT_EQ(fields[0].choices, (std::vector<FormChoice>{{"", "—"}, {"z1", "Душевая зона 1"}, {"z2", "Душ"}}));
}

// The pick carries a segment index, and the field turns it into a key. In the arc room segment 5
// becomes "wall:5" but reads "Стена 4", because three segments before it count as one wall.
TEST(FormFields, WallReferenceOffersTheWallsByTheirNumbers)
{
    model::Project project;
    project.rooms.push_back(arcRoom());
    const cmd::api::Tool t = tool({param("room", ParamType::String, true), param("wall", ParamType::Wall, true)});
    const std::vector<FormField> fields = toolFormFields(t, project, kNoCatalog, Selection{3, "R", "", "", 5});
    const FormField& wall = field(fields, "wall");
    EXPECT_EQ(wall.value, "wall:5");
    // The picked wall first, then the others in their order.
    EXPECT_EQ(wall.choices, (std::vector<FormChoice>{
                                {"wall:5", "Стена 4"}, {"wall:0", "Стена 1"}, {"wall:1", "Стена 2"}, {"wall:4", "Стена 3"}}));

    // In a plain rectangle each segment is a wall, so segment 3 is wall 4 and numbers run one
    // ahead of the keys.
    project.rooms = {room("A", "Ванная")};
    const std::vector<FormField> plain = toolFormFields(t, project, kNoCatalog, Selection{3, "A", "", "", 3});
    EXPECT_EQ(field(plain, "wall").value, "wall:3");
    EXPECT_EQ(labels(field(plain, "wall")), (std::vector<std::string>{"Стена 4", "Стена 1", "Стена 2", "Стена 3"}));
    // A default that already is a key stays; a bare index becomes one.
    const std::vector<FormField> keyed = toolFormFields(
        tool({param("wall", ParamType::Wall, false, "wall:2"), param("other", ParamType::Wall, false, 1)}), project,
        kNoCatalog, {});
    EXPECT_EQ(keyed[0].value, "wall:2");
    EXPECT_EQ(keyed[1].value, "wall:1");
    // The parameter is optional, so the empty entry stays first although the default wall:1 is the
    // value.
    EXPECT_EQ(keyed[1].choices.front().second, "—");
}

// A parameter without a default takes its value from the finish of the picked face: joint 1.5,
// angle 45 and the pattern. The width has no counterpart there and stays empty.
TEST(FormFields, LayoutOfThePickedFaceFillsJointAngleAndPattern)
{
    model::Project project;
    project.rooms.push_back(room("A", "Ванная"));
    // Indexing creates the finish entry for this wall. The wall picked as bare further down has
    // none, so its joint stays empty.
    model::SurfaceFinish& finish = project.rooms[0].finishes["wall:1"];
    finish.params.joint = 1.5;
    finish.params.angle = 45;
    finish.params.patternId = "herringbone";
    Param pattern = param("pattern", ParamType::Enum);
    pattern.values = {"straight", "herringbone"};
    const cmd::api::Tool t = tool({param("surface", ParamType::String, true), param("joint", ParamType::Length),
                                   param("angle", ParamType::Angle), pattern, param("width", ParamType::Length)});
    const Selection face{2, "A", "wall:1", "", -1};
    const std::vector<FormField> fields = toolFormFields(t, project, kNoCatalog, face);
    EXPECT_EQ(field(fields, "surface").value, "wall:1");
    EXPECT_EQ(field(fields, "joint").value, "1.5");
    EXPECT_EQ(field(fields, "angle").value, "45");
    EXPECT_EQ(field(fields, "pattern").value, "herringbone");
    EXPECT_EQ(field(fields, "width").value, "");

    const cmd::api::Tool withDefault = tool({param("surface", ParamType::String), param("angle", ParamType::Angle, false, 0)});
    // The parameter's own default wins over the face, so the value is 0 and not the 45 laid on
    // wall:1.
    EXPECT_EQ(field(toolFormFields(withDefault, project, kNoCatalog, face), "angle").value, "0");
    // A default or prefill stored as a JSON float reads as the number it is, not as "900.0".
    const cmd::api::Tool floats = tool({param("y", ParamType::Length, false, 900.0), param("k", ParamType::Number, false, 2.25)});
    EXPECT_EQ(field(toolFormFields(floats, project, kNoCatalog, face), "y").value, "900");
    EXPECT_EQ(field(toolFormFields(floats, project, kNoCatalog, face), "k").value, "2.25");
    const Selection bare{2, "A", "wall:2", "", -1};
    EXPECT_EQ(field(toolFormFields(t, project, kNoCatalog, bare), "joint").value, "");

    FormField direct;
    // The surface is looked up by name in an object. An array holds no such member, so the call
    // leaves the value alone; the object passed next names the face and brings its joint.
    fillFromSurface(direct, t.params[1], &project.rooms[0], nlohmann::json::array({"wall:1"}));
    EXPECT_EQ(direct.value, "");
    fillFromSurface(direct, t.params[1], &project.rooms[0], {{"surface", "wall:1"}});
    EXPECT_EQ(direct.value, "1.5");
}

// The picked niche, block or light leads its list and is the value; a value that names nothing of the
// room (a thing of another room, one gone) is no value, and the empty entry shows rather than the
// first thing.
TEST(FormFields, ThePickedThingLeadsItsListAndAStrangerIsNoValue)
{
    model::Project project;
    project.rooms.push_back(room("A", "Ванная"));
    project.rooms[0].niches = {named<model::Niche>("n1"), named<model::Niche>("n2", "У окна")};
    project.rooms[0].solids = {named<model::Solid>("s1"), named<model::Solid>("s2")};
    project.rooms[0].lights = {named<model::Light>("l1"), named<model::Light>("l2", "Бра")};
    // All three are required, so an empty entry in a list can only mean that the field has no
    // value.
    const cmd::api::Tool t = tool({param("niche", ParamType::String, true), param("solid", ParamType::String, true),
                                   param("light", ParamType::String, true)});
    struct Case {
        Selection pick;
        const char* name;
        std::vector<std::string> values;
        const char* value;
    };
    const Case cases[] = {
        {{9, "A", "", "n2", -1}, "niche", {"n2", "n1"}, "n2"},
        {{7, "A", "", "s2", -1}, "solid", {"s2", "s1"}, "s2"},
        {{11, "A", "", "l2", -1}, "light", {"l2", "l1"}, "l2"},
        {{9, "A", "", "gone", -1}, "niche", {"", "n1", "n2"}, ""},
    };
    // With n2 picked, the list is n2, n1 and has no empty entry. With an unknown id the items keep
    // the room's order, n1, n2, behind the empty entry.
    for (const Case& c : cases) {
        const std::vector<FormField> fields = toolFormFields(t, project, kNoCatalog, c.pick);
        const FormField& f = field(fields, c.name);
        EXPECT_EQ(values(f), c.values) << c.name << " " << c.pick.itemId;
        EXPECT_EQ(f.value, c.value) << c.name << " " << c.pick.itemId;
    }
}

// What the form kept when another room was chosen in it overrides the pick: the pickers are those of
// the kept room, the kept texts stay, and a kept thing of the room before is dropped.
TEST(FormFields, KeptValuesOverrideThePick)
{
    model::Project project;
    project.rooms = {room("A", "Ванная"), room("B", "Кухня")};
    project.rooms[0].niches = {named<model::Niche>("a1")};
    project.rooms[1].niches = {named<model::Niche>("b1", "Над мойкой")};
    const cmd::api::Tool t = tool({param("room", ParamType::String), param("niche", ParamType::String, true),
                                   param("count", ParamType::Integer, true)});
    const Selection onA{1, "A", "", "", -1};
    // Kept values are the texts of the form, so count is the string "3" although its type is
    // Integer. The niche a1 belongs to room A and can't stand once room B is kept.
    const nlohmann::json kept = {{"room", "B"}, {"niche", "a1"}, {"count", "3"}};
    const std::vector<FormField> fields = toolFormFields(t, project, kNoCatalog, onA, kept);
    EXPECT_EQ(field(fields, "room").value, "B");
    EXPECT_EQ(field(fields, "niche").choices, (std::vector<FormChoice>{{"", "—"}, {"b1", "Над мойкой"}}));
    EXPECT_EQ(field(fields, "niche").value, "");
    EXPECT_EQ(field(fields, "count").value, "3");
    // Kept with no room chosen: several rooms, no pickers of a room.
    const std::vector<FormField> none = toolFormFields(t, project, kNoCatalog, onA, {{"room", ""}});
    EXPECT_EQ(field(none, "niche").kind, Kind::Text);
}

}  // namespace
}  // namespace qor::desktop
