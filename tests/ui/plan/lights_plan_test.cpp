// Lights on the plan: hit radii by kind, strips drawn open below three points, ghosts at 0.55, the
// light tool's typed distances and step snap, and lamps, strips and strip points dragged.
#include <QPainter>

#include "input_fixture.h"
#include "room/light_fixtures.h"
#include "ui/workspace/light_paint.h"

namespace qor::ui::testing {
namespace {

model::Light lamp(const std::string& id, model::LightKind kind, geom::Vec2 at, double size = 0)
{
    model::Light l;
    l.id = id;
    l.kind = kind;
    l.x = at.x;
    l.y = at.y;
    l.size = size;
    return l;
}

model::Light strip(const std::string& id, std::vector<geom::Vec2> path, bool closed)
{
    model::Light l = lamp(id, model::LightKind::Strip, {0, 0});
    l.path = std::move(path);
    l.closed = closed;
    return l;
}

TEST(LightHit, RadiiByKindAndStripSegments)
{
    model::Room room;
    room.id = "r";
    model::Light mirror = lamp("m", model::LightKind::Mirror, {3000, 0}, 600);
    mirror.rotation = 90;  // the segment runs along x from (2700, 0) to (3300, 0)
    room.lights = {lamp("a", model::LightKind::Spot, {0, 0}), strip("s", {{0, 1000}, {1000, 1000}}, true), mirror};
    const struct {
        geom::Vec2 p;
        double tolerance;
        const char* id;
    } cases[] = {{{64, 0}, 5, "a"},    {{66, 0}, 5, "" /* 60 + 5 */}, {{500, 1014}, 5, "s"},
                 {{500, 1016}, 5, ""}, {{0, 1500}, 5, ""} /* no closing segment with two points */,
                 // Past the mirror's 300 mm circle only its 600 mm segment reaches, 40 mm wide.
                 {{3300, 35}, 0, "m"}, {{3300, 45}, 0, ""},            {{3000, 301}, 0, ""}};
    for (const auto& c : cases) EXPECT_EQ(hitLight(room, c.p, c.tolerance).itemId, c.id) << c.p.x << " " << c.p.y;
    const desktop::Selection hit = hitLight(room, {0, 0}, 1);
    EXPECT_EQ(hit.kind, 11u);
    EXPECT_EQ(hit.roomId, "r");
    EXPECT_EQ(hit.index, -1);
    // With three points a closed strip has its closing segment.
    room.lights[1] = strip("s", {{0, 1000}, {1000, 1000}, {1000, 2000}}, true);
    EXPECT_EQ(hitLight(room, {500, 1500}, 5).itemId, "s");
}

TEST(LightSymbol, GhostsAreTranslucentAndSmallLampsKeepTheirSize)
{
    Theme::instance().apply(1);
    const QTransform view(0.01, 0, 0, -0.01, 50, 50);  // 0.01 px per mm: a lamp of size 0 stays 7 px
    const model::Light light = lamp("a", model::LightKind::Surface, {0, 0});
    auto draw = [&](bool ghost) {
        QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paintLightSymbol(painter, view, light, 2700, false, false, ghost);
        painter.end();
        return image;
    };
    const QImage solid = draw(false);
    const QImage ghost = draw(true);
    EXPECT_EQ(solid.pixelColor(50, 50).alpha(), 255);  // the filled middle
    EXPECT_NEAR(ghost.pixelColor(50, 50).alpha(), 140, 3);
    EXPECT_GT(solid.pixelColor(57, 50).alpha(), 0);  // the ring at 7 px
    EXPECT_EQ(solid.pixelColor(62, 50).alpha(), 0);
}

class LightToolPlanTest : public InputFixture {
protected:
    std::vector<cmd::api::Call> calls;

