/*
 * Opens a main window on a session in a temporary folder, puts the reference room into its new
 * project and offers an edit to repeat on it.
 */
#pragma once
// A shown main window of 1600 × 1000 over the reference bathroom, for the window benchmarks.

#include <memory>
#include <string>

#include <QApplication>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "fixtures/reference_bathroom.h"
#include "temp_folder.h"
#include "ui/window/main_window.h"
#include "ui/workspace/workspace.h"

struct BathWindow {
    // Destruction runs in reverse order: the window goes before the session it was built on, and
    // the session before its folder.
    TempFolder folder;
    qor::desktop::Session session{qor::desktop::testSessionConfig(folder)};
    std::unique_ptr<qor::ui::MainWindow> window;

    BathWindow()
    {
        using namespace fixtures::bathroom;
        window = std::make_unique<qor::ui::MainWindow>(session);
        window->newProject("Ванная");
        session.catalog = bathCatalog();
        // Reads the session's catalogue, so that is assigned first.
        session.project.rooms = {bathRoom(session.catalog)};
        window->workspace->reset();
        window->resize(1600, 1000);
        window->show();
        // Handles events already pending from show() here, rather than in a caller's timed loop.
        QApplication::processEvents();
    }
    /// One undoable edit: the room renamed with the number.
    void rename(int i)
    {
        const std::string room = session.project.rooms.front().id;
        window->workspace->run(qor::cmd::api::Call{"room.edit", {{"room", room}, {"name", "Ванная " + std::to_string(i)}}},
                               {}, false);
    }
};
