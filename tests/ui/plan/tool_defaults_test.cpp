// Every drawing tool with the settings a start of the program gives it makes its object over the
// catalogue of the data folder the sources ship, a niche with shelves included.
#include "platform/build_info.h"
#include "tool_fixture.h"

namespace qor::ui::testing {
namespace {

// The session is pointed at the build's data folder and its libraries are loaded before a test
// opens a plan. The test then runs a table of gestures over one room, each with fresh settings,
// and compares the number of objects before and after.
class ToolDefaultsTest : public ToolFixture {
protected:
    void SetUp() override
    {
        // The folder must be set before the load, which reads the catalogue from it.
        session.config.dataDir = platform::buildDataDir();
        session.loadLibraries(false);
    }
    const model::Room& room() const { return session.project.rooms.at(0); }
    /// The refusals the tools posted, one a line.
    std::string refusals() const
    {
        std::string out;
        // useTool empties the messages, so the text covers the current tool only.
        for (const auto& [text, level] : messages)
            if (level >= 1) out += text.toStdString() + '\n';
        return out;
    }
};

TEST_F(ToolDefaultsTest, EveryDrawingToolMakesItsObjectWithItsDefaultSettings)
{
    ASSERT_FALSE(session.catalog.skus.empty()) << "the data folder's catalogue was not read";
    openEmpty();
    useTool(Tool::Wall);
    // Two points handed over directly make a single wall, with no clicks or snaps involved.
    view->polyPoints = {{0, 0}, {2000, 0}};
    view->finishWall();
    EXPECT_EQ(session.project.floorPlan.walls.size(), 1u) << refusals();

    // The remaining tools need a room; room() would throw without one.
    openRoom();
    struct Step {
        const char* what;
        int tool;
        std::function<void()> gesture;
        // A function, as the steps grow different lists and each is read twice.
        std::function<std::size_t()> count;
    };
    const ToolSettings defaults;
    const Step steps[] = {
        {"door", Tool::Door, [this] { click({1500, 150}); }, [this] { return room().openings.size(); }},
        {"window", Tool::Window, [this] { click({2980, 1000}); }, [this] { return room().openings.size(); }},
        {"box", Tool::Box,
         [this] {
             click({400, 1200});
             click({900, 1700});
         },
         [this] { return room().solids.size(); }},
        {"column", Tool::Column, [this] { click({2000, 1000}); }, [this] { return room().solids.size(); }},
        {"niche with shelves", Tool::Niche,
         [this] {
             // Set inside the gesture because the loop restores the defaults just before it.
             ws.toolSettings.nicheShelves = 2;
             click({1500, 1980});
         },
         [this] { return room().niches.size(); }},
        {"shower zone", Tool::ShowerZone, [this] { view->finishRectangle({100, 100}, {800, 800}); },
         [this] { return room().showerZones.size(); }},
        {"carpet", Tool::Region, [this] { view->finishRectangle({1200, 1200}, {1700, 1600}); },
         [this] {
             // The floor may have no finish entry before the first carpet, which counts as zero
             // regions.
             const auto floor = room().finishes.find("floor");
             return floor == room().finishes.end() ? std::size_t(0) : floor->second.regions.size();
         }},
        {"light", Tool::Light, [this] { click({1500, 1000}); }, [this] { return room().lights.size(); }},
        {"strip", Tool::Light,
         [this] {
             ws.toolSettings.lightPreset = QStringLiteral("strip-4000-10w");
             // A strip runs between two points and is ended by Enter, where the plain light takes
             // one click.
             click({1200, 600});
             click({2200, 600});
             key(Qt::Key_Return);
         },
         [this] { return room().lights.size(); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Without this reset the two shelves and the strip preset would carry over into later
        // steps.
        ws.toolSettings = defaults;
        useTool(step.tool);
        // Objects pile up in the same room, door and window even in one list, so only the growth
        // by one is checked.
        const std::size_t before = step.count();
        step.gesture();
        EXPECT_EQ(step.count(), before + 1) << refusals();
        EXPECT_EQ(lastMessage(2), QString());
    }
    ASSERT_EQ(room().niches.size(), 1u);
    // The count alone would also pass for a niche that lost its shelves.
    EXPECT_EQ(room().niches[0].shelves, 2);
    recordCalls();
}

}  // namespace
}  // namespace qor::ui::testing
