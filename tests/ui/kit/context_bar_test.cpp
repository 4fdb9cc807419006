// The context bar: its order, kept widgets and rebuilds, placing, and the chips' checks and keys.

#include <optional>
#include <vector>

#include <QAbstractAnimation>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "light_theme_test.h"
#include "ui/kit/chip_edit.h"
#include "ui/kit/context_bar.h"
#include "ui/kit/refusal_bubble.h"
#include "ui/kit/value_field.h"

namespace qor::ui {
namespace {

class ContextBarTest : public LightThemeTest {
protected:
    QWidget view;
    std::vector<std::string> calls;

    ContextAction action(const char* text, bool danger = false, const char* icon = "")
    {
        return {QString::fromUtf8(text), QString::fromUtf8(icon), {}, danger, [this, text] { calls.push_back(text); }};
    }
    ContextField length(const char* label, const char* value)
    {
        return {QString::fromUtf8(label), QString::fromUtf8(value), "мм", {}, LengthKind,
                [this, label](double v) { calls.push_back(std::string(label) + "=" + std::to_string(static_cast<int>(v))); },
                {}};
    }
    void key(QWidget* widget, int code)
    {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
    }
};

// The bar's children as texts: button texts, "|" for a separator, "[value]" for a chip.
QStringList layoutOf(const ContextBar& bar)
{
    QStringList items;
    for (QWidget* w : bar.widgets()) {
        if (auto* b = qobject_cast<QPushButton*>(w))
            items << b->text();
        else if (auto* c = dynamic_cast<ChipEdit*>(w))
            items << "[" + c->text() + "]";
        else
            items << "|";
    }
    return items;
}

TEST_F(ContextBarTest, ButtonsThenChipsThenDangerButtons)
{
    ContextBar bar(&view);
    ASSERT_TRUE(bar.setContent({action("A"), action("D", true), action("B")}, {length("Ш", "600")}));
    EXPECT_EQ(layoutOf(bar), (QStringList{"A", "B", "|", "[600]", "|", "D"}));
    bar.buttons().back()->click();
    bar.buttons().front()->click();
    EXPECT_EQ(calls, (std::vector<std::string>{"D", "A"}));
    EXPECT_EQ(bar.buttons().front()->toolTip(), "A") << "the text serves as tooltip";
    EXPECT_EQ(bar.chips().front()->toolTip(), "Ш") << "the label serves as tooltip";
    ASSERT_TRUE(bar.setContent({action("D", true)}, {}));
    EXPECT_EQ(layoutOf(bar), (QStringList{"D"}));
}

TEST_F(ContextBarTest, TheSameContentKeepsTheWidgetsAndTakesTheNewCallbacks)
{
    ContextBar bar(&view);
    bar.setContent({action("A")}, {length("Ш", "600")});
    const std::vector<QWidget*> before = bar.widgets();
    std::vector<ContextAction> again{action("A")};
    again[0].run = [this] { calls.push_back("new"); };
    bar.setContent(again, {length("Ш", "600")});
    EXPECT_EQ(bar.widgets(), before);
    bar.buttons().front()->click();
    EXPECT_EQ(calls, std::vector<std::string>{"new"});
    // A change of the kind or the tooltip alone rebuilds the chip, so it reads by the new kind.
    ContextField text = length("Ш", "600");
    text.kind = TextKind;
    bar.setContent(again, {text});
    EXPECT_NE(bar.widgets(), before);
    const std::vector<QWidget*> second = bar.widgets();
    text.tooltip = "Ширина";
    bar.setContent(again, {text});
    EXPECT_NE(bar.widgets(), second);
}

TEST_F(ContextBarTest, AKeptChipShowsTheValueAgainAfterACommitTheProjectDidNotTake)
{
    ContextBar bar(&view);
    bar.setContent({}, {length("Ш", "600")});
    ChipEdit* chip = bar.chips().front();
    chip->setText("700");
    ASSERT_TRUE(chip->commit());
    EXPECT_EQ(calls, std::vector<std::string>{"Ш=700"});
    // The tool refused: the next content is the same as before and the chip goes back to 600.
    bar.setContent({}, {length("Ш", "600")});
    EXPECT_EQ(bar.chips().front(), chip);
    EXPECT_EQ(chip->text(), "600");
    chip->setText("700");
    EXPECT_TRUE(chip->commit());
    EXPECT_EQ(calls.size(), 2u) << "the restored value commits again";
}

// A chip that keeps the focus after its Enter shows the value an undo brings back, and Enter again
// sends nothing; a chip with typed text not yet committed keeps it.
TEST_F(ContextBarTest, AFocusedChipShowsTheValueInForceUnlessTypedIn)
{
    view.show();
    view.activateWindow();
    ContextBar bar(&view);
    bar.setContent({}, {length("Т", "100")});
    bar.show();
    ChipEdit* chip = bar.chips().front();
    chip->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(chip->hasFocus());
    chip->selectAll();
    for (const QChar c : QStringLiteral("50")) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + c.digitValue(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(chip, &press);
    }
    key(chip, Qt::Key_Return);
    EXPECT_EQ(calls, std::vector<std::string>{"Т=50"});
    ASSERT_TRUE(chip->hasFocus());
    // The undo: the project's value comes back while the chip holds the focus.
    bar.setContent({}, {length("Т", "100")});
    EXPECT_EQ(bar.chips().front(), chip);
    EXPECT_EQ(chip->text(), "100");
    key(chip, Qt::Key_Return);
    EXPECT_EQ(calls.size(), 1u) << "the value in force is not sent again";
    // Typed and not committed: kept through a change of the value.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
    QApplication::sendEvent(chip, &press);
    const QString typed = chip->text();
    bar.setContent({}, {length("Т", "120")});
    EXPECT_EQ(chip->text(), typed);
}

// A chip refused by its reading or by the project keeps the typed text and the focus, marked, its
// reason whole in a bubble at the chip; typing anew takes the reason away; left for another place
// or with Esc, the chip shows the value in force again without it.
TEST_F(ContextBarTest, ARefusedChipSaysWhyAtTheChipUntilItIsLeft)
{
    view.resize(800, 300);
    view.show();
    view.activateWindow();
    auto* elsewhere = new QLineEdit(&view);
    elsewhere->show();
    ContextBar bar(&view);
    const QString tooNarrow = QStringLiteral("значение 50 мм должно быть больше 70 мм: коробке нужно 35 мм с каждой стороны");
    ContextField width = length("Ш", "700");
    width.onNumber = [this, tooNarrow](double v) {
        // The project's refusal, handed over as the workspace hands it.
        if (v <= 70 && TypedValueScope::takeRefusal(tooNarrow)) return;
        calls.push_back("Ш=" + std::to_string(static_cast<int>(v)));
    };
    bar.setContent({}, {width});
    bar.show();
    bar.move(200, 200);
    ChipEdit* chip = bar.chips().front();
    struct Case {
        const char* typed;
        QString reason;
        bool leaveWithEsc;
    };
    for (const Case& c : {Case{"abc", QStringLiteral("«abc»: Ожидалось число, а не «a»"), false},
                          Case{"50", tooNarrow, false}, Case{"50", tooNarrow, true}}) {
        SCOPED_TRACE(c.typed);
        chip->setFocus();
        QApplication::processEvents();
        chip->setText(QString::fromUtf8(c.typed));
        chip->setModified(true);
        key(chip, Qt::Key_Return);
        EXPECT_TRUE(calls.empty());
        EXPECT_TRUE(chip->hasFocus());
        EXPECT_TRUE(bar.isEditing());
        EXPECT_EQ(chip->text().toStdString(), c.typed);
        EXPECT_TRUE(chip->property("error").toBool());
        EXPECT_EQ(chip->refusal(), c.reason);
        EXPECT_EQ(chip->toolTip(), c.reason);
        ASSERT_NE(chip->refusalBubble(), nullptr);
        EXPECT_TRUE(chip->refusalBubble()->isVisible());
        EXPECT_EQ(chip->refusalBubble()->text(), c.reason);
        EXPECT_LT(chip->refusalBubble()->geometry().bottom(), chip->mapTo(&view, QPoint(0, 0)).y()) << "above the chip";
        if (c.leaveWithEsc) key(chip, Qt::Key_Escape);
        else elsewhere->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(chip->text(), "700");
        EXPECT_FALSE(chip->property("error").toBool());
        EXPECT_TRUE(chip->refusal().isEmpty());
        EXPECT_FALSE(chip->refusalBubble()->isVisible());
    }
    // Typing anew takes the reason of the earlier text away; an accepted value goes through.
    chip->setFocus();
    chip->setText("50");
    key(chip, Qt::Key_Return);
    ASSERT_TRUE(chip->refusalBubble()->isVisible());
    chip->selectAll();
    for (const char* digit : {"8", "0", "0"}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + (digit[0] - '0'), Qt::NoModifier, QString::fromLatin1(digit));
        QApplication::sendEvent(chip, &press);
    }
    EXPECT_FALSE(chip->refusalBubble()->isVisible());
    EXPECT_FALSE(chip->property("error").toBool());
    key(chip, Qt::Key_Return);
    EXPECT_EQ(calls, std::vector<std::string>{"Ш=800"});
}

// A refusal's bubble stands 4 px above its editor, left edges aligned; below it where the bounds
// leave no room above; moved in from an edge of the bounds across, and no wider than they are.
TEST(RefusalBubbleRect, AboveTheEditorElseBelowItWithinTheBoundsAcross)
{
    const QRect bounds(0, 0, 800, 600);
    struct Case {
        QRect editor;
        QSize size;
        QRect expected;
    };
    const Case cases[] = {
        {QRect(100, 500, 80, 28), QSize(300, 40), QRect(100, 456, 300, 40)},
        {QRect(100, 30, 80, 28), QSize(300, 40), QRect(100, 62, 300, 40)},
        {QRect(700, 500, 80, 28), QSize(300, 40), QRect(500, 456, 300, 40)},
        {QRect(-20, 500, 80, 28), QSize(300, 40), QRect(0, 456, 300, 40)},
        {QRect(100, 500, 80, 28), QSize(900, 40), QRect(0, 456, 800, 40)},
    };
    for (const Case& c : cases) EXPECT_EQ(refusalBubbleRect(c.editor, c.size, bounds), c.expected) << c.editor.x() << "," << c.editor.y();
}

// The bubble follows its editor when the strip that holds the editor moves: the editor itself gets
// no move then, and a bubble left behind would stand over it.
TEST(RefusalBubbleFollows, TheStripThatHoldsItsEditorMoving)
{
    QWidget window;
    window.resize(800, 600);
    auto* strip = new QWidget(&window);
    strip->setGeometry(100, 400, 300, 40);
    auto* editor = new QLineEdit(strip);
    editor->setGeometry(10, 6, 80, 28);
    window.show();
    RefusalBubble bubble(editor, strip);
    bubble.showText(QStringLiteral("значение 0 мм должно быть больше 70 мм"));
    ASSERT_TRUE(bubble.isVisible());
    for (const QPoint to : {QPoint(300, 450), QPoint(20, 100)}) {
        strip->move(to);
        const QRect at(editor->mapTo(&window, QPoint(0, 0)), editor->size());
        EXPECT_FALSE(bubble.geometry().intersects(at)) << to.x() << "," << to.y();
        EXPECT_EQ(bubble.geometry().left(), at.left()) << to.x() << "," << to.y();
    }
}

TEST_F(ContextBarTest, ChipsCheckWhatIsTypedByKind)
{
    ContextBar bar(&view);
    ContextField plain = length("Шов", "2");
    plain.kind = DecimalKind;
    bar.setContent({}, {length("Ш", "600"), plain});
    ChipEdit* chip = bar.chips()[0];
    chip->setText("600");
    EXPECT_TRUE(chip->commit());
    EXPECT_TRUE(calls.empty()) << "the unchanged value calls nothing";
    chip->setText("1,2 м");
    EXPECT_TRUE(chip->commit());
    EXPECT_EQ(calls, std::vector<std::string>{"Ш=1200"});
    chip->setText("abc");
    EXPECT_FALSE(chip->commit());
    EXPECT_TRUE(chip->property("error").toBool());
    EXPECT_NE(chip->toolTip(), "Ш");
    ChipEdit* joint = bar.chips()[1];
    joint->setText("x");
    EXPECT_FALSE(joint->commit());
    EXPECT_EQ(joint->toolTip(), "«x»: Ожидалось число, а не «x»");
    joint->setText("1e9");
    EXPECT_FALSE(joint->commit());
    EXPECT_EQ(joint->toolTip(), "«1e9»: Непонятный символ «e»");
    joint->setText("2,5");
    EXPECT_TRUE(joint->commit());
    EXPECT_EQ(calls.back(), "Шов=2");
    // Escape restores the value and hands the focus back.
    QWidget canvas(&view);
    canvas.setFocusPolicy(Qt::StrongFocus);
    bar.setReturnFocus(&canvas);
    chip->setText("abc");
    key(chip, Qt::Key_Escape);
    EXPECT_EQ(chip->text(), "1,2 м");
}

// A length chip sends what it will show, to a tenth of a millimetre, and refuses at itself, with the
// rounding named, a length that would show as 0 while it is not 0; a unit-free chip sends as typed.
TEST_F(ContextBarTest, ALengthChipSendsWhatItWillShowAndRefusesWhatWouldShowAsZero)
{
    std::vector<double> sent;
    ContextField joint = length("Шов", "2");
    joint.onNumber = [&sent](double v) { sent.push_back(v); };
    ContextField angle = joint;
    angle.kind = NumberKind;
    ContextBar bar(&view);
    bar.setContent({}, {joint, angle});
    struct Case {
        const char* typed;
        std::optional<double> sent;  ///< none: refused at the chip
        const char* refusal = "";
    };
    const Case cases[] = {
        {"0,05", 0.1},
        {"1,26", 1.3},
        {"-0,05", -0.1},
        {"0", 0.0},
        {"0.0001", std::nullopt,
         "значение 0.0001 мм округляется до 0 мм (длины — с точностью до 0,1 мм) — введите 0 или не меньше 0,1 мм"},
        {"-0,04", std::nullopt,
         "значение -0,04 мм округляется до 0 мм (длины — с точностью до 0,1 мм) — введите 0 или не больше -0,1 мм"},
        {"1/100 м", std::nullopt,
         "значение «1/100 м» округляется до 0 мм (длины — с точностью до 0,1 мм) — введите 0 или не меньше 0,1 мм"},
    };
    ChipEdit* chip = bar.chips()[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        sent.clear();
        chip->setText(QString::fromUtf8(c.typed));
        chip->setModified(true);
        EXPECT_EQ(chip->commit(), c.sent.has_value());
        EXPECT_EQ(sent, c.sent ? std::vector<double>{*c.sent} : std::vector<double>{});
        EXPECT_EQ(chip->refusal().toStdString(), c.refusal);
    }
    ChipEdit* turn = bar.chips()[1];
    sent.clear();
    turn->setText(QStringLiteral("0,05"));
    turn->setModified(true);
    EXPECT_TRUE(turn->commit());
    EXPECT_EQ(sent, std::vector<double>{0.05});
}

TEST_F(ContextBarTest, PlacingFallsBackToCompactThenAboveThenTheLeftEdge)
{
    ContextBar bar(&view);
    bar.setContent({action("Повернуть", false, "rotate"), action("Отразить", false, "flip-horizontal")}, {});
    const int full = bar.width();
    const QRect area(0, 0, 1200, 800);
    ASSERT_TRUE(bar.place(area, {}, {}));
    EXPECT_EQ(bar.y(), 800 - 12 - bar.height());
    EXPECT_EQ(bar.x(), area.adjusted(12, 12, -12, -12).center().x() - full / 2);
    // A floating panel low on the left leaves too little room beside it: compact first.
    const int h = bar.height();
    const QRect panel(12, 400, 1200 - 24 - 13 - full + 20, 400);
    ASSERT_TRUE(bar.place(area, {panel}, {}));
    EXPECT_LT(bar.width(), full);
    // No room beside it even compact: above the panel.
    const QRect wide(12, 400, 1150, 400);
    ASSERT_TRUE(bar.place(area, {wide}, {}));
    EXPECT_EQ(bar.y(), 400 - 12 - h);
    // Narrower than the bar: refused.
    EXPECT_FALSE(bar.place(QRect(0, 0, 40, 800), {}, {}));
}

// The boxes of a chip's texts in the bar's coordinates: its label, its value and, while edited, its unit.
struct ChipTextBoxes {
    QRectF chip, label, value, unit;
};

ChipTextBoxes chipTextBoxesOf(const ChipEdit& chip)
{
    const QFontMetricsF caption(Theme::instance().font(12, 400));
    const QFontMetricsF number(chip.font());
    const QRectF r(chip.geometry());
    const QMargins margins = chip.textMargins();
    ChipTextBoxes boxes;
    boxes.chip = r;
    boxes.label = QRectF(r.left() + 7, r.top(), caption.horizontalAdvance(chip.field().label), r.height());
    boxes.value = QRectF(r.left() + margins.left(), r.top(), number.horizontalAdvance(chip.text()), r.height());
    if (chip.hasFocus())
        boxes.unit = QRectF(r.right() + 1 - 7 - caption.horizontalAdvance(chip.field().suffix), r.top(),
                            caption.horizontalAdvance(chip.field().suffix), r.height());
    return boxes;
}

TEST_F(ContextBarTest, TheTextsOfChipsNeverOverlapWhileOneIsEdited)
{
    // A door's width and height: the edited chip shows its unit and the bar makes room for it.
    view.resize(900, 300);
    view.show();
    for (const int theme : {1, 2})
    for (const bool withAction : {false, true})
    for (const int edited : {0, 1, 2}) {
        Theme::instance().apply(theme);
        ContextBar bar(&view);
        std::vector<ContextAction> actions;
        if (withAction) actions.push_back(action("Повернуть", false, "rotate"));
        bar.setContent(actions, {length("Ш", "900"), length("В", "2 100"), length("От пола", "0")});
        bar.move(20, 100);
        bar.show();
        bar.chips()[static_cast<std::size_t>(edited)]->setFocus(Qt::MouseFocusReason);
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        ASSERT_TRUE(bar.chips()[static_cast<std::size_t>(edited)]->hasFocus());
        std::vector<ChipTextBoxes> boxes;
        for (const ChipEdit* chip : bar.chips()) boxes.push_back(chipTextBoxesOf(*chip));
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const ChipTextBoxes& b = boxes[i];
            EXPECT_TRUE(QRectF(bar.rect()).contains(b.chip)) << "chip " << i << " while " << edited << " is edited";
            EXPECT_LE(b.label.right(), b.value.left()) << "chip " << i << " while " << edited << " is edited";
            if (!b.unit.isNull()) { EXPECT_LE(b.value.right(), b.unit.left()) << "chip " << i; }
            if (i + 1 < boxes.size()) {
                const QRectF end = b.unit.isNull() ? b.value : b.unit;
                EXPECT_LE(b.chip.right(), boxes[i + 1].chip.left()) << "chips " << i << " and " << i + 1 << " while "
                                                                    << edited << " is edited";
                EXPECT_LT(end.right(), boxes[i + 1].label.left()) << "chips " << i << " and " << i + 1 << " while "
                                                                  << edited << " is edited";
            }
        }
        if (const char* dir = std::getenv("QOR_TEST_SHOTS"))
            bar.grab().save(QStringLiteral("%1/context-chips-%2-%3%4.png")
                                .arg(QString::fromUtf8(dir), theme == 1 ? "light" : "dark")
                                .arg(edited)
                                .arg(withAction ? "-action" : ""));
        // Leaving the chip gives its room back.
        const int editedWidth = bar.width();
        bar.setFocus();
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        EXPECT_LT(bar.width(), editedWidth);
    }
    Theme::instance().apply(1);
}

