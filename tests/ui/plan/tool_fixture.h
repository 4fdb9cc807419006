#pragma once
// The plan canvas with a drawing tool on: the calls its scripts carry and the messages it posts are
// kept, clicks and typed text are sent at plan points, and a rectangular room of its own can be
// opened (no plan walls behind it, so the room's plan is shown).


#include "input_fixture.h"
#include "base/translation.h"
#include "ui/kit/snap_state.h"
#include "ui/tr_qt.h"

namespace qor::ui::testing {

class ToolFixture : public InputFixture {
protected:
    std::vector<cmd::api::Call> calls;
    std::vector<std::pair<QString, int>> messages;

    ToolFixture()
    {
        ws.scriptObserver = [this](const cmd::api::Script& script) {
            calls.insert(calls.end(), script.calls.begin(), script.calls.end());
        };
        QObject::connect(&ws, &Workspace::message, [this](const QString& text, int level) {
            messages.emplace_back(text, level);
        });
        // Without snaps the tool point is the pointer's, so that the tests place exact corners.
        SnapSettings off;
        off.osnap = off.polar = off.tracking = off.grid = false;
        SnapState::instance().set(off);
    }
    // The snaps are the program's one state: the next test of the process finds them as they were.
    ~ToolFixture() override { SnapState::instance().set(snapsBefore); }

private:
    const SnapSettings snapsBefore = SnapState::instance().settings;

protected:

    /// A 3000 × 2000 room "r" with its corners counter-clockwise from the origin, 2700 high.
    void openRoom(geom::Polygon contour = {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}})
    {
        openEmpty();
        model::Room room;
        room.id = "r";
        room.name = "Комната";
        room.contour = std::move(contour);
        room.height = 2700;
        session.project.rooms = {room};
        ws.reset();
        ws.setRoom("r");
        host.show();
        view->fitView();
        view->rebuildGeometry();
    }
    void useTool(int tool)
    {
        ws.setTool(tool);
        calls.clear();
        messages.clear();
    }
    /// The last call of a tool; an empty call when none was made.
    cmd::api::Call lastCall(const std::string& tool) const
    {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->tool == tool) return *it;
        return {};
    }
    /// Keeps the calls seen so far for the schema check (when the test holds them good).
    void recordCalls() const
    {
        for (const cmd::api::Call& call : calls) cmd::testing::recordCall(call);
    }
    QString lastMessage(int level) const
    {
        for (auto it = messages.rbegin(); it != messages.rend(); ++it)
            if (it->second == level) return it->first;
        return {};
    }
};

}  // namespace qor::ui::testing
