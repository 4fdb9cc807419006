/*
 * Opens real dialogs and answers them from inside: a step function is handed to whenShown before a
 * blocking call such as confirm, askNumber or run, receives the open dialog, inspects it and
 * closes it by key or button. The call's return value, and for the asking forms the variable
 * passed in, are then checked. Tests of layout and painting instead build a ChromeDialog
 * themselves and show or render it without blocking. Texts are compared as the user would read
 * them, through shownText and labelShowing.
 */
#include "ui/kit/chrome_dialog.h"

#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>

#include <gtest/gtest.h>

#include "ui/kit/dialog_steps.h"
#include "ui/kit/theme.h"
#include "ui/qt_print.h"

namespace qor::ui {
namespace {

// A key press to the widget the dialog focuses, passed up to the dialog when that ignores it.
void press(ChromeDialog& dialog, int key)
{
    // A dialog without a focus widget gets the key itself. sendEvent delivers before it returns
    // and takes no ownership, so the event can live on the stack and the effects can be checked on
    // the next line.
    QWidget* target = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// What a rich-text label shows, as plain text with line breaks as line feeds.
QString shownText(const QLabel* label)
{
    // Escaped markup comes back as the characters typed, while markup left unescaped is parsed and
    // its tags vanish. A raw line feed in HTML collapses to a space, so a line feed in the result
    // stands for a real line break.
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

// The label showing `text` (its plain text, ignoring markup).
const QLabel* labelShowing(ChromeDialog& dialog, const QString& text)
{
    // The whole text must match, and a null result means that no label shows it. The first match
    // wins when several labels show the same text.
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (shownText(label) == text) return label;
    return nullptr;
}

class ChromeDialogTest : public ::testing::Test {
protected:
    // Theme is one shared instance, so it is applied again before each test to keep colours and
    // sizes independent of what ran earlier.
    void SetUp() override { Theme::instance().apply(1); }
};

// Return presses the default button, and a dangerous question makes cancelling the default. The
// same key therefore answers false when danger is set and true when it is not.
TEST_F(ChromeDialogTest, ConfirmReturnPressesTheDefaultOfEachForm)
{
    for (const bool danger : {true, false}) {
        whenShown([danger](ChromeDialog& d) {
            QPushButton* cancel = button(d, "Отмена");
            QPushButton* ok = button(d, "Удалить");
            ASSERT_TRUE(cancel && ok);
            EXPECT_EQ(cancel->isDefault(), danger);
            EXPECT_EQ(ok->property("variant").toString(), danger ? "danger" : "primary");
            // The danger button stands on the left, apart from "Отмена".
            EXPECT_EQ(ok->x() < cancel->x(), danger);
            EXPECT_EQ(d.focusWidget(), danger ? cancel : ok);
            press(d, Qt::Key_Return);
        });
        EXPECT_EQ(ChromeDialog::confirm(nullptr, "Удалить?", "Текст", "Удалить", danger), !danger) << danger;
    }
}

TEST_F(ChromeDialogTest, ConfirmShowsMarkupLiterallyAndBreaksLines)
{
    whenShown([](ChromeDialog& d) {
        // If the text were taken as HTML, the label would read "a b & c вторая строка" on one line
        // and the search would return null.
        EXPECT_NE(labelShowing(d, "a <b>b</b> & c\nвторая строка"), nullptr);
        button(d, "Да")->click();
    });
    EXPECT_TRUE(ChromeDialog::confirm(nullptr, "Вопрос", "a <b>b</b> & c\nвторая строка", "Да", false));
}

TEST_F(ChromeDialogTest, InformShowsOutsideTextLiterally)
{
    // The image tag and the link would not survive as typed characters if a path or message from
    // outside were parsed as HTML.
    const QString text = "Папка <img src=\"x\"> <a href=\"file:///\">C:/Users/Иван</a> & Ко\nвторая строка";
    whenShown([text](ChromeDialog& d) {
        EXPECT_NE(labelShowing(d, text), nullptr);
        button(d, "Закрыть")->click();
    });
    ChromeDialog::inform(nullptr, "QORVANE 3D уже открыта", text);
}

TEST_F(ChromeDialogTest, SaveChangesAnswersByButtonAndKey)
{
    // The answers are 0 for cancel, 1 for save and 2 for closing without saving. Escape and
    // reject() both give 0, so dismissing the dialog is never taken as permission to drop changes.
    const std::vector<std::pair<Steps, int>> cases = {
        {[](ChromeDialog& d) { press(d, Qt::Key_Escape); }, 0},
        {[](ChromeDialog& d) { press(d, Qt::Key_Return); }, 1},
        {[](ChromeDialog& d) { button(d, "Сохранить")->click(); }, 1},
        {[](ChromeDialog& d) { button(d, "Не сохранять")->click(); }, 2},
        {[](ChromeDialog& d) { button(d, "Отмена")->click(); }, 0},
        {[](ChromeDialog& d) { d.reject(); }, 0},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        whenShown(cases[i].first);
        EXPECT_EQ(ChromeDialog::askSaveChanges(nullptr, "Ванная", "Закрытие", true), cases[i].second) << i;
    }
}

TEST_F(ChromeDialogTest, SaveChangesNamesTheProjectLiterallyAndTheAction)
{
    for (const bool hasFile : {true, false}) {
        whenShown([hasFile](ChromeDialog& d) {
            // The project name carries tags on purpose: they must appear between the quotes as
            // typed.
            EXPECT_NE(labelShowing(d, "Сохранить изменения в проекте «<i>Ванная</i>»?"), nullptr);
            const QString detail =
                hasFile ? "Закрытие программы: последние правки ещё не записаны в файл."
                        : "Закрытие программы: у проекта ещё нет файла — без сохранения работа пропадёт.";
            const QLabel* line = labelShowing(d, detail);
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->property("role").toString(), "muted");
            EXPECT_TRUE(line->isVisible());
            press(d, Qt::Key_Escape);
        });
        // The answer is not checked here; Escape in the step only ends the blocking call.
        ChromeDialog::askSaveChanges(nullptr, "<i>Ванная</i>", "Закрытие программы", hasFile);
    }
}

TEST_F(ChromeDialogTest, NumberAcceptsCommaOrPointWithinRange)
{
    // Both ends of the range, 1 and 90, are accepted, and spaces around the number are ignored.
    const std::pair<const char*, double> cases[] = {{"1,5", 1.5}, {"1.5", 1.5}, {"1", 1}, {"90", 90}, {" 45 ", 45}};
    for (const auto& [typed, expected] : cases) {
        // The init capture gives the step its own QString copy of the typed text.
        whenShown([typed = QString(typed)](ChromeDialog& d) {
            auto* field = d.findChild<QLineEdit*>();
            ASSERT_NE(field, nullptr);
            field->setText(typed);
            press(d, Qt::Key_Return);
        });
        // The start value differs from each expected one, so a call that returned true without
        // writing the number would fail.
        double value = 15;
        EXPECT_TRUE(ChromeDialog::askNumber(nullptr, "Шаг", "Шаг, градусы", value, 1, 90, 1)) << typed;
        EXPECT_DOUBLE_EQ(value, expected) << typed;
    }
}

TEST_F(ChromeDialogTest, NumberRefusesBadTextUntilEscape)
{
    whenShown([](ChromeDialog& d) {
        auto* field = d.findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        // The last argument of askNumber, 1, sets one decimal here, so 15 is shown as "15,0". The
        // range hint drops trailing zeros and shows 90 without a decimal.
        EXPECT_EQ(field->text(), "15,0");  // the Russian decimal comma
        EXPECT_TRUE(field->hasSelectedText());
        EXPECT_NE(labelShowing(d, "От 0,5 до 90"), nullptr);
        // "0" is below the minimum of 0.5 and "90,5" above the maximum of 90. "nan" and "inf" are
        // listed because QString's number parsing accepts them, and NaN compares false with both
        // limits, so a plain test for too small or too large would let it pass.
        for (const char* bad : {"0", "90,5", "abc", "nan", "inf", ""}) {
            field->setText(bad);
            // The selection is cleared first, so the one found after the click was made by the
            // refusal. For the empty text both sides of that check are empty.
            field->deselect();
            button(d, "Применить")->click();
            EXPECT_TRUE(d.isVisible()) << bad;
            EXPECT_EQ(field->selectedText(), field->text()) << bad;
            EXPECT_EQ(d.focusWidget(), field) << bad;
        }
        field->setText("abc");
        press(d, Qt::Key_Escape);
    });
    double value = 15;
    EXPECT_FALSE(ChromeDialog::askNumber(nullptr, "Шаг", "Шаг, градусы", value, 0.5, 90, 1));
    // Cancelling leaves the caller's number as it was, whatever text the field held.
    EXPECT_EQ(value, 15);
}

TEST_F(ChromeDialogTest, TextRefusesAnEmptyAnswerAndTrimsTheRest)
{
    whenShown([](ChromeDialog& d) {
        auto* edit = d.findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(d.focusWidget(), edit);
        EXPECT_EQ(edit->selectedText(), "Вариант 1");
        // Spaces alone count as an empty answer, so the dialog stays open.
        edit->setText("   ");
        button(d, "Переименовать")->click();
        EXPECT_TRUE(d.isVisible());
        edit->setText("  Светлый  ");
        press(d, Qt::Key_Return);
    });
    QString value = "Вариант 1";
    EXPECT_TRUE(ChromeDialog::askText(nullptr, "Переименовать вариант", "Название", value, "Переименовать"));
    EXPECT_EQ(value, "Светлый");

    // The second round cancels after typing, and the variable must keep the name accepted in the
    // first.
    whenShown([](ChromeDialog& d) {
        d.findChild<QLineEdit*>()->setText("другое");
        press(d, Qt::Key_Escape);
    });
    EXPECT_FALSE(ChromeDialog::askText(nullptr, "Переименовать вариант", "Название", value, "Переименовать"));
    EXPECT_EQ(value, "Светлый");
}

TEST_F(ChromeDialogTest, AcceptCheckGuardsEveryRoleButCancel)
{
    ChromeDialog dialog;
    int checks = 0;
    // The check fails on its first call and passes on its second, so the first click leaves the
    // dialog open and the second closes it.
    dialog.acceptCheck = [&checks] { return ++checks > 1; };
    dialog.addButton("Отмена", 0);
    dialog.addButton("Далее", 3, "primary", true);
    whenShown([](ChromeDialog& d) {
        button(d, "Далее")->click();
        EXPECT_TRUE(d.isVisible());
        button(d, "Далее")->click();
    });
    // run() returns the number given to addButton for the pressed button, here 3.
    EXPECT_EQ(dialog.run(), 3);
    EXPECT_EQ(checks, 2);

    whenShown([](ChromeDialog& d) { press(d, Qt::Key_Escape); });
    EXPECT_EQ(dialog.run(), 0);
    // The count is still 2 after Escape: cancelling closes the dialog without asking the check.
    EXPECT_EQ(checks, 2);
}

TEST_F(ChromeDialogTest, DefaultButtonLeadsTheTabOrder)
{
    ChromeDialog dialog;
    QPushButton* first = dialog.addButton("Первая", 2, "ghost");
    QPushButton* chosen = dialog.addButton("Готово", 1, "primary", true);
    QPushButton* second = dialog.addButton("Вторая", 0);
    dialog.show();
    EXPECT_EQ(dialog.focusWidget(), chosen);
    std::vector<QWidget*> order;
    // The focus chain is a ring, so the walk starts after the default button and ends on coming
    // back to it. Widgets that Tab skips are left out, which leaves the other buttons in the order
    // they were added.
    for (QWidget* w = chosen->nextInFocusChain(); w != chosen; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus) order.push_back(w);
    EXPECT_EQ(order, (std::vector<QWidget*>{first, second}));
    dialog.hide();
}

TEST_F(ChromeDialogTest, DetailLineHidesWhenEmptiedAndContentStacksBelowIt)
{
    ChromeDialog dialog;
    dialog.setTitle("Заголовок");
    dialog.setText("Текст");
    auto* top = new QLabel("сверху", &dialog);
    auto* lower = new QLabel("ниже", &dialog);
    auto* upper = new QLabel("выше", &dialog);
    dialog.addBelowTitle(top);
    // Each addContent call places its widget directly below the detail line, above the ones added
    // earlier. That is why `lower` is added first and `upper` second.
    dialog.addContent(lower);
    dialog.addContent(upper);
    dialog.setDetail("Подробности");
    // Positions are read only after show(), when the layout has placed the labels.
    dialog.show();
    const QLabel* detail = labelShowing(dialog, "Подробности");
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->isVisible());
    const QLabel* title = labelShowing(dialog, "Заголовок");
    const QLabel* text = labelShowing(dialog, "Текст");
    EXPECT_LT(title->y(), top->y());
    EXPECT_LT(top->y(), text->y());
    EXPECT_LT(detail->y(), upper->y());
    EXPECT_LT(upper->y(), lower->y());
    EXPECT_EQ(dialog.windowTitle(), "Заголовок");
    // An empty detail hides the line but keeps its label, so the pointer found earlier can still
    // be asked.
    dialog.setDetail({});
    EXPECT_FALSE(detail->isVisible());
    dialog.hide();
}

// One layout case: the labels of the outer buttons and the expected result. `widened` means wider
// than the default 472 px, `stacked` means the danger button sits on a line above the other two,
// and `name` identifies the case in a failure.
struct ButtonRow {
    const char* name;
    QString danger;
    QString primary;
    bool widened;
    bool stacked;
};

TEST_F(ChromeDialogTest, WidensForItsButtonsThenStacksTheLeftGroup)
{
    const ButtonRow rows[] = {
        {"short: one row at the default width", "Удалить", "Оставить", false, false},
        {"longer: one row, widened", "Не сохранять и закрыть", "Сохранить и закрыть проект", true, false},
        {"too long: danger line above",
         "Не сохранять изменения, закрыть проект и выйти из программы совсем",
         "Сохранить все изменения в новый файл проекта и затем выйти", true, true},
    };
    for (const ButtonRow& row : rows) {
        ChromeDialog dialog;
        QPushButton* danger = dialog.addButton(row.danger, 2, "danger");
        QPushButton* cancel = dialog.addButton("Отмена", 0);
        QPushButton* primary = dialog.addButton(row.primary, 1, "primary", true);
        dialog.show();
        EXPECT_EQ(dialog.width() > 472, row.widened) << row.name;
        // Growth stops at 672 px. With 44 px kept free on each side, about 584 px remain for the
        // buttons, and a row that needs more is split in two.
        EXPECT_LE(dialog.width(), 672) << row.name;
        EXPECT_EQ(danger->y() < primary->y(), row.stacked) << row.name;
        // Only the danger button moves up when the row is split; the other two stay side by side.
        EXPECT_EQ(cancel->y(), primary->y()) << row.name;
        EXPECT_EQ(danger->x(), 44) << row.name;  // left-aligned in either layout
        for (const QPushButton* b : {danger, cancel, primary}) {
            // Unclipped inside the card's padding, unless a single button is wider than the limit.
            EXPECT_EQ(b->width(), b->sizeHint().width()) << row.name;
            EXPECT_LE(b->geometry().right(), dialog.width() - 44) << row.name;
        }
        dialog.hide();
    }
}

TEST_F(ChromeDialogTest, CentresOnTheParentWindow)
{
    QWidget window;
    auto* inner = new QWidget(&window);
    inner->setGeometry(10, 10, 50, 50);
    window.setGeometry(100, 150, 500, 400);
    window.show();
    // The parent is the inner widget, yet the dialog must centre on the window around it. Centring
    // on `inner` would be off by about 215 px across and 165 px down.
    ChromeDialog dialog(inner);
    dialog.setText("Текст");
    dialog.addButton("Закрыть", 0, "primary", true);
    dialog.show();
    const QPoint offset = dialog.geometry().center() - window.mapToGlobal(window.rect().center());
    // One pixel in total is allowed, because integer centres round when the two sizes differ in
    // parity.
    EXPECT_LE(offset.manhattanLength(), 1) << offset.x() << "," << offset.y();
    dialog.hide();
}

// The colour at a device pixel as #AARRGGBB text.
std::string pixel(const QImage& image, int x, int y)
{
    // Colours are compared as text so that a failure prints readable values.
    return image.pixelColor(x, y).name(QColor::HexArgb).toStdString();
}

TEST_F(ChromeDialogTest, PaintsAShadowedCardWithADevicePixelOutline)
{
    const Theme::Palette& palette = Theme::instance().palette();
    const std::string raised = palette.raised.name(QColor::HexArgb).toStdString();
    const std::string border = palette.borderStrong.name(QColor::HexArgb).toStdString();
    // Device pixel ratio and the outline's width in device pixels at it.
    const std::pair<double, int> scales[] = {{1, 1}, {1.5, 1}, {2, 2}};
    for (const auto& [ratio, outline] : scales) {
        ChromeDialog dialog;
        dialog.resize(472, 200);
        QImage image(int(472 * ratio), int(200 * ratio), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        // The empty flags leave out the window background and the children, so the image holds
        // only what the dialog paints itself.
        dialog.render(&image, {}, {}, {});
        const int mid = image.width() / 2;
        const int top = int(16 * ratio);  // the card's top edge, on a device pixel boundary here
        EXPECT_EQ(image.pixelColor(mid, int(3 * ratio)).alpha(), 0) << ratio << ": outside the widest layer";
        // The shadow falls downward: weaker just above the card than just below it.
        const int below = int(184 * ratio) + 1;
        // The upper sample touches the card's edge and the lower one lies a row further out (row
        // 277 at 1.5, where the card ends at 276), yet the lower one must still be darker.
        EXPECT_LT(image.pixelColor(mid, top - 1).alpha(), image.pixelColor(mid, below).alpha()) << ratio;
        for (int row = top; row < top + outline; ++row) EXPECT_EQ(pixel(image, mid, row), border) << ratio;
        // The row after the outline must be the pure card colour; an outline drawn 1.5 device
        // pixels wide would leave a mixed one here.
        EXPECT_EQ(pixel(image, mid, top + outline), raised) << ratio << ": a sharp outline";
        EXPECT_EQ(pixel(image, mid, image.height() / 2), raised) << ratio;
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << ratio;
    }
}

}  // namespace
}  // namespace qor::ui
