/*
 * Builds material pickers over a small library filled by the tests and checks them from outside,
 * through their child widgets. Labels are recognised by their role property and swatches are all
 * the buttons, taken in child order, so button indices follow the order of the rows. The picker
 * takes the current material id, a label for the default swatch and the admitted categories. An
 * empty label gives no default swatch, and an empty category list adds no filter of its own.
 */
#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QDir>
#include <QLabel>
#include <QPixmap>

#include "estimate/material_library.h"
#include "ui/catalog/material_picker.h"
#include "ui/catalog/swatch_fixture.h"

namespace qor::ui::testing {
namespace {

class PickerTest : public SwatchTest {
protected:
    std::vector<QString> captions(const MaterialPicker& picker)
    {
        std::vector<QString> texts;
        for (const QLabel* label : picker.findChildren<QLabel*>())
            if (label->property("role") == "caption") texts.push_back(label->text());
        return texts;
    }
    QString info(const MaterialPicker& picker)
    {
        for (const QLabel* label : picker.findChildren<QLabel*>())
            if (label->property("role") == "muted") return label->text();
        return "?";
    }
    std::vector<QAbstractButton*> swatches(const MaterialPicker& picker)
    {
        const QList<QAbstractButton*> buttons = picker.findChildren<QAbstractButton*>();
        return std::vector<QAbstractButton*>(buttons.begin(), buttons.end());
    }
    std::vector<QString> checkedTips(const MaterialPicker& picker)
    {
        std::vector<QString> tips;
        for (const QAbstractButton* s : swatches(picker))
            if (s->isChecked()) tips.push_back(s->toolTip());
        return tips;
    }
};

TEST_F(PickerTest, RowsKeepTheFixedOrderAndOnlyAdmittedCategories)
{
    // The categories are added in an order unlike the expected one, so the rows cannot owe their
    // order to the adding. Plastic gets no row even without a filter.
    for (const char* category : {"wood", "stone", "glass", "metal", "paint", "plastic"}) add(category, category, "#808080");
    const MaterialPicker all(&ws, {}, {}, {}, nullptr);
    EXPECT_EQ(captions(all), (std::vector<QString>{"МЕТАЛЛ", "СТЕКЛО", "КАМЕНЬ", "ДЕРЕВО", "КРАСКА"}));
    // Acrylic is admitted but has no materials, so it gets no row; paint has one but is not
    // admitted. The default row comes first, with its label in capitals.
    const MaterialPicker some(&ws, {}, "Плитка", {"glass", "stone", "wood", "metal", "acrylic"}, nullptr);
    EXPECT_EQ(captions(some), (std::vector<QString>{"ПЛИТКА", "МЕТАЛЛ", "СТЕКЛО", "КАМЕНЬ", "ДЕРЕВО"}));
    const MaterialPicker none(&ws, {}, {}, {"nothing"}, nullptr);
    EXPECT_TRUE(captions(none).empty());
    EXPECT_TRUE(swatches(none).empty());
}

TEST_F(PickerTest, SixSwatchesPerLineAndMetalsInDisplayOrder)
{
    // Seven ceramics fill one line of six and start a second, so buttons 0 to 6 are ceramic and 7
    // to 9 are metal.
    for (int i = 0; i < 7; ++i) add("c" + std::to_string(i), "ceramic", "#808080");
    add("m-gold", "metal", "#D4AF37").name = "gold";
    add("m-grey", "metal", "#808080").name = "grey";
    add("m-silver", "metal", "#D0D0D0").name = "silver";
    MaterialPicker picker(&ws, {}, {}, {}, nullptr);
    picker.resize(600, 300);
    // The positions compared below come from the layout, which is applied when the picker is
    // shown.
    picker.show();
    const std::vector<QAbstractButton*> buttons = swatches(picker);
    ASSERT_EQ(buttons.size(), 10u);
    EXPECT_EQ(buttons[6]->x(), buttons[0]->x());
    EXPECT_GT(buttons[6]->y(), buttons[5]->y());
    EXPECT_EQ(buttons[5]->y(), buttons[0]->y());
    std::vector<QString> metals;
    for (std::size_t i = 7; i < buttons.size(); ++i) metals.push_back(buttons[i]->toolTip());
    EXPECT_EQ(metals, (std::vector<QString>{"silver", "grey", "gold"}));
    EXPECT_EQ(buttons[0]->size(), QSize(40, 40));
}

TEST_F(PickerTest, DefaultSwatchAndInfoLines)
{
    add("w", "wood", "#806040");
    const MaterialPicker tile(&ws, {}, "Плитка", {}, nullptr);
    EXPECT_EQ(checkedTips(tile), std::vector<QString>{"Плитка"});
    EXPECT_EQ(info(tile), "Плитка — как на соседних гранях");
    const MaterialPicker carcass(&ws, {}, "Как корпус", {}, nullptr);
    EXPECT_EQ(info(carcass), "Как корпус");
    // An id the library does not have leaves even the default swatch unchecked, since only an
    // empty id selects the default. The info line names the missing id.
    const MaterialPicker unknown(&ws, "gone", "Плитка", {}, nullptr);
    EXPECT_TRUE(checkedTips(unknown).empty());
    EXPECT_EQ(info(unknown), "gone (нет в библиотеке)");
    const MaterialPicker chosen(&ws, "w", {}, {}, nullptr);
    EXPECT_EQ(checkedTips(chosen), std::vector<QString>{"Материал w"});
}

TEST_F(PickerTest, PricesInTooltipsAndInfo)
{
    struct Case { const char* id; const char* unit; std::int64_t amount; const char* tip; const char* line; };
    // A piece price of 150000 gives the name, a dot, the formatted money and "/шт" in the tooltip,
    // but "за штуку" in the info line. An amount of 0 gives the bare name, even with a unit set.
    for (const Case& c : {Case{"a", "piece", 150000, "/шт", " за штуку"}, Case{"b", "m2", 150000, "/м²", " за м²"},
                          Case{"c", "piece", 0, "", ""}}) {
        model::LibraryMaterial& m = add(c.id, "stone", "#808080");
        m.priceUnit = c.unit;
        m.priceAmount = c.amount;
        const MaterialPicker picker(&ws, c.id, {}, {}, nullptr);
        const QString money = c.amount > 0 ? " · " + QString::fromStdString(session.formatMoney(c.amount)) : "";
        EXPECT_EQ(checkedTips(picker), std::vector<QString>{m.name.c_str() + money + c.tip});
        EXPECT_EQ(info(picker), m.name.c_str() + money + c.line);
        // m refers into this map, so the erase must follow its last use.
        session.catalog.materials.erase(c.id);
    }
}

TEST_F(PickerTest, ClicksCheckExactlyOneAndRepeatPicked)
{
    add("x", "paint", "#FF0000");
    add("y", "paint", "#00FF00");
    MaterialPicker picker(&ws, "x", "Плитка", {}, nullptr);
    std::vector<QString> picks;
    QObject::connect(&picker, &MaterialPicker::picked, [&picks](const QString& id) { picks.push_back(id); });
    const std::vector<QAbstractButton*> buttons = swatches(picker);  // default, x, y
    buttons[1]->click();
    // A second click on the checked swatch keeps it checked and still emits picked, so x appears
    // twice in picks.
    buttons[1]->click();
    EXPECT_EQ(checkedTips(picker), std::vector<QString>{"Материал x"});
    buttons[2]->click();
    EXPECT_EQ(checkedTips(picker), std::vector<QString>{"Материал y"});
    // The default swatch reports an empty id.
    buttons[0]->click();
    EXPECT_EQ(picks, (std::vector<QString>{"x", "x", "y", ""}));
    EXPECT_EQ(info(picker), "Плитка — как на соседних гранях");
}

TEST_F(PickerTest, HoverShowsTheSwatchAndLeaveTheCurrent)
{
    add("x", "paint", "#FF0000");
    add("y", "paint", "#00FF00");
    MaterialPicker picker(&ws, "x", {}, {}, nullptr);
    // Without a default label there is no default swatch, so index 1 is y.
    QAbstractButton* other = swatches(picker)[1];
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(other, &enter);
    EXPECT_EQ(info(picker), "Материал y");
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(other, &leave);
    EXPECT_EQ(info(picker), "Материал x");
}

TEST_F(PickerTest, NineRowsAndADefaultRowInBothModes)
{
    const char* colors[] = {"#C8B8A0", "#B0B4B8", "#6A7F5A", "#A0C8D8", "#8A8680", "#9A6A40", "#F4F2EE", "#9A9A96", "#3F6E9E"};
    int n = 0;
    // The three variants of a category differ in finish: the second is glossier, the third is
    // anisotropic for metal and has relief for stone. n runs on across the categories, so the 27
    // materials use each of the nine colours three times.
    for (const std::string& category : model::materialCategories())
        for (int i = 0; i < 3; ++i) {
            model::LibraryMaterial& m = add(category + std::to_string(i), category, colors[n % 9]);
            m.metallic = category == "metal" ? 1 : 0;
            m.roughness = i == 1 ? 0.1 : 0.5;
            m.anisotropy = category == "metal" && i == 2 ? 0.5 : 0;
            m.reliefStrength = category == "stone" && i == 2 ? 1 : 0;
            m.opacity = category == "glass" ? 0.3 : 1;
            ++n;
        }
    for (const int mode : {1, 2}) {
        Theme::instance().apply(mode);
        MaterialPicker picker(&ws, "metal1", "Плитка", {}, nullptr);
        picker.setAttribute(Qt::WA_StyledBackground);
        picker.setAutoFillBackground(true);
        picker.resize(picker.sizeHint().width() + 40, picker.sizeHint().height());
        picker.show();
        EXPECT_EQ(captions(picker).size(), 10u);
        const QImage shot = picker.grab().toImage();
        const QAbstractButton* checked = nullptr;
        for (QAbstractButton* s : swatches(picker))
            if (s->isChecked()) checked = s;
        ASSERT_TRUE(checked);
        // (20, 1) is the middle of the top edge of a 40 pixel swatch, where the ring of the
        // checked one runs.
        const QPoint ring = checked->mapTo(&picker, QPoint(20, 1));
        EXPECT_EQ(shot.pixelColor(ring * shot.devicePixelRatio()), Theme::instance().palette().accent) << mode;
        shot.save(QDir::temp().filePath(mode == 1 ? "c1-picker-light.png" : "c1-picker-dark.png"));
    }
    // The theme is one object shared by all tests, so the first mode is put back.
    Theme::instance().apply(1);
}

}  // namespace
}  // namespace qor::ui::testing
