// A value typed into a field of the property panel and not yet confirmed outlives the window losing
// the focus to another program: the text stays as typed, nothing is checked, taken or told, and the
// field does what it always does once the user comes back and leaves it in the window. At the
// default window size and at the minimum. Another window of the program taking the focus, a command
// of the window, a save and the window closing take or refuse it before they read the project.

#include <QAbstractSpinBox>
#include <QApplication>
#include "ui/kit/form_widgets.h"
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <functional>

#include "ui/kit/chip_edit.h"
#include "ui/kit/context_bar.h"
#include "ui/kit/dialog_steps.h"
#include "ui/kit/typed_text.h"
#include "ui/kit/value_field.h"
#include "ui/kit/top_bar_chrome.h"
#include "ui/offer/offer_view.h"
#include "ui/photo/photo_quality.h"
#include "ui/properties/property_panel.h"
#include "ui/views/sheets_view.h"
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
        if (c.inFile) {
            EXPECT_DOUBLE_EQ(thicknessInFile(answer), typed);
        }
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

namespace qor::ui::testing {
namespace {

// Every editor of the window's pages and of the photo window that takes typed text, wherever it
// stands, is one the window finishes before it reads the project: an editor added later without
// joining fails here.
TEST_F(WindowFocusFieldTest, EveryEditorOfThePagesAndThePhotoWindowIsFinishedBeforeTheProjectIsRead)
{
    setGpuProbe({false, {}, QStringLiteral("нет")});
    MainWindow& w = make();
    openRoom();
    addDoor();
    QStringList unjoined;
    int seen = 0;
    const auto look = [&](const QString& where) {
        processPending();
        for (QWidget* editor : w.findChildren<QWidget*>()) {
            const auto* line = qobject_cast<QLineEdit*>(editor);
            const auto* plain = qobject_cast<QPlainTextEdit*>(editor);
            const auto* rich = qobject_cast<QTextEdit*>(editor);
            const auto* spin = qobject_cast<QAbstractSpinBox*>(editor);
            const bool typed = (line && !line->isReadOnly()) || (plain && !plain->isReadOnly()) ||
                               (rich && !rich->isReadOnly()) || (spin && !spin->isReadOnly());
            if (!typed || !editor->isVisible()) continue;
            ++seen;
            if (!joinsTypedText(editor))
                unjoined << where + ": " + editor->metaObject()->className() + " «" + editor->objectName() + "» " +
                                editor->toolTip().left(60);
        }
    };
    const std::string room = session.project.rooms.at(0).id;
    for (int tab = 0; tab < w.tabs->count(); ++tab) {
        w.setTab(tab);
        look(QStringLiteral("tab %1").arg(tab));
        // The property pages of a room, its floor, a wall and a door, with the context bar of each.
        const desktop::Selection picks[] = {{1, room, "", "", -1}, {2, room, "floor", "", -1}, {3, room, "", "", 0},
                                            {4, room, "", "d", -1}};
        for (const desktop::Selection& picked : picks) {
            w.workspace->select(picked);
            w.updateContextBar();
            look(QStringLiteral("tab %1, picked %2").arg(tab).arg(picked.kind));
        }
    }
    w.setTab(3);
    w.sheetsView->showOffer();
    look(QStringLiteral("offer"));
    ASSERT_NE(w.openPhoto(), nullptr);
    look(QStringLiteral("photo"));
    EXPECT_GT(seen, 10) << "the pages were not reached";
    EXPECT_TRUE(unjoined.isEmpty()) << unjoined.join('\n').toStdString();
}

// A text typed and not left reaches the file by Ctrl+S and by the window closing on the question
// about unsaved work, whichever editor holds it: the offer's comment, a field of the offer, a chip
// of the context bar.
TEST_F(WindowFocusFieldTest, ATextTypedAndNotLeftReachesTheFileBySaveAndByTheClose)
{
    struct Case {
        const char* editor;
        std::function<QWidget*(MainWindow&)> reach;  ///< the editor, shown, its text selected
        const char* typed;
        std::function<std::string(const desktop::Session&)> kept;  ///< what the session read holds
    };
    const Case cases[] = {
        {"the offer's comment",
         [](MainWindow& w) -> QWidget* {
             w.setTab(3);
             w.sheetsView->showOffer();
             QPlainTextEdit* note = w.sheetsView->offerView()->note;
             note->setFocus(Qt::MouseFocusReason);
             note->selectAll();
             return note;
         },
         "Подъём на 5 этаж", [](const desktop::Session& s) { return s.project.deal.note; }},
        {"the offer's client",
         [](MainWindow& w) -> QWidget* {
             w.setTab(3);
             w.sheetsView->showOffer();
             QLineEdit* name = w.sheetsView->offerView()->name->editor();
             name->setFocus(Qt::MouseFocusReason);
             name->selectAll();
             return name;
         },
         "Петров", [](const desktop::Session& s) { return s.project.client.name; }},
        {"the room's name chip",
         [](MainWindow& w) -> QWidget* {
             w.setTab(0);
             w.workspace->select({1, w.session.project.rooms.at(0).id, "", "", -1});
             w.updateContextBar();
             processPending();
             if (w.contextBar->chips().empty()) return nullptr;
             ChipEdit* chip = w.contextBar->chips().front();
             chip->setFocus(Qt::MouseFocusReason);
             chip->selectAll();
             return chip;
         },
         "Кухня", [](const desktop::Session& s) { return s.project.rooms.at(0).name; }},
    };
    const auto typeKeys = [](const char* text) {
        key(Qt::Key_Backspace);
        for (const QChar c : QString::fromUtf8(text)) key(0, QString(c));
        processPending();
    };
    const auto inFile = [](const QString& path, const Case& c) {
        TempFolder other;
        desktop::Session reader{desktop::testSessionConfig(other)};
        std::vector<std::string> notices;
        std::string error;
        EXPECT_TRUE(reader.openFile(path.toStdString(), notices, error)) << error;
        return reader.projectOpen ? c.kept(reader) : std::string();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.editor);
        for (const bool byClose : {false, true}) {
            SCOPED_TRACE(byClose ? "the close" : "Ctrl+S");
            MainWindow& w = make();
            openRoom();
            QApplication::setActiveWindow(&w);
            QWidget* editor = c.reach(w);
            ASSERT_NE(editor, nullptr);
            processPending();
            ASSERT_TRUE(editor->hasFocus());
            typeKeys(c.typed);
            answer = file(byClose ? "closed.qor" : "saved.qor");
            bool asked = false;
            if (byClose) {
                whenShown([&asked](ChromeDialog& d) {
                    asked = true;
                    button(d, "Сохранить")->click();
                });
                QCloseEvent event;
                QApplication::sendEvent(&w, &event);
                EXPECT_TRUE(event.isAccepted());
                EXPECT_TRUE(asked) << "the close asked nothing of the unsaved work";
            } else {
                w.saveAction->trigger();
                processPending();
                EXPECT_FALSE(session.dirty);
            }
            EXPECT_EQ(inFile(answer, c), c.typed);
            window.reset();
        }
    }
}

}  // namespace
}  // namespace qor::ui::testing
