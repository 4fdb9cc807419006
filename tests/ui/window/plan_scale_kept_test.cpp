// The plan keeps the scale and place the user sees: a typed wall length, a resize of the window,
// the catalogue opened full-screen and closed, a tile laid and the assistant's «Не сейчас» leave
// them as they were, at the default and at the smallest window; a project opened again, on the
// plan's tab or another, is fitted as the fit command fits it.

#include <algorithm>

#include <QPushButton>

#include "ui/kit/holst_frame.h"
#include "ui/plan/plan_view.h"
#include "ui/workspace/assistant.h"
#include "ui/event_wait.h"
#include "window_fixture.h"

namespace qor::ui::testing {
namespace {

struct Placed {
    double scale;
    QPointF offset;
};

Placed placed(const PlanView* view) { return {view->scale, view->offset}; }

void settle() { waitUntil([] { return false; }, 30); }

class PlanScaleKeptTest : public WindowTest {
protected:
    /// The window at the size with the bathroom on the plan, fitted and settled.
    MainWindow& openAt(QSize size)
    {
        MainWindow& w = make();
        w.resize(size);
        openRoom();
        addTiles({{"T1", "#C8B08A"}});
        w.setTab(0);
        settle();
        w.planView->fitView();
        settle();
        return w;
    }
    static void expectKept(const PlanView* view, const Placed& before, const std::string& where)
    {
        EXPECT_EQ(view->scale, before.scale) << where;
        EXPECT_EQ(view->offset, before.offset) << where;
    }
};

TEST_F(PlanScaleKeptTest, WhatTheUserDoesLeavesTheFittedPlanWhereItIsOnAWideScreen)
{
    if (!screenHolds(QSize(1440, 900))) GTEST_SKIP() << "the screen is smaller than 1440 × 900";
    for (const QSize size : {QSize(1440, 900), QSize(960, 540)}) {
        const std::string at = std::to_string(size.width()) + ": ";
        MainWindow& w = openAt(size);
        PlanView* view = w.planView;
        const std::string room = session.project.rooms.at(0).id;
        const Placed before = placed(view);

        // The wall's length typed in its dimension editor: the room grows, the plan stays.
        ASSERT_TRUE(w.workspace->run({"room.setWallLength", {{"room", room}, {"wall", 0}, {"length", 2600}}}, {}, true).ok);
        settle();
        expectKept(view, before, at + "a typed wall length");

        // The window made smaller and larger again.
        w.resize(size - QSize(120, 80));
        settle();
        expectKept(view, before, at + "a smaller window");
        w.resize(size);
        settle();
        expectKept(view, before, at + "the window back at its size");

        // The catalogue full-screen, which hides the properties panel, and back.
        w.toggleCatalogue(true);
        settle();
        ASSERT_TRUE(w.holst->isExpanded(HolstFrame::Side::Left)) << at;
        w.holst->setExpanded(HolstFrame::Side::Left, false);
        w.holst->setOpen(HolstFrame::Side::Left, false);
        settle();
        expectKept(view, before, at + "the catalogue full-screen and closed");

        // A tile laid with the brush: the brush chip and the tray show; the assistant's advice comes
        // and goes with «Не сейчас».
        w.workspace->setBrush("T1");
        model::Room& bathroom = session.project.rooms.at(0);
        bathroom.finishes["floor"].skuSlots = {"T1"};
        Q_EMIT w.workspace->documentChanged();
        w.assistant->showSuggestion({"narrow", "project", "Узкие подрезки у стены 2 — сдвиньте раскладку",
                                     {desktop::commandAction("Подрезки", "tool:box", true)},
                                     {}});
        settle();
        expectKept(view, before, at + "a tile laid");
        const QList<QPushButton*> buttons = w.assistant->findChildren<QPushButton*>();
        const auto later = std::find_if(buttons.begin(), buttons.end(),
                                        [](const QPushButton* b) { return b->text() == QStringLiteral("Не сейчас"); });
        ASSERT_NE(later, buttons.end()) << at;
        (*later)->click();
        settle();
        expectKept(view, before, at + "«Не сейчас»");
        w.workspace->clearBrush();
        settle();
        expectKept(view, before, at + "the brush put down");
        window.reset();
    }
}

TEST_F(PlanScaleKeptTest, AReopenedProjectIsFittedAsTheFitCommandFitsItOnAWideScreen)
{
    if (!screenHolds(QSize(1440, 900))) GTEST_SKIP() << "the screen is smaller than 1440 × 900";
    for (const QSize size : {QSize(1440, 900), QSize(960, 540)})
        for (const bool fromStartPage : {false, true}) {
            const std::string at = std::to_string(size.width()) + (fromStartPage ? ", from the start page: " : ": ");
            MainWindow& w = openAt(size);
            // Tiles in use, so that the tray shows once the project is open; the brush and the
            // assistant's advice show when it is opened again and go with the project left.
            session.project.rooms.at(0).finishes["floor"].skuSlots = {"T1"};
            const QString path = file("reopened.qor");
            std::string error;
            ASSERT_TRUE(session.save(path.toStdString(), error)) << error;
            w.workspace->setBrush("T1");
            w.assistant->showSuggestion({"narrow", "project", "Узкие подрезки у стены 2 — сдвиньте раскладку", {}, {}});
            settle();
            if (fromStartPage) {
                w.closeProjectCommand();
                settle();
            }
            ASSERT_TRUE(w.openProjectFile(path)) << at;
            settle();
            const Placed opened = placed(w.planView);
            w.fitAction->trigger();
            expectKept(w.planView, opened, at + "the fit command after opening");
            window.reset();
        }
}

TEST_F(PlanScaleKeptTest, AProjectOpenedOnAnotherTabIsFittedWhenThePlanComesUpOnAWideScreen)
{
    if (!screenHolds(QSize(1440, 900))) GTEST_SKIP() << "the screen is smaller than 1440 × 900";
    MainWindow& w = openAt(QSize(1440, 900));
    const QString path = file("opened-elsewhere.qor");
    std::string error;
    ASSERT_TRUE(session.save(path.toStdString(), error)) << error;
    // Opened while the estimate is shown, the plan is fitted only as its tab comes up, when the
    // window has not yet told it what the properties panel covers.
    w.setTab(4);
    settle();
    ASSERT_TRUE(w.openProjectFile(path));
    settle();
    w.setTab(0);
    settle();
    const Placed shown = placed(w.planView);
    w.fitAction->trigger();
    expectKept(w.planView, shown, "the fit command after the plan came up");
}

}  // namespace
}  // namespace qor::ui::testing