    LightToolPlanTest()
    {
        openFurnished();
        ws.scriptObserver = [this](const cmd::api::Script& s) { calls.insert(calls.end(), s.calls.begin(), s.calls.end()); };
    }
    const model::Room& room() const { return session.project.rooms.at(0); }
    void type(const QString& text)
    {
        for (QChar c : text) key(c.unicode(), true, false, QString(c));
    }
};

TEST_F(LightToolPlanTest, TypedDistanceFromThePreviousLamp)
{
    ws.setTool(Tool::Light);
    move({600, 2500}, Qt::NoButton, Qt::AltModifier);
    press({600, 2500}, Qt::LeftButton, Qt::AltModifier);
    ASSERT_EQ(room().lights.size(), 1u);
    const geom::Vec2 first{room().lights[0].x, room().lights[0].y};
    type("x");  // a letter cannot start an entry
    EXPECT_TRUE(view->typedEntry.isEmpty());
    move({2000, 2500}, Qt::NoButton, Qt::AltModifier);
    type("1200");
    EXPECT_EQ(view->typedEntry, "1200");
    key(Qt::Key_Escape);  // Esc clears the text only
    EXPECT_TRUE(view->typedEntry.isEmpty());
    EXPECT_TRUE(view->lightDraft.rowActive);
    type("1200");
    key(Qt::Key_Return);
    ASSERT_EQ(room().lights.size(), 2u);
    EXPECT_NEAR(geom::length(geom::Vec2{room().lights[1].x, room().lights[1].y} - first), 1200, 1.0);
    EXPECT_NEAR(room().lights[1].y, first.y, 1.0);
    EXPECT_NEAR(view->lightDraft.rowStep, 1200, 1.0);
    type("abc");  // an entry must start with a digit
    type("0");
    key(Qt::Key_Return);
    EXPECT_FALSE(view->typedEntryError.isEmpty());
    EXPECT_EQ(view->typedEntry, "0");
    key(Qt::Key_Escape);
    key(Qt::Key_Escape);  // without text: the row ends
    EXPECT_FALSE(view->lightDraft.rowActive);
    press({9000, 9000}, Qt::LeftButton, Qt::AltModifier);
    EXPECT_EQ(room().lights.size(), 2u);
}

TEST_F(LightToolPlanTest, StepSnapPullsOntoTheRowSpacing)
{
    ws.setTool(Tool::Light);
    view->lightDraft.rowActive = true;
    view->lightDraft.lastAt = {500, 2500};
    view->lightDraft.rowStep = 600;
    view->lightToolMove({1690, 2503}, Qt::NoModifier);
    EXPECT_NEAR(view->toolPoint.x, 1700, 1e-6);
    EXPECT_NEAR(view->toolPoint.y, 2500, 1e-6);
    EXPECT_EQ(view->toolSnap.label, "Шаг 600 мм ×2");
    EXPECT_TRUE(view->lightDraft.hasHover);
    for (Qt::KeyboardModifier off : {Qt::ShiftModifier, Qt::AltModifier}) {
        view->lightToolMove({1690, 2503}, off);
        EXPECT_EQ(view->toolSnap.label.find("Шаг"), std::string::npos);
        EXPECT_NE(view->toolPoint.x, 1700);
    }
}

TEST_F(LightToolPlanTest, DraggingALampAStripOrOneOfItsPoints)
{
    session.project.rooms[0].lights = {lamp("l1", model::LightKind::Spot, {600, 2500}, 60),
                                       strip("s1", {{300, 300}, {1500, 300}, {1500, 900}}, false)};
    model::Light vertical = lamp("v1", model::LightKind::Strip, {2400, 2000}, 10);
    vertical.vertical = true;
    session.project.rooms[0].lights.push_back(vertical);
    ++session.documentVersion;
    view->rebuildGeometry();
    // A lamp dragged with Alt lands on whole millimetres.
    press({600, 2500});
    ASSERT_EQ(view->dragKind, PlanView::Light);
    move({700.3, 2600.6}, Qt::LeftButton, Qt::AltModifier);
    EXPECT_EQ(view->lightSetCall().params["at"], nlohmann::json::array({700, 2601}));
    release({700.3, 2600.6});
    // Near the third point only that point moves.
    press({1500, 902});
    ASSERT_EQ(view->dragKind, PlanView::Light);
    EXPECT_EQ(view->lightPointIndex, 2);
    move({1600, 1000}, Qt::LeftButton, Qt::AltModifier);
    EXPECT_EQ(view->lightSetCall().params["path"], nlohmann::json::parse("[[300,300],[1500,300],[1600,998]]"));
    release({1600, 1000});
    // Elsewhere the whole strip follows.
    press({900, 300});
    EXPECT_EQ(view->lightPointIndex, -1);
    move({900, 400}, Qt::LeftButton, Qt::AltModifier);
    EXPECT_EQ(view->lightSetCall().params["path"], nlohmann::json::parse("[[300,400],[1500,400],[1600,1098]]"));
    release({900, 400});
    // A vertical strip is moved by its point.
    press({2400, 2000});
    move({2400, 1900}, Qt::LeftButton, Qt::AltModifier);
    const nlohmann::json args = view->lightSetCall().params;
    EXPECT_TRUE(args.contains("at"));
    EXPECT_FALSE(args.contains("path"));
    release({2400, 1900});
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().tool, "light.set");
}

}  // namespace
}  // namespace qor::ui::testing
