// The material, niche, block and bath screen rows held against tools that know nothing of our code:
// the calls they send read back by Python's json (checks/material_calls.py), and the niche and block
// pages grabbed in both themes, kept under QOR_SHOT_DIR when the Xvfb run sets it.
#include <fstream>
#include <set>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>

#include "material_fixture.h"
#include "store/tool_runner.h"
#include "ui/kit/value_field.h"

namespace qor::ui::testing {
namespace {

class MaterialChecksTest : public MaterialRowsTest {
protected:
    MaterialChecksTest()
    {
        addMaterial("oak", "wood", "#806040");
        addMaterial("glass_clear", "glass", "#D0E0E0");
        model::Asset& bath = session.catalog.assets["bath"];
        bath.id = "bath";
        bath.kind = "bath";
        bath.size = {1700, 750, 560};
        model::Object o;
        o.id = "bath1";
        o.asset = "bath";
        o.pos = {1000, 20, 0};
        o.rot = 180.0;
        room().objects.push_back(o);
    }
    void clickCheck(const QString& text)
    {
        for (QCheckBox* c : panel->page->findChildren<QCheckBox*>())
            if (c->text() == text) return c->click();
        ADD_FAILURE() << text.toStdString();
    }
    /// The panel as shown, with the section of the title open.
    QImage grabSection(const QString& title)
    {
        panel->goToSection(panel->sectionIndexByTitle(title));
        panel->rebuild();  // the open section is remembered: the page is measured with it
        panel->resize(std::max(360, panel->minimumWidth()), panel->height());  // as the window's splitter gives it
        settle();
        return panel->grab().toImage();
    }
};

/// Distinct colours of the image, up to a small number.
int colours(const QImage& image)
{
    std::set<QRgb> seen;
    for (int y = 0; y < image.height() && seen.size() < 8; y += 3)
        for (int x = 0; x < image.width() && seen.size() < 8; x += 3) seen.insert(image.pixel(x, y));
    return int(seen.size());
}

TEST_F(MaterialChecksTest, PythonReadsTheSentCallsAndTheBrush)
{
    model::Solid& block = addBlock(1350, 50, 1950, 450);
    block.finishMaterial = "oak";
    block.finishColor = "#A1B2C3";
    pick(7, "b1");
    button("Кисть этим материалом")->click();
    Q_EMIT pickers().front()->picked("");
    for (const char* turn : {"↺ 90°", "↻ 90°"}) {
        pick(7, "b1");
        button(turn)->click();
    }
    pick(7, "b1");
    button("Копия")->click();
    Inspector::MaterialTarget product{"object.setMaterial", "object", roomId(0), "bath1", "", "", "Материал корпуса",
                                      "Корпус как у фабрики", "Цвет корпуса", "Корпус", "Как у фабрики", {}, "body"};
    for (const char* part : {"body", "metal"}) {
        product.part = part;
        panel->materialSection(product);
        Q_EMIT pickers().back()->picked("oak");
    }
    addNiche(600, 700);
    pick(9, "n1");
    button("Добавить полки")->click();
    pick(9, "n1");
    clickCheck("Подсветка — LED-лента");
    pick(9, "n1");
    for (QComboBox* c : panel->page->findChildren<QComboBox*>())
        if (c->findData("4000") >= 0) Q_EMIT c->activated(2);
    clickCheck("Откосы и задник — плиткой стены, шов продолжается");
    pick(9, "n1");
    argField("count")->editor()->setText("2");
    button("Сделать ряд ниш")->click();
    pick(1, {});
    panel->bathScreenCard(room(), room().objects[0], session.catalog.assets.at("bath"));
    clickCheck("Экран под ванной");
    pick(1, {});
    panel->bathScreenCard(room(), room().objects[0], session.catalog.assets.at("bath"));
    clickCheck("Вырез для ног");

    const std::string file = folder.file("material_calls.json");
    std::ofstream(file) << nlohmann::json({{"calls", callsJson()}, {"brush", ws.brush}}).dump();
    const store::ToolResult result =
        store::runTool(std::string(QOR_PYTHON3) + " '" QOR_PANEL_CHECKS "/material_calls.py' '" + file + "' 2>&1");
    EXPECT_TRUE(result.ran) << result.output;
    EXPECT_EQ(result.output, "ok\n");
}

TEST_F(MaterialChecksTest, NicheAndBlockPagesAreGrabbedInBothThemes)
{
    addMaterial("paint", "paint", "#F4F4F4", true);
    addBlock(100, 100, 700, 500).finishMaterial = "paint";
    model::Niche& niche = addNiche(600, 600);
    niche.shelves = 5;
    niche.shelfThickness = 100;
    niche.led = true;
    const QString dir = qEnvironmentVariable("QOR_SHOT_DIR", QString::fromStdString(folder.path()));
    for (int mode : {1, 2}) {
        Theme::instance().apply(mode);
        const QString theme = mode == 1 ? "light" : "dark";
        pick(9, "n1");
        QImage shelves = grabSection("Полки");
        EXPECT_GT(colours(shelves), 3);
        EXPECT_TRUE(shelves.save(dir + "/niche-shelves-" + theme + ".png"));
        EXPECT_TRUE(grabSection("Подсветка").save(dir + "/niche-light-" + theme + ".png"));
        pick(7, "b1");
        QImage block = grabSection("Свойства");
        EXPECT_GT(colours(block), 3);
        EXPECT_TRUE(block.save(dir + "/block-" + theme + ".png"));
        EXPECT_TRUE(grabSection("Материал").save(dir + "/block-material-" + theme + ".png"));
        // The page background follows the theme: dark pixels in the dark theme, light in the light one.
        const QColor corner = block.pixelColor(block.width() - 4, block.height() - 4);
        EXPECT_EQ(corner.lightness() > 128, mode == 1) << theme.toStdString();
    }
    Theme::instance().apply(1);
}

}  // namespace
}  // namespace qor::ui::testing
