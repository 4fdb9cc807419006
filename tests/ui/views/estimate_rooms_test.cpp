// The estimate by rooms: expansion by room count, faces with one tile or several laid areas, paint
// and bare faces, grouts with and without an article, the summary words, filtering and the look.
#include <QCoreApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTreeWidget>

#include "ui/catalog/variant_pixmap.h"
#include "ui/kit/form_widgets.h"
#include "ui/qt_print.h"
#include "ui/views/estimate_rooms.h"
#include "ui/views/estimate_view.h"
#include "views_fixture.h"
#include "test_data.h"

namespace qor::ui::testing {
namespace {

// Checks the tree of rooms and faces: its summary words, colour swatches, row building, filtering
// and narrow layout. face() makes a small tally whose name repeats its key, and the tests fill in
// further fields as they need them. The fixture's make() builds a new view and emits the mode
// signal that brings up `roomsTree`; the tree belongs to that view, so its pointer must be fetched
// again after another make(). FacesOfEveryKind needs no view: it fills its own tree through
// addSurfaceItem, passing the same cache to each call. The theme is shared by the whole process.
model::FaceTally face(const std::string& key, const char* base = "tile")
{
    model::FaceTally f;
    f.key = key;
    f.name = key;
    f.base = base;
    return f;
}

TEST(RoomSummaryTest, NamesFloorWallsAndTheRest)
{
    model::RoomTally room;
    // The one solid key yields both closing words of the summary, the boxes and the slopes.
    for (const char* key : {"floor", "wall:0", "wall:1", "wall:2", "wall:3", "solid:b1"}) room.faces.push_back(face(key));
    EXPECT_EQ(roomFacesSummary(room), QString("пол, 4 стены, короба, откосы"));
    room.faces = {face("wall:0")};
    EXPECT_EQ(roomFacesSummary(room), QString("1 стена"));
    // Adds walls 1 to 4 to the wall:0 already there. The counts 1, 4 and 5 cover the three Russian
    // plural forms.
    for (int i = 1; i < 5; ++i) room.faces.push_back(face("wall:" + std::to_string(i)));
    EXPECT_EQ(roomFacesSummary(room), QString("5 стен"));
    // Zero is shown as a dash, and 1234 gets no thousands separator.
    EXPECT_EQ(countText(0), QString("—"));
    EXPECT_EQ(countText(1234), QString("1234"));
}

TEST(ColourSwatchTest, NamedColourOrTheFallback)
{
    // The fallback colour comes from the current palette, so the theme is fixed before the
    // swatches are drawn.
    Theme::instance().apply(1);
    // A side of 10 at a pixel ratio of 2.0 gives an image of 20 by 20 pixels; the colour is read
    // at its middle, away from the edge.
    const QImage red = colourSwatch("#FF0000", 10, 2.0).toImage();
    EXPECT_EQ(red.size(), QSize(20, 20));
    EXPECT_EQ(red.pixelColor(10, 10), QColor(Qt::red));
    // Qt knows the name "red", yet the swatch takes the fallback colour for it.
    const QImage bad = colourSwatch("red", 10, 1.0).toImage();
    EXPECT_EQ(bad.pixelColor(5, 5).rgb(), Theme::instance().palette().wallLine.rgb());
}

class EstimateRoomsTest : public ViewsFixture {
protected:
    std::unique_ptr<EstimateView> view;
    void make(int rooms, int width = 1300)
    {
        openRooms(rooms);
        view = std::make_unique<EstimateView>(ws, nullptr);
        view->resize(width, 800);
        view->show();
        // Emitting the signal stands in for a click on the switch and is what turns the page to
        // rooms.
        Q_EMIT view->modeSwitch->changed("rooms");
    }
};

TEST_F(EstimateRoomsTest, TwoRoomsOpenThreeStartFoldedAndClicksUnfoldRooms)
{
    make(2);
    QTreeWidget* tree = view->roomsTree;
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_TRUE(tree->isVisible());
    EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());
    QTreeWidgetItem* room = tree->topLevelItem(0);
    EXPECT_EQ(room->text(1), QString("пол, 4 стены"));
    // One floor and four walls make five face rows.
    ASSERT_EQ(room->childCount(), 5);
    QTreeWidgetItem* wall = nullptr;
    for (int i = 0; i < room->childCount(); ++i)
        if (room->child(i)->text(1) == QString::fromLatin1(fixtures::bathroom::kWallTile)) wall = room->child(i);
    ASSERT_TRUE(wall) << "a wall laid with one tile names it in its own row";
    EXPECT_EQ(wall->childCount(), 0);
    EXPECT_FALSE(variantPixmap(wall->data(1, EstimateView::ThumbRole)).isNull());
    make(3);
    // make() has replaced the view, and the old tree died with it; the earlier pointer must not be
    // used.
    tree = view->roomsTree;
    EXPECT_FALSE(tree->topLevelItem(0)->isExpanded());
    Q_EMIT tree->itemClicked(tree->topLevelItem(0), 0);
    EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());
    // A click on a face row must leave its room open; only the room's own row toggles it.
    Q_EMIT tree->itemClicked(tree->topLevelItem(0)->child(0), 0);
    EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());
}

