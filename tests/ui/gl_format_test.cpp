/*
 * Checks that installing the default OpenGL format overrides the settings the viewport depends on
 * and leaves the rest alone. The test first installs a default that differs in those settings,
 * then reads back what the call made of it.
 */
#include "viewport/gl_format.h"

#include <QSurfaceFormat>

#include <gtest/gtest.h>

namespace qor::viewport {
namespace {

TEST(DefaultGlFormat, AsksForCoreProfile33AndKeepsOtherChoices)
{
    const QSurfaceFormat saved = QSurfaceFormat::defaultFormat();
    QSurfaceFormat before;
    before.setVersion(2, 1);
    before.setProfile(QSurfaceFormat::CompatibilityProfile);
    before.setSamples(4);
    before.setSwapInterval(0);
    before.setAlphaBufferSize(8);
    QSurfaceFormat::setDefaultFormat(before);

    installDefaultGlFormat();
    const QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    // The default format is global to the process, so it is restored before the checks.
    QSurfaceFormat::setDefaultFormat(saved);

    EXPECT_EQ(format.renderableType(), QSurfaceFormat::OpenGL);
    EXPECT_EQ(format.version(), qMakePair(3, 3));
    EXPECT_EQ(format.profile(), QSurfaceFormat::CoreProfile);
    EXPECT_EQ(format.depthBufferSize(), 24);
    EXPECT_EQ(format.stencilBufferSize(), 8);
    EXPECT_EQ(format.samples(), 0);
    EXPECT_EQ(format.swapInterval(), 1);
    EXPECT_EQ(format.alphaBufferSize(), 8);  // not ours to change
}

}  // namespace
}  // namespace qor::viewport
