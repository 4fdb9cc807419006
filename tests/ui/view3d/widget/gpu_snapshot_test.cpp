// The 3D snapshot of the main window through the OpenGL view's off-screen render: on a screen of
// pixel ratio 1.5 (a child run of this program with QT_SCALE_FACTOR=1.5) a 1000 × 600 view gives a
// 1500 × 900 picture, and what the clipboard hands to another program (xclip) is a valid PNG.

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QProcess>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "temp_folder.h"
#include "ui/event_wait.h"
#include "ui/scaled_child_run.h"
#include "ui/kit/theme.h"
#include "ui/view3d/widget/gpu_window_fixture.h"
#include "ui/view3d/gpu_viewport.h"
#include "ui/window/main_window.h"
#include "ui/workspace/workspace.h"

#include <gtest/gtest.h>
#include "test_data.h"

using namespace qor;
using ui::testing::waitUntil;

namespace {

/// A program's exit code and standard output, the event loop running meanwhile (the clipboard's
/// owner is this process, which must answer the other program's request).
std::pair<int, QByteArray> runServed(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    waitUntil([&] { return process.state() == QProcess::NotRunning; }, 30000);
    return {process.exitCode(), process.readAllStandardOutput()};
}

}  // namespace

TEST(GpuSnapshotChild, DISABLED_ClipboardPictureAtRatioOneAndAHalf)
{
    ASSERT_DOUBLE_EQ(qApp->devicePixelRatio(), 1.5);
    if (!ui::Theme::instance().palette().brand.isValid()) ui::Theme::instance().apply(1);
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    const std::unique_ptr<ui::MainWindow> window = ui::testing::windowWithGpuView(session);
    auto* gpu = dynamic_cast<desktop::GpuViewport*>(window->viewport.get());
    ASSERT_NE(gpu, nullptr);
    gpu->widget()->setFixedSize(1000, 600);
    window->resize(1300, 800);
    window->show();
    ui::testing::openTemplateBath(*window, session, QStringLiteral("Снимок"));
    // The view made ready once, then the plan tab in front, from where the snapshot is taken.
    window->setTab(2);
    window->refresh3D(true);
    ASSERT_TRUE(waitUntil([&] { return gpu->view->glReady() || !gpu->isReady(); }, 60000));
    ASSERT_TRUE(gpu->isReady()) << gpu->view->glError().toStdString();
    window->setTab(0);
    QString message;
    QObject::connect(window->workspace, &ui::Workspace::message, [&](const QString& text, int) { message = text; });

    window->snapshot3D(true);
    EXPECT_EQ(window->currentTab(), 0) << "the snapshot is rendered off screen; the plan stays in front";
    const QImage copied = QApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), QSize(1500, 900));
    EXPECT_EQ(message, "Снимок 3D скопирован в буфер (1500 × 900)");
    EXPECT_NE(copied.pixel(750, 450), copied.pixel(2, 2)) << "the room, not an empty backdrop";

    // Another program reads the clipboard as image/png; pngcheck and identify hold it.
    const auto [xclip, png] = runServed("xclip", {"-o", "-selection", "clipboard", "-t", "image/png"});
    ASSERT_EQ(xclip, 0) << "xclip could not read the clipboard (run scripts/install-deps)";
    const QString file = QString::fromStdString(folder.file("clipboard.png"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(png);
    out.close();
    EXPECT_EQ(runServed("pngcheck", {file}).first, 0);
    EXPECT_EQ(runServed("identify", {"-format", "%w x %h", file}).second, "1500 x 900");
    QFile::copy(file, QString::fromStdString(shotFile("gpu-snapshot-clipboard.png")));
}

TEST(GpuSnapshot, ClipboardPictureAtRatioOneAndAHalf)
{
    ui::testing::expectPassesInChildAtScale("1.5", "GpuSnapshotChild.DISABLED_ClipboardPictureAtRatioOneAndAHalf");
}
