// Replacing an article everywhere and spreading a wall's finish: what each action asks first, the
// lists and defaults of their dialogs, and the arguments of the one call each makes.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QToolButton>

#include "ui/kit/form_widgets.h"
#include "salon_fixture.h"

namespace qor::ui::testing {
namespace {

QStringList comboTexts(const QComboBox& combo)
{
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i) texts << combo.itemText(i);
    return texts;
}

// Collects labels at any depth of the dialog. The texts are copied out because the checks run
// after the dialog has closed.
QStringList labelTexts(const QDialog& dialog)
{
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) texts << label->text();
    return texts;
}

TEST_F(SalonTest, ReplaceListsTheOtherTilesAndSendsTheScope)
{
    start();
    pick(2, 0, "floor");
    QStringList items;
    QStringList labels;
    QString scope;
    // The answer must be queued before the action is triggered, since the trigger returns only
    // when the dialog closes. The lambda runs inside that call, so the locals it captures by
    // reference are still alive.
    answer([&](QDialog& dialog) {
        // A picture is saved only when the environment variable names a directory; the checks do
        // not depend on it.
        if (const QByteArray dir = qgetenv("QOR_SHOT_DIR"); !dir.isEmpty())
            dialog.grab().save(QString::fromUtf8(dir) + "/salon-replace-dialog.png");
        labels = labelTexts(dialog);
        items = comboTexts(*dialog.findChild<QComboBox*>());
        scope = dialog.findChild<Segmented*>()->current();
    }, "Отмена");
    trigger("Заменить артикул везде…");
    EXPECT_EQ(items, QStringList{"Серая  ·  200×100"});  // neither the replaced article nor the grout
    EXPECT_EQ(scope, "project");
    EXPECT_TRUE(labels.contains("Заменить «Белая» на:"));
    EXPECT_TRUE(labels.contains("Схемы, углы, швы и точки начала сохраняются. Отмена — Ctrl+Z."));
    // count() is used because operator[] would add an empty entry for a tool that was never
    // called.
    EXPECT_EQ(arguments.count("sku.replace"), 0u);

    answer([](QDialog& dialog) {
        for (QToolButton* segment : dialog.findChildren<QToolButton*>())
            if (segment->text() == "Только в помещении") segment->click();
    }, "Заменить");
    trigger("Заменить артикул везде…");
    EXPECT_EQ(arguments["sku.replace"],
              (nlohmann::json{{"from", "T1"}, {"to", "T2"}, {"scope", "room"}, {"room", roomId()}}));
    // T1 fills one slot on the floor and one on "wall:2". The floor's region and "wall:3" already
    // use T2 and are not counted.
    EXPECT_EQ(status(), "Заменено мест: 2");  // the floor and the third wall
    EXPECT_EQ(room().finishes.at("wall:2").skuSlots, std::vector<std::string>{"T2"});

    // An article missing from the catalogue is named by its id; the scope starts over at the project.
    pick(2, 0, "wall:2");
    // The replacement above left T2 on this wall, so erasing it from the catalogue leaves the face
    // with an article that has no name.
    session.catalog.skus.erase("T2");
    addTile("T3", "Синяя", 600, 300);
    answer([&](QDialog& dialog) { labels = labelTexts(dialog); }, "Заменить");
    trigger("Заменить артикул везде…");
    EXPECT_TRUE(labels.contains("Заменить «T2» на:"));
    EXPECT_EQ(arguments["sku.replace"]["scope"], "project");
    EXPECT_EQ(arguments["sku.replace"]["to"], "T1");
}

TEST_F(SalonTest, ReplaceNeedsATiledFace)
{
    start();
    // The ceiling has a finish entry but no article, and "wall:0" has no entry at all; both must
    // be refused like a pick that is no face.
    for (const auto& [kind, face] : std::vector<std::pair<std::uint32_t, std::string>>{
             {5, ""}, {3, ""}, {2, "ceiling"}, {2, "wall:0"}}) {
        pick(kind, 0, face, kind == 5 ? "o1" : "");
        // No answer is queued here, so the refusal has to come before any dialog opens; an open
        // one would hold the test.
        trigger("Заменить артикул везде…");
        EXPECT_EQ(status(), "Выберите грань с плиткой — её артикул заменится везде") << face;
    }
}

