/*
 * Drives the assistant's suggestion bar over a real workspace and checks what it shows, parks,
 * drops and stores. Suggestions are either handed to the bar directly or proposed by its engine
 * after a refresh, an event or an edit; button clicks, selection changes, tools and settings then
 * act on them. The bar keeps the shown suggestion in `current` and one waiting for a fitting
 * selection in `pending`, and an empty id means there is none. The rules that need no widget, such
 * as width and whether a suggestion points elsewhere, are checked as plain functions.
 */
#include <algorithm>

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QWidget>

#include "base/ids.h"
#include "ui/settings_read.h"
#include "ui/workspace/assistant.h"
#include "workspace_fixture.h"

namespace qor::ui::testing {
namespace {

using desktop::Suggestion;

// An action renaming the first room of the fixture.
desktop::SuggestAction renameAction(const std::string& label, const std::string& name, bool primary)
{
    return desktop::callAction(label, {"room.edit", {{"room", "A"}, {"name", name}}}, "Имя", primary);
}

// A bar over a 1200 × 800 parent with a fresh settings file.
class AssistantTest : public WorkspaceTest {
protected:
    // Owns the bar through Qt's parent link, so the bar is deleted with this member, before the
    // base fixture and the workspace the bar points to.
    QWidget parent;
    Assistant* bar = nullptr;

