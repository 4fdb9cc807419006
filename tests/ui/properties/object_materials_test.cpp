/*
 * Drives the colour and material controls of a product's page the way a user would. Each test puts
 * a catalogue product and an object of it into the room, shows it, finds widgets by what they look
 * like (text, size, number of buttons), then clicks them or emits their signals and compares the
 * script and call sent. Scripts also change the room, so later steps build on earlier ones, and
 * the object is shown again before its new state is read.
 */
#include <QApplication>
#include <QLineEdit>

#include "estimate/ral_colors.h"
#include "object_fixture.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/value_field.h"
#include "ui/properties/panel_logic.h"

namespace qor::ui::testing {
namespace {

class ObjectMaterialsTest : public ObjectPageTest {
protected:
    /// The detail cards of the "Цвет" section: (label, state line).
    std::vector<std::pair<QString, QString>> cards() const
    {
        std::vector<std::pair<QString, QString>> out;
        // A card is told by its minimum height of 36 and exactly three labels: the first is
        // skipped, the second is the name, the third the state.
        for (ClickCard* c : panel->page->findChildren<ClickCard*>()) {
            const QList<QLabel*> texts = c->findChildren<QLabel*>();
            if (texts.size() == 3 && c->minimumHeight() == 36) out.emplace_back(texts[1]->text(), texts[2]->text());
        }
        return out;
    }
    // Counts cards by height alone, so an index matches cards() only while each card of that
    // height has three labels. An index past the end throws std::out_of_range.
    ClickCard* card(int i) const
    {
        std::vector<ClickCard*> out;
        for (ClickCard* c : panel->page->findChildren<ClickCard*>())
            if (c->minimumHeight() == 36) out.push_back(c);
        return out.at(i);
    }
    QWidget* popover() const { return QApplication::activePopupWidget(); }
    // Null is a normal answer: the button is absent while no detail has a colour or material of
    // its own.
    QToolButton* resetButton() const
    {
        for (QToolButton* b : panel->page->findChildren<QToolButton*>())
            if (b->text() == "Все детали как у фабрики") return b;
        return nullptr;
    }
};

TEST_F(ObjectMaterialsTest, MetalSectionsByMaterialKindAndCategory)
{
    addMaterial("chrome", "metal", "#C0C0C0").metallic = 0.9;
    addMaterial("ceramic", "ceramic", "#FFFFFF");
    struct Case {
        const char* kind;
        const char* category;
        const char* body;
        const char* metal;
        bool shown;
    };
    // Kind "other" brings the metal sections in three ways: by the towel warmer category, by a
    // chrome body and by a metal material. The bath with its ceramic body and the toilet stay
    // without them.
    for (const Case c : {Case{"bath", "", "ceramic", "", false}, Case{"mixer", "", "", "", true},
                         Case{"radiator", "", "", "", true}, Case{"drain", "", "", "", true}, Case{"shower", "", "", "", true},
                         Case{"accessory", "", "", "", true}, Case{"other", "plumbing.towel_warmer.x", "", "", true},
                         Case{"other", "", "chrome", "", true}, Case{"other", "", "", "brass", true},
                         Case{"toilet", "", "", "", false}}) {
        room().objects.clear();
        // The entry "p" is reused, so the category is written in each round; otherwise the towel
        // warmer's would carry over into the rounds after it.
        addAsset("p", c.kind, {400, 400, 400}).category = c.category;
        model::Object& o = addObject("p", 1000, 20, c.kind == std::string("bath") ? 0 : 100);
        o.finishMaterial = c.body;
        o.metalMaterial = c.metal;
        showObject();
        EXPECT_EQ(panel->sectionIndexByTitle("Металл") >= 0, c.shown) << c.kind << c.category << c.body << c.metal;
        EXPECT_EQ(panel->sectionIndexByTitle("Поверхность металла") >= 0, c.shown) << c.kind;
        EXPECT_GE(panel->sectionIndexByTitle("Корпус"), 0) << c.kind;
    }
    room().objects.clear();
    addAsset("p", "mixer", {50, 150, 200});
    addObject("p").finishMaterial = "ceramic";
    showObject();
    Segmented* looks = nullptr;
    // The look selector is recognised only by its four buttons, so another control with four would
    // be taken for it.
    for (Segmented* s : panel->page->findChildren<Segmented*>())
        if (s->findChildren<QToolButton*>().size() == 4) looks = s;
    ASSERT_NE(looks, nullptr);
    EXPECT_EQ(looks->current(), "factory");
    looks->findChildren<QToolButton*>()[1]->click();
    EXPECT_EQ(lastScript().title, "Поверхность изделия");
    EXPECT_EQ(lastCall().params, nlohmann::json({{"room", roomId(0)}, {"object", "o1"}, {"surface", "polished"}}));
    // The body shows its brush, the metal never; the body's none sends its part.
    int brushes = 0;
    for (QPushButton* b : panel->page->findChildren<QPushButton*>()) brushes += b->text() == "Кисть этим материалом";
    EXPECT_EQ(brushes, 1);
    Q_EMIT pickers().front()->picked("");
    EXPECT_EQ(lastScript().title, "Корпус как у фабрики");
    EXPECT_EQ(lastCall().params, nlohmann::json({{"room", roomId(0)}, {"object", "o1"}, {"part", "body"}, {"material", "none"}}));
}

// Body and metal each have a field named "color", so an error routed by name could land under the
// wrong one. It has to follow the widget that sent the call.
TEST_F(ObjectMaterialsTest, ARefusedBodyColourShowsUnderTheBodyField)
{
    addMaterial("paint", "coating", "#F0F0F0", true);
    addMaterial("gold", "metal", "#D4AF37", true).metallic = 0.2;
    addAsset("p", "mixer", {50, 150, 200});
    model::Object& o = addObject("p");
    o.finishMaterial = "paint";
    o.metalMaterial = "gold";
    showObject();
    std::vector<ValueField*> colours;
    for (ValueField* f : panel->page->findChildren<ValueField*>())
        if (f->argName == "color") colours.push_back(f);
    // From here on index 0 is the body's field and index 1 the metal's, in page order.
    ASSERT_EQ(colours.size(), 2u);
    // A colour the tool refuses stays under the field that sent it, though both are named "color".
    for (int sender : {1, 0}) {
        const char* part = sender == 0 ? "body" : "metal";
        panel->run({"object.setMaterial", {{"room", roomId(0)}, {"object", "o1"}, {"part", part}, {"material", sender == 0 ? "paint" : "gold"},
                                           {"color", "RAL 1"}}},
                   colours[sender], QString());
        EXPECT_EQ(colours[sender]->messageLabel()->text(), "цвет — #RRGGBB или номер RAL, например RAL 9010") << part;
        EXPECT_TRUE(colours[1 - sender]->messageLabel()->text().isEmpty() ||
                    colours[1 - sender]->messageLabel()->text() == "Номер RAL (7044) или #RRGGBB")
            << part;
        // Left standing, the metal's error would fail the next round, where the metal is the field
        // that must show none.
        colours[sender]->clearError();
    }
    session.catalog.materials.erase("paint");  // the tool now refuses the body's material
    // The field's own hint gives 7044 as a valid entry, so the error expected here is about the
    // erased material, not the colour.
    Q_EMIT colours[0]->committed("7044");
    EXPECT_EQ(colours[0]->messageLabel()->text(), "материала «paint» нет в библиотеке материалов");
}

TEST_F(ObjectMaterialsTest, DetailCardsLabelsPopoverAndTheOneStepReset)
{
    addMaterial("oak", "wood", "#806040");
    model::Asset& asset = addAsset("lamp", "other", {300, 300, 300});
    // Six materials give four cards. Metallic 1 and 0.9 become "Металл" and "Металл 2"; of the two
    // with metallic 0, roughness 0.9 reads as fabric and 0.4 as a plain detail. The blended one
    // and the last, with a side of 0.1, get no card.
    writeModel(asset,
               {pbr(1, 0.3), pbr(0.9, 0.2), pbr(0, 0.9), pbr(0, 0.4),
                {{"pbrMetallicRoughness", {{"baseColorFactor", {1, 1, 1, 0.3}}}}, {"alphaMode", "BLEND"}}, pbr(1, 0.3)},
               {10, 10, 10, 10, 10, 0.1F});
    addObject("lamp", 1000, 20, 100);
    showObject();
    ASSERT_GE(panel->sectionIndexByTitle("Цвет"), 0);
    // Glass and the tiny detail are left out; the colours come before the materials only for
    // plumbing, so a plain product without own materials shows no material section.
    const auto shown = cards();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].first, "Металл");
    EXPECT_EQ(shown[1].first, "Металл 2");
    EXPECT_EQ(shown[2].first, "Ткань");
    EXPECT_EQ(shown[3].first, "Деталь");
    EXPECT_EQ(shown[0].second, "Как у фабрики");
    EXPECT_EQ(panel->sectionIndexByTitle("Корпус"), -1);
    EXPECT_EQ(resetButton(), nullptr);

