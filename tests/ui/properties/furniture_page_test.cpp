/*
 * Drives the property page of furniture modules through the widgets a user would touch. A test
 * puts objects into the room, selects one with showObject, finds a button, card or field on the
 * page and operates it, then compares the tool name and parameters of the last recorded call. Some
 * steps edit the room's model directly instead, and then showObject has to run again before the
 * page is read. Widgets are found by visible text, tooltip, argument name or size, so a changed
 * caption or layout breaks the lookup before it breaks an expectation.
 */
#include <QAbstractButton>
#include <QApplication>

#include "estimate/ral_colors.h"
#include "object_fixture.h"
#include "room/furniture.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/value_field.h"
#include "ui/window/main_window.h"

namespace qor::ui::testing {
namespace {

// Sets just these four ids and leaves the other members at their defaults. The ids are not
// checked, which lets a test pass an unknown one such as "foreign".
model::Furniture options(const char* type, const char* fronts, const char* handle, const char* support)
{
    model::Furniture f;
    f.type = type;
    f.fronts = fronts;
    f.handle = handle;
    f.support = support;
    return f;
}

class FurniturePageTest : public ObjectPageTest {
protected:
    // The first button whose text matches exactly, or null. Some callers click the result at once,
    // so there a renamed caption ends in a null call rather than a failed expectation.
    QToolButton* toolButton(const QString& text) const
    {
        for (QToolButton* b : panel->page->findChildren<QToolButton*>())
            if (b->text() == text) return b;
        return nullptr;
    }
    // The tooltip must match whole, including the shortcut in brackets.
    QPushButton* tipButton(const QString& tip) const
    {
        for (QPushButton* b : panel->page->findChildren<QPushButton*>())
            if (b->toolTip() == tip) return b;
        return nullptr;
    }
    /// The option row's segmented control whose first segment has the tooltip.
    Segmented* optionRow(const QString& firstTip) const
    {
        // Rows carry no id here, so the tooltip of the first segment tells them apart. The
        // emptiness test comes first because b[0] needs at least one child.
        for (Segmented* s : panel->page->findChildren<Segmented*>()) {
            const QList<QToolButton*> b = s->findChildren<QToolButton*>();
            if (!b.isEmpty() && b[0]->toolTip() == firstTip) return s;
        }
        return nullptr;
    }
};

// Numbers count furniture only: the basin is the first object in the room, yet f1 is М-1 and f2 is
// М-2. The wall index is zero-based in the model and one-based in the kicker, so wall = 0 reads
// "стена 1", while f2, which is given no wall, has no wall part at all.
TEST_F(FurniturePageTest, NumberTitleActionsAndHandOver)
{
    addAsset("basin", "basin", {500, 400, 850});
    addObject("basin", 300, 20, 0, "b");
    addObject("furniture.vanity", 1000, 20, 0, "f1").wall = 0;
    addObject("furniture.wall", 1500, 20, 1300, "f2").furniture = options("wall", "mirror", "push", "hang");
    showObject("f1");
    EXPECT_EQ(panel->kicker, "A · стена 1 · мебель");
    // f1 is given no options of its own, so its label has to equal the one made from the vanity
    // defaults.
    EXPECT_EQ(panel->title, QString("М-1 · ") + QString::fromStdString(model::furnitureTypeLabel(model::furnitureDefaults("vanity"))));
    EXPECT_EQ(panel->sectionIndexByTitle("Положение"), -1);  // the object page's rows are not shown
    for (const char* s : {"Размер", "Модуль", "Материалы"}) EXPECT_GE(panel->sectionIndexByTitle(s), 0) << s;
    showObject("f2");
    EXPECT_EQ(panel->kicker, "A · мебель");
    EXPECT_EQ(panel->title, "М-2 · Зеркальный шкаф");
    EXPECT_EQ(model::furnitureNumber(room(), session.catalog, room().objects[0]), 0);  // "М-0" for others

    tipButton("Отразить слева направо (Ctrl+R)")->click();
    EXPECT_EQ(lastCall().tool, "object.mirror");
    showObject("f2");
    // Duplicate copies the selection and pastes it beside the module in one step.
    const std::size_t before = room().objects.size();
    // Several calls may make up the script; its title and its last call are checked, and the
    // object count shows that exactly one copy was added.
    tipButton("Дублировать рядом (Ctrl+D)")->click();
    EXPECT_EQ(lastScript().title, "Дублировать");
    EXPECT_EQ(lastCall().tool, "clipboard.paste");
    EXPECT_EQ(room().objects.size(), before + 1);
    // Selects f2 again, so that the delete button is looked up on that module's page and not on
    // whatever the paste left selected.
    showObject("f2");
    tipButton("Удалить (Del)")->click();
    EXPECT_EQ(lastCall().tool, "object.remove");
}

// The support decides which height row exists: "plinth" gives a plinth field, "hang" gives z, and
// a laundry module has neither even though its support is "plinth".
TEST_F(FurniturePageTest, SizeRowsAndFitButtons)
{
    addObject("furniture.vanity", 1000, 20, 0, "f1").furniture = options("base", "door", "push", "plinth");
    showObject("f1");
    EXPECT_NE(argField("plinth"), nullptr);
    EXPECT_EQ(argField("z"), nullptr);
    // The field passes on the text as typed, unit included. The conversion shows up after the call
    // has run: 60 см comes back as 600, in millimetres.
    Q_EMIT argField("width")->committed("60 см");
    EXPECT_EQ(lastCall().tool, "object.resize");
    EXPECT_EQ(lastCall().params["width"], "60 см");
    showObject("f1");
    EXPECT_EQ(argField("width")->text(), "600");
    QToolButton* install = toolButton("Над инсталляцией");
    ASSERT_NE(install, nullptr);
    // The button stays on the page when it cannot be used, and its tooltip gives the reason.
    EXPECT_FALSE(install->isEnabled());
    EXPECT_EQ(install->toolTip(), "В помещении нет инсталляции или короба");
    toolButton("До потолка")->click();
    // The whole parameter object is compared, so an extra key fails the test just as a missing one
    // does.
    EXPECT_EQ(lastCall().params, nlohmann::json({{"room", roomId(0)}, {"object", "f1"}, {"mode", "ceiling"}}));

    model::Solid podium;
    podium.id = "p";
    podium.kind = model::SolidKind::Podium;
    podium.footprint = geom::rect(100, 800, 300, 300);
    // Goes straight into the model without a tool call, hence the showObject before the button is
    // read again.
    room().solids.push_back(podium);
    showObject("f1");
    EXPECT_FALSE(toolButton("Над инсталляцией")->isEnabled());  // a podium is no base
    // Only the kind changes; the footprint stays. The button therefore follows the kind of solid
    // and not the mere presence of one.
    room().solids[0].kind = model::SolidKind::Installation;
    showObject("f1");
    EXPECT_TRUE(toolButton("Над инсталляцией")->isEnabled());

    room().objects[0].furniture = options("vanity", "drawers2", "push", "hang");
    showObject("f1");
    EXPECT_NE(argField("z"), nullptr);
    EXPECT_EQ(argField("plinth"), nullptr);
    room().objects[0].furniture = options("laundry", "door", "push", "plinth");
    showObject("f1");
    EXPECT_EQ(argField("z"), nullptr);
    EXPECT_EQ(argField("plinth"), nullptr);
}

// Each option is changed on a freshly shown page, because the rows present depend on the options
// chosen before: z appears only after the support has gone from "plinth" to "hang".
TEST_F(FurniturePageTest, ModuleOptionsShelvesAndCountertop)
{
    addObject("furniture.vanity", 1000, 20, 0, "f1").furniture = options("vanity", "foreign", "bar", "plinth");
    showObject("f1");
    Segmented* fronts = optionRow("Дверь");
    ASSERT_NE(fronts, nullptr);
    EXPECT_EQ(fronts->current(), "door");  // an unknown id shows the first segment
    // The segment already looks chosen, but the stored id is still "foreign". Clicking it must
    // send the call all the same, or an unknown id could not be replaced by the one on display.
    fronts->findChildren<QToolButton*>()[0]->click();
    EXPECT_EQ(lastScript().title, "Модуль мебели");
    EXPECT_EQ(lastCall().params, nlohmann::json({{"room", roomId(0)}, {"object", "f1"}, {"fronts", "door"}}));
    showObject("f1");
    ASSERT_NE(optionRow("Подвес"), nullptr);
    optionRow("Подвес")->findChildren<QToolButton*>()[0]->click();
    EXPECT_EQ(lastCall().params["support"], "hang");
    showObject("f1");
    EXPECT_NE(argField("z"), nullptr);
    // A count that is not whole is refused in the field and sends nothing.
    const std::size_t calls = scripts.size();
    // The comma is a decimal separator, so this reads as two and a half, and the message quotes
    // the text as it was typed.
    typeInto("shelves", "2,5");
    EXPECT_EQ(scripts.size(), calls);
    EXPECT_EQ(argField("shelves")->messageLabel()->text(), "«2,5»: Нужно целое число");
    showObject("f1");
    Q_EMIT argField("shelves")->committed("2");
    EXPECT_EQ(lastCall().params["shelves"], 2);
    // Needed beside the comparison above, since the json library treats 2 and 2.0 as equal and
    // would let a floating-point count through.
    EXPECT_TRUE(lastCall().params["shelves"].is_number_integer());
    showObject("f1");
    // The caption shows the present state and a click sends the opposite: "Нет" sends true, after
    // which the button reads "Есть".
    QPushButton* top = button("Нет");
    ASSERT_NE(top, nullptr);
    top->click();
    EXPECT_EQ(lastCall().params["top"], true);
    showObject("f1");
    EXPECT_NE(button("Есть"), nullptr);
}

// The hints must agree with the model's own limits. One millimetre below kLaundryTwoSlotHeight
// gives the text for one niche, and the exact value already gives the text for two, so the limit
// is inclusive.
TEST_F(FurniturePageTest, LaundryTextsFollowTheModel)
{
    model::Object& column = addObject("furniture.laundry", 1000, 20, 0, "f1");
    column.size = {650, 700, model::kLaundryTwoSlotHeight - 1};
    showObject("f1");
    EXPECT_TRUE(labels().contains("Ниша под машину, над ней — шкаф. От 2022 мм высоты — две ниши."));
    EXPECT_NE(optionRow("Дверь"), nullptr);
    EXPECT_NE(argField("shelves"), nullptr);
    room().objects[0].size[2] = model::kLaundryTwoSlotHeight;
    showObject("f1");
    EXPECT_TRUE(labels().contains("Две ниши: внизу стиральная, сверху сушильная. Над ними — шкаф."));

    // Empties the room so that objects[0] below is the counter.
    room().objects.clear();
    addObject("furniture.laundry_counter", 1000, 20, 0, "f2").size = {1900, 700, 900};
    showObject("f2");
    // The expected number is taken from the model and not written out, so the hint cannot drift
    // from the niches the model really lays out.
    const int niches = int(model::laundryCounterNiches(model::effectiveFurniture(room().objects[0],
                                                                                 *session.catalog.findAsset("furniture.laundry_counter")),
                                                       {1900, 700, 900})
                               .size());
    EXPECT_TRUE(labels().contains(QString("Ниш: %1. Каждые 628 мм ширины — место ещё под одну машину.").arg(niches)))
        << labels().join("|").toStdString();
    EXPECT_EQ(optionRow("Дверь"), nullptr);
    EXPECT_EQ(argField("shelves"), nullptr);
}

TEST_F(FurniturePageTest, MaterialCardsRalTintsAndPrice)
{
    addMaterial("enamel", "paint", "#FFFFFF", true);
    model::Object& f = addObject("furniture.vanity", 1000, 20, 0, "f1");
    showObject("f1");
    std::vector<ClickCard*> cards;
    // Other click cards may sit on the page; a minimum height of 36 picks out the material cards.
    // The count is asserted next because fixed indices follow.
    for (ClickCard* c : panel->page->findChildren<ClickCard*>())
        if (c->minimumHeight() == 36) cards.push_back(c);
    ASSERT_EQ(cards.size(), 4u);
    // The material name is the third label in a card, so this depends on the order in which the
    // card creates its labels.
    EXPECT_EQ(cards[0]->findChildren<QLabel*>()[2]->text(), "Белый мат");
    EXPECT_EQ(cards[3]->findChildren<QLabel*>()[2]->text(), "Сталь сатин");
    // The second card stands for the "front" part, as the call below shows. Its popover opens as a
    // popup, which is how the test gets hold of it.
    cards[1]->clicked();
    QWidget* popover = QApplication::activePopupWidget();
    ASSERT_NE(popover, nullptr);
    EXPECT_TRUE(popover->findChildren<QAbstractButton*>().size() > 0);
    int tints = 0;
    // Adds one for each tooltip that starts with "RAL ", the bool counting as 0 or 1.
    for (QAbstractButton* b : popover->findChildren<QAbstractButton*>()) tints += b->toolTip().startsWith("RAL ");
    EXPECT_EQ(tints, 0);  // no material: no RAL row
    Q_EMIT popover->findChild<MaterialPicker*>()->picked("");
    EXPECT_EQ(lastCall().params, nlohmann::json({{"room", roomId(0)}, {"object", "f1"}, {"part", "front"}, {"material", "none"}}));

    room().objects[0].finishMaterial = "enamel";
    showObject("f1");
    // The cards gathered before belong to the page shown earlier and must not be used for the new
    // one.
    cards.clear();
    for (ClickCard* c : panel->page->findChildren<ClickCard*>())
        if (c->minimumHeight() == 36) cards.push_back(c);
    cards[0]->clicked();
    popover = QApplication::activePopupWidget();
    ASSERT_NE(popover, nullptr);
    QToolButton* ral = nullptr;
    for (QToolButton* b : popover->findChildren<QToolButton*>())
        if (b->toolTip() == "RAL 7016") ral = b;
    ASSERT_NE(ral, nullptr);
    // colorHexOf takes the bare number, while the tooltip and the "color" parameter carry the "RAL
    // " prefix.
    EXPECT_TRUE(ral->styleSheet().contains(QString::fromStdString(model::colorHexOf("7016"))));
    ral->click();
    EXPECT_EQ(lastCall().params, nlohmann::json({{"room", roomId(0)}, {"object", "f1"}, {"part", "body"}, {"material", "enamel"},
                                                 {"color", "RAL 7016"}}));
    (void)f;

    showObject("f1");
    // The breakdown hangs on the row and not on the label, so the label is found by its prefix and
    // its parent is kept. The tooltip has one cost per line, from the body to assembly and
    // installation.
    QWidget* priceRow = nullptr;
    for (QLabel* l : panel->page->findChildren<QLabel*>())
        if (l->text().startsWith("Цена модуля · ")) priceRow = l->parentWidget();
    ASSERT_NE(priceRow, nullptr);
    const QStringList lines = priceRow->toolTip().split('\n');
    EXPECT_TRUE(lines.front().startsWith("Корпус "));
    EXPECT_TRUE(lines.back().startsWith("Сборка и установка: "));
}

}  // namespace
}  // namespace qor::ui::testing
