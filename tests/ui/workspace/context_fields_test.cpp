#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "geom/polygon.h"
#include "ui/workspace/context_fields.h"
#include "workspace_fixture.h"

namespace qor::ui::testing {
namespace {

// The tool and the JSON arguments of the last call the workspace ran.
std::pair<std::string, nlohmann::json> lastCall()
{
    const std::string line = lastActions(1).front();
    const std::size_t blank = line.find(' ');
    return {line.substr(0, blank), nlohmann::json::parse(line.substr(blank + 1))};
}

const ContextField& fieldOf(const std::vector<ContextField>& fields, const char* label)
{
    for (const ContextField& f : fields)
        if (f.label == QString::fromUtf8(label)) return f;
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
    fieldOf(small, "От угла").onNumber(600);
    EXPECT_EQ(lastCall().first, "wallItem.edit");
    EXPECT_EQ(lastCall().second, (nlohmann::json{{"room", roomIdOf(0)}, {"item", "s"}, {"x", 560.0}}));
    fieldOf(small, "От пола").onNumber(1000);
    EXPECT_EQ(lastCall().second["y"], 960.0);
    EXPECT_EQ(roomA().wallItems[0].rect[1], 960);

    const std::vector<ContextField> big = fieldsOf({12, roomIdOf(0), {}, "c", -1});
    EXPECT_EQ(labelsOf(big), (QStringList{"Имя", "Ш", "В", "От пола"}));
    EXPECT_EQ(fieldOf(big, "От пола").value, "100");
    fieldOf(big, "Ш").onNumber(450);
    EXPECT_EQ(lastCall().second["w"], 450.0);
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
    EXPECT_EQ(wall[0].value, "1 500");
    wall[0].onNumber(3000);
    EXPECT_EQ(lastCall().first, "room.setWallLength");
    EXPECT_TRUE(lastCall().second["wall"].is_number_integer());
    EXPECT_EQ(lastCall().second["length"], 3000.0);
    // A wall taken from the floor plan is lengthened on the plan.
    roomA().wallSources.assign(roomA().contour.size(), model::WallSource{});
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
    ell.footprint = {{0, 0}, {600, 0}, {600, 200}, {300, 200}, {300, 400}, {0, 400}};
    model::Solid plan = box;
    plan.id = "plan:col";
    roomA().solids = {box, ell, plan};
    const std::vector<ContextField> fields = fieldsOf({7, roomIdOf(0), {}, "b", -1});
    EXPECT_EQ(labelsOf(fields), (QStringList{"Имя", "Ш", "Г", "В", "От пола"}));
    EXPECT_EQ(fieldOf(fields, "Ш").value, "600");
    EXPECT_EQ(fieldOf(fields, "Г").value, "200");
    log.take();
    fieldOf(fields, "Ш").onNumber(19);
    EXPECT_EQ(log.take(), std::vector<std::string>{"message:1:Сторона блока — не меньше 20 мм"});
    fieldOf(fields, "Г").onNumber(20);
    EXPECT_EQ(lastCall().first, "solid.edit");
    EXPECT_TRUE(lastCall().second["polygon"].is_array());
    fieldOf(fields, "Имя").onText("");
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

}  // namespace
}  // namespace qor::ui::testing
