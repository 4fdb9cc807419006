// The context bar of the work page: when it shows, what hides it, Esc's dismissal, a chip kept while
// it is edited, and its commands readable in both themes, with or without their icons.

#include <iostream>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

#include "fixtures/reference_bathroom.h"
#include "ui/kit/chip_edit.h"
#include "ui/kit/colour_contrast.h"
#include "ui/kit/context_bar.h"
#include "ui/kit/theme.h"
#include "ui/kit/toast.h"
#include "ui/plan/plan_view.h"
#include "ui/workspace/assistant.h"
#include "test_data.h"
#include "window_fixture.h"

namespace qor::ui::testing {
namespace {

class ContextBarWindowTest : public WindowTest {
protected:
    MainWindow& open()
    {
        MainWindow& w = make();
        openRoom();
        room = session.project.rooms.at(0).id;
        return w;
    }
    std::string room;
};

TEST_F(ContextBarWindowTest, ShownForASelectionOnTheCanvasOnly)
{
    MainWindow& w = open();
    w.workspace->select({});
    w.updateContextBar();
    EXPECT_TRUE(w.contextBar->isHidden());
    w.workspace->select({1, room, {}, {}, -1});
    EXPECT_TRUE(w.contextBar->isHidden()) << "a new selection hides the bar until the timer fires";
    EXPECT_TRUE(w.contextBarTimer->isActive());
    EXPECT_TRUE(w.contextBarTimer->isSingleShot());
    EXPECT_EQ(w.contextBarTimer->interval(), 150);
    w.updateContextBar();
    ASSERT_FALSE(w.contextBar->isHidden());
    EXPECT_EQ(w.contextBar->chips().size(), 2u) << "the room's name and height";
    ASSERT_EQ(w.contextBar->buttons().size(), 1u);
    EXPECT_EQ(w.contextBar->buttons().front()->text(), "Удалить");
    const QRect area = w.viewStack->rect();
    EXPECT_TRUE(area.contains(w.contextBar->geometry()));
    // A drawing tool, a brush or the sheets tab hide it.
    w.workspace->setTool(Tool::Door);
    w.updateContextBar();
    EXPECT_TRUE(w.contextBar->isHidden());
    w.workspace->setTool(Tool::Select);
    w.setTab(3);
    w.updateContextBar();
    EXPECT_TRUE(w.contextBar->isHidden());
    w.setTab(0);
    w.updateContextBar();
    EXPECT_FALSE(w.contextBar->isHidden());
}

TEST_F(ContextBarWindowTest, TheBarKeepsClearOfTheAssistantBar)
{
    MainWindow& w = open();
    w.showWorkArea();
    w.assistant->showSuggestion({"k", "project", "Комната «Ванная» готова. Положить плитку на пол и стены?",
                                 {desktop::commandAction("Положить плитку", "tool:box", true),
                                  desktop::commandAction("Выбрать в каталоге", "tool:box", false)},
                                 {}});
    ASSERT_TRUE(w.assistant->isShowing());
    w.workspace->select({1, room, {}, {}, -1});
    w.updateContextBar();
    ASSERT_FALSE(w.contextBar->isHidden());
    EXPECT_FALSE(w.contextBar->geometry().intersects(w.assistant->geometry()))
        << "the context bar covers the assistant's buttons";
    EXPECT_TRUE(w.viewStack->rect().contains(w.contextBar->geometry()));
}

TEST_F(ContextBarWindowTest, TheBarKeepsClearOfThePlansScaleBar)
{
    // A wall's bar is the widest; in a narrow window it would reach over the scale bar's length.
    MainWindow& w = open();
    w.setWindowState(Qt::WindowNoState);
    w.showWorkArea();
    for (const int width : {1000, 1280, 1600}) {
        w.resize(width, 900);
        for (const desktop::Selection& pick : {desktop::Selection{1, room, {}, {}, -1}, desktop::Selection{3, room, {}, {}, 1}}) {
            w.workspace->select(pick);
            w.updateContextBar();
            if (w.contextBar->isHidden()) continue;
            const QRect scale = scaleBarRect(w.planView->size());
            const QRect covered(w.planView->mapTo(w.viewStack, scale.topLeft()), scale.size());
            EXPECT_FALSE(w.contextBar->geometry().intersects(covered))
                << "window " << width << ", kind " << pick.kind << ": the context bar covers the scale bar's length";
            EXPECT_TRUE(w.viewStack->rect().contains(w.contextBar->geometry()));
        }
    }
}

// The undo toast at the bottom right stands above the assistant bar and the context bar where
// they reach under it: a long step name widens it to the left.
TEST_F(ContextBarWindowTest, TheUndoToastKeepsClearOfBothBars)
{
    MainWindow& w = open();
    w.setWindowState(Qt::WindowNoState);
    w.resize(1600, 1000);
    w.showWorkArea();
    edit("Совмещённый санузел на втором этаже у лестницы");
    w.workspace->undo();
    ASSERT_FALSE(w.toast->currentText().isEmpty());
    w.assistant->showSuggestion({"k", "project", "Комната «Помещение 1» готова. Положить плитку на пол и стены?",
                                 {desktop::commandAction("Положить плитку", "tool:box", true),
                                  desktop::commandAction("Выбрать плитку", "tool:box", false)},
                                 {}});
    w.workspace->select({1, room, {}, {}, -1});
    w.updateContextBar();
    ASSERT_TRUE(w.assistant->isShowing());
    ASSERT_FALSE(w.contextBar->isHidden());
    EXPECT_FALSE(w.toast->geometry().intersects(w.assistant->geometry()));
    EXPECT_FALSE(w.toast->geometry().intersects(w.contextBar->geometry()));

    // Without the assistant the context bar stands at the bottom, and the toast above it.
    w.assistant->hide();
    w.updateContextBar();
    ASSERT_FALSE(w.contextBar->isHidden());
    EXPECT_FALSE(w.toast->geometry().intersects(w.contextBar->geometry()));
    EXPECT_TRUE(w.viewStack->rect().contains(w.toast->geometry()));
}

TEST_F(ContextBarWindowTest, EscOverTheViewDismissesUntilTheSelectionChanges)
{
    MainWindow& w = open();
    w.workspace->select({1, room, {}, {}, -1});
    w.updateContextBar();
    ASSERT_FALSE(w.contextBar->isHidden());
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(w.planView, &esc);
    EXPECT_TRUE(w.contextBar->isHidden());
    w.updateContextBar();
    EXPECT_TRUE(w.contextBar->isHidden());
    w.workspace->select({2, room, "floor", {}, -1});
    w.workspace->select({1, room, {}, {}, -1});
    w.updateContextBar();
    EXPECT_FALSE(w.contextBar->isHidden());
}

TEST_F(ContextBarWindowTest, AnEditedChipKeepsTheBarThroughChanges)
{
    MainWindow& w = open();
    model::WallItem socket;
    socket.id = "s";
    session.project.rooms.at(0).wallItems = {socket};
    w.workspace->select({12, room, {}, "s", -1});
    w.updateContextBar();
    ASSERT_EQ(w.contextBar->chips().size(), 3u);
    ChipEdit* chip = w.contextBar->chips().at(1);
    QApplication::setActiveWindow(&w);
    chip->setFocus();
    chip->setText("2800");
    chip->setModified(true);
    ASSERT_TRUE(w.contextBar->isEditing());
    // The item goes away under the bar: nothing is offered, but the chip is being edited.
    session.project.rooms.at(0).wallItems.clear();
    Q_EMIT w.workspace->documentChanged();
    w.updateContextBar();
    EXPECT_FALSE(w.contextBar->isHidden());
    EXPECT_EQ(w.contextBar->chips().at(1), chip);
}

}  // namespace
}  // namespace qor::ui::testing

