// The positions table keeps its value columns where they are while values change: a double click on
// a cell, a wider value typed and committed, and the columns still stand at the same x, so that the
// next double click lands on the cell the user aims at.
#include <array>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QStandardItemModel>
#include <QTableView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include "ui/qt_print.h"
#include "ui/views/estimate_view.h"
#include "estimate_fixture.h"
#include "ui/synthetic_input.h"

namespace qor::ui::testing {
namespace {

using R = EstimateView::Role;

class EstimateColumnsStay : public EstimateViewFixture {
protected:
    std::array<int, 5> columnEdges() const
    {
        std::array<int, 5> edges{};
        for (int c = 2; c < 5; ++c) edges[static_cast<std::size_t>(c)] = view->table->columnViewportPosition(c);
        edges[0] = view->table->columnViewportPosition(4) + view->table->columnWidth(4);
        return edges;
    }
    // Double-clicks the cell and commits the text in the editor that opens.
    void typeInto(int row, int column, const QString& text)
    {
        bool opened = false;
        QTimer::singleShot(0, [&opened, &text] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            auto* edit = menu ? menu->findChild<QLineEdit*>() : nullptr;
            if (!edit) {
                if (menu) menu->close();
                return;
            }
            opened = true;
            edit->setText(text);
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(edit, &enter);
            if (menu->isVisible()) menu->close();
        });
        const QRect cell = view->table->visualRect(view->model->index(row, column));
        sendDoubleClick(view->table->viewport(), cell.center());
        ASSERT_TRUE(opened) << "an editor opens at row " << row << ", column " << column;
    }
};

TEST_F(EstimateColumnsStay, AWiderValueMovesNoColumn)
{
    make();
    struct Case {
        const char* key;
        int column;
        const char* typed;
    };
    const Case cases[] = {{fixtures::bathroom::kWallTile, 2, "120"},
                          {"work:lay_wall", 3, "12345"},
                          {fixtures::bathroom::kWallTile, 2, "7"},
                          {"work:lay_wall", 3, "9999,5"}};
    const std::array<int, 5> before = columnEdges();
    for (const Case& c : cases) {
        const int row = rowOf(c.key);
        ASSERT_GE(row, 0) << c.key;
        const QString was = view->model->index(row, c.column).data().toString();
        typeInto(row, c.column, QString::fromUtf8(c.typed));
        const QString text = view->model->index(row, c.column).data().toString();
        ASSERT_TRUE(text.startsWith(QStringLiteral("✎")) && text != was) << c.typed << " → " << text.toStdString();
        EXPECT_EQ(columnEdges(), before) << "after " << c.typed << " in column " << c.column;
    }
}

}  // namespace
}  // namespace qor::ui::testing
