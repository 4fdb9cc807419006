// The views that follow the window's state: one property panel in its floating card, building one
// page per change and focusing a new region's name; the elevations following a picked wall; the 3D
// view taking the stored grid, frame and walking state and a catalogue change; the line-mode
// caption; the first 3D visit; the undo toast clear of the chips.

#include <QAction>
#include <QChildEvent>
#include <QLineEdit>
#include <QSettings>
#include <QStackedWidget>

#include <gtest/gtest.h>

#include "desktop/present/grouped_number.h"
#include "scene/build/scene.h"
#include "ui/event_wait.h"
#include "ui/kit/float_panel.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/holst_frame.h"
#include "ui/kit/toast.h"
#include "ui/photo/frame_panel.h"
#include "ui/plan/plan_view.h"
#include "ui/properties/property_panel.h"
#include "ui/text_record_device.h"
#include "ui/view3d/viewport.h"
#include "ui/window/brush_chip.h"
#include "ui/window/project_tray.h"
#include "ui/workspace/assistant.h"
#include "viewport/frame_settings.h"
#include "window_fixture.h"

namespace qor::ui::testing {
namespace {

/// Counts the widgets added to the page holders it watches: one per page a property panel builds.
class FollowPageCounter : public QObject {
public:
    // Returns false whatever the event, so the watched holder still handles it and counting does
    // not change how the panel builds.
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Layouts and other plain QObjects raise ChildAdded too; only widgets count. Taking a page
        // away is a ChildRemoved event and leaves the count alone.
        if (event->type() == QEvent::ChildAdded && static_cast<QChildEvent*>(event)->child()->isWidgetType()) ++pages;
        return false;
    }
    int pages = 0;
};

TEST_F(WindowTest, OnePropertyPanelInItsFloatingCardBuildsOnePagePerChange)
{
    MainWindow& w = make();
    openRoom();
    const QList<Inspector*> panels = w.findChildren<Inspector*>();
    ASSERT_EQ(panels.size(), 1) << "the window holds more than one property panel";
    ASSERT_NE(w.inspector->parentWidget(), nullptr);
    EXPECT_EQ(w.inspector->parentWidget()->objectName(), "holstInspector");
    EXPECT_NE(qobject_cast<FloatPanel*>(w.inspector->parentWidget()), nullptr);
    // Runs the event loop before the filters go in, so that page builds still pending from
    // openRoom() are not counted against the edit.
    spin(50);
    std::vector<std::unique_ptr<FollowPageCounter>> counters;
    int shownPages = 0;
    for (Inspector* panel : panels) {
        // Each counter is held by pointer: a QObject cannot be copied or moved, and the address
        // given to installEventFilter() has to stay the same while the vector grows.
        counters.push_back(std::make_unique<FollowPageCounter>());
        panel->widget()->installEventFilter(counters.back().get());
    }
    edit("Кухня");
    spin(200);
    int allPages = 0;
    // Counters were added in the order of the panels, so index i stands for the same panel in both
    // lists.
    for (std::size_t i = 0; i < counters.size(); ++i) {
        allPages += counters[i]->pages;
        if (panels[static_cast<int>(i)] == w.inspector) shownPages = counters[i]->pages;
    }
    EXPECT_GE(shownPages, 1);
    EXPECT_EQ(allPages, shownPages) << "a hidden panel rebuilt its page too";
}

TEST_F(WindowTest, ANewRegionFocusesItsNameInTheShownPanel)
{
    MainWindow& w = make();
    openRoom();
    model::Sku tile;
    tile.id = "FT1";
    tile.name = "Керамогранит FT1";
    tile.size = {600, 300};
    // The tile goes into the catalogue before the floor refers to it by id, and reset() follows
    // both, because these writes go straight to the session and not through a workspace command.
    session.catalog.skus[tile.id] = tile;
    session.project.rooms.at(0).finishes["floor"].skuSlots = {tile.id};
    w.workspace->reset();
    const std::string room = session.project.rooms.at(0).id;
    w.setTab(0);
    w.startTool(8);
    const nlohmann::json square = {{0, 0}, {400, 0}, {400, 400}, {0, 400}};
    w.planView->runRegionAdd({"region.add", {{"room", room}, {"surface", "floor"}, {"polygon", square}}});
    ASSERT_EQ(session.project.rooms.at(0).finishes.at("floor").regions.size(), 1u);
    // The focus may arrive some turns of the event loop later, so it is polled for up to 3000 ms.
    // Being a line edit is not enough: it must lie inside the property panel. The window's own
    // focusWidget() is asked, which answers even when the window is not the active one.
    ASSERT_TRUE(waitUntil([&] {
        auto* edit = qobject_cast<QLineEdit*>(w.focusWidget());
        return edit && w.inspector->isAncestorOf(edit);
    }, 3000)) << "the focus is on " << (w.focusWidget() ? w.focusWidget()->metaObject()->className() : "nothing");
    auto* edit = qobject_cast<QLineEdit*>(w.focusWidget());
    EXPECT_EQ(edit->placeholderText(), "Имя для чертежей: «Ковёр у ванны»");
}

TEST_F(WindowTest, TheElevationsFollowAPickedWallFace)
{
    MainWindow& w = make();
    openRoom();
    const std::string room = session.project.rooms.at(0).id;
    w.setTab(0);
    ASSERT_EQ(w.elevationView->wall, 0);
    // The picks run in order on one window and each starts from what the last one left: "floor"
    // expects wall 1 and segment "1" only because "wall:1" came just before it.
    struct Pick {
        const char* key;
        bool lineMode;
        int shownWall;
        const char* segment;
    };
    // In the one-strip mode the shown wall changes and the selector stays on "all".
    for (const Pick& p : {Pick{"wall:2", false, 2, "2"}, Pick{"wall:1", false, 1, "1"}, Pick{"floor", false, 1, "1"},
                          Pick{"wall:3", true, 3, "all"}}) {
        if (p.lineMode) w.onWallSegment(QStringLiteral("all"));
        w.workspace->select({2, room, p.key, "", -1});
        EXPECT_EQ(w.elevationView->wall, p.shownWall) << p.key;
        EXPECT_EQ(w.wallTabs->current(), QString::fromLatin1(p.segment)) << p.key;
    }
}

/// A 3D view that notes what the window hands it.
class FollowViewport : public desktop::IViewport {
public:
    // The widget is a member, so it lives exactly as long as the view and must not be deleted
    // through this pointer.
    QWidget* widget() override { return &widget_; }
    void setScene(scene::Scene&&) override { ++scenes; }
    void resetView() override {}
    void setSeamGrid(bool on) override { seamGrid = on; }
    void onNavModeChanged(std::function<void(bool walking)> callback) override { navListeners.push_back(std::move(callback)); }
    /// The view's navigation mode changed, as walking ends by a key inside it.
    void reportWalking(bool on)
    {
        // The state is set before the listeners run, so one that asks isWalking() gets the new
        // value.
        walking = on;
        for (const auto& listener : navListeners) listener(on);
    }
    // The window's side of the switch: it stores the state and calls no listener, so a test that
    // needs the report sends it with reportWalking().
    void setWalking(bool on) override { walking = on; }
    bool isWalking() const override { return walking; }
    void setFrame(const viewport::FrameSettings& frame, double eyeHeight) override
    {
        frames.push_back({frame.focalMm, eyeHeight});
    }
    int scenes = 0;
    bool seamGrid = false;
    bool walking = false;
    std::vector<std::function<void(bool)>> navListeners;
    std::vector<std::pair<double, double>> frames;  ///< focal length and eye height of each call

private:
    QWidget widget_;
};

class Follow3DTest : public WindowTest {
protected:
    // The factory is a hook outside the window, so it is set just for the construction inside
    // make(). The caller gets ownership of the view; the fixture keeps a plain pointer, good only
    // while that view lives.
    MainWindow& makeWith3D()
    {
        desktop::viewportFactory() = [this](QWidget*) {
            auto made = std::make_unique<FollowViewport>();
            view = made.get();
            return made;
        };
        MainWindow& w = make();
        // Cleared at once: the lambda holds this fixture, and a window built later by another test
        // would call it after the fixture is gone.
        desktop::viewportFactory() = nullptr;
        // An empty scene stands in for the real build, so these tests count deliveries to the view
        // and not geometry.
        w.buildScene3D = [](const auto&) { return scene::Scene{}; };
        return w;
    }
    FollowViewport* view = nullptr;
};

TEST_F(Follow3DTest, TheViewStartsWithTheStoredGridAndFrame)
{
    // Both settings are written before makeWith3D(), since the window takes them as it is built;
    // the fixture's constructor has already emptied the store.
    QSettings().setValue("view3d/seamGrid", true);
    viewport::FrameSettings stored;
    stored.enabled = true;
    stored.focalMm = 35.0;
    QSettings().setValue("view3d/frame", QString::fromStdString(viewport::frameSettingsToJson(stored).dump()));
    makeWith3D();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->seamGrid);
    ASSERT_FALSE(view->frames.empty());
    EXPECT_EQ(view->frames.back(), (std::pair<double, double>{35.0, 0.0}));
}

