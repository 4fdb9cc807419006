#pragma once
// A light panel over a test session with an open project of one room, and the arguments of the
// "scene.setLighting" calls it sent, read back from the ring of last actions every call leaves.

#include <cstring>
#include <string>
#include <vector>

#include <QSettings>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "model/room.h"
#include "platform/crash_state.h"
#include "ui/qt_print.h"
#include "temp_folder.h"
#include "ui/photo/light_panel.h"
#include "ui/workspace/workspace.h"

namespace qor::ui::testing {

class LightPanelTest : public ::testing::Test {
protected:
    LightPanelTest()
    {
        QSettings().clear();
        session.newProject("Свет", 2700);
        session.project.rooms.push_back(model::rectRoom("A", 2000, 1500, 2700));
    }
    ~LightPanelTest() override { QSettings().clear(); }

    LightPanel& make()
    {
        panel = std::make_unique<LightPanel>(&ws, nullptr);
        // As the main window wires it: every change of the document is shown again.
        QObject::connect(&ws, &Workspace::documentChanged, panel.get(), &LightPanel::refresh);
        mark();
        return *panel;
    }
    /// Forgets the calls so far.
    void mark() { start = platform::detail::crashState().next; }
    /// The arguments of every lighting call since the mark, oldest first.
    std::vector<nlohmann::json> calls() const
    {
        auto& state = platform::detail::crashState();
        std::vector<nlohmann::json> out;
        for (std::uint64_t i = start; i != state.next; i = (i + 1) % platform::detail::kActionCount) {
            const char* found = std::strstr(state.actions[i], "scene.setLighting ");
            if (found) out.push_back(nlohmann::json::parse(found + std::strlen("scene.setLighting ")));
        }
        return out;
    }
    model::SceneLighting& lighting() { return session.project.lighting; }

    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    Workspace ws{session, nullptr};
    std::unique_ptr<LightPanel> panel;
    std::uint64_t start = 0;
};

}  // namespace qor::ui::testing
