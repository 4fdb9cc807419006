// Resizing the selected object by its side and front handles: the size steps of furniture and other
// kinds, the 20 mm floor with the opposite side kept, the size typed during the drag, the calls of a
// width and a depth change, the free distance ahead and where the handles are offered at all.
#include <cmath>

#include "input_fixture.h"

namespace qor::ui::testing {
namespace {

class ObjectResizeTest : public InputFixture {
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        QObject::connect(&ws, &Workspace::message, [this](const QString& text, int) { messages.push_back(text); });
        openFurnished();  // a 600 × 400 cabinet with its back at y 1200, centred on x 1250
        ws.select({5, "bath", "", "o1", -1});
        view->rebuildGeometry();
    }
    void typeText(const QString& text)
    {
        for (const QChar c : text) key(c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_unknown, true, false, c);
    }
    std::vector<QString> messages;
};

TEST_F(ObjectResizeTest, TheSideHandleStepsByKindAndModifier)
{
    session.catalog.assets["cab"].kind = "furniture";
    EXPECT_EQ(view->resizeHandleAt(at({1550, 1000})), 0);
    EXPECT_EQ(view->resizeHandleAt(at({950, 1000})), 1);
    EXPECT_EQ(view->resizeHandleAt(at({1250, 800})), 2);
    EXPECT_EQ(view->resizeHandleAt(at({1250, 1000})), -1);
    press({1550, 1000});
    ASSERT_EQ(view->dragKind, PlanView::ObjectResize);
    move({1700, 1000});
    struct Case {
        Qt::KeyboardModifiers modifiers;
        double size;
    };
    for (const Case& c : {Case{Qt::NoModifier, 600}, Case{Qt::ShiftModifier, 620}, Case{Qt::AltModifier, 623}}) {
        move({1573, 1000}, Qt::LeftButton, c.modifiers);
        EXPECT_DOUBLE_EQ(view->resizeTo, c.size);
    }
    session.catalog.assets["cab"].kind = "cabinet";
    move({1573, 1000});
    EXPECT_DOUBLE_EQ(view->resizeTo, 620);  // any other kind steps by 10 mm
    move({1573, 1000}, Qt::LeftButton, Qt::AltModifier);
    QApplication::processEvents();
    release({1573, 1000});
    const std::vector<cmd::api::Call>& calls = view->dragScript.calls;
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].tool, "object.resize");
    EXPECT_DOUBLE_EQ(calls[0].params.at("width").get<double>(), 623);
    EXPECT_FALSE(calls[1].params.contains("wall"));
    for (const cmd::api::Call& call : calls) cmd::testing::recordCall(call);
    // The left side stays where it was: the centre moved right by half the change.
    EXPECT_DOUBLE_EQ(cabinet().pos[0], 1261.5);
    EXPECT_DOUBLE_EQ(cabinet().pos[1], 1200);
}

TEST_F(ObjectResizeTest, TheLeftSideStopsAtTwentyAndTheRightSideStays)
{
    press({950, 1000});
    move({1200, 1000});
    move({1600, 1000});
    EXPECT_DOUBLE_EQ(view->resizeTo, 20);
    cmd::api::Script script;
    ASSERT_TRUE(view->resizeCalls(script));
    const nlohmann::json& moved = script.calls.at(1).params;
    EXPECT_DOUBLE_EQ(moved.at("x").get<double>() + 10, 1550);
    // At a wall the move keeps it there.
    session.project.rooms[0].objects[0].wall = 2;
    script = {};
    ASSERT_TRUE(view->resizeCalls(script));
    EXPECT_EQ(script.calls.at(1).params.at("wall").get<int>(), 2);
    key(Qt::Key_Escape);
}

TEST_F(ObjectResizeTest, ATypedSizeCommitsOnEnterAndMovingDropsIt)
{
    press({1250, 800});  // the front: the depth
    move({1250, 780});
    move({1250, 750});
    typeText(QStringLiteral("м"));
    EXPECT_TRUE(view->resizeTyped.isEmpty());  // no units
    typeText(QStringLiteral("15"));
    key(Qt::Key_Return);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.back(), QString::fromUtf8("Размер не меньше 20 мм"));
    EXPECT_EQ(view->dragKind, PlanView::ObjectResize);
    move({1250, 740});
    EXPECT_TRUE(view->resizeTyped.isEmpty());
    key(Qt::Key_Return);
    EXPECT_EQ(messages.back(), QString::fromUtf8("Наберите размер, мм"));
    typeText(QStringLiteral("45+5"));
    key(Qt::Key_Backspace);
    typeText(QStringLiteral("5"));
    const std::size_t before = undoSteps();
    key(Qt::Key_Enter);
    EXPECT_EQ(view->dragKind, PlanView::None);
    EXPECT_EQ(undoSteps(), before + 1);
    EXPECT_DOUBLE_EQ(cabinet().size[1], 50);
    EXPECT_DOUBLE_EQ(cabinet().pos[1], 1200);  // the back stays: a depth change commits only the resize
    cmd::testing::recordCall({"object.resize", {{"room", "bath"}, {"object", "o1"}, {"depth", 50.0}, {"proportional", false}}});
}

TEST_F(ObjectResizeTest, TheFreeDistanceAheadAndWhereHandlesAreOffered)
{
    const model::Room& room = session.project.rooms[0];
    const model::Catalog& catalog = session.catalog;
    EXPECT_DOUBLE_EQ(resizeClearance(room, catalog, cabinet(), {1250, 800}, {0, -1}), 800);  // to the bottom wall
    model::Object other = cabinet();
    other.id = "o2";
    other.pos = {1250, 500, 0};  // its back at y 500, its front at 100
    session.project.rooms[0].objects.push_back(other);
    EXPECT_DOUBLE_EQ(resizeClearance(room, catalog, cabinet(), {1250, 800}, {0, -1}), 300);
    session.project.rooms[0].objects[0].group = session.project.rooms[0].objects[1].group = "g";
    EXPECT_DOUBLE_EQ(resizeClearance(room, catalog, cabinet(), {1250, 800}, {0, -1}), 800);  // its own group
    EXPECT_TRUE(std::isinf(resizeClearance(room, catalog, cabinet(), {1250, 800}, {0, 0})));

    ws.setTool(Tool::Wall);
    EXPECT_EQ(view->resizeHandleAt(at({1550, 1000})), -1);
    ws.setTool(Tool::Select);
    ws.select({5, "bath", "", "o1", -1});
    view->setWall(0);
    EXPECT_EQ(view->resizeHandleAt(at({1550, 1000})), -1);
}

}  // namespace
}  // namespace qor::ui::testing