TEST_F(ContextBarTest, AChipWidensWithTheTypedTextAndNarrowsAgainWhenLeft)
{
    view.resize(900, 300);
    view.show();
    view.activateWindow();
    ContextBar bar(&view);
    bar.setContent({}, {length("Ш", "900"), length("В", "2 100")});
    bar.move(20, 100);
    bar.show();
    ChipEdit* chip = bar.chips()[0];
    const int restingWidth = chip->width();
    chip->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(chip->hasFocus());
    for (const QChar c : QStringLiteral("1200+600-45+30")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(chip, &press);
    }
    QApplication::processEvents();
    ASSERT_EQ(chip->text(), "1200+600-45+30");
    const ChipTextBoxes boxes = chipTextBoxesOf(*chip);
    EXPECT_LE(boxes.value.right(), boxes.unit.left()) << "the whole typed text stands before the unit";
    EXPECT_TRUE(QRectF(bar.rect()).contains(boxes.chip)) << "the bar makes room for the wider chip";
    EXPECT_LE(boxes.chip.right(), bar.chips()[1]->geometry().left());
    bar.setFocus();
    QApplication::processEvents();
    EXPECT_EQ(chip->text(), "900");
    EXPECT_EQ(chip->width(), restingWidth);
}

// A bar placed anew while it slides in ends where it was placed last, not where the slide began;
// its new content counts in its width before it is placed.
TEST_F(ContextBarTest, APlaceTakenWhileSlidingInHoldsAndNewContentCountsAtOnce)
{
    Theme::instance().setMotion(true);
    view.resize(1000, 600);
    view.show();
    ContextBar bar(&view);
    bar.setContent({action("A")}, {});
    ASSERT_TRUE(bar.place(QRect(0, 0, 1000, 600), {}, {}));
    bar.showAnimated();
    bar.setContent({action("A"), action("Схема: Диагональ 45°"), action("Выровнять подрезки")}, {});
    const int wide = bar.width();

    ASSERT_TRUE(bar.place(QRect(0, 0, 600, 600), {}, {}));
    QApplication::processEvents();
    EXPECT_EQ(bar.width(), wide) << "the bar grew once its new buttons showed";
    const QAbstractAnimation* slide = bar.findChild<QAbstractAnimation*>();
    ASSERT_NE(slide, nullptr);
    const int ms = slide->duration() + 100;
    for (QElapsedTimer t; !t.isValid() || t.elapsed() < ms;) {
        if (!t.isValid()) t.start();
        QApplication::processEvents();
    }
    // Where the slide ended, placing the bar again in the same area leaves it.
    const QPoint ended = bar.pos();
    ASSERT_TRUE(bar.place(QRect(0, 0, 600, 600), {}, {}));
    EXPECT_EQ(bar.pos(), ended);
}

