/*
 * Drives the decor sections of the inspector panel and checks which tool calls their buttons run.
 * Most tests build a bare page by calling the section builders directly, click a button, emit the
 * article choice from the picker it opened, and compare the first call of the newest script with
 * the expected JSON. The calls really run on the session, so a click changes the project that the
 * next page is built from. The scrolling test opens the whole panel instead, because cards created
 * on demand depend on a real viewport. Scripts, messages and the panel live through a whole test,
 * so widgets have to be looked up again after a rebuild.
 */
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

#include "geom/polygon.h"
#include "cmd/api/registry.h"
#include "panel_fixture.h"
#include "ui/kit/fold_section.h"
#include "ui/kit/form_widgets.h"
#include "ui/properties/field_text.h"
#include "ui/properties/salon_buttons.h"
#include "ui/properties/tile_picker.h"

namespace qor::ui::testing {
namespace {

TEST(SalonButtons, RoundMmHalvesAwayFromZero)
{
    // Negative halves tell the rounding rules apart: adding 0.5 and flooring would turn -0.5 into
    // 0, while the expected text is "-1".
    EXPECT_EQ(roundMm(12.5), "13");
    EXPECT_EQ(roundMm(-0.5), "-1");
    EXPECT_EQ(roundMm(1199.6), "1200");
}

// The kind decides whether a fixture gets a panel button, and the name is what appears in that
// button's caption.
model::Asset asset(const std::string& id, const std::string& name, const std::string& kind)
{
    model::Asset a;
    a.id = id;
    a.name = name;
    a.kind = kind;
    return a;
}

model::Object objectAt(const std::string& id, const std::string& assetId, int wall)
{
    model::Object o;
    o.id = id;
    o.asset = assetId;
    o.wall = wall;
    return o;
}

// Room "A" with a tiled wall 1 carrying a decor, a named panel and a cutout, and fixtures by its walls.
class SalonDecorTest : public InspectorTest {
protected:
    // Only T-600 is put in the catalog, though the finish also uses T-300 in its second slot. The
    // article picked in the tests is therefore T-600 until another one is added.
    SalonDecorTest()
    {
        model::Sku tile;
        tile.id = "T-600";
        tile.kind = "tile";
        tile.size = {600, 300};
        session.catalog.skus[tile.id] = tile;
        for (const model::Asset& a : {asset("vanity-1", "Тумба 800", "vanity"), asset("bath-1", "Ванна 1700", "bath"),
                                      asset("basin-2", "Раковина", "Basin")})
            session.catalog.assets[a.id] = a;
        model::SurfaceFinish wall;
        wall.skuSlots = {"T-600", "T-300"};
        // The polygon is given as x, y, width and height: it stands 1200 above the bottom and is
        // 300 wide and 600 high, which a card shows as "300×600 · низ 1200". The cutout and the
        // named panel are copies, so they share this shape.
        model::Inset decor;
        decor.id = "d1";
        decor.polygon = geom::rect(100, 1200, 300, 600);
        model::Inset named = decor;
        named.id = "d2";
        named.name = "Панно «Море»";
        model::Inset cut = decor;
        cut.id = "c1";
        cut.kind = model::InsetKind::Cutout;
        // The cutout sits between the two decors, so a card list that pairs cards with insets by
        // plain index would give the second card the wrong inset.
        wall.insets = {decor, cut, named};
        session.project.rooms[0].finishes["wall:1"] = wall;
    }
    // Builds one page by hand for a face key. The panel is opened on the first call and kept, so
    // later calls can reuse widgets of the page before. A key with no stored finish passes a null
    // finish: the decor sections are still built, but the "Везде" section needs a finish with at
    // least one article slot.
    QWidget* build(const std::string& key)
    {
        if (!panel) open();
        const model::Room& room = session.project.rooms[0];
        const auto found = room.finishes.find(key);
        const model::SurfaceFinish* finish = found == room.finishes.end() ? nullptr : &found->second;
        const desktop::Selection face = makeSurfaceSelection(room.id, key);
        const bool wall = key.starts_with("wall:");
        // The prefix "wall:" is five characters long, so "wall:1" gives 1; a face that is not a
        // wall gets -1.
        const int index = wall ? std::stoi(key.substr(5)) : -1;
        panel->beginPage();
        panel->salonDecorButtons(room, face, wall, index);
        panel->salonPanelsAndDecors(room, face, finish, wall, index);
        if (finish && !finish->skuSlots.empty()) panel->salonEverywhere(room, finish, wall, index);
        return panel->building;
    }
    // Matches the whole caption, so "Панно" does not find "Панно над «…»". Returns null when there
    // is no such button, which the tests also use to check absence.
    static QPushButton* button(QWidget* page, const QString& text)
    {
        for (QPushButton* b : page->findChildren<QPushButton*>())
            if (b->text() == text) return b;
        return nullptr;
    }
    static QStringList sectionTitles(QWidget* page)
    {
        QStringList out;
        for (FoldSection* s : page->findChildren<FoldSection*>()) out << s->title;
        return out;
    }
    /// Clicks the button and picks the article in the picker it opened.
    void pick(QPushButton* b, const QString& sku)
    {
        // A failed ASSERT leaves this helper but not the test that called it; the test goes on,
        // and last() then reads whatever script came before.
        ASSERT_NE(b, nullptr);
        b->click();
        auto* picker = qobject_cast<TilePicker*>(panel->tilePicker.data());
        ASSERT_NE(picker, nullptr);
        // Emitting the signal stands in for choosing a tile in the picker, so the choice does not
        // depend on how the picker lists its tiles.
        Q_EMIT picker->picked(sku);
    }
    // Reads the first call of the newest script. At least one script must have been recorded,
    // since back() on an empty container is undefined.
    nlohmann::json last() const
    {
        return {{"tool", scripts.back().calls.at(0).tool}, {"params", scripts.back().calls.at(0).params}};
    }
};

TEST_F(SalonDecorTest, WallAndFloorSectionsAndTheirCalls)
{
    // The order matters. The bath on wall 0 belongs to another wall, and the bath o3 on wall 1
    // comes after the vanity o2, so the one panel button must name o2.
    session.project.rooms[0].objects = {objectAt("o1", "basin-2", 1), objectAt("o0", "bath-1", 0),
                                        objectAt("o2", "vanity-1", 1), objectAt("o3", "bath-1", 1)};
    QWidget* floor = build("floor");
    EXPECT_EQ(sectionTitles(floor), QStringList({"Декоры и панно"}));
    EXPECT_EQ(button(floor, "Фартук"), nullptr);
    EXPECT_NE(button(floor, "Декор на плитку"), nullptr);
    for (QPushButton* b : floor->findChildren<QPushButton*>()) EXPECT_FALSE(b->text().startsWith("Панно над"));
    pick(button(floor, "Панно"), "T-600");
    EXPECT_EQ(last(), nlohmann::json({{"tool", "inset.panel"}, {"params", {{"room", roomId(0)}, {"surface", "floor"}, {"sku", "T-600"}}}}));

    QWidget* wall = build("wall:1");
    EXPECT_EQ(sectionTitles(wall), QStringList({"Фартук, бордюр, декоры", "Везде"}));
    pick(button(wall, "Фартук"), "T-600");
    EXPECT_EQ(last(), nlohmann::json({{"tool", "region.apron"}, {"params", {{"room", roomId(0)}, {"wall", 1}, {"sku", "T-600"}}}}));
    // nlohmann::json treats 1 and 1.0 as equal, so the comparison above would accept a floating
    // wall index; the number's type needs its own check. The belt height below is checked for
    // being a float for the same reason.
    EXPECT_TRUE(scripts.back().calls.at(0).params.at("wall").is_number_integer());
    pick(button(wall, "Бордюр"), "T-600");
    EXPECT_EQ(last()["params"], nlohmann::json({{"room", roomId(0)}, {"surface", "wall:1"}, {"sku", "T-600"}, {"y", 1200.0}}));
    wall = build("wall:1");
    ws.toolSettings.beltFrom = 850;  // typed into "Пояс: низ" after the page was built
    pick(button(wall, "Бордюр"), "T-600");
    // The page was built while the height was still 1200, so getting 850 shows that the value is
    // read when the belt is made and not stored in the button.
    EXPECT_EQ(last()["params"]["y"], 850.0);
    EXPECT_TRUE(last()["params"]["y"].is_number_float());

    // The vanity unit is the first panel fixture on wall 1: the basin's kind differs in case.
    QPushButton* over = button(wall, "Панно над «Тумба 800»");
    ASSERT_NE(over, nullptr);
    int panels = 0;
    for (QPushButton* b : wall->findChildren<QPushButton*>()) panels += b->text().startsWith("Панно над");
    EXPECT_EQ(panels, 1);
    pick(over, "T-600");
    // The whole object is compared, so an extra parameter such as a height would fail here too.
    EXPECT_EQ(last()["params"], nlohmann::json({{"room", roomId(0)}, {"surface", "wall:1"}, {"sku", "T-600"},
                                                {"anchor", "above"}, {"object", "o2"}}));
}

TEST_F(SalonDecorTest, DecorCardsListDecorsAndRemoveThem)
{
    QWidget* wall = build("wall:1");
    QList<ClickCard*> cards = wall->findChildren<ClickCard*>();
    ASSERT_EQ(cards.size(), 2);  // no card for the cutout
    // Blank labels are left out: a card's first label carries no text, and the name and size come
    // after it.
    auto texts = [](ClickCard* c) {
        QStringList out;
        for (QLabel* l : c->findChildren<QLabel*>())
            if (!l->text().isEmpty()) out << l->text();
        return out;
    };
    // A decor without a name is shown as "Декор"; the size is width by height, followed by the
    // lower edge.
    EXPECT_EQ(texts(cards[0]), QStringList({"Декор", "300×600 · низ 1200"}));
    EXPECT_EQ(texts(cards[1]).front(), "Панно «Море»");
    QPushButton* remove = cards[1]->findChild<QPushButton*>();
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(remove->property("variant"), "ghost");
    EXPECT_EQ(remove->width(), 32);
    remove->click();
    EXPECT_EQ(last(), nlohmann::json({{"tool", "inset.remove"}, {"params", {{"room", roomId(0)}, {"surface", "wall:1"}, {"inset", "d2"}}}}));
    EXPECT_TRUE(build("floor")->findChildren<ClickCard*>().isEmpty());  // no finish: no cards
}

// Rows built again take over the cards of the page built before: they show the decors as they are
// now, in order, each remove button runs one call for its own decor, and the page lays them out.
TEST_F(SalonDecorTest, RebuiltRowsShowTheDecorsAsTheyAreNow)
{
    // Walks the layout items instead of the child list, because a card taken over from another
    // page need not stand among the children in the order it is shown. Items that hold no card
    // cast to null and are skipped. The texts are copied, so they still show the old state after
    // the card has been refilled.
    auto cardsInOrder = [](QWidget* page) {
        std::vector<std::pair<ClickCard*, QStringList>> out;
        for (FoldSection* s : page->findChildren<FoldSection*>())
            for (int i = 0; i < s->bodyLayout->count(); ++i)
                if (auto* card = qobject_cast<ClickCard*>(s->bodyLayout->itemAt(i)->widget())) {
                    QStringList texts;
                    for (QLabel* l : card->findChildren<QLabel*>())
                        if (!l->text().isEmpty()) texts << l->text();
                    out.emplace_back(card, texts);
                }
        return out;
    };
    QWidget* first = build("wall:1");
    const auto before = cardsInOrder(first);
    ASSERT_EQ(before.size(), 2u);
    std::vector<model::Inset>& insets = session.project.rooms[0].finishes["wall:1"].insets;
    insets[0].name = "Роза";
    insets[0].polygon = geom::rect(0, 900, 200, 300);
    model::Inset third = insets[0];
    third.id = "d3";
    // The copy was made after the first decor was renamed, so its name must be cleared for the
    // card to fall back to "Декор".
    third.name.clear();
    third.polygon = geom::rect(0, 0, 100, 100);
    insets.push_back(third);
    QWidget* second = build("wall:1");
    const auto after = cardsInOrder(second);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0].first, before[0].first);  // taken over, not made anew
    // A widget has one parent, so cards moved to the new page are gone from the old one.
    EXPECT_TRUE(first->findChildren<ClickCard*>().isEmpty());
    EXPECT_EQ(after[0].second, QStringList({"Роза", "200×300 · низ 900"}));
    EXPECT_EQ(after[1].second, QStringList({"Панно «Море»", "300×600 · низ 1200"}));
    EXPECT_EQ(after[2].second, QStringList({"Декор", "100×100 · низ 0"}));
    EXPECT_EQ(after[0].first->findChildren<QLabel*>().at(1)->toolTip(), "Роза");
    const std::vector<std::string> ids{"d1", "d2", "d3"};
    for (std::size_t i = 0; i < after.size(); ++i) {
        QPushButton* remove = after[i].first->findChild<QPushButton*>();
        ASSERT_NE(remove, nullptr);
        EXPECT_EQ(remove->toolTip(), "Убрать декор — на его месте снова раскладка");
        const std::size_t calls = scripts.size();
        remove->click();
        // Exactly one more script per click: a reused button that kept its earlier connection
        // would run two calls, one of them for the decor it showed before.
        ASSERT_EQ(scripts.size(), calls + 1) << ids[i];
        EXPECT_EQ(last()["params"]["inset"], ids[i]);
    }
    // The page is made tall enough for three cards, and the layouts are activated by hand, outer
    // before inner, because geometry is otherwise not settled until events are processed.
    second->resize(360, 2000);
    second->show();
    second->layout()->activate();
    for (FoldSection* s : second->findChildren<FoldSection*>()) s->bodyLayout->activate();
    for (std::size_t i = 1; i < after.size(); ++i)
        EXPECT_GT(after[i].first->geometry().top(), after[i - 1].first->geometry().top());
    // The clicks ran: the decors are gone and the cutout is left; one decor more gives one card.
    std::vector<model::Inset>& left = session.project.rooms[0].finishes["wall:1"].insets;
    // The finish is looked up again because the clicks have changed the project since the first
    // reference was taken.
    ASSERT_EQ(left.size(), 1u);
    left.push_back(third);
    // From here on this local hides the fixture's last().
    const auto last = cardsInOrder(build("wall:1"));
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].second, QStringList({"Декор", "100×100 · низ 0"}));
}

