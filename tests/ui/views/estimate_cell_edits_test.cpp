// The estimate's cell editors as the window drives them: the double click's dispatch opens the popup
// at the cell and a Return typed into its field, as a keyboard sends it, takes the text once: every
// edit is one undo step. An own line's quantity is kept as typed, one of 0 is said as the own-line
// dialog says it, and the popup of a line with a long name stands inside the window, the name cut.
#include <functional>
#include <optional>
#include <string>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

#include "model/deal.h"
#include "test_data.h"
#include "ui/kit/typed_text.h"
#include "ui/views/estimate_edit.h"
#include "estimate_fixture.h"

namespace qor::ui::testing {
namespace {

class EstimateCellEdits : public EstimateViewFixture {
protected:
    /// Answers the popup the cell opens: types the text into its field and presses Return there as
    /// the keyboard does, the key going on to the popup when the field leaves it; `seen` then looks
    /// at the popup, which is closed after it unless the Return closed it. Whether the Return did.
    bool typeAtCell(const std::string& key, int column, const QString& text,
                    const std::function<void(QMenu&)>& seen = {})
    {
        bool closed = false;
        QTimer::singleShot(0, [&closed, text, seen] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            auto* edit = menu->findChild<QLineEdit*>();
            edit->setText(text);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QApplication::sendEvent(edit, &press);
            closed = !menu->isVisible();
            if (seen) seen(*menu);
            if (menu->isVisible()) menu->close();
        });
        view->activateCell(view->model->index(rowOf(key), column));
        return closed;
    }
    std::string ownLine(const std::string& name, double qty)
    {
        EXPECT_TRUE(view->addLine({"", name, "шт", "", qty, 100000}, false, false));
        return "custom:" + session.project.deal.custom.back().id;
    }
    const model::CustomLine& own(std::size_t i = 0) const { return session.project.deal.custom.at(i); }
    /// A value of the line's hand edit; -1 when it has none.
    template <class T>
    double editOf(const std::string& key, std::optional<T> model::LineEdit::*field) const
    {
        const auto found = session.project.deal.edits.find(key);
        return found == session.project.deal.edits.end() ? -1 : double((found->second.*field).value_or(-1));
    }
};

// Every column a cell editor opens at, on a calculated line and on an own line: the Return typed in
// it is one step, a command of the window that ends typed edits then adds none, and one undo puts
// the value back.
TEST_F(EstimateCellEdits, EveryEditableCellIsOneUndoStep)
{
    make();
    const std::string demolition = ownLine("Демонтаж", 2);
    const std::string tile = fixtures::bathroom::kWallTile;
    struct Case {
        const char* name;
        std::string key;
        int column;  ///< 1 reserve, 2 quantity, 3 price
        const char* typed;
        std::function<double()> value;
    };
    const std::vector<Case> cases = {
        {"tile quantity", tile, 2, "400", [&] { return editOf(tile, &model::LineEdit::qty); }},
        {"tile reserve", tile, 1, "7", [&] { return editOf(tile, &model::LineEdit::reserve); }},
        {"work price", "work:lay_wall", 3, "2000", [&] { return editOf("work:lay_wall", &model::LineEdit::price); }},
        {"own quantity", demolition, 2, "3", [&] { return own().qty; }},
        {"own price", demolition, 3, "1500", [&] { return double(own().price); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double before = c.value();
        const std::size_t steps = session.history->undoCount();
        ASSERT_TRUE(typeAtCell(c.key, c.column, QString::fromUtf8(c.typed)));
        EXPECT_EQ(session.history->undoCount(), steps + 1);
        EXPECT_NE(c.value(), before);
        finishTypedText();
        EXPECT_EQ(session.history->undoCount(), steps + 1) << "the field's text is taken once";
        ws.undo();
        EXPECT_EQ(c.value(), before);
        EXPECT_EQ(session.history->undoCount(), steps);
    }
}

// An own line's quantity is kept as typed and shown so, the popup opened again shows it as kept and
// its Return keeps it; a 0 typed there is said in the status line, as the dialog says it, and the
// line kept without its row.
TEST_F(EstimateCellEdits, AnOwnLinesQuantityIsKeptAsTypedAndA0IsSaid)
{
    make();
    const std::string key = ownLine("Демонтаж", 2);
    ASSERT_TRUE(typeAtCell(key, 2, "2,455"));
    EXPECT_EQ(own().qty, 2.455);
    EXPECT_EQ(view->model->index(rowOf(key), 2).data().toString().toStdString(), "2,455 шт");
    QString initial;
    QTimer::singleShot(0, [&initial] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        auto* edit = menu->findChild<QLineEdit*>();
        initial = edit->text();
        Q_EMIT edit->returnPressed();
    });
    view->activateCell(view->model->index(rowOf(key), 2));
    EXPECT_EQ(initial.toStdString(), "2,455");
    EXPECT_EQ(own().qty, 2.455) << "taken again as it opened";
    const int rows = view->model->rowCount();
    messages.clear();
    ASSERT_TRUE(typeAtCell(key, 2, "0"));
    EXPECT_EQ(own().qty, 0.0);
    EXPECT_EQ(rowOf(key), -1);
    EXPECT_LT(view->model->rowCount(), rows);
    EXPECT_TRUE(posted("Строка «Демонтаж» сохранена с количеством 0 — в смете её не видно, пока количество 0", 0));
}

// The popups of a line named in 500 characters open inside the window, with the name cut by "…"
// and the unit after it whole, and stay inside it while a refusal shows under the field.
TEST_F(EstimateCellEdits, ALongNamesPopupStandsInsideTheWindowWithTheNameCut)
{
    make();
    QString name;
    while (name.size() < 500) name += QStringLiteral("Демонтаж старой плитки ");
    name.truncate(500);
    const std::string key = ownLine(name.toStdString(), 2);
    view->move(40, 30);
    view->resize(700, 520);
    QCoreApplication::processEvents();
    const QRect frame(view->mapToGlobal(QPoint(0, 0)), view->size());
    for (const int column : {2, 3}) {
        SCOPED_TRACE(column);
        QRect opened, refused;
        QString caption, tip;
        typeAtCell(key, column, "abc", [&](QMenu& menu) {
            refused = menu.geometry();
            auto* label = menu.findChild<QLabel*>();
            caption = label->text();
            tip = label->toolTip();
        });
        QTimer::singleShot(0, [&opened] {
            if (QWidget* menu = QApplication::activePopupWidget()) {
                opened = menu->geometry();
                menu->close();
            }
        });
        view->activateCell(view->model->index(rowOf(key), column));
        EXPECT_TRUE(frame.contains(opened)) << opened.x() << "," << opened.y() << " " << opened.width() << "×" << opened.height();
        EXPECT_TRUE(frame.contains(refused)) << refused.x() << "," << refused.y() << " " << refused.width() << "×" << refused.height();
        EXPECT_TRUE(caption.contains(QChar(0x2026))) << caption.toStdString();
        EXPECT_TRUE(caption.endsWith(column == 2 ? QString("…», шт") : QString("…» за шт, ₽"))) << caption.toStdString();
        EXPECT_TRUE(tip.contains(name));
    }
}

}  // namespace
}  // namespace qor::ui::testing