TEST_F(SalonTest, ApplyListsTheOtherWallsAndSendsTheCheckedOnes)
{
    start();
    pick(2, 0, "wall:2");
    QStringList labels;
    // Kept in the order findChildren returns the boxes, which the comparison below and the indexes
    // in the later answers rely on.
    std::vector<std::pair<QString, bool>> boxes;
    answer([&](QDialog& dialog) {
        if (const QByteArray dir = qgetenv("QOR_SHOT_DIR"); !dir.isEmpty())
            dialog.grab().save(QString::fromUtf8(dir) + "/salon-apply-dialog.png");
        labels = labelTexts(dialog);
        for (const QCheckBox* box : dialog.findChildren<QCheckBox*>()) boxes.emplace_back(box->text(), box->isChecked());
    }, "Отмена");
    trigger("Применить отделку к стенам…");
    EXPECT_TRUE(labels.contains("Отделка стены 3 — плитка, схема, шов, пояса и бордюры — на стены:"));
    // Labels count from 1 while face names count from 0, so "wall:2" is wall 3 and is missing from
    // its own list. Wall 4 already has a finish and starts unchecked, which also leaves the "all"
    // box unchecked.
    const std::vector<std::pair<QString, bool>> expected{{"Все стены помещения", false},
                                                         {"Стена 1 · 2000 мм", true},
                                                         {"Стена 2 · 1500 мм", true},
                                                         {"Стена 4 · 1500 мм — заменит отделку", false},
                                                         {"Продолжить швы через углы", true}};
    EXPECT_EQ(boxes, expected);

    // "All" checks every wall and clears every wall; with none checked nothing runs.
    std::vector<bool> afterAll;
    // Box 0 is "all", 1 to 3 are the walls and the last is the seam option. Setting the state
    // emits toggled but not clicked, so the walls must follow the state change itself.
    answer([&](QDialog& dialog) {
        const QList<QCheckBox*> list = dialog.findChildren<QCheckBox*>();
        list[0]->setChecked(true);
        for (int i = 1; i <= 3; ++i) afterAll.push_back(list[i]->isChecked());
        list[0]->setChecked(false);
        for (int i = 1; i <= 3; ++i) afterAll.push_back(list[i]->isChecked());
    }, "Применить");
    trigger("Применить отделку к стенам…");
    EXPECT_EQ(afterAll, (std::vector<bool>{true, true, true, false, false, false}));
    EXPECT_EQ(arguments.count("finish.applyToWalls"), 0u);

    // Changes only the seam option, so the walls sent are the default ones, and wall 4 keeps its
    // T2.
    answer([](QDialog& dialog) { dialog.findChildren<QCheckBox*>().back()->setChecked(false); }, "Применить");
    trigger("Применить отделку к стенам…");
    const nlohmann::json& sent = arguments["finish.applyToWalls"];
    EXPECT_EQ(sent["room"], roomId());
    EXPECT_EQ(sent["from"], "wall:2");
    EXPECT_EQ(sent["walls"], (nlohmann::json{"wall:0", "wall:1"}));
    EXPECT_EQ(sent["continueSeams"], false);
    EXPECT_EQ(room().finishes.at("wall:0").skuSlots, std::vector<std::string>{"T1"});
    EXPECT_EQ(room().finishes.at("wall:3").skuSlots, std::vector<std::string>{"T2"});
}

TEST_F(SalonTest, ApplyNeedsAFinishedWall)
{
    start();
    // A tiled floor is no wall, "wall:0" has no finish, "wall:x" has no index, and a niche's back
    // is a face of another kind.
    for (const char* face : {"floor", "wall:0", "wall:x", "niche:n:back"}) {
        pick(2, 0, face);
        trigger("Применить отделку к стенам…");
        EXPECT_EQ(status(), "Выберите стену с плиткой — её отделка применится к другим стенам") << face;
    }
    pick(5, 0, {}, "o1");
    trigger("Применить отделку к стенам…");
    EXPECT_EQ(status(), "Выберите стену с плиткой — её отделка применится к другим стенам");
}

}  // namespace
}  // namespace qor::ui::testing
