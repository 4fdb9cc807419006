// The entry to the photo window: the 3D tab in front and its scene current before the photo is
// staged.

#include "desktop/session/session.h"
#include "ui/window/main_window.h"

namespace qor::ui {

void MainWindow::openPhoto()
{
    if (!session.projectOpen) return;
    if (currentTab() != 2) setTab(2);
    refresh3D(true);
    // The photo window itself, with its camera, frame and offer hooks, opens here once it is built.
}

}  // namespace qor::ui
