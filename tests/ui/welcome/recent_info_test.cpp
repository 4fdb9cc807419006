/*
 * Checks the summary kept for a recent project, from its settings key to the texts and thumbnail
 * made from it. writeRecentInfo takes the name, client, size and room outlines from an open
 * session and stores them as one map under recentInfoKey of the path; readRecentInfo turns that
 * map back into an optional value. The formatting functions are called directly with fixed input,
 * and the current time is passed in, so the date texts do not depend on the clock.
 */
#include <QImage>
#include <QSettings>

#include <gtest/gtest.h>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "model/catalog.h"
#include "temp_folder.h"
#include "ui/settings_read.h"
#include "ui/welcome/recent_info.h"

namespace qor::ui::testing {
namespace {

TEST(RecentInfo, KeysAreTheSha1OfTheUtf8Path)
{
    EXPECT_EQ(recentInfoKey("/home/user/bath.qor"), "recentInfo/444a200fbd6fcff1b21af6ee55aabadfb97472b1");
    EXPECT_NE(recentInfoKey("/home/user/Bath.qor"), recentInfoKey("/home/user/bath.qor"));
    EXPECT_EQ(recentInfoKey("/дом/ванная.qor"), recentInfoKey("/дом/ванная.qor"));
    // The prefix with its slash is 11 characters and a SHA-1 in hex is 40. QSettings takes the
    // slash as a group separator, so the entries share one group.
    EXPECT_EQ(recentInfoKey("/дом/ванная.qor").size(), 11 + 40);
}

TEST(RecentInfo, TotalsDropZeroKopecksOnly)
{
    EXPECT_EQ(withoutZeroKopecks("12 345,00 ₽"), "12 345 ₽");
    EXPECT_EQ(withoutZeroKopecks("12 345,50 ₽"), "12 345,50 ₽");
    // The zeros here are not the kopecks before the currency sign, so the text stays whole; a
    // plain replacement of ",00" would damage it.
    EXPECT_EQ(withoutZeroKopecks("1,00 5 ₽"), "1,00 5 ₽");
}

TEST(RecentInfo, SizeTextsAndRoomWords)
{
    model::Project project;
    project.rooms.push_back(model::rectRoom("A", 3400, 2100, 2700));
    EXPECT_EQ(projectSizeText(project), "3,4 × 2,1 м");
    project.rooms[0] = model::rectRoom("A", 12000, 2100, 2700);
    EXPECT_EQ(projectSizeText(project), "12 × 2,1 м");
    project.rooms.push_back(model::rectRoom("B", 1000, 1500, 2700));
    project.rooms.push_back(model::rectRoom("C", 2000, 1000, 2700));
    // One room shows its sides, several show their count and total area: 12 × 2,1 + 1 × 1,5 + 2 ×
    // 1 = 28,7.
    EXPECT_EQ(projectSizeText(project), "3 помещения · 28,7 м²");
    for (int n : {1, 21, 101}) EXPECT_EQ(roomsWord(n), "помещение") << n;
    for (int n : {2, 3, 4, 22}) EXPECT_EQ(roomsWord(n), "помещения") << n;
    // Numbers ending in 11 to 14 take this form whatever their last digit, so 11 and 111 differ
    // from 21 and 101.
    for (int n : {5, 11, 12, 14, 111}) EXPECT_EQ(roomsWord(n), "помещений") << n;
}

TEST(RecentInfo, WrittenSummaryReadsBack)
{
    // Settings outlive a test, and an entry left under this path would break the first
    // expectation.
    QSettings().clear();
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    EXPECT_FALSE(readRecentInfo("/x.qor"));
    writeRecentInfo("/x.qor", session);
    EXPECT_FALSE(readRecentInfo("/x.qor")) << "nothing without an open project";
    session.newProject("Ванная", 2700);
    session.project.client.name = "Иванов";
    session.project.rooms.push_back(model::rectRoom("A", 3400, 2100, 2700));
    session.project.rooms.push_back(model::rectRoom("B", 1000, 1000, 2700));
    writeRecentInfo("/x.qor", session);
    // The entry's key in the settings file is the SHA-1 of the path, as sha1sum prints it.
    writeRecentInfo("/home/user/bath.qor", session);
    EXPECT_EQ(settingAsConfigparserReads("recentInfo", "444a200fbd6fcff1b21af6ee55aabadfb97472b1").substr(0, 10),
              "\"@Variant(") << "a stored map, quoted";
    const auto info = readRecentInfo("/x.qor");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->name, "Ванная");
    EXPECT_EQ(info->client, "Иванов");
    // 3,4 × 2,1 + 1 × 1 = 8,14, shown with one decimal.
    EXPECT_EQ(info->size, "2 помещения · 8,1 м²");
    EXPECT_TRUE(info->total.isEmpty()) << "no total for an unpriced project";
    ASSERT_EQ(info->rooms.size(), 2u);
    // The first room is 3400 wide, so the second outline must start at or beyond that x to stay
    // clear of it.
    EXPECT_GE(info->rooms[1].boundingRect().left(), 3400.0) << "rooms stand side by side";
    EXPECT_TRUE(info->touched.isValid());
    EXPECT_TRUE(recentRowText("/x.qor", info).startsWith("Ванная · Иванов\n2 помещения"));
    // A malformed entry keeps only the outlines that read.
    QVariantMap map;
    // Coordinates are stored flat as x, y pairs. The first list gives three points and its odd
    // seventh number is dropped; the second has a single point and the third is no list, so
    // neither yields an outline.
    map.insert("rooms", QVariantList{QVariantList{0, 0, 1000, 0, 1000, 1000, 7}, QVariantList{1, 2}, "x"});
    QSettings().setValue(recentInfoKey("/y.qor"), map);
    const auto broken = readRecentInfo("/y.qor");
    ASSERT_TRUE(broken);
    ASSERT_EQ(broken->rooms.size(), 1u);
    EXPECT_EQ(broken->rooms[0].size(), 3);
    EXPECT_TRUE(broken->name.isEmpty());
    EXPECT_FALSE(broken->touched.isValid());
}

TEST(RecentInfo, ThumbnailHasTheDeviceSizeAndIsEmptyWithoutExtent)
{
    const QPixmap picture = recentThumbnail({QPolygonF({{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}})}, 96, 64, 2.0);
    // 96 × 64 logical pixels at a ratio of 2 make 192 × 128 device pixels, so the pixel read at
    // 96, 64 is the middle.
    EXPECT_EQ(picture.size(), QSize(192, 128));
    if (const char* dir = std::getenv("QOR_TEST_SHOTS")) picture.save(QString::fromUtf8(dir) + "/recent-thumbnail.png");
    const QImage image = picture.toImage();
    EXPECT_GT(qAlpha(image.pixel(96, 64)), 0) << "the room is filled";
    EXPECT_EQ(qAlpha(image.pixel(2, 2)), 0) << "the margin stays clear";
    // All points lie on y = 0, so the outline has no height; the picture keeps its size but stays
    // fully transparent.
    const QImage flat = recentThumbnail({QPolygonF({{0, 0}, {3000, 0}, {1000, 0}})}, 64, 48, 1.5).toImage();
    EXPECT_EQ(flat.size(), QSize(96, 72));
    for (int y = 0; y < flat.height(); ++y)
        for (int x = 0; x < flat.width(); ++x) ASSERT_EQ(qAlpha(flat.pixel(x, y)), 0);
}

TEST(RecentInfo, RelativeDatesAcrossTheYear)
{
    const QDateTime newYear(QDate(2027, 1, 1), QTime(10, 0));
    EXPECT_EQ(relativeDateAt(QDateTime(QDate(2027, 1, 1), QTime(9, 5)), newYear), "сегодня, 09:05");
    // Days are compared by calendar date, not by elapsed hours: this is only 10 h 1 min earlier,
    // in another year, and still yesterday.
    EXPECT_EQ(relativeDateAt(QDateTime(QDate(2026, 12, 31), QTime(23, 59)), newYear), "вчера, 23:59");
    EXPECT_EQ(relativeDateAt(QDateTime(QDate(2026, 12, 30), QTime(12, 0)), newYear), "30 дек. 2026");
    // The year is left out when it matches the current one.
    EXPECT_EQ(relativeDateAt(QDateTime(QDate(2027, 5, 3), QTime(12, 0)), QDateTime(QDate(2027, 8, 1), QTime())),
              "3 мая");
    EXPECT_TRUE(relativeDateAt(QDateTime(), newYear).isEmpty());
}

}  // namespace
}  // namespace qor::ui::testing