TEST_F(Follow3DTest, WalkingThatEndsInTheViewUnchecksItsAction)
{
    MainWindow& w = makeWith3D();
    openRoom();
    w.setTab(2);
    w.walkAction->trigger();
    ASSERT_TRUE(view->walking);
    // The view confirms the mode it was just given, which must leave the action checked; only the
    // later report of false unchecks it.
    view->reportWalking(true);
    EXPECT_TRUE(w.walkAction->isChecked());
    view->reportWalking(false);
    EXPECT_FALSE(w.walkAction->isChecked());
}

TEST_F(Follow3DTest, ACatalogueChangeRebuildsTheShown3DScene)
{
    MainWindow& w = makeWith3D();
    openRoom();
    w.setTab(0);
    w.onCatalogChanged();
    // Waiting comes before each count is read. Here it gives the zero its meaning: without it, a
    // build still running would look the same as no build.
    w.waitScene3DJobs();
    EXPECT_EQ(view->scenes, 0) << "off the 3D tab only the flag is set";
    EXPECT_TRUE(w.scene3DDirty);
    // Showing the 3D tab uses up the flag set above, giving the first scene; the next catalogue
    // change finds the tab shown and gives the second without another visit.
    w.setTab(2);
    w.waitScene3DJobs();
    ASSERT_EQ(view->scenes, 1);
    w.onCatalogChanged();
    w.waitScene3DJobs();
    EXPECT_EQ(view->scenes, 2);
}

