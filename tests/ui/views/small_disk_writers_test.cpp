// Every writer of a file the user gets, run on a file system that is full and on one that is
// read-only: it reports false with the Russian cause and the file's name, leaves no file where there
// was none and the earlier export byte for byte where there was one. The small file system is a tmpfs mounted in a private mount namespace of a child
// run of this program, so nothing of it is seen outside; where the machine allows no such
// namespace the test is skipped with the reason.
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QImage>
#include <QProcess>

#include "desktop/session/user_prices.h"
#include "geom/polygon.h"
#include "layout/custom_pattern.h"
#include "model/salon_profile.h"
#include "offer/estimate_xlsx.h"
#include "pathtrace/exr_writer.h"
#include "scene/build/scene.h"
#include "scene/export/glb_export.h"
#include "ui/offer/offer_render.h"
#include "ui/photo/photo_window.h"
#include "ui/views/sheets_view.h"
#include "views_fixture.h"

namespace qor::ui::testing {
namespace {

namespace fs = std::filesystem;

// Carries the mount folder from the parent test to its child. The child tests stop at once when it
// is not set, so that they never mount anything on a direct run.
constexpr const char* kSmallDiskFolder = "QOR_SMALL_DISK_FOLDER";
// Google Test leaves out tests with the DISABLED_ prefix unless told otherwise, which keeps them
// out of ordinary runs. The pattern must go on matching the fixture's name and that prefix, or the
// child finds no tests to run.
constexpr const char* kSmallDiskTests = "SmallDiskWriters.DISABLED_*";

/// One writer of a user's file: where it writes inside the folder, and the call.
struct SmallDiskWriter {
    const char* name;
    std::string file;  ///< relative to the small disk
    // Returns true once the file is written, otherwise false with the reason in error. It is
    // called repeatedly for the same path, so it must be able to replace its own earlier file.
    std::function<bool(const std::string& path, std::string& error)> write;
};

/// The files under the folder with their bytes.
std::map<std::string, std::string> smallDiskFiles(const std::string& folder)
{
    std::map<std::string, std::string> files;
    // The walk goes into subfolders because the own pattern is written below a library folder.
    // Only regular files are recorded, so an empty folder left behind does not count as a
    // difference.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = TempFolder::read(entry.path().string());
    return files;
}

/// Takes every free byte of the file system of the folder; the filler's name is returned.
std::string fillSmallDisk(const std::string& folder)
{
    const std::string filler = folder + "/filler";
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const std::string chunk(64 * 1024, 'f');
    // A short write still counts as progress, so the last partial piece is used too. The loop ends
    // when a write takes nothing or fails, and does not start if the file could not be opened.
    while (fd >= 0 && ::write(fd, chunk.data(), chunk.size()) > 0) {
    }
    ::close(fd);
    return filler;
}

class SmallDiskWriters : public ViewsFixture {
protected:
    // Kept in the fixture because the sheet writers reach it through this each time they run. The
    // tests reset it after their last write.
    std::unique_ptr<SheetsView> sheetsView;

