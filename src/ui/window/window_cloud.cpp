// The room tour entry of the main window: the sign-in first, then the one room tour window.

#include "desktop/session/session.h"
#include "ui/cloud/account_service.h"
#include "ui/cloud/room_tour_window.h"
#include "ui/cloud/sign_in_dialog.h"
#include "ui/window/main_window.h"

namespace qor::ui {

namespace {

bool signedIn()
{
    QUrl url;
    QByteArray header;
    const AccountService* account = AccountService::instance();
    return account && account->authorize(url, header);
}

}  // namespace

void MainWindow::openRoomTour()
{
    if (!session.projectOpen) return;
    if (!signedIn()) askSignIn(this);
    if (!signedIn()) return;
    if (!roomTourWindow) roomTourWindow = new RoomTourWindow(workspace, this);
    roomTourWindow->refreshRooms();
    roomTourWindow->show();
    roomTourWindow->raise();
    roomTourWindow->activateWindow();
}

}  // namespace qor::ui
