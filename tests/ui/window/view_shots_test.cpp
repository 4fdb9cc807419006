// The main window over the demo bathroom in each of its views (plan, elevations, 3D, sheets, offer,
// estimate) and its photo, settings and downloads windows, grabbed in the light and the dark theme,
// and the views once more in a 1280 × 720 window.
// The pictures go to $QOR_SHOT_DIR (the display run sets it) for a person to look at; the test checks
// what a picture can say without font metrics: every view shows something, the dark theme is dark
// and the light one light. It needs the OpenGL 3D view and runs under scripts/run-with-display.

#include <algorithm>
#include <vector>

#include <QApplication>
#include <QGuiApplication>
#include <QStackedWidget>

#include "ui/event_wait.h"
#include "ui/kit/theme.h"
#include "ui/panels/downloads_window.h"
#include "ui/panels/settings_window.h"
#include "ui/photo/photo_quality.h"
#include "ui/photo/photo_window.h"
#include "ui/view3d/gpu_viewport.h"
#include "ui/views/sheets_view.h"
#include "demo_window_fixture.h"

namespace qor::ui::testing {
namespace {

/// The mean luminance (0 black, 1 white) of the picture's rectangle, read on a grid of about 4 px.
double meanLuma(const QImage& image, QRect area)
{
    area &= image.rect();
    double sum = 0;
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); y += 4)
        for (int x = area.left(); x <= area.right(); x += 4) {
            const QColor c = image.pixelColor(x, y);
            sum += 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF();
            ++count;
        }
    return count ? sum / count : 0.0;
}

/// The share of the rectangle's grid points that differ from its most common colour: near 0 for an
/// empty view.
double nonBackgroundShare(const QImage& image, QRect area)
{
    area &= image.rect();
    std::vector<QRgb> colours;
    for (int y = area.top(); y <= area.bottom(); y += 4)
        for (int x = area.left(); x <= area.right(); x += 4) colours.push_back(image.pixel(x, y) | 0xff000000u);
    if (colours.empty()) return 0.0;
    std::sort(colours.begin(), colours.end());
    std::size_t most = 0;
    for (std::size_t i = 0, j = 0; i < colours.size(); i = j) {
        for (j = i; j < colours.size() && colours[j] == colours[i]; ++j) {
        }
        most = std::max(most, j - i);
    }
    return 1.0 - static_cast<double>(most) / static_cast<double>(colours.size());
}

class ViewShots : public DemoWindowTest {
protected:
    ViewShots() { setGpuProbe({false, {}, QStringLiteral("нет")}); }
    ~ViewShots() override { Theme::instance().apply(1); }

    /// The picture of the widget once the events it posted have run, kept under its name.
    QImage shoot(QWidget& widget, const QString& name)
    {
        spin(150);
        const QImage image = widget.grab().toImage();
        const QString dir = qEnvironmentVariable("QOR_SHOT_DIR", QString::fromStdString(folder.path()));
        EXPECT_TRUE(image.save(dir + "/window-" + name + (dark ? "-dark.png" : "-light.png"))) << name.toStdString();
        return image;
    }
    /// The window's picture on the tab with its view area's share of drawn points checked.
    void shootTab(MainWindow& w, int tab, const QString& name, double drawn = 0.05)
    {
        w.setTab(tab);
        const QImage image = shoot(w, name);
        const QRect view(w.viewStack->mapTo(&w, QPoint()), w.viewStack->size());
        const qreal ratio = image.devicePixelRatio();
        const QRect pixels(QPoint(qRound(view.x() * ratio), qRound(view.y() * ratio)), view.size() * ratio);
        EXPECT_GT(nonBackgroundShare(image, pixels), drawn) << name.toStdString() << " looks empty";
        checkChrome(image, name);
    }
    /// The window's top strip, the chrome around every view, follows the theme.
    void checkChrome(const QImage& image, const QString& name)
    {
        const double luma = meanLuma(image, QRect(0, 0, image.width(), 12));
        if (dark)
            EXPECT_LT(luma, 0.3) << name.toStdString() << " is not dark";
        else
            EXPECT_GT(luma, 0.7) << name.toStdString() << " is not light";
    }
    bool dark = false;
};

TEST_F(ViewShots, EveryViewAndWindowInBothThemes)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        GTEST_SKIP() << "needs OpenGL: runs as the view_shots test under scripts/run-with-display";
    // As at the program's start, the theme is applied before the window is made.
    Theme::instance().apply(1);
    MainWindow& w = makeOnDemo();
    ASSERT_NE(gpu, nullptr);
    // The views of the work area, under the name's suffix.
    const auto shootViews = [&](const QString& suffix) {
        // A resized canvas keeps its scale; "Вписать в окно" fits the drawing as a user would.
        for (const int tab : {0, 1}) {
            w.setTab(tab);
            w.fitAction->trigger();
            shootTab(w, tab, (tab == 0 ? "plan" : "elevation") + suffix);
        }
        ASSERT_TRUE(showScene(w));
        gpu->view->completeLoading();
        // On a software renderer the frame is drawn in slices over several turns of the loop.
        ASSERT_TRUE(waitUntil([&] { return gpu->view->frameSettled(); }, 60000)) << "the full frame";
        shootTab(w, 2, "3d" + suffix, 0.2);
        // The gradient behind the scene alone would pass the share of drawn points: the room must
        // stand in the middle of the frame.
        const QImage frame = gpu->view->grabFramebuffer();
        EXPECT_NE(frame.pixel(frame.width() / 2, frame.height() / 2), frame.pixel(4, 4)) << "the 3D view shows no room";
        w.setTab(3);
        w.sheetsView->showSheet(0);
        shootTab(w, 3, "sheets" + suffix);
        w.sheetsView->showOffer();
        shootTab(w, 3, "offer" + suffix);
        shootTab(w, 4, "estimate" + suffix);
    };
    for (const bool darkTheme : {false, true}) {
        dark = darkTheme;
        w.applyTheme(dark ? 2 : 1);
        shootViews({});

        PhotoWindow* photo = w.openPhoto();
        ASSERT_NE(photo, nullptr);
        checkChrome(shoot(*photo, "photo"), "photo");
        photo->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        w.showSettings(0);
        ASSERT_NE(w.settingsWindow, nullptr);
        for (int page = 0; page < w.settingsWindow->pages->count(); ++page) {
            w.settingsWindow->showPage(page);
            checkChrome(shoot(*w.settingsWindow, "settings-" + QString::number(page)), "settings");
        }
        w.settingsWindow->close();
        w.openDownloads({});
        ASSERT_NE(w.downloadsWindow, nullptr);
        checkChrome(shoot(*w.downloadsWindow, "downloads"), "downloads");
        w.downloadsWindow->close();
    }
    // A laptop's window, where panels run short of height first.
    dark = false;
    w.applyTheme(1);
    w.resize(1280, 720);
    shootViews("-1280x720");
}

}  // namespace
}  // namespace qor::ui::testing