    // Builds the shared session state and the list of writers, once per test and after the disk is
    // mounted. The returned calls hold copies of the sample data but use the fixture's session and
    // view, so they must not outlive the fixture.
    std::vector<SmallDiskWriter> writers(const std::string& disk)
    {
        openRooms(1);
        sheetsView = std::make_unique<SheetsView>(&ws, nullptr);
        // The pattern writer gets no path of its own, so the library has to be pointed at the
        // small disk for its file to land there.
        session.libraryDir = disk + "/library";
        offer::Offer offer;
        offer.pages.resize(1);
        offer.pages[0].items.push_back(offer::TextItem{.x = 10, .y = 20, .text = "Коммерческое предложение"});
        QImage photo(64, 48, QImage::Format_RGB32);
        photo.fill(Qt::darkCyan);
        // Three channels for each of 8 × 8 pixels make 192 values.
        const std::vector<float> linear(3 * 8 * 8, 0.5F);
        const std::vector<layout::DrawnTile> tiles{{0, geom::rect(0, 0, 200, 100)}};
        geom::Vec2 a;
        geom::Vec2 b;
        // Fills a and b, which the next call needs as the bounds of the pattern.
        layout::editorPiecesBounds(tiles, 2.0, 0.0, 0.0, a, b);
        const layout::Pattern pattern = layout::buildCustomPattern("Салонная", 2.0, a, b, tiles, {}, {});
        // Adapts a writer with Qt strings to the common signature and hands its error text back.
        // The inner lambda takes the call by copy, since the reference parameter is gone by the
        // time the writer runs.
        const auto qt = [](const std::function<bool(const QString&, QString&)>& call) {
            return [call](const std::string& path, std::string& error) {
                QString text;
                const bool ok = call(QString::fromStdString(path), text);
                error = text.toStdString();
                return ok;
            };
        };
        return {
            {"offer PDF", "offer.pdf",
             qt([offer](const QString& path, QString& error) { return writeOfferPdf(offer, path, "КП", error); })},
            {"sheets PDF", "листы.pdf", qt([this](const QString& path, QString& error) { return sheetsView->writePdf(path, error); })},
            {"sheet SVG", "лист.svg", qt([this](const QString& path, QString& error) { return sheetsView->writeSvg(path, error); })},
            {"workbook", "смета.xlsx",
             [this](const std::string& path, std::string& error) {
                 return writeEstimateXlsx(path, session.project, session.catalog, session.estimate(), error,
                                          {"Смета", "01.02.2025", "Салон"});
             }},
            {"photo PNG", "фото.png",
             qt([photo](const QString& path, QString& error) { return writePhotoFile(photo, path, "PNG", -1, &error); })},
            {"photo JPEG", "фото.jpg",
             qt([photo](const QString& path, QString& error) { return writePhotoFile(photo, path, "JPG", 95, &error); })},
            {"photo 16-bit PNG", "печать.png",
             qt([photo](const QString& path, QString& error) {
                 // RGBX64 holds 16 bits per channel, so this entry takes the writer through the
                 // deeper format, unlike the plain PNG above.
                 return writePhotoFile(photo.convertToFormat(QImage::Format_RGBX64), path, "PNG", -1, &error);
             })},
            {"photo EXR", "фото.exr",
             [linear](const std::string& path, std::string& error) { return pathtrace::writeExr(path, linear, 8, 8, error); }},
            {"GLB", "сцена.glb",
             [](const std::string& path, std::string& error) { return scene::writeGlb(scene::Scene{}, path, error, nullptr); }},
            {"Blender hand-off", "blender.glb",
             [](const std::string& path, std::string& error) {
                 std::string script;
                 return scene::writeBlenderScene(scene::Scene{}, scene::BlenderShot{}, path, script, error);
             }},
            {"own pattern", "library",
             [this, pattern](const std::string&, std::string& error) { return session.saveSalonPattern(pattern, error); }},
            {"salon profile", "salon_profile.json",
             [](const std::string& path, std::string& error) {
                 model::SalonProfile profile;
                 profile.name = "Салон Плитка";
                 return model::writeSalonProfileFile(path, profile, error);
             }},
            {"own prices", "prices.json",
             [](const std::string& path, std::string& error) {
                 desktop::UserPrices prices;
                 prices.set("kerama|b-2", {99900, 0});
                 return prices.write(path, error);
             }},
            {"project file", "проект.qor",
             [this](const std::string& path, std::string& error) { return session.save(path, error); }},
            {"project file saved in place", "на месте.qor",
             [this](const std::string& path, std::string& error) {
                 // Saving in place takes no path, so the session must be told its current file
                 // first.
                 session.filePath = path;
                 return session.saveToCurrentFile(error);
             }},
            {"project file saved in the background", "в фоне.qor",
             [this](const std::string& path, std::string& error) {
                 session.filePath = path;
                 // The save is started and its result collected in one call, so a failure at
                 // either step comes back as false. Text left in error counts as a failure as
                 // well, even if both steps report success.
                 return session.startSaveToFile(error) && session.takeSaveResult(error, true) && error.empty();
             }},
        };
    }

