// The main window with the OpenGL 3D view from the factory, as the program makes it: the template
// bathroom on the 3D tab, a product selected, the picture kept beside the test results.

#include <QApplication>
#include <QDir>
#include <QMouseEvent>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "temp_folder.h"
#include "ui/event_wait.h"
#include "ui/kit/theme.h"
#include "ui/view3d/widget/gpu_window_fixture.h"
#include "ui/view3d/gpu_viewport.h"
#include "ui/window/main_window.h"
#include "ui/workspace/workspace.h"

#include <gtest/gtest.h>
#include "test_data.h"

using namespace qor;
using ui::testing::waitUntil;

TEST(GpuWindow, TheTemplateBathroomOnThe3DTab)
{
    if (!ui::Theme::instance().palette().brand.isValid()) ui::Theme::instance().apply(1);
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    const std::unique_ptr<ui::MainWindow> window = ui::testing::windowWithGpuView(session);
    window->resize(1400, 900);
    window->show();
    auto* gpu = dynamic_cast<desktop::GpuViewport*>(window->viewport.get());
    ASSERT_NE(gpu, nullptr);
    ui::testing::openTemplateBath(*window, session, QStringLiteral("Совмещённый санузел"));
    window->setTab(2);
    window->refresh3D(true);
    ASSERT_TRUE(waitUntil([&] { return gpu->view->glReady() || !gpu->isReady(); }, 90000));
    ASSERT_TRUE(gpu->isReady()) << gpu->view->glError().toStdString();
    ASSERT_TRUE(waitUntil([&] { return gpu->view->shownScene() != nullptr && !gpu->view->scenePending(); }, 90000));
    gpu->view->completeLoading();
    const model::Room& room = session.project.rooms.at(0);
    if (!room.objects.empty()) window->workspace->select({5, room.id, "", room.objects[0].id, -1});
    EXPECT_EQ(gpu->view->gizmo().valid, !room.objects.empty());
    const QPoint middle(gpu->view->width() / 2, gpu->view->height() / 2);
    QMouseEvent move(QEvent::MouseMove, middle, gpu->view->mapToGlobal(middle), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(gpu->view, &move);
    // A software renderer draws the frame in slices over several turns of the loop.
    ASSERT_TRUE(ui::testing::waitUntil([&] { return gpu->view->frameSettled(); }, 60000)) << "the full frame";
    const QImage picture = gpu->view->grabFramebuffer();
    EXPECT_TRUE(picture.save(QString::fromStdString(shotFile("gpu-window-bathroom.png"))));
    EXPECT_NE(picture.pixel(picture.width() / 2, picture.height() / 2), picture.pixel(4, 4));
    window->grab().save(QString::fromStdString(shotFile("gpu-window.png")));
}

// A designer closing the window and opening another: each window's 3D view makes its own context
// and shows its scene, the second after the first window and its context are gone.
TEST(GpuWindow, ASecondWindowShowsThe3DTabAfterTheFirstIsGone)
{
    if (!ui::Theme::instance().palette().brand.isValid()) ui::Theme::instance().apply(1);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        TempFolder folder;
        desktop::Session session{desktop::testSessionConfig(folder)};
        const std::unique_ptr<ui::MainWindow> window = ui::testing::windowWithGpuView(session);
        window->resize(1400, 900);
        window->show();
        auto* gpu = dynamic_cast<desktop::GpuViewport*>(window->viewport.get());
        ASSERT_NE(gpu, nullptr);
        ui::testing::openTemplateBath(*window, session, QStringLiteral("Совмещённый санузел"));
        window->setTab(2);
        ASSERT_TRUE(waitUntil([&] { return gpu->view->glReady() || !gpu->isReady(); }, 90000));
        ASSERT_TRUE(gpu->isReady()) << gpu->view->glError().toStdString();
        ASSERT_TRUE(waitUntil([&] { return gpu->view->pictureShown() && !gpu->view->scenePending(); }, 90000));
        window->setTab(0);
        ui::testing::spin(100);
        window->setTab(2);
        ui::testing::spin(300);
        const QImage picture = gpu->view->grabFramebuffer();
        EXPECT_NE(picture.pixel(picture.width() / 2, picture.height() / 2), picture.pixel(4, 4));
    }
}
