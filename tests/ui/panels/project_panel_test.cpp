// The project panel over a real session: rows and roles from the outline, expansion kept by label
// path, search with ancestors, selection both ways (walls included), the mark-area press, the
// detail shortening and a look at the rows.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTreeView>

#include <gtest/gtest.h>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "fixtures/tiled_rooms.h"
#include "temp_folder.h"
#include "ui/kit/theme.h"
#include "ui/panels/project_panel.h"
#include "ui/qt_print.h"
#include "ui/workspace/workspace.h"
#include "test_data.h"

namespace qor::ui::testing {
namespace {

// Checks compactDetail on literal strings, then drives a real ProjectPanel bound to a Workspace
// over a Session. Most tests fill the session with open(), build the widget with make(), and
// compare the proxy's rows, the tree's expansion and ws.selection. Panel, workspace and test share
// one session, so a test that edits session.project directly also emits documentChanged. Row
// indexes come from the proxy, because that is the model the tree shows.
TEST(CompactDetailTest, SizeAndLastWordOnlyWithCyrillic)
{
    EXPECT_EQ(compactDetail("Плитка Мрамор 300 × 600 белая"), QString("300 × 600 · белая"));
    // The size is also the last word here, so it is not repeated after a dot.
    EXPECT_EQ(compactDetail("Кафель 600x300"), QString("600x300"));
    // Without Cyrillic letters the text comes back whole, even though it holds a size.
    EXPECT_EQ(compactDetail("Marble 300x600 white"), QString("Marble 300x600 white"));
    EXPECT_EQ(compactDetail("5,2 м²"), QString("5,2 м²"));
}

// Member order matters: the session's configuration is made from the folder and the workspace
// refers to the session, so destruction runs backwards from the panel to the folder.
class ProjectPanelTest : public ::testing::Test {
protected:
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    Workspace ws{session, nullptr};
    std::unique_ptr<ProjectPanel> panel;