// A wall of 200 decors: the panel builds the cards of its first screens and, as it is scrolled, the
// cards about the view, in place and in order, each removing its own decor; rebuilt while scrolled
// down, it shows the last ones again with cards taken over from the page before.
TEST_F(SalonDecorTest, ManyDecorCardsComeAsThePanelScrollsToThem)
{
    std::vector<model::Inset>& insets = session.project.rooms[0].finishes["wall:1"].insets;
    insets.clear();
    // The lower edge equals the index, so the number printed on a card tells which decor it shows:
    // "низ 150" is m150.
    for (int i = 0; i < 200; ++i) {
        model::Inset decor;
        decor.id = "m" + std::to_string(i);
        decor.polygon = geom::rect(0, i, 100, 100);
        insets.push_back(decor);
    }
    // The decor cards by their place on the page, with the bottom each shows.
    auto decorCards = [this] {
        std::vector<std::pair<ClickCard*, int>> out;
        for (ClickCard* card : panel->page->findChildren<ClickCard*>()) {
            auto* remove = card->findChild<QPushButton*>();
            // The full page can hold other click cards, so decor cards are recognised by the
            // tooltip of their remove button. This has to come before the label lookup, which
            // relies on a decor card's three labels.
            if (!remove || remove->toolTip() != "Убрать декор — на его месте снова раскладка") continue;
            const QString size = card->findChildren<QLabel*>().at(2)->text();
            EXPECT_TRUE(size.startsWith("100×100 · низ ")) << size.toStdString();
            // The prefix "100×100 · низ " is 14 characters long; what follows is the number.
            out.emplace_back(card, size.mid(14).toInt());
        }
        // Children come in no promised visual order, so the cards are sorted by their height on
        // the page. The strict increase checked next then proves that the built cards follow the
        // decor order and that no decor is shown twice. Gaps are allowed, since not every card is
        // built.
        std::sort(out.begin(), out.end(), [this](const auto& a, const auto& b) {
            return a.first->mapTo(panel->page, QPoint(0, 0)).y() < b.first->mapTo(panel->page, QPoint(0, 0)).y();
        });
        for (std::size_t i = 1; i < out.size(); ++i) EXPECT_LT(out[i - 1].second, out[i].second) << i;
        return out;
    };
    auto inView = [this](QWidget* w) {
        const int top = w->mapTo(panel->viewport(), QPoint(0, 0)).y();
        // isVisible() stays true for a widget scrolled out of sight, so the card's place in the
        // viewport is checked as well; a card cut off by an edge does not count.
        return w->isVisible() && top >= 0 && top + w->height() <= panel->viewport()->height();
    };
    ws.select(makeSurfaceSelection(roomId(0), "wall:1"));
    open(360, 640);
    panel->goToSection(panel->sectionIndexByTitle("Фартук, бордюр, декоры"));
    settle();
    const auto first = decorCards();
    ASSERT_GT(first.size(), 10u);
    EXPECT_LT(first.size(), 100u);
    EXPECT_EQ(first.front().second, 0);
    QScrollBar* bar = panel->verticalScrollBar();
    const int bottom = bar->maximum();
    // Fewer than 100 cards exist at this point, so a range above 6000 means that room is kept for
    // the cards not built yet.
    EXPECT_GT(bottom, 200 * 30);  // the page is as tall as all the cards
    bar->setValue(bottom);
    settle();
    // If the room kept for a card differed from its real height, building the cards would move the
    // end of the range and make the scroll bar jump.
    EXPECT_EQ(bar->maximum(), bottom);
    const auto shown = decorCards();
    EXPECT_LT(shown.size(), 150u);
    ASSERT_EQ(shown.back().second, 199);
    EXPECT_TRUE(inView(shown.back().first));
    bar->setValue(bottom / 2);
    settle();
    int middle = 0;
    for (const auto& [card, low] : decorCards()) middle += inView(card);
    EXPECT_GT(middle, 10);

    bar->setValue(bottom);
    panel->rebuild();
    settle();
    EXPECT_EQ(bar->value(), bottom);
    const auto again = decorCards();
    ASSERT_EQ(again.back().second, 199);
    EXPECT_TRUE(inView(again.back().first));
    // Compares with the whole earlier set, because a reused card may now show a different decor
    // from the one it had.
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const auto& c) { return c.first == again.back().first; }));
    again.back().first->findChild<QPushButton*>()->click();
    EXPECT_EQ(last()["params"]["inset"], "m199");
}

