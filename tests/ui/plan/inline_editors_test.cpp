// The inline editors over editable labels: how they open, their text and geometry, length
// expressions applied or refused with the error look, names trimmed and capped, one editor at a time.
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "base/number_format.h"
#include "input_fixture.h"
#include "ui/kit/chip_edit.h"
#include "ui/kit/refusal_bubble.h"

namespace qor::ui::testing {
namespace {

class InlineEditorTest : public InputFixture {
protected:
    std::vector<double> values;
    std::vector<QString> names;
    std::vector<int> levels;

    void SetUp() override
    {
        QObject::connect(&ws, &Workspace::message, [this](const QString&, int level) { levels.push_back(level); });
    }
    PlanView::LabelArea valueLabel(double width, double value)
    {
        return {QRectF(200, 100, width, 16), value, [this](double v) { values.push_back(v); }, {}, {}, true, {}};
    }
    void enter(const QString& text)
    {
        ASSERT_TRUE(view->inlineEditor);
        view->inlineEditor->setText(text);
        Q_EMIT view->inlineEditor->returnPressed();
    }
    /// The reason shown at the open editor; empty when none is in view.
    QString reason() const
    {
        for (const RefusalBubble* b : view->window()->findChildren<RefusalBubble*>())
            if (b->editor() == view->inlineEditor && b->isVisible()) return b->text();
        return {};
    }
};

TEST_F(InlineEditorTest, TheValueEditorOffersTheValueCentredOverTheLabel)
{
    openFurnished();
    struct Case {
        double width;
        double value;
        int editorWidth;
        std::string text;
    };
    for (const Case& c : {Case{40, 1200.04, 90, formatDecimal(1200, 0)}, Case{120, 1234.5, 156, formatDecimal(1234.5, 1)}}) {
        view->editLabel(valueLabel(c.width, c.value));
        ASSERT_TRUE(view->inlineEditor);
        const QLineEdit& editor = *view->inlineEditor;
        EXPECT_EQ(editor.text().toStdString(), c.text);
        EXPECT_EQ(editor.selectedText(), editor.text());
        EXPECT_EQ(editor.width(), c.editorWidth);
        EXPECT_EQ(editor.height(), 28);
        EXPECT_EQ(editor.geometry().center().x(), static_cast<int>(200 + c.width / 2) - (c.editorWidth % 2 ? 0 : 1));
    }
}

TEST_F(InlineEditorTest, TheSecondClickOfADoubleClickKeepsTheWholeValueSelected)
{
    openFurnished();
    PlanView::LabelArea label = valueLabel(60, 1700);
    label.singleClick = true;
    view->labelAreas = {label};
    const QPointF on = label.rect.center();
    ASSERT_TRUE(view->labelPress(on));
    ASSERT_TRUE(view->inlineEditor);
    QLineEdit* editor = view->inlineEditor;
    ASSERT_EQ(editor->text().toStdString(), formatDecimal(1700, 0));
    // The rest of the double click, over the digits after the group space.
    const QPoint digits(editor->width() * 3 / 4, editor->height() / 2);
    for (const QEvent::Type type : {QEvent::MouseButtonRelease, QEvent::MouseButtonPress, QEvent::MouseButtonDblClick,
                                    QEvent::MouseButtonRelease}) {
        const bool down = type != QEvent::MouseButtonRelease;
        QMouseEvent e(type, digits, editor->mapToGlobal(digits), Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton, {});
        QApplication::sendEvent(editor, &e);
    }
    EXPECT_EQ(editor->selectedText(), editor->text());
    for (const QChar c : QStringLiteral("1800")) {
        QKeyEvent key(QEvent::KeyPress, c.unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(editor, &key);
    }
    EXPECT_EQ(editor->text(), "1800");
    Q_EMIT editor->returnPressed();
    EXPECT_EQ(values, std::vector<double>{1800});
}

TEST_F(InlineEditorTest, ExpressionsApplyAndErrorsKeepTheEditorOpen)
{
    openFurnished();
    const QString comma = QStringLiteral("1") + QChar(decimalSeparator()) + QStringLiteral("2 м");
    for (const QString& text : {comma, QStringLiteral("1200-60")}) {
        view->editLabel(valueLabel(60, 10));
        enter(text);
        EXPECT_FALSE(view->inlineEditor && view->inlineEditor->isVisible());
    }
    EXPECT_EQ(values, (std::vector<double>{1200, 1140}));
    view->editLabel(valueLabel(60, 10));
    enter("");
    ASSERT_TRUE(view->inlineEditor);
    EXPECT_TRUE(view->inlineEditor->property("error").toBool());
    EXPECT_FALSE(view->inlineEditor->toolTip().isEmpty());
    // The reason stands at the editor, not in the status line.
    EXPECT_FALSE(reason().isEmpty());
    EXPECT_TRUE(levels.empty());
    EXPECT_EQ(values.size(), 2u);
}

TEST_F(InlineEditorTest, ARefusedValueIsNamedAsTheFieldsOfThePanelNameIt)
{
    openFurnished();
    QStringList messages;
    QObject::connect(&ws, &Workspace::message, [&messages](const QString& text, int) { messages << text; });
    struct Case {
        const char* typed;
        const char* refusal;
    };
    for (const Case& c : {Case{"1 1800", "Размер: Лишний пробел в «1 1800»: цифры числа разделяют пробелом по три"},
                          Case{"1e9", "Размер: «1e9»: Непонятный символ «e»"},
                          Case{"abc", "Размер: «abc»: Ожидалось число, а не «a»"}}) {
        messages.clear();
        view->editLabel(valueLabel(60, 10));
        enter(QString::fromUtf8(c.typed));
        ASSERT_TRUE(view->inlineEditor);
        EXPECT_EQ(view->inlineEditor->toolTip().toStdString(), QString::fromUtf8(c.refusal).toHtmlEscaped().toStdString());
        EXPECT_EQ(reason().toStdString(), c.refusal);
        EXPECT_TRUE(messages.isEmpty());
    }
    EXPECT_TRUE(values.empty());
}

// A value the reader takes but the tool refuses is quoted as it was typed, not as the number it
// became, by the plan's dimension editor and by a chip of the floating context bar alike; the
// refusal's limit is written in plain digits, as messages write figures.
TEST_F(InlineEditorTest, ARefusalOfAHugeValueQuotesItAsTyped)
{
    openFurnished();
    QStringList messages;
    QObject::connect(&ws, &Workspace::message, [&messages](const QString& text, int) { messages << text; });
    const std::string room = session.project.rooms[0].id;
    const auto thickness = [this, room](double v) {
        ws.run(cmd::api::Call{"room.setWall", {{"room", room}, {"wall", 0}, {"thickness", v}}}, QString(), true);
    };
    const QString refusal = QStringLiteral("значение 99999999999999999999 мм должно быть не больше 2000 мм");
    PlanView::LabelArea label = valueLabel(60, 10);
    label.onEdit = thickness;
    label.name = QStringLiteral("Толщина стены 1");
    view->editLabel(label);
    enter("99999999999999999999");
    EXPECT_EQ(reason(), QStringLiteral("Толщина стены 1: 99999999999999999999 мм должно быть не больше 2000 мм"));

    ChipEdit chip({QStringLiteral("Т"), QStringLiteral("100"), QStringLiteral("мм"), {}, LengthKind, thickness, {}}, nullptr);
    chip.setText("99999999999999999999");
    chip.commit();
    EXPECT_EQ(chip.refusal(), refusal);
    EXPECT_TRUE(messages.isEmpty());
}

// Every refusal, of the reading or of the tool, leaves the editor open over its dimension with the
// typed text and the reason in view at it; the reason names the dimension, a tool's one rather than
// saying «значение»; typing anew takes the reason away.
TEST_F(InlineEditorTest, ARefusedDimensionStaysOpenWithTheTypedTextAndItsNamedReason)
{
    openFurnished();
    QStringList messages;
    QObject::connect(&ws, &Workspace::message, [&messages](const QString& text, int) { messages << text; });
    const std::string room = session.project.rooms[0].id;
    PlanView::LabelArea label = valueLabel(60, 100);
    label.onEdit = [this, room](double v) {
        ws.run(cmd::api::Call{"room.setWall", {{"room", room}, {"wall", 0}, {"thickness", v}}}, QString(), true);
    };
    label.name = QStringLiteral("Толщина стены 1");
    struct Case {
        const char* typed;
        const char* reason;
    };
    for (const Case& c : {Case{"-100", "Толщина стены 1: -100 мм должно быть не меньше 20 мм"},
                          Case{"0", "Толщина стены 1: 0 мм должно быть не меньше 20 мм"},
                          Case{"0,5", "Толщина стены 1: 0,5 мм должно быть не меньше 20 мм"},
                          Case{"12 000", "Толщина стены 1: 12 000 мм должно быть не больше 2000 мм"},
                          Case{"abc", "Толщина стены 1: «abc»: Ожидалось число, а не «a»"}}) {
        SCOPED_TRACE(c.typed);
        view->editLabel(label);
        enter(QString::fromUtf8(c.typed));
        ASSERT_TRUE(view->inlineEditor);
        EXPECT_TRUE(view->inlineEditor->isVisible());
        EXPECT_EQ(view->inlineEditor->text().toStdString(), c.typed);
        EXPECT_TRUE(view->inlineEditor->property("error").toBool());
        EXPECT_EQ(reason().toStdString(), c.reason);
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        // Typed anew, the reason of the earlier text goes.
        view->inlineEditor->setText("1");
        Q_EMIT view->inlineEditor->textEdited("1");
        EXPECT_TRUE(reason().isEmpty());
    }
    EXPECT_DOUBLE_EQ(session.project.rooms[0].wallThicknessAt(0), 100);
    // A dimension of what keeps no 0 tells a length that rounds to 0 the least that binds there, not 0.
    PlanView::LabelArea side = label;
    side.takesZero = false;
    view->editLabel(side);
    enter("0.0001");
    EXPECT_EQ(reason().toStdString(), "Толщина стены 1: 0.0001 мм должно быть не меньше 20 мм");
    EXPECT_DOUBLE_EQ(session.project.rooms[0].wallThicknessAt(0), 100);
    // A dimension without a name of its own is called a dimension.
    PlanView::LabelArea unnamed = label;
    unnamed.name.clear();
    view->editLabel(unnamed);
    enter("-100");
    EXPECT_EQ(reason().toStdString(), "Размер: -100 мм должно быть не меньше 20 мм");
}

// The plan's wall lengths and the room's height are named for their refusals.
TEST_F(InlineEditorTest, ThePlansDimensionsSayWhatTheyMeasure)
{
    openFurnished();
    view->showDimensions = true;
    render();
    QStringList names;
    for (const PlanView::LabelArea& l : view->labelAreas)
        if (l.onEdit) names << l.name;
    EXPECT_TRUE(names.contains(QStringLiteral("Длина стены 1"))) << names.join(", ").toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("Высота помещения"))) << names.join(", ").toStdString();
}

TEST_F(InlineEditorTest, NamesAreTrimmedAndCappedAndOneEditorIsOpen)
{
    openFurnished();
    PlanView::LabelArea label{QRectF(100, 100, 100, 16), 0, {}, "Ванная",
                              [this](const QString& name) { names.push_back(name); }, false, {}};
    view->editLabel(label);
    QPointer<QLineEdit> first = view->inlineEditor;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->text(), "Ванная");
    EXPECT_EQ(first->maxLength(), 80);
    EXPECT_EQ(first->width(), 8 * 30);
    view->editLabel(label);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
    enter("   ");
    EXPECT_EQ(names, std::vector<QString>{""});
}

TEST_F(InlineEditorTest, RoomLabelsOpenOnADoubleClickOnly)
{
    openFurnished();
    render();
    const auto height = std::find_if(view->labelAreas.begin(), view->labelAreas.end(),
                                     [](const PlanView::LabelArea& l) { return l.onEdit && !l.singleClick; });
    ASSERT_NE(height, view->labelAreas.end());
    const QPointF p = height->rect.center();
    EXPECT_TRUE(view->labelHoverHint(p));
    EXPECT_EQ(view->hoverCaption, "Двойной щелчок — изменить");
    EXPECT_FALSE(view->labelPress(p));
    QMouseEvent twice(QEvent::MouseButtonDblClick, p, view->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(view, &twice);
    ASSERT_TRUE(view->inlineEditor);
    ws.setTool(Tool::Wall);
    EXPECT_FALSE(view->labelHoverHint(p));
}

}  // namespace
}  // namespace qor::ui::testing
