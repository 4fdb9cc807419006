/*
 * Checks how windows are sized and kept on the screen, from plain arithmetic up to real widgets.
 * The table tests call functions that need no window, so their expected numbers can be worked out
 * by hand. The fixture tests install the application-wide filter, show windows of several kinds
 * and compare what a probe noted at the Show event with the screen's available area. The restore
 * tests expect either the saved rectangle or the default placement.
 */
#include "ui/kit/screen_fit.h"

#include <memory>
#include <string>

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

#include <gtest/gtest.h>

namespace qor::ui {
namespace {

// A rectangle as "x,y wxh", compared as text so that failures show it readably.
std::string text(const QRect& r)
{
    return std::to_string(r.x()) + ',' + std::to_string(r.y()) + ' ' + std::to_string(r.width()) + 'x' +
           std::to_string(r.height());
}

// The available area of a 1366 × 728 screen less the assumed frame (8, 32, 8, 8).
const QRect kLaptopArea(8, 32, 1350, 688);

struct FitCase {
    const char* name;
    QRect geometry;
    QSize minimum;
    QRect expected;
};

TEST(ScreenFitRect, ShrinksAndClampsIntoTheArea)
{
    // The area ends at x = 8 + 1350 = 1358 and y = 32 + 688 = 720, so a 400 × 300 window at (1200,
    // 600) goes back to 1358 − 400 = 958 and 720 − 300 = 420. One larger than the area has no
    // position that fits and is aligned to (8, 32).
    const FitCase cases[] = {
        {"too large: area size at its top left", {200, 100, 1600, 1000}, {0, 0}, {8, 32, 1350, 688}},
        {"minimum beyond the area wins, aligned top left", {300, 300, 1600, 1000}, {1500, 800}, {8, 32, 1500, 800}},
        {"inside: unchanged", {100, 100, 400, 300}, {0, 0}, {100, 100, 400, 300}},
        {"past right and bottom: pulled back", {1200, 600, 400, 300}, {0, 0}, {958, 420, 400, 300}},
        {"before left and top: pushed in", {-50, -20, 400, 300}, {0, 0}, {8, 32, 400, 300}},
    };
    for (const FitCase& c : cases)
        EXPECT_EQ(text(fitRect(c.geometry, c.minimum, kLaptopArea)), text(c.expected)) << c.name;
}

struct PlacementCase {
    const char* name;
    QRect available;
    QRect expected;
    bool maximized;
};

TEST(ScreenFitPlacement, CentresTheDefaultOrNineTenthsMaximised)
{
    // The available area first loses the assumed frame, 16 px of width and 40 of height. For 1280
    // × 720 that leaves 1264 × 680, too small for 1440 × 900, so the width is 1137.6 rounded to
    // 1138 and x is 8 + (1264 − 1138) / 2 = 71. The widths 1456 and 1455 lie on either side of the
    // switch.
    const PlacementCase cases[] = {
        {"full HD: 1440 × 900 centred", {0, 0, 1920, 1040}, {240, 82, 1440, 900}, false},
        {"exactly room for the default", {0, 0, 1456, 940}, {8, 32, 1440, 900}, false},
        {"1280 × 720: maximised over 90 %", {0, 0, 1280, 720}, {71, 66, 1138, 612}, true},
        {"one pixel too narrow", {0, 0, 1455, 940}, {80, 77, 1295, 810}, true},
        {"a half rounds up (1265 × 0.9 = 1138.5)", {0, 0, 1281, 720}, {71, 66, 1139, 612}, true},
        {"second screen to the right", {1920, 0, 1280, 720}, {1991, 66, 1138, 612}, true},
    };
    for (const PlacementCase& c : cases) {
        const WindowPlacement placement = defaultPlacement(c.available);
        EXPECT_EQ(text(placement.geometry), text(c.expected)) << c.name;
        EXPECT_EQ(placement.maximized, c.maximized) << c.name;
    }
}

TEST(ScreenFitTopBar, SideWidthSteps)
{
    // Values on both sides of each step: 1340 and 1600 already belong to the wider side.
    const std::pair<int, int> cases[] = {{0, 316}, {1339, 316}, {1340, 344}, {1599, 344}, {1600, 368}, {2560, 368}};
    for (const auto& [width, side] : cases) EXPECT_EQ(topBarSideWidth(width), side) << width;
}

// The filter as the program installs it, removed again so other tests see plain windows.
class ScreenFitWidgets : public ::testing::Test {
protected:
    void SetUp() override
    {
        installScreenFitFilter();
        // The filter is looked up among the application's children. The unique_ptr then owns it
        // and deletes it after each test; a deleted QObject drops out of its parent and the event
        // filter list by itself.
        for (QObject* child : qApp->children())
            if (auto* found = dynamic_cast<ScreenFitFilter*>(child)) filter_.reset(found);
        ASSERT_NE(filter_, nullptr);
        ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
        available_ = QGuiApplication::primaryScreen()->availableGeometry();
    }

