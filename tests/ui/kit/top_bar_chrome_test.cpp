/*
 * Checks the parts of a top bar without a real pointer: the width kept for a total, the pill that
 * shows it, the brand button and the workspace tabs. Where a state is visible only in the
 * painting, the widget is grabbed into an image and the pixels close to a theme colour are
 * counted. Layout requests are counted through an event filter, and hover is set by an attribute
 * or a sent event.
 */
#include "ui/kit/top_bar_chrome.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHoverEvent>
#include <QImage>

#include <gtest/gtest.h>

#include "ui/kit/light_theme_test.h"
#include "ui/kit/spring.h"
#include "ui/kit/theme.h"

namespace qor::ui {
namespace {

using TopBarChrome = LightThemeTest;

// How many pixels of the image lie within a small distance of the colour.
int pixelsNear(const QImage& image, const QColor& color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The comparison covers the whole sum of the three channel differences and adds 0 or
            // 1: a pixel off by 4, 4 and 3 counts, one off by 4, 4 and 4 does not.
            count += std::abs(c.red() - color.red()) + std::abs(c.green() - color.green()) +
                         std::abs(c.blue() - color.blue()) < 12;
        }
    return count;
}

// Counts the layout requests that reach a widget.
struct LayoutRequests : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::LayoutRequest;
        // Returning false passes the event on, so the bar still lays itself out while it is being
        // watched.
        return false;
    }
};

TEST_F(TopBarChrome, TabularWidthCountsEveryDigitAsTheWidest)
{
    const QFont font = Theme::instance().numberFont(13, 500);
    EXPECT_EQ(tabularWidth(font, "11 111 ₽"), tabularWidth(font, "98 760 ₽"));
    EXPECT_GT(tabularWidth(font, "111 111 ₽"), tabularWidth(font, "98 760 ₽"));
}

TEST_F(TopBarChrome, TotalPillShowsItsCaptionOnlyWhenItFits)
{
    const Theme::Palette& p = Theme::instance().palette();
    TotalPill pill;
    pill.setTotal("123 456 ₽");
    EXPECT_EQ(pill.caption(), "Итого");
    pill.setUnpriced(3);
    EXPECT_EQ(pill.caption(), "Без цены: 3");
    EXPECT_EQ(pill.sizeHint().height(), 28);
    pill.resize(pill.sizeHint());
    const QImage full = pill.grab().toImage();
    EXPECT_GT(pixelsNear(full.copy(0, 0, full.width() / 2, full.height()), p.warning), 0);
    pill.resize(pill.minimumSizeHint());
    // At the minimum size no pixel of the caption's colour may be left anywhere, so the caption
    // goes as a whole instead of being squeezed.
    EXPECT_EQ(pixelsNear(pill.grab().toImage(), p.warning), 0);
    pill.setUnpriced(0);
    pill.resize(pill.sizeHint());
    EXPECT_EQ(pixelsNear(pill.grab().toImage(), p.warning), 0);
}

TEST_F(TopBarChrome, TotalOfTheSameDigitsAsksForNoNewLayout)
{
    QWidget bar;
    auto* layout = new QHBoxLayout(&bar);
    auto* pill = new TotalPill;
    layout->addWidget(pill);
    pill->setTotal("1 234 ₽");
    bar.show();
    // The requests caused by the first show are worked off here, before the filter is installed,
    // or they would be counted too.
    QApplication::processEvents();
    LayoutRequests requests;
    bar.installEventFilter(&requests);
    pill->setTotal("5 678 ₽");
    // Layout requests are posted, not sent, so the count means something only after the events
    // have been processed.
    QApplication::processEvents();
    EXPECT_EQ(requests.count, 0);
    pill->setTotal("12 345 ₽");
    QApplication::processEvents();
    EXPECT_EQ(requests.count, 1);
}

TEST_F(TopBarChrome, BrandButtonIs32HighAndItsChevronLightsUnderThePointer)
{
    const Theme::Palette& p = Theme::instance().palette();
    BrandButton button;
    EXPECT_EQ(button.sizeHint().height(), 32);
    button.resize(button.sizeHint());
    // The strip from 18 to 4 px before the right edge, 8 px clear at the top and bottom of the 32
    // px height.
    const QRect chevron(button.width() - 18, 8, 14, 16);
    const QImage rest = button.grab().toImage().copy(chevron);
    EXPECT_GT(pixelsNear(rest, p.muted), 0);
    // Sets the flag that underMouse() reads; no enter event is sent, so the painting has to look
    // at the flag itself.
    button.setAttribute(Qt::WA_UnderMouse, true);
    const QImage lit = button.grab().toImage().copy(chevron);
    EXPECT_EQ(pixelsNear(lit, p.muted), 0);
    EXPECT_GT(pixelsNear(lit, p.text), 0);
}

TEST_F(TopBarChrome, TabsPlaceTheirIndicatorWithoutASlideWhileHidden)
{
    WorkspaceTabs tabs;
    for (const char* text : {"План", "Развёртки", "3D"}) tabs.addTab(text);
    EXPECT_EQ(tabs.tabRect(0).height(), 44);
    EXPECT_TRUE(tabs.indicatorRect(-1).isEmpty());
    tabs.setCurrentIndex(2);
    auto* spring = tabs.findChild<SpringAnimator*>();
    EXPECT_FALSE(spring->isRunning());
    tabs.show();
    QApplication::processEvents();
    const QRect r = tabs.tabRect(2);
    // QRectF gives the exact middle where QRect::center() rounds down: a tab 44 high with its top
    // at 0 has its middle at 22, so the indicator runs from 6.5 to 38.5.
    EXPECT_EQ(tabs.indicator(), QRectF(r.left() + 2, QRectF(r).center().y() - 15.5, r.width() - 4, 32));
    tabs.setCurrentIndex(0);
    EXPECT_TRUE(spring->isRunning());
}

TEST_F(TopBarChrome, HoverPillOnlyUnderAnotherEnabledTab)
{
    const QColor hoverFill = Theme::mix(Theme::instance().palette().shell, Theme::instance().palette().text, 0.08);
    WorkspaceTabs tabs;
    for (const char* text : {"План", "Развёртки", "3D"}) tabs.addTab(text);
    tabs.setTabEnabled(2, false);
    tabs.show();
    QApplication::processEvents();
    auto hoverAt = [&](int index) {
        const QPointF at = QRectF(tabs.tabRect(index)).center();
        QHoverEvent move(QEvent::HoverMove, at, at, at);
        QApplication::sendEvent(&tabs, &move);
        // Just inside the pill's left end, clear of the text.
        const QRect r = tabs.tabRect(index);
        return pixelsNear(tabs.grab().toImage().copy(r.left() + 6, r.center().y() - 2, 4, 4), hoverFill);
    };
    EXPECT_GT(hoverAt(1), 0);
    EXPECT_EQ(tabs.hovered(), 1);
    // The first tab added to a QTabBar becomes the current one, so tab 0 shows no hover pill; tab
    // 2 shows none because it is disabled.
    EXPECT_EQ(hoverAt(0), 0);
    EXPECT_EQ(hoverAt(2), 0);
}

}  // namespace
}  // namespace qor::ui
