// The dialog of an own line of the estimate holds still while the user types its quantity: the note
// under the quantity comes and goes with a 0 typed, and neither the dialog nor a field below moves.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "estimate_fixture.h"

namespace qor::ui::testing {
namespace {

using OwnLineDialog = EstimateViewFixture;

TEST_F(OwnLineDialog, TheFormHoldsStillWhileTheNoteOfAQuantityOf0ComesAndGoes)
{
    make();
    struct Seen {
        QRect dialog;
        QPoint price;
        QPoint add;
        bool noted = false;
    };
    std::vector<std::pair<std::string, Seen>> seen;
    // addLineDialog blocks in the dialog's own event loop, so the typing is queued beforehand and
    // runs inside that loop. Capturing seen by reference is sound because the call returns only
    // after the dialog closes.
    QTimer::singleShot(0, [&seen] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_TRUE(dialog);
        QLineEdit* qty = nullptr;
        QLineEdit* price = nullptr;
        QPushButton* add = nullptr;
        QLabel* note = nullptr;
        // The quantity is known by its starting text "1", so the fields must be found before
        // anything is typed.
        for (QLineEdit* field : dialog->findChildren<QLineEdit*>()) {
            if (field->text() == QString("1")) qty = field;
            if (field->placeholderText() == QString("за единицу, ₽")) price = field;
        }
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            if (b->text() == QString("Добавить")) add = b;
        ASSERT_TRUE(qty && price && add);
        // The 0 comes twice, so the note has to appear, go and return; "0,5" begins with a 0 but
        // must not raise it.
        for (const char* typed : {"1", "0", "0,5", "0", "12"}) {
            qty->setText(QString::fromUtf8(typed));
            for (int turn = 0; turn < 5; ++turn) QApplication::processEvents();
            // The label can be recognised only once it bears the note's text, so the search
            // repeats until then and the pointer is kept.
            if (!note)
                for (QLabel* label : dialog->findChildren<QLabel*>())
                    if (label->text().startsWith("Количество 0")) note = label;
            seen.push_back({typed, {dialog->geometry(), price->mapToGlobal(QPoint()), add->mapToGlobal(QPoint()),
                                    note && note->isVisible()}});
        }
        dialog->close();
    });
    view->addLineDialog(nullptr);
    // A failed ASSERT in the lambda leaves only the lambda; this check stops the test before
    // front() is read from a short list.
    ASSERT_EQ(seen.size(), 5u);
    for (const auto& [typed, at] : seen) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(at.noted, typed == "0") << "the note says a quantity of 0, and only that";
        EXPECT_EQ(at.dialog, seen.front().second.dialog) << "the dialog moved or changed its size";
        EXPECT_EQ(at.price, seen.front().second.price) << "the price field moved";
        EXPECT_EQ(at.add, seen.front().second.add) << "the button moved";
    }
}

}  // namespace
}  // namespace qor::ui::testing