    AssistantTest()
    {
        // Must come before the bar is made: an Assistant reads its muted keys when constructed, so
        // keys stored by an earlier test would carry over.
        QSettings().clear();
        parent.resize(1200, 800);
        bar = new Assistant(&ws, &parent);
        parent.show();
    }
    // Without an anchor the suggestion is about the room as a whole; an anchor such as the room's
    // id followed by "/floor" narrows it to one face.
    Suggestion roomSuggestion(std::size_t room, const std::string& anchor = {}) const
    {
        return {"room.tile", anchor.empty() ? roomIdOf(room) : anchor, "Плитка?",
                {renameAction("Да", "X", true)}, roomIdOf(room)};
    }
    std::vector<QPushButton*> buttons() const
    {
        std::vector<QPushButton*> found;
        for (QPushButton* b : bar->findChildren<QPushButton*>()) found.push_back(b);
        // findChildren does not promise screen order, so sorting by x makes front() the leftmost
        // button and lets the tests address buttons by position.
        std::sort(found.begin(), found.end(), [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
        return found;
    }
};

TEST_F(AssistantTest, EngineRunsShowTheEmptyProjectAndCommandsReachTheWindow)
{
    session.project.rooms.clear();
    QStringList commands;
    QObject::connect(bar, &Assistant::uiAction, [&](const QString& c) { commands.append(c); });
    bar->refresh();
    ASSERT_TRUE(bar->isShowing());
    EXPECT_EQ(bar->current.id, "project.empty");
    buttons().front()->click();
    EXPECT_FALSE(bar->isVisible());
    ASSERT_EQ(commands.size(), 1);
    EXPECT_EQ(commands.at(0), "wizard:template");
    // The offer run with no shots and a room proposes a 3D shot.
    session.project.rooms.push_back(model::rectRoom("C", 2000, 1500, 2700));
    // Mutes the two rules for this bar alone, without the context menu, so that neither can be
    // proposed in place of the shot offer.
    bar->memory.muted = {"room.tile", "cuts.narrow"};
    bar->onEvent(0);
    EXPECT_EQ(bar->current.id, "offer.noShot");
}

TEST_F(AssistantTest, ThreeActionsGiveFourButtonsInOrderWithVariants)
{
    Suggestion s = roomSuggestion(0);
    // The primary action is in the middle, so a bar that simply made its first button the default
    // would fail. The fourth button, "Не сейчас", is the bar's own.
    s.actions = {renameAction("Один", "1", false), renameAction("Два", "2", true), renameAction("Три", "3", false)};
    bar->showSuggestion(s);
    const auto row = buttons();
    ASSERT_EQ(row.size(), 4u);
    const char* labels[] = {"Один", "Два", "Три", "Не сейчас"};
    const char* variants[] = {"ghost", "primary", "ghost", "ghost"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(row[i]->text().toStdString(), labels[i]);
        EXPECT_EQ(row[i]->property("variant").toString().toStdString(), variants[i]);
    }
    EXPECT_TRUE(row[1]->isDefault());
    // Applying a scripted action: one undo step, no command.
    int commands = 0;
    QObject::connect(bar, &Assistant::uiAction, [&] { ++commands; });
    row[1]->click();
    EXPECT_EQ(session.project.rooms[0].name, "2");
    EXPECT_EQ(commands, 0);
    EXPECT_FALSE(bar->isVisible());
    // A single undo must bring back "A", which shows that the click made one step in the history.
    ws.undo();
    EXPECT_EQ(session.project.rooms[0].name, "A");
}

TEST_F(AssistantTest, ParkingFollowsTheSelection)
{
    bar->showSuggestion(roomSuggestion(1));
    EXPECT_TRUE(bar->isShowing()) << "nothing selected shows at once";
    ws.select({1, roomIdOf(0), {}, {}, -1});
    // Room 0 is selected while the suggestion is about room 1, so it moves to `pending`; selecting
    // room 1 brings it back and empties `pending`.
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(bar->pending.room, roomIdOf(1));
    ws.select({1, roomIdOf(1), {}, {}, -1});
    EXPECT_TRUE(bar->isShowing());
    EXPECT_TRUE(bar->pending.id.empty());
    // A face suggestion stays parked while the selected face is another one.
    bar->dismiss();
    // The face is selected before the suggestion arrives, so this covers parking on arrival, where
    // the steps above cover parking on a change of selection.
    ws.select({2, roomIdOf(1), "wall:1", {}, -1});
    bar->showSuggestion(roomSuggestion(1, roomIdOf(1) + "/floor"));
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(bar->pending.id.empty());
}

// A suggestion is elsewhere when its room is not the selected one, or when a face is selected and
// the anchor names another face of that room. With "A/wall:0" and the floor of A selected the
// answer is true; with only room A selected, "A/floor" gives false. No selection, or a suggestion
// without a room, gives false.
TEST(AssistantRules, PointsElsewhereTable)
{
    const desktop::Selection none;
    const desktop::Selection roomA{1, "A", {}, {}, -1};
    const desktop::Selection faceA{2, "A", "floor", {}, -1};
    struct Case {
        std::string room, anchor;
        const desktop::Selection* selection;
        bool elsewhere;
    } cases[] = {
        {"B", "B", &none, false},  {"", "x", &roomA, false},       {"B", "B", &roomA, true},
        {"A", "obj", &roomA, false}, {"A", "A/floor", &roomA, false}, {"A", "A/floor", &faceA, false},
        {"A", "A/wall:0", &faceA, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pointsElsewhere({"k", c.anchor, "t", {}, c.room}, *c.selection), c.elsewhere) << c.anchor;
}

TEST_F(AssistantTest, RecheckKeepsOrRebuildsTheButtons)
{
    Suggestion s = roomSuggestion(0);
    bar->showSuggestion(s);
    // Held by a guarded pointer: a button made anew may take the address of the one it replaces.
    const QPointer<QPushButton> first = buttons().front();
    EXPECT_FALSE(differsFromShown(bar->current, s));
    Suggestion more = s;
    more.actions[0].script.calls.push_back({"room.edit", {{"room", "A"}, {"name", "Y"}}});
    // An added call or a changed parameter alters what a click does, so it counts as a difference;
    // the script's title and the suggestion's room, changed below, do not.
    EXPECT_TRUE(differsFromShown(bar->current, more));
    Suggestion otherArgs = s;
    otherArgs.actions[0].script.calls[0].params["name"] = "Z";
    EXPECT_TRUE(differsFromShown(bar->current, otherArgs));
    Suggestion retitled = s;
    retitled.actions[0].script.title = "другое";
    retitled.room = "";
    EXPECT_FALSE(differsFromShown(bar->current, retitled));
    bar->showSuggestion(more);
    const std::vector<QPushButton*> now = buttons();
    // Either outcome is accepted: the old button is already deleted and the pointer null, or it is
    // still alive but no longer among the bar's children.
    EXPECT_TRUE(first.isNull() || std::find(now.begin(), now.end(), first.data()) == now.end());
}

TEST_F(AssistantTest, DocumentChangeDropsASuggestionThatNoLongerApplies)
{
    session.project.rooms.clear();
    bar->refresh();
    ASSERT_EQ(bar->current.id, "project.empty");
    // A room drawn by a real edit: the engine's next proposal replaces the empty-project one.
    ws.run({"room.add", {{"name", "C"}, {"width", 2000}, {"depth", 1500}}}, "Комната", true);
    ASSERT_EQ(session.project.rooms.size(), 1u);
    ASSERT_EQ(bar->current.id, "room.tile");
    QPushButton* tileButton = buttons().front();
    // An edit that keeps the proposal valid leaves its buttons in place.
    ws.run({"room.edit", {{"room", bar->current.room}, {"height", 2600}}}, "Высота", true);
    ASSERT_TRUE(bar->isShowing());
    EXPECT_EQ(buttons().front(), tileButton);
    // Once the room has a finish the re-check after the next edit finds the proposal void.
    session.project.rooms[0].finishes[model::floorKey()] = {};
    // The finish was written straight into the project, which notifies nobody; this rename,
    // harmless in itself, is the edit that sets off the re-check.
    ws.run({"room.edit", {{"room", bar->current.room}, {"name", "E"}}}, "Имя", true);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(bar->current.id.empty());
}

TEST_F(AssistantTest, ToolBrushSuppressionAndSwitchOffDismiss)
{
    bar->showSuggestion(roomSuggestion(0));
    ws.setTool(Wall);
    EXPECT_FALSE(bar->isVisible());
    bar->showSuggestion(roomSuggestion(0));
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. The edge is at 728
    // here, against 788 with no drawing tool and no inset.
    EXPECT_EQ(bar->geometry().bottom() + 1, 800 - 72) << "lifted above a drawing tool";
    ws.setTool(Select);
    bar->setBottomInset(30);
    // The inset of 30 adds to the usual margin of 12, giving 42 and an edge at 758.
    EXPECT_EQ(bar->geometry().bottom() + 1, 800 - 42);
    ws.setBrush("material:x");
    EXPECT_FALSE(bar->isVisible());
    bar->setSuppressed(true);
    bar->showSuggestion(roomSuggestion(0));
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(bar->pending.id.empty()) << "dropped, not parked";
    // Lifting the suppression shows nothing, since nothing was kept in `pending`.
    bar->setSuppressed(false);
    EXPECT_FALSE(bar->isVisible());
}

TEST_F(AssistantTest, MuteStoresSortedKeysOnceAndSwitchOffIsRemembered)
{
    for (const char* key : {"room.tile", "cuts.narrow", "room.tile"}) {
        Suggestion s = roomSuggestion(0);
        s.id = key;
        bar->showSuggestion(s);
        // Stands in for the menu, which would wait for a user: 1 mutes the shown suggestion's key,
        // 2 switches suggestions off.
        bar->askMute = [](const QPoint&) { return 1; };
        Q_EMIT bar->customContextMenuRequested({5, 5});
        EXPECT_FALSE(bar->isVisible());
    }
    // The keys were muted as "room.tile", "cuts.narrow" and "room.tile" again, yet the stored list
    // is sorted and holds each once.
    EXPECT_EQ(QSettings().value("assistant/muted").toStringList(), QStringList({"cuts.narrow", "room.tile"}));
    EXPECT_EQ(settingAsConfigparserReads("assistant", "muted"), "cuts.narrow, room.tile");
    bar->showSuggestion(roomSuggestion(0));
    bar->askMute = [](const QPoint&) { return 2; };
    Q_EMIT bar->customContextMenuRequested({5, 5});
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(QSettings().value("assistant/enabled").toBool());
    EXPECT_EQ(settingAsConfigparserReads("assistant", "enabled"), "false");
    bar->setEnabled(true);
    EXPECT_FALSE(bar->isVisible());
    // A second bar shows that the settings outlive the first. As a local it is destroyed before
    // `parent`, which therefore never deletes it.
    Assistant again(&ws, &parent);
    EXPECT_EQ(again.memory.muted.size(), 2u);
    EXPECT_TRUE(again.suggestionsEnabled());
}

TEST(AssistantRules, WidthsFollowTheParentAndInsets)
{
    EXPECT_EQ(assistantWidth(1200, 0, 0), 760);
    EXPECT_EQ(assistantWidth(380, 0, 0), 240);
    // Between the narrow parent's 240 and the wide one's 760 the width depends on the room left.
    EXPECT_EQ(assistantWidth(600, 0, 100), 336);
}

TEST_F(AssistantTest, PlacementAndHoverTargets)
{
    bar->setSideInsets(40, 0);
    bar->showSuggestion(roomSuggestion(0));
    EXPECT_EQ(bar->width(), 760);
    // The left inset of 40 plus the margin of 12 gives 52; the same margin below gives 800 - 12 =
    // 788.
    EXPECT_EQ(bar->x(), 52);
    EXPECT_EQ(bar->geometry().bottom() + 1, 788);
    QEnterEvent enter({5, 5}, {5, 5}, {5, 5});
    // sendEvent delivers at once, so the hover can be read on the next line without running the
    // event loop.
    QApplication::sendEvent(bar, &enter);
    EXPECT_EQ(ws.assistHover.selection.kind, 1u);
    EXPECT_EQ(ws.assistHover.selection.roomId, roomIdOf(0));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(bar, &leave);
    EXPECT_EQ(ws.assistHover.selection.kind, 0u);
    // The anchor becomes the item id of a niche selection, while a suggestion about the whole
    // project has nothing to highlight and gives kind 0.
    const Suggestion niche{"niche.shelves", "n1", "t", {}, "A"};
    const AssistHover hover = suggestionHover(niche, ws);
    EXPECT_EQ(hover.selection.kind, 9u);
    EXPECT_EQ(hover.selection.itemId, "n1");
    EXPECT_EQ(suggestionHover({"project.empty", "project", "t", {}, {}}, ws).selection.kind, 0u);
}

}  // namespace
}  // namespace qor::ui::testing