    ProjectPanelTest() { Theme::instance().apply(1); }
    // Rooms are pushed straight into the project, so the version is raised by hand, and the
    // workspace is reset last, when the document is complete. open(2) gives rooms r1 and r2,
    // labelled «Комната 1» and «Комната 2».
    void open(int rooms)
    {
        session.newProject("Ванная", 2700);
        session.catalog = fixtures::colouredCatalog();
        for (int i = 0; i < rooms; ++i)
            session.project.rooms.push_back(fixtures::tiledRoom("r" + std::to_string(i + 1), "Комната " + std::to_string(i + 1)));
        ++session.documentVersion;
        ws.reset();
    }
    // The panel must be shown, since visibility checks and row rectangles depend on it. A second
    // call builds the new panel before the old one is destroyed.
    void make()
    {
        panel = std::make_unique<ProjectPanel>(&ws, nullptr);
        panel->resize(340, 700);
        panel->show();
    }
    // Searches depth first and stops at the first exact label. Both rooms have a «Стена 2», so
    // that label yields the first room's row; rows filtered out of the proxy are not found.
    QModelIndex shown(const QString& label) const
    {
        const QModelIndexList found =
            panel->proxy->match(panel->proxy->index(0, 0), Qt::DisplayRole, label, 1, Qt::MatchRecursive | Qt::MatchExactly);
        return found.isEmpty() ? QModelIndex() : found.front();
    }
};

TEST_F(ProjectPanelTest, WithoutRoomsTheHintStandsInForTheTree)
{
    session.newProject("Пусто", 2700);
    ws.reset();
    make();
    EXPECT_TRUE(panel->hint->isVisible());
    EXPECT_FALSE(panel->tree->isVisible());
}

TEST_F(ProjectPanelTest, RowsCarryTheOutlineAndRoomsOpenOnTheFirstFill)
{
    open(2);
    make();
    ASSERT_EQ(panel->model->rowCount(), 2);
    const QModelIndex room = panel->proxy->index(0, 0);
    EXPECT_EQ(room.data().toString(), QString("Комната 1"));
    EXPECT_TRUE(panel->tree->isExpanded(room));
    EXPECT_EQ(ProjectPanel::targetOf(room).kind, 1u);
    EXPECT_GT(panel->proxy->rowCount(room), 0);
    EXPECT_FALSE(panel->model->item(0)->isEditable());
}

TEST_F(ProjectPanelTest, ExpansionIsKeptByLabelPathAndARenamedRoomFolds)
{
    open(2);
    make();
    panel->tree->collapse(panel->proxy->index(1, 0));
    panel->rebuild();
    EXPECT_TRUE(panel->tree->isExpanded(panel->proxy->index(0, 0)));
    EXPECT_FALSE(panel->tree->isExpanded(panel->proxy->index(1, 0)));
    // The selection's row is scrolled into view, which opens its room: pick something in the other.
    ws.select(ProjectPanel::targetOf(panel->proxy->index(1, 0)));
    // The remembered path holds the old label, so the renamed room matches nothing and comes back
    // folded.
    session.project.rooms[0].name = "Кухня";
    ++session.documentVersion;
    Q_EMIT ws.documentChanged();
    EXPECT_FALSE(panel->tree->isExpanded(panel->proxy->index(0, 0)));
    // Hidden, a change only marks the rows stale; showing rebuilds them.
    panel->hide();
    session.project.rooms.pop_back();
    Q_EMIT ws.documentChanged();
    EXPECT_EQ(panel->model->rowCount(), 2);
    panel->show();
    EXPECT_EQ(panel->model->rowCount(), 1);
}

TEST_F(ProjectPanelTest, SearchKeepsAncestorsAndSelectionGoesBothWays)
{
    open(2);
    make();
    const QModelIndex wall = shown("Стена 2");
    ASSERT_TRUE(wall.isValid());
    panel->search->setText("стена 2");
    // Same words in another case: matching ignores case for Cyrillic too.
    panel->search->setText("СТЕНА 2");
    EXPECT_EQ(panel->proxy->rowCount(), 2) << "both rooms hold a match";
    panel->search->setText("комната 2");
    EXPECT_EQ(panel->proxy->rowCount(), 1);
    // The wall row is looked up again after clearing, because filtering may have invalidated the
    // earlier index.
    panel->search->clear();
    // A picked row selects its target; a wall picked elsewhere finds its face row.
    const QModelIndex face = shown("Стена 2");
    panel->tree->setCurrentIndex(face);
    EXPECT_EQ(ws.selection, ProjectPanel::targetOf(face));
    desktop::Selection pick;
    // The pick names the wall by index alone, with no surface; the tree must still land on the row
    // whose target is surface "wall:0".
    pick.kind = 3;
    pick.roomId = "r2";
    pick.index = 0;
    ws.select(pick);
    std::printf("sel k=%u r=%s s=%s i=%d\n", ws.selection.kind, ws.selection.roomId.c_str(), ws.selection.surface.c_str(), ws.selection.index);
    const desktop::Selection current = ProjectPanel::targetOf(panel->tree->currentIndex());
    EXPECT_EQ(current.roomId, "r2");
    EXPECT_EQ(current.surface, "wall:0");
    desktop::Selection none;
    // No row has this target, so the tree must drop its old highlight instead of keeping a wrong
    // one.
    none.kind = 9;
    none.roomId = "r1";
    none.itemId = "nothing";
    ws.select(none);
    EXPECT_TRUE(panel->tree->selectionModel()->selectedIndexes().isEmpty());
}

TEST_F(ProjectPanelTest, APressOnTheMarkTogglesWithoutSelecting)
{
    open(2);
    make();
    // Lets pending layout finish, so that visualRect returns the row's final place.
    QCoreApplication::processEvents();
    const QModelIndex room = panel->proxy->index(1, 0);
    const QRect rect = panel->tree->visualRect(room);
    const desktop::Selection before = ws.selection;
    // x = 10 falls on the mark at the row's left edge. The event goes to the viewport, which is
    // where an item view receives its mouse input.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, rect.center().y()), panel->tree->viewport()->mapToGlobal(QPointF(10, rect.center().y())),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(panel->tree->viewport(), &press);
    EXPECT_FALSE(panel->tree->isExpanded(room));
    EXPECT_EQ(ws.selection, before);
}

TEST_F(ProjectPanelTest, Screenshots)
{
    open(2);
    for (const int theme : {1, 2}) {
        Theme::instance().apply(theme);
        make();
        panel->tree->setCurrentIndex(shown("Пол"));
        QCoreApplication::processEvents();
        panel->grab().save(QString::fromStdString(shotFolder()) + QString("/project-panel-%1.png").arg(theme == 1 ? "light" : "dark"));
    }
    // Theme is one instance for the whole process, so the light theme is put back for later tests.
    Theme::instance().apply(1);
}

}  // namespace
}  // namespace qor::ui::testing
