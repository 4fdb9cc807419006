#pragma once
// A room tour window over a test session of three rooms with windows, its renderers scripted as in
// the photo tests, signed in to a local server that the test starts.

#include <memory>

#include <QSettings>

#include "ui/cloud/account_service.h"
#include "ui/cloud/room_tour_window.h"
#include "ui/http_server.h"
#include "ui/event_wait.h"
#include "ui/photo/photo_fixture.h"

namespace qor::ui::testing {

class TourTest : public PhotoTest {
protected:
    TourTest()
    {
        // A graphics card by default, as the tour's captures start on it when one is there.
        setGpuProbe({true, QStringLiteral("Radeon RX 7900/PCIe · OpenGL 4.6"), {}});
        session.project.rooms.clear();
        for (const char* name : {"Ванная", "Холл", "Кухня"}) {
            model::Room room = model::rectRoom(name, 2000, 1500, 2500);
            model::Opening window;
            window.id = std::string("w-") + name;
            window.kind = model::OpeningKind::Window;
            window.w = window.h = 600;
            window.x = 500;
            window.y = 900;
            room.openings.push_back(window);
            session.project.rooms.push_back(room);
        }
        account = std::make_unique<AccountService>(QString::fromStdString(folder.file("user")), "test");
        AccountService::setInstance(account.get());
        account->setSession(QUrl(server.base()), "secret-token");
    }
    ~TourTest() override
    {
        tour.reset();
        AccountService::setInstance(nullptr);
        setGpuProbe({false, {}, QStringLiteral("нет OpenGL 4.3")});
    }
    RoomTourWindow& makeTour()
    {
        tour = std::make_unique<RoomTourWindow>(&ws, nullptr);
        return *tour;
    }
    /// Finishes the running fake render with a picture of the width and lets the encoding land.
    void finishPanorama(int width, std::uint8_t grey = 100)
    {
        FakeRenderer* r = lastCpu();
        ASSERT_NE(r, nullptr);
        r->previews = {flatPreview(width, width / 2, grey)};
        r->finish(8);
        tour->pollCapture();
        const auto before = cpuFakes.size();
        ASSERT_TRUE(waitUntil([&] { return !tour->encoding; }, 20000));
        (void)before;
    }
    HttpServer server;
    std::unique_ptr<AccountService> account;
    std::unique_ptr<RoomTourWindow> tour;
};

}  // namespace qor::ui::testing
