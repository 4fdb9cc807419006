// The start page's requests as the window carries them out.

#include <QLabel>
#include <QListWidget>
#include <QStackedWidget>

#include "ui/kit/form_widgets.h"
#include "ui/welcome/welcome.h"
#include "ui/kit/holst_frame.h"
#include "window_fixture.h"

namespace qor::ui::testing {
namespace {

TEST_F(WindowTest, AnEmptyPlanOrATemplateRoomOpensTheWorkArea)
{
    MainWindow& w = make();
    Q_EMIT w.welcome->emptyPlanRequested(QString());
    EXPECT_EQ(session.project.name, "Новый проект");
    EXPECT_EQ(w.workspace->tool, 1);

    w.refreshRecent();
    ASSERT_TRUE(w.welcome->createFromTemplate(0, "Шаблон"));
    EXPECT_EQ(w.rootStack->currentWidget(), static_cast<QWidget*>(w.holst));
    EXPECT_EQ(session.project.rooms.size(), 1u);
    EXPECT_EQ(w.statusLabel->fullText(), "Проект создан — выберите плитку для пола в панели «Свойства»");
}

// An open request without a path asks for the file; a path opens it.
TEST_F(WindowTest, OpenRequestWithoutAPathAsks)
{
    MainWindow& w = make();
    Q_EMIT w.welcome->openRequested(QString());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_FALSE(asked[0].save);
    EXPECT_EQ(asked[0].caption, "Открыть проект");
}

// The recent list shows what the window keeps; a click opens the entry.
TEST_F(WindowTest, RecentEntriesOpenOnClick)
{
    MainWindow& w = make();
    w.addRecent(file("gone.qor"));
    w.refreshRecent();
    ASSERT_EQ(w.welcome->recentList()->count(), 1);
    QListWidgetItem* item = w.welcome->recentList()->item(0);
    Q_EMIT w.welcome->recentList()->itemClicked(item);
    EXPECT_TRUE(w.statusLabel->fullText().startsWith("Не открылся «gone.qor»"));
}

// A restore that fails says why and keeps the start page.
TEST_F(WindowTest, AFailedRestoreKeepsTheStartPage)
{
    MainWindow& w = make();
    Q_EMIT w.welcome->recoverRequested();
    EXPECT_EQ(w.rootStack->currentWidget(), static_cast<QWidget*>(w.welcome));
    EXPECT_TRUE(w.statusLabel->fullText().startsWith("Не удалось восстановить: "));
    EXPECT_EQ(w.statusLabel->property("role").toString(), "error");
}

}  // namespace
}  // namespace qor::ui::testing