TEST_F(Follow3DTest, TheFirst3DVisitDismissesTheShownSuggestion)
{
    MainWindow& w = makeWith3D();
    openRoom();
    w.setTab(0);
    desktop::Suggestion hint;
    hint.id = "followTest";
    hint.text = "Подсказка";
    w.assistant->showSuggestion(hint);
    // Makes sure the suggestion is up first; otherwise the last check would pass with nothing to
    // dismiss.
    ASSERT_TRUE(w.assistant->isShowing());
    w.setTab(2);
    EXPECT_FALSE(w.assistant->isShowing());
}

TEST_F(WindowTest, TheLineModeCaptionNamesAllWalls)
{
    MainWindow& w = make();
    openRoom();
    w.setTab(1);
    w.onWallSegment(QStringLiteral("all"));
    ASSERT_TRUE(w.elevationView->lineMode);
    spin(50);
    // The default offscreen screen is narrower than the window's least width: there the floating
    // property panel would leave the heading too little room, which the overlay tests hold.
    w.elevationView->setOcclusion({});
    // The device records the strings painted instead of pixels, so the caption can be compared as
    // text.
    TextRecordDevice device(w.elevationView->size());
    w.elevationView->render(&device);
    // A text is painted in runs of one script each: the caption is read from their sequence.
    const QString painted = device.engine.strings().join(QString());
    const QString name = QString::fromStdString(session.project.rooms.at(0).name);
    // 7000 is the length of the four walls of openRoom()'s room: 2 × (2000 + 1500) mm. It goes
    // through groupedNumber() so that the digits are grouped as in the app's own formatting.
    const QString caption = name + QStringLiteral(" · Все стены подряд · ")
                            + QString::fromStdString(desktop::groupedNumber(7000)) + QStringLiteral(" мм");
    EXPECT_TRUE(painted.contains(caption)) << device.engine.strings().join(" | ").toStdString();
    EXPECT_FALSE(painted.contains(QStringLiteral(" · Стена "))) << device.engine.strings().join(" | ").toStdString();
}

TEST_F(WindowTest, TheUndoToastKeepsClearOfTheTrayAndTheBrushChip)
{
    MainWindow& w = make();
    openRoom();
    edit("Кухня");
    w.workspace->undo();
    ASSERT_TRUE(w.toast->isVisible());
    for (QWidget* chip : {static_cast<QWidget*>(w.projectTray), static_cast<QWidget*>(w.brushChip)}) {
        chip->show();
        // The chip is laid exactly over the toast, so they surely overlap until place() moves the
        // toast away.
        chip->setGeometry(w.toast->geometry());
        chip->raise();
        w.toast->place();
        EXPECT_FALSE(w.toast->geometry().intersects(chip->geometry())) << chip->metaObject()->className();
        // Hidden again so that the brush chip is tried alone, without the tray also pushing the
        // toast.
        chip->hide();
    }
}

}  // namespace
}  // namespace qor::ui::testing
