/*
 * Drives a real panel over a session and workspace and checks the pages it builds, the calls it
 * sends and where refusals appear. Tests change the project first and then call open(), which
 * builds the page from it. A click or commit runs its call at once, but the page is rebuilt from
 * the event queue, so settle() has to run before the new page is read, and widgets found earlier
 * must be looked up again after it. Some tests call the panel's row builders directly and look at
 * the widgets they return.
 */
#include <fstream>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QToolButton>
#include <QVBoxLayout>

#include "cmd/test_commands.h"
#include "panel_fixture.h"
#include "ui/kit/fold_section.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/nav_widgets.h"
#include "ui/kit/value_field.h"
#include "ui/properties/panel_logic.h"
#include "test_data.h"

namespace qor::ui::testing {
namespace {

// Finds the first button with exactly this caption, hidden ones included. Null is a normal answer
// that tests use to show that a button is absent.
QPushButton* panelPagesButton(QWidget* page, const QString& text)
{
    for (QPushButton* b : page->findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

// Leaves out labels of sections that are not open, since isVisible() needs every parent to be
// shown too. The panel must therefore be open and on the right section before a text is looked
// for.
QStringList visibleLabels(QWidget* page)
{
    QStringList texts;
    for (QLabel* l : page->findChildren<QLabel*>())
        if (l->isVisible()) texts << l->text();
    return texts;
}

// Saves the panel as a PNG under /tmp for a look.
void grab(Inspector& panel, const std::string& name)
{
    panel.grab().save(QString::fromStdString(shotFile("qor_inspector_" + name + ".png")));
}

TEST_F(InspectorTest, FloorPlanPageListsRoomsAndSendsTheHeightAsTyped)
{
    // The contour is replaced before open() so that the row's area has a known value: 5000 × 2500
    // mm is the 12,50 м² checked below.
    session.project.rooms[0].contour = {{0, 0}, {5000, 0}, {5000, 2500}, {0, 2500}};
    open();
    EXPECT_EQ(panel->kicker, "Проект");
    EXPECT_EQ(panel->title, "План этажа");
    EXPECT_TRUE(visibleLabels(panel->page).contains("Стен: 0 · помещений: 2"));
    EXPECT_EQ(panel->sections.size(), 2u);
    QPushButton* draw = panelPagesButton(panel->page, "Начертить стены");
    ASSERT_NE(draw, nullptr);
    // −1 stands for no signal, so a click that starts nothing fails the check.
    int started = -1;
    QObject::connect(panel.get(), &Inspector::startTool, [&](int t) { started = t; });
    draw->click();
    EXPECT_EQ(started, 1);

    // The room rows are in the second section and only the open section is visible, so their
    // labels can be read only after this switch.
    panel->goToSection(1);
    settle();
    grab(*panel, "plan_rooms_light");
    auto rows = panel->page->findChildren<ClickCard*>();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(visibleLabels(rows[0]).contains("12,50 м²"));
    panel->goToSection(0);
    settle();
    grab(*panel, "plan_light");
    Theme::instance().apply(2);
    settle();
    grab(*panel, "plan_dark");
    Theme::instance().apply(1);
    settle();

    // The pointer is used for three commits in a row with no settle() between them, because a
    // rebuild that runs would replace the page and this field with it.
    auto* height = panel->page->findChild<ValueField*>();
    ASSERT_NE(height, nullptr);
    EXPECT_EQ(height->text(), "2 700");
    height->editor()->setText("2700");
    height->commit();  // same value as typed again: the tool still gets it
    height->editor()->setText("3,1 м");
    height->commit();
    ASSERT_FALSE(scripts.empty());
    EXPECT_EQ(scripts.back().calls[0].tool, "plan.setHeight");
    // The text goes to the tool as typed, with its comma and unit; the tool turns it into the 3100
    // mm checked below.
    EXPECT_EQ(scripts.back().calls[0].params, nlohmann::json({{"height", "3,1 м"}}));
    EXPECT_TRUE(scripts.back().title.empty());
    EXPECT_DOUBLE_EQ(session.project.floorPlan.height, 3100);

    height->editor()->setText("50 м");  // refused by the tool: shown under the field
    height->commit();
    // Asks whether the label is shown within its own field, so the answer does not depend on the
    // field's parents.
    EXPECT_TRUE(height->messageLabel()->isVisibleTo(height));
    EXPECT_FALSE(height->messageLabel()->text().isEmpty());
    settle();
    std::ofstream(folder.file("plan_calls.json")) << callsJson().dump(1);
    pickNothing();
    settle();
    panel->goToSection(1);
    settle();
    // The rebuild after the pick replaced the cards, so the earlier pointers in this list must not
    // be used again.
    rows = panel->page->findChildren<ClickCard*>();
    ASSERT_EQ(rows.size(), 2);
    rows[1]->clicked();
    EXPECT_EQ(ws.selection.kind, 1u);
    EXPECT_EQ(ws.selection.roomId, roomId(1));

}

// Once there are walls the button to draw them goes away, and without rooms only the floor's own
// section remains. One section needs no chips to switch between.
TEST_F(InspectorTest, FloorPlanWithWallsAndNoRoomsHasOneSection)
{
    session.project.rooms.clear();
    session.project.floorPlan.walls.emplace_back();
    open();
    EXPECT_EQ(panelPagesButton(panel->page, "Начертить стены"), nullptr);
    EXPECT_EQ(panel->sections.size(), 1u);
    EXPECT_TRUE(visibleLabels(panel->page).contains("Стен: 1 · помещений: 0"));
    EXPECT_TRUE(panel->nav->chips.empty());
}

TEST_F(InspectorTest, ColumnPageShowsItsBoundingBoxAndDeletes)
{
    // The column is a 400 × 400 square turned by 45°: its corners lie 400 / √2 ≈ 282.8 from the
    // centre, so the bounding box is 565.7 wide and shows as 566, not 400.
    const double h = 400 / std::sqrt(2.0);
    session.project.floorPlan.columns.push_back({"c1", "Колонна у окна", {{0, -h}, {h, 0}, {0, h}, {-h, 0}}});
    open();
    desktop::Selection pick;
    pick.kind = 10;
    pick.itemId = "c1";
    ws.select(pick);
    settle();
    EXPECT_EQ(panel->title, "Колонна у окна");
    EXPECT_TRUE(visibleLabels(panel->page).contains(QString::fromUtf8("566 × 566 мм, на всю высоту этажа")));
    QPushButton* remove = panelPagesButton(panel->page, "Удалить колонну");
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(remove->toolTip(), "Удалить колонну (Delete)");
    remove->click();
    EXPECT_EQ(scripts.back().calls[0].params, nlohmann::json({{"column", "c1"}}));
    EXPECT_TRUE(session.project.floorPlan.columns.empty());
    // The column is already gone from the project here, but the panel shows the page of the new
    // pick only after the queued rebuild.
    settle();
    EXPECT_EQ(panel->kicker, "Помещение");  // the workspace moved the pick of the gone column to the room
}

TEST_F(InspectorTest, ChipsShowOneSectionAndRememberItPerPage)
{
    // The section a page opens on comes from the cache or the setting, so both are cleared to make
    // the page start on its first section.
    QSettings().remove("inspector/open/Этаж");
    detail::resetRememberedSections();
    open();
    ASSERT_EQ(panel->nav->chips.size(), 2u);
    EXPECT_EQ(panel->currentSection, 0);
    EXPECT_FALSE(panel->sections[1]->isVisible());
    // Merely opening the page stores the title of its section, before any chip is clicked.
    EXPECT_EQ(QSettings().value("inspector/open/Этаж").toString(), "Этаж");
    panel->nav->chips[1]->click();
    settle();
    EXPECT_EQ(panel->currentSection, 1);
    EXPECT_TRUE(panel->sections[1]->isVisible());
    EXPECT_FALSE(panel->sections[0]->isVisible());
    EXPECT_EQ(QSettings().value("inspector/open/Этаж").toString(), "Помещения");
    panel->rebuild();
    settle();
    EXPECT_EQ(panel->currentSection, 1);  // the remembered section after a rebuild
    EXPECT_TRUE(panel->nav->chips[1]->active);
    // The top margin follows the height of the chip row, so the content starts 8 below it and is
    // not covered.
    EXPECT_EQ(panel->pageLayout->contentsMargins().top(), panel->nav->preferredHeight() + 8);
    detail::resetRememberedSections();
}

TEST_F(InspectorTest, RunCallsRoutesRefusalsAndNamelessOnesGoToTheStatus)
{
    open();
    // Both fields send the same argument, as does the page's own height field, so the name alone
    // cannot tell them apart. valueField() only makes a field; addRow() puts it on the page.
    ValueField* first = panel->valueField("Длина", 0, "мм", "1", "height", {});
    ValueField* second = panel->valueField("Длина", 0, "мм", "1", "height", {});
    panel->addRow(first);
    panel->addRow(second);
    const cmd::api::Call refused{"plan.setHeight", {{"height", "50000"}}};
    EXPECT_FALSE(panel->run(refused, nullptr, ""));
    EXPECT_TRUE(second->messageLabel()->isVisibleTo(second));  // the later field of the name
    EXPECT_FALSE(first->messageLabel()->isVisibleTo(first));
    // The message is cleared so that the next check shows where the second refusal went and not
    // what the first one left behind.
    second->clearError();
    EXPECT_FALSE(panel->run(refused, first, ""));  // the caller's own field carries the name
    EXPECT_TRUE(first->messageLabel()->isVisibleTo(first));
    EXPECT_FALSE(second->messageLabel()->isVisibleTo(second));

    messages.clear();
    // No field on this page sends "column" and no caller is given, so the refusal can only go to
    // the workspace's message, here with level 2.
    EXPECT_FALSE(panel->run(cmd::api::Call{"column.remove", {{"column", "nope"}}}, nullptr, ""));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].second, 2);
}

// A delete button closes its section, so a row added after it goes straight into the page's layout
// and not into the section's.
TEST_F(InspectorTest, DeleteButtonEndsTheSectionAndPairRowShares)
{
    open();
    panel->beginSection("Раздел");
    panel->deleteButton("Убрать", [] {});
    auto* after = new QLabel("после");
    panel->addRow(after);
    EXPECT_EQ(panel->rowLayout, panel->pageLayout);
    EXPECT_EQ(after->parentWidget(), panel->page.data());
    QPushButton* remove = panelPagesButton(panel->page, "Убрать");
    ASSERT_NE(remove, nullptr);
    EXPECT_TRUE(remove->toolTip().isEmpty());
    auto* lone = new QLabel("один");
    // The row has no parent and is owned by the test, together with the label inside it. A missing
    // second widget leaves the row with one item instead of an empty half.
    std::unique_ptr<QWidget> row(panel->pairRow(lone, nullptr));
    EXPECT_EQ(row->layout()->count(), 1);
}

TEST_F(InspectorTest, ComboRowReportsPicksAndEdgeJointNamesItsChoice)
{
    open();
    std::vector<QString> picked;
    // The value "zzz" matches no entry, so the first one is shown, but this is not reported as a
    // pick. An empty caption adds no label.
    std::unique_ptr<QWidget> row(panel->comboRow("", {{"a", "Первый"}, {"b", "Второй"}}, "zzz",
                                                 [&](const QString& v) { picked.push_back(v); }));
    EXPECT_TRUE(row->findChildren<QLabel*>().isEmpty());
    auto* combo = row->findChild<QComboBox*>();
    EXPECT_EQ(combo->currentText(), "Первый");
    EXPECT_TRUE(picked.empty());
    combo->activated(0);  // the entry already shown, picked again
    // Changing the index in code reports nothing; only activated() does. That is why the list ends
    // up with "a" and "b" once each, and why picking the shown entry again still counts.
    combo->setCurrentIndex(1);
    combo->activated(1);
    EXPECT_EQ(picked, (std::vector<QString>{"a", "b"}));
    std::unique_ptr<QWidget> empty(panel->comboRow("Пусто", {}, "", [&](const QString& v) { picked.push_back(v); }));
    EXPECT_EQ(empty->findChild<QComboBox*>()->count(), 0);
    // Joint 7 is outside the known values and shows the same choice as 0.
    for (auto [joint, text] : std::vector<std::pair<int, QString>>{
             {1, "Запил 45°"}, {2, "Уголок"}, {0, "Стык — плитка перекрывает торец"}, {7, "Стык — плитка перекрывает торец"}}) {
        std::unique_ptr<QWidget> edge(panel->edgeJointRow(joint, [](const QString&) {}));
        EXPECT_EQ(edge->findChild<QComboBox*>()->currentText(), text);
    }
}

// Opening the new tile page keeps a draft of mode 0, so typed text survives a detour through a
// tool form. With mode 1 left in the draft, the import page keeps it, but the new tile page starts
// over with mode 0 and an empty name.
TEST_F(InspectorTest, OpenPageKeepsANewTileDraftAndClosesTheForm)
{
    open();
    panel->tileDraft.name = "Моя плитка";
    panel->openToolForm("plan.setHeight");
    panel->openPage("newTile");
    EXPECT_TRUE(panel->toolForm.isEmpty());
    EXPECT_EQ(panel->tileDraft.name, "Моя плитка");
    panel->tileDraft.mode = 1;
    panel->openPage("importModel");
    EXPECT_EQ(panel->tileDraft.mode, 1);
    panel->openPage("newTile");
    EXPECT_EQ(panel->tileDraft.mode, 0);
    EXPECT_TRUE(panel->tileDraft.name.empty());
}

}  // namespace
}  // namespace qor::ui::testing
