/*
 * Checks the form that the panel builds from a tool's parameter list. Tests register small tools
 * of their own or open real ones, type into the editors, press the apply, preview or close button,
 * and look at the call that was sent and at where a refusal is shown. Parameters, defaults and
 * state callbacks are declared on the tool, and the form turns them into fields, check boxes and
 * combo boxes. Other tests follow an open form while the selection, the kind chosen or a typed
 * target changes.
 */
#include <fstream>
#include <optional>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "cmd/api/tool_helpers.h"
#include "cmd/test_commands.h"
#include "panel_fixture.h"
#include "ui/kit/value_field.h"

namespace qor::ui::testing {
namespace {

using namespace cmd::api;

QPushButton* pageToolFormButton(QWidget* page, const QString& text)
{
    for (QPushButton* b : page->findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

// Matches the argument name, which is also the key under which the value is sent.
ValueField* pageToolFormField(QWidget* page, const QString& arg)
{
    for (ValueField* f : page->findChildren<ValueField*>())
        if (f->argName == arg) return f;
    return nullptr;
}

// A tool with a parameter of each editor kind; it refuses "count" 13 and otherwise renames.
class ToolFormTest : public InspectorTest {
protected:
    // Registers the tool before any panel is opened. The two flags differ just in their default,
    // so the tests can tell a prefilled box from an empty one.
    ToolFormTest()
    {
        Param flag("screen", ParamType::Bool, "Шторка", false);
        Param on("led", ParamType::Bool, "Подсветка", false);
        on.defaultValue = true;
        session.registry.add(cmd::api::Tool{
            "test.form",
            "Проверочная команда формы",
            {Param("w", ParamType::Length, "Ширина", true), Param("count", ParamType::Integer, "Число", false), flag, on,
             cmd::api::detail::enumParam("side", {"left", "right"}, "Сторона", false), Param("at", ParamType::Point, "Точка", false),
             Param("path", ParamType::Polygon, "Путь", false)},
            [](const Args& args, const model::Project&, const Context&, Built& built, Error& error) {
                // The presence check comes first because count is optional. The path in the
                // refusal ends in the parameter's name, which is how the form finds the field to
                // put the message under.
                if (args.has("count") && args.getInt("count") == 13)
                    return fail(error, "calls[0].params.count", "несчастливое число");
                built.command = std::make_unique<cmd::testing::AppendName>("f");
                return true;
            }});
    }
    nlohmann::json sent() const { return scripts.back().calls.at(0).params; }
};

TEST_F(ToolFormTest, FormPrefillsFoldsAdvancedAndSendsWhatWasTouched)
{
    open();
    panel->openToolForm("test.form");
    EXPECT_EQ(panel->kicker, "Команда");
    ASSERT_NE(pageToolFormField(panel->page, "w"), nullptr);
    // The first tool button on the page is the one that unfolds the advanced fields; its text is
    // checked before it is used.
    auto* toggle = panel->page->findChild<QToolButton*>();
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->text(), "Дополнительно");
    ValueField* at = pageToolFormField(panel->page, "at");
    ValueField* path = pageToolFormField(panel->page, "path");
    ASSERT_NE(at, nullptr);
    ASSERT_NE(path, nullptr);
    EXPECT_TRUE(at->isVisibleTo(panel->page));  // where the thing goes stays in view
    // Both at and path are optional, yet just the path is folded away until the button is pressed.
    EXPECT_FALSE(path->isVisibleTo(panel->page));
    toggle->click();
    EXPECT_TRUE(path->isVisibleTo(panel->page));
    // The boxes come in the order of the parameters: screen, then led.
    QList<QCheckBox*> checks = panel->page->findChildren<QCheckBox*>();
    ASSERT_EQ(checks.size(), 2);
    EXPECT_FALSE(checks[0]->isChecked());
    EXPECT_TRUE(checks[1]->isChecked());  // prefilled from its default

    // Setting the text does not commit the field, so the form has to read its editors when the
    // button is pressed.
    pageToolFormField(panel->page, "w")->editor()->setText("1,2 м");
    pageToolFormField(panel->page, "count")->editor()->setText("3");
    at->editor()->setText("[100, 200]");
    checks[1]->setChecked(false);
    // Kept now, because applying closes the form and the title changes with it.
    const QString label = panel->title;
    pageToolFormButton(panel->page, "Применить")->click();
    const nlohmann::json args = sent();
    // The length goes out as typed, unit included, and is left for the tool to read. The count and
    // the point become a JSON number and a JSON array.
    EXPECT_EQ(args.at("w"), "1,2 м");
    EXPECT_EQ(args.at("count"), 3);
    EXPECT_EQ(args.at("at"), nlohmann::json({100, 200}));
    // The box was on by default and switched off here, so the value has to be sent; leaving it out
    // would mean the default again.
    EXPECT_EQ(args.at("led"), false);
    EXPECT_FALSE(args.contains("screen"));  // never touched: left to the tool
    std::ofstream(folder.file("form_args.json")) << args.dump(1);
    EXPECT_EQ(messages.back().second, 0);
    EXPECT_EQ(messages.back().first, "Применено: " + label);
    EXPECT_TRUE(panel->toolForm.isEmpty());
}

TEST_F(ToolFormTest, RefusalsGoUnderTheirFieldOrIntoTheStatusLine)
{
    open();
    panel->openToolForm("test.form");
    pageToolFormField(panel->page, "w")->editor()->setText("900");
    pageToolFormField(panel->page, "count")->editor()->setText("13");
    pageToolFormButton(panel->page, "Применить")->click();
    EXPECT_TRUE(pageToolFormField(panel->page, "count")->messageLabel()->isVisibleTo(panel->page));
    // A refusal that belongs to a field must not be repeated in the status line.
    EXPECT_FALSE(panel->formStatus->isVisibleTo(panel->page));
    EXPECT_EQ(panel->toolForm, "test.form");  // stays open with the values

    pageToolFormField(panel->page, "count")->editor()->setText("1,5");  // not JSON: sent as text, refused by the check
    pageToolFormButton(panel->page, "Предпросмотр")->click();
    EXPECT_TRUE(pageToolFormField(panel->page, "count")->messageLabel()->isVisibleTo(panel->page));

    // A closed project is no field's fault, so this message has nowhere to go but the status line.
    // The count is emptied first, so that the earlier mistake does not get in the way.
    session.projectOpen = false;
    pageToolFormField(panel->page, "count")->editor()->setText("");
    pageToolFormButton(panel->page, "Применить")->click();
    EXPECT_EQ(panel->formStatus->text(), "Ошибка: Проект не открыт");
    EXPECT_TRUE(panel->formStatus->isVisibleTo(panel->page));
}

TEST_F(InspectorTest, APickInThePlanLeavesTheFormOpenWithWhatWasTyped)
{
    open();
    const desktop::Selection roomB{1, roomId(1), {}, {}, -1};
    // A pick of another room takes the form to it; a click on nothing leaves the room chosen.
    for (const desktop::Selection& pick : {roomB, desktop::Selection{}}) {
        ws.select({1, roomId(0), {}, {}, -1});
        settle();
        panel->openToolForm("niche.row");
        argField("count")->editor()->setText("3");
        argField("step")->editor()->setText("450");
        ws.select(pick);
        settle();
        ASSERT_EQ(panel->toolForm, "niche.row");
        // Fields are looked up again after the pick, as the form may have been built anew and old
        // pointers may be gone.
        ASSERT_NE(argField("count"), nullptr);
        EXPECT_EQ(argField("count")->text(), "3");
        EXPECT_EQ(argField("step")->text(), "450");
        // An empty pick has no room id, and the form is then expected to keep the first room.
        const std::string room = pick.roomId.empty() ? roomId(0) : pick.roomId;
        QComboBox* rooms = nullptr;
        // The combo box carries no argument name itself. The message label beside it does, so the
        // search goes from the label to the shared parent and down to the combo.
        for (QLabel* line : panel->page->findChildren<QLabel*>(QStringLiteral("formMessage")))
            if (line->property("argName").toString() == "room") rooms = line->parentWidget()->findChild<QComboBox*>("combo");
        ASSERT_NE(rooms, nullptr);
        EXPECT_EQ(rooms->currentData().toString().toStdString(), room);
    }
}

// A light's boxes start as the light of the kind chosen comes out, and follow another kind.
TEST_F(InspectorTest, ALightFormsBoxesFollowTheKindChosen)
{
    open();
    ws.select({1, roomId(0), {}, {}, -1});
    settle();
    panel->openToolForm("light.add");
    // Searches the page on every call, so it still finds the right box after the form has changed
    // with the kind.
    const auto box = [this](const char* text) -> QCheckBox* {
        for (QCheckBox* check : panel->page->findChildren<QCheckBox*>())
            if (check->text() == QString::fromUtf8(text)) return check;
        return nullptr;
    };
    ASSERT_NE(box("Включён"), nullptr);
    EXPECT_TRUE(box("Включён")->isChecked());
    // One kind that does not hang from the ceiling and one that does, in this order, so the box
    // has to change between the passes. The box for being switched on stays ticked for both.
    for (const auto& [kind, fromCeiling] : {std::pair("sconce", false), std::pair("strip", true)}) {
        QComboBox* kinds = nullptr;
        for (QLabel* line : panel->page->findChildren<QLabel*>(QStringLiteral("formMessage")))
            if (line->property("argName").toString() == "kind") kinds = line->parentWidget()->findChild<QComboBox*>("combo");
        ASSERT_NE(kinds, nullptr);
        kinds->setCurrentIndex(kinds->findData(QString::fromUtf8(kind)));
        // Setting the index does not count as a user's choice in Qt, so activated is emitted by
        // hand to make the form react.
        Q_EMIT kinds->activated(kinds->currentIndex());
        settle();
        ASSERT_NE(box("От потолка"), nullptr);
        EXPECT_EQ(box("От потолка")->isChecked(), fromCeiling) << kind;
        EXPECT_TRUE(box("Включён")->isChecked()) << kind;
    }
}

// A tool whose "lit" flag shows whether the thing named by "target" is lit: "B" is, unless a point is
// given, which turns it off; a call without the flag leaves the thing as it is.
void addLitTool(cmd::api::Registry& registry)
{
    Param lit("lit", ParamType::Bool, "Горит", false);
    lit.state = [](const Args& args, const model::Project&, const Context&) -> std::optional<bool> {
        // No answer without a target: there is nothing yet whose state could be read, and the box
        // starts unticked.
        if (!args.has("target")) return std::nullopt;
        return args.getString("target") == "B" && !args.has("at");
    };
    registry.add(cmd::api::Tool{"test.lit",
                                "Проверочная команда с флажком",
                                {Param("target", ParamType::String, "Цель", true), Param("at", ParamType::Point, "Точка", false), lit},
                                [](const Args&, const model::Project&, const Context&, Built& built, Error&) {
                                    built.command = std::make_unique<cmd::testing::AppendName>("f");
                                    return true;
                                }});
}

// A target typed after the form opened is read once its field takes it: a box left as it started
// shows the thing the call now names and is sent only where the call would change it; a box the
// user changed stays as the user set it.
TEST_F(InspectorTest, ABoxFollowsATargetTypedAfterTheFormOpened)
{
    addLitTool(session.registry);
    struct Step {
        const char* arg;
        const char* typed;
        bool lit;
    };
    struct Case {
        const char* what;
        bool tickFirst;
        std::vector<Step> steps;
        // A default json value is null too, so an argument that was not sent compares equal to
        // this.
        nlohmann::json sentLit;  ///< null: not sent
    };
    const Case cases[] = {
        {"a lit thing typed", false, {{"target", "B", true}}, nullptr},
        {"a point typed after it", false, {{"target", "B", true}, {"at", "[100, 200]", false}}, nullptr},
        {"an unlit thing after a lit one", false, {{"target", "B", true}, {"target", "A", false}}, nullptr},
        {"a box ticked by the user first", true, {{"target", "A", true}}, true},
    };
    open();
    for (const Case& c : cases) {
        // Applying closes the form, so each case starts from a fresh one.
        panel->openToolForm("test.lit");
        QCheckBox* box = panel->page->findChild<QCheckBox*>();
        // The pointer is used through all steps of a case, which relies on a commit updating the
        // box in place and not rebuilding the form.
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->isChecked()) << c.what;
        if (c.tickFirst) box->setChecked(true);
        for (const Step& step : c.steps) {
            ValueField* field = argField(step.arg);
            ASSERT_NE(field, nullptr) << step.arg;
            field->editor()->setText(QString::fromUtf8(step.typed));
            // The commit is what tells the form about the new target; the text alone would leave
            // the box as it was.
            field->commit();
            EXPECT_EQ(box->isChecked(), step.lit) << c.what << ", " << step.arg << " " << step.typed;
        }
        pageToolFormButton(panel->page, "Применить")->click();
        ASSERT_FALSE(scripts.empty()) << c.what;
        const nlohmann::json args = scripts.back().calls.at(0).params;
        // In the first case the box shows true and the thing is lit already, so the call leaves
        // the flag out and names just the target.
        EXPECT_EQ(args.contains("lit") ? args.at("lit") : nlohmann::json(), c.sentLit) << c.what << ": " << args.dump();
    }
}

TEST_F(ToolFormTest, PreviewOfNoChangeAndCloseAndAnUnknownTool)
{
    open();
    panel->openToolForm("plan.setHeight");
    pageToolFormField(panel->page, "height")->editor()->setText("2700");
    // Remembered so that the preview can be shown to add no step to the undo history.
    const std::size_t steps = session.history->undoCount();
    pageToolFormButton(panel->page, "Предпросмотр")->click();
    // The height typed is the one the plan already has, so the preview has no difference to
    // report.
    EXPECT_TRUE(panel->formStatus->text().startsWith("Изменений нет.")) << panel->formStatus->text().toStdString();
    EXPECT_EQ(session.history->undoCount(), steps);
    // Kept for a person: under QOR_SHOT_DIR, else in the test's own folder.
    const QString dir = qEnvironmentVariable("QOR_SHOT_DIR", QString::fromStdString(folder.path()));
    panel->grab().save(dir + "/inspector-form-light.png");
    Theme::instance().apply(2);
    QApplication::processEvents();
    QApplication::processEvents();
    panel->grab().save(dir + "/inspector-form-dark.png");
    // The theme outlives this test, so it is set back to light.
    Theme::instance().apply(1);
    QApplication::processEvents();
    panel->openToolForm("plan.setHeight");
    pageToolFormButton(panel->page, "Закрыть")->click();
    EXPECT_TRUE(panel->toolForm.isEmpty());
    // Closing brings back the page for the current selection.
    EXPECT_EQ(panel->title, "План этажа");
    panel->openToolForm("no.such.tool");
    EXPECT_TRUE(panel->toolForm.isEmpty());
    // An unknown name opens no form and raises no error here; the panel falls back to its page for
    // an empty selection, where there is no tile button to press either.
    EXPECT_EQ(panel->title, "Ничего не выбрано");
    EXPECT_FALSE(panel->clickReplaceTile());
}

}  // namespace
}  // namespace qor::ui::testing