    // A plumbing product with visible details shows its colours and its materials.
    asset.kind = "mixer";
    showObject();
    EXPECT_GE(panel->sectionIndexByTitle("Цвет"), 0);
    EXPECT_GE(panel->sectionIndexByTitle("Корпус"), 0);
    asset.kind = "other";
    showObject();

    card(2)->clicked();
    ASSERT_NE(popover(), nullptr);
    EXPECT_EQ(popover()->property("role").toString(), "popover");
    std::vector<QToolButton*> presets;
    for (QToolButton* b : popover()->findChildren<QToolButton*>())
        if (b->size() == QSize(24, 24)) presets.push_back(b);
    ASSERT_EQ(presets.size(), 16u);
    EXPECT_EQ(presets[7]->toolTip(), "Чёрный");
    presets[7]->click();
    EXPECT_EQ(lastScript().title, "Цвет детали");
    EXPECT_EQ(lastCall().params["material"], "none");  // no tintable material kept
    EXPECT_EQ(lastCall().params["color"], "#1D1D1F");
    // nlohmann::json treats 2 and 2.0 as equal, so the integer type needs its own check.
    EXPECT_TRUE(lastCall().params["detail"].is_number_integer());
    settle();
    showObject();
    EXPECT_EQ(cards()[2].second, "Свой цвет · Чёрный");