TEST_F(EstimateRoomsTest, FacesOfEveryKind)
{
    openRooms(1);
    QTreeWidget tree;
    tree.setColumnCount(8);
    // The tree owns the room item, and the room owns the rows added below, so nothing is deleted
    // by hand.
    auto* room = new QTreeWidgetItem(&tree);
    SwatchCache cache{session, 1.0, {}};
    model::FaceTally paint = face("wall:0", "paint");
    paint.otherM2 = 12.5;
    addSurfaceItem(room, paint, session, cache);
    EXPECT_EQ(room->child(0)->text(1), QString("Покраска 12,50 м²"));
    EXPECT_EQ(room->child(0)->text(3), QString("—"));
    EXPECT_EQ(room->child(0)->text(5), QString("—"));
    model::FaceTally bare = face("wall:1", "none");
    addSurfaceItem(room, bare, session, cache);
    EXPECT_EQ(room->child(1)->text(1), QString("Без отделки 0,00 м²"));
    model::FaceTally floor = face("floor");
    // Two laid articles give the face two child rows, and its own count in column 3 is their sum,
    // 10 + 3 = 13. The second article is not in the catalog.
    floor.usage = {{fixtures::bathroom::kFloorTile, "", 4.0, 10, 2, 100}, {"gone", "Ковёр", 1.0, 3, 1, 50}};
    floor.groutSku = "grout-missing";
    addSurfaceItem(room, floor, session, cache);
    QTreeWidgetItem* f = room->child(2);
    ASSERT_EQ(f->childCount(), 2);
    EXPECT_EQ(f->child(0)->text(0), QString("основная раскладка"));
    EXPECT_EQ(f->child(1)->text(0), QString("Ковёр"));
    EXPECT_EQ(f->child(1)->text(1), QString("gone")) << "a missing article shows its id";
    EXPECT_TRUE(variantPixmap(f->child(1)->data(1, EstimateView::ThumbRole)).isNull());
    EXPECT_EQ(f->text(3), QString("13"));
    // A grout that the catalog lacks is shown by its id.
    EXPECT_EQ(f->text(6), QString("grout-missing"));
    EXPECT_TRUE(f->isExpanded());
    // operator[] creates the catalog entry, so the same floor can be added again with a grout that
    // is found.
    session.catalog.skus["grout-1"].id = "grout-1";
    session.catalog.skus["grout-1"].name = "Затирка белая";
    session.catalog.skus["grout-1"].color = "#FFFFFF";
    floor.groutSku = "grout-1";
    addSurfaceItem(room, floor, session, cache);
    EXPECT_EQ(room->child(3)->toolTip(6), QString("Затирка из карточки плитки или правил салона: Затирка белая"));
    EXPECT_FALSE(variantPixmap(room->child(3)->data(6, EstimateView::ThumbRole)).isNull());
    // The floor tile is drawn for two faces but cached once, the white grout adds the second
    // pixmap, and the two missing articles add none.
    EXPECT_EQ(cache.pixmaps.size(), 2u) << "one tile and one colour swatch, each made once";
    // The query matches an article that stands only in a nested row, so the filter has to look
    // below the face before hiding it.
    filterRoomsTree(&tree, "", "gone");
    EXPECT_TRUE(room->child(0)->isHidden());
    EXPECT_FALSE(room->child(2)->isHidden()) << "an area row's tile keeps its face";
}

TEST_F(EstimateRoomsTest, FilteredByRoomAndQueryAndNarrowed)
{
    // At a width of 1000 columns 5 and 6 are hidden; the resize to 1300 at the end brings column 6
    // back in the same view.
    make(2, 1000);
    QTreeWidget* tree = view->roomsTree;
    EXPECT_TRUE(tree->isColumnHidden(5));
    EXPECT_TRUE(tree->isColumnHidden(6));
    view->roomFilter->setCurrentIndex(2);
    EXPECT_TRUE(tree->topLevelItem(0)->isHidden());
    EXPECT_FALSE(tree->topLevelItem(1)->isHidden());
    view->roomFilter->setCurrentIndex(0);
    view->search->setText("floor-600");
    QTreeWidgetItem* room = tree->topLevelItem(0);
    // isHidden() on an item reads its own flag, so the sum counts the faces the filter kept: one
    // floor out of five.
    int shown = 0;
    for (int i = 0; i < room->childCount(); ++i) shown += room->child(i)->isHidden() ? 0 : 1;
    EXPECT_EQ(shown, 1);
    view->search->setText("комната 1");
    shown = 0;
    for (int i = 0; i < room->childCount(); ++i) shown += room->child(i)->isHidden() ? 0 : 1;
    EXPECT_EQ(shown, 5) << "a matching room keeps all its faces";
    view->resize(1300, 800);
    EXPECT_FALSE(tree->isColumnHidden(6));
}

TEST_F(EstimateRoomsTest, Screenshots)
{
    for (const int theme : {1, 2}) {
        // The theme is applied before make(), so the new view is built with it.
        Theme::instance().apply(theme);
        make(2);
        // Lets pending layout and style events run before the page is grabbed.
        QCoreApplication::processEvents();
        view->grab().save(QString::fromStdString(shotFolder()) + QString("/estimate-rooms-%1.png").arg(theme == 1 ? "light" : "dark"));
    }
    // The theme outlives the test, so theme 1 is put back for the tests that follow.
    Theme::instance().apply(1);
}

}  // namespace
}  // namespace qor::ui::testing
