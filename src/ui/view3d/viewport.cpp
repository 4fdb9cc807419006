/*
 * Hands out the one ViewportFactory that all callers share and may replace.
 */
#include "ui/view3d/viewport.h"

namespace qor::desktop {

ViewportFactory& viewportFactory()
{
    static ViewportFactory factory;
    return factory;
}

}  // namespace qor::desktop
