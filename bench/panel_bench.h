#pragma once
// A shown property panel over a session whose project the benchmark case fills.

#include <memory>

#include <QApplication>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "temp_folder.h"
#include "ui/properties/property_panel.h"
#include "ui/workspace/workspace.h"

namespace qor::bench {

struct Panel {
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    ui::Workspace ws{session, nullptr};
    std::unique_ptr<ui::Inspector> panel;

    Panel() { session.newProject("Проверка", 2700); }
    void open()
    {
        panel = std::make_unique<ui::Inspector>(&ws, nullptr);
        panel->resize(360, 800);
        panel->show();
        QApplication::processEvents();
    }
    void rebuild()
    {
        panel->rebuild();
        QApplication::processEvents();  // the old page is deleted on the next turn
    }
};

}  // namespace qor::bench