namespace qor::ui::testing {
namespace {

// "Сдвиг раскладки: протянуть мышью" puts the plan view into its shift mode when the floor has a
// finish to shift, and leaves it off when there is none.
TEST_F(ContextBarWindowTest, TheLayoutShiftActionSwitchesThePlanViewsMode)
{
    MainWindow& w = open();
    QAction* shift = nullptr;
    for (QAction* a : w.findChildren<QAction*>())
        if (a->text() == "Сдвиг раскладки: протянуть мышью") shift = a;
    ASSERT_NE(shift, nullptr);
    w.workspace->select({1, room, "", "", -1});
    shift->trigger();
    EXPECT_FALSE(w.planView->layoutShiftMode) << "no finish on the floor";
    session.catalog.skus["t"] = fixtures::bathroom::tile("t", 300, 300);
    session.project.rooms.at(0).finishes["floor"] = fixtures::bathroom::tiled("t");
    w.workspace->reset();
    w.workspace->select({1, room, "", "", -1});
    shift->trigger();
    EXPECT_TRUE(w.planView->layoutShiftMode);
}

// Stacked items under the context click are offered first, the current one checked; choosing one
// selects it. One item alone gives no caption.
TEST_F(ContextBarWindowTest, TheMenuOffersTheStackedItemsUnderTheCursor)
{
    MainWindow& w = open();
    const desktop::Selection floor{2, room, "floor", "", -1}, whole{1, room, "", "", -1};
    w.workspace->select(floor);
    w.planView->contextPickList.entries = {{floor, "Пол"}, {whole, "Помещение A"}};
    QMenu menu;
    w.addPickCandidates(menu, *w.planView);
    const QList<QAction*> entries = menu.actions();
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries[0]->text(), "Выбрать под курсором");
    // A caption, not a section: the Fusion style draws a section as a bare rule.
    EXPECT_FALSE(entries[0]->isSeparator());
    EXPECT_FALSE(entries[0]->isEnabled());
    EXPECT_EQ(entries[1]->text(), "Пол");
    EXPECT_TRUE(entries[1]->isChecked());
    EXPECT_FALSE(entries[2]->isChecked());
    EXPECT_TRUE(entries[3]->isSeparator());
    entries[2]->trigger();
    EXPECT_TRUE(w.workspace->selection == whole);

