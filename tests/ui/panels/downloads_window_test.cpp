// The downloads window over a mirror whose index and states the test sets: its frame and tabs,
// rows grouped from the index and the store, coalesced rebuilds and card refreshes, the card's
// texts and speed, the delegate's buttons, removal from disk, the disk scan, and its look.
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QKeyEvent>
#include <QThreadPool>

#include "ui/kit/dialog_steps.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/theme.h"
#include "ui/panels/downloads_window.h"
#include "ui/panels/panels_fixture.h"
#include "test_data.h"

namespace qor::ui::testing {
namespace {

/// Counts the signal's emissions.
template <typename Sender, typename Signal>
std::shared_ptr<int> counter(Sender* sender, Signal signal)
{
    // The lambda holds its own reference to the count. The connection has no receiver object and
    // lasts as long as the sender, so a plain local here would be gone when the signal comes.
    auto count = std::make_shared<int>(0);
    QObject::connect(sender, signal, [count] { ++*count; });
    return count;
}

// Sends the events straight to the widget, so the test does not depend on keyboard focus. A line
// edit inserts the event's text, not its key code, so typing needs both arguments.
void typeKey(QWidget* target, int key, const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

// Runs a DownloadsWindow over the panels fixture's workspace and mirror. Tests change the mirror
// directly and then either call the window's rebuild or wait for its timers.
class DownloadsWindowTest : public PanelsTest {
protected:
    void SetUp() override
    {
        PanelsTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        publishMirror();
        // Gives vendor id "f" a display name. An id that is not listed here, such as "g" in a
        // later test, is shown as it is.
        MirrorTestAccess::mutableIndex(*mirror).vendors.push_back({"f", "Фабрика Ф", "", false});
    }
    // The order matters: the window goes first because it holds a plain pointer to the workspace,
    // then disk scans still on the global pool get up to five seconds to end, and only then does
    // the base class take down what they used.
    void TearDown() override
    {
        window.reset();
        QThreadPool::globalInstance()->waitForDone(5000);
        QLocale::setDefault(QLocale::c());
        PanelsTest::TearDown();
    }
    // Builds the window once; later calls show the same object again, so its search text and
    // widgets carry over. With an empty tab name the window chooses: the queue if packages are
    // waiting, otherwise "all".
    DownloadsWindow& open(const QString& tab = QString())
    {
        if (!window) window = std::make_unique<DownloadsWindow>(workspace.get(), nullptr);
        window->showTab(tab);
        return *window;
    }
    // Lists headers too, so vendor names stand among the collection titles in the expected lists.
    // The model ends the loop by returning null past its last row.
    QStringList titles() const
    {
        QStringList out;
        for (int i = 0; const DownloadRow* row = window->model->row(i); ++i) out << row->title;
        return out;
    }
    // Skips headers, since a vendor and a collection may share a title. The pointer comes from the
    // model, so look the row up again after a rebuild.
    const DownloadRow* rowTitled(const QString& title) const
    {
        for (int i = 0; const DownloadRow* row = window->model->row(i); ++i)
            if (!row->header && row->title == title) return row;
        return nullptr;
    }
    std::unique_ptr<DownloadsWindow> window;
};

TEST_F(DownloadsWindowTest, TheFrameOpensOnTheBusyTabAndKeepsItsSearchWhenReopened)
{
    DownloadsWindow& w = open();
    EXPECT_EQ(w.windowTitle(), "Загрузки коллекций — QORVANE 3D");
    EXPECT_EQ(w.tabs->current(), "all") << "nothing queued";
    EXPECT_EQ(w.search->width(), 210);
    EXPECT_EQ(w.search->placeholderText(), "Фабрика или коллекция");
    EXPECT_TRUE(w.downloadAll->isHidden()) << "no network source";
    EXPECT_FALSE(w.checkUpdates->isHidden());
    EXPECT_TRUE(w.card->isHidden());
    EXPECT_EQ(w.emptyLabel->text(), "Каталог из сети ещё не получен — проверьте связь");
    queue("q", 500);
    open();
    EXPECT_EQ(w.tabs->current(), "queue");
    // A tab named by the caller wins over the busy queue.
    open("disk");
    EXPECT_EQ(w.tabs->current(), "disk");
    EXPECT_EQ(w.emptyLabel->text(), "На диске пока нет коллекций");
    w.search->setText("нет такого");
    typeKey(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    open("disk");
    EXPECT_EQ(w.search->text(), "нет такого");
    // The same empty tab now has a search text, and the message blames the search rather than the
    // disk.
    EXPECT_EQ(w.emptyLabel->text(), "Ничего не найдено");

    // The hover position is planted by hand. Leaving the list has to move it to (-1, -1), which no
    // row covers; otherwise the button last pointed at would stay highlighted.
    w.delegate->hoverPos = QPoint(10, 10);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w.list->viewport(), &leave);
    EXPECT_EQ(w.delegate->hoverPos, QPoint(-1, -1));
}

TEST_F(DownloadsWindowTest, RowsGroupTheIndexByCollectionAndStemAndAddHandInstalledPackages)
{
    // Both "a" and "b" are tiles named Nord and merge into one row: 1000 + 3000 = 4000 bytes, 4 +
    // 6 = 10 items. "m" has the same title but another stem and stays apart. "c" has no title, so
    // one is made from its id.
    addEntry("a", "Nord", "tile.wall", 1000, 4);
    addEntry("b", "Nord", "tile.floor", 3000, 6);
    addEntry("m", "Nord", "mosaic", 2000, 1);
    addEntry("c", "", "tile", 5000, 2, "f", "2.0");
    addEntry("q", "Queue", "tile", 700, 1, "g");
    MirrorTestAccess::installedVersions(*mirror)["a"] = "1.0";
    MirrorTestAccess::installedVersions(*mirror)["c"] = "1.0";
    queue("q", 700);
    // Puts a package into the store that the index does not know; its row has to come from the
    // store alone.
    install("h");
    DownloadsWindow& w = open("all");
    EXPECT_EQ(titles(), QStringList({"Фабрика Ф", "Пакет c", "Nord", "Nord", "factory", "Пакет h", "g", "Queue"}))
        << "vendors and titles in Russian collation order";
    const DownloadRow* nord = rowTitled("Nord");
    ASSERT_NE(nord, nullptr);
    EXPECT_EQ(nord->ids, QStringList({"a", "b"})) << "tile.wall and tile.floor share a row";
    EXPECT_TRUE(nord->partial);
    EXPECT_EQ(nord->size, 4000);
    EXPECT_EQ(nord->detail, "плитка · 10 поз. · версия 1.0 · на диске частично");
    const DownloadRow* c = rowTitled("Пакет c");
    EXPECT_EQ(c->state, UpdateAvailable);
    EXPECT_EQ(c->detail, "плитка · 2 поз. · версия 1.0 → 2.0");
    const DownloadRow* hand = rowTitled("Пакет h");
    EXPECT_EQ(hand->state, OnDisk);
    EXPECT_TRUE(hand->detail.endsWith("поставлен вручную")) << hand->detail.toStdString();
    EXPECT_EQ(rowTitled("Queue")->state, Queued);
    EXPECT_EQ(w.tabButtons["queue"]->text(), "Загрузки  1");
    EXPECT_EQ(w.tabButtons["disk"]->text(), "На диске  3") << "on disk, update and the partial row";
    EXPECT_EQ(w.tabButtons["updates"]->text(), "Обновления  1");
    EXPECT_EQ(w.tabButtons["all"]->text(), "Все коллекции  5");
    // The hand-installed package is no part of the catalog: five rows, four of them from the
    // index.
    EXPECT_EQ(w.catalogCount, 4);
    EXPECT_EQ(w.downloadedCount, 1);
    // Each package id leads to the id of its row, which is the first package's, so "b" is found
    // under "a".
    EXPECT_EQ(w.packageRows.value("b"), "a");

    // The match ignores case and the vendor's name is enough: both Nord rows stay although their
    // titles do not contain the word. Calling rebuildList directly skips the wait that follows
    // typing.
    w.search->setText("фабрика");
    w.rebuildList();
    EXPECT_EQ(titles(), QStringList({"Фабрика Ф", "Пакет c", "Nord", "Nord"})) << "a vendor match keeps the group";
    EXPECT_EQ(w.tabButtons["all"]->text(), "Все коллекции  5") << "counts ignore the search";
}

// The index rows are kept across tab switches and searches, and taken anew after any change of
// the data behind them: the index or the installed packages, the disk sizes.
TEST_F(DownloadsWindowTest, KeptRowsFollowEveryChangeOfTheirData)
{
    addEntry("a", "Nord", "tile", 3000);
    DownloadsWindow& w = open("all");
    EXPECT_EQ(titles(), QStringList({"Фабрика Ф", "Nord"}));
    // Changes the index without any signal, so the window cannot know yet; the new row may appear
    // only after packagesChanged.
    addEntry("b", "Sud", "tile", 2000);
    w.tabs->setCurrent("queue");
    w.tabs->setCurrent("all");
    EXPECT_EQ(titles(), QStringList({"Фабрика Ф", "Nord"})) << "a tab switch reuses the kept rows";
    Q_EMIT mirror->packagesChanged();
    w.rebuildList();
    EXPECT_EQ(titles(), QStringList({"Фабрика Ф", "Nord", "Sud"}));
    // No signal here either: the queue is read on every rebuild, unlike the kept index rows.
    queue("b", 2000);
    w.rebuildList();
    EXPECT_EQ(rowTitled("Sud")->state, Queued) << "states are always taken anew";
    MirrorTestAccess::installedVersions(*mirror)["a"] = "1.0";
    Q_EMIT mirror->packagesChanged();
    w.rebuildList();
    EXPECT_EQ(rowTitled("Nord")->state, OnDisk);
    // Feeds in a scan result without touching the disk; the list shows it with no separate
    // rebuild. "b" has a measured size too, but it is not installed, so its index size must stay.
    DownloadsWindow::applyDiskUsage(&w, {{"a", 7777}, {"b", 1}}, 7778);
    EXPECT_EQ(rowTitled("Nord")->size, 7777) << "measured on disk";
    EXPECT_EQ(rowTitled("Sud")->size, 2000) << "not installed: the index's size";
    DownloadsWindow::applyDiskUsage(&w, {}, 0);
    EXPECT_EQ(rowTitled("Nord")->size, 3000) << "unmeasured: the index's size again";
}

TEST_F(DownloadsWindowTest, QuickKeystrokesRebuildOnceAndProgressRefreshesTheCardAtMostFourTimesASecond)
{
    addEntry("a", "Nord", "tile");
    DownloadsWindow& w = open("all");
    // A finished scan resets the model as well and would be counted as a rebuild below.
    ASSERT_TRUE(waitUntil([&] { return !w.scanRunning; }));
    spin(20);
    const auto resets = counter(w.model, &QAbstractItemModel::modelReset);
    // The offset from 'a' gives the key code, so 'n' becomes Key_A + 13, which is Key_N.
    for (const char c : {'n', 'o', 'r'}) typeKey(w.search, Qt::Key_A + (c - 'a'), QString(QChar(c)));
    ASSERT_EQ(w.search->text(), "nor");
    // The keystrokes only restart the rebuild's wait; nothing is rebuilt before it ends.
    EXPECT_EQ(*resets, 0);
    EXPECT_TRUE(w.rebuildTimer.isActive());
    ASSERT_TRUE(waitUntil([&] { return *resets > 0; }, 2000));
    // Leaves time for a second, unwanted rebuild to show itself.
    spin(400);
    EXPECT_EQ(*resets, 1);

    int refreshes = 0;
    QObject::connect(&w.refreshTimer, &QTimer::timeout, [&] { ++refreshes; });
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 20; ++i) {
        Q_EMIT mirror->progress();
        spin(50);
    }
    // Longer than the quarter second between refreshes, so one still pending after the last signal
    // is counted too.
    spin(300);
    // At most one refresh per quarter second of the time that really passed (a loaded machine
    // stretches the 50 ms steps), and at least one.
    EXPECT_GE(refreshes, 1);
    EXPECT_LE(refreshes, 1 + static_cast<int>(clock.elapsed() / 250));
    EXPECT_LT(refreshes, 20) << "progress signals are merged into fewer refreshes";
}

TEST_F(DownloadsWindowTest, TheCardTellsWhatIsFetchedTheSpeedAndTheTimeLeft)
{
    addEntry("a", "Nord", "tile", 3000000);
    addEntry("b", "Nord", "tile.floor", 1000000);
    // The last argument marks the job as no package. It stands first in the queue, so it decides
    // the status text until it is popped below, while the remaining count covers packages only.
    queue("cover", 10, false);
    DownloadsWindow& w = open("queue");
    EXPECT_TRUE(w.card->isHidden()) << "covers alone are no package queue";
    queue("a", 3000000);
    queue("b", 1000000);
    w.rebuildList();
    EXPECT_FALSE(w.card->isHidden());
    EXPECT_EQ(w.statusLabel->text(), "Скачиваются обложки каталога: осталось 1");
    EXPECT_EQ(w.detailLabel->text(), "");
    EXPECT_EQ(w.remainingLabel->text(), "Осталось 1 коллекция · 4,0 МБ") << "both packages map to one row";
    EXPECT_EQ(w.pauseButton->text(), "Пауза");

    MirrorTestAccess::queue(*mirror).pop_front();
    // -1 means that no reading has been taken. It is set again because the open window may have
    // ticked already.
    w.lastBytes = -1;
    w.speed = 0;
    MirrorTestAccess::bytesReceived(*mirror) = 1000;
    w.tick();
    EXPECT_EQ(w.speed, 0) << "the first tick only records the counter";
    MirrorTestAccess::bytesReceived(*mirror) = 51000;
    w.tick();
    // 51000 - 1000 bytes since the last tick; the first real sample is taken whole, as there is no
    // average yet.
    EXPECT_DOUBLE_EQ(w.speed, 50000);
    MirrorTestAccess::bytesReceived(*mirror) = 151000;
    w.tick();
    // The new sample is 100000 and enters a running average: 0.7 × 50000 + 0.3 × 100000 = 65000.
    // One fast or slow second therefore moves the shown speed only in part.
    EXPECT_DOUBLE_EQ(w.speed, 65000);
    EXPECT_EQ(w.statusLabel->text(), "Подготовка загрузки…");
    EXPECT_EQ(w.detailLabel->text(), "65 КБ/с");
    // 4000000 bytes at 65000 a second take about 62 s, which rounds to one minute.
    EXPECT_EQ(w.remainingLabel->text(), "Осталось 1 коллекция · 4,0 МБ · около 1 мин");

    MirrorTestAccess::setPausedFlag(*mirror, true);
    w.refreshActive();
    EXPECT_EQ(w.statusLabel->text(), "Загрузки на паузе — скачанное сохранится и докачается");
    EXPECT_EQ(w.pauseButton->text(), "Продолжить");
    EXPECT_EQ(w.detailLabel->text(), "") << "no speed while paused";
    EXPECT_EQ(w.remainingLabel->text(), "Осталось 1 коллекция · 4,0 МБ");
    // A tick during the pause clears the average, so the speed from before the pause does not
    // colour the estimate after it.
    w.tick();
    EXPECT_EQ(w.speed, 0);
}

TEST_F(DownloadsWindowTest, TheDelegatesButtonsHaveTheirHitAreasAndOnlyLeftReleasesInsideTrigger)
{
    DownloadsWindow& w = open("all");
    DownloadRow row;
    row.title = "Nord";
    row.state = Available;
    row.action = Download;
    DownloadRow header;
    header.header = true;
    header.title = "Ф";
    header.actionText = "Скачать все";
    const QRect item(0, 0, 700, 52);
    // The square ends 8 px from the row's right edge (700 - 8 - 26 = 666) and is centred in its
    // height: (52 - 26) / 2 = 13.
    EXPECT_EQ(w.delegate->buttonRect(item, row), QRect(666, 13, 26, 26));
    EXPECT_TRUE(w.delegate->buttonRect(QRect(0, 0, 700, 36), header).isEmpty()) << "a header without action";
    header.action = Download;
    const QRect hb = w.delegate->buttonRect(QRect(0, 0, 700, 36), header);
    // QRect::right() is the last pixel inside, so 691 is the same 8 px margin as in a row, and
    // bottom 31 leaves 4 px under the button. The width is left unchecked because it depends on
    // the text.
    EXPECT_EQ(hb.right(), 691);
    EXPECT_EQ(hb.bottom(), 31);
    EXPECT_EQ(hb.height(), 22);

    w.model->setRows({header, row});
    std::vector<int> triggered;
    QObject::connect(w.delegate, &DownloadsDelegate::triggered, [&](int r) { triggered.push_back(r); });
    QStyleOptionViewItem option;
    option.rect = item;
    // Calls the delegate as the view would, for model row 1 in a rectangle at the origin. The
    // button covers x from 666 to 691, so 600 misses it and 670 hits.
    const auto release = [&](QPointF at, Qt::MouseButton button) {
        QMouseEvent event(QEvent::MouseButtonRelease, at, at, button, Qt::NoButton, Qt::NoModifier);
        return w.delegate->editorEvent(&event, w.model, option, w.model->index(1));
    };
    EXPECT_FALSE(release({600, 26}, Qt::LeftButton));
    EXPECT_FALSE(release({670, 20}, Qt::RightButton));
    EXPECT_TRUE(release({670, 20}, Qt::LeftButton));
    // One entry proves that neither the miss nor the right click triggered; its value is the
    // model's row number, headers included.
    EXPECT_EQ(triggered, std::vector<int>{1});
}

TEST_F(DownloadsWindowTest, RemovalAsksThenRemovesAndAPartialFailureSaysSo)
{
    install("a");
    addEntry("a", "Nord", "tile");
    MirrorTestAccess::installedVersions(*mirror)["a"] = "1.0";
    DownloadsWindow& w = open("disk");
    // The question and the closing message quote the measured size, so the scan has to finish
    // first.
    ASSERT_TRUE(waitUntil([&] { return !w.scanRunning; }));
    ASSERT_GT(w.diskSizes.value("a"), 0);
    const QString freed = byteSizeText(w.diskSizes.value("a"));
    // Row 0 is the vendor's header.
    int at = 1;
    ASSERT_EQ(w.model->row(at)->title, "Nord");
    ASSERT_EQ(w.model->row(at)->action, Remove);

    // The answer has to be arranged beforehand, since onRowAction asks and waits for the dialog
    // before it returns. Rejecting must leave the package in place and say nothing.
    whenShown([](ChromeDialog& d) { d.reject(); });
    w.onRowAction(at);
    EXPECT_EQ(session->packageList().size(), 1u);
    EXPECT_TRUE(messages.empty());

    QString asked;
    whenShown([&](ChromeDialog& d) {
        // The text is copied before the click, which closes the dialog its labels belong to.
        for (QLabel* label : d.findChildren<QLabel*>())
            if (label->text().contains("освободится")) asked = label->text();
        button(d, "Удалить")->click();
    });
    w.onRowAction(at);
    EXPECT_TRUE(asked.contains("«Nord» — 1 коллекция, освободится " + freed)) << asked.toStdString();
    EXPECT_TRUE(session->packageList().empty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Удалено с диска: 1 коллекция, освободилось " + freed);
    EXPECT_EQ(messages[0].level, 0);
    EXPECT_TRUE(MirrorTestAccess::skipped(*mirror).contains("a")) << "the mirror does not bring it back";

    install("b");
    whenShown([](ChromeDialog& d) { button(d, "Удалить")->click(); });
    // The unknown id stands between two mentions of "b": the first "b" is removed, then the
    // failure turns the message into an error at level 2.
    w.removeFromDisk({"b", "../nope", "b"}, "Ф", 2);
    EXPECT_EQ(messages.back().text, "Удалено не всё: Нет такого пакета");
    EXPECT_EQ(messages.back().level, 2);
    EXPECT_TRUE(session->packageList().empty()) << "what was removed before the failure stays removed";
}

TEST(PackagesFolderTest, SizesGoToTheFirstPathPartAndDotFoldersAreLeftOut)
{
    TempFolder root;
    const auto put = [&](const QString& relative, int bytes) {
        const QString path = QDir(QString::fromStdString(root.path())).filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(bytes, 'x'));
    };
    // Expected: 10 + 5 for "p1", where a dot file inside a package counts, plus 3 for the loose
    // file, which is its own first path part. The 7 bytes under ".work" are missing from the total
    // of 18 too.
    put("p1/catalog.json", 10);
    put("p1/textures/.a.png", 5);
    put(".work/tmp", 7);
    put("loose.bin", 3);
    qint64 total = 0;
    const QHash<QString, qint64> sizes = packagesFolderSizes(QString::fromStdString(root.path()), total);
    EXPECT_EQ(total, 18);
    EXPECT_EQ(sizes.value("p1"), 15);
    EXPECT_EQ(sizes.value("loose.bin"), 3);
    EXPECT_FALSE(sizes.contains(".work"));
}

TEST_F(DownloadsWindowTest, ScansNeverOverlapAndAClosedWindowDropsItsResult)
{
    install("a");
    DownloadsWindow& w = open("all");
    const auto resets = counter(w.model, &QAbstractItemModel::modelReset);
    ASSERT_TRUE(w.scanRunning) << "showing starts a scan";
    // Requests during a running scan only set a flag, so two of them lead to a single further
    // scan.
    w.scanDiskUsage();
    w.scanDiskUsage();
    EXPECT_TRUE(w.scanAgain);
    // Each finished scan resets the model once, so the resets count the scans.
    ASSERT_TRUE(waitUntil([&] { return !w.scanRunning && *resets >= 2; }));
    spin(100);
    EXPECT_EQ(*resets, 2) << "one scan and exactly one more";
    EXPECT_GT(w.diskTotal, 0);
    EXPECT_TRUE(w.hint->text().startsWith("Коллекции на диске занимают ")) << w.hint->text().toStdString();

    w.scanDiskUsage();
    // The window dies with its scan under way. Waiting for the pool and then running the event
    // loop lets a late result arrive, and it must not reach the destroyed window; "w" is unusable
    // from here on.
    window.reset();
    EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(5000));
    spin(50);
}

TEST_F(DownloadsWindowTest, EveryStateIsPaintedInBothThemes)
{
    DownloadsWindow& w = open("all");
    std::vector<DownloadRow> rows;
    DownloadRow header;
    header.header = true;
    header.title = "Фабрика Ф";
    header.detail = "9 коллекций · 12 МБ";
    header.action = Download;
    header.actionText = "Скачать все";
    rows.push_back(header);
    const char* names[] = {"Доступна", "Скоро", "В очереди", "Качается", "Ставится", "Ошибка", "На диске", "Обновление",
                           "Из папки"};
    // Relies on the states being consecutive from 0 and on names holding one entry for each in the
    // same order; a new state needs its name added there.
    for (int s = 0; s <= InstallingFromFolder; ++s) {
        DownloadRow row;
        row.id = QString::number(s);
        row.vendor = "Фабрика Ф";
        row.title = QString::fromUtf8(names[s]) + " — коллекция с длинным названием для проверки обрезки";
        row.detail = "плитка · 12 поз. · версия 1.0";
        row.size = 12000000;
        row.state = s;
        row.progress = 0.42;
        row.action = downloadAction(s);
        rows.push_back(row);
    }
    for (const int mode : {1, 2}) {
        Theme::instance().apply(mode);
        // Rows are set on the model directly and the widgets shown by hand, because the mirror
        // holds nothing that would fill the list or bring up the card.
        w.model->setRows(rows);
        w.list->show();
        w.emptyLabel->hide();
        w.card->show();
        const QImage shot = w.grab().toImage();
        shot.save((QString::fromStdString(shotFolder()) + QString("/downloads-%1.png").arg(mode == 1 ? "light" : "dark")));
        // A point at the left edge, halfway down, taken to show the window's background; lightness
        // runs from 0 to 255, so 128 parts the light theme (1) from the dark one (2).
        const QColor corner = shot.pixelColor(3, shot.height() / 2);
        EXPECT_EQ(corner.lightness() > 128, mode == 1) << "the window follows the theme";
    }
    // The theme is shared by the whole process, so the light one is put back for the tests that
    // follow.
    Theme::instance().apply(1);
}

}  // namespace
}  // namespace qor::ui::testing
