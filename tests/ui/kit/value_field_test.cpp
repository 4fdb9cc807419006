#include "ui/kit/value_field.h"

#include <QApplication>
#include <QLabel>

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

TEST_F(ValueFields, SuffixKeepsTypedTextClearOfTheUnit)
{
    SuffixEdit edit("мм");
    EXPECT_EQ(edit.textMargins().right(), edit.fontMetrics().horizontalAdvance("мм") + 10);
    edit.setSuffix("");
    EXPECT_EQ(edit.textMargins().right(), 0);
}

}  // namespace
}  // namespace qor::ui
