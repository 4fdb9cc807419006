/*
 * Clicks a Coach through its lesson and checks the header, buttons, target and bubble after each
 * move; a table test covers the placement function coachBubbleRect alone. The coach pulls what it
 * needs from the fixture through two callbacks, one for the facts and one for the target's
 * rectangle, and its finished signal fills endings. To pass a step, a test changes facts, calls
 * checkStep and lets events run until the success pause is over.
 */
#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include "ui/kit/theme.h"
#include "ui/welcome/coach.h"

namespace qor::ui::testing {
namespace {

// A coach over an 1200 × 800 parent whose facts and target the test sets.
class CoachTest : public ::testing::Test {
protected:
    QWidget parent;
    // A child of parent, which deletes it, so the fixture never frees it.
    Coach* coach = nullptr;
    desktop::LessonFacts facts;
    QRect target{100, 700, 80, 40};
    std::vector<bool> endings;

    CoachTest()
    {
        parent.resize(1200, 800);
        coach = new Coach(&parent);
        // Reads the field at each call, so a test can change facts after the lesson has started.
        coach->facts = [this] { return facts; };
        coach->targetRect = [this](desktop::LessonTarget t) { return t == desktop::LessonTarget::None ? QRect() : target; };
        QObject::connect(coach, &Coach::finished, [this](bool done) { endings.push_back(done); });
        parent.show();
    }
    // The pause ends only while events are processed. The 5 s limit lets a stuck pause fail the
    // next expectation instead of hanging the run.
    void waitPause()
    {
        QElapsedTimer clock;
        clock.start();
        while (coach->pausing() && clock.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
};

TEST_F(CoachTest, StepsShowTheirTextsAndButtons)
{
    coach->start();
    ASSERT_TRUE(coach->running());
    EXPECT_TRUE(coach->isVisible());
    // Qt passes mouse events to the widgets underneath, so the coach does not block the control it
    // points at.
    EXPECT_TRUE(coach->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(coach->header->text(), "Обучение");
    EXPECT_EQ(coach->nextButton->text(), "Начать");
    EXPECT_EQ(coach->skipButton->text(), "Не сейчас");
    EXPECT_TRUE(coach->closeButton->isHidden());
    EXPECT_TRUE(coach->target.isEmpty());
    EXPECT_EQ(coach->bubble->geometry().center(), parent.rect().center()) << "centred without a target";
    coach->nextButton->click();
    EXPECT_EQ(coach->header->text(), "Шаг 1 из 9");
    EXPECT_TRUE(coach->nextButton->isHidden()) << "a step with a condition waits for it";
    EXPECT_EQ(coach->skipButton->text(), "Пропустить шаг");
    EXPECT_FALSE(coach->closeButton->isHidden());
    EXPECT_EQ(coach->target, target);
    EXPECT_TRUE(coach->text->text().contains("<b>W</b>"));
    EXPECT_FALSE(coach->bubble->geometry().intersects(target)) << "the bubble stands beside its target";
    EXPECT_TRUE(parent.rect().contains(coach->bubble->geometry()));
}

TEST_F(CoachTest, AFulfilledStepPausesOnSuccessThenMovesOn)
{
    coach->start();
    coach->nextButton->click();
    coach->checkStep();
    // Index 0 is the introduction, so index 1 is the step headed 1 of 9.
    EXPECT_EQ(coach->progress.index, 1) << "nothing done yet";
    facts.wallTool = true;
    coach->checkStep();
    EXPECT_EQ(coach->header->text(), "✓ Получилось");
    EXPECT_TRUE(coach->pausing());
    EXPECT_EQ(coach->title->text(), "Инструмент «Стена»") << "the old step stays during the pause";
    waitPause();
    EXPECT_EQ(coach->header->text(), "Шаг 2 из 9");
}

TEST_F(CoachTest, EndingsReportWhetherTheLessonWasCompleted)
{
    coach->start();
    coach->skipButton->click();
    EXPECT_EQ(endings, std::vector<bool>({false}));
    EXPECT_FALSE(coach->isVisible());
    EXPECT_FALSE(coach->bubble->isVisible());
    coach->start();
    EXPECT_EQ(coach->progress.index, 0) << "a later start begins again";
    // Skipping ends the lesson at the introduction but moves on at later steps. The lesson then
    // counts as completed with no fact fulfilled: what matters is pressing the last step's button.
    coach->nextButton->click();
    while (coach->progress.index < 9) coach->skipButton->click();
    EXPECT_EQ(coach->nextButton->text(), "Готово");
    EXPECT_TRUE(coach->skipButton->isHidden());
    EXPECT_TRUE(coach->closeButton->isHidden());
    coach->nextButton->click();
    EXPECT_EQ(endings, std::vector<bool>({false, true}));
    coach->start();
    coach->nextButton->click();
    coach->closeButton->click();
    EXPECT_EQ(endings.back(), false);
    EXPECT_FALSE(coach->running());
}

TEST(CoachBubble, StandsBesideTheTargetInsideTheArea)
{
    const QRect area(16, 0, 1168, 800);
    const QSize bubble(300, 150);
    struct Case {
        QRect target;
        const char* side;
    } cases[] = {{{100, 300, 50, 50}, "right"}, {{1100, 300, 50, 50}, "left"}, {{0, 0, 1200, 100}, "below"},
                 {{0, 700, 1200, 100}, "above"}};
    // With a gap of 10 the bubble needs 310 px beside a target. The second case has 1184 − 1150 =
    // 34 px on its right, so the bubble goes left.
    for (const Case& c : cases) {
        const QRect at = coachBubbleRect(bubble, c.target, area, 10);
        EXPECT_FALSE(at.intersects(c.target)) << c.side;
        EXPECT_TRUE(area.contains(at)) << c.side;
    }
    EXPECT_EQ(coachBubbleRect(bubble, {}, area, 10).center(), area.center());
    // No side has room: 84 px left and right, 50 px above and below. The bubble goes inside, at 50
    // + 10 = 60.
    const QRect plan(100, 50, 1000, 700);
    EXPECT_EQ(coachBubbleRect(bubble, plan, area, 10).top(), 60) << "inside a large target, at its top";
}

}  // namespace
}  // namespace qor::ui::testing
