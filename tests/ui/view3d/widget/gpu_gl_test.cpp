// The 3D view as the user sees it, written as PNG beside the test results and read back by pngcheck
// and ImageMagick: the reference bathroom on the real backend with a selected cabinet (its gizmo)
// and the seam grid, the placeholder page after a start that failed, and the real view on a driver
// below OpenGL 3.3 core.

#include <set>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStackedLayout>

#include "ui/scaled_child_run.h"
#include "ui/view3d/widget/gpu_fixture.h"
#include "test_data.h"

using namespace qor;
using namespace qor::viewport;
using namespace qor::viewport::test;
using ui::testing::waitUntil;

namespace {

// Saves the grab into the screenshot folder; pngcheck passes and identify reports the widget's size.
void checkPng(const QImage& picture, QSize size, const QString& name)
{
    const QString path = QString::fromStdString(shotFile(name.toStdString()));
    ASSERT_TRUE(picture.save(path));
    EXPECT_EQ(QProcess::execute(QStringLiteral("pngcheck"), {QStringLiteral("-q"), path}), 0) << name.toStdString();
    QProcess identify;
    identify.start(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%wx%h"), path});
    ASSERT_TRUE(identify.waitForFinished(20000));
    EXPECT_EQ(identify.readAllStandardOutput().toStdString(),
              std::to_string(size.width()) + "x" + std::to_string(size.height()));
}

// How many distinct grey levels a coarse grid of the picture shows: a black or flat frame shows one.
int greyLevels(const QImage& image)
{
    std::set<int> levels;
    for (int y = 0; y < image.height(); y += 16)
        for (int x = 0; x < image.width(); x += 16) levels.insert(qGray(image.pixel(x, y)) / 8);
    return static_cast<int>(levels.size());
}

using GpuPictures = GpuFixture;

}  // namespace

TEST_F(GpuPictures, TheBathroomWithASelectedCabinetAndTheSeamGrid)
{
    gpu = std::make_unique<desktop::GpuViewport>(nullptr);
    view = gpu->view;
    gpu->widget()->resize(800, 500);
    gpu->widget()->show();
    ASSERT_TRUE(waitUntil([&] { return view->glReady() || !view->glError().isEmpty(); }));
    ASSERT_TRUE(view->glReady()) << view->glError().toStdString();
    gpu->setWorkspace(&ws);
    gpu->setSeamGrid(true);
    showProject();
    view->completeLoading();
    gpu->setViewPreset(0);
    ui::testing::spin(600);
    ws.select({5, "bath", "", "cab", -1});
    ASSERT_TRUE(view->gizmo().valid);
    EXPECT_FALSE(view->seamLines().empty());
    // A software renderer draws the frame in slices over several turns of the loop.
    ASSERT_TRUE(waitUntil([&] { return view->frameSettled(); }, 60000)) << "the full frame";
    // The OpenGL page reads its own frame back; a grab of the container could show an older one.
    const QImage picture = view->grabFramebuffer();
    EXPECT_GT(greyLevels(picture), 8) << "no black or flat frame";
    checkPng(picture, view->size(), QStringLiteral("gpu-view-bathroom.png"));
}

TEST_F(GpuPictures, ThePlaceholderAfterAFailedStart)
{
    script->initializeOk = false;
    script->initializeError = "GL_VERSION 2.1: нужен OpenGL 3.3";
    make();
    gpu->widget()->resize(800, 500);
    ASSERT_TRUE(waitUntil([&] { return gpu->stack->currentIndex() == 1; }));
    gpu->setScene(sceneOf(session.project, session.catalog));
    ui::testing::spin(100);
    checkPng(gpu->widget()->grab().toImage(), gpu->widget()->size(), QStringLiteral("gpu-view-placeholder.png"));
}

// A driver that gives no OpenGL 3.3 core context (older integrated graphics, indirect GLX, some
// virtual machines; here Mesa told to give 2.1): the real view's first paint, its start and its
// snapshot end nothing; its page says why, with the version the driver gave, and the view goes on
// taking scenes.
TEST_F(GpuPictures, DISABLED_TheFailurePageOnADriverBelowOpenGl33)
{
    gpu = std::make_unique<desktop::GpuViewport>(nullptr);
    view = gpu->view;
    gpu->setWorkspace(&ws);
    gpu->setProject(session.project);
    gpu->setScene(sceneOf(session.project, session.catalog));
    gpu->widget()->resize(800, 500);
    gpu->widget()->show();
    ASSERT_TRUE(waitUntil([&] { return gpu->stack->currentIndex() == 1; }, 60000)) << "the failure page";
    EXPECT_FALSE(view->glReady());
    EXPECT_TRUE(view->glError().contains(QStringLiteral("2.1"))) << view->glError().toStdString();
    // The driver's reason, its advice said once.
    const QString description = gpu->placeholder->descriptionLabel->text();
    EXPECT_TRUE(description.contains(QStringLiteral("Для 3D нужен OpenGL 3.3 (драйвер даёт 2.1)"))) << description.toStdString();
    EXPECT_EQ(description.count(QStringLiteral("Обновите драйвер видеокарты.")), 1) << description.toStdString();
    EXPECT_TRUE(view->snapshot(QSize(320, 200)).isNull());
    gpu->setScene(sceneOf(session.project, session.catalog));
    gpu->widget()->resize(640, 400);
    ui::testing::spin(100);
    EXPECT_EQ(gpu->stack->currentIndex(), 1);
    checkPng(gpu->widget()->grab().toImage(), gpu->widget()->size(), QStringLiteral("gpu-view-below-gl33.png"));
}

TEST(GpuOldDriver, TheViewOnADriverBelowOpenGl33ShowsWhyAndEndsNothing)
{
    // The driver reads the override when the process opens its display: a child process of its own.
    ui::testing::expectPassesInChildWith("MESA_GL_VERSION_OVERRIDE", "2.1",
                                         "GpuPictures.DISABLED_TheFailurePageOnADriverBelowOpenGl33");
}
