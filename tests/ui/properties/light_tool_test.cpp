/*
 * Builds the light tool's rows on the inspector panel and works them the way a user would. Two
 * kinds of effect are kept apart: choosing a preset, a strip mount or a strip length changes only
 * ws.toolSettings, while the quick strips and the scene lighting rows send calls that land in
 * scripts. Rows are made from the state at the time of build(), so a test sets the state first and
 * builds again to see a change. Comparing scripts.size() before and after a step proves that
 * nothing was sent.
 */
#include <fstream>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "panel_fixture.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/value_field.h"

namespace qor::ui::testing {
namespace {

// Compares the text on display, so a title that has been cut short does not match its full
// wording.
bool hasLabel(QWidget* page, const QString& text)
{
    for (QLabel* l : page->findChildren<QLabel*>())
        if (l->text() == text) return true;
    return false;
}

// The light tool's rows built alone on a page of the panel, as the drawing-tool page builds them.
class LightToolRowsTest : public InspectorTest {
protected:
    // The panel is opened once, on the first call, and later calls start a new page on it. Look
    // widgets up on the page returned last, since rows from an earlier one show the state of that
    // time.
    QWidget* build()
    {
        if (!panel) open();
        panel->beginPage();
        panel->pageLightTool();
        return panel->building;
    }
    /// A row's whole title, which the row shows elided to its width.
    static QString title(ClickCard* card)
    {
        const ElidedLabel* label = card->findChild<ElidedLabel*>();
        return label != nullptr ? label->fullText() : QString();
    }
    // Matches the full title, so the width of the panel does not matter. Returns null if no row
    // has it.
    ClickCard* presetRow(QWidget* page, const QString& rowTitle)
    {
        for (ClickCard* card : page->findChildren<ClickCard*>())
            if (title(card) == rowTitle) return card;
        return nullptr;
    }
    // Relies on the subtitle being the last label in the card. The chosen row has "✓ " in front of
    // it.
    static QString subtitle(ClickCard* card) { return card->findChildren<QLabel*>().back()->text(); }
    static void pressCard(ClickCard* card) { Q_EMIT card->clicked(); }
    // The parameters of the first call in the latest script. There must be a script already; at(0)
    // throws if that script has no calls.
    nlohmann::json lastParams() const { return scripts.back().calls.at(0).params; }
};

TEST_F(LightToolRowsTest, PresetRowsMarkTheChosenOneAndAClickChoosesAnother)
{
    ws.roomId = roomId(0);
    QWidget* page = build();
    const QList<ClickCard*> cards = page->findChildren<ClickCard*>();
    ASSERT_EQ(cards.size(), 11);
    EXPECT_EQ(title(cards[0]), "Спот GU10 400 лм 3000K");
    EXPECT_EQ(subtitle(cards[0]), "✓ 400 лм");
    EXPECT_TRUE(cards[0]->property("selected").toBool());
    EXPECT_EQ(subtitle(presetRow(page, "Лента 4000K 10 Вт/м")), "900 лм/м");
    EXPECT_FALSE(presetRow(page, "Лента 4000K 10 Вт/м")->property("selected").toBool());
    // The mount row belongs to strips, and the preset chosen at the start is a spot.
    EXPECT_EQ(comboAfter(page, "Крепление ленты"), nullptr);

    pressCard(presetRow(page, "Тонкая лента 3000K 4,8 Вт/м"));
    EXPECT_EQ(ws.toolSettings.lightPreset, "strip-thin-3000");
    EXPECT_EQ(messages.back(), std::pair(QString("Светильник: Тонкая лента 3000K 4,8 Вт/м"), 0));
    // The mark and the mount row show up on a new page, after the click has stored the preset.
    page = build();
    EXPECT_EQ(subtitle(presetRow(page, "Тонкая лента 3000K 4,8 Вт/м")), "✓ 400 лм/м");
    ASSERT_NE(comboAfter(page, "Крепление ленты"), nullptr);
    pressCard(presetRow(page, "Бра 400 лм 2700K"));
    EXPECT_EQ(comboAfter(build(), "Крепление ленты"), nullptr);
    // An id that matches no preset leaves every row unmarked instead of falling back to the first.
    ws.toolSettings.lightPreset = "нет-такого";
    page = build();
    for (ClickCard* card : page->findChildren<ClickCard*>()) EXPECT_FALSE(subtitle(card).startsWith("✓"));
}

// A title wider than its row, as the panel's narrower sizes leave the longer presets, ends in an
// ellipsis, with the whole title in the tooltip; one that fits is shown whole.
TEST_F(LightToolRowsTest, ATitleWiderThanItsRowEndsInAnEllipsis)
{
    // The rows go into a host of their own, so the panel is opened without building a page on it.
    open();
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    const QString longTitle = "Подсветка зеркала 600 лм 4000K, влагозащищённая IP44";
    ClickCard* narrow = panel->clickRowIn(&host, "bulb", longTitle, "600 лм", [] {});
    ClickCard* wide = panel->clickRowIn(&host, "bulb", "Бра", "400 лм", [] {});
    layout->addWidget(narrow);
    layout->addWidget(wide);
    // Too narrow for the long title but wide enough for "Бра". The host has to be shown and
    // settled before the labels have their final widths.
    host.resize(240, 120);
    host.show();
    settle();
    const QLabel* shown = nullptr;
    // The shortened label is found by its tooltip, because its text no longer holds the title.
    for (const QLabel* label : narrow->findChildren<QLabel*>())
        if (label->toolTip() == longTitle) shown = label;
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->text().endsWith(QChar(0x2026))) << shown->text().toStdString();
    // The ellipsis alone proves little: the shortened text must also fit the space inside the
    // label.
    EXPECT_LE(shown->fontMetrics().horizontalAdvance(shown->text()), shown->contentsRect().width());
    EXPECT_TRUE(hasLabel(wide, "Бра"));
}

// Mount and length are kept for the tool's next strip, so no script may appear from start to end
// of the test.
TEST_F(LightToolRowsTest, StripMountAndLengthAreToolSettings)
{
    // Set before the build, because the mount and length rows exist only for a strip preset.
    ws.toolSettings.lightPreset = "strip-4000-10w";
    QWidget* page = build();
    EXPECT_EQ(ws.toolSettings.stripMount, "ceiling");
    comboAfter(page, "Крепление ленты")->activated(1);
    EXPECT_EQ(ws.toolSettings.stripMount, "wall");
    page = build();
    ValueField* length = nullptr;
    for (ValueField* f : page->findChildren<ValueField*>())
        if (f->argName == "length") length = f;
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(length->text(), "1 200");
    const std::size_t calls = scripts.size();
    // A refused value leaves the stored length as it was and puts a message under the field. 99 is
    // refused and 100 accepted below, so the lower limit is 100 itself; 10 001 lies beyond the
    // upper one.
    for (const char* typed : {"99", "10 001"}) {
        length->editor()->setText(typed);
        length->commit();
        EXPECT_FALSE(length->messageLabel()->text().isEmpty()) << typed;
        EXPECT_EQ(ws.toolSettings.stripLength, 1200) << typed;
    }
    length->editor()->setText("100");
    length->commit();
    EXPECT_EQ(ws.toolSettings.stripLength, 100);
    // A length field: a length in metres is a length.
    length->editor()->setText("2,5 м");
    length->commit();
    EXPECT_EQ(ws.toolSettings.stripLength, 2500);
    EXPECT_EQ(length->text(), "2 500");
    EXPECT_EQ(scripts.size(), calls);
    // The third mount has no length row. The stored length stays at 2500, so it is not lost by
    // passing through this mount.
    comboAfter(page, "Крепление ленты")->activated(2);
    bool lengthRow = false;
    for (ValueField* f : build()->findChildren<ValueField*>()) lengthRow = lengthRow || f->argName == "length";
    EXPECT_FALSE(lengthRow);
    EXPECT_EQ(ws.toolSettings.stripLength, 2500);
}

TEST_F(LightToolRowsTest, QuickStripsGoRoundTheRoomAsItIsAtTheClick)
{
    model::Room& room = session.project.rooms[0];
    room.contour = {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};
    ws.roomId = room.id;
    QWidget* page = build();
    QPushButton *thin = nullptr, *profile = nullptr;
    for (QPushButton* b : page->findChildren<QPushButton*>()) {
        if (b->text() == "Тонкая лента под потолком") thin = b;
        if (b->text() == "Лента в профиле") profile = b;
    }
    ASSERT_TRUE(thin && profile);
    thin->click();
    EXPECT_EQ(scripts.back().title, "Лента по периметру");
    EXPECT_EQ(scripts.back().calls.at(0).tool, "light.add");
    // The strip runs 4 mm inside the contour: corner (0, 0) becomes (4, 4), and (3000, 2000)
    // becomes (2996, 1996).
    EXPECT_EQ(lastParams().at("path"), nlohmann::json({{4.0, 4.0}, {2996.0, 4.0}, {2996.0, 1996.0}, {4.0, 1996.0}}));
    std::ofstream(folder.file("strip.json")) << lastParams().dump();
    profile->click();
    EXPECT_EQ(lastParams().at("preset"), "strip-4000-10w");
    ASSERT_FALSE(session.project.rooms[0].lights.empty());  // the tool took the strip
    const std::size_t calls = scripts.size();
    // The button was built while the room existed, so its handler has to look the room up at the
    // click. The local reference room must not be used after this line.
    session.project.rooms.erase(session.project.rooms.begin());
    thin->click();  // the room is gone: nothing
    EXPECT_EQ(scripts.size(), calls);

    // With no room the quick strips have nothing to go round and their heading disappears; the
    // presets and the scene lighting rows need no room and stay.
    session.project.rooms.clear();
    ws.roomId.clear();
    page = build();
    EXPECT_FALSE(hasLabel(page, "Быстро"));
    EXPECT_EQ(page->findChildren<ClickCard*>().size(), 11);
    EXPECT_NE(comboAfter(page, "Небо"), nullptr);
}

TEST_F(LightToolRowsTest, SceneLightingRowsSendOneKeyEach)
{
    QWidget* page = build();
    EXPECT_EQ(comboAfter(page, "Пресет")->currentText(), "Свои настройки");
    EXPECT_EQ(comboAfter(page, "Светильники")->currentText(), "Включены");
    EXPECT_EQ(comboAfter(page, "Небо")->currentText(), "День: солнце и небо");
    EXPECT_TRUE(hasLabel(page, "Солнце: высота 56°, азимут 205°. Дневной свет попадает только через окна."));
    // Searches the panel's current page on each call, so it stays valid after a rebuild. The cast
    // gives both returns the same type, which the lambda's deduced return type requires.
    auto field = [&](const char* arg) {
        for (ValueField* f : panel->building->findChildren<ValueField*>())
            if (f->argName == arg) return f;
        return static_cast<ValueField*>(nullptr);
    };
    EXPECT_EQ(field("hour")->text(), "13");
    EXPECT_EQ(field("north")->text(), "90");
    EXPECT_EQ(field("exposureComp")->text(), "0");

    comboAfter(page, "Пресет")->activated(2);
    EXPECT_EQ(scripts.back().title, "Освещение сцены");
    EXPECT_EQ(lastParams(), nlohmann::json({{"preset", "evening"}}));
    const std::size_t calls = scripts.size();
    // The first entry, "Свои настройки", only describes a state that matches no preset, so
    // choosing it sends nothing.
    comboAfter(page, "Пресет")->activated(0);
    EXPECT_EQ(scripts.size(), calls);
    comboAfter(page, "Светильники")->activated(1);
    EXPECT_EQ(lastParams(), nlohmann::json({{"lamps", false}}));
    comboAfter(page, "Небо")->activated(1);
    EXPECT_EQ(lastParams(), nlohmann::json({{"sky", false}}));

    page = build();
    struct Case {
        const char* arg;
        const char* typed;
        nlohmann::json sent;  // null: nothing sent, the field shows `error`
        const char* error;
    };
    // "18:30" becomes 18 + 30/60 = 18.5 and "+0,5" becomes 0.5, both as numbers, while the
    // expression "45+45" is passed on as text. Hour 25 is stopped in the field, so no script is
    // added.
    for (const Case& c : {Case{"hour", "18:30", {{"hour", 18.5}}, ""},
                          Case{"hour", "25", nullptr, "Время — от 0 до 24 ч (например, 18:30)"},
                          Case{"exposureComp", "+0,5", {{"exposureComp", 0.5}}, ""},
                          Case{"north", "45+45", {{"north", "45+45"}}, ""}}) {
        const std::size_t before = scripts.size();
        field(c.arg)->editor()->setText(c.typed);
        field(c.arg)->commit();
        if (c.sent.is_null()) {
            EXPECT_EQ(scripts.size(), before) << c.typed;
            EXPECT_EQ(field(c.arg)->messageLabel()->text(), c.error) << c.typed;
        } else {
            EXPECT_EQ(lastParams(), c.sent) << c.typed;
        }
    }
    page = build();
    // Unlike hour 25, this value does leave the field: the call is recorded with 5.0 and the
    // message comes back afterwards.
    field("exposureComp")->editor()->setText("5");  // refused by the tool, shown under the field
    field("exposureComp")->commit();
    EXPECT_EQ(lastParams(), nlohmann::json({{"exposureComp", 5.0}}));
    EXPECT_FALSE(field("exposureComp")->messageLabel()->text().isEmpty());

    // Changed in the model directly; the next build turns the hour into the hint for a sun below
    // the horizon.
    session.project.lighting.hour = 2;
    EXPECT_TRUE(hasLabel(build(), "Солнце за горизонтом — комнату освещают светильники и слабое окружение."));
}

}  // namespace
}  // namespace qor::ui::testing
