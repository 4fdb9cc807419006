#include "viewport/gl_format.h"

#include <QSurfaceFormat>

namespace qor::viewport {

void installDefaultGlFormat()
{
    // Starting from the current default keeps whatever else was chosen before (colour sizes, options).
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    format.setSamples(0);
    format.setSwapInterval(1);
    QSurfaceFormat::setDefaultFormat(format);
}

}  // namespace qor::viewport
