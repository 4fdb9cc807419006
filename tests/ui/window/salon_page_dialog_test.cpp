// The dialog that spreads a wall's finish, opened from the property panel's "На стены…": a
// rebuild of the panel while the dialog is open (a refine delivery, a theme change) leaves the
// dialog whole, and its answer still reaches the project.

#include <QApplication>
#include <QCheckBox>
#include <QTimer>

#include "salon_fixture.h"
#include "ui/properties/property_panel.h"

namespace qor::ui::testing {
namespace {

class SalonPageDialogTest : public SalonTest {
protected:
    /// The "На стены…" button of the panel's page for the wall face; null when it has none.
    QPushButton* spreadButton() const
    {
        for (QPushButton* b : window->inspector->page->findChildren<QPushButton*>())
            if (b->text() == QString::fromUtf8("На стены…")) return b;
        return nullptr;
    }
    /// Clicks the button; while the dialog runs, the panel is rebuilt and then `answer` is clicked
    /// once the dialog's loop has handled what the rebuild left to delete.
    bool spreadWithRebuild(const QString& button)
    {
        QPushButton* walls = spreadButton();
        if (!walls) {
            ADD_FAILURE() << "no «На стены…» on the page";
            return false;
        }
        bool answered = false;
        const int themeBefore = Theme::instance().mode();
        QTimer::singleShot(0, [this, button, themeBefore, &answered] {
            if (!qobject_cast<QDialog*>(QApplication::activeModalWidget())) return ADD_FAILURE() << "no dialog";
            window->inspector->rebuild();
            Theme::instance().apply(themeBefore == 2 ? 1 : 2);  // and once more by a theme change
            QTimer::singleShot(0, [button, &answered] {
                QTimer::singleShot(0, [button, &answered] {
                    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                    if (!dialog) return ADD_FAILURE() << "the dialog went with the page";
                    for (QPushButton* b : dialog->findChildren<QPushButton*>())
                        if (b->text() == button) {
                            answered = true;
                            return b->click();
                        }
                    dialog->reject();
                });
            });
        });
        walls->click();
        QApplication::processEvents();
        Theme::instance().apply(themeBefore);
        return answered;
    }
};

TEST_F(SalonPageDialogTest, ARebuildWhileTheDialogIsOpenThenCancelLeavesThePageWorking)
{
    start();
    pick(2, 0, "wall:2");
    QApplication::processEvents();
    EXPECT_TRUE(spreadWithRebuild(QString::fromUtf8("Отмена")));
    EXPECT_EQ(arguments.count("finish.applyToWalls"), 0u);
    // The page shown is a new one, and its button opens the dialog again.
    QApplication::processEvents();
    EXPECT_TRUE(spreadWithRebuild(QString::fromUtf8("Отмена")));
}

TEST_F(SalonPageDialogTest, ARebuildWhileTheDialogIsOpenThenApplySpreadsTheFinish)
{
    start();
    pick(2, 0, "wall:2");
    QApplication::processEvents();
    EXPECT_TRUE(spreadWithRebuild(QString::fromUtf8("Применить")));
    const nlohmann::json& sent = arguments["finish.applyToWalls"];
    EXPECT_EQ(sent["room"], roomId());
    EXPECT_EQ(sent["from"], "wall:2");
    EXPECT_EQ(sent["walls"], (nlohmann::json{"wall:0", "wall:1"}));
    EXPECT_EQ(room().finishes.at("wall:0").skuSlots, std::vector<std::string>{"T1"});
}

}  // namespace
}  // namespace qor::ui::testing
