#include "ui/kit/value_field.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "base/expression.h"
#include "ui/kit/light_theme_test.h"

namespace qor::ui {
namespace {

using ValueFields = LightThemeTest;

// Types the text as the user would and presses Enter.
void enter(ValueField& field, const QString& text)
{
    field.editor()->setText(text);
    field.commit();
}

TEST_F(ValueFields, KindsAcceptWhatTheirCheckAccepts)
{
    struct Case {
        int kind;
        QString text;
        bool accepted;
    };
    const Case cases[] = {{ValueField::Length, "1,2 м", true},  {ValueField::Length, "2400-60", true},
                          {ValueField::Length, "12 ъ", false},  {ValueField::Decimal, "2,5", true},
                          {ValueField::Decimal, "2.5", true},   {ValueField::Decimal, "2,5,1", false},
                          {ValueField::Decimal, "два", false},  {ValueField::Decimal, "1e9", false},
                          {ValueField::Count, "12 000", true},  {ValueField::Count, "1,5", false},
                          {ValueField::Number, "45°", true},
                          {ValueField::Text, "что угодно", true}};
    for (const Case& c : cases) {
        ValueField field("Длина", c.kind, "мм");
        QStringList committed;
        QObject::connect(&field, &ValueField::committed, [&](const QString& t) { committed << t; });
        enter(field, "  " + c.text + " ");
        EXPECT_EQ(committed, c.accepted ? QStringList{c.text} : QStringList{}) << c.text.toStdString();
        EXPECT_EQ(field.editor()->property("error").toBool(), !c.accepted) << c.text.toStdString();
        if (c.accepted) continue;
        const std::string typed = c.text.toStdString();
        const ExprResult result = c.kind == ValueField::Decimal ? evalPlainNumber(typed)
                                  : c.kind == ValueField::Count ? evalCount(typed)
                                                                : evalLength(typed, LengthUnit::mm);
        const QString expected = "«" + c.text + "»: " + QString::fromStdString(result.error);
        EXPECT_EQ(field.messageLabel()->text(), expected);
        EXPECT_FALSE(field.messageLabel()->isHidden());
    }
}

TEST_F(ValueFields, SameTextCommitsOnceUnlessInError)
{
    ValueField field("", ValueField::Length, "мм");
    int commits = 0;
    QObject::connect(&field, &ValueField::committed, [&] { ++commits; });
    enter(field, "300");
    enter(field, "300");
    EXPECT_EQ(commits, 1);
    field.setError("Слишком длинно");
    enter(field, "300");
    EXPECT_EQ(commits, 2);
    EXPECT_FALSE(field.editor()->property("error").toBool());
    field.setReadOnly(true);
    enter(field, "400");
    EXPECT_EQ(commits, 2);
}

// Enter ends an edit whether or not the window has the focus (keys a test or a script sends); only
// the window losing the focus while the field has it leaves the edit open.
TEST_F(ValueFields, AnEditEndedWithoutTheWindowsFocusIsCommitted)
{
    ValueField field("", ValueField::Length, "мм");
    QStringList committed;
    QObject::connect(&field, &ValueField::committed, [&](const QString& t) { committed << t; });
    field.editor()->setText("300");
    Q_EMIT field.editor()->editingFinished();
    EXPECT_EQ(committed, QStringList{"300"});
}

TEST_F(ValueFields, HintShowsWhenNotInErrorAndEditingClearsTheError)
{
    ValueField field("Высота", ValueField::Length, "мм");
    field.setHint("от пола");
    EXPECT_EQ(field.messageLabel()->text(), "от пола");
    EXPECT_EQ(field.messageLabel()->property("role").toString(), "hint");
    field.setError("Плохо");
    field.setHint("другая");
    EXPECT_EQ(field.messageLabel()->text(), "Плохо");
    Q_EMIT field.editor()->textEdited("1");
    EXPECT_EQ(field.messageLabel()->text(), "другая");
    EXPECT_FALSE(field.editor()->property("error").toBool());
}

TEST_F(ValueFields, SetValueLeavesWhatTheUserIsTyping)
{
    ValueField field("", ValueField::Length, "мм");
    field.show();
    QApplication::setActiveWindow(&field);
    field.editor()->setFocus();
    QApplication::processEvents();
    field.setValue("100");
    EXPECT_EQ(field.text(), "100");
    field.editor()->end(false);
    field.editor()->insert("5");
    ASSERT_TRUE(field.editor()->hasFocus());
    field.setValue("200");
    EXPECT_EQ(field.text(), "1005");
    field.editor()->setModified(false);
    field.setValue("200");
    EXPECT_EQ(field.text(), "200");
    EXPECT_EQ(field.editor()->cursorPosition(), 0);
}

// A field closed while the user types in it commits nothing on its way out: the editor's last
// focus change would otherwise reach a field that is half destroyed.
// A field's refusal goes once the field holds a value that is right again: another value in force
// from elsewhere (an undo, a chip), a hint coming back in its place; the same value shown again, as
// every refresh after a refusal shows it, leaves the refusal in view.
TEST_F(ValueFields, ARefusalGoesWhenANewValueIsInForce)
{
    QWidget host;
    auto* field = new ValueField("Ширина", ValueField::Length, "мм", &host);
    field->setHint("от 100 мм");
    host.show();
    field->setValue("700");
    enter(*field, "");
    ASSERT_TRUE(field->editor()->property("error").toBool());
    ASSERT_EQ(field->messageLabel()->text(), "Пустое значение");
    field->setValue("700");
    EXPECT_TRUE(field->editor()->property("error").toBool());
    EXPECT_EQ(field->messageLabel()->text(), "Пустое значение");
    field->setValue("800");
    EXPECT_FALSE(field->editor()->property("error").toBool());
    EXPECT_EQ(field->messageLabel()->text(), "от 100 мм");
    EXPECT_EQ(field->text(), "800");
}

TEST_F(ValueFields, AFieldDestroyedWhileTypingCommitsNothing)
{
    int commits = 0;
    {
        ValueField field("Длина", ValueField::Length, "мм");
        QObject::connect(&field, &ValueField::committed, [&commits] { ++commits; });
        field.show();
        QApplication::setActiveWindow(&field);
        field.editor()->setFocus();
        QApplication::processEvents();
        field.editor()->insert("1200");
        ASSERT_TRUE(field.editor()->hasFocus());
    }
    EXPECT_EQ(commits, 0);
}

// What the status line says of a refused text the user left: the caption, what was typed, the reason
// without its own quote of the value, and what stays.
TEST_F(ValueFields, ALeftRefusalSaysWhatWasTypedWhyAndWhatStays)
{
    struct Case {
        const char* caption;
        const char* typed;
        const char* unit;
        const char* refusal;
        const char* kept;
        const char* told;
    };
    const Case cases[] = {
        {"Толщина", "-100", "мм", "значение -100 мм должно быть больше 0 мм", "100",
         "Толщина: -100 мм — должно быть больше 0 мм; оставлено 100 мм"},
        {"Толщина", "abc", "мм", "«abc»: Ожидалось число, а не «a»", "100",
         "Толщина: «abc» — ожидалось число, а не «a»; оставлено 100 мм"},
        {"Действует", "-100", "дн.", "значение -100 должно быть не меньше 0", "14",
         "Действует: -100 дн. — должно быть не меньше 0; оставлено 14 дн."},
        {"Ширина", "", "мм", "Пустое значение", "700", "Ширина: пусто — пустое значение; оставлено 700 мм"},
        {"Ширина", "1,2 м", "мм", "Ниша не помещается в стену", "700",
         "Ширина: «1,2 м» — ниша не помещается в стену; оставлено 700 мм"},
        {"Угол", "400", "°", "значение 400° должно быть не больше 360°", "45",
         "Угол: 400° — должно быть не больше 360°; оставлено 45°"},
        {"Скидка на заказ", "abc", "", "Скидка: например 10 % или 500", "5 %",
         "Скидка на заказ: «abc» — скидка: например 10 % или 500; оставлено «5 %»"},
        {"Имя", "x", "", "", "", "Имя: «x» — не принято; поле оставлено пустым"},
        {"", "0,0001", "мм", "OBJ не прочитан", "3", "0,0001 мм — OBJ не прочитан; оставлено 3 мм"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(leftRefusalText(QString::fromUtf8(c.caption), QString::fromUtf8(c.typed), QString::fromUtf8(c.unit),
                                  QString::fromUtf8(c.refusal), QString::fromUtf8(c.kept))
                      .toStdString(),
                  c.told)
            << c.typed;
}

// A refused text left by the focus goes back to the value in force and says so once, whether it was
// refused as it was left or by Enter before; a field of a form, which keeps its refused text, and a
// page left with the refusal in view say nothing.
TEST_F(ValueFields, ARefusedTextLeftByTheFocusIsPutBackAndTold)
{
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    auto* field = new ValueField("Толщина", ValueField::Length, "мм");
    auto* other = new QLineEdit;
    layout->addWidget(field);
    layout->addWidget(other);
    host.show();
    QApplication::setActiveWindow(&host);
    field->setValue("100");
    QStringList told;
    QObject::connect(field, &ValueField::refusalLeft, [&told](const QString& t) { told << t; });
    // Refused as it is left.
    field->editor()->setFocus();
    field->editor()->setText("abc");
    field->editor()->setModified(true);
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(field->text(), "100");
    EXPECT_FALSE(field->editor()->property("error").toBool());
    EXPECT_EQ(told, QStringList{"Толщина: «abc» — ожидалось число, а не «a»; оставлено 100 мм"});
    // Refused by Enter, then left.
    told.clear();
    field->editor()->setFocus();
    enter(*field, "12 ъ");
    ASSERT_TRUE(field->editor()->property("error").toBool());
    EXPECT_TRUE(told.isEmpty());
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(field->text(), "100");
    EXPECT_EQ(told.size(), 1);
    // A form's field keeps its refused text and says nothing.
    told.clear();
    field->keepsRefusedText = true;
    field->editor()->setFocus();
    field->editor()->setText("abc");
    field->editor()->setModified(true);
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(field->text(), "abc");
    EXPECT_TRUE(told.isEmpty());
    // A page left with a refusal in view drops it without a word.
    field->keepsRefusedText = false;
    field->editor()->setFocus();
    enter(*field, "abc");
    ASSERT_TRUE(field->editor()->property("error").toBool());
    field->hide();
    EXPECT_EQ(field->text(), "100");
    EXPECT_TRUE(told.isEmpty());
}

TEST_F(ValueFields, SuffixKeepsTypedTextClearOfTheUnit)
{
    SuffixEdit edit("мм");
    EXPECT_EQ(edit.textMargins().right(), edit.fontMetrics().horizontalAdvance("мм") + 10);
    edit.setSuffix("");
    EXPECT_EQ(edit.textMargins().right(), 0);
}

}  // namespace
}  // namespace qor::ui
