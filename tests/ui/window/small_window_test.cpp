// At the window's smallest size (960 × 540) the offer's page preview shows its pages whole across,
// and the context bar keeps clear of the bottom tool strip where the strip reaches over the canvas.

#include <QApplication>
#include <QScrollArea>
#include <QStackedWidget>

#include "ui/kit/context_bar.h"
#include "ui/kit/float_panel.h"
#include "ui/kit/theme.h"
#include "ui/offer/offer_pages.h"
#include "ui/offer/offer_view.h"
#include "ui/views/sheets_view.h"
#include "window_fixture.h"

namespace qor::ui::testing {
namespace {

// Puts a real main window at 960 × 540 and checks where its live widgets end up. The fixture
// builds the window with one room, and each test then switches to the offer or moves a panel.
// Rectangles are compared only after being mapped into one common widget's coordinates, since the
// widgets may have different parents.
class SmallWindowTest : public WindowTest {
protected:
    MainWindow& openSmall()
    {
        Theme::instance().apply(1);
        MainWindow& w = make();
        openRoom();
        // The finish is written straight into the session's project, so documentChanged() has to
        // follow to tell the workspace.
        session.project.rooms.at(0).finishes["floor"].skuSlots = {"T"};
        w.workspace->documentChanged();
        w.resize(960, 540);
        // Pending resize and layout events run here, so tests read settled geometry.
        QApplication::processEvents();
        return w;
    }
};

TEST_F(SmallWindowTest, TheOffersPagesAreWholeAcrossAtTheMinimumSizeOnAWideScreen)
{
    // GTEST_SKIP returns from the test before a window is made.
    if (!screenHolds(QSize(960, 540))) GTEST_SKIP() << "the screen is smaller than 960 × 540";
    MainWindow& w = openSmall();
    w.setTab(3);
    w.sheetsView->showOffer();
    QApplication::processEvents();
    const QString file = qEnvironmentVariable("QOR_SHOT_DIR", QString::fromStdString(folder.path())) + "/offer-960.png";
    EXPECT_TRUE(w.grab().save(file)) << file.toStdString();
    const auto* pages = qobject_cast<const OfferPages*>(w.sheetsView->offerView()->pagesArea()->widget());
    ASSERT_NE(pages, nullptr);
    // Half the width difference is the margin beside a centred page: a 500 px widget with a 540 px
    // page gives -20, so 20 px would be lost on each side.
    EXPECT_GE((pages->width() - pages->pageWidth()) / 2, 0) << "the page is cut at both sides: " << file.toStdString();
    // The sheets view still holds its panels whole.
    for (const QWidget* panel : w.sheetsView->findChildren<FloatPanel*>())
        if (panel->isVisible()) {
            EXPECT_TRUE(w.sheetsView->rect().contains(QRect(panel->mapTo(w.sheetsView, QPoint()), panel->size())));
        }
}

// «Вписать лист» on the offer fits its current page, the second one here, whole into the preview.
TEST_F(SmallWindowTest, FittingTheOfferShowsItsCurrentPageWholeAtTheMinimumSizeOnAWideScreen)
{
    if (!screenHolds(QSize(960, 540))) GTEST_SKIP() << "the screen is smaller than 960 × 540";
    MainWindow& w = openSmall();
    w.setTab(3);
    w.sheetsView->showOffer();
    QApplication::processEvents();
    OfferView* offer = w.sheetsView->offerView();
    // The test works with page index 1, so it stops here if the offer has a single page.
    ASSERT_GE(offer->offer().pages.size(), 2u);
    offer->scrollPages(1);
    w.fitAction->trigger();
    QApplication::processEvents();
    const QString file = qEnvironmentVariable("QOR_SHOT_DIR", QString::fromStdString(folder.path())) + "/offer-fit-960.png";
    EXPECT_TRUE(w.grab().save(file)) << file.toStdString();
    const auto* pages = qobject_cast<const OfferPages*>(offer->pagesArea()->widget());
    ASSERT_NE(pages, nullptr);
    const QWidget* viewport = offer->pagesArea()->viewport();
    const int pw = pages->pageWidth();
    // The height follows from A4's proportions, so a 420 px wide page is 594 px high. Mapping into
    // the viewport takes the scroll position into account.
    const QRect page(pages->mapTo(viewport, QPoint((pages->width() - pw) / 2, pages->pageTop(1))), QSize(pw, pw * 297 / 210));
    EXPECT_TRUE(viewport->rect().contains(page)) << "page " << page.y() << "…" << page.bottom() << " in "
                                                 << viewport->height() << ": " << file.toStdString();
    // Fitting must also leave the second page current.
    EXPECT_EQ(offer->pageIndicatorText(), QStringLiteral("2/%1").arg(offer->offer().pages.size()));
}

TEST_F(SmallWindowTest, TheContextBarKeepsAboveAToolStripOverTheCanvasOnAWideScreen)
{
    if (!screenHolds(QSize(960, 540))) GTEST_SKIP() << "the screen is smaller than 960 × 540";
    MainWindow& w = openSmall();
    // The strip reaching 60 px up over the canvas, as it does where the status bar lies over it.
    const QRect stack(w.viewStack->mapTo(&w, QPoint()), w.viewStack->size());
    const QPoint at = w.toolStripPanel->mapTo(&w, QPoint());
    // The shift is a difference of window coordinates added to the strip's own position: with the
    // stack's bottom at 480 and the strip's top at 500 it is -80, which puts the top at 420.
    w.toolStripPanel->move(w.toolStripPanel->pos() + QPoint(0, stack.bottom() - 60 - at.y()));
    const QRect strip(w.toolStripPanel->mapTo(&w, QPoint()), w.toolStripPanel->size());
    // Without a real overlap the checks below would prove nothing.
    ASSERT_TRUE(strip.intersects(stack));
    const std::string room = session.project.rooms.at(0).id;
    for (const desktop::Selection& pick : {desktop::Selection{1, room, {}, {}, -1}, desktop::Selection{2, room, "floor", {}, -1},
                                           desktop::Selection{3, room, {}, {}, 1}}) {
        w.workspace->select(pick);
        // The event loop does not run after the strip is moved, so the bar is updated by a direct
        // call.
        w.updateContextBar();
        // A hidden bar covers nothing, so that pick is passed over.
        if (w.contextBar->isHidden()) continue;
        const QRect bar(w.contextBar->mapTo(&w, QPoint()), w.contextBar->size());
        EXPECT_FALSE(bar.intersects(strip)) << "kind " << pick.kind << ": bar " << bar.y() << "…" << bar.bottom()
                                            << ", strip from " << strip.y();
    }
}

}  // namespace
}  // namespace qor::ui::testing
