#pragma once
// A main window over a test session, with its file chooser answered by the test and its settings
// emptied first.

#include <cstdlib>
#include <initializer_list>
#include <iostream>
#include <memory>
#include <string>

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QSettings>
#include <QString>

#include <gtest/gtest.h>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "model/room.h"
#include "temp_folder.h"
#include "ui/kit/theme.h"
#include "ui/window/main_window.h"
#include "ui/workspace/workspace.h"

namespace qor::ui::testing {

/// The window sizes the forms are checked at: a laptop's screen and the window's smallest.
inline const QSize kFormWindowSizes[] = {QSize(1440, 900), QSize(960, 540)};

class WindowTest : public ::testing::Test {
protected:
    WindowTest() { QSettings().clear(); }

    /// A few turns of the event loop: what a key or a click posted has been handled.
    static void processPending()
    {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    /// Grabs the window into the pictures' folder, when one is named, under the name, size and theme.
    void shot(const char* name, QSize size) const
    {
        const char* dir = std::getenv("QOR_SHOT_DIR");
        if (!dir) return;
        const QString path = QStringLiteral("%1/%2-%3-%4.png")
                                 .arg(QString::fromUtf8(dir), QString::fromUtf8(name), QString::number(size.width()),
                                      Theme::instance().isDark() ? QStringLiteral("dark") : QStringLiteral("light"));
        window->grab().save(path);
        std::cout << "screenshot: " << path.toStdString() << '\n';
    }
    /// A key pressed and released on the widget with the focus.
    static void key(int code, const QString& text = QString())
    {
        QKeyEvent down(QEvent::KeyPress, code, Qt::NoModifier, text);
        QApplication::sendEvent(QApplication::focusWidget(), &down);
        QKeyEvent up(QEvent::KeyRelease, code, Qt::NoModifier, text);
        QApplication::sendEvent(QApplication::focusWidget(), &up);
    }

    /// Builds the window; settings written before this are what it starts from.
    MainWindow& make()
    {
        window = std::make_unique<MainWindow>(session);
        window->chooseFile = [this](bool save, const QString& caption, const QString& proposed, const QString&) {
            asked.push_back({save, caption, proposed});
            return answer;
        };
        window->resize(1400, 900);
        window->show();
        return *window;
    }
    /// An open project with one room, shown in the work area.
    void openRoom(const char* name = "Ванная")
    {
        window->newProject(QString::fromUtf8(name));
        session.project.rooms.push_back(model::rectRoom("A", 2000, 1500, 2700));
        window->workspace->reset();
    }
    /// A door "d" 800 × 2 100 mm on the first wall of the first room, 500 mm from its start.
    void addDoor()
    {
        model::Opening door;
        door.id = "d";
        door.kind = model::OpeningKind::Door;
        door.wall = 0;
        door.x = 500;
        door.w = 800;
        door.h = 2100;
        session.project.rooms.at(0).openings = {door};
        window->workspace->reset();
    }
    /// 600 × 300 mm tiles «Керамогранит <id>» in the catalogue, each id with its colour.
    void addTiles(std::initializer_list<std::pair<const char*, const char*>> tiles)
    {
        for (const auto& [id, colour] : tiles) {
            model::Sku sku;
            sku.id = id;
            sku.name = std::string("Керамогранит ") + id;
            sku.size = {600, 300};
            sku.color = colour;
            session.catalog.skus[id] = sku;
        }
    }
    /// One undoable edit through the workspace.
    void edit(const char* roomName = "Кухня")
    {
        const std::string room = session.project.rooms.at(0).id;
        ASSERT_TRUE(window->workspace->run(cmd::api::Call{"room.edit", {{"room", room}, {"name", roomName}}},
                                           QString::fromUtf8(roomName), true)
                        .ok);
    }
    /// Whether the screen holds a window of the size: the default offscreen screen is 800 × 600, the
    /// wide_screen_window test runs the window's layout tests on a wider one.
    static bool screenHolds(QSize size)
    {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen && screen->size().width() >= size.width() && screen->size().height() >= size.height();
    }
    QString file(const char* name) const { return QString::fromStdString(folder.file(name)); }

    struct Asked {
        bool save;
        QString caption;
        QString proposed;
    };
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder, true)};
    std::unique_ptr<MainWindow> window;
    std::vector<Asked> asked;
    QString answer;  ///< what the file chooser answers
};

}  // namespace qor::ui::testing
