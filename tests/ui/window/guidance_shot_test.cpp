// The assistant bar over the plan, a lesson step over its target and the survey dialog in both
// themes; saved under $QOR_TEST_SHOTS when it is set.

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QPushButton>
#include <QStackedWidget>

#include "ui/kit/theme.h"
#include "ui/welcome/coach.h"
#include "ui/welcome/survey_dialog.h"
#include "ui/workspace/assistant.h"
#include "window_fixture.h"

namespace qor::ui::testing {
namespace {

// Writes nothing unless QOR_TEST_SHOTS is set. Theme 1 gives the ending "-light.png" and any other
// number "-dark.png", so "coach" in theme 2 becomes coach-dark.png.
void saveShot(const QImage& shot, const char* name, int theme)
{
    if (const char* dir = std::getenv("QOR_TEST_SHOTS"))
        shot.save(QString::fromUtf8(dir) + "/" + name + (theme == 1 ? "-light.png" : "-dark.png"));
}

// The widget's rectangle in the window.
QRect inWindow(const QWidget* widget, const QWidget* window)
{
    // mapTo needs `window` to be an ancestor of `widget`; the shared coordinates let rectangles
    // from different depths of the widget tree be compared.
    return QRect(widget->mapTo(window, QPoint()), widget->size());
}

TEST_F(WindowTest, AssistantCoachAndSurveyShowTheirWholeTextsInBothThemes)
{
    for (const int theme : {1, 2}) {
        // Applied before make(), so the window is built under the theme being shown.
        Theme::instance().apply(theme);
        MainWindow& w = make();
        // A maximized or full-screen window would not keep the size set next.
        w.setWindowState(Qt::WindowNoState);
        w.resize(1600, 1000);
        openRoom();
        w.showWorkArea();
        const desktop::Suggestion s{"room.tile", "project",
                                    "Комната «Ванная» готова. Положить плитку на пол и стены?",
                                    {desktop::commandAction("Положить плитку", "tool:box", true),
                                     desktop::commandAction("Выбрать в каталоге", "tool:box", false)},
                                    {}};
        w.assistant->showSuggestion(s);
        // Lets pending layout and show events run before any geometry is read.
        QApplication::processEvents();
        ASSERT_TRUE(w.assistant->isShowing());
        const QRect bar = inWindow(w.assistant, &w);
        auto* label = w.assistant->findChild<QLabel*>();
        // Half the one-line width is enough, which leaves room for wrapping: a text 600 px long
        // passes in a label 300 px wide.
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()) / 2) << "text not clipped";
        for (QPushButton* button : w.assistant->findChildren<QPushButton*>()) {
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
            EXPECT_TRUE(bar.contains(inWindow(button, &w))) << button->text().toStdString();
        }
        EXPECT_TRUE(inWindow(w.viewStack, &w).contains(bar));
        saveShot(w.grab().toImage(), "assistant", theme);

        w.startLesson();
        w.coach->nextButton->click();
        QApplication::processEvents();
        const QRect bubble = w.coach->bubble->geometry();
        // An empty rectangle intersects nothing, so without this the next check would pass with no
        // target at all.
        ASSERT_FALSE(w.coach->target.isEmpty());
        EXPECT_FALSE(bubble.intersects(w.coach->target)) << "the bubble stands beside the wall tool";
        EXPECT_TRUE(w.rect().contains(bubble));
        EXPECT_LE(w.coach->text->sizeHint().height(), w.coach->text->height()) << "the step text fits";
        saveShot(w.grab().toImage(), "coach", theme);
        w.coach->closeButton->click();

        auto& dialog = *new SurveyDialog(&w);
        // An L, its last wall typed 50 mm short so that the sketch explains the gap.
        const char* walls[][2] = {{"3000", "90"}, {"1000", "90"}, {"1500", "270"}, {"1000", "90"}, {"1500", "90"},
                                  {"1950", "90"}};
        // With the 270 as the one inward corner, the walls run from (0, 0) through (3000, 0),
        // (3000, 1000), (1500, 1000) and (1500, 2000) to (0, 2000), and the last 1950 ends at (0,
        // 50), 50 mm from the start.
        for (int i = 0; i < 6; ++i) {
            // Rows the dialog already has are filled first; one is added only when the index runs
            // past them.
            if (i >= static_cast<int>(dialog.rows.size())) dialog.addRow({}, {});
            dialog.rows[i].length->setText(QLatin1String(walls[i][0]));
            dialog.rows[i].angle->setText(QLatin1String(walls[i][1]));
        }
        dialog.rows[1].height->setText(QStringLiteral("2720"));
        dialog.show();
        QApplication::processEvents();
        for (QLabel* caption : dialog.findChildren<QLabel*>()) {
            // A wrapping label may be narrower than its hint, and a hidden one need not have been
            // laid out.
            if (caption->isVisible() && !caption->wordWrap()) {
                EXPECT_GE(caption->width(), caption->sizeHint().width()) << caption->text().toStdString();
            }
        }
        saveShot(dialog.grab().toImage(), "survey", theme);
        dialog.close();
        window.reset();  // the dialog goes with its parent
    }
    // The theme object is shared by the whole process, so the dark theme of the last pass would
    // carry over into later tests.
    Theme::instance().apply(1);
}

}  // namespace
}  // namespace qor::ui::testing
