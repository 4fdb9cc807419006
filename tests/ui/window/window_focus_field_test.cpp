// A value typed into a field of the property panel and not yet confirmed outlives the window losing
// the focus to another program: the text stays as typed, nothing is checked, taken or told, and the
// field does what it always does once the user comes back and leaves it in the window. At the
// default window size and at the minimum. Another window of the program taking the focus, a command
// of the window, a save and the window closing take or refuse it before they read the project.

#include <QApplication>
#include "ui/kit/form_widgets.h"
#include <QCloseEvent>
#include <QKeyEvent>

#include <functional>

#include "ui/kit/value_field.h"
#include "ui/properties/property_panel.h"
#include "window_fixture.h"

namespace qor::ui::testing {
namespace {

class WindowFocusFieldTest : public WindowTest {
protected:
    /// The panel's field of the first wall's thickness, the wall picked.
    ValueField* thickness() const
    {
        const std::string room = session.project.rooms.at(0).id;
        if (window->workspace->selection.kind != 3) {
            window->workspace->select({3, room, "", "", 0});
            processPending();
        }
        for (ValueField* f : window->inspector->page->findChildren<ValueField*>())
            if (f->argName == "thickness" && f->isVisible()) return f;
        return nullptr;
    }
    /// Another program's window takes the focus: no window of ours is active.
    static void anotherProgramTakesTheFocus()
    {
        QApplication::setActiveWindow(nullptr);
        processPending();
    }
    /// The first wall's thickness in the project file.
    double thicknessInFile(const QString& path) const
    {
        TempFolder other;
        desktop::Session reader{desktop::testSessionConfig(other)};
        std::vector<std::string> notices;
        std::string error;
        EXPECT_TRUE(reader.openFile(path.toStdString(), notices, error)) << error;
        return reader.projectOpen ? reader.project.rooms.at(0).wallThicknessAt(0) : 0;
    }
    QAction* action(const char* text) const
    {
        for (const auto& entry : window->registeredActions)
            if (entry.action->text() == QString::fromUtf8(text)) return entry.action;
        return nullptr;
    }
    /// Types the text as keys into the field, replacing what it holds.
    static void type(ValueField* field, const QString& text)
    {
        field->editor()->setFocus(Qt::MouseFocusReason);
        field->editor()->selectAll();
        key(Qt::Key_Backspace);
        for (const QChar c : text) key(0, QString(c));
        processPending();
    }
};

TEST_F(WindowFocusFieldTest, ATypedValueOutlivesTheWindowLosingTheFocusOnAWideScreen)
{
    for (const QSize size : {QSize(1440, 900), QSize(960, 540)}) {
        if (!screenHolds(size)) GTEST_SKIP() << "the screen is smaller than " << size.width() << " × " << size.height();
        SCOPED_TRACE(size.width());
        MainWindow& w = make();
        w.resize(size);
        openRoom();
        QApplication::setActiveWindow(&w);
        processPending();
        ASSERT_TRUE(w.isActiveWindow());
        QStringList told;
        QObject::connect(w.workspace, &Workspace::message, [&told](const QString& text, int) { told << text; });
        const QString refused = QString::fromUtf8("Толщина: -100 мм — должно быть не меньше 20 мм; оставлено 100 мм");
        struct Case {
            const char* typed;
            double after;  ///< the thickness once the field is left in the window
            const char* shown;
        };
        for (const Case& c : {Case{"-100", 100, "100"}, Case{"150", 150, "150"}}) {
            SCOPED_TRACE(c.typed);
            told.clear();
            ValueField* field = thickness();
            ASSERT_NE(field, nullptr);
            type(field, QString::fromUtf8(c.typed));
            anotherProgramTakesTheFocus();
            field = thickness();
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(field->text().toStdString(), c.typed);
            EXPECT_FALSE(field->editor()->property("error").toBool());
            EXPECT_FALSE(field->messageLabel()->isVisible());
            EXPECT_DOUBLE_EQ(session.project.rooms.at(0).wallThicknessAt(0), 100);
            EXPECT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
            EXPECT_NE(w.statusLabel->fullText(), refused);
            // Back in the window, the field has the focus and the text; Tab leaves it.
            QApplication::setActiveWindow(&w);
            processPending();
            field = thickness();
            ASSERT_NE(field, nullptr);
            EXPECT_TRUE(field->editor()->hasFocus());
            EXPECT_EQ(field->text().toStdString(), c.typed);
            key(Qt::Key_Tab);
            processPending();
            EXPECT_DOUBLE_EQ(session.project.rooms.at(0).wallThicknessAt(0), c.after);
            field = thickness();
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(field->text().toStdString(), c.shown);
            if (c.after == 100) { EXPECT_EQ(w.statusLabel->fullText(), refused); }
        }
        window.reset();
    }
}

// What reads the project finds the typed value taken: a save, an export (the file chooser a window
// of the program of its own), a command from the program's other window whether the focus goes
// there at once or by way of another program, and the window closing while another program has the
// focus; a page built again meanwhile keeps the text as typed.
TEST_F(WindowFocusFieldTest, ATypedValueIsTakenBeforeAnythingReadsTheProject)
{
    MainWindow& w = make();
    openRoom();
    QWidget other;  // the photo window, a file dialog: a window of the program
    other.resize(200, 100);
    other.show();
    processPending();
    double seen = 0;     // the thickness in the project when it was read
    double typed = 120;  // each case types a thickness of its own
    double before = 0;   // the thickness in force as it is typed
    w.chooseFile = [&](bool, const QString&, const QString&, const QString&) {
        QApplication::setActiveWindow(&other);
        seen = session.project.rooms.at(0).wallThicknessAt(0);
        return answer;
    };
    const auto commandFromTheOtherWindow = [&] {
        seen = session.project.rooms.at(0).wallThicknessAt(0);
        ASSERT_TRUE(w.workspace->run(cmd::api::Call{"scene.setLighting", {{"lamps", false}}}, "", true).ok);
    };
    struct Case {
        const char* name;
        std::function<void()> act;
        bool inFile;  ///< the act writes the project into its file
    };
    const Case cases[] = {
        {"save as", [&] { action("Сохранить как…")->trigger(); }, true},
        {"export", [&] { w.glbAction->trigger(); }, false},
        {"command from the other window",
         [&] {
             QApplication::setActiveWindow(&other);
             processPending();
             commandFromTheOtherWindow();
         },
         false},
        {"another program, then the other window",
         [&] {
             anotherProgramTakesTheFocus();
             QApplication::setActiveWindow(&other);
             processPending();
             commandFromTheOtherWindow();
         },
         false},
        {"a page built again while another program has the focus",
         [&] {
             anotherProgramTakesTheFocus();
             w.inspector->rebuild();
             processPending();
             ValueField* field = thickness();
             ASSERT_NE(field, nullptr);
             EXPECT_EQ(field->text(), QString::number(typed));
             EXPECT_DOUBLE_EQ(session.project.rooms.at(0).wallThicknessAt(0), before);
             QApplication::setActiveWindow(&other);
             processPending();
             commandFromTheOtherWindow();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++typed;
        answer = c.inFile ? file("saved.qor") : QString();
        QApplication::setActiveWindow(&w);
        processPending();
        seen = 0;
        before = session.project.rooms.at(0).wallThicknessAt(0);
        type(thickness(), QString::number(typed));
        c.act();
        processPending();
        EXPECT_DOUBLE_EQ(seen, typed);
        EXPECT_DOUBLE_EQ(session.project.rooms.at(0).wallThicknessAt(0), typed);
        if (c.inFile) EXPECT_DOUBLE_EQ(thicknessInFile(answer), typed);
    }
}

// The window closing while another program has the focus writes the typed value into the file.
TEST_F(WindowFocusFieldTest, ClosingTheWindowTakesATypedValue)
{
    MainWindow& w = make();
    openRoom();
    answer = file("close.qor");
    ASSERT_TRUE(w.saveProject(false));
    QApplication::setActiveWindow(&w);
    processPending();
    type(thickness(), QStringLiteral("800"));
    anotherProgramTakesTheFocus();
    QCloseEvent event;
    QApplication::sendEvent(&w, &event);
    EXPECT_TRUE(event.isAccepted());
    EXPECT_DOUBLE_EQ(thicknessInFile(answer), 800);
}

// A refused text is refused where it was typed as another window of the program takes the focus:
// the field goes back to the value in force and the status line of its window says why.
TEST_F(WindowFocusFieldTest, ARefusedTextIsToldAsAnotherWindowOfTheProgramTakesTheFocus)
{
    MainWindow& w = make();
    openRoom();
    QWidget other;
    other.show();
    processPending();
    QApplication::setActiveWindow(&w);
    processPending();
    type(thickness(), QStringLiteral("-100"));
    QApplication::setActiveWindow(&other);
    processPending();
    EXPECT_EQ(thickness()->text(), QStringLiteral("100"));
    EXPECT_DOUBLE_EQ(session.project.rooms.at(0).wallThicknessAt(0), 100);
    EXPECT_EQ(w.statusLabel->fullText(),
              QString::fromUtf8("Толщина: -100 мм — должно быть не меньше 20 мм; оставлено 100 мм"));
}

}  // namespace
}  // namespace qor::ui::testing
