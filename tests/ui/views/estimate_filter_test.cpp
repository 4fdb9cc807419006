// The rows the estimate page shows: the search test, the room keys and tile faces, folding kept in
// the settings, the count and sum labels, and clicks on group rows and waste marks.
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>

#include "ui/qt_print.h"
#include "ui/views/estimate_view.h"
#include "views_fixture.h"

namespace qor::ui::testing {
namespace {

using R = EstimateView::Role;

// Checks the flat table of the estimate page, first with hand-made model rows, then with a live
// view over a project of two rooms. The fixture's `view` is null until make() runs, so the tests
// that use it call make() first. They drive the page through its widgets and signals, then read
// hidden rows, labels and stored settings. Folding passes from one view to the next through
// QSettings, while edits to the project reach the view when `ws.documentChanged` is emitted.
TEST(EstimateSearchTest, MatchesNameOrArticleInAnyCase)
{
    auto* item = new QStandardItem("Плитка настенная");
    item->setData("Плитка настенная", R::NameRole);
    item->setData("WALL-30x60", R::KeyRole);
    QStandardItemModel model;
    // The model takes ownership of the item here, so the bare `new` needs no delete.
    model.appendRow(item);
    const QModelIndex index = model.index(0, 0);
    // Queries are trimmed and lower-cased before the call, so "wall-30" can find "WALL-30x60" only
    // if rowMatches ignores the case of the row's own text.
    const auto query = [](const char* text) { return QString::fromUtf8(text).trimmed().toLower(); };
    struct Case {
        const char* text;
        bool match;
    };
    for (const Case& c : std::vector<Case>{{"", true}, {"ПЛИТ", true}, {"  плитка ", true}, {"плитка наст", true},
                                           {"плиткa  наст", false}, {"wall-30", true}, {"30X60", true}, {"ёж", false}})
        EXPECT_EQ(rowMatches(query(c.text), index), c.match) << c.text;
}

class EstimateFilterTest : public ViewsFixture {
protected:
    std::unique_ptr<EstimateView> view;

