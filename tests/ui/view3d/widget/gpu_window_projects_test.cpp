// The main window's 3D view across projects, on a fake backend: after a new project is made or
// another opened, the view shows its loading page, draws no frame and picks nothing until the new
// project's scene is on the backend, and the backend lets the picture it kept of the room go.

#include <algorithm>

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "temp_folder.h"
#include "ui/event_wait.h"
#include "ui/kit/theme.h"
#include "ui/view3d/gpu_viewport.h"
#include "ui/view3d/widget/fake_backend.h"
#include "ui/view3d/widget/gpu_window_fixture.h"
#include "ui/window/main_window.h"
#include "ui/workspace/workspace.h"

#include <gtest/gtest.h>

using namespace qor;
using ui::testing::waitUntil;

namespace {

/// A left click without a drag at a point of the widget.
void clickAt(QWidget* widget, QPoint point)
{
    const QPointF global = widget->mapToGlobal(QPointF(point));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(point), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(point), global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

}  // namespace

TEST(GpuWindowProjects, AnotherProjectsRoomIsNeitherDrawnNorPickedUntilItsOwnSceneIsUploaded)
{
    if (!ui::Theme::instance().palette().brand.isValid()) ui::Theme::instance().apply(1);
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    auto script = std::make_shared<viewport::test::FakeScript>();
    // Every frame of the backend is red; the loading page is grey.
    script->clearColor = std::array<float, 4>{1.0F, 0.0F, 0.0F, 1.0F};
    desktop::viewportFactory() = [script](QWidget* parent) {
        return std::make_unique<desktop::GpuViewport>(parent, viewport::test::fakeFactory(script));
    };
    auto window = std::make_unique<ui::MainWindow>(session);
    desktop::viewportFactory() = nullptr;
    window->resize(1200, 800);
    window->show();
    auto* gpu = dynamic_cast<desktop::GpuViewport*>(window->viewport.get());
    ASSERT_NE(gpu, nullptr);
    // A saved bathroom to open later.
    const std::string saved = folder.file("first.qor");
    ui::testing::openTemplateBath(*window, session, QStringLiteral("Первый клиент"));
    std::string error;
    ASSERT_TRUE(session.save(saved, error)) << error;

    enum class Change { NewProject, OpenProject };
    for (const Change change : {Change::NewProject, Change::OpenProject}) {
        SCOPED_TRACE(change == Change::NewProject ? "new project" : "open project");
        ui::testing::openTemplateBath(*window, session, QStringLiteral("Второй клиент"));
        session.dirty = false;
        window->setTab(2);
        ASSERT_TRUE(waitUntil([&] { return gpu->view->shownScene() != nullptr && !gpu->view->scenePending(); }));
        const std::shared_ptr<const scene::Scene> before = gpu->view->shownScene();
        const QPoint middle(gpu->view->width() / 2, gpu->view->height() / 2);
        ASSERT_GE(gpu->view->meshIndexAt(middle), 0) << "the room lies under the middle of the view";
        // The backend's id buffer answers with a face of the room shown.
        const viewport::PickIndex& ids = gpu->view->pickIndex();
        script->pickId = 0;
        for (std::uint32_t id = 1; id < ids.entryCount() && script->pickId == 0; ++id)
            if (ids.entry(id).kind == viewport::PickKind::Surface) script->pickId = id;
        ASSERT_NE(script->pickId, 0U);

        const std::size_t callsBefore = script->calls.size();
        if (change == Change::NewProject) {
            window->newProject(QStringLiteral("Третий клиент"));
            window->setTab(2);
        } else {
            ASSERT_TRUE(window->openProjectFile(QString::fromStdString(saved)));
        }
        ASSERT_EQ(window->currentTab(), 2);
        // The new project's scene is still being built on the worker: nothing of the one before is
        // shown, drawn or picked meanwhile.
        EXPECT_EQ(gpu->view->shownScene(), nullptr);
        EXPECT_EQ(gpu->view->meshIndexAt(middle), -1);
        EXPECT_TRUE(gpu->view->nodeNameAt(middle).isEmpty());
        const QImage page = gpu->view->grabFramebuffer();
        EXPECT_EQ(page.pixelColor(4, 4), QColor(90, 92, 96)) << "the loading page";
        QSignalSpy surfaces(gpu->view, &viewport::ViewportWidget::surfacePicked);
        QSignalSpy objects(gpu->view, &viewport::ViewportWidget::objectPicked);
        clickAt(gpu->view, middle);
        EXPECT_EQ(surfaces.count() + objects.count(), 0) << "a pick of the room that went";
        const auto drawn = std::find(script->calls.begin() + static_cast<std::ptrdiff_t>(callsBefore),
                                     script->calls.end(), "render");
        EXPECT_EQ(drawn, script->calls.end()) << "a frame drawn with the scene that went";
        EXPECT_NE(std::find(script->calls.begin() + static_cast<std::ptrdiff_t>(callsBefore), script->calls.end(),
                            "forgetPicture"),
                  script->calls.end())
            << "the backend keeps its picture of the room that went for the next scene's first frame";

        // The new project's own scene comes and is drawn.
        ASSERT_TRUE(waitUntil([&] { return gpu->view->shownScene() != nullptr && !gpu->view->scenePending(); }));
        EXPECT_NE(gpu->view->shownScene(), before);
        const QImage shown = gpu->view->grabFramebuffer();
        // The backend's red frame, perhaps under a faint overlay of the selection.
        EXPECT_GT(shown.pixelColor(4, 4).red(), 200);
        EXPECT_LT(shown.pixelColor(4, 4).green(), 100);
        const auto upload = std::find(script->calls.begin() + static_cast<std::ptrdiff_t>(callsBefore),
                                      script->calls.end(), "setScene");
        const auto firstFrame = std::find(script->calls.begin() + static_cast<std::ptrdiff_t>(callsBefore),
                                          script->calls.end(), "render");
        EXPECT_LT(upload, firstFrame) << "the first frame after the change is of the new scene";
    }
}