    card(0)->clicked();
    ASSERT_NE(popover(), nullptr);
    messages.clear();
    scripts.clear();
    QLineEdit* own = popover()->findChild<QLineEdit*>();
    // A number that is no RAL colour is stopped before a script is made and only leaves a message.
    own->setText("12345");
    Q_EMIT own->returnPressed();
    EXPECT_TRUE(scripts.empty());
    EXPECT_EQ(messages.back().second, 0);
    own->setText("ral7044");
    Q_EMIT own->returnPressed();
    EXPECT_EQ(lastCall().params["color"], model::colorHexOf("7044"));
    settle();
    showObject();
    // Detail 1 is sent back to the factory look here, so only details 0 and 2 still differ when
    // the reset is clicked.
    card(1)->clicked();
    Q_EMIT popover()->findChild<MaterialPicker*>()->picked("");
    EXPECT_EQ(lastCall().params, nlohmann::json({{"room", roomId(0)}, {"object", "o1"}, {"detail", 1}, {"material", "none"}}));
    settle();
    showObject();
    ASSERT_NE(resetButton(), nullptr);
    scripts.clear();
    resetButton()->click();
    ASSERT_EQ(scripts.size(), 1u);  // one step for every detail
    EXPECT_EQ(lastScript().title, "Детали как у фабрики");
    // One script carries a call for each changed detail: 0 with its RAL colour and 2 with its
    // black. Detail 1 has nothing left to reset.
    ASSERT_EQ(lastScript().calls.size(), 2u);
    EXPECT_EQ(lastScript().calls[0].params, nlohmann::json({{"room", roomId(0)}, {"object", "o1"}, {"detail", 0}, {"material", "none"}}));
    EXPECT_EQ(lastScript().calls[1].params["detail"], 2);
    EXPECT_TRUE(room().objects[0].parts.empty());
}

}  // namespace
}  // namespace qor::ui::testing