    /// One writer on a full disk, first with no file of its own there, then over an export of its own
    /// made while the disk had room.
    void checkOnFullDisk(const std::string& disk, const SmallDiskWriter& writer)
    {
        // Adds the writer's name to each failure below, as all writers share these checks.
        SCOPED_TRACE(writer.name);
        const std::string path = disk + "/" + writer.file;
        std::error_code ignored;
        // Each writer starts on an emptied disk, so the files of the one before it take no space
        // and do not show up in the comparisons.
        for (const fs::directory_entry& entry : fs::directory_iterator(disk)) fs::remove_all(entry.path(), ignored);

        std::string filler = fillSmallDisk(disk);
        // The snapshot includes the filler, so the comparison after the failed write expects
        // exactly that one file with its bytes unchanged.
        const std::map<std::string, std::string> full = smallDiskFiles(disk);
        std::string error;
        EXPECT_FALSE(writer.write(path, error));
        expectRussianReason(error, disk, "Нет места на диске");
        EXPECT_EQ(smallDiskFiles(disk), full) << "a file was left where there was none";

        // Removing the filler gives the room back for the one write that has to succeed.
        fs::remove(filler);
        // A failed assertion leaves only this helper, so the caller's loop goes on to the next
        // writer.
        ASSERT_TRUE(writer.write(path, error)) << error;
        const std::map<std::string, std::string> written = smallDiskFiles(disk);
        // Without a file here the second half would compare nothing and prove nothing about an
        // earlier export.
        ASSERT_FALSE(written.empty());

        // The disk is filled again around the finished export, so replacing it finds no room for
        // new data.
        filler = fillSmallDisk(disk);
        const std::map<std::string, std::string> before = smallDiskFiles(disk);
        EXPECT_FALSE(writer.write(path, error));
        expectRussianReason(error, disk, "Нет места на диске");
        EXPECT_EQ(smallDiskFiles(disk), before) << "the earlier export was changed";
        fs::remove(filler);
    }

