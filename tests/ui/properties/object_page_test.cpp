/*
 * Checks what a product's page shows and what its fields and buttons send. Each test sets up
 * catalogue products and objects, shows one of them, reads labels, section titles and field
 * messages, then commits a value or clicks and compares the call sent, often with the changed room
 * as well. Changes made directly to the room or catalogue are followed by another showObject, and
 * widgets are looked up again after it. Thresholds are tested with values on both sides.
 */
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QSettings>

#include "object_fixture.h"
#include "room/clearance.h"
#include "ui/kit/fold_section.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/value_field.h"
#include "ui/properties/panel_logic.h"

namespace qor::ui::testing {
namespace {

TEST_F(ObjectPageTest, HeaderCardLineAndSectionOrder)
{
    model::Asset& basin = addAsset("basin", "basin", {1200.4, 450, 850});
    basin.manufacturer = "Фабрика";
    basin.article = "B-1";
    basin.price = 1234500;
    addObject("basin").mirrored = true;
    showObject();
    EXPECT_EQ(panel->kicker, "A");
    // The width 1200.4 is rounded to whole millimetres and its thousands are set apart by a thin
    // space (U+2009), not a plain one.
    EXPECT_EQ(panel->title, "Изделие basin");
    EXPECT_TRUE(labels().contains(QString::fromUtf8("Раковина · 1\u2009200×450×850 мм · отражено")))
        << labels().join("|").toStdString();
    EXPECT_TRUE(labels().join("|").contains("Фабрика · арт. B-1 · "));
    // The price at the line's end never wraps inside itself.
    for (const QString& l : labels()) {
        if (!l.startsWith("Фабрика · ")) continue;
        // Takes the text after the last separator, which is the price; a plain space in it would
        // be a place to wrap.
        EXPECT_FALSE(l.section(" · ", -1).contains(u' ')) << l.toStdString();
    }
    // No model details: the materials follow the size; no track.
    EXPECT_EQ(sectionTitles().join("|").toStdString(), "Положение|Размер|Корпус|Плитка") << labels().join("|").toStdString();

    basin.manufacturer.clear();
    basin.article.clear();
    basin.price = 0;
    model::Asset& track = addAsset("track", "light", {2000, 30, 40});
    // Having track data is what brings the "Монтаж" section. The tile section is gone because this
    // object is not on the floor.
    track.track = model::AssetTrack{};
    addObject("track", 1000, 500, 2600, "o2");
    showObject("o2");
    EXPECT_EQ(sectionTitles().join("|").toStdString(), "Положение|Монтаж|Размер|Корпус") << labels().join("|").toStdString();
    EXPECT_TRUE(labels().contains("Накладной: крепится к потолку."));
    showObject();
    EXPECT_FALSE(labels().join("|").contains(" · арт."));

    // An object whose asset is not in the catalogue still gets a page: the asset id serves as
    // title, there is no size section, and the checks report the problem.
    addObject("missing", 300, 300, 0, "o3");
    showObject("o3");
    EXPECT_EQ(panel->title, "missing");
    EXPECT_EQ(sectionTitles().join("|").toStdString(), "Положение|Корпус|Проверки");
}

TEST_F(ObjectPageTest, PositionFieldsRotationTextMountHintAndActions)
{
    // Angles above the half turn read as negative, 270 as -90, and a fraction gets a decimal
    // comma.
    EXPECT_EQ(detail::angleText(270), "-90");
    EXPECT_EQ(detail::angleText(12.5), "12,5");
    EXPECT_EQ(detail::angleText(90), "90");
    addAsset("mixer", "mixer", {50, 150, 200}).mountHeight = 800;
    // The hint with the card's height appears when the object is off it: 801 against 800 shows it,
    // 800.4 below does not.
    model::Object& mixer = addObject("mixer", 1000, 0, 801);
    showObject();
    EXPECT_EQ(field("z")->messageLabel()->text(), "по карточке 800");
    EXPECT_EQ(field("rotation")->messageLabel()->text(), "вокруг центра следа");
    room().objects[0].pos[2] = 800.4;
    showObject();
    EXPECT_TRUE(field("z")->messageLabel()->text().isEmpty());
    (void)mixer;

    // The text goes out as typed, unit and comma included; the field does not turn it into a
    // number.
    Q_EMIT field("x")->committed("1,2 м");
    EXPECT_EQ(lastCall().tool, "object.transform");
    EXPECT_EQ(lastCall().params, nlohmann::json({{"room", roomId(0)}, {"object", "o1"}, {"x", "1,2 м"}}));
    showObject();
    std::vector<QPushButton*> actions;
    // The action buttons carry no text, so they are found by size. Their order on the page must
    // match the list of expected calls.
    for (QPushButton* b : panel->page->findChildren<QPushButton*>())
        if (b->text().isEmpty() && b->size() == QSize(34, 30)) actions.push_back(b);
    ASSERT_EQ(actions.size(), 5u);
    const std::vector<nlohmann::json> sent{
        {{"tool", "object.transform"}, {"rotateBy", 90}}, {{"tool", "object.transform"}, {"rotateBy", -90}},
        {{"tool", "object.mirror"}}, {{"tool", "object.toWall"}}, {{"tool", "object.toWall"}, {"mode", "face"}}};
    for (std::size_t i = 0; i < actions.size(); ++i) {
        scripts.clear();
        actions[i]->click();
        ASSERT_EQ(scripts.size(), 1u) << i;
        nlohmann::json expected = sent[i];
        expected.erase("tool");
        expected["room"] = roomId(0);
        expected["object"] = "o1";
        EXPECT_EQ(lastCall().tool, sent[i]["tool"]) << i;
        EXPECT_EQ(lastCall().params, expected) << i;
        if (i < 2) {
            EXPECT_TRUE(lastCall().params["rotateBy"].is_number_integer());
        }
    }
}

TEST_F(ObjectPageTest, ProportionalResizeTheSettingAndTheCardSize)
{
    // The setting outlives a test run, so it is removed first for the unticked default and again
    // at the end.
    QSettings().remove("objects/proportional");
    addAsset("vanity", "vanity", {600, 400, 800});
    addObject("vanity");
    showObject();
    EXPECT_EQ(button("Как в каталоге"), nullptr);
    QCheckBox* keep = nullptr;
    for (QCheckBox* c : panel->page->findChildren<QCheckBox*>())
        if (c->text() == "Сохранять пропорции") keep = c;
    ASSERT_NE(keep, nullptr);
    EXPECT_FALSE(keep->isChecked());
    scripts.clear();
    keep->click();
    EXPECT_TRUE(scripts.empty());
    EXPECT_TRUE(QSettings().value("objects/proportional").toBool());
    Q_EMIT field("width")->committed("1200");
    EXPECT_EQ(lastCall().params, nlohmann::json({{"room", roomId(0)}, {"object", "o1"}, {"width", "1200"}, {"proportional", true}}));
    // The width grows from 600 to 1200, a factor of 2, so 400 becomes 800 and 800 becomes 1600.
    EXPECT_EQ(room().objects[0].size, (std::array<double, 3>{1200, 800, 1600}));
    showObject();
    ASSERT_NE(button("Как в каталоге"), nullptr);
    EXPECT_EQ(button("Как в каталоге")->toolTip(), "Вернуть габарит карточки: 600×400×800 мм");
    EXPECT_TRUE(labels().contains("Свой габарит: модель в 3D и след на плане масштабируются одинаково."));
    button("Как в каталоге")->click();
    EXPECT_EQ(lastCall().params["reset"], true);
    // Three zeros mean that the object has no size of its own and takes the card's.
    EXPECT_EQ(room().objects[0].size, (std::array<double, 3>{0, 0, 0}));
    showObject();
    for (QCheckBox* c : panel->page->findChildren<QCheckBox*>())
        if (c->text() == "Сохранять пропорции") {
            EXPECT_TRUE(c->isChecked());
        }
    QSettings().setValue("objects/proportional", false);
    showObject();
    Q_EMIT field("width")->committed("700");
    // Without proportions only the width becomes the object's own; the zeros leave depth and
    // height to the card.
    EXPECT_EQ(room().objects[0].size, (std::array<double, 3>{700, 0, 0}));
    QSettings().remove("objects/proportional");
}

TEST_F(ObjectPageTest, TrackMountByKindDropAndCable)
{
    model::Asset& track = addAsset("track", "light", {2000, 30, 40});
    track.track = model::AssetTrack{};
    track.track->suspended = true;
    addObject("track", 500, 500, 2660);  // its top at the ceiling of 2700
    showObject();
    Segmented* mount = nullptr;
    for (Segmented* s : panel->page->findChildren<Segmented*>())
        if (s->findChildren<QToolButton*>().size() == 2) mount = s;
    ASSERT_NE(mount, nullptr);
    EXPECT_EQ(mount->current(), "surface");
    // The track is 40 high under a ceiling of 2700, so flush is z = 2660. At 2658 the gap is 2 mm
    // and it still counts as surface mounted; at 2657.9 it counts as hung.
    for (const auto& [z, hung] : {std::pair{2658.0, false}, std::pair{2657.9, true}}) {
        room().objects[0].pos[2] = z;
        showObject();
        EXPECT_EQ(labels().contains("Подвес"), hung) << z;
    }
    // The cable is the field of the drop, though it sends the height that drop gives.
    ValueField* cable = field("drop");
    ASSERT_NE(cable, nullptr);
    EXPECT_EQ(cable->messageLabel()->text(), "от потолка до шинопровода, тросы");
    // A drop of 300 gives z = 2700 - 40 - 300 = 2360.
    Q_EMIT cable->committed("300");
    EXPECT_EQ(lastCall().params["z"], 2360.0);
    EXPECT_TRUE(lastCall().params["z"].is_number());
    showObject();
    cable = field("drop");
    ASSERT_NE(cable, nullptr);
    // 3 m is longer than the room is high: 2660 - 3000 is below the floor, so z is held at 0.
    cable->editor()->setText("3 м");
    Q_EMIT cable->committed("3 м");
    EXPECT_EQ(lastCall().params["z"], 0.0);
    showObject();
    for (Segmented* s : panel->page->findChildren<Segmented*>())
        if (s->findChildren<QToolButton*>().size() == 2) mount = s;
    mount->findChildren<QToolButton*>()[0]->click();
    EXPECT_EQ(lastCall().params["z"], 2660.0);
    room().height = 400;  // less than the track plus 500 mm: it hangs from the floor
    showObject();
    for (Segmented* s : panel->page->findChildren<Segmented*>())
        if (s->findChildren<QToolButton*>().size() == 2) mount = s;
    mount->findChildren<QToolButton*>()[1]->click();
    // The hung position asks for 500 mm of drop: 400 - 40 - 500 = -140, which is held at 0.
    EXPECT_EQ(lastCall().params["z"], 0.0);

    for (const auto& [kind, hint] : {std::pair{"recessed", "Встраиваемый под ГКЛ: заподлицо с потолком, видна только щель паза."},
                                     std::pair{"stretch", "В натяжной потолок: низ профиля — по полотну, в потолке щель паза."}}) {
        // The mount kind wins over the position: the track is far below the ceiling by now, yet no
        // cable field is offered.
        session.catalog.assets["track"].track->mount = kind;
        showObject();
        EXPECT_TRUE(labels().contains(hint)) << kind;
        EXPECT_FALSE(labels().contains("Подвес")) << kind;
    }
}

TEST_F(ObjectPageTest, TheCableRefusalStaysUnderTheCable)
{
    model::Asset& track = addAsset("track", "light", {2000, 30, 40});
    track.track = model::AssetTrack{};
    track.track->suspended = true;
    addObject("track", 500, 500, 2000);
    room().height = 9000;  // top 8960: a cable of 1 mm asks for z above the tool's 5000 mm
    showObject();
    // The cable edits the drop; the position's height field is the one registered under "z".
    ValueField* cable = field("drop");
    ValueField* mount = field("z");
    ASSERT_NE(cable, nullptr);
    ASSERT_NE(mount, nullptr);
    ASSERT_NE(cable, mount);
    cable->editor()->setText("1");
    // The call carries z = 8960 - 1 = 8959, which the tool refuses. The message must replace the
    // cable's hint and leave the height field alone, although the refused parameter is z.
    Q_EMIT cable->committed("1");
    EXPECT_FALSE(cable->messageLabel()->text().isEmpty());
    EXPECT_NE(cable->messageLabel()->text(), "от потолка до шинопровода, тросы");
    EXPECT_EQ(mount->messageLabel()->text(), "");
}

TEST_F(ObjectPageTest, ClearancesChecksAndLinkHints)
{
    model::Clearance left{"left", 200, false, ""};
    model::Clearance axis{"front", 1200, true, "по СП"};
    model::Clearance odd{"top", 50, false, ""};
    // The fields are side, distance, whether it is measured from the axis, and a note. The basin
    // is mirrored, so its left clearance reads as right; the side "top" falls back to the front
    // wording.
    addAsset("basin", "basin", {500, 400, 850}).clearances = {left, axis, odd};
    model::Object& basin = addObject("basin", 1000, 0);
    basin.mirrored = true;
    // Walls count from 0 in the model and from 1 in the text, hence "У стены 1".
    basin.wall = 0;
    basin.group = "g";
    addAsset("mirror", "mirror", {500, 30, 700});
    addObject("mirror", 1000, 0, 1200, "o2").group = "g";
    // This asset is not in the catalogue. The object shares the group, yet the link hint names
    // only the mirror.
    addObject("ghost", 200, 200, 0, "o3").group = "g";
    showObject();
    EXPECT_TRUE(labels().contains("Справа: 200 мм"));
    EXPECT_TRUE(labels().contains(QString::fromUtf8("Спереди: 1\u2009200 мм от оси — по СП")));
    EXPECT_TRUE(labels().contains("Спереди: 50 мм"));
    EXPECT_TRUE(labels().contains("У стены 1 — едет вместе с ней, если стену сдвинуть."));
    EXPECT_TRUE(labels().contains("Вместе с «Изделие mirror» — двигаются и поворачиваются вместе."));
    // The ghost product's problem is its own: only this object's problems are listed.
    EXPECT_FALSE(labels().join("|").contains("ghost"));
    showObject("o3");
    EXPECT_GE(panel->sectionIndexByTitle("Проверки"), 0);
}

TEST_F(ObjectPageTest, OnlyThisProductsProblemsAreBanners)
{
    addAsset("box", "other", {600, 400, 800});
    addObject("box", 1000, 20, 0, "a");
    addObject("box", 1100, 20, 0, "b");  // the two overlap: each has its own problem naming the other
    std::vector<QString> own;
    // The expected texts come from the checker itself, so rewording a problem does not break the
    // test.
    for (const model::ObjectIssue& issue : model::checkClearances(room(), session.catalog))
        if (issue.objectId == "a") own.push_back(QString::fromStdString(issue.text));
    // Without a problem both lists would be empty and the comparison would pass without proving
    // anything.
    ASSERT_FALSE(own.empty());
    showObject("a");
    std::vector<QString> banners;
    for (QFrame* f : panel->page->findChildren<QFrame*>())
        if (f->property("banner") == "warning") banners.push_back(f->findChildren<QLabel*>().last()->text());
    EXPECT_EQ(banners, own);
}

TEST_F(ObjectPageTest, NoTileUnderAFloorStandingProduct)
{
    addAsset("bath", "bath", {1700, 750, 560});
    // Only a product less than 1 mm above the floor counts as standing on it: 0.5 shows the
    // section, 1.0 no longer does.
    for (const auto& [z, shown] : {std::pair{0.5, true}, std::pair{1.0, false}, std::pair{800.0, false}}) {
        room().objects.clear();
        addObject("bath", 1000, 20, z);
        showObject();
        EXPECT_EQ(panel->sectionIndexByTitle("Плитка") >= 0, shown) << z;
    }
    // The last round left the bath at 800, where the section is hidden, so it is put back on the
    // floor first.
    room().objects[0].pos[2] = 0;
    showObject();
    for (QCheckBox* c : panel->page->findChildren<QCheckBox*>())
        if (c->text() == "Не класть плитку под изделием") c->click();
    EXPECT_EQ(lastCall().tool, "object.setNoTileUnder");
    EXPECT_EQ(lastCall().params["value"], true);
    EXPECT_TRUE(room().objects[0].noTileUnder);
    EXPECT_GE(panel->sectionIndexByTitle("Экран ванны"), 0);  // a bath ends with its screen card
}

}  // namespace
}  // namespace qor::ui::testing