TEST_F(ContextBarTest, WithoutMotionTheBarShowsInPlace)
{
    Theme::instance().setMotion(false);
    ContextBar bar(&view);
    bar.setContent({action("A")}, {});
    bar.move(100, 200);
    bar.showAnimated();
    EXPECT_EQ(bar.pos(), QPoint(100, 200));
    EXPECT_FALSE(bar.isHidden());
}

}  // namespace
}  // namespace qor::ui

namespace qor::ui {
namespace {

TEST_F(ContextBarTest, TheBarPaintsItsButtonsAndChipsInBothThemes)
{
    for (const int theme : {1, 2}) {
        Theme::instance().apply(theme);
        ContextBar bar(nullptr);
        ContextField angle = length("Угол", "45");
        angle.suffix = "°";
        bar.setContent({action("Повернуть", false, "rotate"), action("Отразить", false, "flip-horizontal"),
                        action("Удалить", true, "trash")},
                       {length("Ш", "600"), length("В", "2 100"), angle});
        const QImage shot = bar.grab().toImage();
        ASSERT_FALSE(shot.isNull());
        // The bar's fill is the raised colour, the chips sit on the container colour.
        EXPECT_EQ(shot.pixelColor(shot.width() / 2, 2), Theme::instance().palette().raised);
        if (const char* dir = std::getenv("QOR_TEST_SHOTS"))
            shot.save(QString::fromUtf8(dir) + (theme == 1 ? "/context-bar-light.png" : "/context-bar-dark.png"));
    }
    Theme::instance().apply(1);
}

}  // namespace
}  // namespace qor::ui
