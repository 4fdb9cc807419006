// The showroom clipboard: the five actions, what Copy takes, how far copies shift, where Paste and
// Duplicate put them and what is selected afterwards.

#include <QKeySequence>

#include "salon_fixture.h"

namespace qor::ui::testing {
namespace {

using nlohmann::json;

// The showroom actions are found by the text of the first one, so others may be registered before
// or after them, but the five must stand next to each other in this order.
TEST_F(SalonTest, FiveShowroomActionsInTheirOrder)
{
    MainWindow& w = start();
    const struct {
        const char* text;
        const char* group;
        const char* keys;
        bool icon;
    } expected[] = {{"Копировать", "Правка", "Ctrl+C", false},
                    {"Вставить", "Правка", "Ctrl+V", false},
                    {"Дублировать", "Правка", "Ctrl+D", false},
                    {"Применить отделку к стенам…", "Плитка", "", true},
                    {"Заменить артикул везде…", "Плитка", "", true}};
    // If no action has that text, the search ends at the list's size and the assertion below stops
    // the test before an index runs past the end.
    std::size_t first = 0;
    while (first < w.registeredActions.size() && w.registeredActions[first].action->text() != "Копировать") ++first;
    ASSERT_LE(first + 5, w.registeredActions.size());
    for (std::size_t i = 0; i < 5; ++i) {
        const MainWindow::ActionEntry& entry = w.registeredActions[first + i];
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(entry.action->text(), expected[i].text);
        EXPECT_EQ(entry.group, expected[i].group);
        EXPECT_EQ(entry.action->shortcut(), QKeySequence(QString::fromUtf8(expected[i].keys)));
        EXPECT_EQ(entry.action->shortcutContext(), Qt::WindowShortcut);
        EXPECT_EQ(!entry.action->icon().isNull(), expected[i].icon);
        // The actions stay enabled whatever is selected: an unsuitable selection is answered with
        // a status message, and a disabled action would not run to show it.
        EXPECT_TRUE(entry.action->isEnabled());
    }
}

// Checks the static copySelection first, which returns a record, and then the registered action,
// which keeps its record in the window for Paste.
TEST_F(SalonTest, CopyTakesTheGroupTheItemOrTheRegionsOfAFace)
{
    start();
    // Picking the middle member must bring the whole group "g". The fourth product, "solo", has no
    // group and stays out.
    pick(5, 0, {}, "o2");
    SalonClip clip = MainWindow::copySelection(*window->workspace);
    EXPECT_EQ(clip.kind, "object");
    EXPECT_EQ(clip.room, roomId());
    ASSERT_EQ(clip.items.size(), 3u);  // the group in the room's order
    EXPECT_EQ(clip.items[0]["id"], "o1");
    EXPECT_EQ(clip.items[2]["id"], "o3");
    pick(12, 0, {}, "socket");
    clip = MainWindow::copySelection(*window->workspace);
    EXPECT_EQ(clip.kind, "wallItem");
    EXPECT_EQ(clip.wall, 0);
    pick(2, 0, "floor");
    clip = MainWindow::copySelection(*window->workspace);
    EXPECT_EQ(clip.kind, "region");
    EXPECT_EQ(clip.surface, "floor");
    EXPECT_EQ(clip.items, json::array({json(room().finishes.at("floor").regions[0])}));
    // Copied by value: a later edit of the source does not reach the record.
    session.project.rooms[0].finishes["floor"].regions.clear();
    EXPECT_EQ(clip.items.size(), 1u);

    // The action: a group of three, then a face without regions and a room keep the clipboard.
    pick(5, 0, {}, "o1");
    trigger("Копировать");
    EXPECT_EQ(status(), "Скопировано: 3");
    // The floor counts as a face without regions only because its regions were cleared above; with
    // them in place, Copy would succeed here and replace the group.
    for (std::uint32_t kind : {2u, 1u, 3u}) {
        pick(kind, 0, kind == 2 ? "floor" : "", "");
        trigger("Копировать");
        EXPECT_EQ(status(), "Нечего копировать: выберите изделие, короб, светильник, шкаф или грань с областями");
        EXPECT_EQ(window->statusLabel->property("role").toString(), "warning");
    }
    // Three more objects after Paste prove that the failed copies left the earlier record of the
    // group untouched.
    const std::size_t before = room().objects.size();
    trigger("Вставить");
    EXPECT_EQ(room().objects.size(), before + 3);
}

// Calls pasteOffset directly with hand-made records, so each kind's shift is checked without
// changing the project.
TEST_F(SalonTest, CopiesShiftClearOfTheirOriginals)
{
    start();
    const auto offset = [this](const char* kind, json items) {
        SalonClip clip;
        clip.kind = kind;
        clip.items = std::move(items);
        const geom::Vec2 shift = MainWindow::pasteOffset(*window->workspace, clip);
        // A pair of plain doubles lets one comparison cover both axes.
        return std::pair{shift.x, shift.y};
    };
    const auto objects = [this](std::initializer_list<const char*> ids, double rot) {
        json items = json::array();
        // Each object is copied by the loop, so the rotation set below goes into the record and
        // never into the room.
        for (model::Object object : room().objects)
            for (const char* id : ids)
                if (object.id == id) {
                    object.rot = rot;
                    items.push_back(object);
                }
        return items;
    };
    // A region with no polygon has no height to shift by and falls back to 100 mm.
    model::Region bare;
    using Shift = std::pair<double, double>;
    // Three 500 mm sinks at 100, 700 and 1300: a span of 1700 and a 50 mm gap.
    EXPECT_EQ(offset("object", objects({"o1", "o2", "o3"}, 0)), Shift(1750, 0));
    // The shift follows the product's own rotation: 500 mm of width and the 50 mm gap become 550
    // along y at 90°. The rotated x is only close to zero in floating point, hence the tolerance.
    const Shift turned = offset("object", objects({"o1"}, 90));
    EXPECT_NEAR(turned.first, 0, 1e-9);
    EXPECT_NEAR(turned.second, 550, 1e-9);
    EXPECT_EQ(offset("object", objects({"solo"}, 0)), Shift(600, 0));  // the asset is not in the catalogue
    EXPECT_EQ(offset("solid", json::array({json(room().solids[0])})), Shift(250, 0));
    EXPECT_EQ(offset("solid", json::array()), Shift(300, 0));
    // A wall item moves by its width alone, 80 mm with no gap, and a region by its height, 400 mm
    // along y.
    EXPECT_EQ(offset("wallItem", json::array({json(room().wallItems[0])})), Shift(80, 0));
    EXPECT_EQ(offset("region", json::array({json(room().finishes.at("floor").regions[0])})), Shift(0, 400));
    EXPECT_EQ(offset("region", json::array({json(bare)})), Shift(0, 100));
    EXPECT_EQ(offset("light", json::array({json(room().lights[0])})), Shift(300, 0));
}

// Each paste is judged by the last arguments kept for clipboard.paste, by the resulting project
// and by the new selection.
TEST_F(SalonTest, PasteFindsItsTargetAndSelectsTheFirstCopy)
{
    start();
    Workspace& ws = *window->workspace;
    pick(5, 0, {}, "o1");
    const SalonClip group = MainWindow::copySelection(ws);
    ASSERT_TRUE(MainWindow::pasteClipboard(ws, group, false));
    // A plain paste in the source room moves by a fixed 200 mm on both axes, not by the 1750 mm
    // that pasteOffset gives for this group.
    EXPECT_EQ(arguments["clipboard.paste"]["dx"], 200.0);
    EXPECT_EQ(arguments["clipboard.paste"]["dy"], -200.0);
    EXPECT_EQ(ws.selection.kind, 5u);
    // The fixture's four products hold indexes 0 to 3, so the first copy is at 4, and its x is 100
    // + 200 = 300.
    EXPECT_EQ(ws.selection.itemId, room().objects.at(4).id);
    EXPECT_EQ(room().objects.at(4).pos[0], 300.0);
    // With another room current the copies land at the copied coordinates there.
    ws.setRoom(roomId(1));
    ASSERT_TRUE(MainWindow::pasteClipboard(ws, group, false));
    ASSERT_EQ(room(1).objects.size(), 3u);
    EXPECT_EQ(room(1).objects[0].pos[0], 100.0);
    EXPECT_EQ(ws.selection.roomId, roomId(1));

    pick(12, 0, {}, "socket");
    const SalonClip socket = MainWindow::copySelection(ws);
    // The target wall comes from the selected face when it names one, otherwise from the record.
    // The 80 mm shift applies only on the socket's own wall; on another wall the copy keeps its
    // coordinates. "wall:x" has no usable index and falls back to wall 0.
    struct Case {
        const char* face;  ///< the face selected before pasting; empty: the socket stays selected
        int wall;
        double dx;
    } cases[] = {{"", 0, 80}, {"wall:0", 0, 80}, {"wall:2", 2, 0}, {"wall:x", 0, 80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        // Only the first case relies on the socket picked above; every paste moves the selection
        // to its copy, so the later cases pick a face again.
        if (*c.face) pick(2, 0, c.face);
        ASSERT_TRUE(MainWindow::pasteClipboard(ws, socket, false));
        EXPECT_EQ(arguments["clipboard.paste"]["wall"], c.wall);
        EXPECT_EQ(arguments["clipboard.paste"]["dx"], c.dx);
        EXPECT_EQ(room().wallItems.back().wall, c.wall);
        EXPECT_EQ(ws.selection.kind, 12u);
        EXPECT_EQ(ws.selection.itemId, room().wallItems.back().id);
    }

    pick(2, 0, "floor");
    const SalonClip regions = MainWindow::copySelection(ws);
    ASSERT_TRUE(MainWindow::pasteClipboard(ws, regions, false));
    EXPECT_EQ(arguments["clipboard.paste"]["dy"], 400.0);
    // This wall has no finish in the fixture, so the paste has to create one to hold the region.
    // On a different face the region is not shifted.
    pick(2, 0, "wall:1");
    ASSERT_TRUE(MainWindow::pasteClipboard(ws, regions, false));
    EXPECT_EQ(arguments["clipboard.paste"]["surface"], "wall:1");
    EXPECT_EQ(arguments["clipboard.paste"]["dy"], 0.0);
    EXPECT_EQ(room().finishes.at("wall:1").regions.size(), 1u);
    EXPECT_EQ(ws.selection.kind, 2u);  // the face, not the region
    EXPECT_EQ(ws.selection.surface, "wall:1");
    EXPECT_TRUE(ws.selection.itemId.empty());
}

// Nothing is copied beforehand: Duplicate takes the selection itself, yet goes through the same
// clipboard.paste tool, with the shifts of pasteOffset.
TEST_F(SalonTest, DuplicateShiftsByTheCopiedSize)
{
    start();
    struct Case {
        std::uint32_t kind;
        const char* item;
        double dx;
    } cases[] = {{7, "box", 250}, {11, "lamp", 300}, {5, "solo", 600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        pick(c.kind, 0, {}, c.item);
        trigger("Дублировать");
        EXPECT_EQ(arguments["clipboard.paste"]["dx"], c.dx);
        EXPECT_EQ(arguments["clipboard.paste"]["dy"], 0.0);
        EXPECT_EQ(window->workspace->selection.kind, c.kind);
        // The selection moves to the copy, which has an id of its own, so each case picks its
        // original afresh.
        EXPECT_NE(window->workspace->selection.itemId, c.item);
    }
    // The undo step carries the action's name although the tool that ran is the paste.
    EXPECT_EQ(session.history->undoLabel(), "Дублировать");
    pick(1, 0, {});
    trigger("Дублировать");
    EXPECT_EQ(status(), "Выберите изделие, короб, светильник, шкаф или грань с областями");
}

// Two causes share one message: an empty record with a project open, and a filled record once the
// project is closed.
TEST_F(SalonTest, PasteWithoutAProjectOrRecordsExplains)
{
    start();
    const QString empty = "Буфер пуст — выберите изделие, короб, светильник, шкаф или грань с областями и нажмите Ctrl+C";
    EXPECT_FALSE(MainWindow::pasteClipboard(*window->workspace, SalonClip{}, false));
    EXPECT_EQ(status(), empty);
    pick(7, 0, {}, "box");
    // Copied before the project closes, so the refusal below comes from the missing project and
    // not from an empty record.
    const SalonClip box = MainWindow::copySelection(*window->workspace);
    session.closeProject();
    EXPECT_FALSE(MainWindow::pasteClipboard(*window->workspace, box, false));
    EXPECT_EQ(status(), empty);
    EXPECT_EQ(window->statusLabel->property("role").toString(), "warning");
    EXPECT_TRUE(MainWindow::copySelection(*window->workspace).empty());
}

}  // namespace
}  // namespace qor::ui::testing
