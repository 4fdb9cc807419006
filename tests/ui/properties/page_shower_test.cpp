/*
 * Checks the shower zone page of the property panel at two levels. The first tests call the page's
 * helper functions directly, with plain numbers and a room built in place. The fixture tests put a
 * zone into the session's project, show it in a real panel, emit a field's committed signal as if
 * the user had typed, and read the arguments of the tool call the panel sends. The sent calls
 * leave the project as it was, so each expected value is derived from the zone as the test set it
 * up.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include "geom/polygon.h"
#include "panel_fixture.h"
#include "ui/kit/value_field.h"
#include "ui/properties/panel_logic.h"
#include "test_data.h"

namespace qor::ui::detail {
namespace {

TEST(ShowerLevels, EdgeLevelAndDrainLevelArithmetic)
{
    // The sign picks the key and the value sent is the magnitude: -40 becomes a recess of 40, +25
    // a podium of 25.
    EXPECT_EQ(edgeLevelArgs(-40), nlohmann::json({{"recess", 40.0}}));
    EXPECT_EQ(edgeLevelArgs(25), nlohmann::json({{"podium", 25.0}}));
    // Level zero has to clear whichever of the two was set before, so both keys are sent, as
    // integer zeros.
    const nlohmann::json level = edgeLevelArgs(0);
    EXPECT_TRUE(level.at("podium").is_number_integer() && level.at("recess").is_number_integer());
    EXPECT_EQ(level, nlohmann::json({{"podium", 0}, {"recess", 0}}));
    struct Case {
        double slope, drop, typed;
        double expected;
    };
    // The new slope is the old one scaled by the typed depth over the present drop, rounded to
    // hundredths: 1.5 * 45 / 30 = 2.25, 1 * 5 / 40 = 0.125 giving 0.13, and 1.5 * 20 / 35 = 0.857
    // giving 0.86.
    for (const Case c : {Case{1.5, 30, -45, 2.25}, Case{1, 40, -5, 0.13}, Case{1.5, 35, -20, 0.86}}) {
        const std::optional<double> s = drainLevelSlope(0, c.typed, c.slope, c.drop);
        ASSERT_TRUE(s) << c.typed;
        EXPECT_DOUBLE_EQ(*s, c.expected) << c.typed;
    }
    EXPECT_FALSE(drainLevelSlope(0, 0, 1.5, 30));     // at the edge level
    EXPECT_FALSE(drainLevelSlope(0, 10, 1.5, 30));    // above it
    // The drop is the divisor, so one that is practically zero yields no slope instead of a huge
    // one.
    EXPECT_FALSE(drainLevelSlope(0, -10, 1.5, 1e-9));  // no drop
}

// Every shower message starts with "Душевая зона", so the zone is matched by its name in «».
TEST(ShowerMessages, AZoneSeesOnlyTheMessagesNamingIt)
{
    model::Room room = model::rectRoom("A", 3000, 2000, 2700);
    // One name is the beginning of the other on purpose: a search for the bare name would also
    // find the message of the second zone, and only the closing » tells them apart.
    for (const char* name : {"Душ", "Душ 2"}) {
        model::ShowerZone zone;
        zone.name = name;  // no outline: one message each
        room.showerZones.push_back(zone);
    }
    const std::vector<std::string> first = showerZoneMessages(room, room.showerZones[0]);
    const std::vector<std::string> second = showerZoneMessages(room, room.showerZones[1]);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(first[0].find("«Душ»"), std::string::npos);
    EXPECT_NE(second[0].find("«Душ 2»"), std::string::npos);
    room.showerZones[1].name.clear();
    EXPECT_EQ(showerZoneMessages(room, room.showerZones[1]).size(), 2u);  // unnamed: all of them
    room.showerZones.resize(1);
    room.showerZones[0].name = "Другое";
    EXPECT_EQ(showerZoneMessages(room, room.showerZones[0]).size(), 1u);  // the only zone: all of them
}

TEST(ShowerLinearDrain, RotationTextAndSideChoices)
{
    EXPECT_EQ(drainRotationText(90), "90");
    EXPECT_EQ(drainRotationText(180), "0");     // pointing left
    EXPECT_EQ(drainRotationText(-90), "90");
    EXPECT_EQ(drainRotationText(179.94), "179,9");
    // Rounding comes before the wrap at 180: 179.96 rounds to 180.0 and reads as 0, while 179.94
    // stays just below. A drain turned by half a circle lies on the same line, hence one text for
    // both.
    EXPECT_EQ(drainRotationText(179.96), "0");
    model::ShowerZone zone;
    zone.polygon = geom::rect(0, 0, 900, 800.5);
    // Four sides plus the leading prompt make five choices. The wall names run parallel to the
    // sides, and an empty name reads as a free side. The stored value counts sides from 0, the
    // label from 1.
    const auto choices = drainSideChoices(zone, {"стена 1", ""});
    ASSERT_EQ(choices.size(), 5u);
    EXPECT_EQ(choices[0], std::pair(QString(), QString("Вдоль стороны…")));
    EXPECT_EQ(choices[1], std::pair(QString("0"), QString("Сторона 1 · 900 мм · стена 1")));
    EXPECT_EQ(choices[2].second, "Сторона 2 · 800,5 мм · свободная");
}

}  // namespace
}  // namespace qor::ui::detail

namespace qor::ui::testing {
namespace {

// Room "A" with one 2000 × 2000 zone whose box starts at x = 1200, a point drain at (1400, 600).
class ShowerPageTest : public InspectorTest {
protected:
    // Creates the zone on first use and returns the stored one afterwards, so a test can change it
    // step by step through repeated calls. The reference points into the project's vector and is
    // good while no zone is added or removed.
    model::ShowerZone& zone()
    {
        auto& zones = session.project.rooms[0].showerZones;
        if (zones.empty()) {
            model::ShowerZone z;
            z.id = "s1";
            z.name = "Душ";
            z.polygon = geom::rect(1200, 0, 2000, 2000);
            z.drain.at = {1400, 600};
            zones.push_back(z);
        }
        return zones[0];
    }
    // Opens the panel once and may be called again after each edit of the zone. The explicit
    // rebuild is what makes such an edit visible when the same zone is already selected.
    void show()
    {
        if (!panel) open(360, 900);
        desktop::Selection pick;
        pick.kind = 6;
        pick.roomId = roomId(0);
        pick.itemId = zone().id;
        ws.select(pick);
        panel->rebuild();  // the project was edited behind the panel's back
        settle();
    }
    // Needs at least one script already sent, since back() on an empty list is undefined.
    const nlohmann::json& lastArgs() const { return scripts.back().calls.at(0).params; }
};

TEST_F(ShowerPageTest, HeaderSizeAndDrainPlace)
{
    zone();
    show();
    EXPECT_EQ(panel->kicker, "A");
    EXPECT_EQ(panel->title, "Душ");
    EXPECT_EQ(argField("width")->text(), "2 000");
    EXPECT_EQ(argField("drainX")->text(), "200");
    bool area = false;
    for (QLabel* l : panel->page->findChildren<QLabel*>()) area |= l->text() == "4 м²";
    EXPECT_TRUE(area);
    // The field counts from the left edge of the zone's box, the tool takes room coordinates: 1200
    // + 300 = 1500 and 1200 + 1050 = 2250. The y of 600 goes along unchanged.
    for (const auto& [typed, x] : {std::pair{"300", 1500.0}, std::pair{"30 см", 1500.0}, std::pair{"1 050", 2250.0}}) {
        Q_EMIT argField("drainX")->committed(typed);
        EXPECT_EQ(lastArgs().at("drainAt"), nlohmann::json({x, 600.0})) << typed;
        EXPECT_EQ(scripts.back().calls.at(0).tool, "shower.setZone");
    }
    Q_EMIT argField("edgeLevel")->committed("-40");
    EXPECT_EQ(lastArgs(), nlohmann::json({{"room", roomId(0)}, {"zone", "s1"}, {"recess", 40.0}}));
    Q_EMIT argField("slope")->committed("1,8");
    EXPECT_TRUE(lastArgs().at("slope").is_number_float());
    EXPECT_DOUBLE_EQ(lastArgs().at("slope").get<double>(), 1.8);
    QComboBox* schemes = panel->page->findChild<QComboBox*>();
    ASSERT_NE(schemes, nullptr);
    // QComboBox emits activated for a user's choice, not for setCurrentIndex, so the signal is
    // raised by hand.
    Q_EMIT schemes->activated(schemes->findText("Трап в углу — два ската"));
    EXPECT_EQ(lastArgs().at("scheme"), "corner");
    EXPECT_EQ(panel->page->findChild<QCheckBox*>(), nullptr);  // no curb, no curb tiling
    panel->grab().save(QString::fromStdString(shotFile("qor_inspector_shower_light.png")));
    for (const char* section : {"Схема уклона", "Высоты от чистого пола"}) {
        panel->goToSection(panel->sectionIndexByTitle(section));
        settle();
        panel->grab().save(QString::fromStdString(shotFile("qor_inspector_shower_%1.png")).arg(panel->currentSection));
    }
}

TEST_F(ShowerPageTest, LinearDrainAxisRowsAndCover)
{
    zone().drain.kind = model::DrainKind::Linear;
    zone().drain.a = {1000, 500};
    zone().drain.b = {1000, 1500};
    zone().drain.cover = model::DrainCover::Tile;
    show();
    EXPECT_EQ(argField("drainLength")->text(), "1 000");
    EXPECT_EQ(argField("drainAngle")->text(), "90");
    EXPECT_EQ(argField("drainX")->text(), "-200");  // the centre left of the box's left edge at 1200
    // The drain grows about its centre at (1000, 1000): half of 1200 is 600, which puts the ends
    // at y 400 and 1600.
    Q_EMIT argField("drainLength")->committed("1200");
    EXPECT_EQ(lastArgs().at("drainA"), nlohmann::json({1000.0, 400.0}));
    EXPECT_EQ(lastArgs().at("drainB"), nlohmann::json({1000.0, 1600.0}));
    // A length of zero or less must be stopped in the panel, so the count of sent scripts has to
    // stay the same.
    const std::size_t sent = scripts.size();
    for (const char* bad : {"0", "-5"}) Q_EMIT argField("drainLength")->committed(bad);
    EXPECT_EQ(scripts.size(), sent);
    Q_EMIT argField("drainX")->committed("0");
    // Moving the centre to the box's left edge shifts both ends by +200. The y of 500 shows that
    // the length is still 1000, as the earlier call did not alter the zone.
    EXPECT_EQ(lastArgs().at("drainA"), nlohmann::json({1200.0, 500.0}));
    Q_EMIT argField("drainAngle")->committed("0");
    // Turned about the centre with a half length of 500, the first end lands at x = 1000 - 500.
    EXPECT_EQ(lastArgs().at("drainA"), nlohmann::json({500.0, 1000.0}));
    bool hint = false;
    for (QLabel* l : panel->page->findChildren<QLabel*>()) hint |= l->text().startsWith("Плитка вставки");
    EXPECT_TRUE(hint);
    ASSERT_GE(panel->sectionIndexByTitle("Крышка трапа"), 0);
    panel->goToSection(panel->sectionIndexByTitle("Крышка трапа"));
    settle();
    panel->grab().save(QString::fromStdString(shotFile("qor_inspector_shower_cover.png")));
    zone().drain.b = zone().drain.a;  // no axis: no linear rows, the cover stays
    show();
    EXPECT_EQ(argField("drainLength"), nullptr);
    EXPECT_EQ(panel->page->findChild<QCheckBox*>(), nullptr);
    EXPECT_GE(panel->sectionIndexByTitle("Крышка трапа"), 0);
}

TEST_F(ShowerPageTest, LinearDrainCurbAndAZoneWithoutOutline)
{
    zone().drain.kind = model::DrainKind::Linear;  // ends coincide: no axis rows
    zone().curb.height = 40;
    show();
    EXPECT_NE(argField("grateWidth"), nullptr);
    EXPECT_EQ(argField("grateSize"), nullptr);
    EXPECT_EQ(argField("drainX"), nullptr);
    EXPECT_NE(panel->page->findChild<QCheckBox*>(), nullptr);
    // Without an outline there is no size to show and no drop to derive a slope from, so the width
    // is blank and the drain level is locked at 0. The missing name is replaced by a general
    // title.
    zone().polygon.clear();
    zone().name.clear();
    show();
    EXPECT_EQ(panel->title, "Душевая зона");
    EXPECT_FALSE(argField("drainLevel")->isEnabled());
    EXPECT_EQ(argField("drainLevel")->text(), "0");
    EXPECT_EQ(argField("width")->text(), "");
    EXPECT_GE(panel->sectionIndexByTitle("Проверки"), 0);
    for (QLabel* l : panel->page->findChildren<QLabel*>()) EXPECT_FALSE(l->text().startsWith("Перепад"));
}

TEST_F(ShowerPageTest, ASlopeRefusedFromTheDrainLevelShowsUnderTheSlope)
{
    zone();
    show();
    const QString hint = argField("slope")->messageLabel()->text();
    // The drain level is sent as a slope, so the tool's refusal names an argument the user did not
    // type. It has to appear at the slope field, in place of the hint read above, and leave the
    // drain level's own message empty.
    Q_EMIT argField("drainLevel")->committed("-300");  // far steeper than the tool allows
    ASSERT_FALSE(scripts.empty());
    EXPECT_TRUE(lastArgs().contains("slope"));
    EXPECT_NE(argField("slope")->messageLabel()->text(), hint);
    EXPECT_TRUE(argField("drainLevel")->messageLabel()->text().isEmpty());
}

}  // namespace
}  // namespace qor::ui::testing