    std::unique_ptr<ScreenFitFilter> filter_;
    QRect available_;
};

// Notes a window's frame and inner geometry when its Show event arrives, after the application's
// filters: the offscreen platform places the window again once it is on screen.
class ShowProbe : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            const auto* widget = static_cast<QWidget*>(watched);
            frame = widget->frameGeometry();
            inner = widget->geometry();
        }
        // False lets the event go on to the window; true would swallow it.
        return false;
    }
    QRect frame;
    QRect inner;
};

TEST_F(ScreenFitWidgets, FitsDialogsToolsAndWindowsWithTheirFrameOnTheScreen)
{
    // Twice the screen's size and shifted from its corner, so a window that fits must have been
    // both shrunk and moved.
    const QRect huge(available_.topLeft() + QPoint(40, 60), available_.size() * 2);
    struct Kind {
        const char* name;
        std::unique_ptr<QWidget> window;
        bool fits;
    };
    Kind kinds[] = {
        {"dialog", std::make_unique<QDialog>(), true},
        {"tool", std::make_unique<QWidget>(nullptr, Qt::Tool), true},
        {"plain window", std::make_unique<QWidget>(), true},
        {"frameless dialog", std::make_unique<QDialog>(nullptr, Qt::FramelessWindowHint), true},
        {"popup", std::make_unique<QWidget>(nullptr, Qt::Popup), false},
        {"tool tip", std::make_unique<QWidget>(nullptr, Qt::ToolTip), false},
        {"main window", std::make_unique<QMainWindow>(), false},
    };
    for (Kind& kind : kinds) {
        ShowProbe probe;
        kind.window->installEventFilter(&probe);
        kind.window->setGeometry(huge);
        kind.window->show();
        // A fitted window is compared by its frame, since its title bar and borders must be on the
        // screen too. An exempt one is compared by its inner geometry, the rectangle setGeometry
        // received.
        if (kind.fits) {
            EXPECT_EQ(text(probe.frame), text(available_)) << kind.name;
        } else {
            EXPECT_EQ(text(probe.inner), text(huge)) << kind.name;
        }
        kind.window->hide();
    }
}

TEST_F(ScreenFitWidgets, LeavesMaximisedAndFullScreenWindowsAlone)
{
    for (const Qt::WindowState state : {Qt::WindowMaximized, Qt::WindowFullScreen}) {
        QDialog dialog;
        dialog.resize(available_.size() * 2);
        dialog.setWindowState(state);
        fitToScreen(&dialog);
        EXPECT_EQ(dialog.size(), available_.size() * 2) << state;
    }
}

TEST(ScreenFitRestore, KeepsAUsableSavedGeometry)
{
    QWidget saved;
    saved.setGeometry(100, 100, 400, 300);
    QWidget window;
    restoreWindowGeometry(&window, saved.saveGeometry());
    EXPECT_EQ(text(window.geometry()), "100,100 400x300");
    EXPECT_FALSE(window.windowState() & Qt::WindowMaximized);
}

TEST(ScreenFitRestore, FallsBackToTheCentredDefault)
{
    ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
    // Computed rather than written out, so the test holds for any screen size of the test
    // platform; the table test above pins the numbers.
    const WindowPlacement expected = defaultPlacement(QGuiApplication::primaryScreen()->availableGeometry());
    QWidget offScreen;  // as saved on a screen that is no longer connected
    offScreen.setGeometry(5000, 5000, 400, 300);
    const std::pair<const char*, QByteArray> cases[] = {
        {"nothing saved", {}}, {"unreadable bytes", "not a geometry"}, {"off every screen", offScreen.saveGeometry()}};
    for (const auto& [name, bytes] : cases) {
        QWidget window;
        restoreWindowGeometry(&window, bytes);
        EXPECT_EQ(text(window.geometry()), text(expected.geometry)) << name;
        EXPECT_EQ(bool(window.windowState() & Qt::WindowMaximized), expected.maximized) << name;
    }
}

}  // namespace
}  // namespace qor::ui