    // Checks that the text gives the expected cause, names a file on the small disk in « » quotes
    // and carries none of the listed English words.
    static void expectRussianReason(const std::string& error, const std::string& disk, const std::string& cause)
    {
        EXPECT_NE(error.find(cause), std::string::npos) << error;
        EXPECT_NE(error.find("«" + disk + "/"), std::string::npos) << "the file is not named: " << error;
        std::string words = error;
        // The folder's path is cut out first, since its own name contains "disk" and would trip
        // the search for English words. Each pass shortens the text, so the loop ends as long as
        // the path is not empty.
        for (std::size_t at = words.find(disk); at != std::string::npos; at = words.find(disk)) words.erase(at, disk.size());
        for (const char* english : {"disk", "error", "Read-only", "space", "database"})
            EXPECT_EQ(words.find(english), std::string::npos) << "the system's text passed through: " << error;
    }
};

// Run in the child only, over the small file system the child mounts.
TEST_F(SmallDiskWriters, DISABLED_EveryWriterOnAFullDisk)
{
    const char* folder = std::getenv(kSmallDiskFolder);
    ASSERT_NE(folder, nullptr) << "runs only as the child of EveryWriterFailsWholeOnAFullDisk";
    const std::string disk = folder;
    // Four megabytes hold each single export but are quickly filled. Mounting needs the rights
    // that the parent's unshare call gives the child.
    ASSERT_EQ(::mount("tmpfs", disk.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=4m"), 0) << std::strerror(errno);
    for (const SmallDiskWriter& writer : writers(disk)) checkOnFullDisk(disk, writer);
    sheetsView.reset();
}

// Run in the child only: every writer's file is made while the disk takes writes, then the disk is
// made read-only and every writer tried again.
TEST_F(SmallDiskWriters, DISABLED_EveryWriterOnAReadOnlyDisk)
{
    const char* folder = std::getenv(kSmallDiskFolder);
    ASSERT_NE(folder, nullptr) << "runs only as the child of EveryWriterFailsWholeOnAFullDisk";
    const std::string disk = folder;
    ASSERT_EQ(::mount("tmpfs", disk.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=4m"), 0) << std::strerror(errno);
    // The same list serves both rounds, so the second one runs with the session and library that
    // made the files.
    const std::vector<SmallDiskWriter> all = writers(disk);
    std::string error;
    // Each file must exist before the disk is locked; otherwise the second round would not test an
    // attempt to overwrite, so a failure ends the test here.
    for (const SmallDiskWriter& writer : all) ASSERT_TRUE(writer.write(disk + "/" + writer.file, error)) << error;
    // The remount changes only the flags of the mounted disk and keeps its files, so they can
    // still be read for the snapshot.
    ASSERT_EQ(::mount("tmpfs", disk.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr), 0)
        << std::strerror(errno);
    const std::map<std::string, std::string> before = smallDiskFiles(disk);
    for (const SmallDiskWriter& writer : all) {
        SCOPED_TRACE(writer.name);
        EXPECT_FALSE(writer.write(disk + "/" + writer.file, error));
        expectRussianReason(error, disk, "Диск только для чтения");
    }
    // Compared once after all writers have run, so a change by one of them shows here without its
    // name.
    EXPECT_EQ(smallDiskFiles(disk), before);
    sheetsView.reset();
}

TEST(SmallDisk, EveryWriterFailsWholeOnAFullDisk)
{
    TempFolder mountPoint("qor_small_disk_");
    // The new user namespace with the caller mapped to root gives the child the right to mount,
    // and the new mount namespace keeps its mounts to itself.
    const QStringList isolate = {QStringLiteral("--user"), QStringLiteral("--map-root-user"), QStringLiteral("--mount")};
    QProcess probe;
    probe.setProcessChannelMode(QProcess::MergedChannels);
    // A harmless command is run in such a namespace first, so that a machine which refuses it
    // leads to a skip and not to a failure of the real run.
    probe.start(QStringLiteral("unshare"), isolate + QStringList{QStringLiteral("true")});
    // The first condition also covers unshare not being installed or hanging for 30 seconds. The
    // skip text then carries both the program's output and Qt's own error text.
    if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        GTEST_SKIP() << "this machine allows no private mount namespace (unshare --user --mount): "
                     << probe.readAll().toStdString() << probe.errorString().toStdString();

    QProcess child;
    // The child keeps the whole environment of this run and gets one variable more.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kSmallDiskFolder), QString::fromStdString(mountPoint.path()));
    child.setProcessEnvironment(env);
    // The child's test report goes straight to this program's output, so a failing writer can be
    // read there.
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    // The child is this same program, limited by the filter to the tests that need the mount.
    child.start(QStringLiteral("unshare"), isolate + QStringList{QCoreApplication::applicationFilePath(),
                                                                 QStringLiteral("--gtest_also_run_disabled_tests"),
                                                                 QStringLiteral("--gtest_filter=") + kSmallDiskTests});
    // Both child tests together have five minutes.
    ASSERT_TRUE(child.waitForFinished(300000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    // Google Test ends with a nonzero code when a test fails, which is how a failure in the child
    // reaches this test.
    EXPECT_EQ(child.exitCode(), 0);
    // The child mounted its disk over this very folder, yet from here the folder must still look
    // empty.
    EXPECT_TRUE(fs::is_empty(mountPoint.path())) << "the small disk was seen outside its namespace";
}

}  // namespace
}  // namespace qor::ui::testing
