// A chip of the floating bar that refuses what was typed says why at the chip, whole, in place of the
// status line, and shows the value in force again once it is left: a door's width, typed wrong in
// every way a hostile trial tried, at the default window size and at the minimum.

#include <iostream>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

#include "ui/kit/chip_edit.h"
#include "ui/kit/context_bar.h"
#include "ui/kit/refusal_bubble.h"
#include "ui/kit/theme.h"
#include "ui/kit/value_field.h"
#include "ui/properties/property_panel.h"
#include "ui/plan/plan_view.h"
#include "window_fixture.h"

namespace qor::ui::testing {
namespace {

class ChipRefusalTest : public WindowTest {
protected:
    /// The window at the size with a door 800 mm wide selected and its bar shown.
    MainWindow& openDoor(QSize size)
    {
        MainWindow& w = make();
        w.resize(size);
        openRoom();
        addDoor();
        QApplication::setActiveWindow(&w);
        w.workspace->select({4, session.project.rooms.at(0).id, {}, "d", -1});
        w.updateContextBar();
        processPending();
        return w;
    }
    ChipEdit* widthChip() const
    {
        for (ChipEdit* chip : window->contextBar->chips())
            if (chip->field().label == "Ш") return chip;
        return nullptr;
    }
    double doorWidth() const { return session.project.rooms.at(0).openings.at(0).w; }
    /// Types the text into the chip and presses Enter.
    static void enter(ChipEdit* chip, const QString& text)
    {
        chip->setFocus(Qt::MouseFocusReason);
        chip->setText(text);
        chip->setModified(true);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(chip, &press);
        processPending();
    }
};

TEST_F(ChipRefusalTest, ARefusedChipSaysWhyAtTheChipAndShowsTheValueInForceWhenLeftOnAWideScreen)
{
    for (const QSize size : {QSize(1440, 900), QSize(960, 540)}) {
        if (!screenHolds(size)) GTEST_SKIP() << "the screen is smaller than " << size.width() << " × " << size.height();
        SCOPED_TRACE(size.width());
        MainWindow& w = openDoor(size);
        QStringList errors;
        QObject::connect(w.workspace, &Workspace::message, [&errors](const QString& text, int level) {
            if (level == 2) errors << text;
        });
        struct Case {
            const char* typed;
            const char* reason;  ///< the reason as a whole, or a part of it
        };
        const Case cases[] = {
            {"abc", "«abc»: Ожидалось число, а не «a»"},
            {"1e9", "«1e9»: Непонятный символ «e»"},
            {"1,2,3", "«1,2,3»"},
            {"", "Пустое значение"},
            {"-100", "значение -100 мм должно быть больше 70 мм: коробке нужно 35 мм с каждой стороны"},
            {"0", "значение 0 мм должно быть больше 70 мм: коробке нужно 35 мм с каждой стороны"},
            {"0,5", "значение 0,5 мм должно быть больше 70 мм: коробке нужно 35 мм с каждой стороны"},
            // Past the fixed range of a width, what binds is the wall: the door is told how far it runs past it.
            {"12 000", "Дверь выходит за конец стены 1 на 10500 мм"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            ChipEdit* chip = widthChip();
            ASSERT_NE(chip, nullptr);
            enter(chip, QString::fromUtf8(c.typed));
            EXPECT_DOUBLE_EQ(doorWidth(), 800);
            // The chip keeps the typed text and the focus, marked, with its reason whole beside it.
            EXPECT_TRUE(chip->hasFocus());
            EXPECT_EQ(chip->text().toStdString(), c.typed);
            EXPECT_TRUE(chip->property("error").toBool());
            EXPECT_NE(chip->refusal().indexOf(QString::fromUtf8(c.reason)), -1) << chip->refusal().toStdString();
            RefusalBubble* bubble = chip->refusalBubble();
            ASSERT_NE(bubble, nullptr);
            ASSERT_TRUE(bubble->isVisible());
            EXPECT_EQ(bubble->text(), chip->refusal());
            QWidget* host = bubble->parentWidget();
            const QRect at(chip->mapTo(host, QPoint(0, 0)), chip->size());
            EXPECT_TRUE(host->rect().contains(bubble->geometry()));
            EXPECT_FALSE(bubble->geometry().intersects(at));
            EXPECT_GE(bubble->heightForWidth(bubble->width()), bubble->fontMetrics().height());
            EXPECT_LE(bubble->heightForWidth(bubble->width()), bubble->height());
            EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
            // Left by a click elsewhere, the chip shows the door's width again, and its reason goes.
            w.planView->setFocus(Qt::MouseFocusReason);
            processPending();
            EXPECT_EQ(chip->text(), "800");
            EXPECT_FALSE(chip->property("error").toBool());
            EXPECT_TRUE(chip->refusal().isEmpty());
            EXPECT_FALSE(bubble->isVisible());
        }
        // An accepted width goes through, with no reason left.
        enter(widthChip(), QStringLiteral("900"));
        EXPECT_DOUBLE_EQ(doorWidth(), 900);
        EXPECT_TRUE(errors.isEmpty());
        // The refusal of a range in view, for a look in both themes.
        for (const int theme : {1, 2}) {
            w.applyTheme(theme);
            processPending();
            enter(widthChip(), QStringLiteral("0,5"));
            shot("chip-refusal", size);
            w.planView->setFocus(Qt::MouseFocusReason);
            processPending();
        }
        w.applyTheme(1);
        window.reset();
    }
}

// The plan's dimension editor refused by the tool or by its reading stays open over the wall's length
// with the typed text, its reason at it naming the wall's length, inside the window at both sizes.
TEST_F(ChipRefusalTest, TheDimensionEditorKeepsARefusedLengthWithItsReasonOnAWideScreen)
{
    for (const QSize size : {QSize(1440, 900), QSize(960, 540)}) {
        if (!screenHolds(size)) GTEST_SKIP() << "the screen is smaller than " << size.width() << " × " << size.height();
        SCOPED_TRACE(size.width());
        for (const int theme : {1, 2}) {
            Theme::instance().apply(theme);
            MainWindow& w = openDoor(size);
            w.workspace->select({});
            processPending();
            w.planView->repaint();
            const auto wall = std::find_if(w.planView->labelAreas.begin(), w.planView->labelAreas.end(),
                                           [](const PlanView::LabelArea& l) { return l.name == "Длина стены 1"; });
            ASSERT_NE(wall, w.planView->labelAreas.end());
            w.planView->editLabel(*wall);
            QLineEdit* editor = w.planView->inlineEditor;
            ASSERT_NE(editor, nullptr);
            editor->setText("-100");
            Q_EMIT editor->returnPressed();
            processPending();
            ASSERT_EQ(w.planView->inlineEditor, editor);
            EXPECT_TRUE(editor->isVisible());
            EXPECT_EQ(editor->text(), "-100");
            RefusalBubble* bubble = nullptr;
            for (RefusalBubble* b : w.findChildren<RefusalBubble*>())
                if (b->editor() == editor) bubble = b;
            ASSERT_NE(bubble, nullptr);
            ASSERT_TRUE(bubble->isVisible());
            EXPECT_TRUE(bubble->text().startsWith("Длина стены 1: ")) << bubble->text().toStdString();
            EXPECT_FALSE(bubble->text().contains("значение"));
            const QRect at(editor->mapTo(&w, QPoint(0, 0)), editor->size());
            EXPECT_TRUE(w.rect().contains(bubble->geometry()));
            EXPECT_FALSE(bubble->geometry().intersects(at));
            shot("dimension-refusal", size);
            // A text that does not read as a length is named for the same dimension.
            editor->setText("abc");
            Q_EMIT editor->returnPressed();
            processPending();
            ASSERT_EQ(w.planView->inlineEditor, editor);
            ASSERT_TRUE(bubble->isVisible());
            EXPECT_EQ(bubble->text().toStdString(), "Длина стены 1: «abc»: Ожидалось число, а не «a»");
            EXPECT_TRUE(w.rect().contains(bubble->geometry()));
            EXPECT_FALSE(bubble->geometry().intersects(at));
            window.reset();
        }
    }
    Theme::instance().apply(1);
}

// A room of 2 000 × 900 mm named with 500 letters: a wall length under the shortest wall is refused
// with that shortest length, and a refusal that names the room names it in a line, cut with «…», the
// reason in view in a small bubble inside the window.
TEST_F(ChipRefusalTest, TheDimensionEditorNamesALongRoomInALineAndTheShortestWallOnAWideScreen)
{
    for (const QSize size : {QSize(1440, 900), QSize(960, 540)}) {
        if (!screenHolds(size)) GTEST_SKIP() << "the screen is smaller than " << size.width() << " × " << size.height();
        SCOPED_TRACE(size.width());
        for (const int theme : {1, 2}) {
            Theme::instance().apply(theme);
            MainWindow& w = make();
            w.resize(size);
            w.newProject(QStringLiteral("План"));
            const QString name(500, QChar(0x0416));
            session.project.rooms.push_back(model::rectRoom("A", 2000, 900, 2700));
            session.project.rooms.edit(0).name = name.toStdString();
            w.workspace->reset();
            QApplication::setActiveWindow(&w);
            processPending();
            w.planView->repaint();
            const auto wall = std::find_if(w.planView->labelAreas.begin(), w.planView->labelAreas.end(),
                                           [](const PlanView::LabelArea& l) {
                                               return l.name.startsWith("Длина стены") && std::abs(l.value - 2000) < 0.5;
                                           });
            ASSERT_NE(wall, w.planView->labelAreas.end());
            const QString dimension = wall->name;
            w.planView->editLabel(*wall);
            QLineEdit* editor = w.planView->inlineEditor;
            ASSERT_NE(editor, nullptr);
            struct Case {
                const char* typed;
                const char* starts;  ///< the start of the reason after the dimension's name
                const char* ends;
            };
            // 10 mm along 900 mm leaves the room less than the smallest area, which is said of the room.
            for (const Case& c : {Case{"0,5", "0,5 мм должно быть не меньше 10 мм", ""},
                                  Case{"10", "Площадь помещения «ЖЖЖ", "…» почти нулевая"}}) {
                SCOPED_TRACE(c.typed);
                editor->setText(QString::fromUtf8(c.typed));
                Q_EMIT editor->returnPressed();
                processPending();
                ASSERT_EQ(w.planView->inlineEditor, editor);
                RefusalBubble* bubble = nullptr;
                for (RefusalBubble* b : w.findChildren<RefusalBubble*>())
                    if (b->editor() == editor) bubble = b;
                ASSERT_NE(bubble, nullptr);
                ASSERT_TRUE(bubble->isVisible());
                const QString text = bubble->text();
                EXPECT_TRUE(text.startsWith(dimension + ": " + QString::fromUtf8(c.starts))) << text.toStdString();
                EXPECT_TRUE(text.endsWith(QString::fromUtf8(c.ends))) << text.toStdString();
                // The name takes no more than a line of the bubble: the whole reason, in at most three.
                EXPECT_LE(bubble->fontMetrics().horizontalAdvance(text.section(u'«', 1).section(u'»', 0, 0)), bubble->width());
                EXPECT_LE(bubble->height(), 3 * bubble->fontMetrics().lineSpacing() + 2 * 8) << text.toStdString();
                EXPECT_GE(bubble->height(), bubble->heightForWidth(bubble->width()));
                EXPECT_TRUE(w.rect().contains(bubble->geometry()));
                EXPECT_EQ(session.project.rooms.at(0).contour, model::rectRoom("A", 2000, 900, 2700).contour);
                if (std::string_view(c.typed) == "10") shot("dimension-long-room", size);
            }
            window.reset();
        }
    }
    Theme::instance().apply(1);
}

// The palette's offer form in the property panel, a refusal shown under its field, grabbed for a look.
TEST_F(ChipRefusalTest, TheOfferFormWithARefusalOnAWideScreen)
{
    if (!std::getenv("QOR_SHOT_DIR")) GTEST_SKIP() << "pictures only";
    for (const QSize size : {QSize(1440, 900), QSize(960, 540)}) {
        if (!screenHolds(size)) GTEST_SKIP() << "the screen is smaller than " << size.width() << " × " << size.height();
        for (const int theme : {1, 2}) {
            Theme::instance().apply(theme);
            MainWindow& w = openDoor(size);
            w.inspector->openToolForm("deal.set");
            processPending();
            for (ValueField* f : w.inspector->page->findChildren<ValueField*>())
                if (f->argName == "discountPct") f->editor()->setText("12 000");
            for (QPushButton* b : w.inspector->page->findChildren<QPushButton*>())
                if (b->text() == "Применить") b->click();
            processPending();
            shot("offer-form", size);
            window.reset();
        }
    }
    Theme::instance().apply(1);
}

}  // namespace
}  // namespace qor::ui::testing