    void make()
    {
        openRooms(2);
        view = std::make_unique<EstimateView>(ws, nullptr);
        view->resize(1300, 800);
        // isVisible() on a child label is true only while its window is shown, so the checks on
        // `sumLabel` depend on this call.
        view->show();
    }
    // Finds a row by its name, group headers included, since their titles sit under the same role;
    // gives -1 when there is none.
    int rowOf(const QString& name) const
    {
        for (int r = 0; r < view->model->rowCount(); ++r)
            if (view->model->index(r, 0).data(R::NameRole).toString() == name) return r;
        return -1;
    }
    // Counts item rows by the table's hidden flags and not by the model, so both folding and
    // filtering lower the number; group headers are left out.
    int shownItems() const
    {
        int n = 0;
        for (int r = 0; r < view->model->rowCount(); ++r)
            if (!view->table->isRowHidden(r) && !view->model->index(r, 0).data(R::GroupRole).toBool()) ++n;
        return n;
    }
};

TEST_F(EstimateFilterTest, RoomKeysAndTileFacesComeFromTheRoomsBreakdown)
{
    make();
    const model::ProjectEstimate& estimate = session.estimate();
    const std::set<std::string> keys = roomLineKeys(estimate, session.project, "r1");
    EXPECT_TRUE(keys.count(fixtures::bathroom::kWallTile));
    EXPECT_TRUE(keys.count(fixtures::bathroom::kFloorTile));
    // An unknown room id gives an empty set, not an error.
    EXPECT_TRUE(roomLineKeys(estimate, session.project, "nowhere").empty());
    const std::vector<desktop::FaceRef> faces = facesOfSku(estimate, fixtures::bathroom::kWallTile);
    ASSERT_EQ(faces.size(), 8u) << "four walls in each of two rooms, once per face";
    // Faces follow the order of the rooms: the first of the eight is in r1 and the last in r2.
    EXPECT_EQ(faces.front().roomId, "r1");
    EXPECT_EQ(faces.back().roomId, "r2");
    EXPECT_TRUE(facesOfSku(estimate, "work:lay_wall").empty());
}

TEST_F(EstimateFilterTest, FoldingIsKeptSortedInTheSettingsAndAQueryUnfolds)
{
    make();
    const int all = shownItems();
    EXPECT_EQ(view->countLabel->text(), QString("Позиций: %1").arg(all));
    EXPECT_FALSE(view->sumLabel->isVisible());
    // Folded in the order works, then tile, while the stored list has the tile first: the order is
    // by title and not by click.
    view->toggleGroup("Работы и услуги");
    view->toggleGroup("Плитка");
    EXPECT_EQ(QSettings().value("estimate/collapsed").toStringList(), QStringList({"Плитка", "Работы и услуги"}));
    EXPECT_TRUE(view->model->index(rowOf("Плитка"), 0).data(R::CollapsedRole).toBool());
    EXPECT_FALSE(view->table->isRowHidden(rowOf("Плитка"))) << "a folded group keeps its header";
    EXPECT_EQ(shownItems(), 0);
    EXPECT_EQ(view->countLabel->text(), QString("Позиций: %1").arg(all)) << "folded rows still count";
    // Both groups are folded at this point, so the one row that appears shows that a query
    // overrides folding.
    view->search->setText("WALL-300");
    EXPECT_EQ(shownItems(), 1);
    EXPECT_EQ(view->countLabel->text(), QString("Найдено позиций: 1 · по запросу"));
    EXPECT_TRUE(view->sumLabel->isVisible());
    EXPECT_TRUE(view->sumLabel->text().startsWith("Сумма: "));
    EXPECT_TRUE(view->table->isRowHidden(rowOf("Работы и услуги"))) << "a group with no match loses its header";
    // With the query gone the count is 0 again, so searching left the stored folding as it was.
    view->search->clear();
    EXPECT_EQ(shownItems(), 0);
    // The titles come back from the settings in a new page, and a click on a group row unfolds it.
    view = std::make_unique<EstimateView>(ws, nullptr);
    view->show();
    EXPECT_EQ(view->collapsed.size(), 2u);
    // The index lies in column 3, so the click must work away from the first column too.
    const QModelIndex group = view->model->index(rowOf("Плитка"), 3);
    Q_EMIT view->table->clicked(group);
    EXPECT_EQ(QSettings().value("estimate/collapsed").toStringList(), QStringList({"Работы и услуги"}));
    EXPECT_GT(shownItems(), 0);
    // QSettings may hold changes in memory; sync() writes them out before another process opens
    // the file.
    QSettings().sync();
    const std::string ini = QSettings().fileName().toStdString();
    // Python parses the file as UTF-8, so the title must be stored as readable text and not as
    // escapes. The newline comes from print.
    EXPECT_EQ(shell("python3 -c \"import configparser,sys; c=configparser.RawConfigParser(); c.read(sys.argv[1], "
                    "encoding='utf-8'); print(c.get('estimate', 'collapsed'))\" '" + ini + "'"),
              "Работы и услуги\n");
}

TEST_F(EstimateFilterTest, ARoomShowsItsTilesAndTheRefillKeepsIt)
{
    make();
    // Entry 0 stands for all rooms, so entry 2 is the second room.
    view->roomFilter->setCurrentIndex(2);
    EXPECT_EQ(view->countLabel->text(), QString("Найдено позиций: 2 · Комната 2"));
    EXPECT_TRUE(view->table->isRowHidden(rowOf("Работы и услуги")));
    Q_EMIT ws.documentChanged();
    EXPECT_EQ(view->roomFilter->currentIndex(), 2);
    // The room is removed directly and not by a command, so the test raises the version and emits
    // the signal itself.
    session.project.rooms.pop_back();
    ++session.documentVersion;
    Q_EMIT ws.documentChanged();
    EXPECT_EQ(view->roomFilter->currentIndex(), 0) << "a deleted room falls back to all rooms";
    EXPECT_EQ(view->countLabel->text().left(8), QString("Позиций:"));
}

TEST_F(EstimateFilterTest, TheWasteMarkOpensTheFacesOfItsTile)
{
    make();
    std::vector<desktop::FaceRef> shown;
    QObject::connect(view.get(), &EstimateView::showFaces, [&](std::vector<desktop::FaceRef> faces) { shown = faces; });
    const int tile = rowOf(fixtures::bathroom::kWallTile);
    // item(-1, 1) would return null and be dereferenced below, so a missing row stops the test
    // here.
    ASSERT_NE(tile, -1);
    // The mark is set by hand both ways, so the result does not hang on the tile's real waste.
    view->model->item(tile, 1)->setData(false, R::AttentionRole);
    Q_EMIT view->table->clicked(view->model->index(tile, 1));
    EXPECT_TRUE(shown.empty()) << "no mark: only a selection";
    view->model->item(tile, 1)->setData(true, R::AttentionRole);
    Q_EMIT view->table->clicked(view->model->index(tile, 1));
    EXPECT_EQ(shown.size(), 8u);
    // A work has no faces of its own, so the request ends in a message of level 1.
    view->showLineFaces(rowOf("Укладка плитки на стены"));
    EXPECT_TRUE(posted("Для этой позиции нет граней на плане", 1));
}

}  // namespace
}  // namespace qor::ui::testing
