#pragma once
// A workspace over a test session with an open project, a log of the workspace's signals in the
// order they were emitted, and the calls it ran last as the crash report's ring keeps them.

#include <string>
#include <vector>

#include <QObject>
#include <QString>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "model/catalog.h"
#include "platform/crash_state.h"
#include "temp_folder.h"
#include "ui/workspace/workspace.h"

namespace qor::ui::testing {

// The last `count` entries of the crash report's ring without their time of day, oldest first.
inline std::vector<std::string> lastActions(std::size_t count)
{
    auto& state = platform::detail::crashState();
    std::vector<std::string> texts;
    for (std::size_t back = count; back >= 1; --back) {
        const std::size_t slot = (state.next + platform::detail::kActionCount - back) % platform::detail::kActionCount;
        texts.emplace_back(state.actions[slot] + 9);
    }
    return texts;
}


/// The tool and the JSON arguments of the last call the workspace ran.
inline std::pair<std::string, nlohmann::json> lastCall()
{
    const std::string line = lastActions(1).front();
    const std::size_t blank = line.find(' ');
    return {line.substr(0, blank), nlohmann::json::parse(line.substr(blank + 1))};
}

/// A plain 600 × 400 × 800 cabinet "cab" of kind "cabinet".
inline model::Asset cabinetAsset()
{
    model::Asset cab;
    cab.id = "cab";
    cab.name = "Шкаф";
    cab.kind = "cabinet";
    cab.size = {600, 400, 800};
    return cab;
}

/// Every signal of the workspace as a line: its name, and its arguments after a colon.
struct SignalLog {
    std::vector<std::string> lines;

    explicit SignalLog(Workspace& ws)
    {
        auto note = [this](const char* name) { return [this, name] { lines.emplace_back(name); }; };
        QObject::connect(&ws, &Workspace::documentChanged, note("document"));
        QObject::connect(&ws, &Workspace::projectChanged, note("project"));
        QObject::connect(&ws, &Workspace::brushChanged, note("brush"));
        QObject::connect(&ws, &Workspace::brushHoverChanged, note("brushHover"));
        QObject::connect(&ws, &Workspace::placingChanged, note("placing"));
        QObject::connect(&ws, &Workspace::selectionChanged, note("selection"));
        QObject::connect(&ws, &Workspace::roomChanged, note("room"));
        QObject::connect(&ws, &Workspace::toolChanged, note("tool"));
        QObject::connect(&ws, &Workspace::assistHoverChanged, note("assistHover"));
        QObject::connect(&ws, &Workspace::flaggedChanged, note("flagged"));
        QObject::connect(&ws, &Workspace::workFinished, note("workFinished"));
        QObject::connect(&ws, &Workspace::message, [this](const QString& text, int level) {
            lines.push_back("message:" + std::to_string(level) + ":" + text.toStdString());
        });
        QObject::connect(&ws, &Workspace::historyStep, [this](const QString& name, bool undone) {
            lines.push_back(std::string("history:") + (undone ? "undo:" : "redo:") + name.toStdString());
        });
        QObject::connect(&ws, &Workspace::workStarted,
                         [this](const QString& title) { lines.push_back("workStarted:" + title.toStdString()); });
        QObject::connect(&ws, &Workspace::workProgress, [this](int done, int total) {
            lines.push_back("workProgress:" + std::to_string(done) + "/" + std::to_string(total));
        });
    }
    /// The lines so far, then an empty log.
    std::vector<std::string> take() { return std::exchange(lines, {}); }
};

/// A session with an open project of two rectangular rooms "A" and "B", its workspace and the log.
class WorkspaceTest : public ::testing::Test {
protected:
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    Workspace ws{session, nullptr};
    SignalLog log{ws};

    WorkspaceTest()
    {
        session.newProject("Проверка", 2700);
        for (const char* name : {"A", "B"}) session.project.rooms.push_back(model::rectRoom(name, 2000, 1500, 2700));
    }
    const std::string& roomIdOf(std::size_t index) const { return session.project.rooms.at(index).id; }
};

}  // namespace qor::ui::testing
