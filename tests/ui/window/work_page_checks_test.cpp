// Independent checks of what the work page writes: the pin settings and the palette's recent list as
// python's configparser reads them, and a tile swatch saved as PNG as pngcheck and ImageMagick's identify read it.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QToolButton>

#include "model/sku.h"
#include "ui/settings_read.h"
#include "ui/thumbs/tile_swatch.h"
#include "window_fixture.h"

namespace qor::ui::testing {
namespace {

// What `command` prints to standard output; empty when it does not finish with 0.
std::string run(const QString& command, const QStringList& arguments)
{
    QProcess process;
    process.start(command, arguments);
    if (!process.waitForFinished(20000) || process.exitCode() != 0) return {};
    return process.readAllStandardOutput().trimmed().toStdString();
}

// The "holst" keys of the settings file as configparser reads them: "pinLeft=…;pinRight=…".
std::string pinsRead()
{
    return "pinLeft=" + settingAsConfigparserReads("holst", "pinLeft") +
           ";pinRight=" + settingAsConfigparserReads("holst", "pinRight");
}

TEST_F(WindowTest, PinSettingsAsConfigparserReadsThem)
{
    MainWindow& w = make();
    EXPECT_EQ(pinsRead(), "pinLeft=true;pinRight=-") << "the right pin is written only by the pin commands";
    w.panelPinToggle->click();
    EXPECT_EQ(pinsRead(), "pinLeft=false;pinRight=-");
    w.setPinnedSetting(HolstFrame::Side::Right, false);
    EXPECT_EQ(pinsRead(), "pinLeft=false;pinRight=false");
}

// The palette's recent list as configparser reads it: at most five ids, newest first, never a
// command of the selection ("ctx:").
TEST_F(WindowTest, RecentPaletteEntriesAsConfigparserReadsThem)
{
    make();
    for (const char* id : {"action:a", "room:r1", "ctx:del", "action:b", "tool:plan.setHeight", "action:a", "room:r2",
                           "action:c"})
        rememberPaletteEntry(QString::fromLatin1(id));
    EXPECT_EQ(settingAsConfigparserReads("palette", "recent"),
              "action:c, room:r2, action:a, tool:plan.setHeight, action:b");
}

TEST(TileSwatchFile, A32PixelSwatchAtRatio2IsAValid64PixelPng)
{
    model::Sku sku;
    sku.id = "png-check";
    sku.color = "#3A7D44";
    const QImage image = tileSwatch(nullptr, sku, 32, 2.0, false).toImage();
    const QString file = QDir::temp().filePath(QStringLiteral("qor-swatch-check.png"));
    ASSERT_TRUE(image.save(file, "PNG"));
    EXPECT_NE(run(QStringLiteral("pngcheck"), {file}), "");
    EXPECT_EQ(run(QStringLiteral("identify"), {"-format", "%w x %h", file}), "64 x 64");
    QFile::remove(file);
}

}  // namespace
}  // namespace qor::ui::testing