TEST_F(SalonDecorTest, DecorModeStaysArmedAfterSuccessAndFailure)
{
    model::Room& room = session.project.rooms[0];
    model::SurfaceFinish floor;
    floor.skuSlots = {"T-600"};
    room.finishes["floor"] = floor;
    pick(button(build("floor"), "Декор на плитку"), "T-600");
    EXPECT_EQ(ws.toolSettings.pickPrompt, "Щёлкните по плитке — она станет декором. Esc — готово");
    EXPECT_EQ(messages.back(), std::pair(ws.toolSettings.pickPrompt, 0));
    ASSERT_TRUE(ws.toolSettings.pickHandler);
    const std::size_t steps = scripts.size();
    // The tile is 600 by 300, so in a grid counted from 0 these points are the centres of three
    // different tiles: (900, 150) is the middle of the second in the bottom row, and (1500, 450)
    // of the third in the row above. Calling the same handler three times also fails if a success
    // disarms it.
    for (const geom::Vec2 at : {geom::Vec2{300, 150}, geom::Vec2{900, 150}, geom::Vec2{1500, 450}}) {
        messages.clear();
        EXPECT_TRUE(ws.toolSettings.pickHandler(room.id, "floor", at));
        EXPECT_EQ(last(), nlohmann::json({{"tool", "inset.decorAt"},
                                          {"params", {{"room", room.id}, {"surface", "floor"}, {"point", {at.x, at.y}}, {"sku", "T-600"}}}}));
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.back(), std::pair(QString("Декор поставлен. Щёлкните по следующей плитке или Esc"), 0));
    }
    EXPECT_EQ(scripts.size(), steps + 3);
    EXPECT_EQ(session.project.rooms[0].finishes.at("floor").insets.size(), 3u);
    messages.clear();
    // The handler returns true for a refused point as well; the refusal shows in the message,
    // whose second value is 2 instead of 0.
    EXPECT_TRUE(ws.toolSettings.pickHandler(room.id, "floor", {-5000, -5000}));  // off the face: refused, still armed
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().second, 2);
    // A water placing armed later replaces the decor mode.
    panel->startWaterPlace({}, "cold");
    EXPECT_EQ(ws.toolSettings.pickPrompt, "Щёлкните на стене, где нужен вывод. Esc — отмена");
}

