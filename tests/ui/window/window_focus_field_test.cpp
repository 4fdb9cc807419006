// A value typed into a field of the property panel and not yet confirmed outlives the window losing
// the focus to another program: the text stays as typed, nothing is checked, taken or told, and the
// field does what it always does once the user comes back and leaves it in the window. At the
// default window size and at the minimum.

#include <QApplication>
#include "ui/kit/form_widgets.h"
#include <QKeyEvent>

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
        // Another program's window, which takes the focus from ours.
        QWidget other;
        other.resize(200, 100);
        other.show();
        processPending();
        QApplication::setActiveWindow(&w);
        processPending();
        ASSERT_TRUE(w.isActiveWindow());
        QStringList told;
        QObject::connect(w.workspace, &Workspace::message, [&told](const QString& text, int) { told << text; });
        const QString refused = QString::fromUtf8("Толщина: -100 мм — должно быть больше 0 мм; оставлено 100 мм");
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
            QApplication::setActiveWindow(&other);
            processPending();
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

}  // namespace
}  // namespace qor::ui::testing