    w.planView->contextPickList.entries.pop_back();
    QMenu single;
    w.addPickCandidates(single, *w.planView);
    EXPECT_TRUE(single.actions().isEmpty());
}

// The highest contrast any pixel of the rectangle has with the colour: the ink of a label or icon.
double contextBarInk(const QImage& image, const QRect& rect, const QColor& background)
{
    double best = 1.0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.rect().contains(x, y)) best = std::max(best, contrastRatio(image.pixelColor(x, y), background));
    return best;
}

// The door's bar shot full and compact, in the theme in force: every command shows ink that stands
// out from the bar, its label when full, its icon when compact.
void checkDoorBar(MainWindow& w, const char* theme)
{
    w.workspace->select({4, w.workspace->session.project.rooms.at(0).id, {}, "d", -1});
    w.updateContextBar();
    ASSERT_FALSE(w.contextBar->isHidden());
    ASSERT_EQ(w.contextBar->buttons().size(), 4u);
    const QColor bar = Theme::instance().palette().raised;
    for (const bool compact : {false, true}) {
        const int width = compact ? w.contextBar->width() + 10 : 2000;
        w.contextBar->place(QRect(0, 0, width, 400), {}, {});
        const QImage image = w.contextBar->grab().toImage();
        const std::string shot = shotFile(std::string("door-bar-") + theme + (compact ? "-compact.png" : ".png"));
        image.save(QString::fromStdString(shot));
        std::cout << "screenshot: " << shot << '\n';
        const double ratio = image.devicePixelRatio();
        for (QPushButton* button : w.contextBar->buttons()) {
            const std::string name = button->toolTip().toStdString();
            EXPECT_EQ(button->text().isEmpty(), compact) << name << ' ' << theme;
            EXPECT_TRUE(!button->text().isEmpty() || !button->icon().isNull()) << name << ' ' << theme;
            const QRectF at(button->geometry());
            const QRect pixels(QPointF(at.topLeft() * ratio).toPoint(), QPointF(at.bottomRight() * ratio).toPoint());
            EXPECT_GE(contextBarInk(image, pixels, bar), 3.0) << name << ' ' << theme << " compact " << compact;
        }
    }
}