TEST_F(SalonDecorTest, EverywhereCopiesToWallsAndReplacesTheFirstSlotAcrossTheProject)
{
    QWidget* floorPage = nullptr;
    model::SurfaceFinish floor;
    floor.skuSlots = {"T-600"};
    session.project.rooms[0].finishes["floor"] = floor;
    floorPage = build("floor");
    EXPECT_EQ(button(floorPage, "На стены…"), nullptr);
    ASSERT_NE(button(floorPage, "Заменить артикул…"), nullptr);

    QWidget* wall = build("wall:1");
    QPushButton* walls = button(wall, "На стены…");
    QPushButton* replace = button(wall, "Заменить артикул…");
    ASSERT_TRUE(walls && replace);
    EXPECT_EQ(walls->parentWidget(), replace->parentWidget());
    std::vector<int> dialog;
    // Replacing the callback lets the test see the anchor, room and wall index that the button
    // passes on, without opening a dialog.
    panel->applyToWallsDialog = [&](QWidget* anchor, const model::Room& room, int index) {
        EXPECT_EQ(anchor, walls);
        EXPECT_EQ(room.id, roomId(0));
        dialog.push_back(index);
    };
    walls->click();
    EXPECT_EQ(dialog, std::vector<int>({1}));
    pick(replace, "T-600");  // the same article still runs; the tool refuses it, so no count follows
    EXPECT_EQ(last(), nlohmann::json({{"tool", "sku.replace"}, {"params", {{"from", "T-600"}, {"to", "T-600"}, {"scope", "project"}}}}));
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().second, 2);
    model::Sku other = session.catalog.skus.at("T-600");
    // The new article is a copy in the catalog, added before the page is rebuilt and the article
    // is picked.
    other.id = "T-700";
    session.catalog.skus[other.id] = other;
    wall = build("wall:1");
    pick(button(wall, "Заменить артикул…"), "T-700");
    EXPECT_EQ(messages.back().first, "Заменено мест: 2");  // the floor and wall 1
    // The first slot is replaced and T-300 in the second stays, so the wall counts as one place
    // and the floor's single slot as the other.
    EXPECT_EQ(session.project.rooms[0].finishes.at("wall:1").skuSlots, std::vector<std::string>({"T-700", "T-300"}));
}

}  // namespace
}  // namespace qor::ui::testing
