// A frame of the 3D view for the commercial offer: rendered off screen while the offer page stays in
// front, and handed to the offer view under a numbered name.

#include "desktop/session/session.h"
#include "ui/offer/offer_view.h"
#include "ui/tr_qt.h"
#include "ui/views/sheets_view.h"
#include "ui/window/main_window.h"

namespace qor::ui {

void MainWindow::grab3DFrame()
{
    if (!session.projectOpen || !viewport) return;
    const QImage image = grab3DImage();
    const int count = static_cast<int>(session.offerShots.size());
    const QString name = count == 0 ? trq("Вид 3D") : trQ("Вид 3D %1", count + 1);
    // A null picture goes on too: the offer view says the 3D view is not ready.
    if (sheetsView && sheetsView->offerView()) sheetsView->offerView()->addFrame(image, name);
}

}  // namespace qor::ui