// A door's project saved in the light theme, the theme switched to the dark one and the project
// opened again from its file: the door's commands stay readable on the bar in both themes.
TEST_F(ContextBarWindowTest, TheDoorsCommandsStayReadableAfterTheSwitchToTheDarkTheme)
{
    Theme::instance().apply(1);
    MainWindow& w = open();
    addDoor();
    checkDoorBar(w, "light");
    answer = file("дверь.qor");
    ASSERT_TRUE(w.saveProject(false));

    w.applyTheme(2);
    ASSERT_TRUE(Theme::instance().isDark());
    ASSERT_TRUE(w.openProjectFile(answer));
    ASSERT_EQ(session.project.rooms.at(0).openings.size(), 1u);
    checkDoorBar(w, "dark");
    Theme::instance().apply(1);
}

// A compact bar drops the labels of its icon buttons, except where the icon cannot be drawn: a
// button with a missing drawing keeps its label rather than standing blank.
TEST(ContextBarCompact, AButtonWhoseIconIsMissingKeepsItsLabel)
{
    QWidget host;
    host.resize(800, 200);
    ContextBar bar(&host);
    bar.setContent({{QStringLiteral("Отразить"), QStringLiteral("no-such-drawing"), {}, false, {}},
                    {QStringLiteral("Развернуть"), QStringLiteral("flip-vertical"), {}, false, {}}},
                   {});
    ASSERT_EQ(bar.buttons().size(), 2u);
    ASSERT_TRUE(bar.place(QRect(0, 0, bar.width() + 10, 100), {}, {}));
    EXPECT_EQ(bar.buttons()[0]->text(), "Отразить");
    EXPECT_EQ(bar.buttons()[1]->text(), "");
    ASSERT_TRUE(bar.place(QRect(0, 0, 2000, 100), {}, {}));
    EXPECT_EQ(bar.buttons()[1]->text(), "Развернуть");
}

TEST_F(ContextBarWindowTest, BarShotsOfAFaceAnObjectAndAWallInBothThemes)
{
    for (const int theme : {1, 2}) {
        Theme::instance().apply(theme);
        MainWindow& w = open();
        model::Room& a = session.project.rooms.at(0);
        a.finishes["wall:0"].skuSlots = {"T"};
        model::Object object;
        object.id = "o";
        object.asset = "furniture.base";
        object.wall = 0;
        a.objects = {object};
        struct Shot {
            const char* name;
            desktop::Selection pick;
        };
        for (const Shot& shot : {Shot{"face", {2, room, "wall:0", {}, -1}}, Shot{"object", {5, room, {}, "o", -1}},
                                 Shot{"wall", {3, room, {}, {}, 1}}}) {
            w.workspace->select(shot.pick);
            w.updateContextBar();
            ASSERT_FALSE(w.contextBar->isHidden()) << shot.name;
            for (const bool compact : {false, true}) {
                // A narrow area drops the labels of the icon buttons.
                if (compact) w.contextBar->place(QRect(0, 0, w.contextBar->width() + 10, 400), {}, {});
                const QImage image = w.contextBar->grab().toImage();
                EXPECT_FALSE(image.isNull());
                if (const char* dir = std::getenv("QOR_TEST_SHOTS"))
                    image.save(QString("%1/bar-%2-%3-%4.png").arg(dir, shot.name, compact ? "compact" : "full",
                                                                  theme == 1 ? "light" : "dark"));
            }
        }
        window.reset();
    }
    Theme::instance().apply(1);
}

}  // namespace
}  // namespace qor::ui::testing
