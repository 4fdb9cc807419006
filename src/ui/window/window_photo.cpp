// The entry to the photo window: the 3D tab in front and its scene current before the photo is
// staged, and the one photo window with its camera and offer hooks.

#include <QStackedWidget>

#include "desktop/session/session.h"
#include "ui/offer/offer_view.h"
#include "ui/kit/holst_frame.h"
#include "ui/photo/frame_panel.h"
#include "ui/photo/photo_window.h"
#include "ui/tr_qt.h"
#include "ui/view3d/viewport.h"
#include "ui/window/main_window.h"

namespace qor::ui {

QRectF MainWindow::seenViewPart() const
{
    QWidget* view = viewport ? viewport->widget() : nullptr;
    if (!view || !viewStack || !viewStack->isAncestorOf(view) || view->width() < 2 || view->height() < 2)
        return QRectF();
    const QRect open = viewStack->rect().marginsRemoved(holst->occlusion());
    const QRect seen = QRect(view->mapTo(viewStack, QPoint()), view->size()) & open;
    if (seen.isEmpty()) return QRectF();
    const QPoint at = view->mapFrom(viewStack, seen.topLeft());
    return QRectF(double(at.x()) / view->width(), double(at.y()) / view->height(), double(seen.width()) / view->width(),
                  double(seen.height()) / view->height());
}

PhotoWindow* MainWindow::openPhoto()
{
    if (!session.projectOpen) return nullptr;
    if (currentTab() != 2) setTab(2);
    refresh3D(true);
    if (!photoWindow) {
        const auto camera = [this](double* eye, double* target, double& fov, double& aspect) {
            desktop::ViewPoint e, t;
            if (!viewport || !viewport->camera(e, t, fov, aspect)) return false;
            eye[0] = e.x, eye[1] = e.y, eye[2] = e.z;
            target[0] = t.x, target[1] = t.y, target[2] = t.z;
            return true;
        };
        photoWindow = new PhotoWindow(workspace, camera, this);
        photoWindow->setAttribute(Qt::WA_DeleteOnClose);
        photoWindow->viewPart = [this] { return seenViewPart(); };
        photoWindow->frameSource = [this](viewport::FrameSettings& frame) {
            if (!framePanel) return false;
            frame = framePanel->settings();
            return frame.enabled;
        };
        // The offer is wherever the window holds its offer view.
        connect(photoWindow, &PhotoWindow::toOffer, this, [this](const QImage& image) {
            if (auto* offer = findChild<OfferView*>()) offer->addFrame(image, trq("Фото"));
        });
        // The photo's render takes the processor cores or the graphics device the 3D view's
        // refinement would wait for on the window's thread: the view keeps its last frame until
        // the run ends.
        connect(photoWindow, &PhotoWindow::runningChanged, this, [this](bool running) {
            if (viewport) viewport->holdRefinement(running);
        });
    }
    photoWindow->show();
    photoWindow->raise();
    photoWindow->activateWindow();
    return photoWindow;
}

}  // namespace qor::ui
