// The tool forms the command palette opens speak the user's words: a field the tool needs left empty
// is named by its label at the field, never by the call's path; a field that takes a thing of the
// project offers those things by name, the one picked before the form opened first; another room
// chosen in the form offers that room's things and keeps what was typed. At the default window size
// and at the minimum.

#include <iostream>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "model/annotation.h"
#include "ui/kit/command_palette.h"
#include "ui/kit/theme.h"
#include "ui/kit/value_field.h"
#include "ui/properties/property_panel.h"
#include "window_fixture.h"

namespace qor::ui::testing {
namespace {

class PaletteFormsTest : public WindowTest {
protected:
    MainWindow& openAt(QSize size)
    {
        MainWindow& w = make();
        w.resize(size);
        openRoom();
        QApplication::setActiveWindow(&w);
        processPending();
        return w;
    }
    /// Runs the palette's entry of the title, which opens its tool's form.
    void runEntry(const char* title)
    {
        window->openCommandPalette(QString::fromUtf8(title));
        ASSERT_GE(window->palette->rowCount(), 1);
        ASSERT_EQ(window->palette->rowText(0).toStdString(), title);
        window->palette->executeCurrent();
        processPending();
    }
    QWidget* page() const { return window->inspector->page; }
    /// The drop-down of the form under the caption.
    QComboBox* combo(const char* caption) const
    {
        for (QComboBox* c : page()->findChildren<QComboBox*>())
            for (const QLabel* label : c->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
                if (label->text() == QString::fromUtf8(caption)) return c;
        return nullptr;
    }
    /// What a drop-down shows under it.
    static QString comboMessage(const QComboBox* c)
    {
        const QLabel* line = c->parentWidget()->findChild<QLabel*>(QStringLiteral("formMessage"));
        return line && line->isVisible() ? line->text() : QString();
    }
    ValueField* field(const char* arg) const
    {
        for (ValueField* f : page()->findChildren<ValueField*>())
            if (f->argName == arg) return f;
        return nullptr;
    }
    static QString refusal(const ValueField* f)
    {
        return f->editor()->property("error").toBool() && f->messageLabel()->isVisible() ? f->messageLabel()->text() : QString();
    }
    void press(const char* text)
    {
        for (QPushButton* b : page()->findChildren<QPushButton*>())
            if (b->text() == QString::fromUtf8(text)) b->click();
        processPending();
    }
    /// No text of the page speaks of the call: its paths, its parameter names or its types.
    void expectTheUsersWords() const
    {
        for (const QLabel* label : page()->findChildren<QLabel*>()) {
            if (!label->isVisible()) continue;
            for (const char* call : {"calls[", "params.", "(строка)", "(целое)", "(длина)"})
                EXPECT_FALSE(label->text().contains(QString::fromUtf8(call))) << label->text().toStdString();
        }
    }
    static std::vector<std::string> items(const QComboBox* c)
    {
        std::vector<std::string> out;
        for (int i = 0; i < c->count(); ++i) out.push_back(c->itemText(i).toStdString());
        return out;
    }
    /// A niche of the name on the first wall of the room.
    void addNiche(std::size_t room, const char* id, const char* name)
    {
        model::Niche niche;
        niche.id = id;
        niche.name = name;
        niche.wall = 0;
        niche.x = 300;
        niche.y = 900;
        niche.w = 300;
        niche.h = 400;
        niche.depth = 80;
        session.project.rooms.edit(room).niches.push_back(niche);
    }
};

// «Ряд ниш» applied with nothing filled in: each field the tool needs says so, by its label, under it;
// in a room without niches the niche field says there is nothing to choose yet. With a niche picked,
// the form starts with it.
TEST_F(PaletteFormsTest, AFormNamesAFieldLeftEmptyByItsLabelOnAWideScreen)
{
    for (const QSize size : kFormWindowSizes) {
        if (!screenHolds(size)) GTEST_SKIP() << "the screen is smaller than " << size.width() << " × " << size.height();
        SCOPED_TRACE(size.width());
        for (const int theme : {1, 2}) {
            Theme::instance().apply(theme);
            MainWindow& w = openAt(size);
            runEntry("Ряд ниш");
            ASSERT_EQ(w.inspector->toolForm, "niche.row");
            press("Применить");
            EXPECT_EQ(w.inspector->toolForm, "niche.row") << "the form stays open";
            QComboBox* niche = combo("Ниша *");
            ASSERT_NE(niche, nullptr);
            EXPECT_EQ(comboMessage(niche).toStdString(), "Поле «Ниша» не заполнено: выбрать пока не из чего");
            ASSERT_NE(field("count"), nullptr);
            EXPECT_EQ(refusal(field("count")).toStdString(), "Поле «Сколько» не заполнено");
            EXPECT_EQ(refusal(field("step")).toStdString(), "Поле «Шаг» не заполнено");
            EXPECT_FALSE(w.inspector->formStatus && w.inspector->formStatus->isVisible());
            expectTheUsersWords();
            shot("palette-niche-row", size);

            // A niche picked on the plan: the form opened over it starts with it.
            addNiche(0, "n1", "");
            addNiche(0, "n2", "У окна");
            w.workspace->reset();
            w.workspace->select({9, session.project.rooms.at(0).id, "", "n2", -1});
            processPending();
            runEntry("Ряд ниш");
            niche = combo("Ниша *");
            ASSERT_NE(niche, nullptr);
            EXPECT_EQ(items(niche), (std::vector<std::string>{"У окна", "Ниша 1"}));
            EXPECT_EQ(niche->currentData().toString(), "n2");
            EXPECT_EQ(comboMessage(niche), QString());
            // A refusal of the tool for a field of the form stands under it.
            field("count")->editor()->setText("2");
            field("step")->editor()->setText("100");
            press("Применить");
            EXPECT_EQ(w.inspector->toolForm, "niche.row");
            EXPECT_TRUE(refusal(field("count")).contains(QString::fromUtf8("ширины ниши"))) << refusal(field("count")).toStdString();
            expectTheUsersWords();
            window.reset();
        }
    }
    Theme::instance().apply(1);
}

// «Закрепить авторазмеры» offers the views of the rooms by name, the picked room's plan or the picked
// wall's elevation first, and pins the dimensions of the one chosen; nothing chosen is said by label.
TEST_F(PaletteFormsTest, TheViewToPinIsChosenByNameOnAWideScreen)
{
    for (const QSize size : kFormWindowSizes) {
        if (!screenHolds(size)) GTEST_SKIP() << "the screen is smaller than " << size.width() << " × " << size.height();
        SCOPED_TRACE(size.width());
        MainWindow& w = openAt(size);
        const std::string room = session.project.rooms.at(0).id;
        w.workspace->select({});
        processPending();
        runEntry("Закрепить авторазмеры");
        QComboBox* view = combo("Вид *");
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(items(view), (std::vector<std::string>{"—", "План · A", "Стена 1 · A", "Стена 2 · A", "Стена 3 · A",
                                                         "Стена 4 · A"}));
        press("Применить");
        EXPECT_EQ(comboMessage(view).toStdString(), "Поле «Вид» не заполнено");
        expectTheUsersWords();
        shot("palette-pin-empty", size);

        w.workspace->select({3, room, "", "", 1});
        processPending();
        runEntry("Закрепить авторазмеры");
        view = combo("Вид *");
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->itemText(0).toStdString(), "Стена 2 · A");
        EXPECT_EQ(view->currentIndex(), 0);
        w.workspace->select({1, room, "", "", -1});
        processPending();
        runEntry("Закрепить авторазмеры");
        view = combo("Вид *");
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->itemText(0).toStdString(), "План · A");
        EXPECT_EQ(view->currentData().toString().toStdString(), "plan:" + room);
        const std::size_t before = session.project.annotations.size();
        press("Применить");
        EXPECT_TRUE(w.inspector->toolForm.isEmpty()) << "applied";
        EXPECT_GT(session.project.annotations.size(), before);
        window.reset();
    }
}

// Two rooms, nothing picked: the niche is typed until a room is chosen; choosing one builds the form
// again with that room's niches to choose from, and what was typed stays.
TEST_F(PaletteFormsTest, AnotherRoomChosenInTheFormOffersItsThingsOnAWideScreen)
{
    for (const QSize size : kFormWindowSizes) {
        if (!screenHolds(size)) GTEST_SKIP() << "the screen is smaller than " << size.width() << " × " << size.height();
        SCOPED_TRACE(size.width());
        MainWindow& w = openAt(size);
        const model::Room kitchen = model::rectRoom("Кухня", 3000, 2000, 2700);
        session.project.rooms.push_back(kitchen);
        addNiche(1, "k1", "Над мойкой");
        w.workspace->reset();
        w.workspace->select({});
        processPending();
        runEntry("Ряд ниш");
        QComboBox* room = combo("Помещение");
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(room->currentData().toString(), QString());
        EXPECT_EQ(combo("Ниша *"), nullptr) << "no room, no niches to list";
        field("count")->editor()->setText("3");
        const int kitchenAt = room->findData(QString::fromStdString(kitchen.id));
        ASSERT_GE(kitchenAt, 0);
        room->setCurrentIndex(kitchenAt);
        Q_EMIT room->activated(kitchenAt);
        processPending();
        room = combo("Помещение");
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(room->currentData().toString().toStdString(), kitchen.id);
        QComboBox* niche = combo("Ниша *");
        ASSERT_NE(niche, nullptr);
        EXPECT_EQ(items(niche), (std::vector<std::string>{"—", "Над мойкой"}));
        ASSERT_NE(field("count"), nullptr);
        EXPECT_EQ(field("count")->text(), "3");
        // Opened anew over the kitchen picked, the form starts with it, first in the list.
        w.workspace->select({1, kitchen.id, "", "", -1});
        processPending();
        runEntry("Ряд ниш");
        room = combo("Помещение");
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(items(room), (std::vector<std::string>{"—", "Кухня", "A"}));
        EXPECT_EQ(room->currentData().toString().toStdString(), kitchen.id);
        EXPECT_EQ(field("count")->text(), QString()) << "nothing kept from the form before";
        window.reset();
    }
}

}  // namespace
}  // namespace qor::ui::testing
